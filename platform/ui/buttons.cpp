/*
 * Adds the optional extras on top of the plain namedButton(); a negative picture index or an empty
 * hint leaves that part as the plain one made it.
 */
#include "platform/ui/buttons.h"

#include "platform/ui/hints.h"
#include "platform/ui/pictures.h"
#include "platform/ui/window.h"

#include <QPushButton>

namespace ui {

QPushButton* namedButton(const QString& text, const QString& name, QWidget* parent, const ButtonExtras& extras) {
    QPushButton* b = namedButton(text, name, parent);
    if (extras.picture >= 0) b->setIcon(buttonIcon(extras.picture));
    b->setCheckable(extras.checkable);
    if (!extras.hint.isEmpty()) setHint(b, extras.hint);
    return b;
}

} // namespace ui
