/*
 * Lets the user mark plans of one season and writes each marked plan into an archive of its own.
 * The constructor builds and connects the controls and ends with FormCreate, which fills the
 * season box and, through cmbSaisonClick, the plan list. A list row carries "id;name", and
 * btnExportClick takes both parts back out of that text, so the code that fills the rows and the
 * code that reads them must agree on the format. The export loop hands one plan at a time to
 * exportlauf::planExportieren, while an Arbeit object keeps the window locked until the handler
 * returns.
 */
#include "schedule/exchange/export_window.h"

#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/db/sql.h"
#include "platform/ui/ui.h"
#include "platform/widgets/list_box.h"
#include "schedule/exchange/export_run.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kTitel = QStringLiteral("Spielplan exportieren");

// `i` counts the plans dealt with, so a declined or failed one moves it on too. fortschritt(0, 3)
// gives "0 von 3 Spielplänen exportiert", the text shown before the first plan.
QString fortschritt(int i, int n) {
    return QString::number(i) + QStringLiteral(" von ") + QString::number(n) +
           QStringLiteral(" Spielplänen exportiert");
}

// While the run works, the window keeps its controls still and cannot be closed.
class Arbeit {
public:
    // Only direct children are touched, because disabling a widget also disables everything inside
    // it. A control that is already off is not remembered, so the destructor cannot switch on
    // something that was off before the run.
    explicit Arbeit(ui::Window* w) : m_w(w) {
        m_w->setCloseBlocked(true);
        for (QWidget* c : m_w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isEnabled()) {
                c->setEnabled(false);
                m_aus << c;
            }
    }
    // Runs on every way out of the scope, including an exception from the export, so the window
    // does not stay locked.
    ~Arbeit() {
        for (QWidget* c : m_aus)
            c->setEnabled(true);
        m_w->setCloseBlocked(false);
    }

private:
    ui::Window* m_w;
    // The widgets this object disabled itself. They are plain pointers, so none of them may be
    // deleted while the object lives.
    QList<QWidget*> m_aus;
};

} // namespace

TFrmExport::TFrmExport(QWidget* parent) : ui::Window(parent) {
    setHilfeKontext(this, 30);
    setWindowTitle(QStringLiteral("ZELTRA 6 - Spielplan exportieren"));
    setMinimumSize(480, 440);
    auto* l = new QVBoxLayout(this);

    cmbSaison = new QComboBox(this);
    cmbSaison->setObjectName(QStringLiteral("cmbSaison"));
    l->addWidget(cmbSaison);

    lstStaffel = new widgets::ListBox(this);
    lstStaffel->setObjectName(QStringLiteral("lstStaffel"));
    // The id section has width 0: the id travels in the row for btnExportClick and is not meant
    // for reading.
    lstStaffel->setSections({{QStringLiteral("IDNr"), 0}, {QStringLiteral("Bezeichnung"), 400}});
    lstStaffel->setMultiSelect(true);
    l->addWidget(lstStaffel, 1);

    // Never added to the layout and kept hidden; btnExportClick fills and empties it for each
    // plan.
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setVisible(false);

    ChkUeberschreiben =
        new QCheckBox(QStringLiteral("bestehende Exportdateien ohne Nachfrage überschreiben"), this);
    ChkUeberschreiben->setObjectName(QStringLiteral("ChkUeberschreiben"));
    l->addWidget(ChkUeberschreiben);
    // This button and chkExportVerz have the same parent, so Qt makes them exclusive: checking one
    // unchecks the other. btnExportClick relies on that when drive A is not ready.
    chkDiskette = new QRadioButton(QStringLiteral("Export-Dateien auf Diskette speichern"), this);
    chkDiskette->setObjectName(QStringLiteral("chkDiskette"));
    l->addWidget(chkDiskette);
    chkExportVerz =
        new QRadioButton(QStringLiteral("Export-Dateien in Import-Export-Verzeichnis speichern"), this);
    chkExportVerz->setObjectName(QStringLiteral("chkExportVerz"));
    chkExportVerz->setChecked(true);
    // The hint is put together once, so it shows the folder that was set when the window was
    // built.
    ui::setHint(chkExportVerz, QStringLiteral("Exportverzeichnis: ") + ImportExportVerz);
    l->addWidget(chkExportVerz);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    l->addWidget(Label3);

    auto* knoepfe = new QHBoxLayout();
    btnExport = ui::pictureButton(this, ui::pic::Exportieren, QStringLiteral("Spielplan-Export starten"),
                                  QStringLiteral("btnExport"),
                                  ui::PictureButtonLook().sized(32).focused(Qt::TabFocus));
    btnAlleMarkieren = ui::pictureButton(this, ui::pic::Auswerten, QStringLiteral("alles markieren"),
                                         QStringLiteral("btnAlleMarkieren"),
                                         ui::PictureButtonLook().sized(32).focused(Qt::TabFocus));
    btnMarkierungLoeschen = ui::pictureButton(
        this, ui::pic::NichtAuswerten, QStringLiteral("Markierung löschen"),
        QStringLiteral("btnMarkierungLoeschen"), ui::PictureButtonLook().sized(32).focused(Qt::TabFocus));
    btnHilfe = ui::pictureButton(this, ui::pic::Hilfe, QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"),
                                 ui::PictureButtonLook().sized(32).focused(Qt::TabFocus));
    btnBeenden =
        ui::pictureButton(this, ui::pic::Beenden, QStringLiteral("beenden"), QStringLiteral("btnBeenden"),
                          ui::PictureButtonLook().sized(32).focused(Qt::TabFocus));
    knoepfe->addWidget(btnExport);
    knoepfe->addWidget(btnAlleMarkieren);
    knoepfe->addWidget(btnMarkierungLoeschen);
    knoepfe->addStretch();
    knoepfe->addWidget(btnHilfe);
    knoepfe->addWidget(btnBeenden);
    l->addLayout(knoepfe);
    statusBar();

    connect(cmbSaison, &QComboBox::activated, this, &TFrmExport::cmbSaisonClick);
    connect(btnExport, &QToolButton::clicked, this, &TFrmExport::btnExportClick);
    connect(btnAlleMarkieren, &QToolButton::clicked, this, &TFrmExport::btnAlleMarkierenClick);
    connect(btnMarkierungLoeschen, &QToolButton::clicked, this, &TFrmExport::btnMarkierungLoeschenClick);
    connect(btnHilfe, &QToolButton::clicked, this, &TFrmExport::btnHilfeClick);
    connect(btnBeenden, &QToolButton::clicked, this, &TFrmExport::close);

    FormCreate();
}

// The export button goes off first, so the early return without any season leaves it off.
// cmbSaisonClick switches it on once plans are listed.
void TFrmExport::FormCreate() {
    btnExport->setEnabled(false);
    // The plans without a season are listed under an empty one.
    cmbSaison->addItems(
        planlisten::Spielzeiten({.plaene = planlisten::Plaene::MitPokalen, .mitLeerer = true}));
    if (cmbSaison->count() == 0) {
        ui::ask(QStringLiteral("Es wurden noch keine Spielpläne erfasst !\n\nKein Daten-Export möglich !!"),
                kTitel, ui::Icon::Error);
        return;
    }
    cmbSaison->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, the signal this slot is connected to, so the first
    // season has to be loaded by a direct call.
    cmbSaisonClick();
}

void TFrmExport::cmbSaisonClick() {
    lstStaffel->clearItems();
    const QString saison = cmbSaison->currentText();
    // Every plan of the season, the plan of other matches too; the empty season lists the plans
    // without one.
    QVariantList params;
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT IDNr, Bezeichnung FROM PlanID WHERE %1 ORDER BY Bezeichnung")
                    .arg(planlisten::SpielzeitBedingung(saison, params)),
                params);
    q.open();
    // The id comes first because a number holds no ";": the first separator of a row therefore
    // ends the id, whatever the name contains.
    for (; !q.eof(); q.next())
        lstStaffel->addItem(QString::number(q.asInt(QStringLiteral("IDNr"))) + QLatin1Char(';') +
                            q.asString(QStringLiteral("Bezeichnung")));
    // Depends on plans being listed, not on plans being marked; a start without marks is answered
    // at the end of btnExportClick.
    btnExport->setEnabled(lstStaffel->count() > 0);
}

void TFrmExport::markieren(bool an) {
    for (int i = 0; i < lstStaffel->count(); ++i)
        lstStaffel->setSelected(i, an);
}

void TFrmExport::btnAlleMarkierenClick() {
    markieren(true);
}

void TFrmExport::btnMarkierungLoeschenClick() {
    markieren(false);
}

void TFrmExport::btnHilfeClick() {
    HilfeAnzeigen(30);
}

// The drive is checked before the options are read, because the check can still change the chosen
// target. The options, the season and the number of marked plans are then fixed for the whole run.
void TFrmExport::btnExportClick() {
    Arbeit arbeit(this);
    if (chkDiskette->isChecked() && !LaufwerkBereit(QLatin1Char('A'))) {
        ui::ask(QStringLiteral(
                    "Es ist keine Diskette eingelegt.\n\nDie Exportdatei wird in das Exportverzeichnis  ") +
                    ImportExportVerz + QStringLiteral("  gespeichert."),
                kTitel, ui::Icon::Information);
        // Also unchecks chkDiskette, so opt.diskette below becomes false and no copy is attempted.
        // This works although Arbeit has disabled the buttons, since setChecked does not depend on
        // the enabled state.
        chkExportVerz->setChecked(true);
    }
    QList<int> markiert = lstStaffel->selectedItemIndexes();
    // Sorted so that the plans are exported in the order of the list, whatever order the selection
    // is returned in.
    std::sort(markiert.begin(), markiert.end());
    const int n = int(markiert.size());
    Label3->setText(fortschritt(0, n));

    exportlauf::Optionen opt;
    opt.ueberschreiben = ChkUeberschreiben->isChecked();
    opt.diskette = chkDiskette->isChecked();
    const QString saison = cmbSaison->currentText();
    QStringList geschrieben; // the archives written, for the closing message
    int i = 0;
    for (int zeile : markiert) {
        // The name is everything after the id: a ";" in it stays.
        const QString eintrag = lstStaffel->item(zeile);
        // "12;Liga;A" gives trenner 2, planId 12 and the name "Liga;A".
        const qsizetype trenner = eintrag.indexOf(QLatin1Char(';'));
        const int planId = eintrag.left(trenner).toInt();
        const QString bezeichnung = eintrag.mid(trenner + 1);
        QStringList liste;
        // The lambda bounds the life of `spiegel`: ListBox1 is emptied as soon as planExportieren
        // returns or throws, before the progress text moves on.
        const auto ergebnis = [&] {
            struct Spiegel { // ListBox1 shows the list while the archive packs it
                QListWidget* w;
                ~Spiegel() { w->clear(); }
            } spiegel{ListBox1};
            ListBox1->addItem(exportlauf::basis(bezeichnung, saison) + QStringLiteral(".PSX"));
            // BF1 serves all plans in turn, while `liste` is new for each. If a std::runtime_error
            // is thrown here it leaves the handler at once: the remaining plans are not run and
            // the closing message is skipped.
            return exportlauf::planExportieren(planId, bezeichnung, saison, opt, BF1, liste, ui::asker());
        }();
        if (ergebnis == exportlauf::Ergebnis::Exportiert)
            geschrieben
                << QFileInfo(exportlauf::basis(bezeichnung, saison) + QStringLiteral(".PSE")).fileName();
        Label3->setText(fortschritt(++i, n));
        // Lets the label repaint between two plans. Waiting clicks are handled here as well, which
        // is why Arbeit must have disabled the controls before the loop.
        QCoreApplication::processEvents();
    }
    // The marks go whatever the outcome, so another click does not export the same plans again.
    // The messages below use `n`, taken before the marks were cleared.
    markieren(false);
    // A declined overwrite and a failed archive have told of themselves already; only what was
    // written is reported, and nothing when nothing was.
    if (n == 0)
        ui::ask(QStringLiteral("Es sind keine Ligen markiert !"), kTitel, ui::Icon::Warning);
    else if (geschrieben.size() == n)
        ui::ask(QStringLiteral("Die Exportdatei(en) wurde(n) gespeichert."), kTitel, ui::Icon::Information);
    else if (!geschrieben.isEmpty())
        ui::ask(
            QStringLiteral("Nicht alle markierten Spielpläne wurden exportiert.\n\nGespeichert wurde(n):\n") +
                geschrieben.join(QLatin1Char('\n')),
            kTitel, ui::Icon::Information);
}
