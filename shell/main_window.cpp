/*
 * Runs the application's start screen: paints its background, builds 25 buttons and the menu from
 * tables and handlers, and keeps labels, enable states and backup reminders in step with global
 * settings and the loaded competition. Aktivieren drives it all, at the first showing and at every
 * reactivation: it initialises the program, applies the colours, shows the competition, repairs
 * old data and updates the reminders. Clicks end in small handlers that check whether a
 * competition is loaded and then call open with a window kind. AktPlanID and AktPlanTyp are the
 * shared state: an ID above 0 means something is loaded, and type 'S' means a league.
 */
#include "shell/main_window.h"

#include "core/competition/change_notice.h"
#include "core/competition/competition_loader.h"
#include "core/competition/game_row.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/init.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "cup/results/results_window.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/sys/program_folder.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"
#include "platform/ui/colors.h"
#include "platform/ui/cursor.h"
#include "platform/ui/pictures.h"
#include "platform/ui/progress.h"
#include "platform/ui/prompt.h"
#include "platform/ui/runner.h"
#include "platform/widgets/shape_button.h"
#include "shell/shell_logic.h"
#include "shell/window_table.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QtMath>

// Set by the constructor and cleared by the destructor, so it is null before the main window is
// built and after it is gone.
TForm1* Form1 = nullptr;

namespace {
// True while this code has an override cursor of its own on Qt's cursor stack.
// StartZeigerVerbergen and restoreStartPointer both test it, so hiding twice or restoring twice
// does nothing.
bool g_startPointerHidden = false;

// Qt stacks override cursors, and each restore takes off the topmost one. The flag makes sure that
// only the blank start cursor is taken off, however many ways out of Aktivieren call this; an
// extra restore would remove a cursor that other code had set.
void restoreStartPointer() {
    if (g_startPointerHidden) {
        g_startPointerHidden = false;
        QApplication::restoreOverrideCursor();
    }
}

// Holds the one function that opens documents. It is returned by reference, so setDocumentOpener
// can replace it; the default, created at the first call, hands the local file to the desktop's
// own viewer.
std::function<bool(const QString&)>& documentOpener() {
    static std::function<bool(const QString&)> f = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return f;
}

const QString kNoCompetition = QStringLiteral("keine Staffel / Pokalrunde geladen");

// The pictures of the web pages are copied only when the copy differs (they are small).
bool sameContent(const QString& a, const QString& b) {
    // The sizes are compared first, so the files are read only when they could be equal. A missing
    // copy, or a file that cannot be opened, counts as different, and the caller then tries to
    // copy again.
    const QFileInfo fa(a), fb(b);
    if (!fb.isFile() || fa.size() != fb.size()) return false;
    QFile x(a), y(b);
    return x.open(QIODevice::ReadOnly) && y.open(QIODevice::ReadOnly) && x.readAll() == y.readAll();
}

// A reminder circle: yellow, or grey as the shadow behind it.
class ReminderDot : public QWidget {
public:
    // The dot lets mouse events through, so it never takes a click meant for the background. Its
    // fixed 13 pixels match the ellipse drawn in paintEvent.
    ReminderDot(const QColor& c, QWidget* parent) : QWidget(parent), m_colour(c) {
        setFixedSize(13, 13);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_colour.darker(140), 1));
        p.setBrush(m_colour);
        // The half-pixel inset keeps the outline whole: a 12 pixel ellipse from 0.5 to 12.5 with a
        // pen 1 pixel wide covers exactly 0 to 13, the widget's size.
        p.drawEllipse(QRectF(0.5, 0.5, 12, 12));
    }

private:
    QColor m_colour;
};

// One main button. The number is the key: it is the index into btnM and into the handler table of
// buildButtons, so it must be unique and lie between 1 and 25. The order of the table entries is
// free of it and follows the columns on the screen.
struct ButtonSpec {
    int nr;
    const char* caption;
    int picture;
    int column; // x of the column; -1 the right-hand column
    int row;    // 1 to 6
};

// clang-format off
const ButtonSpec kButtons[] = {
    {1, "Liga laden", ui::pic::LigaLaden, 12, 1},
    {2, "Pokalrunde laden", ui::pic::PokalLaden, 12, 2},
    {24, "Sonstige Spiele", ui::pic::SonstigeSpiele, 12, 3},
    {6, "Stammdaten", ui::pic::Stammdaten, 12, 4},
    {20, "Spielplan exportieren", ui::pic::Exportieren, 12, 5},
    {21, "Spielplan importieren", ui::pic::Importieren, 12, 6},
    {3, "Spielplan erstellen", ui::pic::SpielplanErstellen, 140, 1},
    {4, "Spielplan bearbeiten", ui::pic::SpielplanBearbeiten, 140, 2},
    {5, "Spielplan drucken", ui::pic::Drucken, 140, 3},
    {9, "Terminabgleich", ui::pic::Terminabgleich, 140, 4},
    {10, "Einladungen drucken", ui::pic::Einladungen, 140, 5},
    {11, "Ergebnisse / Tabellen", ui::pic::Ergebnisse, 268, 1},
    {12, "Ergebnisse drucken", ui::pic::ErgebnisseDrucken, 268, 2},
    {13, "Ergebnisdienst", ui::pic::Ergebnisdienst, 268, 3},
    {14, "Spielberichte", ui::pic::Spielberichte, 268, 4},
    {15, "Spielermeldeliste", ui::pic::Spielermeldeliste, 268, 5},
    {17, "Spielerstatistik", ui::pic::Spielerstatistik, 396, 1},
    {18, "Ranglisten", ui::pic::Ranglisten, 396, 2},
    {19, "Torstatistik", ui::pic::Torstatistik, 396, 3},
    {16, "Fairplaytabelle", ui::pic::Fairplay, 396, 4},
    {7, "Textmodul", ui::pic::Textmodul, 396, 5},
    {8, "Internetseiten erstellen", ui::pic::Internet, 396, 6},
    {22, "ZELTRA 6 beenden", ui::pic::Beenden, -1, 1},
    {23, "ZELTRA 6 - Hilfe", ui::pic::Hilfe, -1, 2},
    {25, "ZELTRA 6 - Handbuch", ui::pic::Handbuch, -1, 3},
};
// clang-format on

int rowY(int row) {
    // Rows are 64 pixels apart and buttons 61 high, which leaves a gap of 3. Row 1 starts at 4 and
    // row 6 at 324, so the last row ends at 385, above the reminders that begin at 420.
    return 4 + (row - 1) * 64;
}
} // namespace

void KeineStaffel() {
    ui::ask(QStringLiteral("Keine Staffel geladen"), QStringLiteral("ZELTRA 6"), ui::Icon::Error, ui::Ok);
}

// Pushes a blank cursor once. Aktivieren takes it off again on every way out, so a start that
// fails before the activation has to call StartZeigerZeigen itself.
void StartZeigerVerbergen() {
    if (!g_startPointerHidden) {
        g_startPointerHidden = true;
        QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    }
}

void StartZeigerZeigen() {
    restoreStartPointer();
}

void TForm1::setDocumentOpener(std::function<bool(const QString&)> opener) {
    // An empty function brings back the default desktop opener, so a test can undo its replacement
    // by passing nullptr. The stored function is therefore never empty and btnM25Click can call it
    // without a check.
    documentOpener() = opener ? std::move(opener) : [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
}

// ---- Background -----------------------------------------------------------------------------

TMainBackground::TMainBackground(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
}

// Takes over all look values at once and schedules one repaint. Style 0 shows the plain colour, 1
// the picture and 2 the gradient; the placement matters only for the picture, and from, to and
// direction only for the gradient.
void TMainBackground::setLook(const QColor& colour, const QPixmap& picture, int style, int placement,
                              const QColor& from, const QColor& to, int direction) {
    m_colour = colour;
    m_picture = picture;
    // Values outside the choices leave the previous one in force.
    if (style >= 0 && style <= 2) m_style = style;
    // Placement 0 centres the picture, 1 stretches it and 2 tiles it.
    if (placement >= 0 && placement <= 2) m_placement = placement;
    // The range matches the cases 0 to 9 of the switch in paintEvent; a new gradient needs both
    // extended, or it is either refused here or not drawn there.
    if (direction >= 0 && direction <= 9) m_direction = direction;
    m_from = from;
    m_to = to;
    update();
}

void TMainBackground::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = rect();
    // The plain colour goes down first in every style. It stays visible around a centred picture
    // that is smaller than the window, through transparent parts of a picture, and when style 1
    // has no picture to show.
    p.fillRect(r, m_colour);
    if (m_style == 2) {
        const QPointF tl = r.topLeft(), tr = r.topRight(), bl = r.bottomLeft(), br = r.bottomRight(),
                      c = r.center();
        // Fills the whole area with a gradient from a to b. With reflect set, the end point is
        // moved to the centre and the gradient is mirrored beyond it, so the start colour lies at
        // both opposite corners and the end colour runs through the middle; b is then without
        // effect.
        auto linear = [&](QPointF a, QPointF b, bool reflect) {
            QLinearGradient g(a, b);
            g.setColorAt(0, m_from);
            g.setColorAt(1, m_to);
            if (reflect) {
                g.setFinalStop(c);
                g.setSpread(QGradient::ReflectSpread);
            }
            p.fillRect(r, g);
        };
        switch (m_direction) {
        case 0:
            linear(bl, tr, false);
            break; // links unten -> rechts oben
        case 1:
            linear(br, tl, false);
            break; // rechts unten -> links oben
        case 2: {  // kreisförmig
            // The radius is half the diagonal, so the end colour is reached exactly in the
            // corners. For 800 by 600 pixels the diagonal is 1000 and the radius 500.
            QRadialGradient g(c, qSqrt(r.width() * r.width() + r.height() * r.height()) / 2);
            g.setColorAt(0, m_from);
            g.setColorAt(1, m_to);
            p.fillRect(r, g);
            break;
        }
        case 3:
            linear(r.topLeft(), QPointF(r.right(), r.top()), false);
            break; // horizontal
        // Draws 64 nested rectangles from the outside in, each covering the middle of the one
        // before, so the order of the loop matters. At i = 0, t is 0 and the full area gets the
        // end colour; at i = 63, t is 1, the colour is the start colour and the size has shrunk to
        // nothing. They keep the proportions of the window.
        case 4: {  // quadratisch
            const int steps = 64;
            for (int i = 0; i < steps; ++i) {
                const double t = double(i) / (steps - 1);
                QColor col;
                col.setRgbF(m_to.redF() + (m_from.redF() - m_to.redF()) * t,
                            m_to.greenF() + (m_from.greenF() - m_to.greenF()) * t,
                            m_to.blueF() + (m_from.blueF() - m_to.blueF()) * t);
                const double dx = r.width() / 2 * (1 - t), dy = r.height() / 2 * (1 - t);
                p.fillRect(QRectF(c.x() - dx, c.y() - dy, 2 * dx, 2 * dy), col);
            }
            break;
        }
        case 5:
            linear(tl, br, false);
            break; // links oben -> rechts unten
        case 6:
            linear(tl, br, true);
            break; // links oben diagonal
        case 7:
            linear(tr, bl, false);
            break; // rechts oben -> links unten
        case 8:
            linear(tr, bl, true);
            break; // rechts oben diagonal
        case 9:
            linear(r.topLeft(), r.bottomLeft(), false);
            break; // vertikal
        }
        // A gradient covers the whole area, so the picture is not looked at in this style.
        return;
    }
    if (m_style == 1 && !m_picture.isNull()) {
        switch (m_placement) {
        case 0: {
            // A picture larger than the window gets a negative offset and is cropped evenly on
            // both sides: 1000 pixels wide in a window of 800 starts at -100.
            const QPointF at((r.width() - m_picture.width()) / 2, (r.height() - m_picture.height()) / 2);
            p.drawPixmap(at, m_picture);
            break;
        }
        case 1:
            // Stretched to the full area without keeping the proportions of the picture.
            p.drawPixmap(rect(), m_picture);
            break;
        case 2:
            p.drawTiledPixmap(rect(), m_picture);
            break;
        }
    }
}

// ---- Main window ----------------------------------------------------------------------------

TForm1::TForm1(QWidget* parent) : ui::MainWindowBase(parent) {
    // Set before anything else is built, so code called during the construction already finds the
    // window through the global.
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setHilfeKontext(this, 1);
    setMinimumSize(800, 579);
    QFont f(QStringLiteral("DejaVu Sans"), 8, QFont::Bold);
    setFont(f);
    setEnterMovesFocus(true);
    ProgVerz = sys::programFolder();
    // The background has to exist before the buttons, labels and reminder dots, which are all
    // created as its children and positioned in its coordinates. As children they are also deleted
    // by Qt, so the destructor does not free them.
    Hintergrund = new TMainBackground(this);
    Hintergrund->setObjectName(QStringLiteral("Hintergrund"));
    setCentralWidget(Hintergrund);
    buildMenu();
    buildButtons();

    // Makes a centred caption for the competition or the season. It has no position yet;
    // placeMovables sets that, and Farbenanzeigen sets its colour.
    auto label = [this](const char* name) {
        auto* l = new QLabel(Hintergrund);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignCenter);
        QFont lf(QStringLiteral("DejaVu Sans"), 10, QFont::Bold);
        l->setFont(lf);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    StaffelLabel = label("StaffelLabel");
    SaisonLabel = label("SaisonLabel");
    // A window that loads another competition, or leaves none loaded, says so by the notice.
    connect(&aenderungen::melder(), &aenderungen::Melder::geladeneGeaendert, this,
            &TForm1::WettbewerbAnzeigen);

    // The two arrays tie the loop to the members: reminder i uses dots i * 2 and i * 2 + 1, so K1,
    // K3 and K5 are the yellow circles and K2, K4 and K6 their shadows. SicherungsHinweis relies
    // on the same pairing.
    QWidget** dots[] = {&K1, &K2, &K3, &K4, &K5, &K6};
    QLabel** texts[] = {&lblStaff, &lblStamm, &lblKomplett};
    const char* textNames[] = {"lblStaff", "lblStamm", "lblKomplett"};
    for (int i = 0; i < 3; ++i) {
        // The three lines stand at 420, 436 and 452.
        const int y = 420 + i * 16;
        auto* shadow = new ReminderDot(QColor(128, 128, 128), Hintergrund);
        auto* dot = new ReminderDot(QColor(255, 255, 0), Hintergrund);
        shadow->move(14, y + 2);
        dot->move(12, y);
        // Decoration: the shadow lies under its dot by design.
        shadow->setAttribute(Qt::WA_TransparentForMouseEvents);
        dot->setAttribute(Qt::WA_TransparentForMouseEvents);
        dot->raise();
        *dots[i * 2] = dot;
        *dots[i * 2 + 1] = shadow;
        auto* l = new QLabel(Hintergrund);
        l->setObjectName(QString::fromLatin1(textNames[i]));
        l->move(30, y - 1);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        *texts[i] = l;
        // All three reminders start hidden; SicherungsHinweis shows those that are due once the
        // stored dates have been read.
        dot->hide();
        shadow->hide();
        l->hide();
    }
    K1->setObjectName(QStringLiteral("K1"));
    K2->setObjectName(QStringLiteral("K2"));
    K3->setObjectName(QStringLiteral("K3"));
    K4->setObjectName(QStringLiteral("K4"));
    K5->setObjectName(QStringLiteral("K5"));
    K6->setObjectName(QStringLiteral("K6"));
    resize(minimumSize());
    // Needs both labels and all buttons, so it comes last. The offset of 180 holds only until the
    // first resize event, which places the right-hand column anew with 160.
    placeMovables(180);
}

TForm1::~TForm1() {
    // The comparison keeps the global intact if another main window has meanwhile put itself
    // there.
    if (Form1 == this) Form1 = nullptr;
}

// Builds the menus and connects entries to the same handlers as the buttons where both exist, so a
// check written in a handler holds for both ways in. Each action is also stored in its member,
// through which ZustaendeSetzen switches it.
void TForm1::buildMenu() {
    QMenuBar* mb = menuBar();
    // The texts are decoded as UTF-8 because of their umlauts, and an ampersand marks the keyboard
    // letter of the entry. The slot is a plain member function without arguments, so the checked
    // state that triggered sends is dropped.
    auto add = [this](QMenu* m, const char* text, void (TForm1::*slot)(), QAction** out) {
        QAction* a = m->addAction(QString::fromUtf8(text));
        connect(a, &QAction::triggered, this, slot);
        if (out) *out = a;
        return a;
    };
    QMenu* datei = mb->addMenu(QStringLiteral("&Datei"));
    add(datei, "&Liga laden", &TForm1::btnM1Click, &mnuLigaLaden);
    add(datei, "&Pokalrunde laden", &TForm1::btnM2Click, &mnuPokalLaden);
    datei->addSeparator();
    add(datei, "geladene Staffel / Pokalrunde &löschen", &TForm1::StaffelLoeschenClick, &mnuStaffelLoeschen);
    add(datei, "&Verein aus geladener Staffel löschen", &TForm1::VereinLoeschenClick, &mnuVereinLoeschen);
    datei->addSeparator();
    add(datei, "&beenden", &TForm1::btnM22Click, &mnuBeenden);
    QMenu* drucken = mb->addMenu(QStringLiteral("d&rucken"));
    add(drucken, "&Spielplan", &TForm1::btnM5Click, &mnuDruckSpielplan);
    add(drucken, "&Ergebnisse / Tabellen", &TForm1::btnM12Click, &mnuDruckErgebnisse);
    QMenu* bearbeiten = mb->addMenu(QStringLiteral("&bearbeiten"));
    add(bearbeiten, "&Spieler aus Stammdaten übenehmen", &TForm1::SpielerUebernehmenClick,
        &mnuSpielerUebernehmen);
    QMenu* stamm = mb->addMenu(QStringLiteral("&Stammdaten"));
    add(stamm, "&Stammdatenverwaltung", &TForm1::btnM6Click, &mnuStammdaten);
    QMenu* plan = mb->addMenu(QStringLiteral("Spiel&plan"));
    add(plan, "&erstellen", &TForm1::btnM3Click, &mnuPlanErstellen);
    add(plan, "&bearbeiten", &TForm1::btnM4Click, &mnuPlanBearbeiten);
    // The second entry that opens the schedule print, beside the one in the print menu. It has an
    // action of its own, so ZustaendeSetzen must switch both.
    add(plan, "&drucken", &TForm1::btnM5Click, &mnuPlanDrucken);
    plan->addSeparator();
    add(plan, "Spielplan e&xportieren", &TForm1::btnM20Click, &mnuPlanExport);
    add(plan, "Spielplan &importieren", &TForm1::btnM21Click, &mnuPlanImport);
    QMenu* hilfsprogramme = mb->addMenu(QStringLiteral("&Hilfsprogramme"));
    add(hilfsprogramme, "&Daten sichern / komprimieren", &TForm1::SichernClick, &mnuSichern);
    hilfsprogramme->addSeparator();
    add(hilfsprogramme, "Datenbanken überprüfen", &TForm1::DatenTestClick, &mnuDatenTest);
    add(hilfsprogramme, "Daten&abgleich Stamm- / Staffeldaten", &TForm1::AbgleichClick, &mnuAbgleich);
    hilfsprogramme->addSeparator();
    add(hilfsprogramme, "Internet-&Updates installieren", &TForm1::UpdatesClick, &mnuUpdates);
    QMenu* optionen = mb->addMenu(QStringLiteral("Optionen"));
    add(optionen, "&Standardeinstellungen", &TForm1::StandardClick, &mnuStandard);
    QMenu* hilfe = mb->addMenu(QStringLiteral("Hilfe"));
    add(hilfe, "ZELTRA 6 - Hilfe", &TForm1::btnM23Click, &mnuHilfe);
    hilfe->addSeparator();
    add(hilfe, "Info zu ZELTRA 6", &TForm1::InfoClick, &mnuInfo);
}

void TForm1::buildButtons() {
    using Slot = void (TForm1::*)();
    // The index is the button number, with index 0 left null because numbering starts at 1. A
    // handler that is moved or left out here would silently connect every later button to the
    // wrong action.
    const Slot handlers[26] = {nullptr,
                               &TForm1::btnM1Click,
                               &TForm1::btnM2Click,
                               &TForm1::btnM3Click,
                               &TForm1::btnM4Click,
                               &TForm1::btnM5Click,
                               &TForm1::btnM6Click,
                               &TForm1::btnM7Click,
                               &TForm1::btnM8Click,
                               &TForm1::btnM9Click,
                               &TForm1::btnM10Click,
                               &TForm1::btnM11Click,
                               &TForm1::btnM12Click,
                               &TForm1::btnM13Click,
                               &TForm1::btnM14Click,
                               &TForm1::btnM15Click,
                               &TForm1::btnM16Click,
                               &TForm1::btnM17Click,
                               &TForm1::btnM18Click,
                               &TForm1::btnM19Click,
                               &TForm1::btnM20Click,
                               &TForm1::btnM21Click,
                               &TForm1::btnM22Click,
                               &TForm1::btnM23Click,
                               &TForm1::btnM24Click,
                               &TForm1::btnM25Click};
    for (const ButtonSpec& s : kButtons) {
        auto* b = new widgets::ShapeButton(QString::fromUtf8(s.caption), Hintergrund);
        b->setObjectName(QStringLiteral("btnM%1").arg(s.nr));
        b->setPicture(ui::buttonPicture(s.picture));
        b->setFixedSize(125, 61);
        // Buttons of the right-hand column have column -1 and stay unplaced here, because their x
        // depends on the window's width; placeMovables moves them.
        if (s.column >= 0) b->move(s.column, rowY(s.row));
        btnM[s.nr] = b;
        connect(b, &widgets::ShapeButton::clicked, this, handlers[s.nr]);
    }
}

// Places what depends on the size of the window: the two captions near the lower edge and the
// right-hand buttons at the given distance from the right edge. At a width of 800 and an offset of
// 160 these start at 640 and, being 125 wide, end at 765.
void TForm1::placeMovables(int rightColumnOffset) {
    const int w = width();
    const QWidget* c = centralWidget();
    // The labels stand 140 and 100 pixels above the window's lower edge.
    const int frameBottom = c ? (height() - c->geometry().top()) : height();
    StaffelLabel->setGeometry(0, frameBottom - 140 + 40, w - 1, 20);
    SaisonLabel->setGeometry(0, frameBottom - 100 + 40, w - 1, 20);
    for (const ButtonSpec& s : kButtons)
        if (s.column < 0) btnM[s.nr]->move(w - rightColumnOffset, rowY(s.row));
}

void TForm1::resizeEvent(QResizeEvent* e) {
    ui::MainWindowBase::resizeEvent(e);
    placeMovables(160);
}

void TForm1::firstShown() {
    // Puts the window at the upper edge of the screen and keeps its horizontal position.
    move(x(), 0);
    // The activation comes before the test below because it runs ProgrammInitialisieren. When the
    // start is restricted, the repair is left out, since it would work on the tables.
    Aktivieren();
    if (!StartEingeschraenkt()) shell::orphanGamesRepair(); // once per start, not at every activation
}

void TForm1::reactivated() {
    Aktivieren();
}

// Joins all look settings into one text and compares it with the text of the last call. A setting
// added to the look must be added to this list too, or a change of it alone would not be shown.
// The first call always goes through, since m_look is empty and the joined text at least contains
// its separators.
void TForm1::Farbenanzeigen() {
    // Every activation asks for the colours; repainting the whole window only when a setting
    // changed keeps the activation quick.
    const QString look =
        QStringList{QString::number(StandardHintergrund),     StandardHintergrundBild,
                    QString::number(StandardHintergrundStil), QString::number(StandardHintergrundAnzeig),
                    QString::number(StandardStartFarbe),      QString::number(StandardEndFarbe),
                    QString::number(StandardVerlaufStil),     QString::number(StandardSchaltFarbe),
                    QString::number(StandardSchaltMaus),      QString::number(StandardSchaltDruck),
                    QString::number(StandardSchaltSchrift),   QString::number(StandardSchrift)}
            .join(QLatin1Char('|'));
    if (look == m_look) return;
    m_look = look;
    // Stays null when no picture is set, the file is missing or it cannot be read; the background
    // then shows its plain colour in style 1.
    QPixmap picture;
    if (!StandardHintergrundBild.isEmpty()) {
        const QString path = text::lookup(StandardHintergrundBild);
        if (QFileInfo(path).isFile()) picture.load(path); // an unreadable picture gives none
    }
    Hintergrund->setLook(ui::color(StandardHintergrund), picture, StandardHintergrundStil,
                         StandardHintergrundAnzeig, ui::color(StandardStartFarbe),
                         ui::color(StandardEndFarbe), StandardVerlaufStil);
    for (int i = 1; i <= 25; ++i)
        if (btnM[i]) {
            btnM[i]->setColors(ui::color(StandardSchaltFarbe), ui::color(StandardSchaltMaus),
                               ui::color(StandardSchaltDruck));
            btnM[i]->setCaptionColor(ui::color(StandardSchaltSchrift));
        }
    const QString labelStyle =
        QStringLiteral("color: %1; background: transparent;").arg(ui::color(StandardSchrift).name());
    StaffelLabel->setStyleSheet(labelStyle);
    SaisonLabel->setStyleSheet(labelStyle);
}

// Also called after the backup window, so a reminder that is no longer due disappears without
// waiting for the next activation.
void TForm1::SicherungsHinweis() {
    QWidget* dots[3][2] = {{K1, K2}, {K3, K4}, {K5, K6}};
    QLabel* labels[3] = {lblStaff, lblStamm, lblKomplett};
    // The loop below reads entries 0 to 2, so the list must hold at least three, in the order of
    // the labels: competition, master data, complete backup.
    const QList<shell::Reminder> r =
        shell::backupReminders(SicherungStaffel, SicherungStamm, SicherungKomplett, QDate::currentDate());
    for (int i = 0; i < 3; ++i) {
        labels[i]->setText(r[i].text);
        // The labels are in no layout, so each has to be fitted to its new text by hand; otherwise
        // a longer text would be cut off.
        labels[i]->adjustSize();
        dots[i][0]->setVisible(r[i].visible);
        dots[i][1]->setVisible(r[i].visible);
        labels[i]->setVisible(r[i].visible);
    }
}

// Runs in the activation and whenever the loaded competition changes, by the signal connected in
// the constructor. It ends with ZustaendeSetzen, so captions and enable states cannot drift apart.
void TForm1::WettbewerbAnzeigen() {
    if (AktPlanID < 1) {
        StaffelLabel->setText(kNoCompetition);
        SaisonLabel->clear();
    } else {
        StaffelLabel->setText(AktStaffelname);
        SaisonLabel->setText(QStringLiteral("Spielzeit ") + AktSpielzeit);
    }
    ZustaendeSetzen();
}

void TForm1::ZustaendeSetzen() {
    // Both conditions count: the type alone says nothing while no competition is loaded. With a
    // cup round or nothing loaded, the entries below are switched off.
    const bool league = AktPlanTyp == QLatin1Char('S') && AktPlanID > 0;
    mnuVereinLoeschen->setEnabled(league);
    // The league-only prints: the buttons and every menu entry that opens them.
    btnM[5]->setEnabled(league);
    mnuDruckSpielplan->setEnabled(league);
    mnuPlanDrucken->setEnabled(league);
    btnM[12]->setEnabled(league);
    mnuDruckErgebnisse->setEnabled(league);
    btnM[11]->setText(AktPlanTyp == QLatin1Char('S') ? QStringLiteral("Ergebnisse / Tabellen")
                                                     : QStringLiteral("Ergebnisse"));
}

void TForm1::Aktivieren() {
    // Message boxes, show and processEvents below all let events through, and such an event can
    // activate the window again. The flag turns that nested call into a no-op, so the sequence
    // does not start over inside itself.
    if (m_activating) return;
    m_activating = true;
    // Clears the flag on every way out, including the early return and an exception. Without it
    // one failed activation would block all later ones.
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{m_activating};
    // The pointer hidden at start comes back on every way out, also when the initialisation
    // fails and its error is shown.
    struct PointerBack {
        ~PointerBack() { restoreStartPointer(); }
    } pointerBack;

    ProgrammInitialisieren();
    text::removeAll(TempVerz, QStringLiteral("Test.CSV"));
    text::removeAll(TempVerz, QStringLiteral("Update.CSV"));
    for (const QString& gif : {QStringLiteral("up.gif"), QStringLiteral("down.gif")}) {
        const QString src = text::lookup(ProgVerz, gif);
        // The pictures are compared at every activation, so a missing or changed copy is replaced
        // without a new start. A source missing from the program folder is skipped without a
        // message.
        if (QFileInfo(src).isFile() && !sameContent(src, text::lookup(HTMLVerz, gif))) {
            // Written whole beside the copy there and renamed over it: a copy that fails (a full
            // disk) leaves the old picture, and says so once per start.
            QString fehler;
            if (!text::copyFile(src, text::forWrite(HTMLVerz, gif), &fehler) && !m_gifMeldung) {
                m_gifMeldung = true;
                // The blank start cursor has to go before the message, or the user would have to
                // answer it without seeing the pointer.
                restoreStartPointer();
                ui::ask(fehler + QStringLiteral("\n\nDie Webseiten zeigen die Pfeile der Tabelle erst, wenn "
                                                "die Bilder in den Ordner „HTML“ kopiert werden konnten."),
                        ui::applicationTitle(), ui::Icon::Warning, ui::Ok);
            }
        }
    }
    // The program file of the program folder, whatever the working folder is.
    const QString exe = ProgrammDateiPfad(ProgVerz + QStringLiteral("ZELTRA6.EXE"));
    setWindowTitle(QStringLiteral("ZELTRA Version ") + DateiVersion(exe) + QStringLiteral(" vom ") +
                   DateiDatum(exe).date().toString(QStringLiteral("dd.MM.yyyy")));
    if (QScreen* s = screen(); s && s->geometry().width() < 800) {
        restoreStartPointer();
        ui::ask(QStringLiteral(
                    "Sie haben eine Bildschirmauflösung von 640 * 480 Punkten eingestellt.\nZELTRA Version 6 "
                    "wurde für eine Bildschirmauflösung von mindestens 800 * 600 Punkten entwickelt.\nÄndern "
                    "Sie die Einstellungen und starten Sie ZELTRA neu!"),
                QStringLiteral("ZELTRA Version 6.0"), ui::Icon::Error, ui::Ok);
        // Queued rather than called directly, so the request is handled by the event processing
        // while this method carries on.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    text::removeAll(ProgVerz, QStringLiteral("ZT5Datenabgleich.EXE"));
    Farbenanzeigen();
    // The window is shown and its events are processed before the slower work on the tables, so
    // the user sees a painted window meanwhile.
    show();
    QCoreApplication::processEvents();
    WettbewerbAnzeigen();
    // With a damaged table kept for a restore, nothing more reads the tables at this start.
    if (StartEingeschraenkt()) {
        restoreStartPointer();
        show();
        return;
    }
    if (AktPlanID > 0 && shell::loadedLeagueHasNoMatches(AktPlanID, AktPlanTyp)) {
        // The notice shows it: no competition, and the league-only entries off.
        StaffelEntladen();
    }
    {
        // The block ends the progress display before the pointer and the reminders are dealt with.
        // The callback holds progress by reference and so may only be used within this block.
        ui::Progress progress(QStringLiteral("Leere Felder älterer Daten werden ergänzt ..."), this);
        shell::nullRepairs([&](int done, int total) { progress.report(done, total); });
    }
    restoreStartPointer();
    QCoreApplication::processEvents();
    SicherungsHinweis();
    show();
}

// The common guard of the handlers that work on the loaded competition. It shows the message
// itself, so a caller just returns on false. It does not tell leagues from cup rounds.
bool TForm1::needsPlan() {
    if (AktPlanID <= 0) {
        KeineStaffel();
        return false;
    }
    return true;
}

// The single way from here to the other windows: looks up the factory for the kind and hands both
// to runWindow. The kind is remembered only if a factory was found, but runWindow is called in
// either case, with an empty function if there was none.
void TForm1::open(const QString& kind) {
    const ui::WindowFactory f = shell::windowFactory(kind);
    if (f) m_lastKind = kind;
    ui::runWindow(kind, f, this);
}

// Shared by the league and the cup button. Without a schedule folder nothing can be loaded, and
// the user gets a message under the given caption.
void TForm1::ladenClick(QChar modus, const QString& caption) {
    if (!QFileInfo(SpielplanVerz).isDir()) {
        ui::ask(QStringLiteral("Es wurden noch keine Spielpläne erstellt !"), caption, ui::Icon::Error,
                ui::Ok);
    } else {
        // Both buttons open the same window kind; this global, 'S' for leagues or 'P' for cup
        // rounds, is all that tells the two apart, so it must be set before the window opens.
        LadeModus = modus;
        open(QStringLiteral("TFrmStaffelLaden"));
    }
    ZustaendeSetzen();
}

void TForm1::btnM1Click() {
    ladenClick(QLatin1Char('S'), QStringLiteral("Staffel laden"));
}
void TForm1::btnM2Click() {
    ladenClick(QLatin1Char('P'), QStringLiteral("Pokalrunde laden"));
}
void TForm1::btnM3Click() {
    open(QStringLiteral("TfrmErstStart"));
}
void TForm1::btnM4Click() {
    // League and cup round have different editing windows; the type of the loaded competition
    // picks one.
    if (needsPlan())
        open(AktPlanTyp == QLatin1Char('S') ? QStringLiteral("TPBStart")
                                            : QStringLiteral("TPokalBearbStart"));
}
void TForm1::btnM5Click() {
    // The guard accepts a cup round as well; the limit to leagues comes from ZustaendeSetzen,
    // which disables this button and both of its menu entries. The same holds for btnM12Click and
    // its single entry.
    if (needsPlan()) open(QStringLiteral("TDruck"));
}
void TForm1::btnM6Click() {
    open(QStringLiteral("TStammStart"));
}
void TForm1::btnM7Click() {
    if (needsPlan()) open(QStringLiteral("TTextStart"));
}
void TForm1::btnM8Click() {
    if (needsPlan()) open(QStringLiteral("TInet"));
}
void TForm1::btnM9Click() {
    if (needsPlan()) open(QStringLiteral("TTerminStart"));
}
void TForm1::btnM10Click() {
    if (needsPlan()) open(QStringLiteral("TEinladungenStart"));
}
// A league always goes through open. For a cup round a results window that already exists is
// called up again instead, and m_lastKind then keeps its old value.
void TForm1::btnM11Click() {
    if (!needsPlan()) return;
    if (AktPlanTyp != QLatin1Char('S')) {
        // An open cup results window is not opened twice: it comes to the front.
        if (auto* offen = ui::openWindow<TPokal_Ergebnisse>()) {
            offen->wiederAufrufen();
            return;
        }
    }
    open(AktPlanTyp == QLatin1Char('S') ? QStringLiteral("TStartErgTab")
                                        : QStringLiteral("TPokal_Ergebnisse"));
}
void TForm1::btnM12Click() {
    if (needsPlan()) open(QStringLiteral("TErgTabDruck"));
}
void TForm1::btnM13Click() {
    if (needsPlan()) open(QStringLiteral("TEDienst"));
}
void TForm1::btnM14Click() {
    if (!needsPlan()) return;
    BerichtDirekt = false;
    // The match report windows get their competition through these two globals, so they are set
    // before the window opens.
    BerichtPlanID = AktPlanID;
    // Counts the games of this competition that meet the condition for an entered result. The ID
    // is bound as a parameter, while TorergebnisBedingung is SQL text that must follow the AND as
    // it stands.
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT COUNT(*) AS Anzahl FROM Spielplan WHERE PlanID = ? AND ") +
                    TorergebnisBedingung(),
                {AktPlanID});
    q.open();
    if (q.asInt(QStringLiteral("Anzahl")) == 0) {
        ui::ask(QStringLiteral(
                    "Es wurden noch keine Ergebnisse erfaßt.\nKeine Spielberichtserfassung möglich !!!"),
                QStringLiteral("Spielberichte"), ui::Icon::Error, ui::Ok);
        return;
    }
    open(QStringLiteral("TBerichtStart1"));
}
void TForm1::btnM15Click() {
    // Stricter than needsPlan: a loaded cup round is turned away too, with the same message as
    // when nothing is loaded.
    if (AktPlanID <= 0 || AktPlanTyp != QLatin1Char('S')) {
        KeineStaffel();
        return;
    }
    open(QStringLiteral("TSpMeldStart"));
}
void TForm1::btnM16Click() {
    if (needsPlan()) open(QStringLiteral("TFairplayStart"));
}
void TForm1::btnM17Click() {
    if (needsPlan()) open(QStringLiteral("TSpStatStart"));
}
void TForm1::btnM18Click() {
    if (needsPlan()) open(QStringLiteral("TRanglistStart"));
}
void TForm1::btnM19Click() {
    if (needsPlan()) open(QStringLiteral("TTorStatStart"));
}
void TForm1::btnM20Click() {
    open(QStringLiteral("TFrmExport"));
}
void TForm1::btnM21Click() {
    open(QStringLiteral("TImport_ZT6"));
}
void TForm1::btnM22Click() {
    close();
}
void TForm1::btnM23Click() {
    HilfeAnzeigen(1);
}
// Works without a loaded competition, but a game needs two opponents, so fewer than two clubs in
// the master data end in a message.
void TForm1::btnM24Click() {
    db::Table t(StammVerz, QStringLiteral("Vereine"));
    t.open();
    if (t.recordCount() < 2) {
        ui::ask(QStringLiteral("Erfassen Sie in den Vereins-Stammdaten mindestens 2 Vereine!"),
                QStringLiteral("sonstige Spiele"), ui::Icon::Warning, ui::Ok);
        return;
    }
    // Closed before the window opens, so this handler does not keep the club table open meanwhile.
    t.close();
    open(QStringLiteral("TFreundschaft"));
}
void TForm1::btnM25Click() {
    // Opened by its full path in the program folder, never through the working folder.
    const QString path = text::lookup(ProgVerz, QStringLiteral("ZELTRA6_Handbuch.PDF"));
    // The opener is asked only if the file exists; a missing file and a failed opening end in the
    // same message.
    if (!QFileInfo(path).isFile() || !documentOpener()(path))
        ui::ask(QStringLiteral("Das Handbuch \"ZELTRA6_Handbuch.PDF\" kann nicht geöffnet werden."),
                QStringLiteral("ZELTRA 6 - Handbuch"), ui::Icon::Error, ui::Ok);
}

void TForm1::StaffelLoeschenClick() {
    if (AktPlanID <= 0) {
        KeineStaffel();
        return;
    }
    const QString art =
        AktPlanTyp == QLatin1Char('S') ? QStringLiteral("Staffel") : QStringLiteral("Pokalrunde");
    // Read before the deletion, because unloading the competition changes the label and the
    // closing message still needs the name.
    const QString name = StaffelLabel->text().toUpper();
    // Only an explicit yes goes on; any other answer leaves the data untouched.
    if (ui::ask(QStringLiteral("Soll die ") + art + QLatin1Char(' ') + name +
                    QStringLiteral(" wirklich gelöscht werden ?"),
                art + QStringLiteral(" löschen"), ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    {
        ui::Hourglass busy;
        // The rows are deleted while AktPlanID still names the competition, and only then is it
        // unloaded. The other way round the ID would already be gone. The block also ends the busy
        // cursor before the closing message appears.
        shell::deleteCompetitionRows(AktPlanID);
        StaffelEntladen(true);
    }
    ui::ask(QStringLiteral("Die ") + art + QLatin1Char(' ') + name + QStringLiteral(" wurde gelöscht !") +
                QStringLiteral("\n\n") +
                QStringLiteral("Führen Sie eine Komprimierung der Staffeldaten durch !"),
            art + QStringLiteral(" löschen"), ui::Icon::Warning, ui::Ok);
    mnuVereinLoeschen->setEnabled(false);
}

void TForm1::VereinLoeschenClick() {
    if (needsPlan()) open(QStringLiteral("TFrmVereinLoesch"));
}
void TForm1::SpielerUebernehmenClick() {
    if (needsPlan()) open(QStringLiteral("TFrmStamm"));
}
void TForm1::SichernClick() {
    open(QStringLiteral("TSicherStart"));
    SicherungsHinweis();
}
void TForm1::DatenTestClick() {
    open(QStringLiteral("TDatenTest"));
}
void TForm1::AbgleichClick() {
    open(QStringLiteral("TFrmAbgleich"));
}
void TForm1::UpdatesClick() {
    // The message only reminds and has a single button, so the update window opens afterwards in
    // any case.
    ui::ask(
        QStringLiteral(
            "Stellen Sie sicher, dass eine Verbindung zum Internet besteht, bevor Sie die Überprüfung auf "
            "Updates starten."),
        QStringLiteral("Internet-Updates installieren"), ui::Icon::Warning, ui::Ok);
    open(QStringLiteral("TIUpdate"));
}
void TForm1::StandardClick() {
    open(QStringLiteral("TfrmStandard"));
}
void TForm1::InfoClick() {
    open(QStringLiteral("TAboutBox"));
}
