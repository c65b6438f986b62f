/*
 * Shows the cup schedule one round at a time and turns clicks, keys and drags into calls on
 * m_logik, which holds the games, the round dates and the shown round, AktRunde. The constructor
 * builds the widgets, connects them, then opens the logic and fills the lists. An edit handler
 * typically passes the selected line indexes to m_logik and then calls RundeZeigen, which redraws
 * everything from the logic, so the widgets hold no schedule data of their own. Selections are
 * plain line numbers and lose their meaning when the round changes, so they are cleared before
 * another round is drawn. Edits are stored before the planner or the names dialog opens and again
 * on closing.
 */
#include "cup/editor/editor_window.h"

#include "core/competition/holiday_calendar.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "cup/editor/kickoff_dialog.h"
#include "cup/editor/names_dialog.h"
#include "cup/model/cup_print.h"
#include "cup/planner/planner_window.h"
#include "cup/round_panel.h"
#include "platform/ui/ui.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/list_box.h"

#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const ui::PictureButtonLook kKlein = ui::PictureButtonLook().sized(22);
// The calendar starts its drags with this type and DatumAblage accepts no other, so both must use
// this same constant.
const QString kMime = QStringLiteral("application/x-zeltra-datum");

// The round-date label takes the date dragged from the calendar.
class DatumAblage : public QObject {
public:
    // An event filter makes the label a drop target without a subclass of its own. The filter is a
    // child of the target and is deleted with it. The drop itself delivers no date: the callback
    // takes no argument, and its receiver reads the date from the calendar.
    DatumAblage(QWidget* ziel, std::function<void()> abgelegt) : QObject(ziel), m_abgelegt(std::move(abgelegt)) {
        ziel->setAcceptDrops(true);
        ziel->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        // Qt delivers move and drop events to a widget only after it has accepted the enter event,
        // so enter and move are answered alike. Both event classes derive from QDropEvent, which
        // makes the one cast valid.
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasFormat(kMime)) d->acceptProposedAction();
            // Drag events end here even when the format is foreign; they then stay unaccepted and
            // the label does not see them.
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasFormat(kMime)) {
                d->acceptProposedAction();
                m_abgelegt();
            }
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_abgelegt;
};

} // namespace

TPokalBearbStart::TPokalBearbStart(QWidget* parent) : ui::Window(parent) {
    // Must come before Oeffnen further down: without an asker, messages stay hidden and questions
    // count as closed without a choice.
    m_logik.setFragen(ui::asker());
    setWindowTitle(QStringLiteral("ZELTRA 6.0 - Pokal-Spielplan bearbeiten"));
    setMinimumSize(1000, 700);
    resize(1000, 700);
    ui::setBackground(this, ui::kWindowColour);
    // The same help topic number is used in btnHilfeClick; change both together.
    setHilfeKontext(this, 23);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 0, 8, 4);
    menu = new QMenuBar(this);
    lay->setMenuBar(menu);
    QMenu* datei = menu->addMenu(QStringLiteral("&Datei"));
    QAction* drucken = datei->addAction(QStringLiteral("Spielplan &drucken"));
    drucken->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    connect(drucken, &QAction::triggered, this, &TPokalBearbStart::btnDruckClick);
    connect(datei->addAction(QStringLiteral("&beenden")), &QAction::triggered, this, &TPokalBearbStart::btnEndeClick);
    QMenu* bearb = menu->addMenu(QStringLiteral("&bearbeiten"));
    connect(bearb->addAction(QStringLiteral("&Heimrecht tauschen")), &QAction::triggered, this,
            &TPokalBearbStart::btnHeimRechtClick);
    connect(bearb->addAction(QStringLiteral("&Anstoßzeit Verein")), &QAction::triggered, this,
            &TPokalBearbStart::btnAnstossClick);
    connect(bearb->addAction(QStringLiteral("&Vereinsnamen, Spieldauer ändern")), &QAction::triggered, this,
            &TPokalBearbStart::VereinsnamenSpieldauerndern1Click);

    Label1 = new QLabel(this);
    QFont fett = Label1->font();
    fett.setBold(true);
    QFont gross = fett;
    gross.setPointSize(gross.pointSize() + 2);
    Label1->setFont(gross);
    lay->addWidget(Label1);

    auto* oben = new QHBoxLayout;
    lay->addLayout(oben, 1);
    auto* links = new QVBoxLayout;
    oben->addLayout(links);

    // Round.
    auto* rundeBox = new QGroupBox(this);
    auto* rl = new QGridLayout(rundeBox);
    rl->addWidget(new QLabel(QStringLiteral("Runde"), rundeBox), 0, 0);
    // The panel owns its buttons and the round box. The members below are aliases into it, while
    // the clicks arrive through the panel's own signals.
    auto* runden = new pokal::RundenPanel(pokal::RundenPanel::Form::Zeile, rundeBox);
    btnErsterTag = runden->erste;
    btnTagZurueck = runden->zurueck;
    cbSpieltag = runden->auswahl;
    btnTagVor = runden->vor;
    btnLetzterTag = runden->letzte;
    rl->addWidget(runden, 0, 1, 1, 3);
    SpTagLabel = new QLabel(rundeBox);
    SpTagLabel->setFont(fett);
    rl->addWidget(SpTagLabel, 1, 0, 1, 4);
    rl->addWidget(new QLabel(QStringLiteral("Spieltagdatum"), rundeBox), 2, 0);
    lblSpTagDatum = new widgets::Panel(rundeBox);
    lblSpTagDatum->setColor(ui::color(ui::clWhite));
    lblSpTagDatum->setLowered(true);
    lblSpTagDatum->setMinimumWidth(90);
    ui::setHint(lblSpTagDatum, QStringLiteral("Spieltagdatum|Klicken markiert das Datum; ein Klick in den Kalender "
                                              "oder das Ziehen des Kalenders hierher setzt es"));
    rl->addWidget(lblSpTagDatum, 2, 1);
    btnSpieltagDatumLoeschen = new QPushButton(QStringLiteral("löschen"), rundeBox);
    rl->addWidget(btnSpieltagDatumLoeschen, 2, 2);
    rl->addWidget(new QLabel(QStringLiteral("Anstoßzeit"), rundeBox), 3, 0);
    edZeit = new widgets::TimeEdit(rundeBox);
    edZeit->setMaxLength(5);
    edZeit->setInputMask(QString());
    edZeit->setMaximumWidth(60);
    rl->addWidget(edZeit, 3, 1);
    btnAnstosszeitSpeichern = new QPushButton(QStringLiteral("übernehmen"), rundeBox);
    rl->addWidget(btnAnstosszeitSpeichern, 3, 2);
    btnZeitLoeschen = new QPushButton(QStringLiteral("Zeit löschen"), rundeBox);
    rl->addWidget(btnZeitLoeschen, 4, 1);
    btnDatumLoeschen = new QPushButton(QStringLiteral("Datum löschen"), rundeBox);
    rl->addWidget(btnDatumLoeschen, 4, 2);
    links->addWidget(rundeBox);

    // Calendar.
    auto* kalBox = new QGroupBox(this);
    auto* kl = new QVBoxLayout(kalBox);
    ComboBundesland = new QComboBox(kalBox);
    ComboBundesland->addItems(Bundeslaender());
    kl->addWidget(ComboBundesland);
    auto* kn = new QHBoxLayout;
    btnJahrZurueck =
        ui::pictureButton(kalBox, ui::pic::Erster, QStringLiteral("ein Jahr zurück"), {}, kKlein);
    btnMonatZurueck =
        ui::pictureButton(kalBox, ui::pic::Zurueck, QStringLiteral("einen Monat zurück"), {}, kKlein);
    MonatJahrLabel = new QLabel(kalBox);
    MonatJahrLabel->setAlignment(Qt::AlignCenter);
    MonatJahrLabel->setFont(fett);
    btnMonatVor = ui::pictureButton(kalBox, ui::pic::Vor, QStringLiteral("einen Monat vor"), {}, kKlein);
    btnJahrVor = ui::pictureButton(kalBox, ui::pic::Letzter, QStringLiteral("ein Jahr vor"), {}, kKlein);
    kn->addWidget(btnJahrZurueck);
    kn->addWidget(btnMonatZurueck);
    kn->addWidget(MonatJahrLabel, 1);
    kn->addWidget(btnMonatVor);
    kn->addWidget(btnJahrVor);
    kl->addLayout(kn);
    Kalender = new FeiertagsKalender(FeiertagsKalender::editorFarben(), kalBox);
    Kalender->setGridVisible(true);
    // Dragging the calendar carries kMime, which is what the filter on lblSpTagDatum looks for.
    Kalender->setZiehen(kMime);
    // The four buttons above and MonatJahrLabel replace the built-in navigation bar.
    Kalender->setNavigationBarVisible(false);
    Kalender->setMinimumSize(280, 180);
    kl->addWidget(Kalender);
    Label6 = new QLabel(kalBox);
    Label6->setFont(fett);
    FeierTagLabel = new QLabel(kalBox);
    auto* kd = new QHBoxLayout;
    kd->addWidget(Label6);
    kd->addWidget(FeierTagLabel, 1);
    kl->addLayout(kd);
    links->addWidget(kalBox);
    links->addStretch();

    // Games of the round.
    auto* rechts = new QVBoxLayout;
    oben->addLayout(rechts, 1);
    LstAnzeige = new widgets::ListBox(this);
    // The sections follow the field order of EditorLogik::zeilen(). Width 0 hides a field but
    // keeps its place in the line. Other methods address fields by number: 1 is the date, 2 the
    // time, 7 the pitch and 9 the referee, so inserting a section means adjusting those numbers
    // too.
    LstAnzeige->setSections({{QStringLiteral("Spiel-Nr."), 55},
                             {QStringLiteral("Datum"), 75},
                             {QStringLiteral("Zeit"), 45},
                             {QStringLiteral("V1"), 0},
                             {QStringLiteral("Heim"), 150},
                             {QStringLiteral("Auswärts"), 150},
                             {QStringLiteral("PlatzNr"), 0},
                             {QStringLiteral("Platz"), 130},
                             {QStringLiteral("SchiriNr"), 0},
                             {QStringLiteral("Schiedsrichter"), 130},
                             {QStringLiteral("ErgText"), 0}});
    // The clubs, the pitch and the referee share the width left by number, date and time.
    LstAnzeige->setSharedSections({4, 5, 7, 9});
    LstAnzeige->setMultiSelect(true);
    LstAnzeige->setContextMenuPolicy(Qt::CustomContextMenu);
    rechts->addWidget(LstAnzeige, 3);
    popup = new QMenu(this);
    connect(popup->addAction(QStringLiteral("Platz löschen")), &QAction::triggered, this,
            &TPokalBearbStart::btnPlatzLoeschenClick);
    connect(popup->addAction(QStringLiteral("Schiedsrichter löschen")), &QAction::triggered, this,
            &TPokalBearbStart::btnSchiriLoeschenClick);
    connect(popup->addAction(QStringLiteral("alles markieren")), &QAction::triggered, this,
            &TPokalBearbStart::btnAllesMarkierenClick);
    connect(popup->addAction(QStringLiteral("Markierung löschen")), &QAction::triggered, this,
            &TPokalBearbStart::btnMarkierungLoeschenClick);
    // The menu position is mapped through the viewport because scroll areas report context menu
    // positions in viewport coordinates.
    connect(LstAnzeige, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popup->popup(LstAnzeige->viewport()->mapToGlobal(p)); });
    auto* frei = new QHBoxLayout;
    frei->addWidget(new QLabel(QStringLiteral("spielfrei:"), this));
    LblSpielfrei = new QLabel(this);
    LblSpielfrei->setWordWrap(true);
    frei->addWidget(LblSpielfrei, 1);
    rechts->addLayout(frei);

    // Pitches and referees share one place.
    auto* pr = new QHBoxLayout;
    auto* stapel = new QStackedWidget(this);
    // Pitch list and referee list are pages of one stack. btnPlatzAnzeigenClick and
    // btnSchiriAnzeigenClick find the stack again as the parent of these pages, so the pages must
    // stay its direct children.
    Panel4 = new QWidget(stapel);
    auto* p4 = new QVBoxLayout(Panel4);
    p4->setContentsMargins(0, 0, 0, 0);
    LstPlatz = new widgets::ListBox(Panel4);
    LstPlatz->setSections({{QStringLiteral("PlLfdNr"), 0}, {QStringLiteral("Platz"), 260}, {QStringLiteral("PlVerein"), 0}});
    p4->addWidget(LstPlatz);
    Panel10 = new QWidget(stapel);
    auto* p10 = new QVBoxLayout(Panel10);
    p10->setContentsMargins(0, 0, 0, 0);
    LstSchiri = new widgets::ListBox(Panel10);
    LstSchiri->setSections({{QStringLiteral("SRLfdNr"), 0},
                            {QStringLiteral("Name"), 140},
                            {QStringLiteral("Vorname"), 120},
                            {QStringLiteral("SRNummer"), 0}});
    LstSchiri->setSharedSections({1, 2});
    p10->addWidget(LstSchiri);
    stapel->addWidget(Panel4);
    stapel->addWidget(Panel10);
    pr->addWidget(stapel, 1);
    auto* prk = new QVBoxLayout;
    btnPlatzAnzeigen = new QPushButton(QStringLiteral("Plätze anzeigen"), this);
    btnSchiriAnzeigen = new QPushButton(QStringLiteral("Schiedsrichter anzeigen"), this);
    btnPlatzVorschlag = new QPushButton(QStringLiteral("Plätze vorschlagen"), this);
    btnPlatzLoeschen = new QPushButton(QStringLiteral("Platz löschen"), this);
    btnSchiriLoeschen = new QPushButton(QStringLiteral("Schiedsrichter löschen"), this);
    for (QPushButton* b : {btnPlatzAnzeigen, btnSchiriAnzeigen, btnPlatzVorschlag, btnPlatzLoeschen, btnSchiriLoeschen})
        prk->addWidget(b);
    prk->addStretch();
    pr->addLayout(prk);
    auto* such = new QGroupBox(QStringLiteral("Spiel suchen"), this);
    auto* sl = new QVBoxLayout(such);
    cbHeim = new QComboBox(such);
    cbAusw = new QComboBox(such);
    btnSpielSuchen = new QPushButton(ui::buttonIcon(ui::pic::Suchen), QStringLiteral("Spiel suchen"), such);
    sl->addWidget(cbHeim);
    sl->addWidget(cbAusw);
    sl->addWidget(btnSpielSuchen);
    sl->addStretch();
    pr->addWidget(such);
    rechts->addLayout(pr, 2);

    auto* knoepfe = new QHBoxLayout;
    btnDruck = new QPushButton(ui::buttonIcon(ui::pic::Drucken), QStringLiteral("Spielplan drucken"), this);
    btnPlanen = new QPushButton(ui::buttonIcon(ui::pic::PokalLaden), QStringLiteral("Pokalrunde planen"), this);
    btnAnstoss = new QPushButton(QStringLiteral("Anstoßzeit Verein"), this);
    btnDatenAendern = new QPushButton(QStringLiteral("Vereinsnamen, Spieldauer"), this);
    btnHeimRecht = new QPushButton(QStringLiteral("Heimrecht tauschen"), this);
    btnHilfe = new QPushButton(ui::buttonIcon(ui::pic::Hilfe), QStringLiteral("Hilfe"), this);
    btnEnde = new QPushButton(ui::buttonIcon(ui::pic::Beenden), QStringLiteral("beenden"), this);
    for (QPushButton* b : {btnDruck, btnPlanen, btnAnstoss, btnDatenAendern, btnHeimRecht})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    knoepfe->addWidget(btnHilfe);
    knoepfe->addWidget(btnEnde);
    lay->addLayout(knoepfe);
    statusBar();

    connect(runden, &pokal::RundenPanel::rundeGewaehlt, this, &TPokalBearbStart::cbSpieltagClick);
    connect(runden, &pokal::RundenPanel::ersteGewaehlt, this, &TPokalBearbStart::btnErsterTagClick);
    connect(runden, &pokal::RundenPanel::zurueckGewaehlt, this, &TPokalBearbStart::btnTagZurueckClick);
    connect(runden, &pokal::RundenPanel::vorGewaehlt, this, &TPokalBearbStart::btnTagVorClick);
    connect(runden, &pokal::RundenPanel::letzteGewaehlt, this, &TPokalBearbStart::btnLetzterTagClick);
    connect(LstAnzeige, &widgets::ListBox::entryClicked, this, [this](int) { LstAnzeigeClick(); });
    connect(lblSpTagDatum, &widgets::Panel::clicked, this, &TPokalBearbStart::lblSpTagDatumClick);
    connect(btnSpieltagDatumLoeschen, &QPushButton::clicked, this, &TPokalBearbStart::btnSpieltagDatumLoeschenClick);
    // selectionChanged also fires when code sets the date, so it may only refresh labels. Giving a
    // date to games hangs on clicked, which setSelectedDate does not emit; otherwise showing a
    // round would overwrite dates.
    connect(Kalender, &QCalendarWidget::selectionChanged, this, &TPokalBearbStart::KalenderChange);
    // Paging to another month leaves the selected date alone, so the month heading needs this
    // second signal.
    connect(Kalender, &QCalendarWidget::currentPageChanged, this, [this] { KalenderChange(); });
    connect(Kalender, &QCalendarWidget::clicked, this, [this](const QDate&) { KalenderMouseUp(); });
    // No pointer is kept, as the label owns the filter.
    new DatumAblage(lblSpTagDatum, [this] { lblSpTagDatumDragDrop(); });
    connect(ComboBundesland, &QComboBox::currentIndexChanged, this, &TPokalBearbStart::ComboBundeslandChange);
    connect(btnJahrZurueck, &QToolButton::clicked, this, [this] { Kalender->showPreviousYear(); });
    connect(btnMonatZurueck, &QToolButton::clicked, this, [this] { Kalender->showPreviousMonth(); });
    connect(btnMonatVor, &QToolButton::clicked, this, [this] { Kalender->showNextMonth(); });
    connect(btnJahrVor, &QToolButton::clicked, this, [this] { Kalender->showNextYear(); });
    connect(btnDatumLoeschen, &QPushButton::clicked, this, &TPokalBearbStart::btnDatumLoeschenClick);
    connect(btnAnstosszeitSpeichern, &QPushButton::clicked, this, &TPokalBearbStart::btnAnstosszeitSpeichernClick);
    // Leaving the field takes over a time that was typed without pressing the button. An empty
    // field is skipped, so merely passing through it does not erase times.
    connect(edZeit, &widgets::Edit::exited, this, [this] {
        if (!edZeit->text().isEmpty()) btnAnstosszeitSpeichernClick();
    });
    edZeit->setKeyDownHandler([this](int& key, Qt::KeyboardModifiers) {
        // Delete removes the kick-off time of all selected games instead of one character in the
        // field.
        if (key == Qt::Key_Delete) {
            key = 0;
            btnZeitLoeschenClick();
            // Has to follow the call above, because its RundeZeigen writes the time of the current
            // list line back into the field.
            edZeit->clear();
        }
    });
    connect(btnZeitLoeschen, &QPushButton::clicked, this, &TPokalBearbStart::btnZeitLoeschenClick);
    connect(btnPlatzAnzeigen, &QPushButton::clicked, this, &TPokalBearbStart::btnPlatzAnzeigenClick);
    connect(btnSchiriAnzeigen, &QPushButton::clicked, this, &TPokalBearbStart::btnSchiriAnzeigenClick);
    connect(btnPlatzVorschlag, &QPushButton::clicked, this, &TPokalBearbStart::btnPlatzVorschlagClick);
    connect(btnPlatzLoeschen, &QPushButton::clicked, this, &TPokalBearbStart::btnPlatzLoeschenClick);
    connect(btnSchiriLoeschen, &QPushButton::clicked, this, &TPokalBearbStart::btnSchiriLoeschenClick);
    connect(LstPlatz, &widgets::ListBox::entryClicked, this, [this](int) { LstPlatzClick(); });
    connect(LstSchiri, &widgets::ListBox::entryClicked, this, [this](int) { LstSchiriClick(); });
    connect(btnHeimRecht, &QPushButton::clicked, this, &TPokalBearbStart::btnHeimRechtClick);
    connect(btnSpielSuchen, &QPushButton::clicked, this, &TPokalBearbStart::btnSpielSuchenClick);
    connect(btnDruck, &QPushButton::clicked, this, &TPokalBearbStart::btnDruckClick);
    connect(btnPlanen, &QPushButton::clicked, this, &TPokalBearbStart::btnPlanenClick);
    connect(btnAnstoss, &QPushButton::clicked, this, &TPokalBearbStart::btnAnstossClick);
    connect(btnDatenAendern, &QPushButton::clicked, this, &TPokalBearbStart::VereinsnamenSpieldauerndern1Click);
    connect(btnHilfe, &QPushButton::clicked, this, &TPokalBearbStart::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TPokalBearbStart::btnEndeClick);

    // Opening.
    m_logik.Oeffnen();
    // Lines are added in the order of plaetze(), because LstPlatzClick passes the line number on
    // as the index into that list. The referees below follow the same rule with schiris().
    for (const pokal::Platz& p : m_logik.plaetze())
        LstPlatz->addItem(QStringLiteral("%1;%2;%3").arg(p.Nr).arg(p.Bezeichnung).arg(p.Verein));
    for (const pokal::Schiri& s : m_logik.schiris())
        LstSchiri->addItem(QStringLiteral("%1;%2;%3;%4").arg(s.Nr).arg(s.Name, s.Vorname, s.Nummer));
    SuchboxenFuellen();
    Label6->clear();
    ComboBundesland->setCurrentIndex(0);
    // Called directly because filling the box had already made entry 0 current, so setting index 0
    // again emits no change signal and the calendar would not get its state.
    ComboBundeslandChange();
    // The panel needs the number of rounds before RundeZeigen selects a round in its box.
    runden->setRundenZahl(m_logik.rundenZahl());
    m_logik.AktRunde = 1;
    RundeZeigen();
}

// Refills both search boxes with the clubs sorted by name. Each entry carries the club's StaffNr
// as its data, which btnSpielSuchenClick hands to SpielSuchen, so the sorted order has no effect
// on the search. A previous choice is lost.
void TPokalBearbStart::SuchboxenFuellen() {
    QList<QPair<QString, int>> vereine;
    // Entry 0 of the list is skipped, and so are entries with a StaffNr below 1.
    for (int i = 1; i < AktVereinListe.size(); ++i)
        if (AktVereinListe[i].StaffNr >= 1) vereine.append({AktVereinListe[i].Name, AktVereinListe[i].StaffNr});
    // Compares by the rules of the locale, so umlauts sort where a reader expects them; clubs with
    // equal names keep their list order.
    std::stable_sort(vereine.begin(), vereine.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    for (QComboBox* c : {cbHeim, cbAusw}) {
        c->clear();
        for (const auto& [name, pos] : vereine)
            c->addItem(name, pos);
    }
    cbHeim->setCurrentIndex(cbHeim->count() > 0 ? 0 : -1);
    // Preselects the second club, so that home and away differ. With one club this gives 1 - 1 =
    // 0, the same club as at home; with none it gives -1, no choice.
    cbAusw->setCurrentIndex(cbAusw->count() > 1 ? 1 : cbAusw->count() - 1);
}

// Returns the selected line numbers in ascending order, whatever order the list box reports them
// in. They count from 0 within the shown round.
QList<int> TPokalBearbStart::auswahl() const {
    QList<int> a = LstAnzeige->selectedItemIndexes();
    std::sort(a.begin(), a.end());
    return a;
}

// Sets the state of each line, so lines not named are deselected and an empty list clears the
// selection. Numbers past the last line have no effect.
void TPokalBearbStart::auswahlSetzen(const QList<int>& zeilen) {
    for (int i = 0; i < LstAnzeige->count(); ++i)
        LstAnzeige->setSelected(i, zeilen.contains(i));
}

// Redraws heading, round box, date, byes and game list from m_logik. The selection is saved by
// line number and restored after the refill, so several edits in a row can hit the same games. A
// caller that has changed the round must therefore clear the selection first, or the same line
// numbers would mark other games.
void TPokalBearbStart::RundeZeigen() {
    const QList<int> alt = auswahl();
    // Sets the heading that spTagLabel() returns below, so it must run first.
    m_logik.RundeAnzeigen();
    const int r = m_logik.AktRunde;
    Label1->setText(m_logik.titel());
    cbSpieltag->setCurrentIndex(r - 1);
    lblSpTagDatum->setText(m_logik.rundenDatumText());
    // Rounds count from 1 and rundenZahl() is the size of runden() less one. In a cup without
    // rounds AktRunde is still 1, and this check keeps the index inside the vector.
    const QString frei = r >= 1 && r <= m_logik.rundenZahl() ? m_logik.runden()[r].Spielfrei : QString();
    LblSpielfrei->setText(frei);
    LblSpielfrei->setToolTip(frei);
    SpTagLabel->setText(m_logik.spTagLabel());
    LstAnzeige->clearItems();
    for (const QString& z : m_logik.zeilen())
        LstAnzeige->addItem(z);
    auswahlSetzen(alt);
    // A round without a date leaves the calendar where it was. Setting the date here refreshes the
    // calendar labels through selectionChanged and changes no game.
    if (r >= 1 && r <= m_logik.rundenZahl() && m_logik.runden()[r].Datum > 0)
        Kalender->setSelectedDate(QDate::fromString(m_logik.rundenDatumText(), QStringLiteral("dd.MM.yyyy")));
    if (LstAnzeige->count() > 0) {
        // Without a current line itemIndex() is negative, and the first game supplies the time.
        const int c = qMax(0, LstAnzeige->itemIndex());
        edZeit->setText(LstAnzeige->part(c, 2));
    }
}

void TPokalBearbStart::cbSpieltagClick() {
    // The box counts from 0 and rounds count from 1: entry 2 is round 3.
    m_logik.AktRunde = cbSpieltag->currentIndex() + 1;
    auswahlSetzen({});
    RundeZeigen();
}

void TPokalBearbStart::btnErsterTagClick() {
    // Already in the first round there is nothing to redraw, and the selection survives.
    if (m_logik.AktRunde < 2) return;
    m_logik.AktRunde = 1;
    auswahlSetzen({});
    RundeZeigen();
    cbSpieltag->setFocus();
}
void TPokalBearbStart::btnTagZurueckClick() {
    if (m_logik.AktRunde < 2) return;
    --m_logik.AktRunde;
    auswahlSetzen({});
    RundeZeigen();
    cbSpieltag->setFocus();
}
void TPokalBearbStart::btnTagVorClick() {
    // Also covers a cup without rounds: AktRunde 1 is not below 0, so nothing moves.
    if (m_logik.AktRunde >= m_logik.rundenZahl()) return;
    ++m_logik.AktRunde;
    auswahlSetzen({});
    RundeZeigen();
    cbSpieltag->setFocus();
}
void TPokalBearbStart::btnLetzterTagClick() {
    if (m_logik.AktRunde >= m_logik.rundenZahl()) return;
    m_logik.AktRunde = m_logik.rundenZahl();
    auswahlSetzen({});
    RundeZeigen();
    cbSpieltag->setFocus();
}

// Brings calendar and time field to the clicked game without changing it. A game without a date
// leaves the calendar as it is, while a missing time empties the field.
void TPokalBearbStart::LstAnzeigeClick() {
    const int i = LstAnzeige->itemIndex();
    if (i < 0) return;
    const QDate d = QDate::fromString(LstAnzeige->part(i, 1), QStringLiteral("dd.MM.yyyy"));
    if (d.isValid()) Kalender->setSelectedDate(d);
    edZeit->setText(LstAnzeige->part(i, 2));
}

// Keeps the flag and its colour in step. While the flag is set, the next click in the calendar
// also dates the round, as KalenderMouseUp passes it on.
void TPokalBearbStart::markieren(bool an) {
    m_markiert = an;
    lblSpTagDatum->setColor(ui::color(an ? ui::clAqua : ui::clWhite));
}

// Marks the round date as well as the games, so one click in the calendar can then date the whole
// round.
void TPokalBearbStart::btnAllesMarkierenClick() {
    LstAnzeige->selectAll();
    markieren(true);
}

void TPokalBearbStart::btnMarkierungLoeschenClick() {
    auswahlSetzen({});
    markieren(false);
}

void TPokalBearbStart::lblSpTagDatumClick() {
    markieren(!m_markiert);
}

// Refreshes just the two labels; the game list, its selection and the calendar stay as they are.
void TPokalBearbStart::btnSpieltagDatumLoeschenClick() {
    m_logik.RundenDatumLoeschen();
    lblSpTagDatum->clear();
    SpTagLabel->setText(m_logik.spTagLabel());
}

// Describes the selected date, but the heading shows the month on display. With 03.05. selected
// and the calendar paged on to June, Label6 keeps the May date while the heading reads Juni.
void TPokalBearbStart::KalenderChange() {
    // Month names stay German whatever the system language is.
    const QLocale de(QLocale::German, QLocale::Germany);
    const QDate d = Kalender->selectedDate();
    Label6->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    FeierTagLabel->setText(Kalender->feiertagsname());
    MonatJahrLabel->setText(de.standaloneMonthName(Kalender->monthShown()) + QLatin1Char(' ') +
                            QString::number(Kalender->yearShown()));
}

// Gives the clicked date to the selected games and, when marked, to the round. If the logic does
// not take the date, selection and mark stay for another try; otherwise both are dropped, so the
// next click does not date the same games again.
void TPokalBearbStart::KalenderMouseUp() {
    // Clicking the date that is already selected emits no selectionChanged, so the labels are
    // brought up to date here.
    KalenderChange();
    const QList<int> a = auswahl();
    if (!m_logik.KalenderLoslassen(Kalender->selectedDate(), a, m_markiert)) return;
    if (m_markiert) {
        markieren(false);
        lblSpTagDatum->setText(Label6->text());
    }
    auswahlSetzen({});
    RundeZeigen();
    SpTagLabel->setText(m_logik.spTagLabel());
}

void TPokalBearbStart::lblSpTagDatumDragDrop() {
    if (!m_logik.KalenderAblegen(Kalender->selectedDate())) return;
    // Kept aside because RundeZeigen has the heading set anew, which would replace the text left
    // by KalenderAblegen.
    const QString label = m_logik.spTagLabel();
    RundeZeigen();
    SpTagLabel->setText(label);
}

void TPokalBearbStart::ComboBundeslandChange() {
    Kalender->setBundesland(qMax(0, ComboBundesland->currentIndex()));
    // The selected date may be a holiday in one state and not in another, so its name is looked up
    // again.
    KalenderChange();
}

void TPokalBearbStart::btnDatumLoeschenClick() {
    m_logik.DatumLoeschen(auswahl());
    RundeZeigen();
}

// Reached from the button and from leaving the time field. The selection is read before the focus
// moves on to the pitch list, and a refused time ends the method without a redraw, leaving the
// typed text to be corrected.
void TPokalBearbStart::btnAnstosszeitSpeichernClick() {
    const QList<int> a = auswahl();
    // Text longer than hh:mm is dropped whole, not cut: "18:300" becomes an empty field.
    if (edZeit->text().size() > 5) edZeit->clear();
    if (!edZeit->checkInput()) return;
    if (!a.isEmpty()) LstPlatz->setFocus();
    if (!m_logik.ZeitSetzen(a, edZeit->text())) return;
    RundeZeigen();
}

void TPokalBearbStart::btnZeitLoeschenClick() {
    m_logik.ZeitLoeschen(auswahl());
    RundeZeigen();
}

// Brings the pitch list to the front and gives the pitch column of the games the room of the
// referee column. Until one of the two buttons is pressed, both columns are visible.
void TPokalBearbStart::btnPlatzAnzeigenClick() {
    static_cast<QStackedWidget*>(Panel4->parentWidget())->setCurrentWidget(Panel4);
    LstAnzeige->setSectionWidth(7, 199);
    LstAnzeige->setSectionWidth(9, 0);
    RundeZeigen();
}

void TPokalBearbStart::btnSchiriAnzeigenClick() {
    static_cast<QStackedWidget*>(Panel10->parentWidget())->setCurrentWidget(Panel10);
    LstAnzeige->setSectionWidth(7, 0);
    LstAnzeige->setSectionWidth(9, 199);
    RundeZeigen();
}

void TPokalBearbStart::btnPlatzVorschlagClick() {
    if (LstAnzeige->count() == 0) return;
    m_logik.PlaetzeVorschlagen();
    RundeZeigen();
}

void TPokalBearbStart::btnPlatzLoeschenClick() {
    m_logik.PlatzLoeschen(auswahl());
    RundeZeigen();
}

// Clicking a pitch assigns it at once to all selected games. The line number doubles as the index
// into plaetze(), so the list must keep the order in which it was filled.
void TPokalBearbStart::LstPlatzClick() {
    if (LstPlatz->count() == 0 || LstPlatz->itemIndex() < 0) return;
    m_logik.PlatzSetzen(auswahl(), LstPlatz->itemIndex());
    RundeZeigen();
}

void TPokalBearbStart::btnSchiriLoeschenClick() {
    m_logik.SchiriLoeschen(auswahl());
    RundeZeigen();
}

void TPokalBearbStart::LstSchiriClick() {
    if (LstSchiri->count() == 0 || LstSchiri->itemIndex() < 0) return;
    m_logik.SchiriSetzen(auswahl(), LstSchiri->itemIndex());
    RundeZeigen();
}

void TPokalBearbStart::btnHeimRechtClick() {
    // A refused swap has already shown its message and changed nothing, so there is no redraw.
    if (m_logik.HeimrechtTauschen(auswahl())) RundeZeigen();
}

// SpielSuchen itself switches AktRunde to the round of the game found and returns the line there.
// The line can be selected only after RundeZeigen has filled the list with that round. A negative
// result leaves the display untouched.
void TPokalBearbStart::btnSpielSuchenClick() {
    const int zeile = m_logik.SpielSuchen(cbHeim->currentData().toInt(), cbAusw->currentData().toInt());
    if (zeile < 0) return;
    auswahlSetzen({});
    RundeZeigen();
    LstAnzeige->setSelected(zeile, true);
    LstAnzeige->setItemIndex(zeile);
}

void TPokalBearbStart::btnDruckClick() {
    // Drucken stores the schedule itself, so nothing has to be saved here first.
    m_logik.Drucken(this);
}

void TPokalBearbStart::btnPlanenClick() {
    // Pending edits go into the tables before the planner reads them.
    m_logik.PokalplanSpeichern();
    int runde = m_logik.AktRunde;
    // The planner gets the address of the local round number and can change it. That works because
    // runModal returns only after the dialog is done.
    ui::runModal("TPokalPlanen", [&runde] { return new TPokalPlanen(&runde); }, this);
    m_logik.AktRunde = runde;
    m_logik.Oeffnen();
    // The planner may leave a different number of rounds, so the round is limited to those
    // present: round 5 of now 4 becomes 4. The inner qMax keeps the upper bound at 1 or more when
    // there are no rounds.
    m_logik.AktRunde = qBound(1, runde, qMax(1, m_logik.rundenZahl()));
    auswahlSetzen({});
    RundeZeigen();
}

void TPokalBearbStart::btnAnstossClick() {
    ui::runModal(
        "TPokalAnstoss",
        [this] {
            // The dialog works on the same m_logik, so its changes need no reload; the signal just
            // redraws the round while the dialog is still open.
            auto* d = new TPokalAnstoss(m_logik);
            connect(d, &TPokalAnstoss::datenGeaendert, this, &TPokalBearbStart::RundeZeigen);
            return d;
        },
        this);
}

void TPokalBearbStart::VereinsnamenSpieldauerndern1Click() {
    // PokalplanLaden below reads the games from the tables again, so edits not yet stored would be
    // lost without this call.
    m_logik.PokalplanSpeichern();
    ui::runModal(
        "TPokalNamen",
        [this] {
            auto* d = new TPokalNamen(m_logik);
            connect(d, &TPokalNamen::datenGeaendert, this, &TPokalBearbStart::NamenGeaendert);
            return d;
        },
        this);
    // The shown round is carried across the reload, so the user returns to the same games.
    const int runde = m_logik.AktRunde;
    m_logik.PokalplanLaden();
    m_logik.AktRunde = runde;
    // Club names may have changed, and with them the text and order of the search boxes.
    SuchboxenFuellen();
    RundeZeigen();
}

// Runs while the names dialog is still open, so a new club name shows at once in the game list and
// the search boxes behind it.
void TPokalBearbStart::NamenGeaendert() {
    RundeZeigen();
    SuchboxenFuellen();
}

void TPokalBearbStart::btnHilfeClick() {
    HilfeAnzeigen(23);
}

void TPokalBearbStart::btnEndeClick() {
    close();
}

// Stores without asking and returns true in every case, so closing is not refused here. A handler
// that wants to discard edits cannot do so by simply closing the window.
bool TPokalBearbStart::FormCloseQuery() {
    m_logik.PokalplanSpeichern();
    pokal::TempLoeschen();
    return true;
}
