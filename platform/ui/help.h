#pragma once
// The help seam of the window base: a window names its help topic once, and F1 anywhere in it
// (and its help button, through showWindowHelp) asks the program's help service for that topic.
// The service itself (the help viewer) lives above the platform and installs itself here; tests
// install a recorder instead.
#include <functional>

class QWidget;

namespace ui {

using HelpHandler = std::function<void(int topic)>;
// Installs the help service (an empty handler removes it). From the first call on, F1 in any
// window with a topic shows that topic.
void setHelpHandler(HelpHandler handler);
// Binds F1 once for the whole program (the window base calls it when a window is made).
void bindHelpKey();
// Shows topic `topic` through the service; nothing without one or for a topic not above 0.
void showHelp(int topic);

// The help topic of a window (0: none, F1 is left to the window).
void setHelpTopic(QWidget* window, int topic);
int helpTopic(const QWidget* window);
// The topic of the nearest widget from `w` up to its window that has one; 0 if none has.
int helpTopicAt(const QWidget* w);

} // namespace ui
