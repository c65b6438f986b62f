/*
 * Offers the word processors found on the machine and stores the one the user settles on. The
 * first show starts the background search, whose hits fill the grid and preselect the first row.
 * Grid, file dialog and desktop button all put their path into Label1, and testing and saving read
 * it from there. StandardTextverarbeitung is changed here only by saving, so a choice can be tried
 * first. The not-found notice and the question on closing go by that stored value, not by Label1.
 */
#include "publishing/text/word_processor_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "platform/sys/word_processor.h"
#include "platform/text/file_names.h"
#include "platform/ui/ui.h"
#include "platform/widgets/grid.h"
#include "publishing/text/text_module_window.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Both the text shown and the mark for "nothing chosen": the handlers compare Label1 with it, so
// the label must be set to exactly this value.
const QString kKeine = QStringLiteral("keine");
const QString kTestDatei = QStringLiteral("ETEST.RTF");

constexpr auto knopf = &ui::namedButton;
} // namespace

// Builds the widgets and the search object but does not start the search; firstShown() does.
// Label1 opens on "keine" even when a program is configured, so saving before anything is chosen
// changes nothing.
TTextEinstell::TTextEinstell(QWidget* parent, QStringList ordner)
    : ui::Window(parent), m_suche(ordner.isEmpty() ? textmodul::Suchordner() : ordner) {
    setObjectName(QStringLiteral("TextEinstell"));
    setWindowTitle(QStringLiteral("Textverarbeitung konfigurieren"));
    setMinimumSize(520, 420);
    ui::setBackground(this, ui::kWindowColour);
    setHilfeKontext(this, 69);

    auto* l = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("eingestellte Textverarbeitung"), this);
    QFont fett = caption->font();
    fett.setBold(true);
    caption->setFont(fett);
    kopf->addWidget(caption);
    Label1 = new QLabel(kKeine, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kopf->addWidget(Label1, 1);
    l->addLayout(kopf);
    // Opened because the configured program is gone: the window says so and names it.
    lblNichtGefunden = new QLabel(this);
    lblNichtGefunden->setObjectName(QStringLiteral("lblNichtGefunden"));
    lblNichtGefunden->setWordWrap(true);
    QPalette rot = lblNichtGefunden->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    lblNichtGefunden->setPalette(rot);
    lblNichtGefunden->setFont(fett);
    l->addWidget(lblNichtGefunden);
    // Needed here as well as after saving, since the window may open with a stored path that no
    // longer leads to a file.
    nichtGefundenZeigen();

    G = new widgets::Grid(this);
    G->setObjectName(QStringLiteral("G"));
    G->setColCount(2);
    // Only the heading row for now. It is an ordinary grid row with index 0, which is why hit i
    // stands in row i + 1 and the view's own headers are hidden below.
    G->setRowCount(1);
    G->setFixedRows(1);
    G->setCell(0, 0, QStringLiteral("Pfad"));
    G->setCell(1, 0, QStringLiteral("Datei"));
    G->setColWidth(0, 280);
    G->setColWidth(1, 140);
    G->setRowSelect(true);
    G->setColor(ui::color(ui::kWindowColour));
    G->setFixedColor(ui::color(13102012));
    G->verticalHeader()->hide();
    G->horizontalHeader()->hide();
    l->addWidget(G, 1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::Box);
    Panel2->setAutoFillBackground(true);
    QPalette gelb = Panel2->palette();
    gelb.setColor(QPalette::Window, QColor(Qt::yellow));
    Panel2->setPalette(gelb);
    auto* pl = new QVBoxLayout(Panel2);
    auto* t1 = new QLabel(QStringLiteral("Textverarbeitung wird gesucht"), Panel2);
    t1->setFont(fett);
    t1->setAlignment(Qt::AlignCenter);
    auto* t2 = new QLabel(QStringLiteral("Die Suche kann einige Minuten in Anspruch nehmen"), Panel2);
    t2->setAlignment(Qt::AlignCenter);
    pl->addWidget(t1);
    pl->addWidget(t2);
    l->addWidget(Panel2);

    PlattenLabel = new QLabel(this);
    PlattenLabel->setObjectName(QStringLiteral("PlattenLabel"));
    PlattenLabel->hide();

    auto* knoepfe = new QGridLayout;
    btnEinstelltest = knopf(QStringLiteral("Einstellung testen"), QStringLiteral("btnEinstelltest"), this);
    btnEinstellManuell = knopf(QStringLiteral("Textverarbeitung manuell einstellen"), QStringLiteral("btnEinstellManuell"), this);
    btnStandardanwendung = knopf(QStringLiteral("Standardanwendung des Desktops"), QStringLiteral("btnStandardanwendung"), this);
    btnEinstellungSpeichern = knopf(QStringLiteral("Einstellung speichern"), QStringLiteral("btnEinstellungSpeichern"), this);
    btnEnde = knopf(QStringLiteral("beenden"), QStringLiteral("btnEnde"), this);
    ui::setHint(btnStandardanwendung, QStringLiteral("Dokumente mit dem Programm öffnen, das der Desktop für RTF-Dateien vorsieht"));
    knoepfe->addWidget(btnEinstelltest, 0, 0);
    knoepfe->addWidget(btnEinstellManuell, 0, 1);
    knoepfe->addWidget(btnStandardanwendung, 0, 2);
    knoepfe->addWidget(btnEinstellungSpeichern, 1, 0);
    knoepfe->addWidget(btnEnde, 1, 2);
    l->addLayout(knoepfe);
    // Stays off until a grid row or the desktop's opener has put a path into Label1.
    btnEinstelltest->setEnabled(false);

    connect(G, &widgets::Grid::cellClicked, this, &TTextEinstell::GClick);
    connect(btnEinstelltest, &QPushButton::clicked, this, &TTextEinstell::btnEinstelltestClick);
    connect(btnEinstellManuell, &QPushButton::clicked, this, &TTextEinstell::btnEinstellManuellClick);
    connect(btnStandardanwendung, &QPushButton::clicked, this, &TTextEinstell::btnStandardanwendungClick);
    connect(btnEinstellungSpeichern, &QPushButton::clicked, this, &TTextEinstell::btnEinstellungSpeichernClick);
    connect(btnEnde, &QPushButton::clicked, this, &TTextEinstell::btnEndeClick);
    // The signal is emitted on the thread the search object lives on, which is this window's, so
    // sucheFertig() may touch the widgets directly.
    connect(&m_suche, &textmodul::TextverarbeitungSuche::fertig, this, &TTextEinstell::sucheFertig);

    // The folders of the search stand where the drives stood.
    PlattenLabel->setText((ordner.isEmpty() ? textmodul::Suchordner() : ordner).join(QLatin1Char(';')));
}

// Tells a lost program from a missing setting. An empty StandardTextverarbeitung hides the notice,
// because FormCloseQuery() deals with that case; a path that is no regular file, such as a folder
// or a dangling link, shows it.
void TTextEinstell::nichtGefundenZeigen() {
    const bool fehlt = !StandardTextverarbeitung.isEmpty() && !QFileInfo(StandardTextverarbeitung).isFile();
    lblNichtGefunden->setText(
        fehlt ? QStringLiteral("Die eingestellte Textverarbeitung \"%1\" wurde nicht gefunden. "
                               "Wählen Sie ein Programm aus der Liste oder stellen Sie es "
                               "manuell ein, und speichern Sie die Einstellung.")
                    .arg(StandardTextverarbeitung)
              : QString());
    lblNichtGefunden->setVisible(fehlt);
}

void TTextEinstell::firstShown() {
    // Once after the first show: a window opened from here must not start another search.
    setCursor(Qt::BusyCursor);
    Panel2->show();
    // Returns at once, so the window can be used during the search. The busy cursor and the panel
    // stay until sucheFertig() takes them away.
    m_suche.start();
}

void TTextEinstell::sucheFertig(const QList<textmodul::Fund>& funde) {
    unsetCursor();
    Panel2->hide();
    // Stored before the grid is filled and GClick() is called, as GClick() looks the path up in
    // this list.
    m_funde = funde;
    G->setRowCount(1 + int(funde.size()));
    for (int i = 0; i < funde.size(); ++i)
        G->setRowTexts(i + 1, {funde[i].Pfad, funde[i].Datei});
    // The first hit is chosen as if it had been clicked, which also enables the test button.
    // Without hits only the heading row remains and Label1 keeps its text.
    if (!funde.isEmpty()) {
        G->setCurrentCell(0, 1);
        GClick(0, 1);
    }
}

// Changes the pending choice only; nothing is stored until the user saves. An empty path is shown
// as "keine".
void TTextEinstell::waehlen(const QString& pfad) {
    Label1->setText(pfad.isEmpty() ? kKeine : pfad);
}

// Row 0 is the heading, so row 1 belongs to m_funde[0]. With three hits rows 1 to 3 are accepted,
// and a click on the heading or outside the list leaves the choice alone.
void TTextEinstell::GClick(int, int row) {
    if (row < 1 || row > m_funde.size())
        return;
    waehlen(m_funde[row - 1].pfad());
    btnEinstelltest->setEnabled(!Label1->text().isEmpty() && Label1->text() != kKeine);
}

// Tries the path in Label1, not the stored one. The file is checked again at this point because it
// may have vanished since the search or the dialog.
void TTextEinstell::btnEinstelltestClick() {
    const QString pfad = Label1->text();
    if (pfad.isEmpty() || pfad == kKeine || !QFileInfo(pfad).isFile()) {
        ui::ask(QString::fromUtf16(sys::kWordProcessorMissingText), QString::fromUtf16(sys::kWordProcessorMissingCaption),
                ui::Icon::Error, ui::Ok);
        return;
    }
    // The test document is checked separately, so that its absence is not reported as a fault of
    // the word processor.
    const QString test = text::lookup(ProgVerz, kTestDatei);
    if (!QFileInfo(test).isFile()) {
        ui::ask(QStringLiteral("Die Testdatei \"%1\" wurde im Programmordner nicht gefunden.\n\n"
                               "Installieren Sie das Programm neu, um sie wiederherzustellen.")
                    .arg(kTestDatei),
                QStringLiteral("Einstellung testen"), ui::Icon::Error, ui::Ok);
        return;
    }
    // An empty result means there is nothing to report; anything else is the message for the user.
    const QString fehler = sys::openInWordProcessor(pfad, test);
    if (!fehler.isEmpty())
        ui::ask(fehler, QString::fromUtf16(sys::kWordProcessorMissingCaption), ui::Icon::Error, ui::Ok);
}

void TTextEinstell::btnEinstellManuellClick() {
    ui::FileRequest r;
    r.caption = QStringLiteral("Textverarbeitung einstellen");
    const QString jetzt = Label1->text();
    // The dialog starts beside the current choice: "/usr/bin/soffice" opens "/usr/bin", which is
    // also the folder used while nothing is chosen.
    r.folder = jetzt != kKeine && !jetzt.isEmpty() ? QFileInfo(jetzt).absolutePath() : QStringLiteral("/usr/bin");
    r.filters = {QStringLiteral("Alle Dateien (*)")};
    const ui::FileChoice c = ui::fileChooser().openFile(r);
    // Cancelled: the choice stays as it was.
    if (c.ok())
        waehlen(c.path);
}

void TTextEinstell::btnStandardanwendungClick() {
    const QString opener = sys::desktopOpener();
    if (opener.isEmpty()) {
        ui::ask(QStringLiteral("Das Standardprogramm des Desktops (xdg-open) ist auf diesem Rechner nicht "
                               "installiert.\n\nWählen Sie eine Textverarbeitung aus der Liste oder stellen Sie "
                               "sie manuell ein."),
                QStringLiteral("Textverarbeitung konfigurieren"), ui::Icon::Warning, ui::Ok);
        return;
    }
    // The opener's path is treated like that of a word processor, so testing and saving need no
    // case of their own for it.
    waehlen(opener);
    btnEinstelltest->setEnabled(true);
}

// The marker "keine" must never reach the setting, where it would count as a path; hence the early
// return.
void TTextEinstell::btnEinstellungSpeichernClick() {
    const QString pfad = Label1->text();
    if (pfad.isEmpty() || pfad == kKeine)
        return;
    // Set first, because IniSpeichern() gets no argument and nichtGefundenZeigen() reads this
    // variable to decide whether the notice can go.
    StandardTextverarbeitung = pfad;
    if (auto* t = ui::openWindow<TTextStart>())
        t->TextverarbeitungAnzeigen(pfad);
    IniSpeichern();
    nichtGefundenZeigen();
}

void TTextEinstell::btnEndeClick() { close(); }

// Asks only while no program is stored, so a path picked but not saved still brings up the
// question. "Retry" returns false and keeps the window open; "Cancel" lets it close with nothing
// configured.
bool TTextEinstell::FormCloseQuery() {
    if (!StandardTextverarbeitung.isEmpty())
        return true;
    return ui::ask(QStringLiteral("Es wurde kein Textverarbeitungsprogramm eingestellt.\n"
                                  "Die Übernahme der Texte ist nicht möglich.\n\n"
                                  "Wählen Sie 'WIEDERHOLEN' um ein Textverarbeitungsprogramm zu konfigurieren.\n\n"
                                  "Wählen Sie 'ABBRECHEN' um die Konfiguration zu beenden."),
                   QStringLiteral("Textverarbeitung konfigurieren"), ui::Icon::Warning, ui::Retry | ui::Cancel) ==
           ui::Cancel;
}

