#pragma once
// A progress window for work that may take longer than a second. It appears only once the work is
// found to take that long, has no cancel button, and keeps user input away from the other windows
// while it runs.
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace ui {

class Progress {
public:
    explicit Progress(const QString& label, QWidget* parent = nullptr);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // `done` of `total` steps; lets the windows repaint.
    void report(int done, int total);
    // The window, once it exists (for tests).
    QProgressDialog* dialog() const { return m_dialog.get(); }

private:
    QString m_label;
    QWidget* m_parent;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace ui
