/*
 * Shows progress in a modal QProgressDialog that the first report creates and later ones update;
 * the dialog goes when the Progress object is destroyed.
 */
#include "platform/ui/progress.h"

#include "platform/ui/prompt.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>

namespace ui {

Progress::Progress(const QString& label, QWidget* parent) : m_label(label), m_parent(parent) {}

// Defined here because unique_ptr needs the complete QProgressDialog, which the header only
// declares.
Progress::~Progress() = default;

void Progress::report(int done, int total) {
    if (!m_dialog) {
        m_dialog = std::make_unique<QProgressDialog>(m_parent);
        m_dialog->setWindowTitle(applicationTitle());
        m_dialog->setLabelText(m_label);
        m_dialog->setCancelButton(nullptr);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(1000);
    }
    // A maximum of 0 would turn the bar into a busy indicator, so the range ends at 1 or more.
    m_dialog->setRange(0, std::max(total, 1));
    m_dialog->setValue(std::clamp(done, 0, std::max(total, 1)));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace ui
