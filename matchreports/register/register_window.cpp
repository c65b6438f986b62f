/*
 * Shows a club's master players beside its register rows and moves players between the two, with a
 * floating panel for typing in a new one. The database work is left to Spielerregister; the
 * handlers here pick the club, ask before removing and bring the lists up to date.
 * VereinComboClick is the central refresh: it refills both lists for the club in VereinCombo, and
 * the bulk handlers end in it, directly or through vereinWaehlen. A click on a single player
 * changes just one line of the register list instead. Clubs are found by box index, so both club
 * boxes must keep the order of m_variante.vereine.
 */
#include "matchreports/register/register_window.h"

#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/ui/drag.h"
#include "platform/ui/window.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/list_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stamm {
namespace {

const QString kCaption = QStringLiteral("Spieler aus Stammdaten übernehmen");
const QString kErfassen = QStringLiteral("Spieler erfassen");

constexpr auto knopf = &ui::namedButton;

// Without autoFillBackground a child widget such as the title label would let its parent show
// through, and the Window colour set here would have no effect. Starting from the widget's own
// palette keeps its other colour roles.
void faerben(QWidget* w, ui::TColor hintergrund, ui::TColor schrift = ui::clBlack) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ui::color(hintergrund));
    p.setColor(QPalette::WindowText, ui::color(schrift));
    w->setPalette(p);
}

// The section order must match SpielerZeile::zeile(), because the click handlers read a line by
// position: part 0 is the name, 1 the first name and 3 the master number.
widgets::ListBox* liste(const QString& name, QWidget* parent) {
    auto* l = new widgets::ListBox(parent);
    l->setObjectName(name);
    l->setSections({{QStringLiteral("Name"), 120},
                    {QStringLiteral("Vorname"), 100},
                    {QStringLiteral("Passnummer"), 80},
                    {QStringLiteral("StammNr"), 60}}); // 50 cuts the caption in DejaVu Sans
    l->setMinimumSize(370, 300);
    return l;
}

// Qt reports the main Return key and the Enter key of the number pad as two different codes.
bool istEnter(QKeyEvent* k) {
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

} // namespace

// Creates the widgets first, connects them next and calls FormCreate last, since that fills boxes
// and lists and needs them all to exist. The settings are kept as a copy in m_variante, so the
// caller may pass a temporary, as TBerichtStamm does.
UebernahmeFenster::UebernahmeFenster(const Variante& variante, QWidget* parent)
    : ui::Window(parent), m_variante(variante), m_register(variante.planId, variante.spielzeit) {
    setWindowTitle(kCaption);
    // The same help number stands in btnHilfeClick; change both together.
    setHilfeKontext(this, 44);
    faerben(this, ui::kWindowColour);
    auto* haupt = new QVBoxLayout(this);

    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Verein"), this));
    VereinCombo = new QComboBox(this);
    VereinCombo->setObjectName(QStringLiteral("VereinCombo"));
    VereinCombo->setMinimumWidth(250);
    oben->addWidget(VereinCombo);
    oben->addSpacing(16);
    AktivCheck = new QCheckBox(QStringLiteral("nur aktive Spieler anzeigen"), this);
    AktivCheck->setObjectName(QStringLiteral("AktivCheck"));
    oben->addWidget(AktivCheck);
    oben->addStretch();
    haupt->addLayout(oben);

    auto* mitte = new QGridLayout;
    mitte->addWidget(new QLabel(QStringLiteral("Spieler in den Stammdaten"), this), 0, 0);
    mitte->addWidget(new QLabel(QStringLiteral("Spieler in der Staffel"), this), 0, 1);
    StammListe = liste(QStringLiteral("StammListe"), this);
    StaffelListe = liste(QStringLiteral("StaffelListe"), this);
    mitte->addWidget(StammListe, 1, 0);
    mitte->addWidget(StaffelListe, 1, 1);
    btnAlleUebernehmen = knopf(QStringLiteral("alle angezeigte Spieler übernehmen"),
                               QStringLiteral("btnAlleUebernehmen"), this);
    btnUebernehmen = knopf(QStringLiteral("alle Spieler ALLER VEREINE übernehmen"),
                           QStringLiteral("btnUebernehmen"), this);
    btnAlleLoeschen =
        knopf(QStringLiteral("alle angezeigte Spieler entfernen"), QStringLiteral("btnAlleLoeschen"), this);
    btnEntfernen =
        knopf(QStringLiteral("alle Spieler ALLER VEREINE entfernen"), QStringLiteral("btnEntfernen"), this);
    mitte->addWidget(btnAlleUebernehmen, 2, 0);
    mitte->addWidget(btnAlleLoeschen, 2, 1);
    mitte->addWidget(btnUebernehmen, 3, 0);
    mitte->addWidget(btnEntfernen, 3, 1);
    // The stretch factor gives spare window height to the lists, while the club row above and the
    // button row below keep theirs.
    haupt->addLayout(mitte, 1);

    auto* unten = new QHBoxLayout;
    btnSpielerErfassen =
        knopf(QStringLiteral("Spieler erfassen"), QStringLiteral("btnSpielerErfassen"), this);
    btnHilfe = knopf(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), this);
    btnEnde = knopf(QStringLiteral("beenden"), QStringLiteral("btnEnde"), this);
    unten->addWidget(btnSpielerErfassen);
    unten->addStretch();
    unten->addWidget(btnHilfe);
    unten->addWidget(btnEnde);
    haupt->addLayout(unten);

    // Quick entry: a floating panel above the lists.
    SpielerPanel = new QFrame(this);
    SpielerPanel->setObjectName(QStringLiteral("SpielerPanel"));
    SpielerPanel->setFrameShape(QFrame::Box);
    faerben(SpielerPanel, ui::kPanelColour);
    auto* pl = new QVBoxLayout(SpielerPanel);
    // The thin margin lets the coloured title strip reach the frame; the form and the buttons
    // bring their own 8 pixels at the sides.
    pl->setContentsMargins(1, 1, 1, 6);
    auto* titel = new QLabel(QStringLiteral("schnelle Spielererfassung"), SpielerPanel);
    titel->setObjectName(QStringLiteral("lblSpielerPanel"));
    titel->setMargin(3);
    faerben(titel, ui::kTitleColour, ui::clWhite);
    {
        QFont f = titel->font();
        f.setBold(true);
        titel->setFont(f);
    }
    ui::attachPanelDrag(titel, SpielerPanel);
    pl->addWidget(titel);
    auto* form = new QGridLayout;
    form->setContentsMargins(8, 4, 8, 4);
    // Puts a caption in column 0 and its field in column 1 of grid row r. It captures by
    // reference, so it may be used only inside this constructor.
    auto zeile = [&](int r, const QString& text, QWidget* w) {
        form->addWidget(new QLabel(text, SpielerPanel), r, 0);
        form->addWidget(w, r, 1);
    };
    edPassnummer = new QLineEdit(SpielerPanel);
    edPassnummer->setObjectName(QStringLiteral("edPassnummer"));
    edPassnummer->setMaxLength(12);
    VereinCombo1 = new QComboBox(SpielerPanel);
    VereinCombo1->setObjectName(QStringLiteral("VereinCombo1"));
    VereinCombo1->setMinimumWidth(ui::nameBoxWidth(VereinCombo1)); // club names of full length
    edName = new QLineEdit(SpielerPanel);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setMaxLength(30);
    edVorname = new QLineEdit(SpielerPanel);
    edVorname->setObjectName(QStringLiteral("edVorname"));
    edVorname->setMaxLength(20);
    edGebDat = new widgets::DateEdit(SpielerPanel);
    edGebDat->setObjectName(QStringLiteral("edGebDat"));
    edSpBerPflicht = new widgets::DateEdit(SpielerPanel);
    edSpBerPflicht->setObjectName(QStringLiteral("edSpBerPflicht"));
    edSpBerFreund = new widgets::DateEdit(SpielerPanel);
    edSpBerFreund->setObjectName(QStringLiteral("edSpBerFreund"));
    edAktiv = new QCheckBox(QStringLiteral("aktiv"), SpielerPanel);
    edAktiv->setObjectName(QStringLiteral("edAktiv"));
    zeile(0, QStringLiteral("Passnummer"), edPassnummer);
    zeile(1, QStringLiteral("Verein"), VereinCombo1);
    zeile(2, QStringLiteral("Name"), edName);
    zeile(3, QStringLiteral("Vorname"), edVorname);
    zeile(4, QStringLiteral("Geburtsdatum"), edGebDat);
    zeile(5, QStringLiteral("Spielberechtigung Pflichtspiele"), edSpBerPflicht);
    zeile(6, QStringLiteral("Spielberechtigung Freundschaftsspiele"), edSpBerFreund);
    form->addWidget(edAktiv, 7, 1);
    pl->addLayout(form);
    btnStammStaffel = knopf(QStringLiteral("Spieler in Stamm- und Staffeldaten speichern"),
                            QStringLiteral("btnStammStaffel"), SpielerPanel);
    btnStamm =
        knopf(QStringLiteral("Spieler in Stammdaten speichern"), QStringLiteral("btnStamm"), SpielerPanel);
    btnSchliessen = knopf(QStringLiteral("schließen"), QStringLiteral("btnSchliessen"), SpielerPanel);
    // Each button gets a row layout of its own just to carry the side margins, which the panel's
    // outer layout lacks.
    for (QPushButton* b : {btnStammStaffel, btnStamm, btnSchliessen}) {
        auto* z = new QHBoxLayout;
        z->setContentsMargins(8, 0, 8, 0);
        z->addWidget(b);
        pl->addLayout(z);
    }
    // The panel belongs to no layout of the window, so it has to be sized here and placed by hand
    // in btnSpielerErfassenClick, which also shows it.
    SpielerPanel->adjustSize();
    SpielerPanel->hide();
    ui::opensForTyping(SpielerPanel, edPassnummer);

    // A change of club and a change of the active filter lead to the same refresh; Qt drops the
    // signal arguments that the slot does not take.
    connect(VereinCombo, &QComboBox::currentIndexChanged, this, &UebernahmeFenster::VereinComboClick);
    connect(AktivCheck, &QCheckBox::toggled, this, &UebernahmeFenster::VereinComboClick);
    connect(StammListe, &widgets::ListBox::entryClicked, this, &UebernahmeFenster::StammListeClick);
    connect(StaffelListe, &widgets::ListBox::entryClicked, this, &UebernahmeFenster::StaffelListeClick);
    // The filter adds the keyboard way to the mouse clicks connected above; see eventFilter.
    StammListe->installEventFilter(this);
    StaffelListe->installEventFilter(this);
    connect(btnAlleUebernehmen, &QPushButton::clicked, this, &UebernahmeFenster::btnAlleUebernehmenClick);
    connect(btnUebernehmen, &QPushButton::clicked, this, &UebernahmeFenster::btnUebernehmenClick);
    connect(btnAlleLoeschen, &QPushButton::clicked, this, &UebernahmeFenster::btnAlleLoeschenClick);
    connect(btnEntfernen, &QPushButton::clicked, this, &UebernahmeFenster::btnEntfernenClick);
    connect(btnSpielerErfassen, &QPushButton::clicked, this, &UebernahmeFenster::btnSpielerErfassenClick);
    connect(edPassnummer, &QLineEdit::editingFinished, this, &UebernahmeFenster::edPassnummerExit);
    connect(btnStammStaffel, &QPushButton::clicked, this, &UebernahmeFenster::btnStammStaffelClick);
    connect(btnStamm, &QPushButton::clicked, this, &UebernahmeFenster::btnStammClick);
    connect(btnSchliessen, &QPushButton::clicked, this, &UebernahmeFenster::btnSchliessenClick);
    connect(btnHilfe, &QPushButton::clicked, this, &UebernahmeFenster::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &UebernahmeFenster::btnEndeClick);

    FormCreate();
}

UebernahmeFenster::~UebernahmeFenster() = default;

// Fills the club boxes and sets the opening state. The signals of VereinCombo and AktivCheck are
// blocked meanwhile, because the first item added to an empty combo box becomes the current one
// and would start a refresh, as would setChecked. The lists are thus loaded once, by the call at
// the end.
void UebernahmeFenster::FormCreate() {
    const QSignalBlocker b1(VereinCombo), b2(AktivCheck);
    for (const StammVerein& v : m_variante.vereine) {
        VereinCombo->addItem(v.Name);
        VereinCombo1->addItem(v.Name);
    }
    const int n = int(m_variante.vereine.size());
    // With 10 clubs and zusatzZeilen 1 the drop-down shows up to 11 lines. The lower limit of 1
    // matters when there are no clubs and zusatzZeilen is 0.
    VereinCombo->setMaxVisibleItems(qMax(1, n + m_variante.zusatzZeilen));
    if (m_variante.beideBoxenLaenge) VereinCombo1->setMaxVisibleItems(qMax(1, n + m_variante.zusatzZeilen));
    AktivCheck->setChecked(m_variante.nurAktiveAmAnfang);
    VereinCombo->setCurrentIndex(n > 0 ? 0 : -1);
    VereinComboClick();
}

// With nothing selected the index is -1, and value() then returns a default StammVerein. Its
// StaffNr of 0 is what the callers test for as "no club".
StammVerein UebernahmeFenster::gewaehlterVerein() const {
    return m_variante.vereine.value(VereinCombo->currentIndex());
}

// The club for the quick entry, which the user can set independently of the club whose lists are
// shown. Without a selection it is a default StammVerein, as above.
StammVerein UebernahmeFenster::schnellVerein() const {
    return m_variante.vereine.value(VereinCombo1->currentIndex());
}

// Setting the index a box already has emits no signal, so relying on the signal would skip the
// refresh when the first club is already selected. Blocking it and calling the refresh directly
// gives exactly one refresh in both cases.
void UebernahmeFenster::vereinWaehlen(int index) {
    const QSignalBlocker b(VereinCombo);
    VereinCombo->setCurrentIndex(index);
    VereinComboClick();
}

// Reads both lists anew from the database. They are cleared before the club is checked, so that
// they stand empty when no club is selected.
void UebernahmeFenster::VereinComboClick() {
    StammListe->clearItems();
    StaffelListe->clearItems();
    const StammVerein v = gewaehlterVerein();
    if (v.StaffNr <= 0) return;
    // The active filter applies to the master list alone; the register list shows the club's rows
    // whatever AktivCheck says.
    for (const SpielerZeile& z : m_register.stammListe(v.StammNr, AktivCheck->isChecked()))
        StammListe->addItem(z.zeile());
    for (const SpielerZeile& z : m_register.staffelListe(v))
        StaffelListe->addItem(z.zeile());
    // Names of full length show whole: the name sections widen (and never narrow again, so that
    // the lists keep still while the user goes through the clubs), the window with them.
    for (widgets::ListBox* l : {StammListe, StaffelListe}) {
        // The current width goes in as the lower limit: a name section widened from 120 to 150 for
        // one club stays at 150 for the next.
        l->fitSectionWidth(0, l->sectionWidth(0));
        l->fitSectionWidth(1, l->sectionWidth(1));
        l->setMinimumWidth(qMax(l->minimumWidth(), l->fullWidth()));
    }
}

// Takes the clicked master player into the register for the selected club. SpielerHinzuFuegen
// refuses a player who is already in the plan's register, even under another club, and then no
// line is added, so the list gets no duplicate. On success the line is copied across without
// reading the lists again.
void UebernahmeFenster::StammListeClick(int index) {
    if (index < 0 || index >= StammListe->count()) return;
    const int nr = StammListe->part(index, 3).toInt();
    // toInt gives 0 for a text that is no number, so a line without a usable master number is
    // ignored.
    if (nr <= 0) return;
    if (m_register.SpielerHinzuFuegen(nr, gewaehlterVerein())) StaffelListe->addItem(StammListe->item(index));
}

// The index check also covers a call from the keyboard while no line is selected. "No" is passed
// as the last button argument, and any answer other than "Yes" leaves the player in the register.
void UebernahmeFenster::StaffelListeClick(int index) {
    if (index < 0 || index >= StaffelListe->count()) return;
    // A slip of the mouse must not remove a player: ask first.
    if (ui::ask(QStringLiteral("Soll der Spieler ") + StaffelListe->part(index, 0) + QLatin1Char(' ') +
                    StaffelListe->part(index, 1) + QStringLiteral(" aus den Staffeldaten entfernt werden ?"),
                kCaption, ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    // The master number has to be read before the line is removed, since the line is the only
    // place it is held here.
    m_register.SpielerEntfernen(StaffelListe->part(index, 3).toInt());
    StaffelListe->removeItem(index);
}

// Enter does the same as a click in either list; Delete works in the register list only. Returning
// true keeps the list from handling the key a second time, while other events go on to the base
// class. The handlers check the index themselves, so it is passed on as it is.
bool UebernahmeFenster::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && (o == StammListe || o == StaffelListe)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == StammListe && istEnter(k)) {
            StammListeClick(StammListe->itemIndex());
            return true;
        }
        if (o == StaffelListe && (istEnter(k) || k->key() == Qt::Key_Delete)) {
            StaffelListeClick(StaffelListe->itemIndex());
            return true;
        }
    }
    return ui::Window::eventFilter(o, e);
}

// Passes the state of AktivCheck on, so that the players taken over are chosen by the same filter
// as the master list on screen. Players already in the register are skipped by alleUebernehmen.
// The hourglass lives until the function returns and so covers the refresh too.
void UebernahmeFenster::btnAlleUebernehmenClick() {
    const StammVerein v = gewaehlterVerein();
    if (v.StaffNr <= 0) return;
    ui::Hourglass busy;
    m_register.alleUebernehmen(v, AktivCheck->isChecked());
    VereinComboClick();
}

// Works through the clubs of the plan, not just the one shown, with the active filter applied to
// each. The inner block ends the hourglass before the window goes to the first club.
void UebernahmeFenster::btnUebernehmenClick() {
    if (m_variante.vereine.isEmpty()) return;
    {
        ui::Hourglass busy;
        m_register.alleVereineUebernehmen(m_variante.vereine, AktivCheck->isChecked());
    }
    vereinWaehlen(0);
}

// An empty register list ends the handler before the question, as there is nothing to remove.
void UebernahmeFenster::btnAlleLoeschenClick() {
    const StammVerein v = gewaehlterVerein();
    if (v.StaffNr <= 0 || StaffelListe->count() == 0) return;
    if (ui::ask(QStringLiteral("Sollen alle angezeigten Spieler von ") + v.Name +
                    QStringLiteral(" aus den Staffeldaten entfernt werden ?"),
                kCaption, ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    m_register.alleEntfernen(v);
    VereinComboClick();
}

// Unlike btnAlleLoeschenClick this does not look at the register list first, because that shows
// one club only and says nothing about the others. The question comes before the hourglass, so the
// user answers it with the normal cursor.
void UebernahmeFenster::btnEntfernenClick() {
    if (m_variante.vereine.isEmpty()) return;
    if (ui::ask(QStringLiteral("Sollen die Spieler ALLER VEREINE aus den Staffeldaten entfernt werden ?"),
                kCaption, ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    {
        ui::Hourglass busy;
        m_register.alleVereineEntfernen(m_variante.vereine);
    }
    vereinWaehlen(0);
}

// Opens the quick entry with cleared fields, so nothing of the previous player is carried over.
// The index can be copied from one club box to the other because FormCreate fills both in the same
// order.
void UebernahmeFenster::btnSpielerErfassenClick() {
    VereinCombo1->setCurrentIndex(VereinCombo->currentIndex());
    for (QLineEdit* e : {edPassnummer, edName, edVorname})
        e->clear();
    for (widgets::DateEdit* d : {edGebDat, edSpBerPflicht, edSpBerFreund})
        d->clearDate();
    edAktiv->setChecked(true);
    SpielerPanel->adjustSize();
    // Centres the panel across the window: at a window width of 900 and a panel width of 400 it
    // starts at 250. A panel wider than the window starts at 0, so its left edge stays visible.
    SpielerPanel->move(qMax(0, (width() - SpielerPanel->width()) / 2), 40);
    SpielerPanel->raise();
    SpielerPanel->show();
}

// Runs when the field loses the focus or Enter is pressed. It only informs: a number already in
// use does not prevent saving. The lookup covers the master players of all clubs, and an empty
// number is not looked up.
void UebernahmeFenster::edPassnummerExit() {
    const QString pass = edPassnummer->text();
    if (pass.isEmpty()) return;
    const QString wer = Spielerregister::passnummerVergeben(pass);
    if (wer.isEmpty()) return;
    ui::ask(QStringLiteral("Ein Spieler mit der Passnummer ") + pass +
                QStringLiteral("  wurde bereits erfaßt (") + wer + QStringLiteral(") !"),
            QStringLiteral("schnelle Spielererfassung"), ui::Icon::Warning, ui::Ok);
}

// Reads the fields as they stand, which also works once the panel is hidden. StammSpeichern and
// StaffelSpeichern each call it, so the fields must not change between the two if both rows are to
// hold the same data.
Schnellerfassung UebernahmeFenster::erfassung() const {
    Schnellerfassung e;
    e.Passnummer = edPassnummer->text();
    e.Name = edName->text();
    e.Vorname = edVorname->text();
    e.GebDat = edGebDat->date();
    e.SpielBerPflicht = edSpBerPflicht->date();
    e.SpielBerFreund = edSpBerFreund->date();
    e.Aktiv = edAktiv->isChecked();
    e.verein = schnellVerein();
    return e;
}

// A missing name stops the saving and gives 0. A missing pass number only brings a warning, and
// only if the variant asks for it; the player is stored all the same.
int UebernahmeFenster::StammSpeichern() {
    if (edName->text().isEmpty()) {
        ui::ask(QStringLiteral("Geben Sie einen Namen ein !\nSpieler wurde NICHT gespeichert."), kErfassen,
                ui::Icon::Error, ui::Ok);
        return 0;
    }
    if (m_variante.passnummerWarnung && edPassnummer->text().isEmpty())
        ui::ask(QStringLiteral(
                    "Sie haben für diesen Spieler keine Passnummer erfaßt.\nVervollständigen Sie die die "
                    "Spielerdaten in der Stammdatenerfassung !!"),
                kErfassen, ui::Icon::Warning, ui::Ok);
    return Spielerregister::StammSpeichern(erfassung());
}

// The row goes to the club chosen in VereinCombo1, which may differ from the club whose lists are
// shown.
void UebernahmeFenster::StaffelSpeichern(int stammNr) {
    m_register.StaffelSpeichern(erfassung(), stammNr);
}

void UebernahmeFenster::btnStammStaffelClick() {
    SpielerPanel->hide();
    const int nr = StammSpeichern();
    StaffelSpeichern(nr);
    VereinComboClick();
}

void UebernahmeFenster::btnStammClick() {
    SpielerPanel->hide();
    StammSpeichern();
}

void UebernahmeFenster::btnSchliessenClick() {
    SpielerPanel->hide();
}

void UebernahmeFenster::btnHilfeClick() {
    HilfeAnzeigen(44);
}

void UebernahmeFenster::btnEndeClick() {
    close();
}

} // namespace stamm
