#include "platform/ui/window.h"
#include "platform/ui/status_line.h"

#include "platform/ui/help.h"
#include "platform/ui/pending_edits.h"
#include "platform/ui/prompt.h"
#include "platform/ui/tab_order.h"
#include "platform/ui/typed_input.h"
#include "platform/ui/typed_pick.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyleOptionComboBox>
#include <QTextEdit>
#include <QTimer>

namespace ui {
namespace {
// A status bar whose message wraps onto further lines and grows the bar, so that a message of
// several sentences is read whole in a window of fixed width instead of running past its edge.
class WrappingStatusBar : public QStatusBar {
public:
    explicit WrappingStatusBar(QWidget* parent) : QStatusBar(parent) {
        connect(this, &QStatusBar::messageChanged, this, [this] {
            anpassen();
            update();
        });
    }
    // Room for `zeilen` lines kept whatever the message, so that a message of that many lines
    // moves no control of the window.
    void zeilenFreihalten(int zeilen) {
        m_zeilen = zeilen;
        anpassen();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        const QString m = currentMessage();
        if (m.isEmpty()) return QStatusBar::paintEvent(e);
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        p.drawText(textRect(rect()), kFlags, m);
    }
    void resizeEvent(QResizeEvent* e) override {
        QStatusBar::resizeEvent(e);
        if (e->size().width() != e->oldSize().width()) anpassen();
    }

private:
    static constexpr int kMargin = 2;
    int m_zeilen = 0;
    static constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    // The widgets a message leaves in sight (the permanent ones) keep their place at the right:
    // the message wraps in what is left beside them.
    int besetzt() const {
        int breite = 0;
        for (QObject* o : children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden())
                breite += qMax(w->sizeHint().width(), w->minimumWidth()) + 6;
        return breite;
    }
    QRect textRect(const QRect& r) const { return r.adjusted(6, kMargin, -6 - besetzt(), -kMargin); }
    // The bar's least height is what its message needs at its width (the bar's own layout would
    // answer for its widgets only); the window's layout gives it that at once.
    void anpassen() {
        const QString m = currentMessage();
        int h = 0;
        if (!m.isEmpty()) {
            const int w = width() > 0 ? width() : (parentWidget() ? parentWidget()->width() : 400);
            h = fontMetrics().boundingRect(textRect(QRect(0, 0, w, 10000)), kFlags, m).height() + 2 * kMargin;
            h = qMax(h, fontMetrics().height() + 2 * kMargin);
        }
        if (m_zeilen > 0) h = qMax(h, m_zeilen * fontMetrics().lineSpacing() + 2 * kMargin);
        if (h == minimumHeight()) return;
        setMinimumHeight(h);
        if (QWidget* p = parentWidget(); p && p->layout()) {
            p->layout()->invalidate();
            p->layout()->activate();
        }
    }
};

} // namespace

void Reactivatable::runReactivated() {
    if (m_inReactivated) return;
    m_inReactivated = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_inReactivated};
    reactivated();
}

void reactivate(QWidget* opener) {
    if (!opener) return;
    if (auto* r = dynamic_cast<Reactivatable*>(opener)) {
        r->runReactivated();
        return;
    }
    if (auto* r = dynamic_cast<Reactivatable*>(opener->window())) r->runReactivated();
}

namespace detail {

bool enterMovesFocus(QWidget* window, QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    if (e->modifiers() & ~Qt::KeypadModifier) return false;
    QWidget* f = window->focusWidget();
    // Enter belongs to multi-line edits, item views and their editors, and open lists.
    for (QWidget* w = f; w && w != window; w = w->parentWidget()) {
        if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QAbstractItemView*>(w))
            return false;
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->view() && combo->view()->isVisible())
            return false;
    }
    return true;
}

void clearDefaultButtons(QWidget* root) {
    const auto buttons = root->findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void quietForTeardown(QWidget* window) {
    // The derived window is gone by now, but the base's own destructor still hides the window,
    // which moves the focus and deactivates it: focus-out handlers of the children would emit
    // signals into the window's slots and filters of its pages would reach the window as if it
    // were whole.
    const QList<QObject*> below = window->findChildren<QObject*>();
    QList<QObject*> own = below;
    own.append(window);
    for (QObject* o : below)
        o->blockSignals(true);
    QList<QObject*> watched;
    watched.reserve(below.size() + 1);
    for (QObject* o : own)
        if (o->isWidgetType()) watched.append(o);
    for (QObject* f : own) {
        if (qApp) qApp->removeEventFilter(f);
        for (QObject* w : watched)
            w->removeEventFilter(f);
    }
}

} // namespace detail

// ---------------------------------------------------------------------------------------------

Window::Window(QWidget* parent) : QDialog(parent) {
    // No "?" button in the title bar; the Parts' windows have none.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    detail::installTypedPicks();
    detail::installTypedInput();
    bindHelpKey();
}

Window::~Window() {
    detail::quietForTeardown(this);
}

QStatusBar* statusLine(QWidget* inside) {
    QWidget* top = inside ? inside->window() : nullptr;
    if (auto* w = qobject_cast<Window*>(top); w && w->hasStatusBar()) return w->statusBar();
    if (auto* m = qobject_cast<QMainWindow*>(top)) return m->statusBar();
    return nullptr;
}

void showStatus(QWidget* inside, const QString& text) {
    QStatusBar* zeile = statusLine(inside);
    // A dialog without a status line gets one at its foot: a message box would take the keys
    // typed after the sentence.
    if (!zeile)
        if (auto* w = qobject_cast<Window*>(inside ? inside->window() : nullptr)) zeile = w->statusBar();
    if (zeile) {
        noteSaid();
        zeile->showMessage(text);
        return;
    }
    message(text);
}

void Window::reserveStatusLines(int lines) {
    statusBar();
    static_cast<WrappingStatusBar*>(m_statusBar)->zeilenFreihalten(lines);
}

bool Window::saveInput() {
    detail::pickTypedIn(this);
    return storeInput();
}

bool Window::storeInput() {
    QList<QWidget*> halter = findChildren<QWidget*>();
    halter.prepend(this);
    // Taken before the first store: a store may close editors and rebuild controls.
    QList<QPair<QPointer<QWidget>, const PendingEdits*>> offen;
    for (QWidget* w : std::as_const(halter)) {
        const QVariant v = w->property(kPendingEditsProperty);
        if (v.isValid()) offen.append({w, reinterpret_cast<const PendingEdits*>(v.value<quintptr>())});
    }
    bool gespeichert = false;
    for (const auto& [w, edits] : std::as_const(offen)) {
        // The edits live as long as the widget that holds them.
        if (!w) continue;
        if (!edits->store()) return false;
        gespeichert = true;
    }
    return gespeichert;
}

QStatusBar* Window::statusBar() {
    if (m_statusBar) return m_statusBar;
    m_statusBar = new WrappingStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        box->addWidget(m_statusBar);
    } else if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->addWidget(m_statusBar, grid->rowCount(), 0, 1, qMax(1, grid->columnCount()));
    } else if (auto* form = qobject_cast<QFormLayout*>(layout())) {
        form->addRow(m_statusBar);
    } else {
        // A window laid out by hand: the line stands at its foot.
        const int h = m_statusBar->sizeHint().height();
        m_statusBar->setGeometry(0, height() - h, width(), h);
        m_statusBar->raise();
    }
    // Made while the window is shown (for a sentence): it shows at once.
    if (isVisible()) m_statusBar->show();
    return m_statusBar;
}

void Window::done(int result) {
    if (!isVisible()) {
        QDialog::done(result);
        return;
    }
    if (m_closing || m_closeBlocked) return;
    if (m_inShow) {
        // Closing from firstShown(): finish showing first, then close.
        QTimer::singleShot(0, this, [this, result] { done(result); });
        return;
    }
    m_closing = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_closing};
    // The close asks about what the window shows: an entry typed into a closed list too.
    detail::pickTypedIn(this);
    if (!FormCloseQuery()) return;
    FormClose();
    QDialog::done(result);
}

void Window::closeEvent(QCloseEvent* e) {
    if (m_closing) { // close() called by QDialog::done itself
        e->accept();
        return;
    }
    if (!isVisible()) {
        e->accept();
        return;
    }
    done(QDialog::Rejected);
    if (isVisible())
        e->ignore();
    else
        e->accept();
}

namespace {
// The main window a window was opened over, through the windows between them.
QMainWindow* mainWindowOf(const QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->window()->parentWidget())
        if (auto* haupt = qobject_cast<QMainWindow*>(p->window())) return haupt;
    return nullptr;
}

// A window centred over a main window smaller than itself would cover the main window's menu
// bar; it moves down below the bar as far as the screen allows, also when it opens over another
// window, so that it sits where it sits when opened from the main window. A window placed on
// purpose keeps its place.
void keepMenuBarInSight(QDialog* d) {
    if (d->testAttribute(Qt::WA_Moved) || !d->parentWidget()) return;
    QMainWindow* haupt = mainWindowOf(d);
    if (!haupt || !haupt->isVisible() || !haupt->menuWidget() || !haupt->menuWidget()->isVisible()) return;
    const QWidget* leiste = haupt->menuWidget();
    const int unter = leiste->mapToGlobal(QPoint(0, leiste->height())).y();
    const QRect f = d->frameGeometry();
    if (f.top() >= unter || f.bottom() < leiste->mapToGlobal(QPoint(0, 0)).y()) return;
    int top = unter;
    if (const QScreen* s = d->screen()) {
        const QRect frei = s->availableGeometry();
        if (top + f.height() > frei.bottom() + 1) top = qMax(frei.top(), frei.bottom() + 1 - f.height());
    }
    if (top > f.top()) {
        d->move(f.left(), top);
        d->setAttribute(Qt::WA_Moved, false); // not a place of its own
    }
}
} // namespace

void Window::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    detail::clearDefaultButtons(this);
    if (m_shown) return;
    m_shown = true;
    keepMenuBarInSight(this);
    m_inShow = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_inShow};
    firstShown();
}

void Window::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && !(e->modifiers() & ~Qt::KeypadModifier)) {
        if (m_escapeCloses) reject();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (m_enterMovesFocus && detail::enterMovesFocus(this, e)) focusNextChild();
        e->accept(); // never a default button
        return;
    }
    QDialog::keyPressEvent(e);
}

bool Window::focusNextPrevChild(bool next) {
    return focusNextInTabChain(this, next) || QDialog::focusNextPrevChild(next);
}

bool Window::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::StatusTip:
        if (m_statusBar) {
            m_statusBar->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
            return true;
        }
        break;
    case QEvent::ChildPolished:
        if (auto* b = qobject_cast<QPushButton*>(static_cast<QChildEvent*>(e)->child())) {
            b->setAutoDefault(false);
            b->setDefault(false);
        }
        break;
    default:
        break;
    }
    return QDialog::event(e);
}

// ---------------------------------------------------------------------------------------------

MainWindowBase::MainWindowBase(QWidget* parent) : QMainWindow(parent) {
    detail::installTypedPicks();
    detail::installTypedInput();
    bindHelpKey();
}

MainWindowBase::~MainWindowBase() {
    detail::quietForTeardown(this);
}

void MainWindowBase::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    detail::clearDefaultButtons(this);
    if (m_shown) return;
    m_shown = true;
    firstShown();
}

void MainWindowBase::keyPressEvent(QKeyEvent* e) {
    if (m_enterMovesFocus && detail::enterMovesFocus(this, e)) {
        focusNextChild();
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void MainWindowBase::closeEvent(QCloseEvent* e) {
    if (m_closeBlocked || !FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

bool MainWindowBase::focusNextPrevChild(bool next) {
    return focusNextInTabChain(this, next) || QMainWindow::focusNextPrevChild(next);
}

bool MainWindowBase::event(QEvent* e) {
    if (e->type() == QEvent::ChildPolished)
        if (auto* b = qobject_cast<QPushButton*>(static_cast<QChildEvent*>(e)->child())) {
            b->setAutoDefault(false);
            b->setDefault(false);
        }
    return QMainWindow::event(e);
}

QPushButton* namedButton(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

int nameBoxWidth(const QComboBox* box, int chars) {
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    // An average letter; long names run wider and narrower than this alike.
    const QSize text(box->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('n'))),
                     box->fontMetrics().height());
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, box).width();
}

} // namespace ui
