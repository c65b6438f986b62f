#pragma once
// The hourglass guard: the wait pointer for the guard's lifetime, also when an exception leaves
// the scope.
//
//   { ui::Hourglass busy; ... long work ... }
#include <QApplication>
#include <QCursor>

namespace ui {

class CursorOverride {
public:
    explicit CursorOverride(Qt::CursorShape shape) { QApplication::setOverrideCursor(QCursor(shape)); }
    ~CursorOverride() { QApplication::restoreOverrideCursor(); }
    CursorOverride(const CursorOverride&) = delete;
    CursorOverride& operator=(const CursorOverride&) = delete;
};

class Hourglass : public CursorOverride {
public:
    Hourglass() : CursorOverride(Qt::WaitCursor) {}
};

} // namespace ui
