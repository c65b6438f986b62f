/*
 * Asks the user for files and folders through a replaceable FileChooser. Callers get the current
 * one from fileChooser(); in the production chooser, opening and saving both end in runDialog(),
 * which turns a FileRequest into a QFileDialog and its result into a FileChoice.
 * filtersFromPipes() prepares filter texts for such a request.
 */
#include "platform/ui/chooser.h"

#include <QApplication>
#include <QFileDialog>

namespace ui {

namespace {
FileChooser* g_chooser = nullptr;

FileChoice runDialog(const FileRequest& r, QFileDialog::AcceptMode mode) {
    QFileDialog dlg(QApplication::activeWindow(), r.caption, r.folder);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(mode);
    dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.filters.isEmpty()) {
        dlg.setNameFilters(r.filters);
        // An index out of range is drawn to the nearest filter: 5 with two filters selects the
        // second.
        dlg.selectNameFilter(r.filters.value(qBound(0, r.filterIndex, int(r.filters.size()) - 1)));
    }
    if (!r.defaultSuffix.isEmpty()) dlg.setDefaultSuffix(r.defaultSuffix);
    if (!r.fileName.isEmpty()) dlg.selectFile(r.fileName);
    if (r.onCurrentChanged) QObject::connect(&dlg, &QFileDialog::currentChanged, &dlg, r.onCurrentChanged);
    FileChoice c;
    // A cancelled dialog gives the untouched choice, whose empty path makes ok() false.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return c;
    c.path = dlg.selectedFiles().first();
    c.filterIndex = qMax(0, int(r.filters.indexOf(dlg.selectedNameFilter())));
    return c;
}
} // namespace

QStringList filtersFromPipes(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList out;
    // Label and patterns come in pairs; a last part without a partner is left out.
    // "Bitmaps|*.bmp;*.dib" becomes "Bitmaps (*.bmp *.dib)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString label = parts[i];
        // Qt filters by the patterns in parentheses, so they must be the real ones.
        out << (label.contains(QLatin1Char('(') + patterns + QLatin1Char(')'))
                    ? label
                    : label + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out;
}

FileChoice DialogChooser::openFile(const FileRequest& request) {
    return runDialog(request, QFileDialog::AcceptOpen);
}

FileChoice DialogChooser::saveFile(const FileRequest& request) {
    return runDialog(request, QFileDialog::AcceptSave);
}

QString DialogChooser::chooseFolder(const QString& caption, const QString& startFolder) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, startFolder,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

FileChooser& fileChooser() {
    // Made at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static DialogChooser production;
    return g_chooser ? *g_chooser : production;
}

void setFileChooser(FileChooser* chooser) {
    g_chooser = chooser;
}

} // namespace ui
