/*
 * Splits hints at the bar for tool tip and status text, and colours the tool tips.
 */
#include "platform/ui/hints.h"

#include <QPalette>
#include <QToolTip>
#include <QWidget>

namespace ui {

QString shortHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString longHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // Only the first bar splits: "a|b|c" gives "b|c", and "a|" gives an empty text.
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void setHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(shortHint(hint));
    widget->setStatusTip(longHint(hint));
}

void setHintColor(const QColor& background, const QColor& text) {
    QPalette p = QToolTip::palette();
    p.setColor(QPalette::ToolTipBase, background);
    p.setColor(QPalette::ToolTipText, text);
    QToolTip::setPalette(p);
}

} // namespace ui
