#pragma once
// The status line of a window: the one place that finds it, for every message said while the user
// types (a refused value, a refused paste) and for the long parts of the hints.
class QStatusBar;
class QWidget;

namespace ui {

// The status bar of the window holding `inside`: a ui::Window's own (once it has one) or a
// QMainWindow's; null for a window without one.
QStatusBar* statusLine(QWidget* inside);

} // namespace ui
