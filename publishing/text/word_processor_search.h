#pragma once
// Finding the word processors installed on this machine: LibreOffice, AbiWord and Calligra Words
// on PATH, in the usual installation folders and among the programs that flatpak and snap export.
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

namespace textmodul {

struct Fund {
    QString Pfad;  // the folder, with a trailing "/"
    QString Datei; // the file name
    QString pfad() const { return Pfad + Datei; }
    bool operator==(const Fund&) const = default;
};

// The program names looked for, in the order hits are listed within a folder.
QStringList Programmnamen();

// The folders searched, in order: PATH, the usual folders, the LibreOffice installation folders
// below /opt and /usr/lib, the flatpak and snap export folders. `wurzel` prefixes every absolute
// folder (tests give a fake tree); `home` is the user's home folder.
QStringList Suchordner(const QString& wurzel, const QString& home, const QStringList& path);
QStringList Suchordner(); // on this machine

// The executable files of those names in those folders; a program reached under several names
// (links) is listed once, under the first.
QList<Fund> Textverarbeitungen(const QStringList& ordner);

// The search as a background task: start() runs it on a thread of its own; the hits arrive as
// fertig() on the thread the object lives on.
class TextverarbeitungSuche : public QObject {
    Q_OBJECT
public:
    explicit TextverarbeitungSuche(QStringList ordner, QObject* parent = nullptr);
    ~TextverarbeitungSuche() override;
    void start();
    bool laeuft() const { return m_thread != nullptr; }
signals:
    void fertig(const QList<textmodul::Fund>& funde);

private:
    QStringList m_ordner;
    QThread* m_thread = nullptr;
};

} // namespace textmodul

Q_DECLARE_METATYPE(textmodul::Fund)
