/*
 * Lists the games of chosen leagues in a date range, lets the user type scores into the grid and
 * saves them. Changes to season, leagues, club, dates, check boxes or sort order end in Auswerten,
 * which turns the controls into a query, fills the grid and takes the snapshots a later save is
 * compared with. Pending input is settled through m_offen before a new query replaces the grid.
 * The colour of K1 holds the changed flag. Keys follow one rule, whether an editor is open or the
 * grid itself has the focus. Saving reads the rows back from the grid, stores them and then shows
 * what was stored.
 */
#include "results/entry/service_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "core/store/folders.h"
#include "core/value_combo.h"
#include "platform/ui/typed_input.h"
#include "platform/ui/ui.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace dienst;

namespace {

// Background of the current grid row. kUnveraendert has the same value but belongs to the circle
// K1; the two can be changed apart, since geaendert compares with clYellow only.
constexpr ui::TColor kAktuell = 13102012;
constexpr ui::TColor kUnveraendert = 13102012;
// Format name that marks a drag as coming from a sort panel; the panels accept no drag without it,
// so text or files pulled in from elsewhere are ignored.
const char* const kMime = "application/x-zeltra-sortierung";

// The colour goes into the property as well as the style sheet because geaendert reads it back
// from there: K1 is both the display and the flag. A radius of 7 on a label 15 pixels wide gives
// the circle.
void kreisFaerben(QLabel* k, ui::TColor c) {
    k->setProperty("farbe", QVariant::fromValue<qint64>(c));
    k->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #606060; border-radius: 7px;")
                         .arg(ui::color(c).name()));
}

// A sort panel: pressing the mouse starts dragging its caption; every sort panel takes a drop.
class SortPanel : public QLabel {
public:
    // The label dragLabel is shared by the panels and belongs to their parent widget. The callback
    // gets the panel dropped on first and the dragged one second.
    SortPanel(const QString& caption, QLabel* dragLabel, std::function<void(QLabel*, QLabel*)> drop,
              QWidget* parent)
        : QLabel(caption, parent), m_dragLabel(dragLabel), m_drop(std::move(drop)) {
        setAcceptDrops(true);
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Raised);
        setAlignment(Qt::AlignCenter);
        setMinimumSize(70, 21);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    // The caption is noted before the drag starts, because exec returns only when the drag is over
    // and the drop handler needs the caption during it.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        m_dragLabel->setText(text());
        // Qt deletes the drag object itself, and the drag owns its mime data, so neither is freed
        // here.
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        // Only the object name travels with the drag; the panel dropped on uses it to find the
        // source again.
        mime->setData(QString::fromLatin1(kMime), objectName().toUtf8());
        drag->setMimeData(mime);
        drag->exec(Qt::MoveAction);
    }
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (e->mimeData()->hasFormat(QString::fromLatin1(kMime))) e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* e) override {
        if (e->mimeData()->hasFormat(QString::fromLatin1(kMime))) e->acceptProposedAction();
    }
    // The source is looked up by object name below the common parent, so the panels need distinct
    // names and one parent widget. A name that matches no label ends the drop without calling the
    // callback.
    void dropEvent(QDropEvent* e) override {
        const QString name = QString::fromUtf8(e->mimeData()->data(QString::fromLatin1(kMime)));
        auto* quelle = parentWidget()->findChild<QLabel*>(name);
        if (!quelle) return;
        e->acceptProposedAction();
        m_drop(this, quelle);
    }

private:
    QLabel* m_dragLabel;
    std::function<void(QLabel*, QLabel*)> m_drop;
};

} // namespace

// Editors of the grid: none in a row without a game or in a ruled row; every editor's keys go
// through the window's key handling, and a paste is judged as the goals it would leave.
class DienstDelegate : public QStyledItemDelegate {
public:
    // The window is also the QObject parent and so deletes the delegate; a view does not take
    // ownership of the delegate set on it.
    DienstDelegate(TEDienst* w) : QStyledItemDelegate(w), m_w(w) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        // Model rows are translated into the grid's own row numbers first, since spielZeile and
        // roteZeile expect those. Returning no editor is what makes a row read-only.
        const int row = m_w->Grid->gridRow(i.row());
        if (!m_w->spielZeile(row) || m_w->roteZeile(row)) return nullptr;
        auto* e = new widgets::ScoreEdit(parent);
        e->setFrame(false);
        e->setMaxLength(5); // room for "ausg." and "verl."
        e->setPasteRule(widgets::scorePaste());
        // The window's key rule runs as the box's own hooks, so that the box says each key it
        // does not take.
        TEDienst* w = m_w;
        // GridKeyDown does not look at its event, so a null pointer will do here.
        e->setKeyDownHandler([w](int&, Qt::KeyboardModifiers) { w->GridKeyDown(nullptr); });
        // The character is passed by reference: zeichenPruefen sets it to null to swallow the key,
        // and gets the editor so that it can change the open text too.
        e->setKeyPressHandler([w, e](QChar& c) { w->zeichenPruefen(c, e); });
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        static_cast<QLineEdit*>(editor)->setText(i.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override {
        m->setData(i, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }

private:
    TEDienst* m_w;
};

TEDienst::TEDienst(QWidget* parent) : ui::Window(parent) {
    setHilfeKontext(this, 40);
    setWindowTitle(QStringLiteral("Ergebnisdienst"));
    // Wide enough for the results grid beside its scroll bar.
    setMinimumSize(816, 579);
    resize(816, 579);
    ui::setBackground(this, ui::kWindowColour);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 4, 6, 6);
    lay->setSpacing(4);

    auto* bar = new QHBoxLayout;
    btnDruck = ui::pictureButton(
        this, ui::pic::Drucken, QString(), {},
        ui::PictureButtonLook().labelled(QStringLiteral("drucken"), Qt::ToolButtonTextBesideIcon));
    btnSpeichern =
        ui::pictureButton(this, ui::pic::Speichern, QString(), {},
                          ui::PictureButtonLook().labelled(QStringLiteral("speichern / Tabellen berechnen"),
                                                           Qt::ToolButtonTextBesideIcon));
    btnAuswahl = ui::pictureButton(
        this, ui::pic::LigaLaden, QString(), {},
        ui::PictureButtonLook().labelled(QStringLiteral("Staffeln auswählen"), Qt::ToolButtonTextBesideIcon));
    btnHilfe = ui::pictureButton(
        this, ui::pic::Hilfe, QString(), {},
        ui::PictureButtonLook().labelled(QStringLiteral("Hilfe"), Qt::ToolButtonTextBesideIcon));
    btnBeenden = ui::pictureButton(
        this, ui::pic::Beenden, QString(), {},
        ui::PictureButtonLook().labelled(QStringLiteral("beenden"), Qt::ToolButtonTextBesideIcon));
    for (QToolButton* b : {btnDruck, btnSpeichern, btnAuswahl, btnHilfe})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(btnBeenden);
    lay->addLayout(bar);

    auto* kopf = new QGridLayout;
    kopf->setHorizontalSpacing(6);
    edDatumVon = new widgets::DateEdit(this);
    edDatumBis = new widgets::DateEdit(this);
    edDatumVon->setFixedWidth(100);
    edDatumBis->setFixedWidth(100);
    cmbVerein = new TQZComboBox(this);
    cmbVerein->setMinimumWidth(220);
    AusgCheck = new QCheckBox(QStringLiteral("nur ausgefallene / verlegte Spiele anzeigen"), this);
    HzCheck = new QCheckBox(QStringLiteral("Halbzeitergebnisse"), this);
    kopf->addWidget(new QLabel(QStringLiteral("Ergebnisdienst vom"), this), 0, 0);
    kopf->addWidget(edDatumVon, 0, 1);
    kopf->addWidget(new QLabel(QStringLiteral("bis"), this), 0, 2);
    kopf->addWidget(edDatumBis, 0, 3);
    kopf->addWidget(new QLabel(QStringLiteral("Verein"), this), 0, 4);
    kopf->addWidget(cmbVerein, 0, 5);
    kopf->addWidget(AusgCheck, 1, 0, 1, 4);
    kopf->addWidget(HzCheck, 1, 4, 1, 2);
    kopf->setColumnStretch(6, 1);
    lay->addLayout(kopf);

    auto* sortZeile = new QHBoxLayout;
    auto* sortBox = new QWidget(this);
    auto* sortLay = new QHBoxLayout(sortBox);
    sortLay->setContentsMargins(0, 0, 0, 0);
    // Stays hidden and only carries the caption of the panel being dragged, from the mouse press
    // to Panel2DragDrop.
    DragLabel = new QLabel(sortBox);
    DragLabel->hide();
    auto drop = [this](QLabel* ziel, QLabel* quelle) { Panel2DragDrop(ziel, quelle); };
    // The captions are more than labels: Auswerten turns each panel's text into a sort key, so the
    // order starts as date, league, club. A renamed caption must still be known to schluesselAus.
    Panel2 = new SortPanel(QStringLiteral("Datum"), DragLabel, drop, sortBox);
    Panel3 = new SortPanel(QStringLiteral("Liga"), DragLabel, drop, sortBox);
    Panel4 = new SortPanel(QStringLiteral("Verein"), DragLabel, drop, sortBox);
    // These names are what a drag carries and what the drop searches for; without them no panel
    // could be found as the source.
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel4->setObjectName(QStringLiteral("Panel4"));
    sortLay->addWidget(new QLabel(QStringLiteral("Sortierung"), sortBox));
    sortLay->addWidget(new QLabel(QStringLiteral("1."), sortBox));
    sortLay->addWidget(Panel2);
    sortLay->addWidget(new QLabel(QStringLiteral("2."), sortBox));
    sortLay->addWidget(Panel3);
    sortLay->addWidget(new QLabel(QStringLiteral("3."), sortBox));
    sortLay->addWidget(Panel4);
    sortZeile->addWidget(sortBox);
    sortZeile->addStretch();
    K1 = new QLabel(this);
    K1->setFixedSize(15, 15);
    sortZeile->addWidget(K1);
    sortZeile->addWidget(new QLabel(QStringLiteral("Daten geändert"), this));
    lay->addLayout(sortZeile);

    lblWert = new QLabel(QStringLiteral("Gewertete Spiele in roter Schrift. Diese Ergebnisse können nicht "
                                        "geändert werden. Ändern Sie diese Ergebnisse im Programmteil "
                                        "'Ergebnisse / Tabellen'."),
                         this);
    lblWert->setWordWrap(true);
    QPalette rot = lblWert->palette();
    rot.setColor(QPalette::WindowText, ui::color(ui::clRed));
    lblWert->setPalette(rot);
    // Auswerten shows the notice again as soon as a listing contains a ruled game.
    lblWert->hide();
    lay->addWidget(lblWert);

    Grid = new widgets::Grid(this);
    Grid->setColCount(SpaltenAnzahl);
    Grid->setRowCount(1);
    Grid->setEditable(true);
    Grid->setItemDelegate(new DienstDelegate(this));
    // Catches keys typed while a cell is selected but no editor is open; the editors bring their
    // own hooks from DienstDelegate.
    Grid->installEventFilter(this);
    lay->addWidget(Grid, 1);
    // A key or paste a cell does not take is said here, not in a box of its own for each key.
    reserveStatusLines(2);

    // Floating panels above the layout.
    PnlAnzeige =
        new QLabel(QStringLiteral("Ergebnisse werden gespeichert und die Tabellen neu berechnet"), this);
    static_cast<QLabel*>(PnlAnzeige)->setAlignment(Qt::AlignCenter);
    static_cast<QLabel*>(PnlAnzeige)->setWordWrap(true);
    static_cast<QLabel*>(PnlAnzeige)->setFrameShape(QFrame::Panel);
    PnlAnzeige->setAutoFillBackground(true);
    QPalette gelb = PnlAnzeige->palette();
    gelb.setColor(QPalette::Window, ui::color(8454143));
    PnlAnzeige->setPalette(gelb);
    PnlAnzeige->hide();

    AuswahlPanel = new QFrame(this);
    static_cast<QFrame*>(AuswahlPanel)->setFrameShape(QFrame::Panel);
    static_cast<QFrame*>(AuswahlPanel)->setFrameShadow(QFrame::Raised);
    AuswahlPanel->setAutoFillBackground(true);
    auto* al = new QVBoxLayout(AuswahlPanel);
    auto* titel = new QLabel(QStringLiteral("Ligen auswählen"), AuswahlPanel);
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    al->addWidget(titel);
    auto* saison = new QHBoxLayout;
    saison->addWidget(new QLabel(QStringLiteral("Spielzeit"), AuswahlPanel));
    SaisonCombo = new QComboBox(AuswahlPanel);
    saison->addWidget(SaisonCombo, 1);
    al->addLayout(saison);
    LstStaffel = new widgets::ListBox(AuswahlPanel);
    // The first section has width 0 and holds the plan id, which the selection code reads back
    // with part(i, 0) while the user sees only the league name.
    LstStaffel->setSections({{QString(), 0}, {QStringLiteral("Liga"), 240}});
    LstStaffel->setMultiSelect(true);
    al->addWidget(LstStaffel, 1);
    btnMarkieren = new QPushButton(QStringLiteral("alle Ligen markieren"), AuswahlPanel);
    btnMarkLoesch = new QPushButton(QStringLiteral("Markierung löschen"), AuswahlPanel);
    btnSchliessen = new QPushButton(QStringLiteral("schließen"), AuswahlPanel);
    al->addWidget(btnMarkieren);
    al->addWidget(btnMarkLoesch);
    al->addWidget(btnSchliessen);
    AuswahlPanel->hide();

    connect(btnDruck, &QToolButton::clicked, this, &TEDienst::btnDruckClick);
    connect(btnSpeichern, &QToolButton::clicked, this, &TEDienst::btnSpeichernClick);
    connect(btnAuswahl, &QToolButton::clicked, this, &TEDienst::btnAuswahlClick);
    connect(btnHilfe, &QToolButton::clicked, this, &TEDienst::btnHilfeClick);
    connect(btnBeenden, &QToolButton::clicked, this, &TEDienst::btnBeendenClick);
    connect(btnMarkieren, &QPushButton::clicked, this, &TEDienst::btnMarkierenClick);
    connect(btnMarkLoesch, &QPushButton::clicked, this, &TEDienst::btnMarkLoeschClick);
    connect(btnSchliessen, &QPushButton::clicked, this, &TEDienst::btnSchliessenClick);
    // A new query asks as the window's own question does: OK saves, Cancel keeps what was typed.
    m_offen.setQuestion(QStringLiteral("Geänderte Daten werden gespeichert !"),
                        QStringLiteral("Daten speichern"), ui::Icon::Information, ui::Ok | ui::Cancel);
    // From here on settle can tell whether input is pending and how to store or drop it. A handler
    // may go on with its query only if settle returns true.
    m_offen.setPending([this] { return geaendert(); });
    m_offen.answerSaveOf(this);
    // Success is judged by the changed flag, not by the return value. An exception before the flag
    // is cleared is reported and counts as not stored. A save that found games changed by another
    // copy returns false but has cleared the flag, so it counts as stored here.
    m_offen.setStore([this] {
        try {
            btnSpeichernClick();
        } catch (...) {
            ui::Application::reportException(std::current_exception());
        }
        return !geaendert();
    });
    // Only the flag is cleared; the typed cells stay in the grid until Auswerten fills it again.
    m_offen.setDiscard([this] { setGeaendert(false); });
    m_offen.watch(SaisonCombo);
    m_offen.watch(cmbVerein);
    connect(LstStaffel, &widgets::ListBox::entryClicked, this, [this](int) { LstStaffelClick(); });
    // The signal activated comes from a choice by the user and not from setCurrentIndex or
    // addItem, so filling the combos in code starts no query.
    connect(SaisonCombo, &QComboBox::activated, this, [this](int) {
        if (m_offen.settle(SaisonCombo)) StaffelListeFuellen();
    });
    connect(cmbVerein, &QComboBox::activated, this, [this](int) {
        if (m_offen.settle(cmbVerein)) Auswerten();
    });
    // A dateChanged during set-up skips the question, and Auswerten then returns at once because
    // of m_fuellen. Otherwise datumZurueck is handed to settle as the way back to the dates the
    // grid shows.
    for (widgets::DateEdit* e : {edDatumVon, edDatumBis})
        connect(e, &widgets::DateEdit::dateChanged, this, [this] {
            if (m_fuellen || m_offen.settle([this] { datumZurueck(); })) Auswerten();
        });
    for (QCheckBox* c : {AusgCheck, HzCheck})
        connect(c, &QCheckBox::toggled, this, [this, c] {
            if (m_fuellen || m_offen.settle(c)) Auswerten();
        });
    connect(Grid, &widgets::Grid::currentCellChanged, this, &TEDienst::GridSelectCell);
    connect(Grid, &widgets::Grid::cellClicked, this, &TEDienst::GridClick);
    connect(Grid, &widgets::Grid::cellEdited, this, &TEDienst::GridAfterEdit);

    // Comes last because it fills the widgets created above and runs the first query, which also
    // needs the m_offen callbacks.
    FormCreate();
}

TEDienst::~TEDienst() = default;

void TEDienst::FormCreate() {
    // Held until the controls are filled. Setting the dates and StaffelListeFuellen both lead to
    // Auswerten, which returns at once under this flag, so a single query runs at the end with
    // everything in place.
    m_fuellen = true;
    AuswahlPanel->setGeometry(252, 122, 287, 353);
    PnlAnzeige->setGeometry(274, 208, 253, 61);
    // The last two widths are 0 and those columns get no title: their cells can be read by the
    // code but take no room on the screen.
    static const int breiten[SpaltenAnzahl] = {65, 40, 170, 30, 140, 140, 30, 10, 30,
                                               10, 10, 30,  10, 30,  10,  0,  0};
    Grid->setColTitles({QStringLiteral("Datum"), QStringLiteral("Zeit"), QStringLiteral("Liga"),
                        QStringLiteral("Tag"), QStringLiteral("Heim"), QStringLiteral("Gast"),
                        QStringLiteral("Tore"), QString(), QString(), QString(), QString(),
                        QStringLiteral("Hz."), QString(), QString(), QString()});
    for (int c = 0; c < SpaltenAnzahl; ++c) {
        Grid->setColWidth(c, breiten[c]);
        // At first only the two goal columns take input; Auswerten opens or closes the half-time
        // columns according to the check box.
        Grid->setColEditable(c, c == SpToreHeim || c == SpToreGast);
    }
    for (int c : {SpToreHeim, SpDoppelpunkt, SpToreGast, SpKlammerAuf, SpHzHeim, SpHzDoppelpunkt, SpHzGast,
                  SpKlammerZu, SpSpieltag})
        Grid->setColAlignment(c, Qt::AlignCenter);
    Grid->setRowColor(0, ui::color(kAktuell));
    // Must name the row coloured as current, because GridSelectCell uses it to find the row whose
    // colour it has to reset.
    m_aktZeile = 0;
    kreisFaerben(K1, kUnveraendert);
    // The folders follow the program folder, as at start.
    OrdnerVariablenSetzen();
    // Standings a crash left uncomputed after an earlier save are computed before anything is shown.
    {
        ui::Hourglass busy;
        ergebnis::vorgemerkteNachholen();
    }
    m_planListe.clear();
    m_halbzeit = false;
    SaisonCombo->addItems(spielzeiten());
    // Without any season the index is -1 and the current text is empty.
    SaisonCombo->setCurrentIndex(SaisonCombo->count() > 0 ? 0 : -1);
    StaffelListeFuellen();
    const QDate heute = QDate::currentDate();
    // The listing starts with today and the next 30 days: opened on 1 March, it covers 1 to 31
    // March.
    edDatumVon->setDate(heute);
    edDatumBis->setDate(heute.addDays(30));
    // Has to be reset before the call below, which would otherwise return without reading
    // anything.
    m_fuellen = false;
    Auswerten();
}

void TEDienst::firstShown() {
    // Typing can begin at once in the cell that Auswerten made current.
    Grid->setFocus();
}

QString TEDienst::planListeText() const {
    // The ids become a list in brackets, so 3, 7 and 12 give "(3,7,12)". An empty selection gives
    // "(0)" instead of empty brackets.
    if (m_planListe.isEmpty()) return QStringLiteral("(0)");
    QStringList s;
    for (int p : m_planListe)
        s << QString::number(p);
    return QLatin1Char('(') + s.join(QLatin1Char(',')) + QLatin1Char(')');
}

bool TEDienst::geaendert() const {
    // Yellow alone means changed. The flag lives in the circle's property, so display and state
    // cannot drift apart as long as both go through kreisFaerben.
    return K1->property("farbe").toLongLong() == ui::clYellow;
}

void TEDienst::setGeaendert(bool ja) {
    kreisFaerben(K1, ja ? ui::clYellow : kUnveraendert);
}

bool TEDienst::spielZeile(int row) const {
    // A filled home team cell marks a game. The test is needed because the grid keeps one empty
    // row when the query finds nothing; a row number of -1 or past the end is no game either.
    return row >= 0 && row < Grid->rowCount() && !Grid->cell(SpHeim, row).isEmpty();
}

bool TEDienst::roteZeile(int row) const {
    // Auswerten rebuilds m_rot with one entry for each grid row. A row outside it counts as not
    // ruled.
    return row >= 0 && row < m_rot.size() && m_rot[row];
}

int TEDienst::spielZeilen() const {
    // Counts games and not grid rows, so an empty listing gives 0 although the grid still has one
    // row.
    int n = 0;
    for (int r = 0; r < Grid->rowCount(); ++r)
        if (spielZeile(r)) ++n;
    return n;
}

// ---- lists ----------------------------------------------------------------------------------

void TEDienst::StaffelListeFuellen() {
    // A new season starts with all its leagues selected, and m_planListe is filled in step with
    // the list. The plans stay in m_plaene because speichern needs them later.
    m_planListe.clear();
    LstStaffel->clearItems();
    m_plaene = planeDerSaison(SaisonCombo->currentText());
    for (int i = 0; i < m_plaene.size(); ++i) {
        // Id and name are joined by a semicolon, which the list box splits into its sections:
        // "12;Kreisliga" gives part 0 as "12" and part 1 as the name.
        LstStaffel->addItem(QString::number(m_plaene[i].planId) + QLatin1Char(';') + m_plaene[i].bezeichnung);
        LstStaffel->setSelected(i, true);
        m_planListe << m_plaene[i].planId;
    }
    // Comes before the query: it sets the club back to "alle Vereine", so a club of the previous
    // season cannot filter the new listing.
    VereinListeFuellen();
    Auswerten();
}

void TEDienst::VereinListeFuellen() {
    // The items and ValueList run in parallel, and Auswerten reads the club number through Actual.
    // Whoever adds an item must append its value as well. Entry 0 stands for no club filter.
    cmbVerein->Clear();
    cmbVerein->addItem(QStringLiteral("alle Vereine"));
    cmbVerein->ValueList().append(QStringLiteral("0"));
    const QVector<VereinEintrag> vereine = vereineDerPlaene(m_planListe);
    for (const VereinEintrag& v : vereine) {
        cmbVerein->addItem(v.name);
        cmbVerein->ValueList().append(QString::number(v.stammNr));
    }
    cmbVerein->setCurrentIndex(0);
    // One row more than there are clubs, for the entry "alle Vereine": 5 clubs show 6 rows. With
    // more than 20 clubs the list shows 20 rows and scrolls.
    cmbVerein->setMaxVisibleItems(vereine.size() > 20 ? 20 : int(vereine.size()) + 1);
}

// The list shows again the leagues of the query the grid shows.
void TEDienst::staffelAuswahlZurueck() {
    // The selection is set back by code here, which must not look like a new choice by the user.
    const QSignalBlocker block(LstStaffel);
    for (int i = 0; i < LstStaffel->count(); ++i)
        LstStaffel->setSelected(i, m_planListe.contains(LstStaffel->part(i, 0).toInt()));
}

void TEDienst::datumZurueck() {
    // Without the blockers each setDate would emit dateChanged and start the question or the query
    // again. The values are those Auswerten noted for the listing on screen.
    const QSignalBlocker von(edDatumVon), bis(edDatumBis);
    edDatumVon->setDate(m_gezeigtVon);
    edDatumBis->setDate(m_gezeigtBis);
}

void TEDienst::LstStaffelClick() {
    // Settled before m_planListe changes, since staffelAuswahlZurueck restores the marks from that
    // very list.
    if (!m_offen.settle([this] { staffelAuswahlZurueck(); })) return;
    m_planListe.clear();
    // The list is built anew from the marks instead of adding or removing the clicked league, so
    // it also fits when btnMarkierenClick has marked them all.
    for (int i : LstStaffel->selectedItemIndexes())
        m_planListe << LstStaffel->part(i, 0).toInt();
    VereinListeFuellen();
    Auswerten();
}

void TEDienst::btnMarkierenClick() {
    // Asked before any mark changes, so staying leaves the list as it was.
    if (!m_offen.settle()) return;
    for (int i = 0; i < LstStaffel->count(); ++i)
        LstStaffel->setSelected(i, true);
    LstStaffelClick();
}

void TEDienst::btnMarkLoeschClick() {
    if (!m_offen.settle()) return;
    for (int i = 0; i < LstStaffel->count(); ++i)
        LstStaffel->setSelected(i, false);
    // With no league left, the club list and the query both run on an empty plan list.
    m_planListe.clear();
    VereinListeFuellen();
    Auswerten();
}

void TEDienst::btnAuswahlClick() {
    AuswahlPanel->show();
    // The panel lies outside the layout, so it has to be raised to cover the grid.
    AuswahlPanel->raise();
}

void TEDienst::btnSchliessenClick() {
    AuswahlPanel->hide();
}

void TEDienst::Panel2DragDrop(QLabel* ziel, QLabel* quelle) {
    if (!ziel || !quelle) return;
    // Asked before the order changes: staying leaves the panels as the grid is sorted.
    if (!m_offen.settle()) {
        // The noted caption would otherwise be left over for the next drop.
        DragLabel->clear();
        return;
    }
    // The two captions change places while the panels stay put. Dragging "Verein" from third place
    // onto "Datum" in first gives Verein, Liga, Datum. A panel dropped on itself keeps its
    // caption.
    const QString gezogen = DragLabel->text().isEmpty() ? quelle->text() : DragLabel->text();
    quelle->setText(ziel->text());
    ziel->setText(gezogen);
    DragLabel->clear();
    Auswerten();
}

// ---- the query ------------------------------------------------------------------------------

void TEDienst::Auswerten() {
    // Calls that come from controls being filled by code end here; whoever set the flag runs the
    // query afterwards.
    if (m_fuellen) return;
    // The pending rows are saved with the half-time columns they were typed in.
    if (!m_offen.settle()) return;
    m_halbzeit = HzCheck->isChecked();
    Abfrage a;
    a.von = edDatumVon->date();
    // An empty end date means a single day: from 5 May with no end date lists 5 May only.
    a.bis = edDatumBis->isEmpty() ? a.von : edDatumBis->date();
    // Left before the grid is touched, so the previous listing stays on the screen.
    if (!a.von.isValid()) {
        ui::ask(QStringLiteral("Geben Sie ein 'Datum von' an !"), QStringLiteral("Ergebnisdienst"),
                ui::Icon::Warning, ui::Ok);
        return;
    }
    // Kept as they stand in the fields, an empty end date included, so that datumZurueck can
    // restore exactly that.
    m_gezeigtVon = edDatumVon->date();
    m_gezeigtBis = edDatumBis->date();
    a.plaene = m_planListe;
    a.nurAusgefallen = AusgCheck->isChecked();
    // Entry 0 is "alle Vereine"; for it, and for no selection, stammNr keeps its default.
    if (cmbVerein->currentIndex() > 0) a.stammNr = cmbVerein->Actual().toInt();
    // The place of a panel decides the rank of its key, whatever caption it carries at the moment.
    a.sortierung = {schluesselAus(Panel2->text()), schluesselAus(Panel3->text()),
                    schluesselAus(Panel4->text())};
    // Kept so that gespeichertZeigen can read the same games again after a save.
    m_abfrage = a;
    const QVector<Spiel> spiele = spieleLesen(a);
    // The stored state of these games at the time of reading. It is handed to speichern, which
    // reports through anderswo the games another copy has changed since.
    m_zeilenGelesen = spieleGelesen(a);

    // While rows are filled, GridSelectCell and GridAfterEdit must not take the changes for
    // actions of the user.
    m_fuellen = true;
    Grid->setRowCount(1);
    Grid->clearCells();
    lblWert->hide();
    // At least one row stays even without a game; spielZeile recognises it by its empty home team.
    Grid->setRowCount(std::max<int>(1, int(spiele.size())));
    // Sized by the grid and not by the games, so that the empty row has an entry too.
    m_rot = QVector<bool>(Grid->rowCount(), false);
    for (int r = 0; r < spiele.size(); ++r) {
        const Spiel& s = spiele[r];
        Grid->setRowTexts(r, zellen(s, m_halbzeit));
        m_rot[r] = s.wertOpt;
        if (s.wertOpt) lblWert->show();
        const QColor schrift = ui::color(s.wertOpt ? ui::clRed : ui::clBlack);
        for (int c = 0; c < SpaltenAnzahl; ++c)
            Grid->setCellFontColor(c, r, schrift);
        for (int c : {SpLiga, SpHeim, SpGast})
            Grid->setCellHint(c, r, Grid->cell(c, r));
    }
    // The league and the clubs are shown whole; the window widens with them as far as the screen
    // allows, so that no column lies beyond its edge.
    Grid->fitColWidth(SpLiga, 170);
    Grid->fitColWidth(SpHeim, 140);
    Grid->fitColWidth(SpGast, 140);
    const QMargins m = layout()->contentsMargins();
    // The margins belong to the needed width: a grid of 900 with 6 on each side asks for 912,
    // which is above the minimum of 816 and widens the window. A grid of 790 asks for 802 and
    // changes nothing. The minimum only grows, so a later, narrower listing does not shrink the
    // window.
    int breit = Grid->fullWidth() + m.left() + m.right();
    if (const QScreen* sc = screen()) breit = qMin(breit, sc->availableGeometry().width());
    if (breit > minimumWidth()) setMinimumWidth(breit);
    if (breit > width()) resize(breit, height());
    Grid->setColEditable(SpHzHeim, m_halbzeit);
    Grid->setColEditable(SpHzGast, m_halbzeit);
    for (int r = 0; r < Grid->rowCount(); ++r)
        Grid->setRowColor(r, ui::color(r == 0 ? kAktuell : ui::kWindowColour));
    // The snapshot is taken from the filled cells and not from the games read, so zeilen later
    // compares texts of the same form.
    m_gelesen.clear();
    for (int r = 0; r < Grid->rowCount(); ++r)
        m_gelesen << ergebnisZellen(r);
    // Set by hand because GridSelectCell ignores the setCurrentCell below while m_fuellen is on.
    m_aktZeile = 0;
    Grid->setCurrentCell(SpToreHeim, 0);
    m_fuellen = false;
}

// ---- grid -----------------------------------------------------------------------------------

void TEDienst::GridSelectCell(int, int row) {
    // Moves the highlight only when the row changes; stepping between columns of one row costs no
    // repainting.
    if (m_fuellen || row == m_aktZeile || row < 0) return;
    // The row highlighted before may no longer exist if the grid has become shorter.
    if (m_aktZeile < Grid->rowCount()) Grid->setRowColor(m_aktZeile, ui::color(ui::kWindowColour));
    Grid->setRowColor(row, ui::color(kAktuell));
    m_aktZeile = row;
}

void TEDienst::GridClick(int col, int row) {
    const bool editierbar =
        col == SpToreHeim || col == SpToreGast || (m_halbzeit && (col == SpHzHeim || col == SpHzGast));
    // A click on a column without input, such as the league, puts the cursor on the home goals of
    // the same row.
    if (!editierbar) Grid->setCurrentCell(SpToreHeim, row);
}

void TEDienst::GridAfterEdit(int col, int row) {
    if (m_fuellen) return;
    // The last input column depends on the listing: the away goals, or the away half-time goals
    // when those are shown. After it, in the last row, entry starts over in row 0.
    const int letzte = m_halbzeit ? SpHzGast : SpToreGast;
    // Moved once the editor has written its text and closed.
    if (col == letzte && row == Grid->rowCount() - 1)
        QTimer::singleShot(0, this, [this] { Grid->setCurrentCell(SpToreHeim, 0); });
}

bool TEDienst::GridKeyDown(QKeyEvent*) {
    // An empty home cell in row 0 means there are no games, so no key marks the window as changed.
    // The flag is set before the key is judged and therefore means that a key was pressed; zeilen
    // finds out which rows really differ. The result false lets the key go on.
    if (!Grid->cell(SpHeim, 0).isEmpty()) setGeaendert(true);
    return false;
}

// Writes to the grid and, if the open editor sits in this very column, to the editor as well. The
// editor may be null when no cell is being edited.
void TEDienst::rowZellenSetzen(int row, int col, const QString& text, QWidget* editor) {
    Grid->setCell(col, row, text);
    // An open editor would write its old text back when it closes.
    if (auto* le = qobject_cast<QLineEdit*>(editor); le && Grid->currentCol() == col) le->setText(text);
}

void TEDienst::zeichenPruefen(QChar& c, QWidget* editor) {
    // The answer lies in the character itself: null means swallowed, anything else goes on to the
    // cell. Rows without a game and ruled rows swallow everything.
    const int row = Grid->currentRow();
    if (!spielZeile(row) || roteZeile(row)) {
        c = QChar();
        return;
    }
    // The codes 8, 13 and 10 are backspace, return and line feed, which must reach the editor for
    // correcting and finishing an entry.
    const bool erlaubt = c == QChar(8) || c == QChar(13) || c == QChar(10) ||
                         (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                         QStringLiteral("AVXavx").contains(c);
    // Digits as many as a pasted score may have: the score's one rule.
    const auto* box = qobject_cast<const QLineEdit*>(editor);
    // A digit is tested against the whole text it would produce at the cursor, not by itself.
    // Without an editor there is no text yet, so the digit passes and the box judges those that
    // follow.
    if (!erlaubt || (c.isDigit() && box &&
                     !widgets::scorePaste().takes(QString(c), ui::textWithInsert(box, QString(c))))) {
        c = QChar();
        return;
    }
    // One letter fills the whole row: v on a 2:1 with half-time 1:0 puts "verl." into the home
    // goals and empties the other three cells. The letter itself is then swallowed, or it would be
    // typed behind the code.
    if (c == QLatin1Char('a') || c == QLatin1Char('A') || c == QLatin1Char('v') || c == QLatin1Char('V')) {
        const QString code =
            c.toLower() == QLatin1Char('a') ? QStringLiteral("ausg.") : QStringLiteral("verl.");
        rowZellenSetzen(row, SpToreHeim, code, editor);
        for (int col : {SpToreGast, SpHzHeim, SpHzGast})
            rowZellenSetzen(row, col, QString(), editor);
        c = QChar();
    }
}

bool TEDienst::GridKeyPress(QKeyEvent* e) {
    const QString t = e->text();
    // A result of true tells eventFilter that the key is used up; false leaves it to the grid.
    if (t.isEmpty()) return false; // not a character key
    // Tab moves on to the next input cell (the grid's rule), never typed.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) return false;
    // A paste is judged whole by the editor, as the goals it would leave.
    if (e->matches(QKeySequence::Paste))
        return !spielZeile(Grid->currentRow()) || roteZeile(Grid->currentRow());
    const int row = Grid->currentRow();
    QChar c = t.at(0);
    // Kept because zeichenPruefen sets c to null for a refused key, and the check below still
    // needs to know what was typed. The letters a and v come back as null too, although they took
    // effect, so they get no message.
    const QChar getippt = c;
    zeichenPruefen(c, nullptr);
    if (!c.isNull()) return false;
    // A key the score takes not, typed on a game's cell before its editor opened, is said as the
    // editor says it.
    if (spielZeile(row) && !roteZeile(row) && getippt.isPrint() && !QStringLiteral("AVav").contains(getippt))
        ui::showStatus(this, ui::refusedText(t, false, widgets::scorePaste().says));
    return true;
}

bool TEDienst::eventFilter(QObject* o, QEvent* e) {
    // The keys of the grid itself; its editors run the rule as their own hooks.
    if (e->type() == QEvent::KeyPress && o == Grid) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The order matters: the changed flag is set first, then the key is judged, just as in the
        // editors' two hooks.
        GridKeyDown(k);
        return GridKeyPress(k);
    }
    return ui::Window::eventFilter(o, e);
}

// Reads the grid back into rows for checking and saving. The index in the result equals the grid
// row, which btnSpeichernClick and gespeichertZeigen rely on, so the empty row is included and not
// skipped.
QVector<Zeile> TEDienst::zeilen() const {
    QVector<Zeile> r;
    for (int row = 0; row < Grid->rowCount(); ++row) {
        Zeile z;
        z.planId = Grid->cell(SpPlanID, row).toInt();
        z.spielNr = Grid->cell(SpSpielNr, row).toInt();
        z.spieltag = Grid->cell(SpSpieltag, row).toInt();
        z.heimVerein = Grid->cell(SpHeim, row);
        z.gastVerein = Grid->cell(SpGast, row);
        z.heim = Grid->cell(SpToreHeim, row);
        z.gast = Grid->cell(SpToreGast, row);
        z.hzHeim = Grid->cell(SpHzHeim, row);
        z.hzGast = Grid->cell(SpHzGast, row);
        z.gewertet = roteZeile(row);
        z.halbzeit = m_halbzeit;
        // A row counts as changed if one of its four score cells differs from the snapshot, or if
        // there is no snapshot for it.
        z.geaendert = row >= m_gelesen.size() || ergebnisZellen(row) != m_gelesen[row];
        r.append(z);
    }
    return r;
}

// ---- saving, print, closing -----------------------------------------------------------------

bool TEDienst::btnSpeichernClick() {
    // The result true means that nothing stands in the way of going on, which includes having
    // nothing to save. FormCloseQuery keeps the window open on false.
    if (!geaendert()) return true;
    // An open editor's text belongs to the save.
    if (QWidget* f = QApplication::focusWidget(); f && f->parentWidget() == Grid->viewport())
        Grid->setFocus();
    // A score on one side only would be stored as no result: the user completes it first.
    if (const int row = einseitigeZeile(zeilen()); row >= 0) {
        const QString h = Grid->cell(SpToreHeim, row), g = Grid->cell(SpToreGast, row);
        const QString hzH = Grid->cell(SpHzHeim, row), hzG = Grid->cell(SpHzGast, row);
        const ergebnis::Luecke l = ergebnis::ergebnisLuecke(h, g, hzH, hzG, m_halbzeit);
        ui::ask(ergebnis::lueckeText(l, Grid->cell(SpHeim, row), Grid->cell(SpGast, row), h, g, hzH, hzG),
                ergebnis::kLueckeTitel, ui::Icon::Warning, ui::Ok);
        // Decides whether the cursor goes to the goals or to the half-time goals. With a home
        // score of 2 and no away score, ende is true and heimFehlt false, so the cursor lands on
        // the away goals.
        const bool ende = l.art != ergebnis::Luecke::Halbzeit && l.art != ergebnis::Luecke::HalbzeitUeberEnde;
        Grid->setCurrentCell(
            ende ? (l.heimFehlt ? SpToreHeim : SpToreGast) : (l.heimFehlt ? SpHzHeim : SpHzGast), row);
        Grid->setFocus();
        return false;
    }
    // Ties the notice to the scope, so that it also disappears when speichern throws.
    struct Anzeige {
        QWidget* p;
        explicit Anzeige(QWidget* w) : p(w) {
            p->show();
            p->raise();
        }
        ~Anzeige() { p->hide(); }
    };
    ui::Hourglass busy;
    Anzeige anzeige(PnlAnzeige);
    // Lets the notice be painted before the long work begins; the callback given to speichern does
    // the same during it.
    QCoreApplication::processEvents();
    // Read only now, after an open editor has lost the focus and the check for gaps has passed.
    QVector<Zeile> z = zeilen();
    QString anderswo;
    speichern(
        z, m_plaene, {}, [](int) { QCoreApplication::processEvents(); },
        [](const QString& t) {
            // No is the preset answer, so it takes a deliberate Yes to agree.
            return ui::ask(t, QStringLiteral("Ergebnisdienst"), ui::Icon::Warning, ui::Yes | ui::No,
                           ui::No) == ui::Yes;
        },
        &m_zeilenGelesen, &anderswo);
    // Comes before the flag is cleared: if reading the stored values throws, the window still
    // counts as changed.
    gespeichertZeigen(z);
    setGeaendert(false);
    if (anderswo.isEmpty()) return true;
    // The games another copy changed show what it stored: the user may type again.
    ui::ask(anderswo, QStringLiteral("Ergebnisdienst"), ui::Icon::Warning, ui::Ok);
    // The save is finished and the flag cleared, yet false keeps the window open on closing, so
    // the user can see the games that differ.
    return false;
}

// The saved rows show what the table holds, as a new listing would: "01" stored as 1, a lone "X"
// completed to "0". Ruled rows were not written and keep their cells.
void TEDienst::gespeichertZeigen(const QVector<Zeile>& gespeichert) {
    // Reads again with the query of the listing and not with the present state of the controls.
    // The cells are found by plan id and game number, as the order of rows may differ.
    const auto zellen = gespeicherteZellen(m_abfrage, m_halbzeit);
    for (int row = 0; row < gespeichert.size() && row < Grid->rowCount(); ++row) {
        const Zeile& z = gespeichert[row];
        if (z.gewertet || z.heimVerein.isEmpty()) continue;
        const auto it = zellen.constFind({z.planId, z.spielNr});
        // A game the query no longer finds keeps the cells it has.
        if (it == zellen.cend()) continue;
        for (int col : {SpToreHeim, SpToreGast, SpHzHeim, SpHzGast})
            Grid->setCell(col, row, it->at(col));
    }
    // The stored state becomes the new basis for comparison; otherwise the next save would take
    // these rows for changed again.
    for (int row = 0; row < Grid->rowCount() && row < m_gelesen.size(); ++row)
        m_gelesen[row] = ergebnisZellen(row);
}

QStringList TEDienst::ergebnisZellen(int row) const {
    // Only the columns that can be typed in are compared. The snapshot and the later comparison
    // both use this list, so a further input column has to be added here.
    return {Grid->cell(SpToreHeim, row), Grid->cell(SpToreGast, row), Grid->cell(SpHzHeim, row),
            Grid->cell(SpHzGast, row)};
}

void TEDienst::btnDruckClick() {
    // An empty game number in row 0 means the listing holds no game. The start date is needed as
    // well, because it is passed on to the print.
    if (Grid->cell(SpSpielNr, 0).isEmpty() || edDatumVon->isEmpty()) {
        ui::ask(QStringLiteral("Keine Daten vorhanden !"), QStringLiteral("Keine Daten"), ui::Icon::Warning,
                ui::Ok);
        return;
    }
    QList<DruckZeile> zeilen;
    // Prints the cells as they stand in the grid, so scores typed but not yet saved are on the
    // paper too.
    for (int row = 0; row < Grid->rowCount(); ++row)
        zeilen << druckZeile(Grid->rowTexts(row));
    drucken(ui::asker(), zeilen, m_halbzeit, edDatumVon->text(), edDatumBis->text(), this);
}

void TEDienst::btnHilfeClick() {
    HilfeAnzeigen(40);
}

void TEDienst::btnBeendenClick() {
    close();
}

bool TEDienst::FormCloseQuery() {
    // Closing goes on after Cancel; only a save that failed keeps the window open with what was typed.
    if (geaendert() &&
        ui::ask(QStringLiteral("Geänderte Daten werden gespeichert !"), QStringLiteral("Daten speichern"),
                ui::Icon::Information, ui::Ok | ui::Cancel) == ui::Ok &&
        !btnSpeichernClick())
        return false;
    // Reached only when the window may really close; after a save that failed, the temporary data
    // stays.
    tempLoeschen();
    return true;
}
