/*
 * Finds word processors by testing a fixed set of program names in an ordered list of folders, off
 * the window's thread. Suchordner() builds the folder list, Textverarbeitungen() checks it against
 * Programmnamen(), and TextverarbeitungSuche runs that check in a worker and hands the hits back
 * through the event loop. The order of folders and names matters, because the first name under
 * which a program turns up is the one reported.
 */
#include "publishing/text/word_processor_search.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcessEnvironment>
#include <QSet>
#include <QThread>

namespace textmodul {

QStringList Programmnamen() {
    return {QStringLiteral("soffice"),
            QStringLiteral("libreoffice"),
            QStringLiteral("lowriter"),
            QStringLiteral("abiword"),
            QStringLiteral("calligrawords"),
            QStringLiteral("org.libreoffice.LibreOffice"),
            QStringLiteral("com.abisource.AbiWord"),
            QStringLiteral("org.kde.calligrawords"),
            QStringLiteral("libreoffice.writer")};
}

// An empty `w` stands for the real root, so that "/" and "/usr/bin" do not join to "//usr/bin".
// With `wurzel` "/tmp/t" the same entry becomes "/tmp/t/usr/bin".
QStringList Suchordner(const QString& wurzel, const QString& home, const QStringList& path) {
    QStringList out;
    const QString w = QDir::cleanPath(wurzel) == QLatin1String("/") ? QString() : QDir::cleanPath(wurzel);
    auto add = [&](const QString& folder) {
        if (folder.isEmpty())
            return;
        const QString f = QDir::cleanPath(folder);
        if (!out.contains(f))
            out << f;
    };
    // Relative PATH entries are left out: they depend on the current directory and cannot be put
    // behind the prefix.
    for (const QString& p : path)
        if (QDir::isAbsolutePath(p))
            add(w + p);
    for (const char* f : {"/usr/bin", "/usr/local/bin", "/bin", "/usr/lib/libreoffice/program",
                          "/usr/lib64/libreoffice/program", "/usr/local/lib/libreoffice/program"})
        add(w + QLatin1String(f));
    // Installations of the vendor packages: /opt/libreoffice7.6/program and the like.
    const QDir opt(w + QStringLiteral("/opt"));
    for (const QString& d : opt.entryList({QStringLiteral("libreoffice*"), QStringLiteral("openoffice*")},
                                          QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        add(opt.filePath(d) + QStringLiteral("/program"));
    add(w + QStringLiteral("/var/lib/flatpak/exports/bin"));
    if (!home.isEmpty())
        add(w + home + QStringLiteral("/.local/share/flatpak/exports/bin"));
    add(w + QStringLiteral("/snap/bin"));
    return out;
}

QStringList Suchordner() {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    return Suchordner(QStringLiteral("/"), QDir::homePath(),
                      env.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts));
}

QList<Fund> Textverarbeitungen(const QStringList& ordner) {
    QList<Fund> out;
    QSet<QString> gesehen;
    const QStringList namen = Programmnamen();
    for (const QString& o : ordner) {
        const QDir dir(o);
        for (const QString& n : namen) {
            const QFileInfo fi(dir.filePath(n));
            if (!fi.isFile() || !fi.isExecutable())
                continue;
            // Links are resolved before comparing, so "lowriter" linked to an already listed
            // "soffice" adds no second row.
            const QString echt = fi.canonicalFilePath();
            if (gesehen.contains(echt))
                continue;
            gesehen.insert(echt);
            out.append({QDir::cleanPath(o) + QLatin1Char('/'), n});
        }
    }
    return out;
}

TextverarbeitungSuche::TextverarbeitungSuche(QStringList ordner, QObject* parent)
    : QObject(parent), m_ordner(std::move(ordner)) {
    qRegisterMetaType<QList<textmodul::Fund>>();
}

// Blocks until a running search has ended, because a QThread must not be destroyed while it runs.
TextverarbeitungSuche::~TextverarbeitungSuche() {
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void TextverarbeitungSuche::start() {
    if (m_thread)
        return;
    // The worker gets its own copy of the folders and so reads no member of the object.
    const QStringList ordner = m_ordner;
    QPointer<TextverarbeitungSuche> self(this);
    m_thread = QThread::create([ordner, self] {
        const QList<Fund> funde = Textverarbeitungen(ordner);
        // Queued: the hits reach the object on its own thread; a closed window gets nothing.
        QMetaObject::invokeMethod(
            self.data(),
            [self, funde] {
                if (!self)
                    return;
                // The worker may still be returning after posting this call, hence the wait.
                // Clearing m_thread before the signal lets a receiver see laeuft() as false and
                // call start() again.
                if (self->m_thread) {
                    self->m_thread->wait();
                    delete self->m_thread;
                    self->m_thread = nullptr;
                }
                emit self->fertig(funde);
            },
            Qt::QueuedConnection);
    });
    m_thread->start(QThread::IdlePriority);
}

} // namespace textmodul
