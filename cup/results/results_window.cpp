/*
 * Shows one round of the cup as an editable table and passes each input on to the logic object
 * that holds the rows. A keystroke runs from the box editor through the window into the logic; the
 * window then calls anzeigen(), which makes the model compare its snapshot of the rows with the
 * logic and announce the cells that differ. The view opens an editor as soon as a box becomes
 * current, so moving the current index is what moves the typing. Changing the round resets the
 * model instead. The logic must be opened before anything is shown, and the table must go before
 * the logic does.
 */
#include "cup/results/results_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "cup/model/cup_print.h"
#include "cup/round_panel.h"
#include "platform/ui/ui.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/labels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace pokal;

namespace {
constexpr int kZeile = 24;
// Twelve rows of 24 pixels give a table 288 pixels high plus its frame. boxPfeil() relies on this
// number: its limit of 13 is the first row count that no longer fits.
constexpr int kSichtbar = 12;
// The headings and the table columns both take their widths from here, so they stay aligned. The
// eleven widths add up to 728, which fits into the 784 pixels that the side margins leave of the
// 800-pixel minimum width. The horizontal scroll bar is switched off, so a wider table would be
// cut off.
const int kBreite[kSpalten] = {40, 180, 180, 44, 36, 44, 36, 36, 36, 36, 60};

// The boxes whose letters a new user has to learn, in the "short|long" form of a hint.
QString boxHinweis(Box b) {
    if (b == EndeHeim) return QStringLiteral("|Eingabe: \"A\" für ausgefallen oder \"V\" für verlegt");
    if (b == ZusatzBox)
        return QStringLiteral("|Eingabe: \"V\" für Verlängerung oder \"E\" für Elfmeterschießen");
    return QString();
}

} // namespace

// ---- Model --------------------------------------------------------------------------------------

int ErgebnisModell::rowCount(const QModelIndex& p) const {
    // Counts the snapshot, not the logic's live rows: a view may only see the row count change
    // inside a model reset, and neu() replaces the snapshot within one.
    return p.isValid() ? 0 : int(m_stand.size());
}

int ErgebnisModell::columnCount(const QModelIndex& p) const {
    return p.isValid() ? 0 : kSpalten;
}

// Reads the live rows of the logic, while rowCount() answers from the snapshot. Between a change
// in the logic and the next anzeigen() the two can differ in length, hence the check against the
// live size.
QVariant ErgebnisModell::data(const QModelIndex& i, int role) const {
    if (!i.isValid() || i.row() >= m_l.zeilen().size()) return {};
    const Zeile& z = m_l.zeilen()[i.row()];
    const int c = i.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (c == SpNr) return QString::number(z.SpielNr);
        if (c == SpHeim) return z.Heim;
        if (c == SpAusw) return z.Ausw;
        return z.box[boxVon(c)];
    case Qt::ToolTipRole:
        if (c == SpHeim) return z.Heim;
        if (c == SpAusw) return z.Ausw;
        return {};
    case Qt::StatusTipRole:
        if (c >= SpBox0) return ui::longHint(boxHinweis(boxVon(c)));
        return {};
    case Qt::BackgroundRole:
        // The mark is kept as a game number, not as a row, so it stays with its game when the rows
        // change. Only the number and the two names show it; the boxes use their colour to tell
        // free from locked.
        if (c < SpBox0) return ui::color(m_l.markiertesSpiel() == z.SpielNr ? ui::clAqua : ui::clInfoBk);
        return ui::color(z.Frei ? ui::clWhite : ui::clSilver);
    case Qt::ForegroundRole:
        if ((c == SpHeim && z.HeimRot) || (c == SpAusw && z.AuswRot)) return ui::color(ui::clRed);
        return ui::color(ui::clBlack);
    case Qt::FontRole:
        if (c < SpBox0) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (c == SpHeim || c == SpAusw) return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

bool ErgebnisModell::setData(const QModelIndex& i, const QVariant& v, int role) {
    // An invalid index has column -1 and is turned away here too. That covers boxGeschrieben()
    // when its row no longer exists, because index() then returns an invalid index.
    if (role != Qt::EditRole || i.column() < SpBox0) return false;
    m_l.setBox(i.row(), boxVon(i.column()), v.toString());
    // The typed text goes into the snapshot as well, so the next abgleichen() finds no difference
    // for this cell and leaves the open editor alone. If the logic stored something other than the
    // typed text, the difference remains and the cell is announced.
    if (i.row() < m_stand.size()) m_stand[i.row()].box[boxVon(i.column())] = v.toString();
    return true;
}

Qt::ItemFlags ErgebnisModell::flags(const QModelIndex& i) const {
    if (!i.isValid() || i.row() >= m_l.zeilen().size()) return Qt::NoItemFlags;
    if (i.column() < SpBox0) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Zeile& z = m_l.zeilen()[i.row()];
    // The spectator box takes input even in a row that is not free. Other boxes of such a row get
    // no flags at all, so they cannot become current either.
    if (z.Frei || boxVon(i.column()) == ZuschauerBox)
        return Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable;
    return Qt::NoItemFlags;
}

// A reset makes the view drop its open editor and its current cell, so this is for a new round or
// a changed number of rows, not for a refresh while someone is typing.
void ErgebnisModell::neu() {
    beginResetModel();
    m_stand = m_l.zeilen();
    m_markiert = m_l.markiertesSpiel();
    endResetModel();
}

// Announces single cells instead of resetting, which keeps the open editor and the scroll
// position. For a cell being edited, dataChanged makes the view call setEditorData(), and that is
// how a text altered by the logic gets into the editor.
void ErgebnisModell::abgleichen() {
    const QVector<Zeile>& z = m_l.zeilen();
    if (z.size() != m_stand.size()) {
        neu();
        return;
    }
    for (int r = 0; r < z.size(); ++r) {
        const Zeile& a = m_stand[r];
        const Zeile& b = z[r];
        // True when the row gained or lost the mark. If the mark moves from game 3 to game 5, just
        // those two rows are true and have their number and names repainted.
        const bool mark = (a.SpielNr == m_markiert) != (b.SpielNr == m_l.markiertesSpiel());
        if (mark || a.SpielNr != b.SpielNr) emit dataChanged(index(r, SpNr), index(r, SpNr));
        if (mark || a.Heim != b.Heim || a.HeimRot != b.HeimRot)
            emit dataChanged(index(r, SpHeim), index(r, SpHeim));
        if (mark || a.Ausw != b.Ausw || a.AuswRot != b.AuswRot)
            emit dataChanged(index(r, SpAusw), index(r, SpAusw));
        // A change of Frei announces all boxes of the row, even those with the same text, because
        // their colour and flags depend on it.
        for (int k = 0; k < BoxAnzahl; ++k)
            if (a.box[k] != b.box[k] || a.Frei != b.Frei)
                emit dataChanged(index(r, SpBox0 + k), index(r, SpBox0 + k));
    }
    m_stand = z;
    m_markiert = m_l.markiertesSpiel();
}

// ---- Delegate -----------------------------------------------------------------------------------

BoxDelegate::BoxDelegate(ErgebnisTabelle* tabelle) : QStyledItemDelegate(tabelle), m_tabelle(tabelle) {}

// Builds the editor for one cell and ties it to the window. Row and box are captured by value, as
// the editor serves this one cell for its whole life.
QWidget* BoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const {
    auto* e = new widgets::ScoreEdit(parent);
    e->setFrame(false);
    e->setAlignment(Qt::AlignCenter);
    const int row = i.row();
    const Box b = boxVon(i.column());
    // Room for every text the keys put there ("ausg.", "n.V."); digits are held to their limit by
    // the key rule.
    e->setMaxLength(boxLaenge(b));
    if (!boxHinweis(b).isEmpty()) ui::setHint(e, boxHinweis(b));
    auto* tab = m_tabelle;
    auto* self = const_cast<BoxDelegate*>(this);
    // The logic gets the key by reference and may replace it before the box takes it. The selected
    // length goes along because a typed character overwrites the selection.
    e->setKeyPressHandler([tab, row, b, e](QChar& c) {
        tab->fenster()->boxTaste(row, b, c, e->text(), int(e->selectedText().size()));
    });
    e->setPasteCheck([tab, b](const QString& eingefuegt, const QString& danach) {
        return tab->fenster()->logik().EinfuegenPruefen(b, eingefuegt, danach);
    });
    e->setKeyDownHandler([tab, self, e, b](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves on like Tab.
            key = 0;
            // Commit before closing: closeEditor() alone does not write the text to the model.
            // EditNextItem then makes the view ask moveCursor() for the next box, the same route
            // as Tab.
            emit self->commitData(e);
            emit self->closeEditor(e, QAbstractItemDelegate::EditNextItem);
        } else if ((key == Qt::Key_Up || key == Qt::Key_Down) && (b == EndeHeim || b == M90Heim)) {
            tab->fenster()->boxPfeil(key == Qt::Key_Up ? -1 : 1);
            key = 0;
        }
    });
    // textEdited fires for the user's changes but not for setText(), so a text that
    // setEditorData() puts in does not come back as input.
    connect(e, &QLineEdit::textEdited, tab,
            [tab, row, b](const QString& t) { tab->fenster()->boxGeschrieben(row, b, t); });
    return e;
}

void BoxDelegate::setEditorData(QWidget* editor, const QModelIndex& i) const {
    auto* e = static_cast<QLineEdit*>(editor);
    const QString t = i.data(Qt::EditRole).toString();
    // setText() moves the cursor to the end and clears the selection, so an unchanged text is not
    // set again.
    if (e->text() != t) e->setText(t);
}

void BoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const {
    // Typed changes have already reached setData() through boxGeschrieben(); the commit on closing
    // sends the final text the same way once more.
    m->setData(i, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

// ---- Table --------------------------------------------------------------------------------------

ErgebnisTabelle::ErgebnisTabelle(TPokal_Ergebnisse* fenster, QWidget* parent)
    : QTableView(parent), m_fenster(fenster) {}

QModelIndex ErgebnisTabelle::naechsteBox(const QModelIndex& von, bool vor) const {
    return widgets::naechsteEingabeZelle(this, von, vor);
}

// Tab, Shift+Tab and the Enter handling of the editor arrive here as MoveNext or MovePrevious.
// With no box that takes input, the current cell stays as it is.
QModelIndex ErgebnisTabelle::moveCursor(CursorAction a, Qt::KeyboardModifiers mods) {
    if (a == MoveNext || a == MovePrevious) {
        const QModelIndex n = naechsteBox(currentIndex(), a == MoveNext);
        // A next box in a higher row means the search has wrapped, for example from row 15 to row
        // 0. Going backwards does not scroll to the top.
        if (n.isValid() && a == MoveNext && n.row() < currentIndex().row()) m_fenster->zumAnfang();
        return n.isValid() ? n : currentIndex();
    }
    return QTableView::moveCursor(a, mods);
}

void ErgebnisTabelle::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The base class goes first because it commits and closes the editor of the box being left, so
    // boxVerlassen() judges the final text. Leaving is reported before entering.
    QTableView::currentChanged(current, previous);
    if (previous.isValid() && previous.column() >= SpBox0)
        m_fenster->boxVerlassen(previous.row(), boxVon(previous.column()));
    if (current.isValid() && current.column() >= SpBox0)
        m_fenster->boxBetreten(current.row(), boxVon(current.column()));
}

// ---- Window -------------------------------------------------------------------------------------

TPokal_Ergebnisse::TPokal_Ergebnisse(QWidget* parent) : ui::Window(parent) {
    setWindowTitle(QStringLiteral("ZELTRA 6.0 - Ergebnisse - Pokalrunde"));
    setMinimumSize(800, 600);
    resize(800, 600);
    setEnterMovesFocus(true);
    ui::setBackground(this, ui::kWindowColour);
    setHilfeKontext(this, 34);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 8, 8, 4);
    lay->setSpacing(4);

    LMDPanel1 = new QLabel(this);
    LMDPanel1->setAlignment(Qt::AlignCenter);
    LMDPanel1->setAutoFillBackground(true);
    LMDPanel1->setFrameShape(QFrame::Panel);
    LMDPanel1->setFrameShadow(QFrame::Raised);
    LMDPanel1->setMinimumHeight(30);
    {
        QPalette p = LMDPanel1->palette();
        p.setColor(QPalette::Window, ui::color(13102012));
        LMDPanel1->setPalette(p);
        QFont f = LMDPanel1->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 3);
        LMDPanel1->setFont(f);
    }
    lay->addWidget(LMDPanel1);

    // Headings over the columns.
    Panel6 = new QWidget(this);
    auto* kopf = new QHBoxLayout(Panel6);
    kopf->setContentsMargins(1, 0, 0, 0);
    kopf->setSpacing(0);
    auto kopfLabel = [&](const QString& t, int breite) {
        auto* l = new QLabel(t, Panel6);
        l->setFixedWidth(breite);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        kopf->addWidget(l);
        return l;
    };
    kopfLabel(QStringLiteral("Spiel"), kBreite[SpNr]);
    kopfLabel(QStringLiteral("Heim"), kBreite[SpHeim]);
    kopfLabel(QStringLiteral("Auswärts"), kBreite[SpAusw]);
    kopfLabel(QStringLiteral("Endergebnis"), kBreite[spalteVon(EndeHeim)] + kBreite[spalteVon(EndeAusw)]);
    kopfLabel(QStringLiteral("Zusatz"), kBreite[spalteVon(ZusatzBox)]);
    // One heading spans two columns and takes twice the width of the home column, so the home and
    // away columns of such a pair must be equally wide. The last three headings are kept in lists
    // so that spaltenZeigen() can hide them with their columns.
    m_kopf90 << kopfLabel(QStringLiteral("90 Min."), kBreite[spalteVon(M90Heim)] * 2);
    m_kopfHz << kopfLabel(QStringLiteral("Halbzeit"), kBreite[spalteVon(HzHeim)] * 2);
    m_kopfZusch << kopfLabel(QStringLiteral("Zuschauer"), kBreite[spalteVon(ZuschauerBox)]);
    kopf->addStretch();
    lay->addWidget(Panel6);

    Tabelle = new ErgebnisTabelle(this, this);
    m_modell = new ErgebnisModell(m_logik, this);
    Tabelle->setModel(m_modell);
    Tabelle->setItemDelegate(new BoxDelegate(Tabelle));
    // The boxes' hints reach the status bar while the mouse moves over them.
    Tabelle->viewport()->setMouseTracking(true);
    Tabelle->horizontalHeader()->hide();
    Tabelle->verticalHeader()->hide();
    Tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Tabelle->verticalHeader()->setDefaultSectionSize(kZeile);
    Tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < kSpalten; ++c)
        Tabelle->setColumnWidth(c, kBreite[c]);
    // boxPfeil() and the single step below count in pixels. With scrolling per item, the same
    // value of 24 would mean 24 rows.
    Tabelle->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    Tabelle->verticalScrollBar()->setSingleStep(kZeile);
    Tabelle->verticalScrollBar()->setPageStep(4 * kZeile);
    Tabelle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tabelle->setSelectionMode(QAbstractItemView::NoSelection);
    // CurrentChanged opens the editor as soon as a box becomes current, so Tab, Enter and the
    // logic's request to show a box lead straight into typing.
    Tabelle->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked);
    Tabelle->setTabKeyNavigation(true);
    Tabelle->setFixedHeight(kSichtbar * kZeile + 2 * Tabelle->frameWidth());
    lay->addWidget(Tabelle);
    // Clicking the number or a name marks the game; clicks on the boxes are left to editing.
    connect(Tabelle, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() < SpBox0) PanelClick(i.row());
    });
    // actionTriggered comes from the user working the scroll bar, not from setValue(), so
    // boxPfeil() and zumAnfang() do not start an evaluation here.
    connect(Tabelle->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        m_logik.PokalErgebnisseAuswerten();
        anzeigen(false);
    });

    Label5 = new QLabel(this);
    Label5->setAutoFillBackground(true);
    {
        QPalette p = Label5->palette();
        p.setColor(QPalette::Window, ui::color(ui::clRed));
        p.setColor(QPalette::WindowText, ui::color(ui::clWhite));
        Label5->setPalette(p);
        QFont f = Label5->font();
        f.setBold(true);
        Label5->setFont(f);
    }
    Label5->hide();
    lay->addWidget(Label5);
    // The pool line: many waiting winners make it long, so it scrolls in its own area of three
    // lines and never runs over the games or the round panel.
    poolBereich = new QScrollArea(this);
    poolBereich->setFrameShape(QFrame::NoFrame);
    poolBereich->setWidgetResizable(true);
    poolBereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    poolBereich->setAutoFillBackground(false);
    poolBereich->viewport()->setAutoFillBackground(false);
    Label7 = new QLabel;
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label7->setTextInteractionFlags(Qt::TextSelectableByMouse);
    poolBereich->setWidget(Label7);
    poolBereich->setFixedHeight(3 * Label7->fontMetrics().lineSpacing() + 1);
    lay->addWidget(poolBereich);
    lay->addStretch();
    // The round panel floats outside the layout and is 104 pixels high; this gap keeps the layout
    // from placing anything under it.
    lay->addSpacing(110); // room for the round panel

    auto* knoepfe = new QHBoxLayout;
    btnDruck = new QPushButton(QStringLiteral("drucken"), this);
    btnPlanen = new QPushButton(QStringLiteral("Spielplan bearbeiten / Pokalrunde planen"), this);
    btnSpielbericht = new QPushButton(QStringLiteral("Spielbericht"), this);
    btnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    btnEnde = new QPushButton(QStringLiteral("beenden"), this);
    btnDruck->setIcon(ui::buttonIcon(ui::pic::Drucken));
    btnPlanen->setIcon(ui::buttonIcon(ui::pic::SpielplanBearbeiten));
    btnSpielbericht->setIcon(ui::buttonIcon(ui::pic::Spielberichte));
    btnHilfe->setIcon(ui::buttonIcon(ui::pic::Hilfe));
    btnEnde->setIcon(ui::buttonIcon(ui::pic::Beenden));
    for (QPushButton* b : {btnDruck, btnPlanen, btnSpielbericht, btnHilfe, btnEnde})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    lay->addLayout(knoepfe);
    // A refusal of two lines keeps the buttons where they are.
    reserveStatusLines(2);
    connect(btnDruck, &QPushButton::clicked, this, &TPokal_Ergebnisse::btnDruckClick);
    connect(btnPlanen, &QPushButton::clicked, this, &TPokal_Ergebnisse::btnPlanenClick);
    connect(btnSpielbericht, &QPushButton::clicked, this, &TPokal_Ergebnisse::btnSpielberichtClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TPokal_Ergebnisse::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TPokal_Ergebnisse::btnEndeClick);
    ui::setHint(btnSpielbericht, QStringLiteral("Spielbericht|Spielbericht des markierten Spiels erfassen"));

    // The floating round panel.
    const RundenRahmen rahmen = rundenRahmen(this, QRect(10, 440, 600, 104), btnDruck);
    Panel3 = rahmen.rahmen;
    Panel5 = rahmen.titel;
    m_runden = rahmen.runden;
    btnErsteRunde = m_runden->erste;
    btnRundeZurueck = m_runden->zurueck;
    cbSpieltag = m_runden->auswahl;
    btnRundeVor = m_runden->vor;
    btnLetzteRunde = m_runden->letzte;
    LMDCheckBox1 = new QCheckBox(QStringLiteral("'90 Minuten' - Ergebnisse"), Panel3);
    HzOpt = new QCheckBox(QStringLiteral("Halbzeitergebnisse"), Panel3);
    ZuschOpt = new QCheckBox(QStringLiteral("Zuschauer"), Panel3);
    // The positions are relative to Panel3, which is 600 by 104: the boxes end at 590 across and
    // the last one at 94 down.
    LMDCheckBox1->setGeometry(290, 24, 300, 22);
    HzOpt->setGeometry(290, 48, 300, 22);
    ZuschOpt->setGeometry(290, 72, 300, 22);
    for (QCheckBox* c : {LMDCheckBox1, HzOpt, ZuschOpt}) {
        c->setChecked(true);
        // Without focus, a click on an option does not take the focus from an open box editor,
        // which would close it.
        c->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_runden, &RundenPanel::ersteGewaehlt, this, &TPokal_Ergebnisse::btnErsteRundeClick);
    connect(m_runden, &RundenPanel::zurueckGewaehlt, this, &TPokal_Ergebnisse::btnRundeZurueckClick);
    connect(m_runden, &RundenPanel::vorGewaehlt, this, &TPokal_Ergebnisse::btnRundeVorClick);
    connect(m_runden, &RundenPanel::letzteGewaehlt, this, &TPokal_Ergebnisse::btnLetzteRundeClick);
    connect(m_runden, &RundenPanel::rundeGewaehlt, this, &TPokal_Ergebnisse::cbSpieltagChange);
    connect(LMDCheckBox1, &QCheckBox::clicked, this, &TPokal_Ergebnisse::LMDCheckBox1Click);
    connect(HzOpt, &QCheckBox::clicked, this, &TPokal_Ergebnisse::HzOptClick);
    connect(ZuschOpt, &QCheckBox::clicked, this, &TPokal_Ergebnisse::ZuschOptClick);
    Panel3->raise();

    m_logik.meldung = [this](const QString& t) { statusBar()->showMessage(t); };
    // Queued: the check runs while the editor that caused it is still being closed.
    m_logik.zeigen = [this](int zeile, Box b) {
        QMetaObject::invokeMethod(
            this,
            [this, zeile, b] {
                // The call is queued and may arrive late; the destructor sets the pointer to null
                // once the table is gone.
                if (!Tabelle) return;
                // The table opens the box's editor on its own when it becomes current.
                Tabelle->setCurrentIndex(m_modell->index(zeile, spalteVon(b)));
            },
            Qt::QueuedConnection);
    };
    m_logik.frage = [](const QString& t) {
        return ui::ask(t, QStringLiteral("Pokal-Ergebnisse"), ui::Icon::Warning, ui::Yes | ui::No, ui::No) ==
               ui::Yes;
    };
    m_logik.minutenWarnung = [](const QString& t) {
        ui::ask(t, QStringLiteral("Fehler"), ui::Icon::Warning);
    };
    m_logik.anderswoGeaendert = [](const QString& t) {
        ui::ask(t, QStringLiteral("Pokal-Ergebnisse"), ui::Icon::Warning);
    };
    // Comes last because it fills the widgets created above and runs the logic, whose callbacks
    // have to be in place by then.
    FormCreate();
}

TPokal_Ergebnisse::~TPokal_Ergebnisse() {
    // An open box editor commits into the logic when the dialog base hides the window, after the
    // logic member is gone: the table and its editor go first.
    delete Tabelle;
    Tabelle = nullptr;
}

void TPokal_Ergebnisse::FormCreate() {
    m_logik.Oeffnen();
    m_runden->setRundenZahl(m_logik.rundenZahl());
    anzeigen(true);
}

// Brings the window in line with the logic; every action that changes the logic ends here. With
// true the table is rebuilt and scrolled to the top, which closes an open editor. With false only
// differing cells are repainted, so this is the form to use during typing. The titles, the warning
// and the pool line are set in both cases.
void TPokal_Ergebnisse::anzeigen(bool neueRunde) {
    if (neueRunde) {
        m_modell->neu();
        Tabelle->verticalScrollBar()->setValue(0);
        m_runden->zeigen(m_logik.ergebnisRunde());
        spaltenZeigen();
    } else {
        m_modell->abgleichen();
    }
    Panel5->setText(m_logik.rundenTitel());
    LMDPanel1->setText(m_logik.titel());
    Label5->setText(m_logik.warnung());
    Label5->setVisible(m_logik.warnungSichtbar());
    Label7->setText(m_logik.poolZeile());
}

// Hides each column together with its heading. A hidden heading takes no room in its layout, so
// those to its right move up just as the columns do.
void TPokal_Ergebnisse::spaltenZeigen() {
    const bool m90 = LMDCheckBox1->isChecked(), hz = HzOpt->isChecked(), zu = ZuschOpt->isChecked();
    Tabelle->setColumnHidden(spalteVon(M90Heim), !m90);
    Tabelle->setColumnHidden(spalteVon(M90Ausw), !m90);
    Tabelle->setColumnHidden(spalteVon(HzHeim), !hz);
    Tabelle->setColumnHidden(spalteVon(HzAusw), !hz);
    Tabelle->setColumnHidden(spalteVon(ZuschauerBox), !zu);
    for (QWidget* w : m_kopf90)
        w->setVisible(m90);
    for (QWidget* w : m_kopfHz)
        w->setVisible(hz);
    for (QWidget* w : m_kopfZusch)
        w->setVisible(zu);
}

void TPokal_Ergebnisse::boxTaste(int i, Box b, QChar& c, const QString& text, int auswahl) {
    const bool ziffer = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int grenze = ziffernGrenze(b);
    // The selection is subtracted because the digit would replace it. With a limit of 3 and "123"
    // in the box, a fourth digit is dropped (3 - 0 >= 3), but with one character selected it gets
    // through (3 - 1 = 2). Other characters are not limited here and go to the logic.
    if (ziffer && int(text.size()) - auswahl >= grenze) {
        c = QChar();
        return;
    }
    m_logik.Taste(i, b, c);
    anzeigen(false);
}

void TPokal_Ergebnisse::boxBetreten(int i, Box b) {
    m_logik.Betreten(i, b);
    anzeigen(false);
}

void TPokal_Ergebnisse::boxVerlassen(int i, Box b) {
    // Only the two final result boxes are evaluated on leaving; for the others nothing happens
    // here.
    if (b == EndeHeim || b == EndeAusw) {
        m_logik.EndeVerlassen(i);
        anzeigen(false);
    }
}

void TPokal_Ergebnisse::boxGeschrieben(int i, Box b, const QString& text) {
    m_modell->setData(m_modell->index(i, spalteVon(b)), text, Qt::EditRole);
}

void TPokal_Ergebnisse::boxPfeil(int schritt) {
    if (m_logik.zeilen().size() < 13) return;
    QScrollBar* s = Tabelle->verticalScrollBar();
    // The step is -1 for Up and 1 for Down and moves the view by one row. The current box stays
    // the same, and the scroll bar keeps the value within its range.
    s->setValue(s->value() + schritt * kZeile);
}

void TPokal_Ergebnisse::zumAnfang() {
    Tabelle->verticalScrollBar()->setValue(0);
}

void TPokal_Ergebnisse::PanelClick(int row) {
    if (row < 0 || row >= m_logik.zeilen().size()) return;
    // Row and game number are different things: the row counts from 0 within the shown round,
    // while the mark needs the number of the game.
    m_logik.Markieren(m_logik.zeilen()[row].SpielNr);
    anzeigen(false);
}

void TPokal_Ergebnisse::btnErsteRundeClick() {
    const int alt = m_logik.ergebnisRunde();
    m_logik.ErsteRunde();
    // The round is compared before and after because the logic may stay where it is. In that case
    // the table is only refreshed and keeps its scroll position. The other round buttons and the
    // selection box work the same way.
    anzeigen(alt != m_logik.ergebnisRunde());
}

void TPokal_Ergebnisse::btnRundeZurueckClick() {
    const int alt = m_logik.ergebnisRunde();
    m_logik.RundeZurueck();
    anzeigen(alt != m_logik.ergebnisRunde());
}

void TPokal_Ergebnisse::btnRundeVorClick() {
    const int alt = m_logik.ergebnisRunde();
    m_logik.RundeVor();
    anzeigen(alt != m_logik.ergebnisRunde());
}

void TPokal_Ergebnisse::btnLetzteRundeClick() {
    const int alt = m_logik.ergebnisRunde();
    m_logik.LetzteRunde();
    anzeigen(alt != m_logik.ergebnisRunde());
}

void TPokal_Ergebnisse::cbSpieltagChange() {
    const int alt = m_logik.ergebnisRunde();
    // Rounds count from 1 and the entries of the box from 0, so the third entry, index 2, selects
    // round 3.
    m_logik.RundeGewaehlt(cbSpieltag->currentIndex() + 1);
    anzeigen(alt != m_logik.ergebnisRunde());
}

void TPokal_Ergebnisse::wiederAufrufen() {
    const int alt = m_logik.ergebnisRunde();
    m_logik.RundeGewaehlt(ErgebnisLogik::ersteRunde());
    anzeigen(alt != m_logik.ergebnisRunde());
    show();
    raise();
    activateWindow();
}

void TPokal_Ergebnisse::LMDCheckBox1Click() {
    // Half-time results are shown only along with the 90-minute ones: switching those off here
    // takes half time with it, and HzOptClick() does the reverse. setChecked() does not emit
    // clicked, so the two handlers do not call each other.
    if (!LMDCheckBox1->isChecked()) HzOpt->setChecked(false);
    spaltenZeigen();
}

void TPokal_Ergebnisse::HzOptClick() {
    if (HzOpt->isChecked()) LMDCheckBox1->setChecked(true);
    spaltenZeigen();
}

void TPokal_Ergebnisse::ZuschOptClick() {
    spaltenZeigen();
}

void TPokal_Ergebnisse::ablehnungMelden(const QList<int>& spiele) {
    if (spiele.isEmpty()) return;
    QStringList n;
    for (int s : spiele)
        n << QString::number(s);
    ui::ask(QStringLiteral(
                "Ein Pokalspiel kann nicht unentschieden enden. Ändern Sie Ihre Eingabe bei Spiel Nr. ") +
                n.join(QStringLiteral(", ")) + QStringLiteral("\n\nDas Ergebnis wurde nicht gespeichert."),
            QStringLiteral("Pokal-Ergebnisse"), ui::Icon::Warning);
}

// Saves first, then refreshes the table, so the message about refused draws appears over the
// current state. Those draws do not affect the return value; it is false only if the logic holds a
// message about games changed elsewhere.
bool TPokal_Ergebnisse::speichern() {
    const QList<int> abgelehnt = m_logik.PokalErgebnisseSpeichern();
    anzeigen(false);
    ablehnungMelden(abgelehnt);
    return m_logik.anderswoMeldung().isEmpty();
}

void TPokal_Ergebnisse::btnDruckClick() {
    QList<int> abgelehnt;
    {
        ui::Hourglass busy;
        pokal::TempLoeschen();
        // The round checked and shown again, with the winners carried.
        m_logik.RundeAuffrischen();
        anzeigen(true);
        abgelehnt = m_logik.PokalErgebnisseSpeichern();
        anzeigen(false);
        m_logik.TempFuellen();
    }
    ablehnungMelden(abgelehnt);
    pokal::PErgebnisseDrucken(ui::asker(), QStringLiteral("Ergebnisse"), this);
}

void TPokal_Ergebnisse::btnPlanenClick() {
    speichern();
    ui::runWindow(QStringLiteral("TPokalBearbStart"), this);
    // The editor may have paired games and moved clubs: read everything again.
    const int runde = m_logik.ergebnisRunde();
    m_logik.Oeffnen();
    m_logik.RundeWaehlen(qMin(runde, m_logik.rundenZahl()));
    anzeigen(true);
}

void TPokal_Ergebnisse::btnSpielberichtClick() {
    const int nr = m_logik.markiertesSpiel();
    if (nr == 0) {
        ui::message(QStringLiteral("Markieren Sie ein Spiel!"));
        return;
    }
    QString h, a;
    bool gefunden = false;
    // The shown boxes come first, so a result that was typed but not yet saved counts. The marked
    // game need not be in the shown round; if it is not, the stored game supplies the goals.
    for (const Zeile& z : m_logik.zeilen())
        if (z.SpielNr == nr) {
            h = z.box[EndeHeim];
            a = z.box[EndeAusw];
            gefunden = true;
        }
    if (!gefunden)
        if (const PokalSpiel* g = m_logik.spiele().spiel(nr)) {
            h = g->ToreHeim;
            a = g->ToreAusw;
        }
    // Refused only when both sides are empty, which is also the case if the game was not found
    // anywhere. A single filled side is enough to go on.
    if (h.isEmpty() && a.isEmpty()) {
        ui::message(
            QStringLiteral("Für dieses Spiel wurde noch kein Ergebnis erfaßt.\n\nDer Spielbericht kann nicht "
                           "aufgerufen werden."));
        return;
    }
    // The match report reads the stored game.
    speichern();
    // The report window is started by name and gets no arguments, so the cup and the game are
    // handed over in these globals, which must be set before the call.
    BerichtDirekt = true;
    BerichtPlanID = AktPlanID;
    BerichtSpielNr = nr;
    ui::runWindow(QStringLiteral("TBerichtStart1"), this);
}

void TPokal_Ergebnisse::btnHilfeClick() {
    // The same help context number as in setHilfeKontext() in the constructor; the two belong
    // together.
    HilfeAnzeigen(34);
}

void TPokal_Ergebnisse::btnEndeClick() {
    close();
}

// Closing saves without asking. Refused draws are reported but do not hold the window open; games
// changed elsewhere do.
bool TPokal_Ergebnisse::FormCloseQuery() {
    pokal::TempLoeschen();
    // Games another copy changed meanwhile are shown as stored now: the user may type again.
    return speichern();
}
