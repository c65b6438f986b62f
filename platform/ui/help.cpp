#include "platform/ui/help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace ui {
namespace {
const char* const kTopicProperty = "HilfeKontext";

HelpHandler& handler() {
    static HelpHandler h;
    return h;
}

// F1 is taken before the focused control sees it (a grid or an editor would otherwise keep it),
// for the window holding the focus; a window without a topic keeps the key.
class F1Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_F1 || k->modifiers() != Qt::NoModifier) return false;
        const int topic = helpTopicAt(static_cast<QWidget*>(o));
        if (topic <= 0) return false;
        if (handler()) handler()(topic);
        return true;
    }
};

void bindHelpKeyOnce() {
    static bool done = false;
    if (done || !qApp) return;
    done = true;
    qApp->installEventFilter(new F1Filter(qApp));
}
} // namespace

void setHelpHandler(HelpHandler h) {
    handler() = std::move(h);
    bindHelpKey();
}

void bindHelpKey() {
    bindHelpKeyOnce();
}

void showHelp(int topic) {
    if (topic > 0 && handler()) handler()(topic);
}

void setHelpTopic(QWidget* window, int topic) {
    window->setProperty(kTopicProperty, topic);
}

int helpTopic(const QWidget* window) {
    const QVariant v = window->property(kTopicProperty);
    return v.isValid() ? v.toInt() : 0;
}

int helpTopicAt(const QWidget* w) {
    const QWidget* top = w ? w->window() : nullptr;
    for (; w; w = w->parentWidget()) {
        if (const int t = helpTopic(w); t > 0) return t;
        if (w == top) break;
    }
    return 0;
}

} // namespace ui
