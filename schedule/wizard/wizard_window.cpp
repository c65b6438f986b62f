// TfrmErstStart: the frame of pages and buttons, creation, activation and closing. The set-up
// page both flows share is in setup_page.cpp, the league's pages in league_*_page.cpp and
// league_edit.cpp, the cup's in cup_pages.cpp.
#include "schedule/wizard/wizard_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/ui/hints.h"
#include "platform/ui/prompt.h"
#include "platform/ui/runner.h"
#include "platform/ui/window.h"
#include "schedule/wizard/date_page.h"
#include "schedule/wizard/duplicate_name_dialog.h"
#include "schedule/wizard/page_parts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

// Builds the widgets first and fills them afterwards. The page and button pointers have no initial
// value in the class, so bauen() must run before minimumSizeHint() can measure the layout and
// before FormCreate() writes into the fields.
TfrmErstStart::TfrmErstStart(QWidget* parent) : ui::Window(parent) {
    setHilfeKontext(this, 17);
    setWindowTitle(QStringLiteral("ZELTRA 6 - Spielplan erstellen"));
    setMinimumSize(800, 579);
    // Kept as a replaceable function so that DoppeltUmbenennen needs no knowledge of the dialog;
    // an empty function there counts as "club not taken".
    VereinUmbenennen = [this](const QString& name, const QString& erklaerung) {
        return VereinsnameErfragen(this, name, erklaerung);
    };
    bauen();
    // As high as the pages need (the pairing page's list of every club), above the least size.
    setMinimumHeight(qMax(579, minimumSizeHint().height()));
    FormCreate();
}

// ---- Building the pages ---------------------------------------------------------------------

void TfrmErstStart::bauen() {
    auto* l = new QVBoxLayout(this);
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = startSeiteBauen();
    TabSheet2 = vereinsSeiteBauen();
    TabSheet4 = paarungsSeiteBauen();
    TabSheet7 = terminSeiteBauen();
    TabSheet6 = speicherSeiteBauen();
    TabSheet9 = teilnehmerSeiteBauen();
    TabSheet8 = rundenSeiteBauen();
    TabSheet10 = pokalTerminSeiteBauen();
    TabSheet11 = pokalSpeicherSeiteBauen();
    // The stack order follows this list, not the numbers in the names. Pages are chosen here by
    // widget through setCurrentWidget, so an index into the stack should not be relied on.
    for (QWidget* s : {TabSheet1, TabSheet2, TabSheet4, TabSheet7, TabSheet6, TabSheet9, TabSheet8,
                       TabSheet10, TabSheet11})
        PageControl1->addWidget(s);
    l->addWidget(PageControl1, 1);

    auto* unten = new QHBoxLayout;
    btnLigaBearbeiten =
        ui::namedButton(QStringLiteral("Spielplan bearbeiten"), QStringLiteral("btnLigaBearbeiten"), this);
    ui::setHint(btnLigaBearbeiten, QStringLiteral("bestehenden Spielplan laden und bearbeiten"));
    btnHilfe = ui::namedButton(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), this);
    ui::setHint(btnHilfe, QStringLiteral("Hilfe"));
    btnEnde = ui::namedButton(QStringLiteral("beenden"), QStringLiteral("btnEnde"), this);
    ui::setHint(btnEnde, QStringLiteral("beenden"));
    unten->addWidget(btnLigaBearbeiten);
    unten->addStretch(1);
    unten->addWidget(btnHilfe);
    unten->addWidget(btnEnde);
    l->addLayout(unten);

    connect(btnHilfe, &QPushButton::clicked, this, &TfrmErstStart::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TfrmErstStart::btnEndeClick);
    connect(btnLigaBearbeiten, &QPushButton::clicked, this, &TfrmErstStart::btnLigaBearbeitenClick);
}

// ---- Creation, activation, closing ------------------------------------------------------------

void TfrmErstStart::FormCreate() {
    // Brings fields and plan objects to the state of an empty wizard; the buttons switched off
    // below have nothing to work on yet.
    ErstBezeichnung.clear();
    EdBezeichnung->clear();
    Edit1->setText(QStringLiteral("0"));
    ErstVereinListe.clear();
    Plan.neu(QLatin1Char('S'), 0);
    Termine.keinSchema();
    PTermine.keinSchema();
    btnOK1->setEnabled(false);
    ZeitListenFuellen();
    btnKopie->setEnabled(false);
    btnWeitererPlan->setEnabled(false);

    PlatzListenFuellen(16);
    // Index 0 stands for the set flag and index 1 for the cleared one in both boxes, so their
    // entries must keep that order.
    cmbPktWertung->setCurrentIndex(StandardDreiPunkte ? 0 : 1);
    cmbTorWertung->setCurrentIndex(StandardTorDifferenz ? 0 : 1);
    SpielzeitenFuellen();

    QDir().mkpath(SpielplanVerz);
    StammListeFuellen();

    // The league: its mode, the kind "Standard" and the club counts 3 to 24 at "16".
    RadioButton1->setChecked(true);
    LigaPokalWaehlen(true);
    // Set after all the filling above, so that a wizard nobody has touched closes without the
    // question in FormCloseQuery.
    Gespeichert = true;
    PageControl1->setCurrentWidget(TabSheet1);
}

// Only the first showing activates: when a dialog of the wizard (the rename or the edit dialog)
// closes, the wizard stays on its page with what was entered, and only a save counts as saved.
void TfrmErstStart::firstShown() {
    FormActivate();
}

// Puts the wizard on its first page and marks it as saved. Calling this again later would hide
// unsaved entries from FormCloseQuery, which is why firstShown is its caller and not showEvent.
void TfrmErstStart::FormActivate() {
    Gespeichert = true;
    TerminSeite::anstossPruefen();
    PageControl1->setCurrentWidget(TabSheet1);
    if (RadioButton1->isEnabled()) RadioButton1->setFocus();
}

// True lets the window close. With unsaved entries any answer but Yes keeps it open.
bool TfrmErstStart::FormCloseQuery() {
    if (Gespeichert) return true;
    return ui::ask(
               QStringLiteral(
                   "Der bearbeitete Spielplan wurde noch nicht gespeichert!\n\nWenn Sie das Programm jetzt "
                   "beenden, gehen die bisher erfaßten Daten verloren!\n\nMöchten Sie das Programm "
                   "wirklich beenden?"),
               QStringLiteral("Spielplan speichern"), ui::Icon::Error, ui::Yes | ui::No, ui::No) == ui::Yes;
}

// Ends the editing mode with the window; BearbeitPlanID and PlanWerte keep their last values.
void TfrmErstStart::FormClose() {
    BearbeitModus = false;
}

void TfrmErstStart::showEvent(QShowEvent* e) {
    ui::Window::showEvent(e);
    Zentrieren();
}

void TfrmErstStart::resizeEvent(QResizeEvent* e) {
    ui::Window::resizeEvent(e);
    Zentrieren();
}

// Places the top left corner where a window of 800 by 600 would be centred, whatever the real
// size. On a 1920 by 1080 screen at the origin that is (560, 240); a second screen starting at x =
// 1920 gives 2480, because the screen's own origin is added.
void TfrmErstStart::Zentrieren() {
    const QScreen* s = screen() ? screen() : QApplication::primaryScreen();
    if (!s) return;
    const QRect r = s->geometry();
    move(r.x() + (r.width() - 800) / 2, r.y() + (r.height() - 600) / 2);
}

// Watches the mouse entering one of the three kind buttons to show the hint. The event is passed
// on to the base class in each case, so the buttons still react as usual.
bool TfrmErstStart::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Enter && (o == RadioButton3 || o == RadioButton4 || o == RadioButton5))
        ArtHinweisZeigen();
    return ui::Window::eventFilter(o, e);
}

void TfrmErstStart::btnHilfeClick() {
    HilfeAnzeigen(RadioButton1->isChecked() ? 17 : 18);
}

// Uses close() so that the button takes the same way as the title bar's close box, with its chance
// to refuse.
void TfrmErstStart::btnEndeClick() {
    close();
}

// The dialog writes its choice into the local `a`, which is read once the modal run has returned.
// A cancelled choice starts over with a new plan, otherwise the chosen league is taken into the
// wizard.
void TfrmErstStart::btnLigaBearbeitenClick() {
    BearbeitAuswahl a;
    a.BearbeitenAbgebrochen = false;
    ui::runModal<TfrmErstellenBearbeiten>(this, &a);
    if (a.BearbeitenAbgebrochen) {
        btnWeitererPlanClick();
        return;
    }
    BearbeitungUebernehmen(a);
}

void TfrmErstStart::gesperrtSchreiben(const std::function<void()>& schreiben) {
    const QList<QWidget*> gesperrt{PageControl1, btnLigaBearbeiten, btnHilfe, btnEnde};
    QList<bool> vorher;
    // Each widget's own state is remembered, because one of them may already be disabled. With
    // btnLigaBearbeiten off beforehand, `vorher` is true, false, true, true and the button stays
    // off afterwards.
    for (QWidget* w : gesperrt) {
        vorher << w->isEnabled();
        w->setEnabled(false);
    }
    setCloseBlocked(true);
    auto freigeben = [&] {
        setCloseBlocked(false);
        for (int i = 0; i < gesperrt.size(); ++i)
            gesperrt[i]->setEnabled(vorher[i]);
    };
    try {
        schreiben();
    } catch (...) {
        // Frees the window before the exception travels on, so that whoever reports the error
        // finds it usable; the bare throw keeps the original exception.
        freigeben();
        throw;
    }
    freigeben();
}

// Asks until the name is free or empty, since the new name may be taken as well: "A" exists, the
// answer "B" exists too, so the question comes again for "B", and an empty answer ends the loop.
// NeuerVereinsname holds the last answer and stays untouched when the first name is already free.
QString TfrmErstStart::DoppeltUmbenennen(QString name, const std::function<bool(const QString&)>& vorhanden) {
    while (!name.isEmpty() && vorhanden(name)) {
        NeuerVereinsname = VereinUmbenennen ? VereinUmbenennen(name, wizard::kDoppeltErklaerung) : QString();
        name = NeuerVereinsname;
    }
    return name;
}
