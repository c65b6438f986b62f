#pragma once
// Hints in the original "short|long" form: the short part is the tool tip, the long part the
// status-bar text (shown by the window's status bar while the mouse is over the control). A hint
// without "|" is both. "|Zuschauer" has no tool tip and shows "Zuschauer" in the status bar.
#include <QColor>
#include <QString>

class QWidget;

namespace ui {

void setHint(QWidget* widget, const QString& hint);
QString shortHint(const QString& hint);
QString longHint(const QString& hint);

// The background (and text) colour of every tool tip of the program.
void setHintColor(const QColor& background, const QColor& text = QColor(Qt::black));

} // namespace ui
