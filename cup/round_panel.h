#pragma once
// The round chooser of the cup windows: first round, one round back, the box of rounds, one round
// forward, last round. The pairing planner and the results window show it on their floating
// "Pokalrunde" panel, the schedule editor as a row of its round box. The windows keep their own
// names for the five controls (they point at the members here) and connect the signals to their
// handlers:
//   auto* runden = new pokal::RundenPanel(pokal::RundenPanel::Form::Schwebend, Panel3);
//   cbSpieltag = runden->auswahl;
//   connect(runden, &pokal::RundenPanel::vor, this, &TPokal_Ergebnisse::btnRundeVorClick);
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QToolButton;
namespace widgets {
class Panel;
}

namespace pokal {

class RundenPanel : public QWidget {
    Q_OBJECT
public:
    enum class Form {
        Schwebend, // on a floating panel: "Runde" and the controls at fixed places below its title
        Zeile,     // a row in a layout, with smaller pictures; the window writes "Runde" itself
    };
    RundenPanel(Form form, QWidget* parent);

    // Fills the box with the rounds 1 to n.
    void setRundenZahl(int n);
    // Shows round r (1-based) in the box.
    void zeigen(int runde);

    QLabel* runde = nullptr; // "Runde"; only on the floating panel
    QToolButton* erste = nullptr;
    QToolButton* zurueck = nullptr;
    QComboBox* auswahl = nullptr;
    QToolButton* vor = nullptr;
    QToolButton* letzte = nullptr;

signals:
    void ersteGewaehlt();
    void zurueckGewaehlt();
    void vorGewaehlt();
    void letzteGewaehlt();
    // The user chose a round in the box (through its list or the arrow keys).
    void rundeGewaehlt();
};

// The floating panel of the planner and the results window: a raised frame in the panel colour,
// titled "Pokalrunde" in a strip that drags it, with the round chooser below the title. The
// window places the frame (it floats above its layout) and may add its own controls to it. With
// `ueber` the frame moves up and down with that control (the window's button row), keeping its
// distance, so that a status line that grows or a window that is resized never slides the
// buttons under it.
struct RundenRahmen {
    QFrame* rahmen = nullptr;
    widgets::Panel* titel = nullptr;
    RundenPanel* runden = nullptr;
};
RundenRahmen rundenRahmen(QWidget* fenster, const QRect& geometrie, QWidget* ueber = nullptr);

} // namespace pokal
