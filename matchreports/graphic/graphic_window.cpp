/*
 * Shows one side of a match as movable player tiles on a background picture and lets the user
 * recolour, store, export and print them. A match chosen in the list or a click on a club label
 * sets m_seite, and GrafikAufbauen then loads the rows and creates tiles and marks. m_spieler,
 * m_kacheln and m_marken run in parallel, with tile number i at index i - 1. Moves and colours
 * live in the tiles until PositionenSpeichern reads them back, so it has to run before m_seite
 * changes or the tiles are deleted.
 */
#include "matchreports/graphic/graphic_window.h"

#include "core/competition/cup_rounds.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "matchreports/graphic/graphic_print.h"
#include "matchreports/graphic/jpeg_file.h"
#include "matchreports/graphic/pitch.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"
#include "platform/widgets/colour_combo.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

using namespace bericht;

namespace {

const QString kCaption = QStringLiteral("Spielberichte");
enum PlanSpalte { pLeer, pSpieltag, pSpielNr, pDatum, pHeim, pAusw, pVerein1, pVerein2, kPlanSpalten };

// One chooser shared by all windows of this class. While it is empty, KachelMouseDown opens the Qt
// colour dialog instead.
TBerichtGrafik::FarbWahl& farbWahl() {
    static TBerichtGrafik::FarbWahl w;
    return w;
}

// A plain child widget does not paint the Window colour of its palette by itself, so automatic
// filling has to be switched on for the background to appear.
void faerben(QWidget* w, ui::TColor hintergrund, ui::TColor schrift) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ui::color(hintergrund));
    p.setColor(QPalette::WindowText, ui::color(schrift));
    w->setPalette(p);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text = QString()) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The largest pixel size from `groesste` down to `kleinste` at which `text` fits `breite` on one
// line; 0 when none does.
int passendePixel(QFont f, const QString& text, int groesste, int kleinste, int breite) {
    for (int px = groesste; px >= kleinste; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).horizontalAdvance(text) <= breite) return px;
    }
    return 0;
}

// Shows `text` in a label of fixed width: at the largest pixel size from `groesste` down to 8 that
// fits, and cut with "…" at its end when even that is too wide, so that no end of a long name is
// lost outside the label.
void einpassen(QLabel* l, const QString& text, int groesste, int breite) {
    QFont f = l->font();
    // When no size fits, passendePixel returns 0 and this raises it to 8; elidedText then does the
    // cutting. A text that fits passes through elidedText unchanged.
    const int px = qMax(8, passendePixel(f, text, groesste, 8, breite));
    f.setPixelSize(px);
    l->setFont(f);
    l->setText(QFontMetrics(f).elidedText(text, Qt::ElideRight, breite));
}

constexpr int kInfoLinks = 456;
constexpr int kInfoPx = 11;
// 681 - 456 - 4 = 221 pixels, which leaves a margin of 4 at the right edge of the picture.
constexpr int kInfoBreite = kGrafikFlaeche.width() - kInfoLinks - 4;

void infoSetzen(QLabel* l, const QString& text) {
    einpassen(l, text, kInfoPx, kInfoBreite);
}

} // namespace

// ---- Picture area, marks and tiles ----------------------------------------------------------------

GrafikFlaeche::GrafikFlaeche(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PnlGrafik"));
    setFixedSize(kGrafikFlaeche);
}

void GrafikFlaeche::setBild(const QImage& bild) {
    m_bild = bild;
    update();
}

// Drawing into rect() stretches the picture to the area whatever its own size is; without a
// picture the area gets the plain window colour.
void GrafikFlaeche::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_bild.isNull())
        p.fillRect(rect(), ui::color(ui::kWindowColour));
    else
        p.drawImage(rect(), m_bild);
}

// The marks lie beside their tile as children of the picture area and overlap its lower edge.
// Letting mouse events through means that a press on the overlap still reaches the tile and can
// start a drag.
KachelMarke::KachelMarke(Art art, QWidget* parent) : QWidget(parent), m_art(art) {
    resize(geometrie(art).size());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Offsets are measured from the tile's top left corner. Every kind has its own fixed slot, so a
// missing mark leaves a gap and the others do not move up. The last slot ends at x 114, within the
// tile width of 120, and the row reaches down to 36 pixels below the tile's top.
QRect KachelMarke::geometrie(Art art) {
    switch (art) {
    case Gelb:
        return {0, 20, 14, 16};
    case Rot:
        return {16, 20, 14, 16};
    case GelbRot:
        return {32, 20, 14, 16};
    case Aus:
        return {48, 20, 14, 16};
    case Ein:
        return {64, 20, 14, 16};
    case Tore:
        return {80, 20, 34, 16};
    }
    return {};
}

// The blank after the number keeps it off the right edge, because paintEvent aligns the text to
// the right.
void KachelMarke::setTore(int tore) {
    m_text = QString::number(tore) + QLatin1Char(' ');
    update();
}

void KachelMarke::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    switch (m_art) {
    case Gelb:
        p.fillRect(r, ui::color(ui::clYellow));
        break;
    case Rot:
        p.fillRect(r, ui::color(ui::clRed));
        break;
    case GelbRot: {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, ui::color(ui::clYellow));
        g.setColorAt(1, ui::color(ui::clRed));
        p.fillRect(r, g);
        break;
    }
    case Aus:
    case Ein:
        // On white and cut to the arrow, so that it reads at 14 x 16 on any background.
        p.fillRect(r, Qt::white);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(r, ui::buttonPicture(m_art == Aus ? ui::pic::Ausgewechselt : ui::pic::Eingewechselt),
                     QRect(7, 2, 18, 28));
        break;
    case Tore: {
        p.fillRect(r, Qt::white);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRect(0, 0, r.height(), r.height()), ui::buttonPicture(ui::pic::Tore));
        QFont f = font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, m_text);
        break;
    }
    }
}

// The number counts from 1 and is the key by which the window finds the tile's player and marks,
// at index nr - 1. The tile itself only shows its name and colours and passes mouse events on;
// dragging and recolouring are done by the window.
Kachel::Kachel(int nr, QWidget* parent) : QLabel(parent), m_nr(nr) {
    setObjectName(QStringLiteral("Kachel%1").arg(nr));
    setFixedSize(kKachelBreite, kKachelHoehe);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::SizeAllCursor);
    QFont f = font();
    f.setPixelSize(11);
    f.setBold(true);
    setFont(f);
    setFarben(m_farbe, m_schrift);
}

namespace {
// `text` in two lines of at most `breite` pixels, broken after a blank or a hyphen where the
// longer line is shortest (anywhere when the text has no such place); empty when none fits.
QStringList zweiZeilen(const QString& text, const QFontMetrics& fm, int breite) {
    QStringList beste;
    // One more than the allowed width, so that the strict comparison below accepts exactly the
    // splits that fit: for 116 pixels the start value is 117. Among equally wide splits the
    // earliest is kept.
    int besteBreite = breite + 1;
    // The first round breaks only after a blank or a hyphen; the second, which allows a break at
    // any character, runs only when the first found nothing that fits.
    for (int anywhere = 0; anywhere < 2 && beste.isEmpty(); ++anywhere)
        for (int i = 1; i < text.size(); ++i) {
            const QChar vor = text.at(i - 1);
            if (!anywhere && vor != QLatin1Char(' ') && vor != QLatin1Char('-')) continue;
            const QString a = text.left(i).trimmed(), b = text.mid(i).trimmed();
            // A break next to a leading or trailing blank would leave one line empty and is not a
            // real split.
            if (a.isEmpty() || b.isEmpty()) continue;
            const int w = qMax(fm.horizontalAdvance(a), fm.horizontalAdvance(b));
            if (w < besteBreite) {
                besteBreite = w;
                beste = QStringList{a, b};
            }
        }
    return beste;
}
} // namespace

// Tries three layouts in turn: one line, two lines at a good break, two lines with the end cut
// off. Font, text and height are set together on each path, so that a tile grown for a long name
// returns to the normal height when it gets a short one.
void Kachel::setName(const QString& name) {
    m_name = name;
    const int breite = kKachelBreite - 4;
    QFont f = font();
    // One line at the largest size from 11 px down to 8 that fits it.
    if (const int px = passendePixel(f, name, 11, 8, breite)) {
        f.setPixelSize(px);
        setFont(f);
        setText(name);
        setFixedHeight(kKachelHoehe);
        return;
    }
    // A longer name takes two lines, the tile growing to hold them; only a name longer still
    // is cut at its end.
    QStringList zeilen;
    // f keeps the size set last, which is either the one at which the split fitted or 8 when none
    // did. The metrics taken after the loop therefore match the font that is finally used.
    for (int px = 10; px >= 8 && zeilen.isEmpty(); --px) {
        f.setPixelSize(px);
        zeilen = zweiZeilen(name, QFontMetrics(f), breite);
    }
    const QFontMetrics fm(f);
    // The first line takes as many characters as fit, at least one, and the second gets the rest
    // with an ellipsis if needed.
    if (zeilen.isEmpty()) {
        int n = 1;
        while (n < name.size() && fm.horizontalAdvance(name.left(n + 1)) <= breite)
            ++n;
        zeilen =
            QStringList{name.left(n).trimmed(), fm.elidedText(name.mid(n).trimmed(), Qt::ElideRight, breite)};
    }
    setFont(f);
    setText(zeilen.join(QLatin1Char('\n')));
    // The height follows the font's real metrics, so two lines are not clipped where the font runs
    // tall; it does not fall below the normal tile height.
    setFixedHeight(qMax(kKachelHoehe, 2 * fm.height() + 2));
}

// The numeric values are kept beside the palette because kachelnAuslesen reads them back for
// storing.
void Kachel::setFarben(ui::TColor farbe, ui::TColor schrift) {
    m_farbe = farbe;
    m_schrift = schrift;
    faerben(this, farbe, schrift);
}

// The three mouse events go to the window as signals together with the tile. Qt keeps sending
// moves and the release to the widget that was pressed, so a drag continues even when the pointer
// leaves the tile.
void Kachel::mousePressEvent(QMouseEvent* e) {
    emit gedrueckt(this, e);
}
void Kachel::mouseMoveEvent(QMouseEvent* e) {
    emit gezogen(this, e);
}
void Kachel::mouseReleaseEvent(QMouseEvent* e) {
    emit losgelassen(this, e);
}

// ---- The window -------------------------------------------------------------------------------------

void TBerichtGrafik::setFarbWahl(FarbWahl wahl) {
    farbWahl() = std::move(wahl);
}

// Builds the widgets, connects them and only then runs FormCreate, which fills labels and list and
// may already create tiles. PnlGrafik and PlanGrid must therefore exist before that call.
TBerichtGrafik::TBerichtGrafik(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("TBerichtGrafik"));
    setWindowTitle(kCaption);
    setMinimumSize(691, 579);
    setHilfeKontext(this, 50);
    faerben(this, ui::kWindowColour, ui::clBlack);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(5, 5, 5, 5);
    auto* leiste = new QWidget(this);
    leiste->setObjectName(QStringLiteral("PnlKopf"));
    faerben(leiste, ui::kPanelColour, ui::clBlack);
    auto* kopf = new QVBoxLayout(leiste);
    kopf->setContentsMargins(4, 2, 4, 2);
    kopf->setSpacing(2);
    auto* zeile1 = new QHBoxLayout;
    btnSpiel = ui::pictureButton(leiste, ui::pic::Spielberichte, QStringLiteral("Spiel wählen"),
                                 QStringLiteral("btnSpiel"), ui::PictureButtonLook().focused(Qt::TabFocus));
    btnSpeichern =
        ui::pictureButton(leiste, ui::pic::Speichern, QStringLiteral("Bericht speichern"),
                          QStringLiteral("btnSpeichern"), ui::PictureButtonLook().focused(Qt::TabFocus));
    btnBildSpeichern =
        ui::pictureButton(leiste, ui::pic::Grafik, QStringLiteral("Bild speichern"),
                          QStringLiteral("btnBildSpeichern"), ui::PictureButtonLook().focused(Qt::TabFocus));
    btnHGBildLaden =
        ui::pictureButton(leiste, ui::pic::Importieren, QStringLiteral("Hintergrundbild laden"),
                          QStringLiteral("btnHGBildLaden"), ui::PictureButtonLook().focused(Qt::TabFocus));
    btnLabelEinAus =
        ui::pictureButton(leiste, ui::pic::Textmodul, QStringLiteral("Spielinformationen ein-/ausblenden"),
                          QStringLiteral("btnLabelEinAus"), ui::PictureButtonLook().focused(Qt::TabFocus));
    btnDruck = ui::pictureButton(leiste, ui::pic::Drucken, QStringLiteral("drucken"),
                                 QStringLiteral("btnDruck"), ui::PictureButtonLook().focused(Qt::TabFocus));
    btnHilfe = ui::pictureButton(leiste, ui::pic::Hilfe, QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"),
                                 ui::PictureButtonLook().focused(Qt::TabFocus));
    btnEnde = ui::pictureButton(leiste, ui::pic::Beenden, QStringLiteral("beenden"),
                                QStringLiteral("btnEnde"), ui::PictureButtonLook().focused(Qt::TabFocus));
    for (QToolButton* b :
         {btnSpiel, btnSpeichern, btnBildSpeichern, btnHGBildLaden, btnLabelEinAus, btnDruck})
        zeile1->addWidget(b);
    zeile1->addSpacing(8);
    zeile1->addWidget(label(leiste, QStringLiteral("lblFarbe"), QStringLiteral("Farbe")));
    CDHG = new widgets::ColourCombo(leiste);
    CDHG->setObjectName(QStringLiteral("CDHG"));
    zeile1->addWidget(CDHG);
    zeile1->addWidget(label(leiste, QStringLiteral("lblSchriftFarbe"), QStringLiteral("Schriftarbe")));
    CDSchrift = new widgets::ColourCombo(leiste);
    CDSchrift->setObjectName(QStringLiteral("CDSchrift"));
    zeile1->addWidget(CDSchrift);
    zeile1->addSpacing(8);
    zeile1->addWidget(label(leiste, QStringLiteral("lblQualitaet"), QStringLiteral("JPG-Qualität")));
    LMDTrackBar1 = new QSlider(Qt::Horizontal, leiste);
    LMDTrackBar1->setObjectName(QStringLiteral("LMDTrackBar1"));
    LMDTrackBar1->setRange(0, 100);
    LMDTrackBar1->setValue(90);
    zeile1->addWidget(LMDTrackBar1);
    zeile1->addSpacing(4);
    lblKomp = label(leiste, QStringLiteral("lblKomp"), QStringLiteral("90 %"));
    lblKomp->setMinimumWidth(38);
    zeile1->addWidget(lblKomp);
    // At the window's smallest width the row is narrower than its parts: the captions keep their
    // full text and the colour boxes and the track bar give way.
    zeile1->setSpacing(2);
    // At this point the header holds only the labels of the first row. Those of the second row are
    // created further down and keep their own size policy.
    for (QLabel* l : leiste->findChildren<QLabel*>())
        l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The colour boxes keep room for a short colour name such as "Weiß" beside its swatch.
    for (QComboBox* c : {static_cast<QComboBox*>(CDHG), static_cast<QComboBox*>(CDSchrift)})
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("Weiß")) + 45);
    LMDTrackBar1->setMinimumWidth(50);
    zeile1->addStretch();
    zeile1->addWidget(btnHilfe);
    zeile1->addWidget(btnEnde);
    kopf->addLayout(zeile1);

    auto* zeile2 = new QHBoxLayout;
    lblHeim = label(leiste, QStringLiteral("lblHeim"));
    lblAusw = label(leiste, QStringLiteral("lblAusw"));
    for (QLabel* l : {lblHeim, lblAusw}) {
        l->setMinimumWidth(150);
        l->setMargin(2);
        l->setCursor(Qt::PointingHandCursor);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        // QLabel has no clicked signal, so eventFilter turns presses on these two labels into a
        // change of side.
        l->installEventFilter(this);
        zeile2->addWidget(l);
    }
    faerben(lblHeim, ui::clLime, ui::clBlack);
    faerben(lblAusw, ui::clWhite, ui::clBlack);
    zeile2->addSpacing(8);
    lblStaffel = label(leiste, QStringLiteral("lblStaffel"));
    lblSaison = label(leiste, QStringLiteral("lblSaison"));
    lblDatum = label(leiste, QStringLiteral("lblDatum"));
    lblSpieltag = label(leiste, QStringLiteral("lblSpieltag"));
    for (QLabel* l : {lblStaffel, lblSaison, lblDatum, lblSpieltag}) {
        zeile2->addWidget(l);
        zeile2->addSpacing(6);
    }
    zeile2->addStretch();
    kopf->addLayout(zeile2);
    haupt->addWidget(leiste);

    PnlGrafik = new GrafikFlaeche(this);
    haupt->addWidget(PnlGrafik, 0, Qt::AlignLeft | Qt::AlignTop);
    haupt->addStretch();
    // These labels are children of the picture area, so they appear in the exported and printed
    // picture as long as they are shown. The match list belongs to the window itself and stays out
    // of it.
    lblInfoSpiel = label(PnlGrafik, QStringLiteral("lblInfoSpiel"));
    lblInfoStaffel = label(PnlGrafik, QStringLiteral("lblInfoStaffel"));
    lblInfoSaison = label(PnlGrafik, QStringLiteral("lblInfoSaison"));
    lblInfoDatum = label(PnlGrafik, QStringLiteral("lblInfoDatum"));
    int y = 4;
    for (QLabel* l : {lblInfoSpiel, lblInfoStaffel, lblInfoSaison, lblInfoDatum}) {
        // Four lines of 16 pixels from y 4 on, at 4, 20, 36 and 52.
        l->setGeometry(kInfoLinks, y, kInfoBreite, 16);
        QFont f = l->font();
        f.setBold(true);
        f.setPixelSize(kInfoPx);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        y += 16;
    }

    // The match list floats over the picture, at the left below the header bar.
    PlanGrid = new widgets::Grid(this);
    PlanGrid->setObjectName(QStringLiteral("PlanGrid"));
    PlanGrid->setColCount(kPlanSpalten);
    PlanGrid->setFixedRows(1);
    PlanGrid->setRowCount(2);
    PlanGrid->setRowTexts(0, {QString(), QStringLiteral("Spieltag"), QString(), QStringLiteral("Datum"),
                              QStringLiteral("Heim"), QStringLiteral("Auswärts"), QString(), QString()});
    PlanGrid->setRowSelect(true);
    PlanGrid->setColWidth(pSpieltag, 55);
    PlanGrid->setColWidth(pDatum, 85);
    PlanGrid->setColWidth(pHeim, 150);
    PlanGrid->setColWidth(pAusw, 150);
    for (int c : {pLeer, pSpielNr, pVerein1, pVerein2})
        PlanGrid->setColumnHidden(c, true);
    PlanGrid->resize(460, 330);
    PlanGrid->hide();

    connect(btnSpiel, &QToolButton::clicked, this, &TBerichtGrafik::btnSpielClick);
    connect(btnSpeichern, &QToolButton::clicked, this, &TBerichtGrafik::btnSpeichernClick);
    connect(btnBildSpeichern, &QToolButton::clicked, this, &TBerichtGrafik::btnBildSpeichernClick);
    connect(btnHGBildLaden, &QToolButton::clicked, this, &TBerichtGrafik::btnHGBildLadenClick);
    connect(btnLabelEinAus, &QToolButton::clicked, this, &TBerichtGrafik::btnLabelEinAusClick);
    connect(btnDruck, &QToolButton::clicked, this, &TBerichtGrafik::btnDruckClick);
    connect(btnHilfe, &QToolButton::clicked, this, &TBerichtGrafik::btnHilfeClick);
    connect(btnEnde, &QToolButton::clicked, this, &TBerichtGrafik::btnEndeClick);
    connect(PlanGrid, &widgets::Grid::cellClicked, this, &TBerichtGrafik::PlanGridClick);
    connect(LMDTrackBar1, &QSlider::valueChanged, this, &TBerichtGrafik::LMDTrackBar1Change);

    FormCreate();
    // Connected after the start colours are set, so that opening recolours nothing.
    connect(CDHG, &widgets::ColourCombo::colorChanged, this, &TBerichtGrafik::CDHGChange);
    connect(CDSchrift, &widgets::ColourCombo::colorChanged, this, &TBerichtGrafik::CDSchriftChange);
}

TBerichtGrafik::~TBerichtGrafik() = default;

// Returns false for an unreadable file and leaves the shown picture as it is, so callers only need
// to report the failure.
bool TBerichtGrafik::hintergrundLaden(const QString& pfad) {
    const QImage bild = jpegLaden(text::lookup(pfad));
    if (bild.isNull()) return false;
    PnlGrafik->setBild(bild);
    return true;
}

// Takes plan and match from the global BerichtPlanID and BerichtSpielNr, which must be set before
// the window is created. League and cup plans fill the match list and open the given match through
// PlanGridClick; the plan of other matches has a single match and builds its tiles directly.
void TBerichtGrafik::FormCreate() {
    if (BerichtHGBild.isEmpty()) BerichtHGBild = ProgVerz + QStringLiteral("Platz.JPG");
    m_seite.planId = BerichtPlanID;
    m_seite.spielNr = BerichtSpielNr;
    CDHG->setColorValue(ui::clBlue);
    CDSchrift->setColorValue(ui::clWhite);
    for (QLabel* l : {lblInfoSpiel, lblStaffel, lblInfoSaison, lblInfoDatum})
        l->clear();
    PlanGrid->move(5, 70);

    // The window's own picture stays when the file cannot be read.
    PnlGrafik->setBild(platzBild(kGrafikFlaeche));
    const QString hinweis = QStringLiteral(
        "\n\nSie können mit der Funktion 'Hintergrundbild laden' ein beliebiges Hintergrundbild angeben.");
    // The window is not on screen yet while it is being constructed, so the message is only noted
    // here and shown by firstShown.
    if (!QFile::exists(text::lookup(BerichtHGBild)))
        m_oeffnungsMeldung = QStringLiteral("Das Hintergrundbild ") + BerichtHGBild +
                             QStringLiteral(" wurde nicht gefunden.") + hinweis;
    else if (!hintergrundLaden(BerichtHGBild))
        m_oeffnungsMeldung = QStringLiteral("Das Hintergrundbild ") + BerichtHGBild +
                             QStringLiteral(" ist kein lesbares JPG-Bild.") + hinweis;

    m_plan = grafikPlan(m_seite.planId);
    // This flag decides in all later database calls whether a club is identified by its plan
    // position or by its master number, so it has to be set before any tiles are loaded.
    m_seite.sonstige = m_plan.PlanTyp == QLatin1Char('F');
    btnSpiel->setEnabled(!m_seite.sonstige);

    if (!m_seite.sonstige) {
        m_spiele = spielListe(m_seite.planId);
        // An empty plan still keeps one blank row below the heading; PlanGridClick ignores it
        // because its number exceeds the match count.
        PlanGrid->setRowCount(qMax(2, int(m_spiele.size()) + 1));
        const QColor ungerade = ui::color(ui::kPanelColour), gerade = ui::color(ui::kWindowColour);
        int zeile = -1;
        for (int i = 0; i < m_spiele.size(); ++i) {
            const GrafikSpiel& s = m_spiele[i];
            PlanGrid->setRowTexts(i + 1, {QString(), QString::number(s.Spieltag), QString::number(s.SpielNr),
                                          s.Datum, s.Heim, s.Ausw, QString::number(s.Verein1),
                                          QString::number(s.Verein2)});
            // The colour follows the match day and not the row, so all matches of one day form a
            // band: day 3 in the panel colour, day 4 in the window colour.
            PlanGrid->setRowColor(i + 1, s.Spieltag % 2 ? ungerade : gerade);
            if (zeile < 0 && s.SpielNr == m_seite.spielNr) zeile = i + 1;
        }
        // When the given match number is not in the plan, zeile stays -1 and the picture remains
        // without tiles until the user chooses a match.
        if (zeile > 0) {
            PlanGrid->setCurrentCell(pHeim, zeile);
            PlanGridClick(pHeim, zeile);
        }
        return;
    }

    const SonstigesSpiel s = sonstigesSpiel(m_seite.planId, m_seite.spielNr);
    // Without a unique match the club number stays 0, and GrafikAufbauen at the end then returns
    // without creating tiles.
    if (s.gefunden) {
        m_sonstigeHeim = s.Verein1Stamm;
        m_sonstigeAusw = s.Verein2Stamm;
        m_seite.verein = s.Verein1Stamm;
        lblStaffel->setText(s.Bezeichnung);
        lblHeim->setText(s.Heim);
        lblAusw->setText(s.Ausw);
        lblDatum->setText(s.Datum);
        lblSaison->clear();
        lblSpieltag->clear();
        infoSetzen(lblInfoSpiel, s.Heim + QStringLiteral(" - ") + s.Ausw);
        infoSetzen(lblInfoStaffel, s.Bezeichnung);
        // These matches show no season, so the date moves up into the third line and the fourth
        // stays empty.
        infoSetzen(lblInfoSaison, s.Datum);
        lblInfoDatum->clear();
    }
    GrafikAufbauen();
}

void TBerichtGrafik::firstShown() {
    if (!m_oeffnungsMeldung.isEmpty())
        ui::ask(m_oeffnungsMeldung, QStringLiteral("Hintergrundbild"), ui::Icon::Warning, ui::Ok);
}

// Takes the tile number counted from 1; a number outside the range gives an empty list.
QVector<KachelMarke*> TBerichtGrafik::marken(int kachel) const {
    return kachel >= 1 && kachel <= m_marken.size() ? m_marken[kachel - 1] : QVector<KachelMarke*>();
}

// Captures the area with its visible children: background, tiles, marks and information labels.
// Converting to RGB32 drops the alpha channel, so export and print get an opaque picture.
QImage TBerichtGrafik::grafik() const {
    return PnlGrafik->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Marks the shown side in lime and remembers it; btnDruckClick later takes the club name for the
// print from m_heimGezeigt.
void TBerichtGrafik::labelFarben(bool heim) {
    faerben(heim ? lblHeim : lblAusw, ui::clLime, ui::clRed);
    faerben(heim ? lblAusw : lblHeim, ui::clWhite, ui::clBlue);
    m_heimGezeigt = heim;
}

// Opens the match of a list row with its home side. The old tiles are dropped without storing
// them, since btnSpielClick already stored them when it opened the list.
void TBerichtGrafik::PlanGridClick(int, int row) {
    // Row 0 is the heading, so match row r belongs to m_spiele[r - 1].
    if (row < 1 || row > m_spiele.size()) return;
    KachelnEntfernen();
    const GrafikSpiel& s = m_spiele[row - 1];
    lblHeim->setText(s.Heim);
    lblAusw->setText(s.Ausw);
    labelFarben(true);
    // The report's plan, which need not be the loaded competition.
    lblStaffel->setText(m_plan.Bezeichnung);
    lblSaison->setText(m_plan.Spielzeit);
    lblDatum->setText(s.Datum);
    // A cup game names its round, a league game its match day.
    const QString tag = m_plan.PlanTyp == QLatin1Char('P')
                            ? Rundenname(m_seite.planId, s.Spieltag)
                            : QString::number(s.Spieltag) + QStringLiteral(". Spieltag");
    lblSpieltag->setText(tag);
    infoSetzen(lblInfoSpiel, s.Heim + QStringLiteral(" - ") + s.Ausw);
    infoSetzen(lblInfoStaffel, m_plan.Bezeichnung);
    infoSetzen(lblInfoSaison, QStringLiteral("Spielzeit ") + m_plan.Spielzeit);
    // With a date the line reads like "01.09.2001, 3. Spieltag"; without one only the match day or
    // round remains.
    infoSetzen(lblInfoDatum, s.Datum.isEmpty() ? tag : s.Datum + QStringLiteral(", ") + tag);
    // Lets the changed labels repaint before the database work of GrafikAufbauen starts.
    QCoreApplication::processEvents();
    PlanGrid->hide();
    // seiteWaehlen finds both club numbers of the open match through this index.
    m_zeile = row - 1;
    m_seite.spielNr = s.SpielNr;
    m_seite.verein = s.Verein1;
    GrafikAufbauen();
}

// The order matters: the tiles are stored while m_seite still names the old side, because that
// side is part of the update condition. Only then are they removed, the club changed and the new
// side built.
void TBerichtGrafik::seiteWaehlen(bool heim) {
    labelFarben(heim);
    QCoreApplication::processEvents();
    PositionenSpeichern();
    KachelnEntfernen();
    if (m_seite.sonstige) {
        // As long as no match has been chosen in the list, m_zeile is negative and the club stays
        // as it was.
        m_seite.verein = heim ? m_sonstigeHeim : m_sonstigeAusw;
    } else if (m_zeile >= 0) {
        m_seite.verein = heim ? m_spiele[m_zeile].Verein1 : m_spiele[m_zeile].Verein2;
    }
    GrafikAufbauen();
}

void TBerichtGrafik::lblHeimClick() {
    seiteWaehlen(true);
}

void TBerichtGrafik::lblAuswClick() {
    seiteWaehlen(false);
}

// Acts on the left button only and consumes that press; everything else goes on to the base class.
bool TBerichtGrafik::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress && (o == lblHeim || o == lblAusw) &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (o == lblHeim)
            lblHeimClick();
        else
            lblAuswClick();
        return true;
    }
    return ui::Window::eventFilter(o, e);
}

// The drag pointer is cleared first so that it cannot point to a deleted tile. Marks are not
// children of their tiles and need deleting on their own. The three lists are emptied together,
// which keeps their indexes matching.
void TBerichtGrafik::KachelnEntfernen() {
    m_zug = nullptr;
    for (Kachel* k : std::as_const(m_kacheln))
        delete k;
    for (const auto& ms : std::as_const(m_marken))
        for (KachelMarke* m : ms)
            delete m;
    m_kacheln.clear();
    m_marken.clear();
    m_spieler.clear();
}

// Replaces the shown tiles with those of the current side. It can be called repeatedly, as it
// starts by removing what is there, and moves not yet stored are lost at that point.
void TBerichtGrafik::GrafikAufbauen() {
    PnlGrafik->update();
    KachelnEntfernen();
    // Without a plan or a club the area stays empty and no report rows are renumbered.
    if (m_seite.planId <= 0 || m_seite.verein == 0) return;
    // Numbering comes before loading because SpielerLaden sorts by the number and the tiles are
    // created in that order.
    Nummerieren(m_seite);
    m_spieler = SpielerLaden(m_seite);
    const QVector<QPoint> plaetze = kachelPositionen(m_spieler);
    for (int i = 1; i <= m_spieler.size(); ++i) {
        const TSpieler& s = m_spieler[i - 1];
        auto* k = new Kachel(i, PnlGrafik);
        k->setName(s.Name);
        k->setFarben(s.Farbe, s.SchriftFarbe);
        k->move(plaetze[i - 1]);
        connect(k, &Kachel::gedrueckt, this, &TBerichtGrafik::KachelMouseDown);
        connect(k, &Kachel::gezogen, this, &TBerichtGrafik::kachelZiehen);
        connect(k, &Kachel::losgelassen, this, &TBerichtGrafik::kachelLoslassen);
        QVector<KachelMarke*> ms;
        for (KachelMarke::Art a : {KachelMarke::Gelb, KachelMarke::Rot, KachelMarke::GelbRot,
                                   KachelMarke::Aus, KachelMarke::Ein, KachelMarke::Tore}) {
            auto* m = new KachelMarke(a, PnlGrafik);
            m->setObjectName(QStringLiteral("Marke%1_%2").arg(i).arg(int(a)));
            if (a == KachelMarke::Tore) m->setTore(s.Tore);
            ms.append(m);
        }
        // Tile and marks must be in their lists before markenSetzen runs, since it looks them up
        // by number.
        m_kacheln.append(k);
        m_marken.append(ms);
        markenSetzen(i, true);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        k->show();
    }
    PnlGrafik->update();
}

// Moves the six marks of tile i to their slots and shows those that apply to the player. With
// zeigen false they are all hidden, as during a drag, when they would otherwise stay behind at the
// old place. An unknown number does nothing.
void TBerichtGrafik::markenSetzen(int i, bool zeigen) {
    Kachel* k = m_kacheln.value(i - 1);
    if (!k) return;
    const TSpieler& s = m_spieler[i - 1];
    for (KachelMarke* m : m_marken[i - 1]) {
        m->move(k->pos() + KachelMarke::geometrie(m->art()).topLeft());
        bool an = false;
        switch (m->art()) {
        case KachelMarke::Gelb:
            an = s.Gelb;
            break;
        case KachelMarke::Rot:
            an = s.Rot;
            break;
        case KachelMarke::GelbRot:
            an = s.GelbRot;
            break;
        case KachelMarke::Aus:
            an = s.Ausgewechselt;
            break;
        case KachelMarke::Ein:
            an = s.Eingewechselt;
            break;
        case KachelMarke::Tore:
            an = s.Tore > 0;
            break;
        }
        m->setVisible(zeigen && an);
        if (zeigen && an) m->raise();
    }
}

// The left button starts a drag and notes where inside the tile it was gripped, so that the tile
// does not jump to the pointer. The right button changes the background of this one tile; a
// cancelled dialog returns an invalid colour and changes nothing.
void TBerichtGrafik::KachelMouseDown(Kachel* k, QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        k->raise();
        markenSetzen(k->nr(), false);
        m_zug = k;
        m_zugVersatz = e->position().toPoint();
    } else if (e->button() == Qt::RightButton) {
        const QColor start = ui::color(k->farbe());
        const QColor c =
            farbWahl() ? farbWahl()(start, this)
                       : QColorDialog::getColor(start, this, QString(), QColorDialog::DontUseNativeDialog);
        if (c.isValid()) k->setFarben(ui::colorValue(c), k->schriftFarbe());
    }
}

void TBerichtGrafik::kachelZiehen(Kachel* k, QMouseEvent* e) {
    if (m_zug != k) return;
    // The event position is relative to the tile. Gripped at (10, 5), a tile at (100, 50) with the
    // pointer now at (30, 8) maps to (130, 58) in the picture area and moves to (120, 53).
    QPoint ziel = k->mapToParent(e->position().toPoint()) - m_zugVersatz;
    // The tile and the marks below it stay inside the picture area; 0 would read as "not placed"
    // at the next opening.
    const int unten = KachelMarke::geometrie(KachelMarke::Tore).bottom() + 1;
    // With the usual tile of 120 x 21 the limits are x 1 to 561 and y 1 to 335, because the marks
    // reach 36 pixels down. A taller tile with a two-line name is limited by its own height.
    ziel.setX(qBound(1, ziel.x(), PnlGrafik->width() - k->width()));
    ziel.setY(qBound(1, ziel.y(), PnlGrafik->height() - qMax(k->height(), unten)));
    k->move(ziel);
}

// The last move has to happen before m_zug is cleared, because kachelZiehen ignores a tile that is
// not being dragged. The marks then reappear at the final place.
void TBerichtGrafik::kachelLoslassen(Kachel* k, QMouseEvent* e) {
    if (m_zug != k || e->button() != Qt::LeftButton) return;
    kachelZiehen(k, e);
    m_zug = nullptr;
    markenSetzen(k->nr(), true);
}

// Copies place and colours from the tiles into the player records. The coordinates are relative to
// the picture area, the same as those stored, and places that were assigned automatically become
// fixed ones once they are written.
void TBerichtGrafik::kachelnAuslesen() {
    for (int i = 0; i < m_kacheln.size() && i < m_spieler.size(); ++i) {
        m_spieler[i].Links = m_kacheln[i]->x();
        m_spieler[i].Oben = m_kacheln[i]->y();
        m_spieler[i].Farbe = m_kacheln[i]->farbe();
        m_spieler[i].SchriftFarbe = m_kacheln[i]->schriftFarbe();
    }
}

// Stores the shown side, or does nothing when there are no tiles. The qualified name is needed
// because this method hides the free function of the same name.
void TBerichtGrafik::PositionenSpeichern() {
    if (m_kacheln.isEmpty()) return;
    kachelnAuslesen();
    bericht::PositionenSpeichern(m_seite, m_spieler);
}

// Opens or closes the match list. The tiles are stored first in both cases, because choosing a
// match removes them.
void TBerichtGrafik::btnSpielClick() {
    PositionenSpeichern();
    if (PlanGrid->isVisible()) {
        PlanGrid->hide();
        return;
    }
    PlanGrid->raise();
    PlanGrid->show();
}

void TBerichtGrafik::btnSpeichernClick() {
    PositionenSpeichern();
}

// Colours all tiles of the side and overrides colours given to single tiles with the right button;
// each text colour stays. Like a move, this reaches the report rows only when PositionenSpeichern
// runs.
void TBerichtGrafik::CDHGChange() {
    for (Kachel* k : std::as_const(m_kacheln))
        k->setFarben(CDHG->colorValue(), k->schriftFarbe());
}

void TBerichtGrafik::CDSchriftChange() {
    for (Kachel* k : std::as_const(m_kacheln))
        k->setFarben(k->farbe(), CDSchrift->colorValue());
}

void TBerichtGrafik::LMDTrackBar1Change(int value) {
    lblKomp->setText(QString::number(value) + QStringLiteral(" %"));
}

// Each label is switched by its own state. isHidden() tells whether the label itself was hidden,
// whereas isVisible() would also depend on the window being shown. Hidden labels are missing from
// the exported and printed picture too.
void TBerichtGrafik::btnLabelEinAusClick() {
    for (QLabel* l : {lblInfoSpiel, lblInfoStaffel, lblInfoSaison, lblInfoDatum})
        l->setVisible(l->isHidden());
}

// Writes the area as it is on screen, with the track bar value from 0 to 100 as JPEG quality. The
// proposed name comes from the two club labels; cancelling the dialog ends without a message.
void TBerichtGrafik::BildExportieren() {
    ui::FileRequest r;
    r.caption = QStringLiteral("Bild speichern");
    r.folder = BilderVerz;
    r.fileName = bildDateiName(lblHeim->text(), lblAusw->text());
    r.filters = ui::filtersFromPipes(QStringLiteral("JPG-Dateien (*.JPG)|*.JPG"));
    r.defaultSuffix = QStringLiteral("JPG");
    const ui::FileChoice c = ui::fileChooser().saveFile(r);
    if (!c.ok()) return;
    if (!jpegSpeichern(grafik(), c.path, LMDTrackBar1->value()))
        ui::ask(
            QStringLiteral("Das Bild konnte nicht gespeichert werden. Prüfen Sie, ob der Ordner beschreibbar "
                           "ist, und wählen Sie einen anderen Ordner oder Dateinamen."),
            QStringLiteral("Bild speichern"), ui::Icon::Error, ui::Ok);
}

void TBerichtGrafik::btnBildSpeichernClick() {
    BildExportieren();
}

void TBerichtGrafik::btnHGBildLadenClick() {
    ui::ask(QStringLiteral(
                "Das Hintergrund muss vom Typ JPG sein und sollte möglichst eine Breite von 790 und eine "
                "Höhe von 430 Pixeln haben, andernfalls wird es auf diese Maße gestreckt."),
            QStringLiteral("Hintergrundbild laden"), ui::Icon::Warning, ui::Ok);
    ui::FileRequest r;
    r.caption = QStringLiteral("Hintergrundbild laden");
    r.folder = ProgVerz;
    r.filters = ui::filtersFromPipes(QStringLiteral("JPG-Dateien (*.JPG)|*.JPG"));
    r.defaultSuffix = QStringLiteral("JPG");
    const ui::FileChoice c = ui::fileChooser().openFile(r);
    if (!c.ok()) return;
    // The path is remembered and written to the settings only after the picture has loaded, so the
    // next opening does not start with a file that failed here.
    if (!hintergrundLaden(c.path)) {
        ui::ask(
            QStringLiteral("Die Datei ") + c.path +
                QStringLiteral(" ist kein lesbares JPG-Bild.\n\nDas Hintergrundbild wurde nicht geändert."),
            QStringLiteral("Hintergrundbild laden"), ui::Icon::Error, ui::Ok);
        return;
    }
    BerichtHGBild = c.path;
    IniSpeichern();
}

// The print takes its picture from a file, so the area is first written to TEST.BMP in the
// temporary folder. The preview is reached only if opening, saving and committing all succeed, and
// the file stays until the window closes.
void TBerichtGrafik::btnDruckClick() {
    const QString datei = text::forWrite(TempVerz, QStringLiteral("TEST.BMP"));
    text::FileWriter bild(datei);
    if (!bild.open() || !grafik().save(bild.device(), "BMP") || !bild.commit()) {
        ui::ask(QStringLiteral("Das Bild für den Druck konnte nicht im Ordner ") + TempVerz +
                    QStringLiteral(" gespeichert werden. Prüfen Sie, ob der Ordner beschreibbar ist."),
                QStringLiteral("drucken"), ui::Icon::Error, ui::Ok);
        return;
    }
    TBerichtDruck d;
    // The single match of an "F" plan has no season text to add, so its label, which holds the
    // game type, is used alone.
    d.QRLblStaffel = m_seite.sonstige
                         ? lblStaffel->text()
                         : m_plan.Bezeichnung + QStringLiteral(" - Spielzeit: ") + m_plan.Spielzeit;
    d.QRLblSpiel = lblHeim->text() + QStringLiteral(" - ") + lblAusw->text();
    d.QRLblDatum = lblDatum->text();
    d.QRLblVerein = m_heimGezeigt ? lblHeim->text() : lblAusw->text();
    d.QRImage1 = datei;
    d.Preview(this);
}

void TBerichtGrafik::btnHilfeClick() {
    HilfeAnzeigen(50);
}

void TBerichtGrafik::btnEndeClick() {
    close();
}

// Stores the tiles before deleting them and removes the print picture. Closing is never refused,
// and if this runs a second time there are no tiles left, so nothing is written again.
bool TBerichtGrafik::FormCloseQuery() {
    PositionenSpeichern();
    KachelnEntfernen();
    text::removeAll(TempVerz, QStringLiteral("TEST.BMP"));
    return true;
}
