/*
 * Lets the user type counts per club for one match day and shows or prints the ranking computed
 * from the stored counts. The entry grid holds the day's data between SpieltagLaden, which fills
 * it, and Speichern, which writes it back under m_tag. An accepted cell edit travels from the
 * delegate to GAfterEdit, which sets m_geaendert when the text differed; m_offen consults that
 * flag before an evaluation, a print or the close. Changing the day bypasses the question and
 * stores at once. Evaluations read the table and not the grid, so pending edits have to be settled
 * first.
 */
#include "matchreports/fairplay/quick_entry_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/ui/ui.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Fairplay-Tabelle Vereine  Kurzeingabe");
// Column numbers of the entry grid. The order matters: loops run from sGelb to sZeit, and the
// cursor moves on by adding one.
enum Spalte { sVerein, sGelb, sGR, sRot, sZeit };
// Taking the focus on a click closes an open cell editor, so its count is in the grid first.
const ui::PictureButtonLook kFokus = ui::PictureButtonLook().sized(28).focused(Qt::StrongFocus);

// The count cells take digits only; the cell being edited is yellow. Every taken edit is reported,
// also one that keeps the value, so that the cursor moves on; the window marks the day changed
// only when the value differs.
class ZahlDelegate : public QStyledItemDelegate {
public:
    // The grid is the delegate's parent and so deletes it; the callback must stay valid as long as
    // the grid lives.
    ZahlDelegate(widgets::Grid* grid, std::function<void(int, int, bool)> danach)
        : QStyledItemDelegate(grid), m_grid(grid), m_danach(std::move(danach)) {
        // The cursor moves on once the view has closed the editor.
        connect(
            this, &QAbstractItemDelegate::closeEditor, this,
            [this] {
                // No edit was taken, for example because Escape closed the editor, so setModelData
                // never ran and the cursor stays where it is.
                if (m_offen.first < 0) return;
                const auto [col, row] = m_offen;
                // Cleared before the callback, so that an edit is reported once and a later
                // cancelled editor does not report it again.
                m_offen = {-1, -1};
                if (m_danach) m_danach(col, row, m_anders);
            },
            Qt::QueuedConnection);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* e = new widgets::Edit(parent);
        e->setFrame(false);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Zero to three digits, so 0 to 999. An empty text is valid too and can be committed;
        // GAfterEdit turns it into "0".
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), e));
        e->setPasteRule(widgets::digitsPaste(3));
        QPalette p = e->palette();
        p.setColor(QPalette::Base, ui::color(ui::clYellow));
        e->setPalette(p);
        e->setAutoFillBackground(true);
        return e;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& i) const override {
        const QString t = static_cast<QLineEdit*>(editor)->text();
        // Has to be compared before setData overwrites the old value. The comparison is by text,
        // so "07" typed over "7" counts as a change.
        m_anders = t != i.data(Qt::EditRole).toString();
        model->setData(i, t, Qt::EditRole);
        // Remembers the cell for the closeEditor handler, with the model row converted to the
        // grid's own numbering, in which row 0 is the header.
        m_offen = {i.column(), m_grid->gridRow(i.row())};
    }

private:
    widgets::Grid* m_grid;
    std::function<void(int, int, bool)> m_danach;
    mutable QPair<int, int> m_offen{-1, -1};
    mutable bool m_anders = false;
};

// Creates a grid with the header texts in fixed row 0 and a single row below it; the entry and the
// evaluation grid both start this way and get their real row count later.
widgets::Grid* raster(QWidget* parent, const QString& name, const QStringList& kopf) {
    auto* g = new widgets::Grid(parent);
    g->setObjectName(name);
    g->setColCount(int(kopf.size()));
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setColor(ui::color(ui::kWindowColour));
    for (int c = 0; c < kopf.size(); ++c)
        g->setCell(c, 0, kopf[c]);
    return g;
}

} // namespace

// Builds the widgets, then the connections and the rules for unsaved edits, and calls FormCreate
// last because that fills the grids and switches the view, which needs all of them to exist.
TFairplayKurz::TFairplayKurz(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("TFairplayKurz"));
    setWindowTitle(kCaption);
    setMinimumSize(560, 520);
    setHilfeKontext(this, 52);
    ui::setBackground(this, ui::kWindowColour);

    auto* l = new QVBoxLayout(this);
    StaffelLabel = new QLabel(this);
    StaffelLabel->setObjectName(QStringLiteral("StaffelLabel"));
    QFont fett = StaffelLabel->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    StaffelLabel->setFont(fett);
    l->addWidget(StaffelLabel);

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(QStringLiteral("Spieltag"), this));
    SpTagCombo = new QComboBox(this);
    SpTagCombo->setObjectName(QStringLiteral("SpTagCombo"));
    SpTagCombo->setMinimumWidth(60);
    leiste->addWidget(SpTagCombo);
    btnErster = ui::pictureButton(this, ui::pic::Erster, QStringLiteral("erster Spieltag"),
                                  QStringLiteral("btnErster"), kFokus);
    btnZurueck = ui::pictureButton(this, ui::pic::Zurueck, QStringLiteral("einen Spieltag zurück"),
                                   QStringLiteral("btnZurueck"), kFokus);
    btnVor = ui::pictureButton(this, ui::pic::Vor, QStringLiteral("einen Spieltag vor"),
                               QStringLiteral("btnVor"), kFokus);
    btnLetzter = ui::pictureButton(this, ui::pic::Letzter, QStringLiteral("letzter Spieltag"),
                                   QStringLiteral("btnLetzter"), kFokus);
    for (QToolButton* b : {btnErster, btnZurueck, btnVor, btnLetzter})
        leiste->addWidget(b);
    leiste->addSpacing(16);
    btnSpeichern = ui::pictureButton(this, ui::pic::Speichern, QStringLiteral("speichern"),
                                     QStringLiteral("btnSpeichern"), kFokus);
    btnAuswert = ui::pictureButton(this, ui::pic::Wertung, QStringLiteral("Auswertung"),
                                   QStringLiteral("btnAuswert"), kFokus);
    btnDrucken =
        ui::pictureButton(this, ui::pic::Drucken, QStringLiteral("drucken - aufsteigende Sortierung"),
                          QStringLiteral("btnDrucken"), kFokus);
    btnDruckAb = ui::pictureButton(this, ui::pic::Drucken, QStringLiteral("drucken - absteigende Sortierung"),
                                   QStringLiteral("btnDruckAb"), kFokus);
    // Both print buttons carry the same picture; the arrow beside it tells ascending from
    // descending order.
    btnDrucken->setText(QStringLiteral("\u2191"));
    btnDruckAb->setText(QStringLiteral("\u2193"));
    btnDrucken->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnDruckAb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QToolButton* b : {btnSpeichern, btnAuswert, btnDrucken, btnDruckAb})
        leiste->addWidget(b);
    leiste->addStretch(1);
    btnHilfe =
        ui::pictureButton(this, ui::pic::Hilfe, QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), kFokus);
    btnEnde = ui::pictureButton(this, ui::pic::Beenden, QStringLiteral("beenden"), QStringLiteral("btnEnde"),
                                kFokus);
    leiste->addWidget(btnHilfe);
    leiste->addWidget(btnEnde);
    l->addLayout(leiste);

    Ansicht = new QStackedWidget(this);
    G = raster(this, QStringLiteral("G"),
               {QStringLiteral("Verein"), QStringLiteral("gelb"), QStringLiteral("gelb-rot"),
                QStringLiteral("rot"), QStringLiteral("Zeit")});
    G->setColWidth(sVerein, 220);
    for (int c = sGelb; c <= sZeit; ++c) {
        G->setColWidth(c, 60);
        G->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    G->setEditable(true);
    // Club names are labels set by FormCreate; only the four count columns can be typed into.
    G->setColEditable(sVerein, false);
    G->setItemDelegate(new ZahlDelegate(G, [this](int c, int r, bool anders) { GAfterEdit(c, r, anders); }));
    VG = raster(this, QStringLiteral("VG"),
                {QString(), QStringLiteral("Verein"), QStringLiteral("gelb"), QStringLiteral("g.-r."),
                 QStringLiteral("rot"), QStringLiteral("Zeit"), QStringLiteral("Pkt.")});
    VG->setRowSelect(true);
    VG->setColWidth(0, 30);
    VG->setColWidth(1, 220);
    for (int c = 2; c <= 6; ++c) {
        VG->setColWidth(c, 50);
        VG->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    VG->setColAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    Ansicht->addWidget(G);
    Ansicht->addWidget(VG);
    l->addWidget(Ansicht, 1);

    // activated fires only when the user picks an entry, so the setCurrentIndex calls in
    // FormCreate and TagWechseln do not start another change of day.
    connect(SpTagCombo, qOverload<int>(&QComboBox::activated), this, &TFairplayKurz::SpTagComboClick);
    connect(btnErster, &QToolButton::clicked, this, &TFairplayKurz::btnErsterClick);
    connect(btnZurueck, &QToolButton::clicked, this, &TFairplayKurz::btnZurueckClick);
    connect(btnVor, &QToolButton::clicked, this, &TFairplayKurz::btnVorClick);
    connect(btnLetzter, &QToolButton::clicked, this, &TFairplayKurz::btnLetzterClick);
    connect(btnSpeichern, &QToolButton::clicked, this, &TFairplayKurz::btnSpeichernClick);
    connect(btnAuswert, &QToolButton::clicked, this, &TFairplayKurz::btnAuswertClick);
    connect(btnDrucken, &QToolButton::clicked, this, &TFairplayKurz::btnDruckenClick);
    connect(btnDruckAb, &QToolButton::clicked, this, &TFairplayKurz::btnDruckAbClick);
    connect(btnHilfe, &QToolButton::clicked, this, &TFairplayKurz::btnHilfeClick);
    connect(btnEnde, &QToolButton::clicked, this, &TFairplayKurz::btnEndeClick);

    // The text is built when the question is asked, so it names the day shown at that moment and
    // not the one at construction.
    m_offen.setQuestion(
        [this] {
            return QStringLiteral("Die Eingaben für den %1. Spieltag wurden noch nicht gespeichert.\n\n"
                                  "Sollen sie gespeichert werden ?")
                .arg(m_tag);
        },
        kCaption);
    m_offen.setPending([this] { return m_geaendert; });
    m_offen.answerSaveOf(this);
    // Reports success through the flag, which Speichern clears only after the database call has
    // returned.
    m_offen.setStore([this] {
        Speichern();
        return !m_geaendert;
    });
    // Discarding reads the stored counts back into the grid, which also clears the flag.
    m_offen.setDiscard([this] { SpieltagLaden(); });

    FormCreate();
}

void TFairplayKurz::FormCreate() {
    StaffelLabel->setText(AktStaffelname);
    // Keeps one row under the header even without clubs; 18 clubs give 19 rows.
    G->setRowCount(qMax(1, AktVereine) + 1);
    for (int i = 1; i <= AktVereine; ++i)
        G->setCell(sVerein, i, i < AktVereinListe.size() ? AktVereinListe[i].Name : QString());
    for (int t = 1; t <= AktSpieltage; ++t)
        SpTagCombo->addItem(QString::number(t));
    // Without match days the list is empty and nothing is selected, though m_tag still starts at
    // 1.
    SpTagCombo->setCurrentIndex(SpTagCombo->count() > 0 ? 0 : -1);
    m_tag = 1;
    SpieltagLaden();
    AuswertungZeigen(false);
}

// Replaces the counts in the grid with the stored ones for m_tag; typed counts not stored before
// are lost. A club without a stored row shows zeros, and the cursor goes to the first club's
// yellow cards.
void TFairplayKurz::SpieltagLaden() {
    const QVector<fairplay::Zaehler> z = fairplay::KurzLaden(AktPlanID, m_tag, AktVereine);
    for (int i = 1; i <= z.size(); ++i) {
        const fairplay::Zaehler& x = z[i - 1];
        G->setCell(sGelb, i, QString::number(x.gelb));
        G->setCell(sGR, i, QString::number(x.gelbRot));
        G->setCell(sRot, i, QString::number(x.rot));
        G->setCell(sZeit, i, QString::number(x.zeit));
    }
    m_geaendert = false;
    if (AktVereine > 0) G->setCurrentCell(sGelb, 1);
}

// Writes the whole grid for m_tag, whether or not anything changed. Empty cells are set to "0" in
// the grid as well, so that it shows what was stored.
void TFairplayKurz::Speichern() {
    QVector<fairplay::Zaehler> z(qMax(0, AktVereine));
    for (int i = 1; i <= AktVereine; ++i) {
        for (int c = sGelb; c <= sZeit; ++c)
            if (G->cell(c, i).trimmed().isEmpty()) G->setCell(c, i, QStringLiteral("0"));
        z[i - 1] = {G->cell(sGelb, i).trimmed().toInt(), G->cell(sGR, i).trimmed().toInt(),
                    G->cell(sRot, i).trimmed().toInt(), G->cell(sZeit, i).trimmed().toInt()};
    }
    // Opening writes nothing: the plan's rows are made by the first store, and days or clubs
    // added since by the next.
    fairplay::KurzTagSpeichern(AktPlanID, AktSpieltage, AktVereine, m_tag, z);
    // Comes after the store, so that an exception on the way leaves the day marked as unsaved.
    m_geaendert = false;
}

// The order is essential: Speichern writes under m_tag, so the new day may only be set afterwards,
// and the grid must be reloaded last. Days outside 1..AktSpieltage are ignored before anything is
// written.
void TFairplayKurz::TagWechseln(int tag) {
    if (tag < 1 || tag > AktSpieltage) return;
    // A change of day stores the shown day without asking; only closing asks.
    Speichern();
    m_tag = tag;
    SpTagCombo->setCurrentIndex(tag - 1);
    SpieltagLaden();
}

void TFairplayKurz::SpTagComboClick() {
    // An empty list gives index -1 and so day 0, which TagWechseln rejects.
    const int tag = SpTagCombo->currentIndex() + 1;
    if (tag == m_tag) return;
    TagWechseln(tag);
}

void TFairplayKurz::btnErsterClick() {
    if (m_tag != 1) TagWechseln(1);
}
void TFairplayKurz::btnZurueckClick() {
    if (m_tag > 1) TagWechseln(m_tag - 1);
}
void TFairplayKurz::btnVorClick() {
    if (m_tag < AktSpieltage) TagWechseln(m_tag + 1);
}
void TFairplayKurz::btnLetzterClick() {
    if (m_tag != AktSpieltage) TagWechseln(AktSpieltage);
}

void TFairplayKurz::btnSpeichernClick() {
    Speichern();
}

// Called by the delegate once the editor has closed. The cursor runs through a club's four counts,
// then to the yellow cards of the next club, and after the last club back to the first: with 18
// clubs, row 18 "Zeit" leads to row 1 "gelb".
void TFairplayKurz::GAfterEdit(int col, int row, bool geaendert) {
    if (col < sGelb || col > sZeit || row < 1) return;
    if (G->cell(col, row).trimmed().isEmpty()) G->setCell(col, row, QStringLiteral("0"));
    // The flag is only ever set here, so an unchanged cell does not undo the mark of an earlier
    // edit.
    if (geaendert) m_geaendert = true;
    if (col == sZeit)
        G->setCurrentCell(sGelb, row >= AktVereine ? 1 : row + 1);
    else
        G->setCurrentCell(col + 1, row);
}

// Recomputes the ranking from the table and refills the evaluation grid. The result stays in
// m_gewertet for FairplayDrucken. The first column is the place in the list, counted 1, 2, 3 even
// where clubs have equal points.
void TFairplayKurz::FairplayAuswerten(bool aufsteigend) {
    m_gewertet = fairplay::KurzAuswerten(AktPlanID, aufsteigend);
    const QVector<fairplay::Zeile>& z = m_gewertet;
    VG->setRowCount(qMax(1, int(z.size())) + 1);
    VG->clearCells();
    VG->setRowTexts(0, {QString(), QStringLiteral("Verein"), QStringLiteral("gelb"), QStringLiteral("g.-r."),
                        QStringLiteral("rot"), QStringLiteral("Zeit"), QStringLiteral("Pkt.")});
    for (int i = 0; i < z.size(); ++i)
        VG->setRowTexts(i + 1, {QString::number(i + 1), z[i].verein, QString::number(z[i].gelb),
                                QString::number(z[i].gelbRot), QString::number(z[i].rot),
                                QString::number(z[i].zeit), QString::number(z[i].punkte())});
}

// Only switches the visible grid and the button's look; the evaluation must have been computed
// before it is shown.
void TFairplayKurz::AuswertungZeigen(bool an) {
    m_auswertung = an;
    Ansicht->setCurrentWidget(an ? VG : G);
    // Hidden: a picture of the evaluation it shows; shown: the tick that hides it again.
    btnAuswert->setIcon(ui::buttonIcon(an ? ui::pic::Auswerten : ui::pic::Wertung));
    ui::setHint(btnAuswert, an ? QStringLiteral("Auswertung ausblenden") : QStringLiteral("Auswertung"));
}

void TFairplayKurz::btnAuswertClick() {
    if (m_auswertung) {
        AuswertungZeigen(false);
        return;
    }
    // The evaluation reads the stored counts.
    if (!m_offen.settle()) return;
    FairplayAuswerten(false);
    AuswertungZeigen(true);
}

// Prints the last computed ranking, so FairplayAuswerten has to run first; its order decides the
// order on paper.
void TFairplayKurz::FairplayDrucken() {
    fairplay::DruckAngaben a;
    a.staffel = AktStaffelname;
    a.kategorie = fairplay::Kategorie::Punkte;
    fairplay::Drucken(ui::asker(), m_gewertet, a, this);
}

// Evaluates anew in ascending order, which also refills the evaluation grid: if that is in view,
// its order changes along with the print.
void TFairplayKurz::btnDruckenClick() {
    if (!m_offen.settle()) return;
    FairplayAuswerten(true);
    FairplayDrucken();
}

void TFairplayKurz::btnDruckAbClick() {
    if (!m_offen.settle()) return;
    FairplayAuswerten(false);
    FairplayDrucken();
}

void TFairplayKurz::btnHilfeClick() {
    HilfeAnzeigen(52);
}

void TFairplayKurz::btnEndeClick() {
    close();
}

// The window closes only if pending edits have been settled; btnEnde takes the same path through
// close().
bool TFairplayKurz::FormCloseQuery() {
    return m_offen.settle();
}
