/*
 * Lets the user pick an exchange archive from a folder, matches its clubs with the master clubs
 * and stores the schedule as a new plan or over an existing one. A click in the archive list
 * unpacks and reads the file into m_plan, fills the grid and starts a walk over the clubs, in
 * which m_zeile is the current row. The grid is also the working store: its hidden columns hold
 * the numbers that btnImportClick collects for the import. m_hatPlan says whether a plan is
 * loaded, and m_modus with m_ersetzenId decides between adding, replacing and refusing.
 */
#include "results/entry/import_window.h"

#include "core/competition/competition_loader.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/sys/volumes.h"
#include "platform/text/file_names.h"
#include "platform/ui/ui.h"
#include "platform/widgets/field_binder.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/shape_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kTitel = QStringLiteral("Spielplan importieren");
const QString kUeberschrift =
    QStringLiteral("Abgleich der Vereinsdaten der zu importierenden Staffel und der Stammdaten");

// Builds a button in the standard colours. A negative bild means no picture and a low button of 28
// pixels; with a picture the minimum height is 60 to make room for it.
widgets::ShapeButton* knopf(QWidget* parent, const char* name, const QString& text, int bild = -1) {
    auto* b = new widgets::ShapeButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (bild >= 0) b->setPicture(ui::buttonPicture(bild));
    b->setColors(ui::color(StandardSchaltFarbe), ui::color(StandardSchaltMaus),
                 ui::color(StandardSchaltDruck));
    b->setCaptionColor(ui::color(StandardSchaltSchrift));
    b->setMinimumSize(bild >= 0 ? QSize(90, 60) : QSize(90, 28));
    return b;
}

QFrame* panel(QWidget* parent, const char* name) {
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameShape(QFrame::StyledPanel);
    return p;
}

// Brings a folder into the form m_ordner is kept in: "C:/Daten" becomes "C:/Daten/", while
// "C:/Daten/" stays as it is.
QString mitSchraegstrich(QString s) {
    s = text::normalizeSeparators(s);
    return s.endsWith(QLatin1Char('/')) ? s : s + QLatin1Char('/');
}

// While the import writes, the window keeps still and cannot be closed.
class Arbeit {
public:
    // Blocks closing first and then disables the window. The object must live on the stack around
    // the writing, because its lifetime is the length of the lock.
    explicit Arbeit(ui::Window* w) : m_w(w) {
        m_w->setCloseBlocked(true);
        m_w->setEnabled(false);
    }
    // Undoes both locks in reverse order. Being a destructor it also runs when the import leaves
    // by an exception, so the window does not stay disabled.
    ~Arbeit() {
        m_w->setEnabled(true);
        m_w->setCloseBlocked(false);
    }

private:
    ui::Window* m_w;
};

} // namespace

// Creates the widgets, lays them out in two columns and connects them. The lists are still empty
// afterwards; FormActivate fills them when the window is shown.
TImport_ZT6::TImport_ZT6(QWidget* parent) : ui::Window(parent) {
    setHilfeKontext(this, 31);
    setWindowTitle(kTitel);
    setMinimumSize(780, 560);
    auto* haupt = new QHBoxLayout(this);

    // Left: format, folder, archives.
    auto* links = new QVBoxLayout();
    chkZT6 = new QRadioButton(QStringLiteral("ZELTRA 6.0"), this);
    chkZT6->setObjectName(QStringLiteral("chkZT6"));
    // ZT6 is the preset format. The two radio buttons share a parent, so Qt makes them exclusive
    // and checking one unchecks the other.
    chkZT6->setChecked(true);
    chkZT5 = new QRadioButton(QStringLiteral("ZELTRA 5.0 / MORVEX 3.0"), this);
    chkZT5->setObjectName(QStringLiteral("chkZT5"));
    links->addWidget(chkZT6);
    links->addWidget(chkZT5);
    btnVerzeichnis = knopf(this, "btnVerzeichnis", QStringLiteral("Verzeichnis der Import-Dateien wählen"));
    links->addWidget(btnVerzeichnis);
    PnlVerzeichnis = panel(this, "PnlVerzeichnis");
    {
        auto* l = new QVBoxLayout(PnlVerzeichnis);
        cmbLaufwerk = new QComboBox(PnlVerzeichnis);
        cmbLaufwerk->setObjectName(QStringLiteral("cmbLaufwerk"));
        lstOrdner = new QListWidget(PnlVerzeichnis);
        lstOrdner->setObjectName(QStringLiteral("lstOrdner"));
        lstOrdner->setTextElideMode(Qt::ElideMiddle);
        btnVerzAusblenden = knopf(PnlVerzeichnis, "btnVerzAusblenden", QStringLiteral("ausblenden"));
        l->addWidget(cmbLaufwerk);
        l->addWidget(lstOrdner, 1);
        l->addWidget(btnVerzAusblenden);
    }
    links->addWidget(PnlVerzeichnis, 1);
    FB = new QListWidget(this);
    FB->setObjectName(QStringLiteral("FB"));
    links->addWidget(FB, 2);
    btnDateiLoeschen = knopf(this, "btnDateiLoeschen", QStringLiteral("markierte Importdatei löschen"));
    links->addWidget(btnDateiLoeschen);
    haupt->addLayout(links, 1);

    // Right: the plan, the reconciliation, the existing-plan choice, the club list.
    auto* rechts = new QVBoxLayout();
    lblStaffel = new QLabel(this);
    lblStaffel->setObjectName(QStringLiteral("lblStaffel"));
    lblSaison = new QLabel(this);
    lblSaison->setObjectName(QStringLiteral("lblSaison"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    rechts->addWidget(lblStaffel);
    rechts->addWidget(lblSaison);
    rechts->addWidget(lblStatus);

    auto* abgleich = panel(this, "PnlAbgleich");
    {
        auto* l = new QGridLayout(abgleich);
        lblAbgleich = new QLabel(kUeberschrift, abgleich);
        lblAbgleich->setObjectName(QStringLiteral("lblAbgleich"));
        lblAbgleich->setAutoFillBackground(true);
        lblAbgleich->setWordWrap(true);
        lblVerein = new QLabel(abgleich);
        lblVerein->setObjectName(QStringLiteral("lblVerein"));
        ComboBox1 = new QComboBox(abgleich);
        ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
        btnVereinOK = knopf(abgleich, "btnVereinOK", QStringLiteral("OK"));
        btnStammdaten = knopf(abgleich, "btnStammdaten", QStringLiteral("in Stammdaten speichern"));
        chkAbgleich = new QCheckBox(
            QStringLiteral("für diese Liga keinen Abgleich der Vereinsdaten durchführen"), abgleich);
        chkAbgleich->setObjectName(QStringLiteral("chkAbgleich"));
        l->addWidget(lblAbgleich, 0, 0, 1, 3);
        l->addWidget(lblVerein, 1, 0, 1, 3);
        l->addWidget(ComboBox1, 2, 0);
        l->addWidget(btnVereinOK, 2, 1);
        l->addWidget(btnStammdaten, 2, 2);
        l->addWidget(chkAbgleich, 3, 0, 1, 3);
    }
    rechts->addWidget(abgleich);

    PnlVorhanden = panel(this, "PnlVorhanden");
    {
        auto* l = new QGridLayout(PnlVorhanden);
        auto* kopf = new QLabel(QStringLiteral("Spielplan vorhanden"), PnlVorhanden);
        QFont f = kopf->font();
        f.setBold(true);
        kopf->setFont(f);
        lblVorhanden = new QLabel(PnlVorhanden);
        lblVorhanden->setObjectName(QStringLiteral("lblVorhanden"));
        lblVorhanden->setWordWrap(true);
        edNeuName = new QLineEdit(PnlVorhanden);
        edNeuName->setObjectName(QStringLiteral("edNeuName"));
        widgets::limitToField(edNeuName, SpielplanVerz, QStringLiteral("PlanID"),
                              QStringLiteral("Bezeichnung"));
        btnErsetzen = knopf(PnlVorhanden, "btnErsetzen", QStringLiteral("ersetzen"));
        btnNeu = knopf(PnlVorhanden, "btnNeu", QStringLiteral("neu"));
        btnAbbrechen = knopf(PnlVorhanden, "btnAbbrechen", QStringLiteral("abbrechen"));
        l->addWidget(kopf, 0, 0, 1, 3);
        l->addWidget(lblVorhanden, 1, 0, 1, 3);
        l->addWidget(edNeuName, 2, 0, 1, 3);
        l->addWidget(btnErsetzen, 3, 0);
        l->addWidget(btnNeu, 3, 1);
        l->addWidget(btnAbbrechen, 3, 2);
    }
    rechts->addWidget(PnlVorhanden);

    PnlVereine = panel(this, "PnlVereine");
    {
        auto* l = new QVBoxLayout(PnlVereine);
        Grid = new widgets::Grid(PnlVereine);
        Grid->setObjectName(QStringLiteral("Grid"));
        Grid->setColCount(colAnzahl);
        // Row 0 is the heading, so clubs start at row 1 and a plan of n clubs needs n + 1 rows.
        // The loops over the clubs rely on this.
        Grid->setFixedRows(1);
        Grid->setFixedCols(0);
        Grid->setRowCount(1);
        Grid->setRowSelect(true);
        btnSchliessen = knopf(PnlVereine, "btnSchliessen", QStringLiteral("schließen"));
        l->addWidget(Grid, 1);
        l->addWidget(btnSchliessen);
    }
    rechts->addWidget(PnlVereine, 1);
    rechts->addStretch();

    ProgressGesamt = new QProgressBar(this);
    ProgressGesamt->setObjectName(QStringLiteral("ProgressGesamt"));
    ProgressTabelle = new QProgressBar(this);
    ProgressTabelle->setObjectName(QStringLiteral("ProgressTabelle"));
    for (QProgressBar* p : {ProgressGesamt, ProgressTabelle}) {
        // The range 0 to 1 with value 0 gives an empty bar. A range of 0 to 0 would make Qt show a
        // moving busy bar instead.
        p->setRange(0, 1);
        p->setValue(0);
        p->setTextVisible(false);
        rechts->addWidget(p);
    }

    auto* knoepfe = new QHBoxLayout();
    btnImport = knopf(this, "btnImport", QStringLiteral("Spielplan importieren"), ui::pic::Importieren);
    btnVereinsliste = knopf(this, "btnVereinsliste", QStringLiteral("Liste der Vereine ein- / ausblenden"));
    btnVereinsliste->setMinimumWidth(200); // the caption on one line
    btnHilfe = knopf(this, "btnHilfe", QStringLiteral("Hilfe"), ui::pic::Hilfe);
    btnBeenden = knopf(this, "btnBeenden", QStringLiteral("beenden"), ui::pic::Beenden);
    knoepfe->addWidget(btnImport);
    knoepfe->addWidget(btnVereinsliste);
    knoepfe->addStretch();
    knoepfe->addWidget(btnHilfe);
    knoepfe->addWidget(btnBeenden);
    rechts->addLayout(knoepfe);
    haupt->addLayout(rechts, 2);

    // The clicked signal is used rather than toggled, since toggled would fire for both buttons of
    // the pair and list the folder twice for one change.
    connect(chkZT6, &QRadioButton::clicked, this, &TImport_ZT6::chkFormatClick);
    connect(chkZT5, &QRadioButton::clicked, this, &TImport_ZT6::chkFormatClick);
    connect(FB, &QListWidget::itemClicked, this, &TImport_ZT6::FBClick);
    connect(btnVerzeichnis, &QAbstractButton::clicked, this, &TImport_ZT6::btnVerzeichnisClick);
    connect(btnVerzAusblenden, &QAbstractButton::clicked, this, &TImport_ZT6::btnVerzAusblendenClick);
    connect(cmbLaufwerk, &QComboBox::activated, this, &TImport_ZT6::cmbLaufwerkChange);
    connect(lstOrdner, &QListWidget::itemDoubleClicked, this, &TImport_ZT6::lstOrdnerDblClick);
    // The activated signal comes only from a choice by the user. The setCurrentIndex calls in this
    // class therefore do not run ComboBox1Click, which would write the shown entry into the grid
    // as a user's assignment.
    connect(ComboBox1, &QComboBox::activated, this, &TImport_ZT6::ComboBox1Click);
    connect(btnVereinOK, &QAbstractButton::clicked, this, &TImport_ZT6::btnVereinOKClick);
    connect(btnStammdaten, &QAbstractButton::clicked, this, &TImport_ZT6::btnStammdatenClick);
    connect(chkAbgleich, &QCheckBox::clicked, this, &TImport_ZT6::chkAbgleichClick);
    connect(btnErsetzen, &QAbstractButton::clicked, this, &TImport_ZT6::btnErsetzenClick);
    connect(btnNeu, &QAbstractButton::clicked, this, &TImport_ZT6::btnNeuClick);
    connect(btnAbbrechen, &QAbstractButton::clicked, this, &TImport_ZT6::btnAbbrechenClick);
    connect(btnImport, &QAbstractButton::clicked, this, &TImport_ZT6::btnImportClick);
    connect(btnVereinsliste, &QAbstractButton::clicked, this, &TImport_ZT6::btnVereinslisteClick);
    connect(btnSchliessen, &QAbstractButton::clicked, this, &TImport_ZT6::btnSchliessenClick);
    connect(btnDateiLoeschen, &QAbstractButton::clicked, this, &TImport_ZT6::btnDateiLoeschenClick);
    connect(btnHilfe, &QAbstractButton::clicked, this, &TImport_ZT6::btnHilfeClick);
    connect(btnBeenden, &QAbstractButton::clicked, this, &TImport_ZT6::close);

    // Must come last: it sets up the grid, the panels and the import button, which have to exist
    // by then.
    FormCreate();
}

// Reads the format from the radio buttons at each call, so a switch takes effect with the next
// listing or reading.
planimport::Format TImport_ZT6::format() const {
    return chkZT5->isChecked() ? planimport::Format::ZT5 : planimport::Format::ZT6;
}

// The combo box entries and the lists in m_stamm run in parallel, so the entry's index finds the
// number. With no entry, or an index past the list, the result is an empty string.
QString TImport_ZT6::gewaehlteVNr() const {
    const int i = ComboBox1->currentIndex();
    return i >= 0 && i < m_stamm.vnr.size() ? m_stamm.vnr.at(i) : QString();
}

// Works like gewaehlteVNr on the list of running numbers; 0 stands for no master club.
int TImport_ZT6::gewaehlteVLfdNr() const {
    const int i = ComboBox1->currentIndex();
    return i >= 0 && i < m_stamm.vlfdNr.size() ? m_stamm.vlfdNr.at(i) : 0;
}

// One-time setup after construction. It clears unpacked files left in the Import-Export folder,
// writes the grid headings and hides what is only needed later.
void TImport_ZT6::FormCreate() {
    planimport::entpackteLoeschen(ImportExportVerz);
    m_ordner = mitSchraegstrich(ImportExportVerz);
    Grid->setCell(colName, 0, QStringLiteral("Vereine aus Staffel"));
    Grid->setCell(colStammName, 0, QStringLiteral("Vereine aus Stammdaten"));
    Grid->setCell(colAbzug, 0, QStringLiteral("Abzug"));
    Grid->setCell(colVLfdNr, 0, QStringLiteral("VLfdNr"));
    // Only the two name columns are shown. The others stay hidden but are still filled and read,
    // so they must not be dropped as unused.
    for (int c = 0; c < colAnzahl; ++c)
        Grid->setColumnHidden(c, c != colName && c != colStammName);
    Grid->setColWidth(colName, 220);
    Grid->setColWidth(colStammName, 220);
    btnImport->setEnabled(false);
    PnlVerzeichnis->setVisible(false);
    PnlVorhanden->setVisible(false);
    PnlVereine->setVisible(false);
}

void TImport_ZT6::firstShown() {
    FormActivate();
}

void TImport_ZT6::reactivated() {
    FormActivate();
}

// Runs on the first showing and again on each reactivation, so master clubs and volumes are loaded
// afresh. The archive list also goes back to the Import-Export folder, whatever folder was open
// before.
void TImport_ZT6::FormActivate() {
    ui::Hourglass sanduhr;
    m_modus = Modus::Neu;
    m_zeile = 0;
    PnlVerzeichnis->setVisible(false);
    PnlVorhanden->setVisible(false);
    PnlVereine->setVisible(false);
    m_stamm = planimport::StammVereineLaden();
    ComboBox1->clear();
    ComboBox1->addItems(m_stamm.namen);
    // Entry 0 counts as no choice in this window: the OK button is enabled for indexes above 0.
    ComboBox1->setCurrentIndex(0);
    cmbLaufwerk->clear();
    for (const sys::Volume& v : sys::volumes())
        cmbLaufwerk->addItem(QString(v.letter) + QStringLiteral(": ") + v.kindText(), v.root);
    // Preselects the volume the program runs from. This only sets the display; the archive list
    // stays on the folder chosen below, because activated is not emitted here.
    if (const auto eigen = sys::volumeOf(ProgVerz))
        cmbLaufwerk->setCurrentIndex(cmbLaufwerk->findData(eigen->root));
    archiveListen(ImportExportVerz);
    // No archive is current or marked at the start, so nothing is read or deleted until the user
    // picks a file.
    FB->setCurrentRow(-1);
    FB->clearSelection();
}

// Makes the folder the current one and lists its files with the ending of the chosen format,
// ignoring case. It reads no archive. Clearing FB also drops its current item, so callers that
// need the file name must fetch it beforehand.
void TImport_ZT6::archiveListen(const QString& ordner) {
    // The argument may be m_ordner itself, as in chkFormatClick, so from here on only m_ordner is
    // used.
    m_ordner = mitSchraegstrich(ordner);
    FB->clear();
    const QString endung = planimport::archivEndung(format());
    QStringList namen;
    for (const QString& n : QDir(m_ordner).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (n.endsWith(endung, Qt::CaseInsensitive)) namen << n;
    FB->addItems(namen);
    ordnerListen();
}

// Row 0 is the open folder itself, followed by ".." unless it is a root, and then the subfolders.
// lstOrdnerDblClick depends on row 0 not being a target.
void TImport_ZT6::ordnerListen() {
    lstOrdner->clear();
    QDir d(m_ordner);
    lstOrdner->addItem(QDir::toNativeSeparators(m_ordner));
    // A long path is shortened in its middle; the hint holds it whole.
    lstOrdner->item(0)->setToolTip(lstOrdner->item(0)->text());
    if (!d.isRoot()) lstOrdner->addItem(QStringLiteral(".."));
    lstOrdner->addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

// The folder stays the same, but the file ending depends on the format, so the list has to be
// built again.
void TImport_ZT6::chkFormatClick() {
    archiveListen(m_ordner);
}

void TImport_ZT6::btnVerzeichnisClick() {
    PnlVerzeichnis->setVisible(true);
}

void TImport_ZT6::btnVerzAusblendenClick() {
    PnlVerzeichnis->setVisible(false);
}

void TImport_ZT6::cmbLaufwerkChange() {
    const QString root = cmbLaufwerk->currentData().toString();
    // With no volume selected the data is empty and the current folder stays.
    if (!root.isEmpty()) archiveListen(root);
}

void TImport_ZT6::lstOrdnerDblClick() {
    const int i = lstOrdner->currentRow();
    // Row -1 means no row and row 0 is the folder already open; neither leads anywhere.
    if (i <= 0) return;
    const QString n = lstOrdner->item(i)->text();
    archiveListen(n == QLatin1String("..") ? QDir(m_ordner).absoluteFilePath(QStringLiteral(".."))
                                           : QDir(m_ordner).filePath(n));
    // Resolves the step upwards: from "C:/Daten/Alt/" the entry ".." gives "C:/Daten/Alt/../",
    // which becomes "C:/Daten/". Without this each further step up would append another "..".
    // cleanPath removes the closing slash, so it is added again.
    m_ordner = mitSchraegstrich(QDir::cleanPath(m_ordner));
}

// Drops everything that belongs to the plan read before, including its unpacked file, its club
// rows and the decision to replace. archivLesen calls it before each attempt, so a failed read
// leaves no old plan that could be imported.
void TImport_ZT6::zuruecksetzen() {
    m_hatPlan = false;
    Grid->setRowCount(1);
    chkAbgleich->setChecked(false);
    chkAbgleich->setEnabled(true);
    planimport::entpackteLoeschen(ImportExportVerz);
    m_entpackt.clear();
    m_modus = Modus::Neu;
    m_ersetzenId = 0;
    lblStatus->clear();
    PnlVerzeichnis->setVisible(false);
    PnlVereine->setVisible(false);
    PnlVorhanden->setVisible(false);
}

void TImport_ZT6::FBClick() {
    archivLesen();
}

// Reads the current archive and prepares the reconciliation. The loop is for faulty files: such a
// file is deleted, the list is built again and its first file is tried next, until one can be read
// or none is left.
void TImport_ZT6::archivLesen() {
    while (FB->currentItem()) {
        zuruecksetzen();
        const QString name = FB->currentItem()->text();
        try {
            ui::Hourglass sanduhr;
            // The archive is one of the listed files; what it holds lands in the Import-Export
            // folder under bare names only.
            m_entpackt = planimport::entpacken(text::joinPath(m_ordner, name), format(), ImportExportVerz);
            m_plan = planimport::planLesen(m_entpackt, format());
            // Set only after unpacking and reading have both succeeded; a Dateifehler from either
            // one skips it.
            m_hatPlan = true;
        } catch (const planimport::Dateifehler& e) {
            // The path has to be built before fehlerhafteDatei, which moves m_ordner to the
            // Import-Export folder and rebuilds the list.
            const QString pfad = text::joinPath(m_ordner, name);
            fehlerhafteDatei(e.grund());
            lblStatus->setText(e.grund());
            // If the file could not be deleted, the loop must stop, or it might pick the same file
            // again without end. On this way out the reason stays in the status line; another
            // round would clear it in zuruecksetzen.
            if (QFileInfo::exists(pfad) || FB->count() == 0) return;
            FB->setCurrentRow(0);
            continue;
        }
        break;
    }
    if (!m_hatPlan) return;
    // A sound file of a plan this installation cannot hold: said at once, the file is kept.
    if (const QString grund = planimport::ablehnungsGrund(m_plan.kopf); !grund.isEmpty()) {
        ui::ask(grund, kTitel, ui::Icon::Error);
        planimport::entpackteLoeschen(ImportExportVerz);
        m_entpackt.clear();
        // The plan was already marked as loaded, so the mark is withdrawn. btnVereinOKClick,
        // btnStammdatenClick and btnImportClick all check it before they act.
        m_hatPlan = false;
        btnImport->setEnabled(false);
        btnStammdaten->setEnabled(false);
        btnVereinOK->setEnabled(false);
        return;
    }

    const QString abstand = format() == planimport::Format::ZT5 ? QStringLiteral("    ") : QString();
    lblStaffel->setText(abstand + m_plan.kopf.name);
    lblSaison->setText(abstand + m_plan.kopf.saison);
    {
        ui::Hourglass sanduhr;
        gridFuellen();
    }
    // An empty master name means that no match was found. One such row, painted red, is enough to
    // keep the import locked.
    bool alle = true;
    for (int r = 1; r < Grid->rowCount(); ++r)
        if (Grid->cell(colStammName, r).trimmed().isEmpty()) {
            alle = false;
            Grid->setCellColor(colStammName, r, ui::color(ui::clRed));
        }
    if (!alle) {
        ui::ask(QStringLiteral(
                    "Es konnte nicht für alle Vereine der Liga ein entsprechender Verein in Stammdaten "
                    "gefunden werden.\n\nSie sollten einen Datenabgleich durchführen!"),
                kTitel, ui::Icon::Warning);
        // The import is opened later, either by btnVereinOKClick when the walk has passed the last
        // club or by chkAbgleichClick when the user answers its question.
        btnImport->setEnabled(false);
        chkAbgleich->setEnabled(true);
        lblAbgleich->setStyleSheet(QStringLiteral("background-color: yellow;"));
    } else {
        ui::ask(QStringLiteral(
                    "Für alle Vereine des zu imporierenden Spielplans wurde ein entsprechender Verein in "
                    "den Stammdaten gefunden.\n\nEs ist kein Datenabgleich erforderlich.\n\nSie sollten "
                    "die Vereinszuordnungen trotzdem noch einmal überprüfen und gegebenenfalls "
                    "Korrekturen vornehmen."),
                kTitel, ui::Icon::Warning);
        // With all clubs matched the import is open at once, and the box for skipping the
        // reconciliation is locked because there is nothing to skip.
        btnImport->setEnabled(true);
        chkAbgleich->setEnabled(false);
    }
    // Row 0 stands before the first club. The following call moves on by one and so shows the club
    // of row 1.
    m_zeile = 0;
    btnVereinOKClick();
    m_modus = Modus::Neu;
    // Looks for a plan of the same name and season. Finding one only offers the choice; m_modus
    // stays Neu until the user presses "ersetzen".
    planSuchen();
}

// Tells the user, deletes the current archive and its unpacked content, and returns the list to
// the Import-Export folder. The import and reconciliation buttons are switched off because no
// usable plan is left.
void TImport_ZT6::fehlerhafteDatei(const QString& grund) {
    // The reason, naming the line, goes with the box.
    ui::ask(QStringLiteral("Die Importdatei ist fehlerhaft.\n\nDer Spielplan kann nicht importiert werden "
                           "!\n\nDie Importdatei wird gelöscht !"),
            kTitel, ui::Icon::Error, ui::Ok, ui::NoButton, grund);
    // Taken before archiveListen clears FB; afterwards the name of the faulty file would be gone.
    const QString name = FB->currentItem() ? FB->currentItem()->text() : QString();
    if (!name.isEmpty()) QFile::remove(text::joinPath(m_ordner, name));
    planimport::entpackteLoeschen(ImportExportVerz);
    m_entpackt.clear();
    archiveListen(ImportExportVerz);
    btnImport->setEnabled(false);
    btnStammdaten->setEnabled(false);
    btnVereinOK->setEnabled(false);
}

// Puts each club in the row of its staffNr, so the club with number 3 stands in row 3 whatever its
// place in the file. The numbers must therefore lie between 1 and the club count of the plan head.
void TImport_ZT6::gridFuellen() {
    const int n = m_plan.kopf.vereine;
    Grid->setRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        for (int c = 0; c < colAnzahl; ++c) {
            Grid->setCell(c, r, QString());
            Grid->setCellColor(c, r, QColor());
        }
        // A running number of 0 means that no master club is assigned; a match or a user's choice
        // overwrites it.
        Grid->setCell(colVLfdNr, r, QStringLiteral("0"));
    }
    for (const planimport::ImportVerein& v : m_plan.vereine) {
        const int r = v.staffNr;
        Grid->setCell(colStaffNr, r, QString::number(v.staffNr));
        Grid->setCell(colVNr, r, v.vnr);
        Grid->setCell(colName, r, v.name);
        Grid->setCell(colAbzug, r, QString::number(v.abzug));
        Grid->setCell(colKorrTore, r, QString::number(v.korrTore));
        Grid->setCell(colKorrGegen, r, QString::number(v.korrGegen));
        const planimport::Zuordnung z = planimport::zuordnen(v, m_stamm);
        // Only a positive number is a match. Otherwise the master name stays empty, which is what
        // archivLesen looks for afterwards.
        if (z.vlfdNr > 0) zeileZuordnen(r, z.vnr, z.name, z.vlfdNr, false);
    }
    // A club missing from the file still has its row number.
    for (int r = 1; r <= n; ++r)
        if (Grid->cell(colStaffNr, r).isEmpty()) Grid->setCell(colStaffNr, r, QString::number(r));
}

// Writes the master club into a row, for the automatic match as well as for the user's choice. A
// user's choice gets the info colour and an automatic match the default one; either way a red mark
// from archivLesen disappears.
void TImport_ZT6::zeileZuordnen(int zeile, const QString& vnr, const QString& name, int vlfdNr,
                                bool vomBenutzer) {
    Grid->setCell(colStammVNr, zeile, vnr);
    Grid->setCell(colStammName, zeile, name);
    Grid->setCell(colVLfdNr, zeile, QString::number(vlfdNr));
    Grid->setCellColor(colStammName, zeile, vomBenutzer ? ui::color(ui::clInfoBk) : QColor());
}

// An id of 0 means that the name is free for this season and the plan will be added. Any other id
// is kept in m_ersetzenId as the plan that "ersetzen" would overwrite.
void TImport_ZT6::planSuchen() {
    const int id = planimport::vorhandenerPlan(m_plan.kopf.name, m_plan.kopf.saison);
    if (id == 0) {
        lblStatus->setText(QStringLiteral("Spielplan wird hinzugefügt"));
        m_ersetzenId = 0;
        PnlVorhanden->setVisible(false);
        return;
    }
    m_ersetzenId = id;
    lblStatus->clear();
    vorhandenZeigen();
}

void TImport_ZT6::vorhandenZeigen() {
    lblVorhanden->setText(QStringLiteral("Ein Spielplan mit der Bezeichnung ") + m_plan.kopf.name +
                          QStringLiteral(" aus der Spielzeit ") + m_plan.kopf.saison +
                          QStringLiteral(" ist bereits vorhanden"));
    edNeuName->setText(m_plan.kopf.name);
    PnlVorhanden->setVisible(true);
}

// The choice goes into the grid at once; OK only moves on to the next club. The range check keeps
// the heading in row 0 from being overwritten while no club is current.
void TImport_ZT6::ComboBox1Click() {
    if (m_zeile >= 1 && m_zeile < Grid->rowCount())
        zeileZuordnen(m_zeile, gewaehlteVNr(), ComboBox1->currentText(), gewaehlteVLfdNr(), true);
    btnVereinOK->setEnabled(ComboBox1->currentIndex() > 0);
}

// Moves to the next club and shows its name and assigned master club. With 3 clubs the grid has 4
// rows: m_zeile runs 1, 2, 3, and the next step reaches 4, reports the end and starts again at 1,
// so the assignments can be gone through once more.
void TImport_ZT6::btnVereinOKClick() {
    ComboBox1->setCurrentIndex(0);
    if (FB->count() == 0 || !m_hatPlan) return;
    ++m_zeile;
    if (m_zeile >= Grid->rowCount()) {
        m_zeile = 1;
        ui::ask(QStringLiteral(
                    "Der Abgleich wurde vollständig durchgeführt !\n\nÜberprüfen Sie die Zuordnung der "
                    "Vereine noch einmal\nin der Liste der Vereine."),
                QStringLiteral("Datenabgleich"), ui::Icon::Information);
        PnlVereine->setVisible(true);
        // A finished walk opens the import, but not after "abbrechen": that decision holds until
        // an archive is read again or another action resets the mode.
        if (m_modus != Modus::Abgebrochen) btnImport->setEnabled(true);
        lblAbgleich->setStyleSheet(QString());
    }
    lblVerein->setText(Grid->cell(colName, m_zeile));
    // Shows the assignment already in the grid, so pressing OK confirms it without writing
    // anything.
    ComboBox1->setCurrentIndex(m_stamm.indexVon(Grid->cell(colStammName, m_zeile)));
    btnVereinOK->setEnabled(ComboBox1->currentIndex() > 0);
}

// Creates a master club from the number and name in the file, assigns it to the current row as a
// user's choice and moves on to the next club.
void TImport_ZT6::btnStammdatenClick() {
    if (FB->count() == 0 || !m_hatPlan || m_zeile < 1 || m_zeile >= Grid->rowCount()) return;
    const QString name = Grid->cell(colName, m_zeile);
    const QString vnr = Grid->cell(colVNr, m_zeile);
    const int nr = planimport::stammVereinAnlegen(vnr, name);
    zeileZuordnen(m_zeile, vnr, name, nr, true);
    // The list and the combo box are reloaded together, because an entry's index is used to look
    // up its numbers in m_stamm. This must happen before btnVereinOKClick, which searches the new
    // list for the next club.
    m_stamm = planimport::StammVereineLaden();
    ComboBox1->clear();
    ComboBox1->addItems(m_stamm.namen);
    btnVereinOKClick();
    btnVereinOK->setEnabled(true);
}

void TImport_ZT6::chkAbgleichClick() {
    // The signal arrives after the box has changed. Taking the tick away brings the reconciliation
    // back and locks the import again.
    if (!chkAbgleich->isChecked()) {
        ComboBox1->setEnabled(true);
        btnVereinOK->setEnabled(true);
        btnStammdaten->setEnabled(true);
        btnImport->setEnabled(false);
        return;
    }
    const ui::Button b = ui::ask(
        QStringLiteral(
            "Wenn Sie keinen Datenabgleich durchführen, können für diese Staffel eventuell keine "
            "Spielerstatistiken geführt werden. Auch ein Terminabgleich ist mit den Vereinen dieser "
            "Staffel eventuell nicht möglich.\n\nSie sollten auf einen Abgleich nur verzichten, falls Sie "
            "sicher sind, dass für diese Staffel nur Ergebnisse und Tabellen geführt werden sollen.\n\nEin "
            "Abgleich kann mit dem Hilfsprogramm \"Datenabgleich Stamm- / Staffeldaten\" nachgeholt "
            "werden.\n\nSoll ein Datenabgleich durchgeführt werden ?"),
        QStringLiteral("Kein Abgleich der Stammdaten"), ui::Icon::Error, ui::Yes | ui::No);
    // The question asks whether to reconcile, so it is "Nein" that turns the club controls off.
    // The import is opened with either answer.
    const bool ohne = b == ui::No;
    ComboBox1->setEnabled(!ohne);
    btnVereinOK->setEnabled(!ohne);
    btnStammdaten->setEnabled(!ohne);
    btnImport->setEnabled(true);
    if (!ohne) lblAbgleich->setStyleSheet(QString());
}

// Only this mode makes btnImportClick pass on m_ersetzenId; the id was set when the existing plan
// was found.
void TImport_ZT6::btnErsetzenClick() {
    lblStatus->setText(QStringLiteral("Vorhandener Spielplan wird ersetzt!"));
    m_modus = Modus::Ersetzen;
    PnlVorhanden->setVisible(false);
}

// Stores the plan under another name. An unchanged name is refused, since it is the one already
// taken.
void TImport_ZT6::btnNeuClick() {
    const QString neu = edNeuName->text().trimmed();
    if (neu == m_plan.kopf.name) {
        ui::ask(QStringLiteral("Ändern Sie die Bezeichnung des Spielplans !"),
                QStringLiteral("Bezeichnung ändern"), ui::Icon::Error);
        return;
    }
    m_plan.kopf.name = neu;
    lblStaffel->setText(QStringLiteral("    ") + neu);
    const int id = planimport::vorhandenerPlan(neu, m_plan.kopf.saison);
    if (id == 0) {
        lblStatus->setText(QStringLiteral("Spielplan wird hinzugefügt"));
        m_modus = Modus::Neu;
        m_ersetzenId = 0;
        PnlVorhanden->setVisible(false);
    } else {
        // The new name is taken as well, so the target changes with it. If "Liga A" was renamed to
        // "Liga B" and both exist, "ersetzen" now overwrites "Liga B".
        m_ersetzenId = id;
        vorhandenZeigen();
    }
}

void TImport_ZT6::btnAbbrechenClick() {
    lblStatus->setText(QStringLiteral("Import wurde abgebrochen"));
    m_modus = Modus::Abgebrochen;
    PnlVorhanden->setVisible(false);
    btnImport->setEnabled(false);
}

// Collects the assignments from the grid, lets the user decide about affected match reports and
// then writes the plan. Without a loaded plan or after "abbrechen" it does nothing.
void TImport_ZT6::btnImportClick() {
    if (!m_hatPlan || m_modus == Modus::Abgebrochen) return;
    // Indexed by the club's number in the plan, with slot 0 unused. A row with number 2 and
    // running number 57 gives stamm[2] = 57; clubs without a master club keep 0.
    QVector<int> stamm(m_plan.kopf.vereine + 1, 0);
    for (int r = 1; r < Grid->rowCount(); ++r) {
        bool ok1 = false, ok2 = false;
        const int staff = Grid->cell(colStaffNr, r).toInt(&ok1);
        const int vlfd = Grid->cell(colVLfdNr, r).toInt(&ok2);
        if (ok1 && ok2 && staff >= 1 && staff < stamm.size()) stamm[staff] = vlfd;
    }
    // A replaced plan's match reports that no longer fit its games: asked first, Nein imports nothing.
    const planimport::Berichtsfolgen folgen = planimport::berichtsFolgen(
        m_plan, m_modus == Modus::Ersetzen ? m_ersetzenId : 0, [](const QString& t) {
            return ui::ask(t, kTitel, ui::Icon::Warning, ui::Yes | ui::No, ui::No) == ui::Yes;
        });
    if (folgen.abgebrochen) {
        lblStatus->setText(QStringLiteral("Import wurde abgebrochen"));
        return;
    }
    QStringList minutenFehler;
    {
        // The block limits the lock to the writing. Its objects end in reverse order, so the bars
        // are emptied first and then the window is released, before the message boxes open.
        Arbeit arbeit(this);
        planimport::Fortschritt f;
        f.gesamt = [this](int s, int m) {
            ProgressGesamt->setRange(0, m);
            ProgressGesamt->setValue(s);
        };
        f.tabelle = [this](int w, int m) {
            // A table without rows reports a maximum of 0; at least 1 is used so that the bar does
            // not turn into a busy bar.
            ProgressTabelle->setRange(0, std::max(1, m));
            ProgressTabelle->setValue(w);
        };
        struct Zurueck { // the bars are empty again however the import ends
            TImport_ZT6* w;
            ~Zurueck() {
                w->ProgressGesamt->setValue(0);
                w->ProgressTabelle->setValue(0);
            }
        } zurueck{this};
        planimport::importieren(m_plan, stamm, m_modus == Modus::Ersetzen ? m_ersetzenId : 0, f, folgen,
                                &minutenFehler);
    }
    // From here on the import has returned normally. Only the unpacked file is removed; the
    // archive stays in the list and can be read again.
    if (!m_entpackt.isEmpty()) QFile::remove(m_entpackt);
    m_entpackt.clear();
    // The plan is used up, so a second press on the import button cannot store it twice.
    m_hatPlan = false;
    btnImport->setEnabled(false);
    ui::ask(QStringLiteral("Der Spielplan wurde importiert !"), kTitel, ui::Icon::Information);
    if (!minutenFehler.isEmpty())
        ui::ask(spieldauer::Warnung(minutenFehler), QStringLiteral("Fehler"), ui::Icon::Warning);
    lblStatus->clear();
}

void TImport_ZT6::btnVereinslisteClick() {
    PnlVereine->setVisible(!PnlVereine->isVisible());
}

void TImport_ZT6::btnSchliessenClick() {
    PnlVereine->setVisible(false);
}

void TImport_ZT6::btnDateiLoeschenClick() {
    QListWidgetItem* it = FB->currentItem();
    // A list can have a current row that is not marked, so both are checked before anything is
    // deleted.
    if (!it || !it->isSelected()) {
        ui::ask(QStringLiteral("Markieren Sie eine Importdatei."), QStringLiteral("Importdatei löschen"),
                ui::Icon::Warning);
        return;
    }
    const QString name = it->text();
    if (ui::ask(QStringLiteral("Soll die Importdatei\n\n") + name +
                    QStringLiteral("\n\nwirklich gelöscht werden ?"),
                QStringLiteral("Import-Datei löschen"), ui::Icon::Question, ui::Yes | ui::No,
                ui::No) != ui::Yes)
        return;
    QFile::remove(text::joinPath(m_ordner, name));
    archiveListen(ImportExportVerz);
    btnImport->setEnabled(false);
    btnStammdaten->setEnabled(false);
    btnVereinOK->setEnabled(false);
    m_hatPlan = false;
    // Marks the first remaining file without reading it, because itemClicked comes only from a
    // real click. The buttons above therefore stay off.
    if (FB->count() > 0) FB->setCurrentRow(0);
}

void TImport_ZT6::btnHilfeClick() {
    HilfeAnzeigen(31);
}

// Clears the unpacked files and unloads the current competition before telling the user to load it
// again. This happens on closing whether or not a plan was imported.
void TImport_ZT6::FormClose() {
    planimport::entpackteLoeschen(ImportExportVerz);
    StaffelEntladen();
    ui::ask(QStringLiteral("Nach dem Import von Spielplänen ist keine Staffel / kein Pokalwettbewerb geladen "
                           "!\nLaden Sie die Staffel / den Pokalwettbewerb bitte neu!"),
            QStringLiteral("Korrektur"), ui::Icon::Information);
}
