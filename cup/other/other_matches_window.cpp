/*
 * Runs the window for friendly and tournament games on two stacked pages, one to enter a game and
 * one to list, filter, search, print and delete games. The constructor builds and connects the
 * widgets, and FormCreate then fills the value lists and fetches the plan. m_modus says whether no
 * game, a new one or a stored one is open, with m_zaehler as the key of the stored one. m_zeilen
 * and m_gelesen are read together for the list, and a save is checked against m_gelesen. m_gezeigt
 * keeps the entry as last shown, and m_offen compares the boxes with it to find unsaved input.
 */
#include "cup/other/other_matches_window.h"

#include "core/competition/match_length.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "cup/other/other_matches_print.h"
#include "platform/ui/ui.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/groups.h"
#include "platform/widgets/shape_button.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace sonstige;

namespace {
const QString kTitel = QStringLiteral("sonstige Spiele");
const QString kDatumHinweis = QStringLiteral("Eingabe OHNE Punkte - z.B. 01012000 für den 1. Januar 2000");

// Makes a picture button of 50 by 48; callers that need a smaller one set the size again
// afterwards.
widgets::ShapeButton* knopf(QWidget* parent, const QString& name, int bild, const QString& hinweis) {
    auto* b = new widgets::ShapeButton(QString(), parent);
    b->setObjectName(name);
    b->setPicture(ui::buttonPicture(bild));
    b->setFixedSize(50, 48);
    b->setCornerRadius(6);
    ui::setHint(b, hinweis);
    return b;
}

// Returns the widget with its own type, so that creating, naming and assigning it to a member fit
// in one expression.
template <class T> T* benannt(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// Fills the shown texts and ValueList in step, since wertWaehlen finds a position in ValueList and
// uses it as the index of the box. With leererEintrag an empty text with value 0 comes first: two
// clubs then take positions 1 and 2, and position 0 stands for no choice.
void fuellen(TQZComboBox* c, const QList<Eintrag>& l, bool leererEintrag) {
    c->Clear();
    if (leererEintrag) {
        c->addItem(QString());
        c->ValueList().append(QStringLiteral("0"));
    }
    for (const Eintrag& e : l) {
        c->addItem(e.text);
        c->ValueList().append(QString::number(e.nr));
    }
}

// Chooses the entry whose value is `nr`; false when there is none (nothing chosen then changes).
bool wertWaehlen(TQZComboBox* c, int nr) {
    // Values are compared as text, so number 7 is looked up as "7". The count check below rejects
    // a position that the box itself does not have.
    const int i = int(c->ValueList().indexOf(QString::number(nr)));
    if (i < 0 || i >= c->count()) return false;
    c->setCurrentIndex(i);
    return true;
}

// toInt gives 0 for a text that is no number. For pitch, referee and the home club filter, 0 is
// also the value of the empty entry.
int wert(TQZComboBox* c) {
    return c->Actual().toInt();
}

// A date edit of the original kind: the dots stand, the user types the digits.
widgets::Edit* datumsFeld(QWidget* parent, const QString& name) {
    auto* e = benannt(new widgets::Edit(parent), name);
    // A 9 in the mask takes a digit, the dots are fixed, and the blank after the semicolon marks
    // free places. An empty field therefore still returns its dots as text, so a test with isEmpty
    // would not recognise it; DatumLesen takes dots alone as no date.
    e->setInputMask(QStringLiteral("99.99.9999; "));
    e->setFixedWidth(90);
    ui::setHint(e, kDatumHinweis);
    return e;
}

// Goals and spectators: digits and Backspace; Delete empties the field.
void nurZiffern(widgets::Edit* e, int laenge) {
    e->setMaxLength(laenge);
    e->setKeyPressHandler([](QChar& c) {
        // A key that does not pass is replaced by the null character. The limit of 128 matters
        // because QChar::isDigit also accepts the digits of other scripts; character 8 is
        // Backspace.
        if (!(c.isDigit() && c.unicode() < 128) && c != QChar(8)) c = QChar();
    });
    // Pasted text does not arrive key by key, so it needs a rule of its own with the same length.
    e->setPasteRule(widgets::digitsPaste(laenge));
    e->setKeyDownHandler([e](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete) {
            e->clear();
            key = 0;
        }
    });
}
} // namespace

// Builds the tool bar, the entry page and the list page, then connects the signals. FormCreate has
// to come last, since it fills the boxes made here and sets the starting state of the buttons.
TFreundschaft::TFreundschaft(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("Freundschaft"));
    setWindowTitle(kTitel);
    setMinimumSize(800, 579);
    resize(800, 579);
    setEnterMovesFocus(true);
    setHilfeKontext(this, 42);
    ui::setBackground(this, ui::kWindowColour);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    // Tool bar
    auto* leiste = new QFrame(this);
    // A child widget shows its parent's background unless this is on, so the colour set below
    // depends on it.
    leiste->setAutoFillBackground(true);
    {
        QPalette p = leiste->palette();
        p.setColor(QPalette::Window, ui::color(13102012));
        leiste->setPalette(p);
    }
    leiste->setFrameShape(QFrame::Panel);
    leiste->setFrameShadow(QFrame::Raised);
    auto* ll = new QHBoxLayout(leiste);
    ll->setContentsMargins(6, 4, 6, 4);
    ll->setSpacing(4);
    btnNeu = knopf(leiste, QStringLiteral("btnNeu"), ui::pic::Neu, QStringLiteral("neues Spiel"));
    btnLaden = knopf(leiste, QStringLiteral("btnLaden"), ui::pic::LigaLaden, QStringLiteral("Spiel laden"));
    btnSpeichern =
        knopf(leiste, QStringLiteral("btnSpeichern"), ui::pic::Speichern, QStringLiteral("Spiel speichern"));
    btnSpielbericht = knopf(leiste, QStringLiteral("btnSpielbericht"), ui::pic::Spielberichte,
                            QStringLiteral("Spielbericht"));
    btnDruck = knopf(leiste, QStringLiteral("btnDruck"), ui::pic::Drucken, QStringLiteral("drucken"));
    btnSpielLoeschen = knopf(leiste, QStringLiteral("btnSpielLoeschen"), ui::pic::Loeschen,
                             QStringLiteral("markiertes Spiel löschen"));
    btnSpielAnzeigen = knopf(leiste, QStringLiteral("btnSpielAnzeigen"), ui::pic::Suchen,
                             QStringLiteral("markiertes Spiel anzeigen und bearbeiten"));
    btnHilfe = knopf(leiste, QStringLiteral("btnHilfe"), ui::pic::Hilfe, QStringLiteral("Hilfe"));
    btnEnde = knopf(leiste, QStringLiteral("btnEnde"), ui::pic::Beenden, QStringLiteral("beenden"));
    for (QWidget* b : {btnNeu, btnLaden, btnSpeichern})
        ll->addWidget(b);
    ll->addSpacing(10);
    for (QWidget* b : {btnSpielbericht, btnDruck})
        ll->addWidget(b);
    ll->addSpacing(10);
    for (QWidget* b : {btnSpielLoeschen, btnSpielAnzeigen})
        ll->addWidget(b);
    ll->addStretch();
    ll->addWidget(btnHilfe);
    ll->addWidget(btnEnde);
    lay->addWidget(leiste);

    PageControl1 = new QStackedWidget(this);
    lay->addWidget(PageControl1, 1);

    // ---- Entry page ----
    TabEingabe = benannt(new QWidget(PageControl1), QStringLiteral("TabEingabe"));
    auto* eg = new QGridLayout(TabEingabe);
    eg->setContentsMargins(24, 20, 24, 12);
    eg->setHorizontalSpacing(10);
    eg->setVerticalSpacing(12);
    const auto label = [this](const QString& t) {
        auto* l = new QLabel(t, TabEingabe);
        return l;
    };
    cmbSpielart = benannt(new TQZComboBox(TabEingabe), QStringLiteral("cmbSpielart"));
    cmbSpielart->setMinimumWidth(260);
    btnSpielartLoeschen = knopf(TabEingabe, QStringLiteral("btnSpielartLoeschen"), ui::pic::Loeschen,
                                QStringLiteral("angezeigte Spielart aus Stammdaten löschen"));
    btnSpielartLoeschen->setFixedSize(44, 42);
    PnlSpielart = benannt(new QGroupBox(QStringLiteral("neue Spielart erfassen"), TabEingabe),
                          QStringLiteral("PnlSpielart"));
    {
        auto* pl = new QHBoxLayout(PnlSpielart);
        edSpielart = benannt(new QLineEdit(PnlSpielart), QStringLiteral("edSpielart"));
        // Thirty characters is also the width of the Spielart field that TempFuellen creates for
        // the print, so a type name typed here fits there.
        edSpielart->setMaxLength(30);
        edSpielart->setMinimumWidth(200);
        btnSpielartSpeichern = knopf(PnlSpielart, QStringLiteral("btnSpielartSpeichern"), ui::pic::Speichern,
                                     QStringLiteral("neue Spielart speichern"));
        btnSpielartSpeichern->setFixedSize(44, 42);
        pl->addWidget(edSpielart);
        pl->addWidget(btnSpielartSpeichern);
    }
    cmbVerein1 = benannt(new TQZComboBox(TabEingabe), QStringLiteral("cmbVerein1"));
    cmbVerein2 = benannt(new TQZComboBox(TabEingabe), QStringLiteral("cmbVerein2"));
    // Makes a box for digits; laenge limits the input, so two places allow goals from 0 to 99 and
    // six places up to 999999 spectators.
    const auto zahlFeld = [this](const QString& name, int laenge, int breite) {
        auto* e = benannt(new widgets::Edit(TabEingabe), name);
        nurZiffern(e, laenge);
        e->setFixedWidth(breite);
        e->setAlignment(Qt::AlignCenter);
        return e;
    };
    edToreHeim = zahlFeld(QStringLiteral("edToreHeim"), 2, 34);
    edToreAusw = zahlFeld(QStringLiteral("edToreAusw"), 2, 34);
    edHzHeim = zahlFeld(QStringLiteral("edHzHeim"), 2, 34);
    edHzAusw = zahlFeld(QStringLiteral("edHzAusw"), 2, 34);
    edZuschauer = zahlFeld(QStringLiteral("edZuschauer"), 6, 70);
    edZuschauer->setAlignment(Qt::AlignRight);
    edZusatz = benannt(new widgets::Edit(TabEingabe), QStringLiteral("edZusatz"));
    // Ten is also the width of the Zusatz field in the print table.
    edZusatz->setMaxLength(10);
    edZusatz->setFixedWidth(70);
    EdDatum = datumsFeld(TabEingabe, QStringLiteral("EdDatum"));
    edZeit = benannt(new widgets::TimeEdit(TabEingabe), QStringLiteral("edZeit"));
    edZeit->setMaxLength(5);
    edZeit->setFixedWidth(54);
    cmbPlatz = benannt(new TQZComboBox(TabEingabe), QStringLiteral("cmbPlatz"));
    cmbSchiri = benannt(new TQZComboBox(TabEingabe), QStringLiteral("cmbSchiri"));
    for (TQZComboBox* c : {cmbVerein1, cmbVerein2, cmbPlatz, cmbSchiri})
        c->setMinimumWidth(300);

    // Puts several widgets into one grid cell; the stretch at the end keeps them at the left
    // instead of spreading them over the column. The layout has no parent until addLayout hands it
    // to the grid, which then owns it.
    auto zeile = [](std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        h->setSpacing(6);
        for (QWidget* w : ws)
            h->addWidget(w);
        h->addStretch();
        return h;
    };
    eg->addWidget(label(QStringLiteral("Spielart")), 0, 0);
    eg->addLayout(zeile({cmbSpielart, btnSpielartLoeschen}), 0, 1);
    // Spans rows 0 to 2, so that this box, taller than one line, does not push the first rows
    // apart.
    eg->addWidget(PnlSpielart, 0, 2, 3, 1, Qt::AlignTop);
    eg->addWidget(label(QStringLiteral("Heimverein")), 2, 0);
    eg->addWidget(cmbVerein1, 2, 1);
    eg->addWidget(label(QStringLiteral("Auswärtsverein")), 3, 0);
    eg->addWidget(cmbVerein2, 3, 1);
    eg->addWidget(label(QStringLiteral("Tore")), 4, 0);
    eg->addLayout(zeile({edToreHeim, label(QStringLiteral(":")), edToreAusw,
                         label(QStringLiteral("   Halbzeit")), label(QStringLiteral("(")), edHzHeim,
                         label(QStringLiteral(":")), edHzAusw, label(QStringLiteral(")"))}),
                  4, 1);
    eg->addWidget(label(QStringLiteral("Zusatz")), 5, 0);
    eg->addLayout(zeile({edZusatz}), 5, 1);
    eg->addWidget(label(QStringLiteral("Datum")), 6, 0);
    eg->addLayout(zeile({EdDatum, label(QStringLiteral("   Zeit")), edZeit,
                         label(QStringLiteral("   Zuschauer")), edZuschauer}),
                  6, 1);
    eg->addWidget(label(QStringLiteral("Platz")), 7, 0);
    eg->addWidget(cmbPlatz, 7, 1);
    eg->addWidget(label(QStringLiteral("Schiedsrichter")), 8, 0);
    eg->addWidget(cmbSchiri, 8, 1);
    // Row 9 and column 2 take the spare space, so the fields stay together at the top left when
    // the window grows.
    eg->setRowStretch(9, 1);
    eg->setColumnStretch(2, 1);
    PageControl1->addWidget(TabEingabe);

    // ---- List page ----
    TabListe = benannt(new QWidget(PageControl1), QStringLiteral("TabListe"));
    auto* lv = new QVBoxLayout(TabListe);
    lv->setContentsMargins(8, 8, 8, 8);
    auto* oben = new QHBoxLayout;
    auto* auswahl = benannt(new QGroupBox(QStringLiteral("Auswahl"), TabListe), QStringLiteral("GrpAuswahl"));
    {
        auto* ag = new QGridLayout(auswahl);
        ag->setHorizontalSpacing(10);
        cmbSA = benannt(new TQZComboBox(auswahl), QStringLiteral("cmbSA"));
        cmbAuswahlHeim = benannt(new TQZComboBox(auswahl), QStringLiteral("cmbAuswahlHeim"));
        cmbSA->setMinimumWidth(160);
        cmbAuswahlHeim->setMinimumWidth(160);
        edDatumVon = datumsFeld(auswahl, QStringLiteral("edDatumVon"));
        edDatumBis = datumsFeld(auswahl, QStringLiteral("edDatumBis"));
        ag->addWidget(new QLabel(QStringLiteral("Spielart"), auswahl), 0, 0);
        ag->addWidget(cmbSA, 0, 1);
        ag->addWidget(new QLabel(QStringLiteral("Heimverein"), auswahl), 1, 0);
        ag->addWidget(cmbAuswahlHeim, 1, 1);
        ag->addWidget(new QLabel(QStringLiteral("Datum von"), auswahl), 0, 2);
        ag->addWidget(edDatumVon, 0, 3);
        ag->addWidget(new QLabel(QStringLiteral("bis"), auswahl), 1, 2, Qt::AlignRight);
        ag->addWidget(edDatumBis, 1, 3);
    }
    chkSort = benannt(new widgets::RadioGroup(QStringLiteral("Sortierung"),
                                              {QStringLiteral("Datum / Zeit"), QStringLiteral("Heimverein"),
                                               QStringLiteral("Spielart")},
                                              TabListe),
                      QStringLiteral("chkSort"));
    // Set before the changed signal is connected further down. With the connection in place, this
    // could start a listing while the grid does not exist yet.
    chkSort->setItemIndex(0);
    auto* suche =
        benannt(new QGroupBox(QStringLiteral("Spiel suchen"), TabListe), QStringLiteral("GrpSuche"));
    {
        auto* sg = new QGridLayout(suche);
        cmbSuchHeim = benannt(new TQZComboBox(suche), QStringLiteral("cmbSuchHeim"));
        cmbSuchAusw = benannt(new TQZComboBox(suche), QStringLiteral("cmbSuchAusw"));
        cmbSuchHeim->setMinimumWidth(150);
        cmbSuchAusw->setMinimumWidth(150);
        btnWeitersuchen =
            knopf(suche, QStringLiteral("btnWeitersuchen"), ui::pic::Suchen, QStringLiteral("weitersuchen"));
        btnWeitersuchen->setFixedSize(44, 42);
        // Home and away side by side on the page's whole width: a club name of full length shows.
        sg->addWidget(cmbSuchHeim, 0, 0);
        sg->addWidget(cmbSuchAusw, 0, 1);
        sg->addWidget(btnWeitersuchen, 0, 2);
        sg->setColumnStretch(0, 1);
        sg->setColumnStretch(1, 1);
    }
    oben->addWidget(auswahl);
    oben->addWidget(chkSort);
    oben->addStretch();
    lv->addLayout(oben);
    lv->addWidget(suche);
    G = benannt(new widgets::Grid(TabListe), QStringLiteral("G"));
    G->setColCount(kSpaltenZahl);
    // One header row and one data row. The grid keeps this second row when no game is listed, so
    // the row count does not tell whether there are games; m_zeilen does.
    G->setRowCount(2);
    G->setFixedRows(1);
    G->setRowSelect(true);
    G->setColor(ui::color(ui::kWindowColour));
    G->setFixedColor(ui::color(13102012));
    const QStringList koepfe = Spaltenkoepfe();
    // "Tore" holds a result after extra time too ("10 : 10 n.V.").
    const int tore = std::max({50, G->fontMetrics().horizontalAdvance(QStringLiteral("10 : 10 n.V.")) + 12,
                               G->fontMetrics().horizontalAdvance(QStringLiteral("10 : 10 n.E.")) + 12});
    // Widths for columns 0 to 6. The columns after them get width 0, which hides them while their
    // cells can still hold numbers.
    const int breiten[] = {130, 78, 44, 190, 190, tore, 60};
    for (int c = 0; c < kSpaltenZahl; ++c) {
        G->setCell(c, 0, koepfe[c]);
        G->setColWidth(c, c <= ColHalbzeit ? breiten[c] : 0);
    }
    G->setColAlignment(ColTore, Qt::AlignCenter);
    G->setColAlignment(ColHalbzeit, Qt::AlignCenter);
    lv->addWidget(G, 1);
    PageControl1->addWidget(TabListe);

    connect(btnNeu, &QAbstractButton::clicked, this, &TFreundschaft::btnNeuClick);
    connect(btnLaden, &QAbstractButton::clicked, this, &TFreundschaft::btnLadenClick);
    connect(btnSpeichern, &QAbstractButton::clicked, this, &TFreundschaft::btnSpeichernClick);
    connect(btnSpielbericht, &QAbstractButton::clicked, this, &TFreundschaft::btnSpielberichtClick);
    connect(btnDruck, &QAbstractButton::clicked, this, &TFreundschaft::btnDruckClick);
    connect(btnSpielLoeschen, &QAbstractButton::clicked, this, &TFreundschaft::btnSpielLoeschenClick);
    connect(btnSpielAnzeigen, &QAbstractButton::clicked, this, &TFreundschaft::btnSpielAnzeigenClick);
    connect(btnHilfe, &QAbstractButton::clicked, this, &TFreundschaft::btnHilfeClick);
    connect(btnEnde, &QAbstractButton::clicked, this, &TFreundschaft::btnEndeClick);
    connect(G, &widgets::Grid::cellClicked, this, &TFreundschaft::GClick);
    connect(G, &widgets::Grid::cellDoubleClicked, this, &TFreundschaft::GDblClick);
    // activated fires when the user chooses an entry, not when the code sets one. Loading a game
    // therefore does not replace its stored pitch with the club's own.
    connect(cmbVerein1, &QComboBox::activated, this, &TFreundschaft::cmbVerein1Click);
    connect(cmbVerein2, &QComboBox::activated, this, &TFreundschaft::cmbVerein1Click);
    connect(btnSpielartSpeichern, &QAbstractButton::clicked, this, &TFreundschaft::btnSpielartSpeichernClick);
    connect(btnSpielartLoeschen, &QAbstractButton::clicked, this, &TFreundschaft::btnSpielartLoeschenClick);
    connect(edZeit, &widgets::Edit::exited, this, &TFreundschaft::edZeitExit);
    edZeit->setKeyDownHandler([this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete) {
            edZeit->clear();
            key = 0;
        }
    });
    edZusatz->setShortForm(QLatin1Char('e'), QStringLiteral("n.E."));
    edZusatz->setShortForm(QLatin1Char('v'), QStringLiteral("n.V."));
    // textChanged fires while the user is still typing, so the list is read again with each
    // changed character. Until the date is complete, filterDatum makes it count as no filter.
    connect(edDatumVon, &QLineEdit::textChanged, this, &TFreundschaft::edDatumVonChange);
    connect(edDatumBis, &QLineEdit::textChanged, this, &TFreundschaft::edDatumVonChange);
    connect(cmbSA, &QComboBox::activated, this, &TFreundschaft::cmbSAClick);
    connect(cmbAuswahlHeim, &QComboBox::activated, this, &TFreundschaft::cmbSAClick);
    connect(chkSort, &widgets::RadioGroup::changed, this, &TFreundschaft::cmbSAClick);
    connect(cmbSuchHeim, &QComboBox::activated, this, &TFreundschaft::cmbSuchHeimClick);
    connect(cmbSuchAusw, &QComboBox::activated, this, &TFreundschaft::cmbSuchHeimClick);
    connect(btnWeitersuchen, &QAbstractButton::clicked, this, &TFreundschaft::btnWeitersuchenClick);

    m_offen.setQuestion(ui::PendingEdits::unsaved(QStringLiteral("Die Eingaben zu diesem Spiel")), kTitel);
    // Input is pending when a game is open and the boxes differ from m_gezeigt. Whole entries are
    // compared field by field, so typing a value and then putting the old one back counts as no
    // change.
    m_offen.setPending([this] { return m_modus != Modus::Keiner && !(eingabe() == m_gezeigt); });
    m_offen.answerSaveOf(this);
    // btnSpeichernClick returns nothing, so its outcome is read from the boxes. When
    // EingabePruefen finds a mistake, the save returns before m_gezeigt is renewed, the changed
    // boxes still differ from it, and the result is false.
    m_offen.setStore([this] {
        btnSpeichernClick();
        return eingabe() == m_gezeigt;
    });

    FormCreate();
}

TFreundschaft::~TFreundschaft() = default;

// Sets the state before a game is opened: the entry page shows but is locked, and of the tool bar
// the buttons for new, load, help and exit can be used. The boxes are filled before
// SonstSpielLeeren, which picks entries from them.
void TFreundschaft::FormCreate() {
    m_modus = Modus::Keiner;
    edDatumVon->clear();
    edDatumBis->clear();
    PageControl1->setCurrentWidget(TabEingabe);

    const QList<Eintrag> vereine = VereineLesen();
    for (TQZComboBox* c : {cmbVerein1, cmbVerein2, cmbSuchHeim, cmbSuchAusw}) {
        fuellen(c, vereine, false);
        c->setCurrentIndex(vereine.isEmpty() ? -1 : 0);
        // Replaces the first entry when a standard club is set. If that club is not in the list,
        // wertWaehlen changes nothing and the first entry stays.
        if (StandardEigenerVerein > 0) wertWaehlen(c, StandardEigenerVerein);
    }
    // The filter gets the empty first entry, so position 0 lists every home club. The four club
    // boxes above have no such entry.
    fuellen(cmbAuswahlHeim, vereine, true);
    cmbAuswahlHeim->setCurrentIndex(0);
    fuellen(cmbPlatz, PlaetzeLesen(), true);
    cmbPlatz->setCurrentIndex(0);
    fuellen(cmbSchiri, SchirisLesen(), true);
    cmbSchiri->setCurrentIndex(0);
    SpielartenLaden();
    // Creates the plan on first use, so that the listing and the save have its number from here
    // on.
    m_plan = PlanErmitteln();

    eingabeFreigeben(false);
    for (QWidget* b : {btnSpeichern, btnSpielbericht, btnDruck, btnSpielLoeschen, btnSpielAnzeigen})
        b->setEnabled(false);
    SonstSpielLeeren();
}

// Locks or frees the boxes of a game together. The type box also needs at least one entry to be
// freed, so this has to run again after SpielartenLaden has refilled it. Adding and deleting match
// types is not part of the lock.
void TFreundschaft::eingabeFreigeben(bool an) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmbVerein1, cmbVerein2, edToreHeim, edToreAusw, edHzHeim, edHzAusw,
                                         EdDatum, edZeit, edZuschauer, edZusatz, cmbPlatz, cmbSchiri})
        w->setEnabled(an);
    cmbSpielart->setEnabled(an && cmbSpielart->count() > 0);
}

// Refills the type boxes of both pages and puts them back on their first entry, so an earlier
// choice is lost. Callers that run while a game may be open call eingabeFreigeben afterwards to
// set the lock by the current mode.
void TFreundschaft::SpielartenLaden() {
    const QList<Eintrag> arten = SpielartenLesen();
    fuellen(cmbSpielart, arten, false);
    fuellen(cmbSA, arten, false);
    if (arten.isEmpty())
        cmbSpielart->setEnabled(false);
    else
        cmbSpielart->setCurrentIndex(0);
    // Index -1 is Qt's value for no selection, needed when the box is empty.
    cmbSA->setCurrentIndex(cmbSA->count() > 0 ? 0 : -1);
}

// Puts the boxes on the starting values of a new game: first type, standard club on both sides,
// today's date, no pitch and no referee. SonstSpielLaden calls it first, so that nothing of the
// previous game stays in a box it skips, such as the goals when a game has no result.
void TFreundschaft::SonstSpielLeeren() {
    for (TQZComboBox* c : {cmbSpielart, cmbVerein1, cmbVerein2})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    if (StandardEigenerVerein > 0) {
        wertWaehlen(cmbVerein1, StandardEigenerVerein);
        wertWaehlen(cmbVerein2, StandardEigenerVerein);
    }
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{edToreHeim, edToreAusw, edHzHeim, edHzAusw, edZeit,
                                                          edZuschauer, edZusatz})
        e->clear();
    EdDatum->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    cmbPlatz->setCurrentIndex(0);
    cmbSchiri->setCurrentIndex(0);
}

// Gives the marked grid row counted from 1, or 0 for none, so its game stands at m_zeilen[r - 1].
// The upper limit is the number of games and not of grid rows: with an empty list the grid still
// has row 1, but 1 <= 0 fails and the result is 0.
int TFreundschaft::markierteZeile() const {
    const int r = G->currentRow();
    return r >= 1 && r <= m_zeilen.size() ? r : 0;
}

// A number outside the data rows leaves the marking as it is; row 0 is the header.
void TFreundschaft::zeileMarkieren(int row) {
    if (row >= 1 && row < G->rowCount()) G->setCurrentCell(0, row);
}

// An empty field gives an invalid date with ok true, a half-typed one gives ok false. Both end as
// an invalid QDate, which the listing takes as no filter.
QDate TFreundschaft::filterDatum(widgets::Edit* e) const {
    bool ok = false;
    const QDate d = DatumLesen(e->text(), &ok);
    return ok ? d : QDate();
}

// Goes through filterDatum, so the printed range names a date just when the list is filtered by
// it.
QString TFreundschaft::filterText(widgets::Edit* e) const {
    const QDate d = filterDatum(e);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Reads the list again with the filters as they stand and shows it. m_zeilen and m_gelesen are
// renewed together, so that a later save is compared with the state the user was shown.
void TFreundschaft::SonstSpieleAuflisten() {
    Auswahl a;
    // A position above 0 filters by type. At position 0 the value is -1, which lists every type.
    a.spielart = cmbSA->currentIndex() > 0 ? wert(cmbSA) : -1;
    a.von = filterDatum(edDatumVon);
    a.bis = filterDatum(edDatumBis);
    a.heim = cmbAuswahlHeim->currentIndex() > 0 ? wert(cmbAuswahlHeim) : 0;
    const int s = chkSort->itemIndex();
    a.sortierung = s == 1 ? Sortierung::Heimverein : s == 2 ? Sortierung::Spielart : Sortierung::DatumZeit;
    m_zeilen.clear();
    G->setRowCount(2);
    // Row 1 is emptied by hand because an empty result returns early below; the first game of the
    // previous list would otherwise stay in view.
    for (int c = 0; c < kSpaltenZahl; ++c)
        G->setCell(c, 1, QString());
    // The namespace has to be written out, since the method of the same name hides the free
    // function here.
    m_zeilen = sonstige::SonstSpieleAuflisten(m_plan, a);
    // Takes the rows of the whole plan and not just the filtered ones, so a game that the filter
    // leaves out can still be checked when it is saved.
    m_gelesen = SpieleGelesen(m_plan);
    if (m_zeilen.isEmpty()) return;
    // Game r of m_zeilen stands in grid row r + 1, below the header.
    G->setRowCount(1 + int(m_zeilen.size()));
    for (int r = 0; r < m_zeilen.size(); ++r) {
        // The list shows a result after extra time as such; the print has a column of its own for it.
        QStringList z = m_zeilen[r];
        z[ColTore] = spieldauer::MitZusatz(z[ColTore], z[ColZusatz]);
        G->setRowTexts(r + 1, z);
    }
    // Marks the first game after each listing that found one. A caller that wants another game
    // marked has to do so after this call, as btnSpeichernClick does.
    zeileMarkieren(1);
}

// Copies the marked game from m_zeilen into the boxes, using the hidden columns as well and
// without reading the database. Mode and key are left to the caller, who also has to renew
// m_gezeigt afterwards, or the loaded values would count as unsaved input.
void TFreundschaft::SonstSpielLaden() {
    const int r = markierteZeile();
    if (r == 0) return;
    // z refers into m_zeilen, so the list must not be read again before the end of this method.
    const QStringList& z = m_zeilen[r - 1];
    SonstSpielLeeren();
    // findText gives -1 when the type is not in the box; qMax turns that into the first entry.
    cmbSpielart->setCurrentIndex(qMax(0, cmbSpielart->findText(z[ColSpielart], Qt::MatchExactly)));
    wertWaehlen(cmbVerein1, z[ColVerein1].toInt());
    wertWaehlen(cmbVerein2, z[ColVerein2].toInt());
    // A negative number means no result. A result of 0 : 0 passes and is shown, while one negative
    // side is enough to leave both boxes empty, as SonstSpielLeeren left them.
    if (z[ColToreV1].toInt() >= 0 && z[ColToreV2].toInt() >= 0) {
        edToreHeim->setText(z[ColToreV1]);
        edToreAusw->setText(z[ColToreV2]);
    }
    if (z[ColHzV1].toInt() >= 0 && z[ColHzV2].toInt() >= 0) {
        edHzHeim->setText(z[ColHzV1]);
        edHzAusw->setText(z[ColHzV2]);
    }
    edZusatz->setText(z[ColZusatz]);
    if (z[ColDatum].isEmpty())
        EdDatum->clear();
    else
        EdDatum->setText(z[ColDatum]);
    edZeit->setText(z[ColZeit]);
    edZuschauer->setText(z[ColZuschauer]);
    // Number 0 finds the empty first entry by itself; a number that the box does not list falls
    // back to the same entry.
    if (!wertWaehlen(cmbSchiri, z[ColSchiri].toInt())) cmbSchiri->setCurrentIndex(0);
    if (!wertWaehlen(cmbPlatz, z[ColPlatz].toInt())) cmbPlatz->setCurrentIndex(0);
}

// Collects the boxes as they stand, unchecked. The result feeds the save and is also the measure
// for unsaved input, so a field left out here would be neither stored nor noticed as changed.
Eingabe TFreundschaft::eingabe() {
    Eingabe e;
    e.Spielart = wert(cmbSpielart);
    e.Verein1Stamm = wert(cmbVerein1);
    e.Verein2Stamm = wert(cmbVerein2);
    e.ToreHeim = edToreHeim->text();
    e.ToreAusw = edToreAusw->text();
    e.HzHeim = edHzHeim->text();
    e.HzAusw = edHzAusw->text();
    e.Zusatz = edZusatz->text();
    e.Datum = EdDatum->text();
    // A time typed as 9:30 or 9.30 is stored as 09:30.
    e.Zeit = edZeit->time().isValid() ? edZeit->time().toString(QStringLiteral("hh:mm")) : edZeit->text();
    e.Zuschauer = edZuschauer->text();
    e.PlatzNr = wert(cmbPlatz);
    e.SchiriNr = wert(cmbSchiri);
    return e;
}

// settle comes first, while the typed input is still in the boxes that are about to be cleared.
// m_gezeigt is taken last, from the cleared boxes, so that an untouched new game does not count as
// unsaved.
void TFreundschaft::btnNeuClick() {
    if (!m_offen.settle()) return;
    m_modus = Modus::Neu;
    m_zaehler = 0;
    btnSpeichern->setEnabled(true);
    eingabeFreigeben(true);
    // These buttons work on the marked row of the list, which is out of sight on the entry page.
    for (QWidget* b : {btnSpielAnzeigen, btnSpielLoeschen, btnDruck})
        b->setEnabled(false);
    PageControl1->setCurrentWidget(TabEingabe);
    SonstSpielLeeren();
    m_gezeigt = eingabe();
}

void TFreundschaft::btnLadenClick() {
    if (!m_offen.settle()) return;
    // Without an open game the pending test gives false. It must therefore follow settle, which
    // would otherwise find nothing to ask about.
    m_modus = Modus::Keiner;
    btnSpeichern->setEnabled(false);
    for (QWidget* b : {btnSpielAnzeigen, btnSpielLoeschen, btnDruck})
        b->setEnabled(true);
    PageControl1->setCurrentWidget(TabListe);
    SonstSpieleAuflisten();
}

// Checks the entry, stores it and shows the stored game again on both pages. A failed check
// returns before anything is stored, a game changed by another copy is reported and the list read
// again, and after a successful save the game is open for editing.
void TFreundschaft::btnSpeichernClick() {
    if (m_modus == Modus::Keiner) return;
    Eingabe e = eingabe();
    if (e.Zuschauer.trimmed().isEmpty()) edZuschauer->setText(QStringLiteral("0"));
    const QString fehler = EingabePruefen(e);
    if (!fehler.isEmpty()) {
        ui::ask(fehler, kTitel, ui::Icon::Warning);
        return;
    }
    // Yes alone lets the change go ahead, and No is the preset button, so the stored result or
    // note is kept unless the user decides otherwise.
    const auto frage = [](const QString& text) {
        return ui::ask(text, kTitel, ui::Icon::Question, ui::Yes | ui::No, ui::No) == ui::Yes;
    };
    // Key 0 stores a new game; m_zaehler is passed when a stored one is open.
    const Gespeichert g =
        SpielSpeichern(m_plan, e, m_modus == Modus::Bearbeiten ? m_zaehler : 0, frage, &m_gelesen);
    if (g.anderswoGeaendert) {
        // The game as stored now, in the list and the boxes: the user may type again.
        const QString name = QStringLiteral("Das Spiel Nr. %1 (%2 - %3)")
                                 .arg(g.SpielNr)
                                 .arg(cmbVerein1->currentText(), cmbVerein2->currentText());
        ui::ask(db::changedMeanwhileMessage({{name, g.jetzt}}, {}), kTitel, ui::Icon::Warning);
        // This renews m_gelesen too, so the next save is compared with the values read now and not
        // with the outdated ones.
        SonstSpieleAuflisten();
        for (int r = 0; r < m_zeilen.size(); ++r)
            if (m_zeilen[r][ColZaehler].toInt() == g.Zaehler) {
                // SonstSpielLaden reads the marked row, so the marking has to come first.
                zeileMarkieren(r + 1);
                SonstSpielLaden();
            }
        m_gezeigt = eingabe();
        return;
    }
    // A new game becomes an edited one with the key it was given; saving a second time then
    // changes this game instead of adding another.
    m_modus = Modus::Bearbeiten;
    m_zaehler = g.Zaehler;
    m_spielNr = g.SpielNr;
    // Read from the stored entry and not from the boxes, because after a No the stored result can
    // differ from the typed one. Both sides are needed: 2 goals against an empty box count as no
    // result.
    m_mitErgebnis = !g.Eintrag.ToreHeim.trimmed().isEmpty() && !g.Eintrag.ToreAusw.trimmed().isEmpty();
    if (!g.MinutenFehler.isEmpty())
        ui::ask(spieldauer::Warnung(g.MinutenFehler), QStringLiteral("Fehler"), ui::Icon::Warning);
    // What "Nein" kept of the stored game shows in the boxes even when the list leaves it out.
    for (auto [box, text] : {std::pair<widgets::Edit*, QString>{edToreHeim, g.Eintrag.ToreHeim},
                             {edToreAusw, g.Eintrag.ToreAusw},
                             {edHzHeim, g.Eintrag.HzHeim},
                             {edHzAusw, g.Eintrag.HzAusw},
                             {edZusatz, g.Eintrag.Zusatz}})
        if (box->text() != text) box->setText(text);
    btnSpielbericht->setEnabled(true);
    SonstSpieleAuflisten();
    // The stored game is the marked one, so that its match report opens from here.
    for (int r = 0; r < m_zeilen.size(); ++r)
        if (m_zeilen[r][ColZaehler].toInt() == g.Zaehler) zeileMarkieren(r + 1);
    // The boxes show the game as stored ("02" typed is 2 stored), as "Spiel anzeigen" loads it;
    // a game the list's filter leaves out keeps what was typed.
    const int r = markierteZeile();
    // When the filter leaves the game out, the listing has marked row 1, which is another game.
    // Comparing the key keeps that game from being loaded into the boxes of this one.
    if (r > 0 && m_zeilen[r - 1][ColZaehler].toInt() == g.Zaehler) SonstSpielLaden();
    // The boxes now show the state after the save, so the pending test gives false until the user
    // types again.
    m_gezeigt = eingabe();
}

// With a stored game open on the entry page, number and result come from the members, since the
// list's filter may leave that game out. Otherwise they come from the marked row.
void TFreundschaft::btnSpielberichtClick() {
    int spielNr = 0;
    bool mitErgebnis = false;
    if (m_modus == Modus::Bearbeiten && PageControl1->currentWidget() == TabEingabe) {
        spielNr = m_spielNr;
        mitErgebnis = m_mitErgebnis;
    } else {
        const int r = markierteZeile();
        if (r == 0 || m_zeilen[r - 1][ColSpielNr].isEmpty()) return;
        spielNr = m_zeilen[r - 1][ColSpielNr].toInt();
        mitErgebnis = !m_zeilen[r - 1][ColTore].isEmpty();
    }
    if (spielNr <= 0) return;
    if (!mitErgebnis) {
        ui::ask(QStringLiteral(
                    "Für dieses Spiel wurde kein Ergebnis erfasst.\nEine Spielberichtserfassung ist nicht "
                    "möglich."),
                QStringLiteral("Sonstige Spiele - Spielbericht erfassen"), ui::Icon::Warning);
        return;
    }
    // The report window gets its game through these globals, so they have to be set before
    // runWindow.
    BerichtDirekt = true;
    BerichtPlanID = m_plan;
    BerichtSpielNr = spielNr;
    ui::runWindow(QStringLiteral("TBerichtStart1"), this);
}

void TFreundschaft::btnDruckClick() {
    // Row 1 exists even in an empty list, so the home club's empty cell is what tells that there
    // is nothing to print.
    if (G->rowCount() < 2 || G->cell(ColHeim, 1).isEmpty()) {
        ui::ask(QStringLiteral("Keine Daten vorhanden !"), QStringLiteral("Keine Daten"), ui::Icon::Warning);
        return;
    }
    // m_zeilen is already filtered and sorted, so the print follows the list on the screen.
    SonstigeDrucken(ui::asker(), m_zeilen, TerminText(filterText(edDatumVon), filterText(edDatumBis)), this);
}

void TFreundschaft::btnSpielLoeschenClick() {
    const int r = markierteZeile();
    if (r == 0 || m_zeilen[r - 1][ColHeim].isEmpty()) return;
    // A copy and not a reference, so that the deletion uses the game named in the question even if
    // m_zeilen is replaced meanwhile.
    const QStringList z = m_zeilen[r - 1];
    if (ui::ask(QStringLiteral("Soll das Spiel ") + z[ColHeim] + QStringLiteral(" - ") + z[ColAusw] +
                    QStringLiteral(" mit seinem Spielbericht wirklich gelöscht werden ?"),
                QStringLiteral("Spiel löschen"), ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    SpielLoeschen(m_plan, z[ColZaehler].toInt(), z[ColSpielNr].toInt());
    // m_zaehler must not go on naming a game that is gone.
    if (z[ColZaehler].toInt() == m_zaehler) m_zaehler = 0;
    SonstSpieleAuflisten();
}

// Opens the marked game for editing. Mode, key, report number and boxes have to describe the same
// game, so they are set together before m_gezeigt is renewed. A double click on the grid also
// leads here, so the row is checked here and does not rely on the button being enabled.
void TFreundschaft::btnSpielAnzeigenClick() {
    const int r = markierteZeile();
    if (r == 0 || m_zeilen[r - 1][ColHeim].isEmpty()) return;
    if (!m_offen.settle()) return;
    m_modus = Modus::Bearbeiten;
    m_zaehler = m_zeilen[r - 1][ColZaehler].toInt();
    m_spielNr = m_zeilen[r - 1][ColSpielNr].toInt();
    // ColTore in m_zeilen is the plain result, and an empty text means the game has none.
    m_mitErgebnis = !m_zeilen[r - 1][ColTore].isEmpty();
    btnSpeichern->setEnabled(true);
    btnSpielbericht->setEnabled(true);
    eingabeFreigeben(true);
    for (QWidget* b : {btnSpielAnzeigen, btnSpielLoeschen, btnDruck})
        b->setEnabled(false);
    PageControl1->setCurrentWidget(TabEingabe);
    SonstSpielLaden();
    m_gezeigt = eingabe();
}

void TFreundschaft::btnHilfeClick() {
    HilfeAnzeigen(42);
}

void TFreundschaft::btnEndeClick() {
    close();
}

// Enables the report button for a stored game and does not disable it again. The size test has to
// stand before the access to m_zeilen, since a click on the header or on the empty row of an empty
// list has no game behind it.
void TFreundschaft::GClick(int, int row) {
    if (row >= 1 && row <= m_zeilen.size() && !m_zeilen[row - 1][ColSpielNr].isEmpty())
        btnSpielbericht->setEnabled(true);
}

// The clicked cell is ignored: the marked row counts, and btnSpielAnzeigenClick checks it.
void TFreundschaft::GDblClick(int, int) {
    btnSpielAnzeigenClick();
}

// Proposes the home club's first pitch, and the empty entry when the club has none or the box does
// not list it. A choice of the away club runs this as well and again takes the home club's pitch.
void TFreundschaft::cmbVerein1Click() {
    const int platz = PlatzDesVereins(wert(cmbVerein1));
    if (platz == 0 || !wertWaehlen(cmbPlatz, platz)) cmbPlatz->setCurrentIndex(0);
}

// The texts in the type box are handed over as the known types, so a duplicate is refused: with
// "Turnier" present, " Turnier " is not added. The input field is emptied in either case.
void TFreundschaft::btnSpielartSpeichernClick() {
    QStringList vorhandene;
    for (int i = 0; i < cmbSpielart->count(); ++i)
        vorhandene << cmbSpielart->itemText(i);
    if (SpielartHinzufuegen(edSpielart->text(), vorhandene)) {
        SpielartenLaden();
        eingabeFreigeben(m_modus != Modus::Keiner);
    }
    edSpielart->clear();
}

void TFreundschaft::btnSpielartLoeschenClick() {
    // Index -1 is an empty box, and the first entry cannot be deleted from here either.
    // kFreundschaftsspiel is tested separately by number, since its place in the list is not
    // fixed.
    if (cmbSpielart->currentIndex() <= 0) return;
    const int nr = wert(cmbSpielart);
    const QString text = cmbSpielart->currentText();
    if (nr == kFreundschaftsspiel) {
        ui::ask(
            QStringLiteral("Die Spielart \"") + text +
                QStringLiteral(
                    "\" kann nicht gelöscht werden, denn sie nimmt die Spiele gelöschter Spielarten auf."),
            kTitel, ui::Icon::Warning);
        return;
    }
    if (ui::ask(
            QStringLiteral("Soll die Spielart \"") + text +
                QStringLiteral("\" wirklich gelöscht werden ?\nIhre Spiele werden zu Freundschaftsspielen."),
            QStringLiteral("Spielart löschen"), ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    SpielartLoeschen(nr);
    SpielartenLaden();
    eingabeFreigeben(m_modus != Modus::Keiner);
    // The games of the deleted type now have another one. A hidden list can wait, since
    // btnLadenClick reads it again when the page is opened.
    if (PageControl1->currentWidget() == TabListe) SonstSpieleAuflisten();
}

void TFreundschaft::edZeitExit() {
    if (edZeit->text().size() > 5) edZeit->clear();
}

// Serves both date fields. They are connected before FormCreate fetches the plan, so nothing is
// listed while there is no plan number.
void TFreundschaft::edDatumVonChange() {
    if (m_plan > 0) SonstSpieleAuflisten();
}

// Serves the type filter, the home club filter and the sort order; the listing reads their
// settings itself.
void TFreundschaft::cmbSAClick() {
    SonstSpieleAuflisten();
}

// Searches from the top of the list. The result counts from 0 and the grid rows from 1, hence the
// 1 added; without a hit the marking stays.
void TFreundschaft::cmbSuchHeimClick() {
    const int i = SpielSuchen(m_zeilen, 0, wert(cmbSuchHeim), wert(cmbSuchAusw));
    if (i >= 0) zeileMarkieren(i + 1);
}

void TFreundschaft::btnWeitersuchenClick() {
    const int r = markierteZeile();
    // The grid row number, taken as an index from 0, is the game after the marked one: with grid
    // row 3 marked, which is index 2, the search starts at index 3. With nothing marked r is 0 and
    // it starts at the top. It does not go round to the start again.
    const int i = SpielSuchen(m_zeilen, r, wert(cmbSuchHeim), wert(cmbSuchAusw));
    if (i >= 0) zeileMarkieren(i + 1);
}

// Unsaved input is settled first; if that fails, the answer is false and the print table is kept.
// Temp.DB serves the print alone and is deleted with a successful close.
bool TFreundschaft::FormCloseQuery() {
    if (!m_offen.settle()) return false;
    TempLoeschen();
    return true;
}
