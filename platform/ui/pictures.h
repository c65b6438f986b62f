#pragma once
// The shared, indexed list of button pictures (indexes 0 to 116). Pictures are drawn in code,
// 32 x 32 pixels, in one style. Indexes without a picture of their own give a neutral one.
//
//   btnM1->setPicture(ui::buttonPicture(ui::pic::LigaLaden));
//   QToolButton* b = ...; b->setIcon(ui::buttonIcon(ui::pic::Hilfe));
//   btnHilfe = ui::pictureButton(this, ui::pic::Hilfe, QStringLiteral("Hilfe"));
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class QToolButton;
class QWidget;

namespace ui {

inline constexpr int kButtonPictureCount = 117;

// Indexes with a picture of their own.
namespace pic {
inline constexpr int LigaLaden = 0;           // table of a league
inline constexpr int PokalLaden = 1;          // cup
inline constexpr int SpielplanErstellen = 2;  // calendar with plus
inline constexpr int SpielplanBearbeiten = 3; // calendar with pencil
inline constexpr int Drucken = 4;             // printer
inline constexpr int Stammdaten = 5;          // card index
inline constexpr int Textmodul = 6;           // document with lines
inline constexpr int Internet = 7;            // globe
inline constexpr int Terminabgleich = 8;      // calendar with tick
inline constexpr int Einladungen = 9;         // envelope
inline constexpr int Ergebnisse = 10;         // ball
inline constexpr int ErgebnisseDrucken = 11;  // printer with ball
inline constexpr int Ergebnisdienst = 12;     // list with balls
inline constexpr int Spielberichte = 13;      // clipboard
inline constexpr int Spielermeldeliste = 14;  // people
inline constexpr int Fairplay = 15;           // yellow and red card
inline constexpr int Spielerstatistik = 16;   // bar chart
inline constexpr int Auswerten = 17;          // tick in a circle
inline constexpr int Ranglisten = 18;         // podium
inline constexpr int Torstatistik = 19;       // goal
inline constexpr int Exportieren = 20;        // arrow out of a box
inline constexpr int Importieren = 21;        // arrow into a box
inline constexpr int Beenden = 22;            // door with arrow
inline constexpr int Hilfe = 23;              // question mark
inline constexpr int SonstigeSpiele = 24;     // two balls
inline constexpr int Handbuch = 25;           // book
inline constexpr int Speichern = 26;          // disk
inline constexpr int Loeschen = 27;           // cross
inline constexpr int Sichern = 28;            // disk with arrow down
inline constexpr int Wiederherstellen = 29;   // disk with arrow up
inline constexpr int Komprimieren = 30;       // arrows inward
inline constexpr int Suchen = 31;             // magnifier
inline constexpr int Neu = 32;                // plus
inline constexpr int NichtAuswerten = 33;     // empty circle
inline constexpr int Zurueck = 34;            // arrow left
inline constexpr int Vor = 35;                // arrow right
inline constexpr int Erster = 36;             // arrow to the left edge
inline constexpr int Letzter = 37;            // arrow to the right edge
inline constexpr int Tabelle = 38;            // table with places
inline constexpr int Grafik = 39;             // line chart
inline constexpr int Kopieren = 40;           // two sheets
inline constexpr int Aktualisieren = 41;      // circular arrow
inline constexpr int Wertung = 42;            // ranked list with cards: show an evaluation
// Match report toolbar
inline constexpr int EintragLoeschen = 51;       // list with a red cross: remove the entry
inline constexpr int LeerformularDrucken = 52;   // printer with an empty form
inline constexpr int VorberichtUebernehmen = 60; // player with an arrow from the sheet before
inline constexpr int BildEinfuegen = 108;        // framed landscape picture
inline constexpr int OptionenEinAus = 109;       // panel of sliders
inline constexpr int Tore = 98;                  // goals mark (ball) of the graphic match report
inline constexpr int Ausgewechselt = 115;        // red arrow down
inline constexpr int Eingewechselt = 116;        // green arrow up
} // namespace pic

// The picture of an index; an index outside 0 to 116 gives the neutral picture.
QPixmap buttonPicture(int index);
QIcon buttonIcon(int index);
// True when the index has a picture of its own.
bool hasOwnPicture(int index);

// How a picture button differs from the plain one: a flat button of a 24-pixel picture that takes
// no focus (a click must not close an open cell editor or move the focus off the grid).
//   ui::PictureButtonLook().sized(32).labelled(QStringLiteral("drucken"), Qt::ToolButtonTextUnderIcon)
struct PictureButtonLook {
    int iconSize = 24;
    QString label; // shown beside or under the picture, as `style` says
    Qt::ToolButtonStyle style = Qt::ToolButtonIconOnly;
    Qt::FocusPolicy focus = Qt::NoFocus;
    QSize minimumSize; // kept when not valid

    PictureButtonLook& sized(int pixels) {
        iconSize = pixels;
        return *this;
    }
    PictureButtonLook& labelled(const QString& text, Qt::ToolButtonStyle s) {
        label = text;
        style = s;
        return *this;
    }
    PictureButtonLook& focused(Qt::FocusPolicy f) {
        focus = f;
        return *this;
    }
    PictureButtonLook& atLeast(QSize s) {
        minimumSize = s;
        return *this;
    }
};
// A flat tool button with the picture of `index` (none for a negative index) and the hint
// ("short|long"); the object name is set when one is given.
QToolButton* pictureButton(QWidget* parent, int index, const QString& hint, const QString& name = QString(),
                           const PictureButtonLook& look = {});

} // namespace ui
