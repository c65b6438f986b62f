/*
 * Builds the master-data editor and steers its eight pages: one set of buttons and menus acts on
 * the page whose number is in the global ::StammSeite. Saving, switching, moving, adding, printing
 * and ending first go through Speichern, which takes a date being typed, lets the page check its
 * row and stores it; a refusal drops the command and leaves the page as it is. Deleting and help
 * do without it. SeiteWechseln changes the global together with the visible page. Erzeugen ties
 * the data module's life to the window's, and FormClose winds the pages down once.
 */
#include "core/masterdata/masterdata_window.h"

#include "core/help/help_viewer.h"
#include "core/masterdata/data_module.h"
#include "core/masterdata/officials_window.h"
#include "core/masterdata/pages/page.h"
#include "core/masterdata/print_buttons.h"
#include "core/shared_routines.h"
#include "platform/db/table.h"
#include "platform/ui/colors.h"
#include "platform/ui/hints.h"
#include "platform/ui/prompt.h"
#include "platform/widgets/date_edit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTime>
#include <QVBoxLayout>

// Both are shared with the print panel: the tab it shows, and its filter for referees.
int DruckSeite = 0;
int SchiriDruckAuswahl = 0;
int SpielerVereinNr = 0;
// Globals outlive the window, so FormCreate sets these back to 0 for each new editor.
int AnstossTagVon = 0, AnstossMonatVon = 0, AnstossTagBis = 0, AnstossMonatBis = 0;

namespace {
// There is no page 8, so a position is not simply the page number less one: position 7 holds page
// 9. The captions below and the page objects in m_seiten must follow the same order.
const int kSeitenNr[] = {1, 2, 3, 4, 5, 6, 7, 9};
const char* kSeitenText[] = {"Vereine",  "Spieler",  "Schiedsrichter",   "Plätze",
                             "Adressen", "Verbände", "Kreise / Bezirke", "Anstoßzeiten"};
} // namespace

QPair<QString, ui::WindowFactory> stammStartEntry() {
    return {QStringLiteral("TStammStart"), &TStammStart::Erzeugen};
}

// The module comes first because the window needs it while it is being built. It has no parent, so
// its deletion is arranged here: by the window's `destroyed` signal, or by the catch block when
// the constructor throws and no window exists to send that signal.
QDialog* TStammStart::Erzeugen() {
    auto* dm = new TStammDatMod(nullptr, ui::asker());
    TStammStart* w = nullptr;
    try {
        w = new TStammStart(dm);
    } catch (...) {
        delete dm;
        throw;
    }
    // `destroyed` comes after the window's controls are gone, so nothing bound outlives the module.
    QObject::connect(w, &QObject::destroyed, dm, [dm] { delete dm; });
    return w;
}

// The order matters: the buttons and status panels exist before the page factories receive `this`,
// the pages exist before their tables are connected, and FormCreate comes after that because it
// calls into the pages.
TStammStart::TStammStart(TStammDatMod* dm, QWidget* parent) : ui::Window(parent), m_dm(dm) {
    setHilfeKontext(this, 12);
    setObjectName(QStringLiteral("StammStart"));
    setWindowTitle(QStringLiteral("ZELTRA Version 6.0  -  STAMMDATEN"));
    setMinimumSize(800, 579);
    // Opens wider than its least size, so that the players page shows a club's name of full
    // length beside its data.
    resize(880, 579);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    ui::setBackground(this, ui::kWindowColour);
    setEnterMovesFocus(true);
    AnschriftText = QStringLiteral("Spielausschuss / Abteilungsleiter");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(MainMenu1);

    auto button = [this](const char* name, const char* caption, const char* hint) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus); // tool buttons: the focus stays in the field
        ui::setHint(b, QString::fromUtf8(hint));
        return b;
    };
    btnNeu = button("btnNeu", "Neu", "neuer Datensatz");
    btnSpeichern = button("btnSpeichern", "Speichern", "speichern");
    btnLoeschen = button("btnLoeschen", "Löschen", "löschen");
    btnDruck = button("btnDruck", "Drucken", "drucken");
    btnEtiketten = button("btnEtiketten", "Etiketten", "Etiketten drucken");
    btnVereine = button("btnVereine", "Vereine", "Vereine");
    btnSpieler = button("btnSpieler", "Spieler", "Spieler");
    btnSchiri = button("btnSchiri", "Schiris", "Schiedsrichter");
    btnPlatz = button("btnPlatz", "Plätze", "Plätze");
    btnAdressen = button("btnAdressen", "Adressen", "Adressen");
    btnVerband = button("btnVerband", "Verbände", "Verbände");
    btnKreis = button("btnKreis", "Kreise", "Kreise");
    btnAnstoss = button("btnAnstoss", "Anstoß", "Anstoßzeiten");
    btnErster = button("btnErster", "|<", "erster Datensatz");
    btnPrevious = button("btnPrevious", "<", "einen Datensatz zurück");
    btnNext = button("btnNext", ">", "einen Datensatz weiter");
    btnLetzter = button("btnLetzter", ">|", "letzter Datensatz");
    btnUeber = button("btnUeber", "Übersicht", "Übersicht Vereine");
    btnWeitereAdressen = button("btnWeitereAdressen", "Anschriften", "zusätzliche Vereinsanschriften");
    btnHilfe = button("btnHilfe", "?", "Hilfe");
    btnEnde = button("btnEnde", "Ende", "beenden");

    auto* row1 = new QHBoxLayout;
    for (QPushButton* b : {btnNeu, btnSpeichern, btnLoeschen, btnDruck, btnEtiketten})
        row1->addWidget(b);
    row1->addSpacing(12);
    for (QPushButton* b :
         {btnVereine, btnSpieler, btnSchiri, btnPlatz, btnAdressen, btnVerband, btnKreis, btnAnstoss})
        row1->addWidget(b);
    row1->addStretch(1);
    auto* row2 = new QHBoxLayout;
    for (QPushButton* b : {btnErster, btnPrevious, btnNext, btnLetzter})
        row2->addWidget(b);
    row2->addSpacing(12);
    for (QPushButton* b : {btnUeber, btnWeitereAdressen})
        row2->addWidget(b);
    row2->addStretch(1);
    row2->addWidget(btnHilfe);
    row2->addWidget(btnEnde);
    layout->addLayout(row1);
    layout->addLayout(row2);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    // The base's bar, at the bottom of the layout: what is said while typing shows there too.
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 0 holds messages and takes the spare width, 1 the date, 2 the time and 3 the record
    // count. The minimum widths come out as 392, 92, 92 and 192.
    const int widths[] = {400, 100, 100, 200};
    for (int i = 0; i < 4; ++i) {
        Panel[i] = new QLabel(bar);
        Panel[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        Panel[i]->setMinimumWidth(widths[i] - 8);
        Panel[i]->setFrameShape(QFrame::StyledPanel);
        if (i > 0) Panel[i]->setAlignment(Qt::AlignCenter);
        bar->addWidget(Panel[i], i == 0 ? 1 : 0);
    }
    // Stands there from the start; a switch to a page whose leertStatus is true clears it.
    Panel[0]->setText(QStringLiteral("Sie sollten für diesen Verein eine Vereinsnummer erfassen!"));

    // Menus.
    auto act = [this](QMenu* m, const char* text, void (TStammStart::*slot)()) {
        QAction* a = m->addAction(QString::fromUtf8(text));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* datei = MainMenu1->addMenu(QStringLiteral("Datei"));
    mnuNeu = act(datei, "neuer Datensatz", &TStammStart::btnNeuClick);
    mnuSpeichern = act(datei, "Datensatz speichern", &TStammStart::btnSpeichernClick);
    mnuLoeschen = act(datei, "Datensatz löschen", &TStammStart::btnLoeschenClick);
    datei->addSeparator();
    mnuDruck = act(datei, "Datenbank drucken", &TStammStart::btnDruckClick);
    mnuEtiketten = act(datei, "Etiketten drucken", &TStammStart::btnEtikettenClick);
    datei->addSeparator();
    mnuProgrammBeenden = datei->addAction(QStringLiteral("Programm beenden"));
    connect(mnuProgrammBeenden, &QAction::triggered, this, &TStammStart::btnEndeClick);
    QMenu* datenbank = MainMenu1->addMenu(QStringLiteral("Datenbank"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    popNeu = act(PopupMenu1, "neuer Datensatz", &TStammStart::btnNeuClick);
    popSpeichern = act(PopupMenu1, "Datensatz speichern", &TStammStart::btnSpeichernClick);
    popLoeschen = act(PopupMenu1, "Datensatz löschen", &TStammStart::btnLoeschenClick);
    PopupMenu1->addSeparator();
    for (int i = 0; i < 8; ++i) {
        // Copied into both lambdas, so each entry keeps its own page number: the last one, at i =
        // 7, switches to page 9.
        const int nr = kSeitenNr[i];
        QAction* a = datenbank->addAction(QString::fromUtf8(kSeitenText[i]));
        connect(a, &QAction::triggered, this, [this, nr] { SeiteWechseln(nr); });
        mnuSeiten << a;
        QAction* p = PopupMenu1->addAction(QString::fromUtf8(kSeitenText[i]));
        connect(p, &QAction::triggered, this, [this, nr] { SeiteWechseln(nr); });
        popSeiten << p;
    }
    // An action placed directly on the menu bar, so it runs on the click itself and opens no
    // submenu.
    mnuBeenden = MainMenu1->addAction(QStringLiteral("beenden"));
    connect(mnuBeenden, &QAction::triggered, this, &TStammStart::btnEndeClick);

    connect(btnNeu, &QPushButton::clicked, this, &TStammStart::btnNeuClick);
    connect(btnSpeichern, &QPushButton::clicked, this, &TStammStart::btnSpeichernClick);
    connect(btnLoeschen, &QPushButton::clicked, this, &TStammStart::btnLoeschenClick);
    connect(btnDruck, &QPushButton::clicked, this, &TStammStart::btnDruckClick);
    connect(btnEtiketten, &QPushButton::clicked, this, &TStammStart::btnEtikettenClick);
    connect(btnVereine, &QPushButton::clicked, this, &TStammStart::btnVereineClick);
    connect(btnSpieler, &QPushButton::clicked, this, &TStammStart::btnSpielerClick);
    connect(btnSchiri, &QPushButton::clicked, this, &TStammStart::btnSchiriClick);
    connect(btnPlatz, &QPushButton::clicked, this, &TStammStart::btnPlatzClick);
    connect(btnAdressen, &QPushButton::clicked, this, &TStammStart::btnAdressenClick);
    connect(btnVerband, &QPushButton::clicked, this, &TStammStart::btnVerbandClick);
    connect(btnKreis, &QPushButton::clicked, this, &TStammStart::btnKreisClick);
    connect(btnAnstoss, &QPushButton::clicked, this, &TStammStart::btnAnstossClick);
    connect(btnErster, &QPushButton::clicked, this, &TStammStart::btnErsterClick);
    connect(btnPrevious, &QPushButton::clicked, this, &TStammStart::btnPreviousClick);
    connect(btnNext, &QPushButton::clicked, this, &TStammStart::btnNextClick);
    connect(btnLetzter, &QPushButton::clicked, this, &TStammStart::btnLetzterClick);
    connect(btnUeber, &QPushButton::clicked, this, &TStammStart::btnUeberClick);
    connect(btnWeitereAdressen, &QPushButton::clicked, this, &TStammStart::btnWeitereAdressenClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TStammStart::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TStammStart::btnEndeClick);
    connect(&Timer1, &QTimer::timeout, this, &TStammStart::Timer1Timer);

    // Same order as kSeitenNr, from which the loop below takes the object names. The pages are
    // later found by their own number, not by their position here.
    m_seiten = {VereineSeiteErzeugen(this, dm),  SpielerSeiteErzeugen(this, dm),
                SchiriSeiteErzeugen(this, dm),   PlatzSeiteErzeugen(this, dm),
                AdressenSeiteErzeugen(this, dm), VerbandSeiteErzeugen(this, dm),
                KreiseSeiteErzeugen(this, dm),   AnstossSeiteErzeugen(this, dm)};
    for (int i = 0; i < m_seiten.size(); ++i) {
        m_seiten[i]->setObjectName(QStringLiteral("TabSheet%1").arg(kSeitenNr[i]));
        PageControl1->addWidget(m_seiten[i]);
    }
    // The record count follows every store and delete, whichever path caused it.
    for (StammPage* p : m_seiten)
        if (db::Table* t = p->table())
            connect(t, &db::Table::rowsChanged, this, [this, p] {
                // A change in a table of a page in the background leaves the panel alone, since
                // the count shown belongs to the current page. SeiteWechseln brings it up to date
                // on a switch.
                if (p == aktuelleSeite()) AnzahlZeigen();
            });
    FormCreate();
    Timer1.start(1000);
    // The first tick comes only after a second; this call shows the time at once.
    Timer1Timer();
}

// Covers a window that is destroyed without having gone through FormClose, which stops the timer
// too.
TStammStart::~TStammStart() {
    Timer1.stop();
}

// Searches by the page's own number because the numbering has a gap. A number without a page, such
// as 8, gives nullptr; callers that pass fixed numbers rely on the page being there and do not
// check.
StammPage* TStammStart::seite(int nr) const {
    for (StammPage* p : m_seiten)
        if (p->seite() == nr) return p;
    return nullptr;
}

// The answer depends on the global, not on the widget in front. It is null when the global names
// no page, which is why the commands test it.
StammPage* TStammStart::aktuelleSeite() const {
    return seite(::StammSeite);
}

// `panel` must be 0 to 3; it indexes the label array unchecked.
void TStammStart::setStatus(int panel, const QString& text) {
    Panel[panel]->setText(text);
}

QString TStammStart::status(int panel) const {
    return Panel[panel]->text();
}

// A negative count means that there is none to show and empties the panel, as does a missing page.
// Zero is a real count and appears as "0 Datensätze".
void TStammStart::AnzahlZeigen() {
    StammPage* p = aktuelleSeite();
    const int n = p ? p->anzahl() : -1;
    setStatus(3, n < 0 ? QString() : QString::number(n) + QStringLiteral(" Datensätze"));
}

void TStammStart::FormCreate() {
    SchiriDruckAuswahl = 0;
    setStatus(1, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    AnstossTagVon = AnstossMonatVon = AnstossTagBis = AnstossMonatBis = 0;
    // Brought to the front directly rather than through SeiteWechseln, so nothing is stored and
    // Anzeige is not called while the window is being built.
    PageControl1->setCurrentWidget(seite(1));
    // The club choice of the players page, the kick-off box lists, then the clubs filter.
    for (int nr : {2, 9, 1})
        seite(nr)->Erstellt();
    AnzahlZeigen();
}

void TStammStart::Timer1Timer() {
    setStatus(2, QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat));
}

// The editor's buttons and menus take no focus, so a date being typed was never left: it is
// taken, or refused with its message, before anything is stored or another row or page is shown.
bool TStammStart::EingabeUebernehmen() {
    // True when nothing has to be taken over: no focus, a focus outside a date field, or a date
    // field of another window. Otherwise the field's own check decides.
    auto* d = qobject_cast<widgets::DateEdit*>(QApplication::focusWidget());
    return !d || !isAncestorOf(d) || d->checkInput();
}

// The typed date has to come first, because the page's check and store should see it. False means
// that nothing was stored and the caller must stop; with no current page there is nothing to store
// and the result is true.
bool TStammStart::Speichern() {
    if (!EingabeUebernehmen()) return false;
    StammPage* p = aktuelleSeite();
    if (p && !p->SpeichernPruefen()) return false;
    if (p) p->Speichern();
    return true;
}

void TStammStart::btnSpeichernClick() {
    Speichern();
}

// `nr` must be one of kSeitenNr, as the page found is used without a null check. The store has to
// come before the global changes, otherwise it would act on the new page and leave the old row
// pending. If it is refused, the old page stays.
void TStammStart::SeiteWechseln(int nr) {
    if (!Speichern()) return;
    ::StammSeite = nr;
    StammPage* p = seite(nr);
    setHilfeKontext(this, p->hilfeNr()); // F1 shows the page's topic, as the help button does
    if (p->leertStatus()) setStatus(0, QString());
    // The buttons are reset before the page's own methods run, so a page that changes them there
    // has the last word.
    btnNeu->setEnabled(true);
    ui::setHint(btnNeu, p->neuHint());
    ui::setHint(btnUeber, p->ueberHint());
    btnUeber->setEnabled(!p->ueberHint().isEmpty());
    btnLoeschen->setEnabled(true);
    btnDruck->setEnabled(true);
    // The players page is put in front before it is activated, and Anzeige is not called for it
    // here. processEvents lets waiting events such as painting run before the return, so other
    // handlers may run inside this call.
    if (nr == 2) {
        PageControl1->setCurrentWidget(p);
        p->aktiviert();
        AnzahlZeigen();
        QCoreApplication::processEvents();
        return;
    }
    // The other pages are filled while still behind, so the user does not see them with their
    // former content.
    p->Anzeige();
    AnzahlZeigen();
    PageControl1->setCurrentWidget(p);
    p->aktiviert();
}

// The page is asked before the store, so a refusal leaves the current row just as it was, unsaved
// input included.
void TStammStart::btnNeuClick() {
    StammPage* p = aktuelleSeite();
    if (p && !p->NeuVorpruefen()) return;
    if (!Speichern()) return;
    if (p) p->Neu();
}

// Does not call Speichern: the row is about to go, and storing it first would let a failed check
// block its deletion. An empty table ends the command without a question, and No is the preset
// answer.
void TStammStart::btnLoeschenClick() {
    StammPage* p = aktuelleSeite();
    if (!p || !p->table()) return;
    db::Table* t = p->table();
    if (t->recordCount() == 0) return;
    if (!p->LoeschenPruefen()) return;
    if (ui::ask(p->loeschText(), p->loeschCaption(), ui::Icon::Error, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    t->remove(); // a new row not yet stored is only discarded
    // Refreshed before nachLoeschen, so the page's follow-up and the count work on the table
    // without the row.
    t->refresh();
    p->nachLoeschen();
    AnzahlZeigen();
}

// Shared by the four arrow buttons, which differ only in `schritt`; it is a plain function
// pointer, so the lambdas passed in cannot capture anything. The store precedes the step because
// the cursor leaves the row, and Anzeige follows to show the new one. Pages that do not take part
// in moving are still stored.
void TStammStart::bewegen(void (*schritt)(StammPage*)) {
    if (!Speichern()) return;
    StammPage* p = aktuelleSeite();
    if (!p || !p->bewegt() || !p->table()) return;
    schritt(p);
    p->Anzeige();
}

void TStammStart::btnErsterClick() {
    bewegen([](StammPage* p) { p->table()->first(); });
}
void TStammStart::btnPreviousClick() {
    bewegen([](StammPage* p) { p->table()->prior(); });
}
void TStammStart::btnNextClick() {
    bewegen([](StammPage* p) { p->table()->next(); });
}
void TStammStart::btnLetzterClick() {
    bewegen([](StammPage* p) { p->table()->last(); });
}

void TStammStart::btnUeberClick() {
    if (!Speichern()) return;
    if (StammPage* p = aktuelleSeite()) p->UeberClick();
}

// Stored first, so the print includes what was just typed; the labels and the further addresses do
// the same.
void TStammStart::btnDruckClick() {
    if (!Speichern()) return;
    StammDruckClick(this);
}

void TStammStart::btnEtikettenClick() {
    if (!Speichern()) return;
    StammEtikettenClick(this);
}

void TStammStart::btnWeitereAdressenClick() {
    if (!Speichern()) return;
    ui::runModal<TfrmVereine2>(this);
}

void TStammStart::btnHilfeClick() {
    StammPage* p = aktuelleSeite();
    // Topic 12 is the one the window itself starts with. Help needs no store, so it can be opened
    // while a row is still incomplete.
    HilfeAnzeigen(p ? p->hilfeNr() : 12);
}

// close() leads to FormCloseQuery, which checks the page once more after this store.
void TStammStart::btnEndeClick() {
    if (!Speichern()) return;
    close();
}

bool TStammStart::FormCloseQuery() {
    // Every page switch stores: only the page shown can hold a pending row.
    StammPage* p = aktuelleSeite();
    // Only checks and does not store; false keeps the window open.
    return !p || p->SpeichernPruefen();
}

// The flag makes a repeated call harmless, so the pages are not closed a second time. The timer
// and the players query are stopped before the pages close.
void TStammStart::FormClose() {
    if (m_geschlossen) return;
    m_geschlossen = true;
    Timer1.stop();
    m_dm->QSpielerSchliessen();
    for (int nr : {1, 2, 3, 4, 5, 6})
        seite(nr)->Schliessen();
    // Districts and kick-off schemes keep only what the store before "beenden" wrote.
    for (int nr : {7, 9})
        if (db::Table* t = seite(nr)->table()) t->cancel();
}

void TStammStart::contextMenuEvent(QContextMenuEvent* e) {
    // Both positions are relative to this window, since the page area is its direct child. A right
    // click on the buttons or the status bar opens no menu here.
    if (PageControl1->geometry().contains(e->pos())) PopupMenu1->popup(e->globalPos());
}
