/*
 * Draws how one or two clubs moved through the table, as bars or as lines. The constructor runs
 * aufbauen for widgets and connections, then FormCreate for the plan, the place table and the
 * first picture. Both charts are kept filled side by side and the radio buttons merely swap the
 * visible one, so titles, axes and colours have to be set on both. Anzeige redraws from m_plaetze,
 * which is read once, while achsenBeschriften also runs whenever a plot area changes. Copying,
 * saving and printing share the picture made by bild().
 */
#include "results/views/position_chart_window.h"

#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/init.h"
#include "core/shared_routines.h"
#include "platform/report/printing.h"
#include "platform/ui/chooser.h"
#include "platform/ui/colors.h"
#include "platform/ui/gradient.h"
#include "platform/ui/hints.h"
#include "platform/ui/pictures.h"
#include "platform/ui/prompt.h"
#include "platform/ui/window.h"
#include "platform/widgets/colour_combo.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTitel = QStringLiteral("Tabellenentwicklung");
// The size of a chart in pixels at 100 percent; at 80 percent integer division gives 538 by 346.
constexpr int kBreite = 673, kHoehe = 433;

// The room beside the settings: the charts lie in it at the size "Größe" gives them where the
// room holds that size, and smaller in the same proportions where it does not, so that title,
// legend and axes stay within the window.
class ChartFlaeche : public QWidget {
public:
    explicit ChartFlaeche(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Grafikflaeche"));
    }
    // The view becomes a child of this widget, and anordnen sizes it from now on.
    void add(QChartView* v) {
        v->setParent(this);
        m_views << v;
    }
    // updateGeometry reports the new size hint to the layout. The views are arranged directly as
    // well, because a widget whose own size stays the same gets no resize event.
    void setProzent(int p) {
        m_prozent = p;
        updateGeometry();
        anordnen();
    }
    // The size asked for, whatever the room; bild() exports at this size. Multiplying before
    // dividing keeps the loss below one pixel.
    QSize voll() const { return {m_prozent * kBreite / 100, m_prozent * kHoehe / 100}; }
    // Limits the width first, then the height, each time scaling the other side along. In a room
    // of 600 by 300 the full 673 by 433 becomes 600 by 386 and then 466 by 300. The hidden view is
    // sized too, so switching does not bring up an old size.
    void anordnen() {
        QSize s = voll();
        if (s.width() > width()) s = QSize(width(), s.height() * width() / s.width());
        if (s.height() > height()) s = QSize(s.width() * height() / s.height(), height());
        for (QChartView* v : std::as_const(m_views))
            v->setGeometry(0, 0, s.width(), s.height());
    }
    QSize sizeHint() const override { return voll(); }
    // A quarter of the full size, 168 by 108, so the layout may make the area much smaller than
    // its size hint and anordnen shrinks the charts to match.
    QSize minimumSizeHint() const override { return {kBreite / 4, kHoehe / 4}; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        anordnen();
    }

private:
    int m_prozent = 100;
    QList<QChartView*> m_views;
};

QGroupBox* tafel(const QString& titel, QWidget* parent) {
    auto* g = new QGroupBox(titel, parent);
    g->setLayout(new QGridLayout);
    return g;
}

// The cast holds because tafel gives its boxes a QGridLayout; use it for those boxes only.
QGridLayout* raster(QGroupBox* g) {
    return static_cast<QGridLayout*>(g->layout());
}

// The settings both charts share. Without animations a change stands in its final state at once,
// which matters because bild() grabs the picture straight after a resize.
void chartEinrichten(QChart* c) {
    c->setTitle(kTitel);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPointSize(12);
    c->setTitleFont(f);
    c->setTitleBrush(QColor(Qt::blue));
    c->setPlotAreaBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundVisible(true);
    c->legend()->setVisible(true);
    c->legend()->setAlignment(Qt::AlignRight);
    c->setAnimationOptions(QChart::NoAnimation);
}

// The chart library gives each label of an axis the axis length divided by the number of its
// labels plus one, less a padding of 4 pixels on both sides, and cuts a label that is longer.
constexpr qreal kPolster = 4;

// The box the chart library measures a label by: a text item with a margin of half a pixel.
QSizeF labelGroesse(const QFont& font, const QString& text) {
    // One text item serves all measurements. It is created at the first call, since a text item
    // needs the running application, and the comma expression below sets its margin just once.
    static QGraphicsTextItem messung;
    static const bool rand = (messung.document()->setDocumentMargin(0.5), true);
    Q_UNUSED(rand);
    messung.setFont(font);
    messung.setHtml(text);
    return messung.boundingRect().size();
}

// The values from `von` to `bis` spread evenly with at most `schritt` between neighbours; the
// first and the last always among them.
QList<int> verteilt(int von, int bis, int schritt) {
    QList<int> r{von};
    if (bis <= von) return r;
    // Rounded up, so no gap exceeds `schritt`, which must be at least 1. From 1 to 34 with step 5
    // there are 7 parts, giving 1, 6, 10, 15, 20, 25, 29, 34.
    const int teile = (bis - von + schritt - 1) / schritt;
    for (int i = 1; i < teile; ++i)
        r << von + int(std::lround(double(i) * (bis - von) / teile));
    r << bis;
    return r;
}

// Whether labels of `ausdehnung` pixels along the axis stand whole at `werte` on an axis of
// `laenge` pixels with `proWert` pixels between neighbouring values.
bool passt(const QList<int>& werte, qreal laenge, qreal proWert, qreal ausdehnung) {
    // The slot the library grants. On 600 pixels 34 labels get 600 / 35 - 8, about 9 pixels, too
    // little for a label of 15; 8 labels get about 58.
    if (laenge / (werte.size() + 1) - 2 * kPolster < ausdehnung) return false;
    // The slot is an average, but rounding in verteilt makes gaps uneven, so the real distance
    // between neighbours is checked as well.
    for (int i = 1; i < werte.size(); ++i)
        if ((werte[i] - werte[i - 1]) * proWert < ausdehnung) return false;
    return true;
}

// The largest step between neighbouring values.
int groesster(const QList<int>& werte) {
    // Stays 0 for a single value, which achsenBeschriften accepts as close enough.
    int r = 0;
    for (int i = 1; i < werte.size(); ++i)
        r = std::max(r, werte[i] - werte[i - 1]);
    return r;
}

// The values that get a label, in ascending order, and whether the labels stand upright.
struct Beschriftung {
    QList<int> werte;
    bool gedreht = false;
    bool operator==(const Beschriftung&) const = default;
};

// Every value where its label has room, else the closest spacing that leaves each label whole;
// an axis that may turn its labels upright tries that before it leaves values out.
Beschriftung beschriften(int von, int bis, qreal laenge, qreal proWert, qreal breite, qreal hoehe,
                         bool waagrecht) {
    // At least 1, so an axis with a single value still gets a round of the loop and can return
    // that value unturned.
    const int spanne = std::max(bis - von, 1);
    for (int schritt = 1; schritt <= spanne; ++schritt) {
        const QList<int> werte = verteilt(von, bis, schritt);
        // Flat labels are tried before upright ones at each step, so all values upright win over
        // every second value flat. On the vertical axis the height of the label is what counts.
        if (passt(werte, laenge, proWert, waagrecht ? breite : hoehe)) return {werte, false};
        if (waagrecht && passt(werte, laenge, proWert, hoehe)) return {werte, true};
    }
    // Nothing fitted, so the first and last values remain, upright on a horizontal axis.
    return {verteilt(von, bis, spanne), waagrecht};
}

// The labels of a category axis, each a value at its position (in ascending positions); the
// axis keeps the range it is given.
void kategorienSetzen(QCategoryAxis* achse, const QList<std::pair<int, qreal>>& marken, qreal min,
                      qreal max) {
    QStringList soll;
    for (const auto& [wert, ort] : marken)
        soll << QString::number(wert);
    // Compares texts, start and positions first, so that an axis already as wanted keeps its
    // categories and causes no needless new layout.
    bool gleich = achse->categoriesLabels() == soll && achse->startValue() == min;
    for (int i = 0; gleich && i < marken.size(); ++i)
        gleich = achse->endValue(soll[i]) == marken[i].second;
    if (!gleich) {
        // categoriesLabels() returns a copy, so removing entries does not disturb the loop.
        for (const QString& l : achse->categoriesLabels())
            achse->remove(l);
        achse->setStartValue(min);
        // append ignores a category whose end is not above the previous one, which is why the
        // positions must ascend.
        for (const auto& [wert, ort] : marken)
            achse->append(QString::number(wert), ort);
    }
    if (achse->min() != min || achse->max() != max) achse->setRange(min, max);
}

} // namespace

TErgTabEntwick::TErgTabEntwick(QWidget* parent) : TErgTabEntwick(Art::Staffel, parent) {}

// m_art has to be set before the body runs: aufbauen chooses captions and colours by it,
// FormCreate the source of the plan. FormCreate in turn fills widgets that aufbauen creates.
TErgTabEntwick::TErgTabEntwick(Art art, QWidget* parent) : ui::Window(parent), m_art(art) {
    aufbauen();
    FormCreate();
}

// Sets the starting values while building and connects the signals at the end, so no slot runs
// while widgets it uses are still missing.
void TErgTabEntwick::aufbauen() {
    setObjectName(QStringLiteral("ErgTabEntwick"));
    setWindowTitle(kTitel);
    setMinimumSize(800, 579);
    setHilfeKontext(this, 34);
    ui::setBackground(this, ui::kWindowColour);

    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    // Kept, like m_einstellungen further down, because oeffnungsGroesse adds up their heights.
    m_knoepfe = leiste;
    btnBildSpeichern = ui::pictureButton(this, ui::pic::Speichern,
                                         m_art == Art::Text ? QStringLiteral("speichern")
                                                            : QStringLiteral("Grafik speichern"));
    btnKopieren =
        ui::pictureButton(this, ui::pic::Kopieren, QStringLiteral("Grafik in Zwischenablage kopieren"));
    btnDrucken = ui::pictureButton(this, ui::pic::Drucken, QStringLiteral("Grafik drucken"));
    btnDruckenQuer =
        ui::pictureButton(this, ui::pic::ErgebnisseDrucken, QStringLiteral("Grafik drucken (Querformat)"));
    btnHilfe = ui::pictureButton(this, ui::pic::Hilfe, QStringLiteral("Hilfe"));
    btnEnde = ui::pictureButton(this, ui::pic::Beenden, QStringLiteral("beenden"));
    for (QToolButton* b : {btnBildSpeichern, btnKopieren, btnDrucken, btnDruckenQuer})
        leiste->addWidget(b);
    leiste->addStretch(1);
    leiste->addWidget(btnHilfe);
    leiste->addWidget(btnEnde);
    haupt->addLayout(leiste);

    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    const QString farbHint = QStringLiteral("rechte Maustaste öffnet Farbdialog");
    auto farbe = [&](QWidget* parent, ui::TColor c) {
        auto* cmb = new widgets::ColourCombo(parent);
        cmb->setColorValue(c);
        ui::setHint(cmb, farbHint);
        return cmb;
    };

    QGroupBox* vereine = tafel(QStringLiteral("Vereine"), this);
    cmbVereine1 = new QComboBox(vereine);
    cmbVereine2 = new QComboBox(vereine);
    for (QComboBox* c : {cmbVereine1, cmbVereine2})
        c->setMinimumWidth(ui::nameBoxWidth(c));
    cmbFarbe1 = farbe(vereine, ui::clRed);
    cmbFarbe2 = farbe(vereine, ui::clLime);
    chkVerein2 = new QCheckBox(QStringLiteral("2. Verein"), vereine);
    chkVerein2->setChecked(true);
    // Each club's colour beside its caption and the club below across the panel, so a whole
    // name fits without widening the panel.
    raster(vereine)->addWidget(new QLabel(QStringLiteral("1. Verein"), vereine), 0, 0);
    raster(vereine)->addWidget(cmbFarbe1, 0, 1);
    raster(vereine)->addWidget(cmbVereine1, 1, 0, 1, 2);
    raster(vereine)->addWidget(chkVerein2, 2, 0);
    raster(vereine)->addWidget(cmbFarbe2, 2, 1);
    raster(vereine)->addWidget(cmbVereine2, 3, 0, 1, 2);
    links->addWidget(vereine);

    QGroupBox* titel = tafel(QStringLiteral("Überschrift"), this);
    edTitel = new QLineEdit(kTitel, titel);
    cmbTitelFarbe = farbe(titel, ui::clBlue);
    btnKeineUeberschrift = new QPushButton(QStringLiteral("keine Überschrift"), titel);
    raster(titel)->addWidget(edTitel, 0, 0);
    raster(titel)->addWidget(cmbTitelFarbe, 0, 1);
    raster(titel)->addWidget(btnKeineUeberschrift, 1, 0, 1, 2);
    links->addWidget(titel);

    auto* zeile = new QHBoxLayout;
    QGroupBox* tage = tafel(QStringLiteral("Spieltag"), this);
    cmbVon = new QComboBox(tage);
    cmbBis = new QComboBox(tage);
    raster(tage)->addWidget(new QLabel(QStringLiteral("von"), tage), 0, 0);
    raster(tage)->addWidget(cmbVon, 0, 1);
    raster(tage)->addWidget(new QLabel(QStringLiteral("bis"), tage), 1, 0);
    raster(tage)->addWidget(cmbBis, 1, 1);
    zeile->addWidget(tage);
    QGroupBox* ausgabe = tafel(QStringLiteral("Ausgabe"), this);
    optBalken = new QRadioButton(QStringLiteral("Balken"), ausgabe);
    optLinie = new QRadioButton(QStringLiteral("Linie"), ausgabe);
    optBalken->setChecked(true);
    raster(ausgabe)->addWidget(optBalken, 0, 0);
    raster(ausgabe)->addWidget(optLinie, 1, 0);
    zeile->addWidget(ausgabe);
    links->addLayout(zeile);

    QGroupBox* grund = tafel(QStringLiteral("Hintergrund"), this);
    optFarbverlauf = new QRadioButton(QStringLiteral("Farbverlauf"), grund);
    optHintergrund = new QRadioButton(QStringLiteral("Hintergrund"), grund);
    optFarbverlauf->setChecked(true);
    const bool text = m_art == Art::Text;
    // These two boxes begin with the colours FormCreate gives the line chart's gradient. Changing
    // a box later sets that end of the gradient on both charts.
    cmbStart = farbe(grund, text ? ui::clGray : ui::clLime);
    cmbEnde = farbe(grund, text ? ui::clYellow : ui::kWindowColour);
    cmbHintergrund = farbe(grund, ui::clWhite);
    // Set by hand to match the checked gradient button, as the handler that switches these boxes
    // is connected further down.
    cmbHintergrund->setEnabled(false);
    cmbAusrichtung = new QComboBox(grund);
    cmbAusrichtung->addItems(ui::gradientDirections());
    cmbAusrichtung->setCurrentIndex(2);
    auto* g = raster(grund);
    g->addWidget(optFarbverlauf, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Start"), grund), 1, 0);
    g->addWidget(cmbStart, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Ende"), grund), 2, 0);
    g->addWidget(cmbEnde, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Ausrichtung"), grund), 3, 0);
    g->addWidget(cmbAusrichtung, 3, 1);
    g->addWidget(optHintergrund, 4, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Hintergrundfarbe"), grund), 5, 0);
    g->addWidget(cmbHintergrund, 5, 1);
    links->addWidget(grund);

    auto* zeile2 = new QHBoxLayout;
    QGroupBox* legende = tafel(QStringLiteral("Legende"), this);
    chkLegende = new QCheckBox(QStringLiteral("sichtbar"), legende);
    chkLegende->setChecked(true);
    cmbAnordnung = new QComboBox(legende);
    // The order must match the array of alignments in legendeSetzen, which is read by the index of
    // this box.
    cmbAnordnung->addItems(
        {QStringLiteral("rechts"), QStringLiteral("links"), QStringLiteral("oben"), QStringLiteral("unten")});
    raster(legende)->addWidget(chkLegende, 0, 0);
    raster(legende)->addWidget(new QLabel(QStringLiteral("Anordnung"), legende), 1, 0);
    raster(legende)->addWidget(cmbAnordnung, 2, 0);
    zeile2->addWidget(legende);
    QGroupBox* groesse = tafel(QStringLiteral("Größe"), this);
    sbGroesse = new QScrollBar(Qt::Horizontal, groesse);
    // Percent of the full chart size. The value also decides the size of the copied, saved and
    // printed picture, not just the view.
    sbGroesse->setRange(80, 100);
    sbGroesse->setValue(100);
    raster(groesse)->addWidget(sbGroesse, 0, 0);
    zeile2->addWidget(groesse);
    links->addLayout(zeile2);
    links->addStretch(1);
    // The settings keep their height and scroll where the window is lower than they are.
    auto* linksInhalt = new QWidget;
    linksInhalt->setLayout(links);
    m_einstellungen = linksInhalt;
    links->setContentsMargins(0, 0, 0, 0);
    auto* linksRahmen = new QScrollArea(this);
    linksRahmen->setObjectName(QStringLiteral("Einstellungen"));
    linksRahmen->setFrameShape(QFrame::NoFrame);
    linksRahmen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    linksRahmen->setWidgetResizable(true);
    linksRahmen->setWidget(linksInhalt);
    // Reserves the width of the vertical scroll bar even while it is not shown. Horizontal
    // scrolling is switched off, so without this the bar would cover part of the settings' width
    // when it appears.
    linksRahmen->setMinimumWidth(linksInhalt->minimumSizeHint().width() +
                                 linksRahmen->verticalScrollBar()->sizeHint().width());
    linksRahmen->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    mitte->addWidget(linksRahmen);

    // Two charts on the same spot, one shown.
    chartBalken = new QChart;
    chartLinie = new QChart;
    chartEinrichten(chartBalken);
    chartEinrichten(chartLinie);
    serieBalken = new QBarSeries;
    serieBalken->setBarWidth(0.6);
    balken1 = new QBarSet(QString());
    balken2 = new QBarSet(QString());
    serieBalken->append(balken1);
    serieBalken->append(balken2);
    chartBalken->addSeries(serieBalken);
    linie1 = new QLineSeries;
    linie2 = new QLineSeries;
    for (QLineSeries* s : {linie1, linie2}) {
        s->setPointsVisible(false);
        chartLinie->addSeries(s);
    }
    m_xBalken = new QCategoryAxis;
    m_yBalken = new QCategoryAxis;
    m_xLinie = new QCategoryAxis;
    m_yLinie = new QCategoryAxis;
    // Puts place 1 at the top of the line chart. The bar chart reaches the same through the
    // heights from balkenHoehe.
    m_yLinie->setReverse(true);
    for (QCategoryAxis* a : {m_xBalken, m_xLinie}) {
        a->setTitleText(QStringLiteral("Spieltag"));
        // Puts a label at its value instead of in the middle of its category, so it stands exactly
        // at its day or place.
        a->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    }
    for (QCategoryAxis* a : {m_yBalken, m_yLinie}) {
        a->setTitleText(QStringLiteral("Platz"));
        a->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    }
    // Axes and series must belong to the chart before attachAxis can join them, so the order of
    // these calls matters.
    chartBalken->addAxis(m_xBalken, Qt::AlignBottom);
    chartBalken->addAxis(m_yBalken, Qt::AlignLeft);
    serieBalken->attachAxis(m_xBalken);
    serieBalken->attachAxis(m_yBalken);
    chartLinie->addAxis(m_xLinie, Qt::AlignBottom);
    chartLinie->addAxis(m_yLinie, Qt::AlignLeft);
    for (QLineSeries* s : {linie1, linie2}) {
        s->attachAxis(m_xLinie);
        s->attachAxis(m_yLinie);
    }
    auto* flaeche = new ChartFlaeche(this);
    flaeche->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    viewBalken = new QChartView(chartBalken, flaeche);
    viewLinie = new QChartView(chartLinie, flaeche);
    for (QChartView* v : {viewBalken, viewLinie}) {
        v->setRenderHint(QPainter::Antialiasing);
        flaeche->add(v);
    }
    // Matches the checked bar button; from here on the toggled handler swaps the two views.
    viewLinie->hide();
    mitte->addWidget(flaeche, 1);
    haupt->addLayout(mitte, 1);
    // The labels follow the room the plot area gives them.
    for (QChart* c : {chartBalken, chartLinie}) {
        connect(c, &QChart::plotAreaChanged, this, [this, c] { achsenBeschriften(c); });
        // The room for the title depends on the width of the chart, so it follows the chart's
        // geometry and not its plot area.
        connect(c, &QGraphicsWidget::geometryChanged, this, [this, c] { titelEinpassen(c); });
    }

    // activated reports choices of the user but not changes made by code. FormCreate can therefore
    // fill the boxes without a redraw for each entry and call Anzeige once.
    connect(cmbVereine1, qOverload<int>(&QComboBox::activated), this, &TErgTabEntwick::cmbVereine1Click);
    connect(cmbVereine2, qOverload<int>(&QComboBox::activated), this, &TErgTabEntwick::cmbVereine2Click);
    connect(cmbFarbe1, &widgets::ColourCombo::colorChanged, this, &TErgTabEntwick::Anzeige);
    connect(cmbFarbe2, &widgets::ColourCombo::colorChanged, this, &TErgTabEntwick::Anzeige);
    connect(chkVerein2, &QCheckBox::toggled, this, &TErgTabEntwick::Anzeige);
    connect(cmbVon, qOverload<int>(&QComboBox::activated), this, &TErgTabEntwick::Anzeige);
    connect(cmbBis, qOverload<int>(&QComboBox::activated), this, &TErgTabEntwick::Anzeige);
    // A typed title goes to both charts and holds until the next Anzeige, which sets one made from
    // the club names.
    connect(edTitel, &QLineEdit::textChanged, this, [this](const QString& t) { titelSetzen(t); });
    // Return applies the typed text again, for instance after Anzeige or the button below replaced
    // the title; the unchanged text would not emit textChanged.
    connect(edTitel, &QLineEdit::returnPressed, this, [this] { titelSetzen(edTitel->text()); });
    connect(btnKeineUeberschrift, &QPushButton::clicked, this, [this] { titelSetzen(QString()); });
    connect(cmbTitelFarbe, &widgets::ColourCombo::colorChanged, this, [this] {
        for (QChart* c : {chartBalken, chartLinie})
            c->setTitleBrush(cmbTitelFarbe->selectedColor());
    });
    // One connection is enough: radio buttons in the same box exclude each other, so choosing the
    // line also toggles this one.
    connect(optBalken, &QRadioButton::toggled, this, [this](bool balken) {
        viewBalken->setVisible(balken);
        viewLinie->setVisible(!balken);
    });
    connect(optFarbverlauf, &QRadioButton::toggled, this, [this](bool verlauf) {
        cmbStart->setEnabled(verlauf);
        cmbEnde->setEnabled(verlauf);
        cmbAusrichtung->setEnabled(verlauf);
        cmbHintergrund->setEnabled(!verlauf);
        hintergrundSetzen();
    });
    // "Start" is the gradients' end colour and "Ende" their start colour.
    connect(cmbStart, &widgets::ColourCombo::colorChanged, this, [this] {
        m_balkenEnde = m_linieEnde = cmbStart->selectedColor();
        hintergrundSetzen();
    });
    connect(cmbEnde, &widgets::ColourCombo::colorChanged, this, [this] {
        m_balkenStart = m_linieStart = cmbEnde->selectedColor();
        hintergrundSetzen();
    });
    connect(cmbAusrichtung, qOverload<int>(&QComboBox::activated), this, [this] { hintergrundSetzen(); });
    connect(cmbHintergrund, &widgets::ColourCombo::colorChanged, this, [this] { hintergrundSetzen(); });
    // Anzeige afterwards brings the marker of club 2 and the alignment back in line with the
    // settings.
    connect(chkLegende, &QCheckBox::toggled, this, [this](bool an) {
        cmbAnordnung->setEnabled(an);
        for (QChart* c : {chartBalken, chartLinie})
            c->legend()->setVisible(an);
        Anzeige();
    });
    connect(cmbAnordnung, qOverload<int>(&QComboBox::activated), this, [this] { legendeSetzen(); });
    connect(sbGroesse, &QScrollBar::valueChanged, flaeche, &ChartFlaeche::setProzent);
    connect(btnBildSpeichern, &QToolButton::clicked, this, &TErgTabEntwick::btnBildSpeichernClick);
    connect(btnKopieren, &QToolButton::clicked, this, &TErgTabEntwick::btnKopierenClick);
    connect(btnDrucken, &QToolButton::clicked, this, &TErgTabEntwick::btnDruckenClick);
    connect(btnDruckenQuer, &QToolButton::clicked, this, &TErgTabEntwick::btnDruckenQuerClick);
    connect(btnHilfe, &QToolButton::clicked, this, [] { HilfeAnzeigen(34); });
    connect(btnEnde, &QToolButton::clicked, this, &TErgTabEntwick::btnEndeClick);
}

// Works from the plan and its counts to the last counted day, the place table and the boxes.
// Anzeige reads all of these, so it has to follow them.
void TErgTabEntwick::FormCreate() {
    if (m_art == Art::Staffel) {
        // The loaded league and its clubs are read afresh.
        ProgrammInitialisieren();
        m_planId = AktPlanID;
        m_vereine = AktVereine;
        m_spieltage = AktSpieltage;
        m_namen = QVector<QString>(std::max(m_vereine, 0) + 1);
        for (int i = 1; i <= m_vereine && i < AktVereinListe.size(); ++i)
            m_namen[i] = AktVereinListe[i].Name;
    } else {
        m_planId = BerichtPlanID;
        const entwick::Plan p = entwick::PlanLesen(m_planId);
        // For a plan that is not found the two counts keep the values they had.
        if (p.gefunden) {
            m_vereine = p.vereine;
            m_spieltage = p.spieltage;
        }
        m_namen = p.namen;
        // Extends the names to the last club and never shortens them, so index m_vereine exists.
        m_namen.resize(std::max<int>(m_namen.size(), m_vereine + 1));
    }
    // Starting gradients: the bar chart from yellow to gray, the line chart in the window's colours.
    m_balkenStart = ui::color(ui::clYellow);
    m_balkenEnde = ui::color(ui::clGray);
    m_linieStart = m_art == Art::Text ? ui::color(ui::clYellow) : ui::color(ui::kWindowColour);
    m_linieEnde = m_art == Art::Text ? ui::color(ui::clGray) : ui::color(ui::clLime);
    hintergrundSetzen();

    m_letzterTag = planlisten::LetzterGezaehlterSpieltag(m_planId);
    // Days after the last counted one stay 0 in this table and later get neither a bar nor a
    // point.
    m_plaetze = entwick::Platztabelle(m_planId, m_vereine, m_spieltage, m_letzterTag);
    for (int i = 1; i <= m_vereine; ++i) {
        cmbVereine1->addItem(m_namen.value(i));
        cmbVereine2->addItem(m_namen.value(i));
    }
    m_zeile1 = 1;
    // Without clubs this is 0, which Anzeige takes as no second club. With one club it is 1, and
    // the second box gets index 0 below.
    m_zeile2 = std::min(2, m_vereine);
    cmbVereine1->setCurrentIndex(m_vereine >= 1 ? 0 : -1);
    cmbVereine2->setCurrentIndex(m_vereine >= 2 ? 1 : m_vereine - 1);
    for (int d = 1; d <= m_spieltage; ++d) {
        cmbVon->addItem(QString::number(d));
        cmbBis->addItem(QString::number(d));
    }
    cmbVon->setCurrentIndex(m_spieltage >= 1 ? 0 : -1);
    // Without match days the index is -1, no selection; achsenBeschriften then falls back to day
    // 1.
    cmbBis->setCurrentIndex(m_spieltage - 1);
    Anzeige();
    // Comes after the boxes are filled, because their contents enter the size hints.
    oeffnungsGroesse();
}

// The window opens large enough for the settings and the whole chart where the screen has room
// for it; the least size alone would shrink the chart until its texts are cut.
void TErgTabEntwick::oeffnungsGroesse() {
    QSize soll = sizeHint().expandedTo(minimumSize());
    // Tall enough for the settings without their scroll bar.
    soll.setHeight(std::max(soll.height(), m_einstellungen->sizeHint().height() +
                                               m_knoepfe->sizeHint().height() + 3 * layout()->spacing() +
                                               2 * layout()->contentsMargins().top()));
    if (const QScreen* s = screen()) {
        // Room for the window frame, which is not known before the window is shown.
        const QSize frei = s->availableGeometry().size() - QSize(16, 48);
        // The screen limits first and the minimum has the last word: a free area of 1024 by 600
        // leaves 1008 by 552, and the height goes back up to 579.
        soll = soll.boundedTo(frei).expandedTo(minimumSize());
    }
    resize(soll);
}

void TErgTabEntwick::achsenBeschriften(QChart* c) {
    // The layouts below report their plot area back here.
    if (m_beschriften) return;
    // The scope guard below clears the flag on every way out; if it stayed set, no later call
    // would label an axis.
    m_beschriften = true;
    const auto zurueck = qScopeGuard([this] { m_beschriften = false; });
    const bool balken = c == chartBalken;
    const int n = std::max(m_vereine, 1);
    // Box indices count from 0 and are -1 when empty. `bis` is raised to `von` at least, so "von"
    // 10 with "bis" 5 shows day 10 alone.
    const int von = std::max(cmbVon->currentIndex() + 1, 1), bis = std::max(cmbBis->currentIndex() + 1, von);
    QCategoryAxis* x = balken ? m_xBalken : m_xLinie;
    QCategoryAxis* y = balken ? m_yBalken : m_yLinie;
    // Remembered once, before any smaller type is set on the axis. Otherwise each call would start
    // from the size the last one ended with, and the labels would keep shrinking.
    if (m_grundschrift.pointSizeF() <= 0) m_grundschrift = x->labelsFont();
    const int tage = bis - von + 1;

    // The labels for the plot area the chart gives with the labels it has; laying it out again
    // with the labels chosen gives the area they stand beside.
    auto setzen = [&](const QFont& schrift, Beschriftung& tag, Beschriftung& platz) {
        for (QCategoryAxis* a : {x, y})
            if (a->labelsFont() != schrift) a->setLabelsFont(schrift);
        for (int runde = 0; runde < 2; ++runde) {
            // Lays the chart out at once, so that plotArea() below belongs to the current font and
            // labels. The second round is needed because the labels of the first can change that
            // area.
            if (c->layout()) c->layout()->activate();
            const QRectF flaeche = c->plotArea();
            // A bar fills the width of its day; a line runs from the first day's point to the
            // last's. The bar of place p is n + 1 - p high; the line's axis runs from 1 to n.
            const qreal proTag = flaeche.width() / (balken ? tage : std::max(tage - 1, 1));
            // With 18 clubs and 360 pixels a place takes 20 pixels for bars and 360 / 17, about
            // 21, for lines. The lower limit of 1 avoids dividing by 0 when there is a single
            // place.
            const qreal proPlatz = flaeche.height() / (balken ? n : std::max(n - 1, 1));
            // The widest label is one of two digits at most; a little room for rounding.
            const QSizeF groesse =
                labelGroesse(schrift, QString::number(std::max({m_spieltage, n, 10}))) + QSizeF(1, 1);
            tag = beschriften(von, bis, flaeche.width(), proTag, groesse.width(), groesse.height(), true);
            platz = beschriften(1, n, flaeche.height(), proPlatz, groesse.width(), groesse.height(), false);

            QList<std::pair<int, qreal>> marken;
            // Bar i stands at i, so day d at d - 1.
            const qreal versatz = balken ? -1 : 0;
            for (int d : tag.werte)
                marken.append({d, d + versatz});
            // Bars need half a position of room on both sides: days 3 to 7 stand at 2 to 6, and
            // the axis runs from 1.5 to 6.5. A line over one day gets half a day on both sides, as
            // its range would otherwise have no width.
            if (balken)
                kategorienSetzen(x, marken, von - 1.5, bis - 0.5);
            else if (bis > von)
                kategorienSetzen(x, marken, von, bis);
            else
                kategorienSetzen(x, marken, von - 0.5, von + 0.5);
            const int winkel = tag.gedreht ? -90 : 0;
            if (x->labelsAngle() != winkel) x->setLabelsAngle(winkel);
            // A bar grows from 0 to n + 1 - place, so place 1 reaches the top and place n still
            // shows; the labels at those heights read the places.
            marken.clear();
            if (balken) {
                // Walks the places backwards because their heights must ascend for
                // kategorienSetzen: with 18 clubs place 18 stands at 1 and place 1 at 18.
                for (auto it = platz.werte.crbegin(); it != platz.werte.crend(); ++it)
                    marken.append({*it, qreal(n + 1 - *it)});
                kategorienSetzen(y, marken, 0, n);
            } else {
                for (int p : platz.werte)
                    marken.append({p, qreal(p)});
                // With one club the range from 1 to 1 would be empty, so it is widened by half a
                // place each way.
                if (n > 1)
                    kategorienSetzen(y, marken, 1, n);
                else
                    kategorienSetzen(y, marken, 0.5, 1.5);
            }
        }
        // Arranges the chart with the labels of the last round while the guard still holds back
        // the reports this causes.
        if (c->layout()) c->layout()->activate();
    };
    // Where labels of the usual size would leave out more than four days or a place in between,
    // they take a smaller type, down by two points.
    for (int stufe = 0;; ++stufe) {
        QFont schrift = m_grundschrift;
        schrift.setPointSizeF(m_grundschrift.pointSizeF() - stufe);
        Beschriftung tag, platz;
        setzen(schrift, tag, platz);
        // A gap of 5 days leaves out four, a gap of 2 places leaves out one. The first size that
        // keeps to both ends the search; the third size is taken in any case.
        if ((groesster(tag.werte) <= 5 && groesster(platz.werte) <= 2) || stufe >= 2) break;
    }
}

// Fits the type itself, since a new text leaves the chart's geometry as it is and the connected
// geometryChanged would not do it.
void TErgTabEntwick::titelSetzen(const QString& titel) {
    for (QChart* c : {chartBalken, chartLinie}) {
        c->setTitle(titel);
        titelEinpassen(c);
    }
}

// A long title (two club names of full length) takes a smaller type rather than being cut.
void TErgTabEntwick::titelEinpassen(QChart* c) {
    // The chart keeps margins of its own on both sides of the title.
    const qreal frei = c->size().width() - 80;
    // A chart without a usable width yet is skipped; geometryChanged brings it back here once it
    // has one.
    if (frei <= 0) return;
    QFont f = c->titleFont();
    // Starts from 12 each time, so the type grows again when the window widens or the title gets
    // shorter. Size 7 is the floor and is taken without measuring. The font is set only if it
    // differs, which spares a new layout.
    int punkte = 12;
    for (; punkte > 7; --punkte) {
        f.setPointSize(punkte);
        if (QFontMetrics(f).horizontalAdvance(c->title()) <= frei) break;
    }
    f.setPointSize(punkte);
    if (f != c->titleFont()) c->setTitleFont(f);
}

// Each chart has its own pair of gradient colours, while the plain background colour is shared.
// The direction is passed as the index of the box and so depends on the order of
// ui::gradientDirections().
void TErgTabEntwick::hintergrundSetzen() {
    const bool mitVerlauf = optFarbverlauf->isChecked();
    const int richtung = cmbAusrichtung->currentIndex();
    chartBalken->setBackgroundBrush(mitVerlauf ? ui::gradientBrush(m_balkenStart, m_balkenEnde, richtung)
                                               : QBrush(cmbHintergrund->selectedColor()));
    chartLinie->setBackgroundBrush(mitVerlauf ? ui::gradientBrush(m_linieStart, m_linieEnde, richtung)
                                              : QBrush(cmbHintergrund->selectedColor()));
}

void TErgTabEntwick::legendeSetzen() {
    // Indexed by cmbAnordnung in the order its entries were added. The clamp below turns a missing
    // selection, -1, into the first entry.
    static const Qt::Alignment ort[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignTop, Qt::AlignBottom};
    for (QChart* c : {chartBalken, chartLinie})
        c->legend()->setAlignment(ort[std::clamp(cmbAnordnung->currentIndex(), 0, 3)]);
}

// Turns the box index, counted from 0, into the row of m_plaetze, counted from 1.
void TErgTabEntwick::cmbVereine1Click() {
    m_zeile1 = cmbVereine1->currentIndex() + 1;
    Anzeige();
}

void TErgTabEntwick::cmbVereine2Click() {
    m_zeile2 = cmbVereine2->currentIndex() + 1;
    Anzeige();
}

// Rebuilds both charts from the current settings: axes first, then names, colours, values, title
// and legend. The bar sets and line series are emptied and refilled, not replaced, so they stay
// attached to their axes.
void TErgTabEntwick::Anzeige() {
    const QString name1 = cmbVereine1->currentText(), name2 = cmbVereine2->currentText();
    const bool zwei = chkVerein2->isChecked() && m_zeile2 >= 1;
    // The horizontal axes follow "von" and "bis".
    for (QChart* c : {chartBalken, chartLinie})
        achsenBeschriften(c);
    balken1->remove(0, balken1->count());
    balken2->remove(0, balken2->count());
    linie1->clear();
    linie2->clear();
    balken1->setLabel(name1);
    linie1->setName(name1);
    balken2->setLabel(name2);
    linie2->setName(name2);
    const QColor f1 = cmbFarbe1->selectedColor(), f2 = cmbFarbe2->selectedColor();
    auto faerben = [](QBarSet* b, QLineSeries* l, const QColor& c) {
        QLinearGradient g(0, 0, 1, 0);
        // Makes the gradient's coordinates relative to the shape painted, so every bar runs from
        // light on the left to dark on the right, whatever its width.
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, c.lighter(150));
        g.setColorAt(1, c.darker(130));
        b->setBrush(QBrush(g));
        b->setBorderColor(c.darker(150));
        QPen p(c);
        p.setWidth(3);
        l->setPen(p);
    };
    faerben(balken1, linie1, f1);
    faerben(balken2, linie2, f2);
    auto fuellen = [this](int zeile, QBarSet* b, QLineSeries* l) {
        // Covers all match days, not just those from "von" to "bis"; the range of the axis picks
        // the part that is seen.
        for (int d = 1; d <= m_spieltage; ++d) {
            // An invalid row or a day beyond the table counts as 0, no place. Bars still need an
            // entry for such a day, because the position in the set is the day; points carry their
            // own day, so the line runs straight on to the next one.
            const int p = zeile >= 1 && zeile < m_plaetze.size() ? m_plaetze[zeile].value(d) : 0;
            // A day without a place gets no bar and no point.
            b->append(p >= 1 ? balkenHoehe(p) : 0);
            if (p >= 1) l->append(d, p);
        }
    };
    fuellen(m_zeile1, balken1, linie1);
    if (zwei) {
        fuellen(m_zeile2, balken2, linie2);
        titelSetzen(kTitel + QLatin1Char(' ') + name1 + QStringLiteral(" / ") + name2);
    } else {
        titelSetzen(kTitel + QLatin1Char(' ') + name1);
    }
    // Club 2 stands in the legend exactly when it is charted.
    const auto markers = chartBalken->legend()->markers(serieBalken);
    // A bar series has one marker per set in the order they were appended, so the second belongs
    // to balken2. The size check guards the index.
    if (markers.size() == 2) markers[1]->setVisible(zwei);
    for (QLegendMarker* m : chartLinie->legend()->markers(linie2))
        m->setVisible(zwei);
    linie2->setVisible(zwei);
    legendeSetzen();
}

// Turns a place into a height, so better places give taller bars: with 18 clubs place 1 is 18 high
// and place 18 is 1. The labels in achsenBeschriften use the same formula, and the two must change
// together.
int TErgTabEntwick::balkenHoehe(int platz) const {
    return std::max(m_vereine, 1) + 1 - platz;
}

QChartView* TErgTabEntwick::sichtbareGrafik() const {
    return optLinie->isChecked() ? viewLinie : viewBalken;
}

// The picture at the size "Größe" gives, however small the window shows the chart.
QImage TErgTabEntwick::bild() const {
    QChartView* v = sichtbareGrafik();
    // The cast holds because aufbauen creates both views as children of the ChartFlaeche.
    auto* flaeche = static_cast<ChartFlaeche*>(v->parentWidget());
    const QSize angezeigt = v->size();
    v->resize(flaeche->voll());
    // Delivers the waiting layout events, so the chart is arranged for the full size before it is
    // grabbed. After the picture is taken the shown size is restored the same way.
    QCoreApplication::sendPostedEvents();
    const QImage b = v->grab().toImage();
    v->resize(angezeigt);
    QCoreApplication::sendPostedEvents();
    return b;
}

void TErgTabEntwick::btnKopierenClick() {
    QApplication::clipboard()->setImage(bild());
    ui::ask(QStringLiteral("Die Grafik wurde in die Zwischenablage kopiert !"),
            QStringLiteral("Grafik kopieren"), ui::Icon::Information, ui::Ok);
}

void TErgTabEntwick::btnBildSpeichernClick() {
    const QImage b = bild();
    QApplication::clipboard()->setImage(b);
    ui::FileRequest r;
    r.caption = QStringLiteral("Grafik speichern unter");
    r.folder = ProgVerz;
    r.filters = ui::filtersFromPipes(
        QStringLiteral("Bitmap-Dateien (*.bmp)|*.bmp|JPEG-Dateien (*.jpg)|*.jpg|PNG-Dateien (*.png)|*.png"));
    r.filterIndex = 0;
    r.defaultSuffix = QStringLiteral("bmp");
    const ui::FileChoice c = ui::fileChooser().saveFile(r);
    if (c.ok()) {
        // The chosen filter decides the format, so the filter list above and Bildformat must keep
        // the same order: index 1 writes JPEG. The clamp keeps the cast within the three values.
        const auto format = static_cast<entwick::Bildformat>(std::clamp(c.filterIndex, 0, 2));
        if (!entwick::BildSpeichern(b, c.path, format))
            ui::ask(QStringLiteral("Die Grafik konnte nicht gespeichert werden. Prüfen Sie, ob der Ordner "
                                   "beschreibbar ist, und wählen Sie einen anderen Dateinamen."),
                    QStringLiteral("Grafik speichern"), ui::Icon::Error, ui::Ok);
    }
    QApplication::clipboard()->clear();
}

void TErgTabEntwick::drucken(bool quer) {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog, so that it opens with the orientation of the button pressed; a
    // refused dialog ends the print below.
    printer.setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!report::printDialogs().print(printer, 1, 0, this)) return;
    const QImage b = bild();
    QPainter p(&printer);
    // The painter is inactive when the printer could not be started, and drawing on it would have
    // no effect.
    if (!p.isActive()) {
        ui::ask(QStringLiteral("Die Grafik konnte nicht gedruckt werden. Prüfen Sie den Drucker."),
                QStringLiteral("Grafik drucken"), ui::Icon::Error, ui::Ok);
        return;
    }
    const QRect seite = p.viewport();
    QSize ziel = b.size();
    // Enlarges the picture to the page without distorting it: 673 by 433 on a page of 4800 by 6800
    // becomes 4800 by 3088, placed at the top left.
    ziel.scale(seite.size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(seite.topLeft(), ziel), b);
}

void TErgTabEntwick::btnDruckenClick() {
    drucken(false);
}

void TErgTabEntwick::btnDruckenQuerClick() {
    drucken(true);
}

void TErgTabEntwick::btnEndeClick() {
    close();
}
