/*
 * Lets the user pick season, league and club and shows the goals scored and conceded per minute
 * interval in two charts. A new choice in the selection runs through VereineErmitteln or
 * cmbVereineClick, which store plan and club, refresh the handover for the goal list and call
 * TorMinutenAuswerten to count again and fill the charts. Interval and home/away changes also
 * count again, while colour and depth changes only touch the look of the charts. Copying, saving
 * and printing all take their picture from the chart view through bild().
 */
#include "matchreports/goalstats/goalstats_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/init.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "matchreports/goalstats/goal_list_logic.h"
#include "matchreports/goalstats/goal_list_window.h"
#include "matchreports/goalstats/goalstats_print.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"
#include "platform/ui/ui.h"
#include "platform/widgets/colour_combo.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/groups.h"

#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

using namespace torstat;

namespace {

// Every box made here gets a grid layout, which raster() relies on.
QGroupBox* tafel(const QString& titel, const QString& name, QWidget* parent) {
    auto* g = new QGroupBox(titel, parent);
    g->setObjectName(name);
    g->setLayout(new QGridLayout);
    return g;
}

// The cast is unchecked, so pass only boxes made by tafel(); a box with another layout or none
// would break it.
QGridLayout* raster(QGroupBox* g) {
    return static_cast<QGridLayout*>(g->layout());
}

QToolButton* werkzeug(const QString& text, const QString& name, int bild, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setIcon(ui::buttonIcon(bild));
    b->setIconSize(QSize(20, 20));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(80);
    ui::setHint(b, text);
    return b;
}

// A function pointer carries no default arguments, so every call through this name has to pass all
// of them.
constexpr auto knopf = &ui::namedButton;

widgets::ColourCombo* farbe(const QString& name, QWidget* parent) {
    auto* c = new widgets::ColourCombo(parent);
    c->setObjectName(name);
    ui::setHint(c, QStringLiteral("rechte Maustaste öffnet Farbdialog"));
    return c;
}

// The start value is the depth that FormCreate gives the charts, so slider and chart agree from
// the beginning.
QSlider* spur(const QString& name, QWidget* parent) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(1, 100);
    s->setValue(30);
    return s;
}

// The steps run in order and stop at the first failure: commit is reached only when the image was
// encoded in full. The result is true only if the file was opened, written and committed.
bool bildSchreiben(const QImage& bild, const QString& pfad, const char* format) {
    text::FileWriter datei(pfad);
    return datei.open() && bild.save(datei.device(), format) && datei.commit();
}

} // namespace

// Builds the widgets from top to bottom, then connects the signals and calls FormCreate at the
// very end, because that fills controls and charts which must exist by then.
TTorStatStart::TTorStatStart(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("TorStatStart"));
    setWindowTitle(QStringLiteral("Torstatistik"));
    setMinimumSize(800, 579);
    setHilfeKontext(this, 55);
    ui::setBackground(this, ui::kWindowColour);

    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    btnDruck = werkzeug(QStringLiteral("drucken"), QStringLiteral("btnDruck"), ui::pic::Drucken, this);
    btnToreAnzeigen =
        werkzeug(QStringLiteral("Tore anzeigen"), QStringLiteral("btnToreAnzeigen"), ui::pic::Tore, this);
    btnHilfe = werkzeug(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), ui::pic::Hilfe, this);
    btnBeenden = werkzeug(QStringLiteral("beenden"), QStringLiteral("btnBeenden"), ui::pic::Beenden, this);
    leiste->addWidget(btnDruck);
    leiste->addWidget(btnToreAnzeigen);
    leiste->addStretch(1);
    leiste->addWidget(btnHilfe);
    leiste->addWidget(btnBeenden);
    haupt->addLayout(leiste);

    QGroupBox* wahl = tafel(QString(), QStringLiteral("PnlOben"), this);
    StaffelAuswahl::Optionen optionen;
    optionen.plaene = planlisten::Plaene::NurLigen;
    optionen.saisonAbschalten = true;
    m_wahl = new StaffelAuswahl(wahl, optionen);
    // The three boxes belong to the selection object; the window only keeps pointers to them and
    // gives them their place in the layout.
    cmbSpielzeit = m_wahl->spielzeitBox();
    cmbStaffel = m_wahl->staffelBox();
    cmbVereine = m_wahl->vereinBox();
    cmbStaffel->setMinimumWidth(220);
    cmbVereine->setMinimumWidth(220);
    raster(wahl)->addWidget(new QLabel(QStringLiteral("Spielzeit"), wahl), 0, 0);
    raster(wahl)->addWidget(cmbSpielzeit, 1, 0);
    raster(wahl)->addWidget(new QLabel(QStringLiteral("Liga"), wahl), 0, 1);
    raster(wahl)->addWidget(cmbStaffel, 1, 1);
    raster(wahl)->addWidget(new QLabel(QStringLiteral("Verein"), wahl), 0, 2);
    raster(wahl)->addWidget(cmbVereine, 1, 2);
    raster(wahl)->setColumnStretch(3, 1);
    haupt->addWidget(wahl);

    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    QGroupBox* abstand = tafel(QStringLiteral("Minutenabstand"), QStringLiteral("PnlAbstand"), this);
    cmbMinutenabstand = new QComboBox(abstand);
    cmbMinutenabstand->setObjectName(QStringLiteral("cmbMinutenabstand"));
    // The texts are parsed as numbers in cmbMinutenabstandClick and must all occur in kIntervalle.
    // A length missing there would silently be counted per minute.
    cmbMinutenabstand->addItems({QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("10"),
                                 QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45")});
    raster(abstand)->addWidget(new QLabel(QStringLiteral("Minuten"), abstand), 0, 0);
    raster(abstand)->addWidget(cmbMinutenabstand, 1, 0);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(abstand, 0, Qt::AlignTop);

    // The item index is used directly as the Auswahl value, so the order must stay total, home,
    // away.
    chkAuswahl = new widgets::RadioGroup(
        QStringLiteral("Auswahl"),
        {QStringLiteral("gesamt"), QStringLiteral("heim "), QStringLiteral("auswärts")}, this);
    chkAuswahl->setObjectName(QStringLiteral("chkAuswahl"));
    chkAuswahl->setItemIndex(0);
    zeile->addWidget(chkAuswahl);
    links->addLayout(zeile);

    QGroupBox* grund = tafel(QStringLiteral("Hintergrund"), QStringLiteral("PnlHintergrund"), this);
    // Both radio buttons have the same parent, which makes Qt treat them as exclusive: checking
    // one clears the other.
    chkHintergrund = new QRadioButton(QStringLiteral("Hintergrund"), grund);
    chkHintergrund->setObjectName(QStringLiteral("chkHintergrund"));
    chkVerlauf = new QRadioButton(QStringLiteral("Farbverlauf"), grund);
    chkVerlauf->setObjectName(QStringLiteral("chkVerlauf"));
    chkVerlauf->setChecked(true);
    PnlVerlauf = tafel(QString(), QStringLiteral("PnlVerlauf"), grund);
    clrVerlaufStart = farbe(QStringLiteral("clrVerlaufStart"), PnlVerlauf);
    clrVerlaufEnde = farbe(QStringLiteral("clrVerlaufEnde"), PnlVerlauf);
    cmbVerlaufAusricht = new QComboBox(PnlVerlauf);
    cmbVerlaufAusricht->setObjectName(QStringLiteral("cmbVerlaufAusricht"));
    cmbVerlaufAusricht->addItems(Ausrichtungen());
    raster(PnlVerlauf)->addWidget(new QLabel(QStringLiteral("Start"), PnlVerlauf), 0, 0);
    raster(PnlVerlauf)->addWidget(clrVerlaufStart, 0, 1);
    raster(PnlVerlauf)->addWidget(new QLabel(QStringLiteral("Ende"), PnlVerlauf), 1, 0);
    raster(PnlVerlauf)->addWidget(clrVerlaufEnde, 1, 1);
    raster(PnlVerlauf)->addWidget(new QLabel(QStringLiteral("Ausrichtung"), PnlVerlauf), 2, 0);
    raster(PnlVerlauf)->addWidget(cmbVerlaufAusricht, 2, 1);
    PnlHGrund = tafel(QString(), QStringLiteral("PnlHGrund"), grund);
    clrHintergrund = farbe(QStringLiteral("clrHintergrund"), PnlHGrund);
    // Matches the gradient being preselected; chkVerlaufClick switches the two groups over later.
    clrHintergrund->setEnabled(false);
    raster(PnlHGrund)->addWidget(new QLabel(QStringLiteral("Hintergrundfarbe"), PnlHGrund), 0, 0);
    raster(PnlHGrund)->addWidget(clrHintergrund, 0, 1);
    raster(grund)->addWidget(chkVerlauf, 0, 0);
    raster(grund)->addWidget(PnlVerlauf, 1, 0);
    raster(grund)->addWidget(chkHintergrund, 2, 0);
    raster(grund)->addWidget(PnlHGrund, 3, 0);
    links->addWidget(grund);

    QGroupBox* drei = tafel(QStringLiteral("3 D - Darstellung"), QStringLiteral("Pnl3D"), this);
    // Mind the numbering: TB2 belongs to the goals scored, TB1 to the goals conceded.
    TB2 = spur(QStringLiteral("TB2"), drei);
    TB1 = spur(QStringLiteral("TB1"), drei);
    raster(drei)->addWidget(new QLabel(QStringLiteral("Tore"), drei), 0, 0);
    raster(drei)->addWidget(TB2, 0, 1);
    raster(drei)->addWidget(new QLabel(QStringLiteral("Gegentore"), drei), 1, 0);
    raster(drei)->addWidget(TB1, 1, 1);
    links->addWidget(drei);
    links->addStretch(1);
    mitte->addLayout(links);

    auto* grafiken = new QVBoxLayout;
    // Despite the names, m_heim is the chart of goals scored and m_ausw that of goals conceded,
    // whatever the home/away selection says.
    m_heim = std::make_unique<TorGrafik>(QStringLiteral("Tore"), ui::color(ui::clLime),
                                         ui::color(ui::clGreen), this);
    m_ausw = std::make_unique<TorGrafik>(QStringLiteral("Gegentore"), ui::color(ui::clRed),
                                         ui::color(ui::clMaroon), this);
    m_heim->view()->setObjectName(QStringLiteral("ChHeim"));
    m_ausw->view()->setObjectName(QStringLiteral("ChAusw"));
    btnTorGrafikKopieren = knopf(QStringLiteral("Grafik in Zwischenablage kopieren"),
                                 QStringLiteral("btnTorGrafikKopieren"), this);
    btnTorGrafikSpeichern =
        knopf(QStringLiteral("Grafik speichern unter ..."), QStringLiteral("btnTorGrafikSpeichern"), this);
    btnGegenTorGrafikKopieren = knopf(QStringLiteral("Grafik in Zwischenablage kopieren"),
                                      QStringLiteral("btnGegenTorGrafikKopieren"), this);
    btnGegenTorGrafikSpeichern = knopf(QStringLiteral("Grafik speichern unter ..."),
                                       QStringLiteral("btnGegenTorGrafikSpeichern"), this);
    // Each chart is handled together with its own two buttons, so that both get the same layout.
    for (auto [g, kopieren, speichern] :
         {std::tuple{m_heim.get(), btnTorGrafikKopieren, btnTorGrafikSpeichern},
          std::tuple{m_ausw.get(), btnGegenTorGrafikKopieren, btnGegenTorGrafikSpeichern}}) {
        g->view()->setMinimumSize(440, 170);
        grafiken->addWidget(g->view(), 1);
        auto* knoepfe = new QHBoxLayout;
        knoepfe->addStretch(1);
        knoepfe->addWidget(kopieren);
        knoepfe->addWidget(speichern);
        grafiken->addLayout(knoepfe);
    }
    mitte->addLayout(grafiken, 1);
    haupt->addLayout(mitte, 1);

    // A hidden working grid: column 0 for the minute plus 36 series, row 0 plus 90 minutes. The
    // charts are not fed from it but straight from the count.
    G = new widgets::Grid(this);
    G->setObjectName(QStringLiteral("G"));
    G->setColCount(37);
    G->setRowCount(91);
    G->hide();

    // A new season and a new league need the same work, since either one can change the plan and
    // with it the list of clubs.
    connect(m_wahl, &StaffelAuswahl::spielzeitGewaehlt, this, &TTorStatStart::VereineErmitteln);
    connect(m_wahl, &StaffelAuswahl::staffelGewaehlt, this, &TTorStatStart::VereineErmitteln);
    connect(m_wahl, &StaffelAuswahl::vereinGewaehlt, this, &TTorStatStart::cmbVereineClick);
    // activated is sent only for a choice by the user, so setting the index in FormCreate does not
    // start a count.
    connect(cmbMinutenabstand, qOverload<int>(&QComboBox::activated), this,
            &TTorStatStart::cmbMinutenabstandClick);
    connect(chkAuswahl, &widgets::RadioGroup::changed, this, &TTorStatStart::chkAuswahlClick);
    connect(chkVerlauf, &QRadioButton::clicked, this, &TTorStatStart::chkVerlaufClick);
    connect(chkHintergrund, &QRadioButton::clicked, this, &TTorStatStart::chkVerlaufClick);
    connect(clrVerlaufStart, &widgets::ColourCombo::colorChanged, this,
            &TTorStatStart::clrVerlaufStartChange);
    connect(clrVerlaufEnde, &widgets::ColourCombo::colorChanged, this, &TTorStatStart::clrVerlaufEndeChange);
    connect(clrHintergrund, &widgets::ColourCombo::colorChanged, this, &TTorStatStart::clrHintergrundChange);
    connect(cmbVerlaufAusricht, qOverload<int>(&QComboBox::activated), this,
            &TTorStatStart::cmbVerlaufAusrichtChange);
    // valueChanged is sent only when the value really changes, by mouse, keyboard or code.
    connect(TB1, &QSlider::valueChanged, this, &TTorStatStart::TB1Track);
    connect(TB2, &QSlider::valueChanged, this, &TTorStatStart::TB2Track);
    connect(btnTorGrafikKopieren, &QPushButton::clicked, this, &TTorStatStart::btnTorGrafikKopierenClick);
    connect(btnGegenTorGrafikKopieren, &QPushButton::clicked, this,
            &TTorStatStart::btnGegenTorGrafikKopierenClick);
    connect(btnTorGrafikSpeichern, &QPushButton::clicked, this, &TTorStatStart::btnTorGrafikSpeichernClick);
    connect(btnGegenTorGrafikSpeichern, &QPushButton::clicked, this,
            &TTorStatStart::btnGegenTorGrafikSpeichernClick);
    connect(btnDruck, &QToolButton::clicked, this, &TTorStatStart::btnDruckClick);
    connect(btnToreAnzeigen, &QToolButton::clicked, this, &TTorStatStart::btnToreAnzeigenClick);
    connect(btnHilfe, &QToolButton::clicked, this, &TTorStatStart::btnHilfeClick);
    connect(btnBeenden, &QToolButton::clicked, this, &TTorStatStart::btnBeendenClick);

    FormCreate();
}

// The charts held by m_heim and m_ausw go with the members, before the base class deletes the
// remaining child widgets.
TTorStatStart::~TTorStatStart() = default;

// Brings controls, members and charts to the same starting state. Most controls send no signal
// here, so each value is passed on by hand.
void TTorStatStart::FormCreate() {
    ProgrammInitialisieren();
    for (int m = 1; m <= 90; ++m)
        G->setCell(0, m, QString::number(m));
    m_intervall = 15;
    // The sliders already stand at 30, so these calls send no valueChanged; the depth therefore
    // has to be given to the charts explicitly below.
    TB1->setValue(30);
    TB2->setValue(30);
    m_heim->setTiefe(30);
    m_ausw->setTiefe(30);
    m_heim->setIntervall(15);
    m_ausw->setIntervall(15);
    // Looked up by its text, so the preselection survives a change in the order of the list; it
    // must name the same length as m_intervall.
    cmbMinutenabstand->setCurrentIndex(cmbMinutenabstand->findText(QStringLiteral("15")));
    // The colour lists show the colours the charts start with: a yellow to olive gradient.
    {
        // Blocked until the end of the braces, so that no colour handler sets a background while
        // only some of the colours are in place. Because of this m_start and m_ende are read by
        // hand afterwards.
        const QSignalBlocker b1(clrVerlaufStart), b2(clrVerlaufEnde), b3(clrHintergrund);
        clrVerlaufStart->setColorValue(ui::clYellow);
        clrVerlaufEnde->setColorValue(ui::clOlive);
        clrHintergrund->setCurrentIndex(15);
    }
    cmbVerlaufAusricht->setCurrentIndex(Ausrichtungen().indexOf(QStringLiteral("zentriert")));
    m_start = clrVerlaufStart->selectedColor();
    m_ende = clrVerlaufEnde->selectedColor();
    hintergrundSetzen();
    // Comes last so that any selection signal sent while filling finds interval, depth and
    // background already set.
    m_wahl->fuellen();
}

// Takes over the plan and carries on with the club contained in the same selection. The club box
// is disabled while it has no entries.
void TTorStatStart::VereineErmitteln(const StaffelAuswahl::Auswahl& a) {
    m_planId = a.planId;
    cmbVereine->setEnabled(cmbVereine->count() > 0);
    // Without a plan the global league name keeps its last value; the goal list window reads it
    // for its heading.
    if (m_planId > 0) AktStaffelname = a.staffel;
    cmbVereineClick(a);
}

// Also called by VereineErmitteln, so every change of season, league or club ends here. The
// handover is renewed before counting and is thus up to date when the goal list is opened.
void TTorStatStart::cmbVereineClick(const StaffelAuswahl::Auswahl& a) {
    m_staffNr = a.vereinNr;
    uebergeben();
    TorMinutenAuswerten();
}

// Replaces the whole handover at once. The club number travels as text and is turned back into a
// number by the list window.
void TTorStatStart::uebergeben() {
    torliste::Uebergabe u;
    u.planId = m_planId;
    u.staffNr = QString::number(m_staffNr);
    u.spielzeit = cmbSpielzeit->currentText();
    u.verein = cmbVereine->currentText();
    torliste::setUebergabe(u);
}

// Counts afresh from the database, then fills the hidden grid and both charts. Needs m_planId,
// m_staffNr and m_intervall to be set.
void TTorStatStart::TorMinutenAuswerten() {
    ui::Hourglass busy;
    // Without a plan or club an empty count is used instead of a query; its zeros clear what the
    // grid and charts showed before.
    const Zaehlung z = m_planId > 0 && m_staffNr > 0 ? TorMinutenZaehlen(m_planId, m_staffNr) : Zaehlung();
    for (int a = 0; a < 3; ++a)
        for (bool gegen : {false, true})
            for (int k : kIntervalle) {
                // For example, home games, conceded, 15 minutes gives 1 + 12 + 6 + 1 = column 20.
                const int spalte = Zaehlung::spalte(a, gegen, k);
                for (int m = 1; m <= 90; ++m)
                    G->setCell(spalte, m, QString::number(z.wert(a, gegen, k, m)));
            }
    // No checked item would be -1; it is treated as the total.
    const int auswahl = std::max(chkAuswahl->itemIndex(), 0);
    QVector<int> tore, gegen;
    // Always 90 values per chart, also for long intervals: at 15 minutes, positions 1 to 15 all
    // hold the count of the first quarter of an hour. The maximum taken below relies on the lists
    // not being empty.
    for (int m = 1; m <= 90; ++m) {
        tore << z.wert(auswahl, false, m_intervall, m);
        gegen << z.wert(auswahl, true, m_intervall, m);
    }
    m_heim->setWerte(tore);
    m_ausw->setWerte(gegen);
    // Both charts share one scale.
    const int max =
        std::max(*std::max_element(tore.begin(), tore.end()), *std::max_element(gegen.begin(), gegen.end()));
    // With 2 as the highest value scored and 5 as the highest conceded, both charts get 5, so
    // their bars can be compared by eye.
    m_heim->setMaximum(max);
    m_ausw->setMaximum(max);
}

// The charts must learn the new length as well as the new values, since the value lists have 90
// entries for every interval and do not reveal it.
void TTorStatStart::cmbMinutenabstandClick() {
    m_intervall = cmbMinutenabstand->currentText().toInt();
    m_heim->setIntervall(m_intervall);
    m_ausw->setIntervall(m_intervall);
    TorMinutenAuswerten();
}

void TTorStatStart::chkAuswahlClick() {
    TorMinutenAuswerten();
}

// Serves both radio buttons; as they exclude each other, the state of one is enough. Only the
// controls of the chosen kind of background stay enabled.
void TTorStatStart::chkVerlaufClick() {
    const bool verlauf = chkVerlauf->isChecked();
    PnlVerlauf->setEnabled(verlauf);
    clrVerlaufStart->setEnabled(verlauf);
    clrVerlaufEnde->setEnabled(verlauf);
    cmbVerlaufAusricht->setEnabled(verlauf);
    clrHintergrund->setEnabled(!verlauf);
    hintergrundSetzen();
}

// Single place where the background is made, so both charts always get the same brush. The
// gradient uses the remembered colours m_start and m_ende, the plain one reads its list directly.
void TTorStatStart::hintergrundSetzen() {
    const QBrush b = chkVerlauf->isChecked() ? Verlauf(m_start, m_ende, cmbVerlaufAusricht->currentIndex())
                                             : QBrush(clrHintergrund->selectedColor());
    m_heim->setHintergrund(b);
    m_ausw->setHintergrund(b);
}

// The colour has to be stored first, because hintergrundSetzen takes the gradient from the members
// and not from the list.
void TTorStatStart::clrVerlaufStartChange() {
    m_start = clrVerlaufStart->selectedColor();
    hintergrundSetzen();
}

void TTorStatStart::clrVerlaufEndeChange() {
    m_ende = clrVerlaufEnde->selectedColor();
    hintergrundSetzen();
}

void TTorStatStart::clrHintergrundChange() {
    hintergrundSetzen();
}

void TTorStatStart::cmbVerlaufAusrichtChange() {
    hintergrundSetzen();
}

void TTorStatStart::TB1Track() {
    m_ausw->setTiefe(TB1->value());
    // Lets the chart repaint while the slider is still being dragged. Further slider events may be
    // handled inside this call, so nothing that depends on the old value should follow it.
    QCoreApplication::processEvents();
}

void TTorStatStart::TB2Track() {
    m_heim->setTiefe(TB2->value());
    QCoreApplication::processEvents();
}

// Grabs the view as it is laid out now, so the picture's size follows the size of the window.
// Copying, saving and printing thus get what the user sees.
QImage TTorStatStart::bild(bool gegentore) const {
    return (gegentore ? m_ausw : m_heim)->view()->grab().toImage();
}

void TTorStatStart::kopieren(bool gegentore) {
    QApplication::clipboard()->setImage(bild(gegentore));
    ui::ask(QStringLiteral("Die Grafik wurde in die Zwischenablage kopiert !"),
            QStringLiteral("Grafik kopieren"), ui::Icon::Information, ui::Ok);
}

void TTorStatStart::btnTorGrafikKopierenClick() {
    kopieren(false);
}

void TTorStatStart::btnGegenTorGrafikKopierenClick() {
    kopieren(true);
}

// The filter chosen in the dialog decides the format: index 1 is JPEG, anything else bitmap. The
// order of the filter text and the comparison below therefore belong together.
void TTorStatStart::speichern(bool gegentore) {
    ui::FileRequest r;
    r.caption = QStringLiteral("Grafik speichern unter");
    r.folder = ProgVerz;
    r.filters =
        ui::filtersFromPipes(QStringLiteral("Bitmap-Dateien (*.bmp)|*.bmp|JPEG-Dateien (*.jpg)|*.jpg"));
    r.filterIndex = 0;
    r.defaultSuffix = QStringLiteral("BMP");
    const ui::FileChoice c = ui::fileChooser().saveFile(r);
    // Cancelling the dialog ends here without a message.
    if (!c.ok()) return;
    // Written straight from the chart's picture; the clipboard stays the user's.
    if (!bildSchreiben(bild(gegentore), c.path, c.filterIndex == 1 ? "JPG" : "BMP"))
        ui::ask(QStringLiteral(
                    "Die Grafik konnte nicht gespeichert werden. Prüfen Sie, ob der Ordner beschreibbar "
                    "ist, und wählen Sie einen anderen Dateinamen."),
                QStringLiteral("Grafik speichern unter"), ui::Icon::Error, ui::Ok);
}

void TTorStatStart::btnTorGrafikSpeichernClick() {
    speichern(false);
}

void TTorStatStart::btnGegenTorGrafikSpeichernClick() {
    speichern(true);
}

void TTorStatStart::btnDruckClick() {
    // The pictures go to the temp folder for the form and are removed once the preview is closed.
    const QString h = text::forWrite(TempVerz, QStringLiteral("H.BMP"));
    const QString a = text::forWrite(TempVerz, QStringLiteral("A.BMP"));
    // If the first picture fails, the second is not tried. Both names are removed all the same;
    // removing a file that does not exist merely returns false.
    if (!bildSchreiben(bild(false), h, "BMP") || !bildSchreiben(bild(true), a, "BMP")) {
        QFile::remove(h);
        QFile::remove(a);
        ui::ask(QStringLiteral(
                    "Die Grafiken konnten nicht für den Druck abgelegt werden. Prüfen Sie, ob der Ordner "
                    "\"Temp\" beschreibbar ist."),
                QStringLiteral("drucken"), ui::Icon::Error, ui::Ok);
        return;
    }
    TTorStatQRep rep;
    rep.QRLblVerein = cmbVereine->currentText();
    rep.QRLblStaffel =
        cmbStaffel->currentText() + QStringLiteral(" - Spielzeit: ") + cmbSpielzeit->currentText();
    const int auswahl = chkAuswahl->itemIndex();
    // For the total the label stays empty, so the form names a selection only when it narrows the
    // games.
    rep.QRLblAuswahl = auswahl == HeimSpiele   ? QStringLiteral("Heimspiele")
                       : auswahl == AuswSpiele ? QStringLiteral("Auswärtsspiele")
                                               : QString();
    rep.QRImage1 = h;
    rep.QRImage2 = a;
    // Returns only when the preview is closed. The pictures are passed as file paths, so they must
    // not be removed before that.
    rep.Preview(this);
    QFile::remove(h);
    QFile::remove(a);
}

void TTorStatStart::btnToreAnzeigenClick() {
    // The list window reads the handover in its constructor, which runs inside this call;
    // uebergeben() has stored the current choice by then.
    ui::runModal(
        QStringLiteral("TTorStatTore"), [] { return new TTorStatTore(); }, this);
}

void TTorStatStart::btnHilfeClick() {
    // The same help topic as set for the window in the constructor; the goal list window uses it
    // too.
    HilfeAnzeigen(55);
}

void TTorStatStart::btnBeendenClick() {
    close();
}
