#pragma once
// File and folder choosers behind one injectable service, so that tests answer them.
//
//   ui::FileRequest r;
//   r.caption = "Grafik speichern"; r.folder = BilderVerz;
//   r.filters = {"Bitmap (*.bmp)", "JPEG (*.jpg)"};
//   const ui::FileChoice c = ui::fileChooser().saveFile(r);
//   if (c.ok()) ... c.path, c.filterIndex ...
#include <QString>
#include <QStringList>
#include <functional>

namespace ui {

struct FileRequest {
    QString caption;
    QString folder;        // start folder
    QString fileName;      // proposed file name (save) or preselected file (open)
    QStringList filters;   // Qt style, one entry per filter: "Bitmaps (*.bmp)"
    int filterIndex = 0;   // the filter chosen at start
    QString defaultSuffix; // added to a typed name without one ("bmp")
    // Called with every change of the dialog's current file (previews).
    std::function<void(const QString&)> onCurrentChanged;
};

struct FileChoice {
    QString path;        // empty when cancelled
    int filterIndex = 0; // the filter that was chosen
    bool ok() const { return !path.isEmpty(); }
};

// The original platform's filter text "Bitmaps (*.bmp)|*.bmp|Alle (*.*)|*.*" as Qt filters.
QStringList filtersFromPipes(const QString& pipeFilter);

class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual FileChoice openFile(const FileRequest& request) = 0;
    virtual FileChoice saveFile(const FileRequest& request) = 0;
    // A folder, or empty when cancelled.
    virtual QString chooseFolder(const QString& caption, const QString& startFolder) = 0;
};

// The production chooser: QFileDialog (Qt's own dialog, German through Qt's translation).
class DialogChooser : public FileChooser {
public:
    FileChoice openFile(const FileRequest& request) override;
    FileChoice saveFile(const FileRequest& request) override;
    QString chooseFolder(const QString& caption, const QString& startFolder) override;
};

FileChooser& fileChooser();
void setFileChooser(FileChooser* chooser); // not owned; nullptr: the production chooser

} // namespace ui
