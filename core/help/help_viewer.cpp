/*
 * Shows help pages that are packed into one Qt binary resource file. showHelp() looks the file up,
 * has the bundle load it and opens or reuses the single help window at the wanted topic. Loading
 * reads the file into memory, checks its structure, registers the bytes with Qt and parses the
 * pages for titles and keywords; the window fills its lists from these and fetches pages through
 * "qrc:" addresses. Qt reads from the bundle's own byte array, so the bytes must stay in place
 * until unload() has unregistered them. The generation counter tells showHelp() when an open
 * window's lists are stale.
 */
#include "core/help/help_viewer.h"

#include "core/globals.h"
#include "core/shared_routines.h"
#include "platform/text/file_names.h"
#include "platform/ui/help.h"
#include "platform/ui/prompt.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtEndian>

#include <algorithm>

namespace help {
namespace {
// Registering, unregistering and the page addresses must all use this same root; it also keeps the
// pages apart from resources under other paths.
const QString kRoot = QStringLiteral("/zeltra_help");

// QTextDocument drops the tags and decodes the entities, simplified() collapses white space: "Tore
// &amp; <b>Punkte</b>" becomes "Tore & Punkte".
QString plainText(const QString& html) {
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText().simplified();
}

// The window deletes itself on close and also goes when its owner is destroyed; the QPointer then
// turns null by itself, so callers test it before each use.
QPointer<THilfeFenster>& window() {
    static QPointer<THilfeFenster> w;
    return w;
}
} // namespace

Topic parsePage(int number, const QString& html) {
    Topic t;
    t.number = number;
    // The shortest match ends at the first closing tag, and the dot also matches line breaks, so a
    // title may span lines.
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression meta(QStringLiteral("<meta\\s[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Name and content are searched separately within one tag, so their order in the tag does not
    // matter.
    static const QRegularExpression nameKw(QStringLiteral("name\\s*=\\s*[\"']keywords[\"']"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression content(QStringLiteral("content\\s*=\\s*(\"([^\"]*)\"|'([^']*)')"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (const auto m = title.match(html); m.hasMatch()) t.title = plainText(m.captured(1));
    // A page with no title, or one that holds only tags or blanks, is still listed: number 8
    // becomes "Thema 8".
    if (t.title.isEmpty()) t.title = QStringLiteral("Thema %1").arg(number);
    for (auto it = meta.globalMatch(html); it.hasNext();) {
        const QString tag = it.next().captured(0);
        if (!nameKw.match(tag).hasMatch()) continue;
        const auto c = content.match(tag);
        // Group 2 holds a value in double quotes, group 3 one in single quotes. A tag without
        // content leaves both empty and adds no keyword.
        const QString list = plainText(c.captured(2).isEmpty() ? c.captured(3) : c.captured(2));
        // Empty parts are dropped both before and after trimming: "Tor, Abzug;; Sperre" gives the
        // three keywords "Tor", "Abzug" and "Sperre".
        for (const QString& k : list.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
            if (!k.trimmed().isEmpty()) t.keywords.append(k.trimmed());
    }
    return t;
}

// ---- Bundle -----------------------------------------------------------------------------------

namespace {
// The layout of a Qt binary resource (rcc --binary), versions 1 to 3: a header ("qres", version,
// offsets of the tree, the page data and the names, version 3 flags), the tree of nodes (name
// offset, flags, then a directory's child count and first child or a file's locale and data
// offset; version 2 on a last-modified time), the names (length, hash, UTF-16) and the page data
// (length, bytes; packed pages begin with their unpacked length).
class ResourceCheck {
public:
    explicit ResourceCheck(const QByteArray& b) : m_b(b) {}

    // The size test comes first because u32() reads unchecked: 20 bytes cover the signature and
    // the four fields at 4, 8, 12 and 16. Version 3 has four more bytes of flags, hence 24. The
    // walk then starts at node 0, the root, and the first mismatch ends it with false.
    bool run() {
        if (m_b.size() < 20 || !m_b.startsWith("qres")) return false;
        m_version = u32(4);
        if (m_version < 1 || m_version > 3) return false;
        m_tree = u32(8);
        m_data = u32(12);
        m_names = u32(16);
        if (m_version >= 3 && m_b.size() < 24) return false;
        // A node takes 4 bytes for the name offset, 2 for the flags and 8 for the rest, 14 in all;
        // from version 2 on the 8-byte modified time makes it 22.
        m_nodeSize = m_version >= 2 ? 22 : 14;
        m_visited.clear();
        return node(0, 0);
    }

private:
    enum : quint16 { Compressed = 0x01, Directory = 0x02, CompressedZstd = 0x04 };

    // The sum is formed in 64 bits, so an offset near the 32-bit limit cannot wrap: 0xFFFFFFFF + 4
    // stays far beyond the size instead of becoming 3.
    bool has(qint64 at, qint64 len) const { return at >= 0 && len >= 0 && at + len <= m_b.size(); }
    // Numbers in the file are big-endian. Neither reader checks bounds, so the range must have
    // been tested before the call.
    quint32 u32(qint64 at) const { return qFromBigEndian<quint32>(m_b.constData() + at); }
    quint16 u16(qint64 at) const { return qFromBigEndian<quint16>(m_b.constData() + at); }

    // A name begins with 2 bytes of length and 4 of hash. The length counts UTF-16 units, so a
    // name of 5 units needs 6 + 10 = 16 bytes.
    bool name(quint32 offset) const {
        const qint64 at = qint64(m_names) + offset;
        if (!has(at, 6)) return false;
        return has(at + 6, qint64(u16(at)) * 2);
    }

    // Checks node n and, for a directory, everything below it. Each node may be reached once only:
    // a directory that names itself or an ancestor as a child fails here instead of recursing
    // without end, and the depth limit keeps the stack small.
    bool node(quint32 n, int depth) {
        if (depth > 64 || m_visited.contains(n)) return false;
        m_visited.insert(n);
        const qint64 at = qint64(m_tree) + qint64(n) * m_nodeSize;
        if (!has(at, m_nodeSize)) return false;
        if (!name(u32(at))) return false;
        const quint16 flags = u16(at + 4);
        if (flags & ~(Compressed | Directory | CompressedZstd)) return false;
        if (flags & Directory) {
            const quint32 count = u32(at + 6);
            const quint32 first = u32(at + 10);
            // Bounds the child range before the loop, in 64 bits so that first + i cannot wrap.
            // With 2200 bytes from the tree's start and 22-byte nodes, first + count may reach
            // 101; this is only a coarse limit, as node() checks each child's exact place.
            if (count > 100000 || qint64(first) + count > (m_b.size() - m_tree) / m_nodeSize + 1)
                return false;
            for (quint32 i = 0; i < count; ++i)
                if (!node(first + i, depth + 1)) return false;
            return true;
        }
        // In a file node the 4 bytes at 6 hold the locale and are passed over; the offset at 10
        // counts from the start of the page data.
        const qint64 data = qint64(m_data) + u32(at + 10);
        if (!has(data, 4)) return false;
        const quint32 length = u32(data);
        if (!has(data + 4, length)) return false;
        if (flags & Compressed) {
            if (length < 4) return false;
            // The array refers to the bundle's bytes without copying them. It keeps the leading
            // length because qUncompress() expects exactly this form: 4 big-endian bytes of
            // unpacked size, then the packed data.
            const QByteArray packed = QByteArray::fromRawData(m_b.constData() + data + 4, length);
            const quint32 expected = qFromBigEndian<quint32>(packed.constData());
            // The page must unpack to just the length it announces; an announced length of 0 is
            // accepted without unpacking.
            if (expected > 0 && qUncompress(packed).size() != qsizetype(expected)) return false;
        } else if (flags & CompressedZstd) {
            return false; // not written by the build; unchecked, it is not handed on
        }
        return true;
    }

    // A reference, not a copy: the array must outlive the check, which bundleIntact() ensures by
    // running it within one expression.
    const QByteArray& m_b;
    quint32 m_version = 0, m_tree = 0, m_data = 0, m_names = 0;
    qint64 m_nodeSize = 22;
    QSet<quint32> m_visited;
};
} // namespace

bool bundleIntact(const QByteArray& bytes) {
    return ResourceCheck(bytes).run();
}

QString damagedText(const QString& path) {
    return QStringLiteral("Die Hilfedatei \u201E%1\u201C ist beschädigt und kann nicht angezeigt werden. "
                          "Installieren Sie die Hilfe über die Internet-Updates oder das Programmpaket neu.")
        .arg(QDir::toNativeSeparators(path));
}

QString missingText(const QString& path) {
    return QStringLiteral(
               "Die Hilfedatei \u201E%1\u201C fehlt oder kann nicht gelesen werden, daher kann die "
               "Hilfe nicht angezeigt werden. Installieren Sie die Hilfe über die "
               "Internet-Updates oder das Programmpaket neu.")
        .arg(QDir::toNativeSeparators(path));
}

// Qt must let go of the bytes before m_data frees them.
HelpBundle::~HelpBundle() {
    unload();
}

// m_path doubles as the mark of a registered bundle, so a second call does nothing more.
// Unregistering comes before clearing because it needs the address used for registering. m_damaged
// stays as it is; load() sets it.
void HelpBundle::unload() {
    if (!m_path.isEmpty())
        QResource::unregisterResource(reinterpret_cast<const uchar*>(m_data.constData()), kRoot);
    m_path.clear();
    m_data.clear();
    m_topics.clear();
}

// A failure also drops the bundle loaded before. damaged() then separates the causes: false for a
// file that is missing or cannot be opened, true for one whose content was rejected.
bool HelpBundle::load(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.isFile()) {
        unload();
        m_damaged = false;
        return false;
    }
    const QString abs = fi.absoluteFilePath();
    QFile file(abs);
    if (!file.open(QIODevice::ReadOnly)) {
        unload();
        m_damaged = false;
        return false;
    }
    QByteArray bytes = file.readAll();
    file.close();
    // The update may put another file of the same size and time in place: only the same bytes are
    // the bundle already loaded.
    if (abs == m_path && bytes == m_data) return true;
    // The old bytes must be unregistered before m_data takes the new ones, since Qt still points
    // into them.
    unload();
    m_damaged = false;
    // A file that is no bundle at all (zero-filled, a page put in its place) is as useless as a
    // damaged one.
    if (!bytes.startsWith("qres") || !bundleIntact(bytes)) {
        m_damaged = true;
        return false;
    }
    m_data = std::move(bytes);
    // Qt keeps this pointer and makes no copy. m_data must therefore not be changed until
    // unload(), which passes the same address again.
    if (!QResource::registerResource(reinterpret_cast<const uchar*>(m_data.constData()), kRoot)) {
        m_data.clear();
        m_damaged = true;
        return false;
    }
    // Set only after registering has succeeded, so that unload() unregisters nothing that Qt does
    // not hold.
    m_path = abs;
    ++m_generation;
    const QStringList files =
        QDir(QLatin1Char(':') + kRoot).entryList({QStringLiteral("*.html")}, QDir::Files);
    for (const QString& f : files) {
        bool ok = false;
        // The file name is the topic number: "8.html" gives 8, while "start.html" or "0.html" is
        // left out of the topics.
        const int number = QFileInfo(f).completeBaseName().toInt(&ok);
        if (!ok || number <= 0) continue;
        QFile page(QLatin1Char(':') + kRoot + QLatin1Char('/') + f);
        if (!page.open(QIODevice::ReadOnly)) continue;
        m_topics.append(parsePage(number, QString::fromUtf8(page.readAll())));
    }
    // The directory lists names as text, with "10.html" before "2.html"; contents and the fallback
    // to the first topic need the order by number.
    std::sort(m_topics.begin(), m_topics.end(),
              [](const Topic& a, const Topic& b) { return a.number < b.number; });
    return true;
}

bool HelpBundle::hasTopic(int number) const {
    return std::any_of(m_topics.begin(), m_topics.end(), [&](const Topic& t) { return t.number == number; });
}

// An unknown number gives an empty title.
QString HelpBundle::title(int number) const {
    for (const Topic& t : m_topics)
        if (t.number == number) return t.title;
    return QString();
}

// THilfeFenster::sourceChanged() reads the number back from the last part of this address, so the
// two must change together.
QString HelpBundle::pageUrl(int number) {
    return QStringLiteral("qrc:%1/%2.html").arg(kRoot).arg(number);
}

QList<QPair<QString, int>> HelpBundle::index() const {
    QList<QPair<QString, int>> r;
    for (const Topic& t : m_topics)
        for (const QString& k : t.keywords)
            r.append({k, t.number});
    // German rules put "Übersicht" among the words with U; by plain character codes it would come
    // after Z.
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort keeps equal keywords in the order of their topics: "Tor" on pages 3 and 12
    // stays 3, then 12.
    std::stable_sort(r.begin(), r.end(),
                     [&](const auto& a, const auto& b) { return c.compare(a.first, b.first) < 0; });
    return r;
}

// ---- Window -----------------------------------------------------------------------------------

THilfeFenster::THilfeFenster(const HelpBundle& bundle, QWidget* parent)
    : QWidget(parent, Qt::Window), m_bundle(bundle) {
    setObjectName(QStringLiteral("THilfeFenster"));
    setWindowTitle(QStringLiteral("ZELTRA 6 - Hilfe"));
    // Closing destroys the window, so the next call of showHelp() builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 600);

    auto* split = new QSplitter(this);
    Seiten = new QTabWidget(split);
    Seiten->setObjectName(QStringLiteral("Seiten"));
    lstInhalt = new QListWidget;
    lstInhalt->setObjectName(QStringLiteral("lstInhalt"));
    Seiten->addTab(lstInhalt, QStringLiteral("Inhalt"));
    auto* indexPage = new QWidget;
    auto* il = new QVBoxLayout(indexPage);
    edtIndex = new QLineEdit;
    edtIndex->setObjectName(QStringLiteral("edtIndex"));
    edtIndex->setPlaceholderText(QStringLiteral("Schlüsselwort eingeben"));
    lstIndex = new QListWidget;
    lstIndex->setObjectName(QStringLiteral("lstIndex"));
    il->addWidget(edtIndex);
    il->addWidget(lstIndex);
    Seiten->addTab(indexPage, QStringLiteral("Index"));
    Anzeige = new QTextBrowser(split);
    Anzeige->setObjectName(QStringLiteral("Anzeige"));
    Anzeige->setOpenExternalLinks(false);
    split->addWidget(Seiten);
    split->addWidget(Anzeige);
    // Only the page side has a stretch factor, so it takes the extra width when the window grows.
    split->setStretchFactor(1, 1);
    split->setSizes({250, 650});
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(split);

    // Both lists carry the topic number in UserRole. The item is null when Return is pressed in
    // the index field while no entry is current.
    auto open = [this](QListWidgetItem* it) {
        if (it) showTopic(it->data(Qt::UserRole).toInt());
    };
    connect(lstInhalt, &QListWidget::itemActivated, this, open);
    connect(lstInhalt, &QListWidget::itemClicked, this, open);
    connect(lstIndex, &QListWidget::itemActivated, this, open);
    connect(lstIndex, &QListWidget::itemClicked, this, open);
    connect(edtIndex, &QLineEdit::textChanged, this, &THilfeFenster::indexTextChanged);
    connect(edtIndex, &QLineEdit::returnPressed, this, [this, open] { open(lstIndex->currentItem()); });
    connect(Anzeige, &QTextBrowser::sourceChanged, this, &THilfeFenster::sourceChanged);
    // The browser has no page yet, so this first call only fills the lists.
    refill();
}

void THilfeFenster::refill() {
    lstInhalt->clear();
    for (const Topic& t : m_bundle.topics()) {
        auto* it = new QListWidgetItem(t.title, lstInhalt);
        it->setData(Qt::UserRole, t.number);
    }
    lstIndex->clear();
    const auto entries = m_bundle.index();
    for (int i = 0; i < entries.size(); ++i) {
        // The entries are sorted, so equal keywords are neighbours and one look to each side is
        // enough. "Tor" on pages 3 and 12 gives two entries, each followed by its page's title; a
        // keyword of one page stands alone.
        const auto& [keyword, number] = entries[i];
        // A keyword of several pages names the page after it.
        const bool shared =
            (i > 0 && entries[i - 1].first.compare(keyword, Qt::CaseInsensitive) == 0) ||
            (i + 1 < entries.size() && entries[i + 1].first.compare(keyword, Qt::CaseInsensitive) == 0);
        auto* it = new QListWidgetItem(
            shared ? keyword + QStringLiteral(" – ") + m_bundle.title(number) : keyword, lstIndex);
        it->setData(Qt::UserRole, number);
    }
    // The page shown came from the bundle before; the browser keeps it for its address otherwise.
    if (!Anzeige->source().isEmpty()) Anzeige->reload();
}

// With an empty bundle the call changes nothing, not even the current topic.
void THilfeFenster::showTopic(int number) {
    if (!m_bundle.hasTopic(number)) {
        if (m_bundle.topics().isEmpty()) return;
        number = m_bundle.topics().first().number;
    }
    m_current = number;
    // The change of source triggers sourceChanged(), which marks the contents row and sets the
    // window title.
    Anzeige->setSource(QUrl(HelpBundle::pageUrl(number)));
}

// Runs for pages opened by showTopic() and for links followed in the browser, which keeps contents
// and title in step with both. Only the path is read, so "8.html#tore" also gives 8. An address
// without a number leaves everything as it was.
void THilfeFenster::sourceChanged(const QUrl& url) {
    bool ok = false;
    const int number = QFileInfo(url.path()).completeBaseName().toInt(&ok);
    if (!ok) return;
    m_current = number;
    for (int i = 0; i < lstInhalt->count(); ++i)
        if (lstInhalt->item(i)->data(Qt::UserRole).toInt() == number) {
            // The page is already on show; the row is only marked, without the list's signals
            // going out.
            const QSignalBlocker b(lstInhalt);
            lstInhalt->setCurrentRow(i);
        }
    setWindowTitle(QStringLiteral("ZELTRA 6 - Hilfe - ") + m_bundle.title(number));
}

// Moves to the first entry that begins with the text and filters nothing. Without a match the
// current entry stays, and Return opens that one; an empty text leads to the first entry.
void THilfeFenster::indexTextChanged(const QString& text) {
    for (int i = 0; i < lstIndex->count(); ++i)
        if (lstIndex->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            lstIndex->setCurrentRow(i);
            lstIndex->scrollToItem(lstIndex->item(i), QAbstractItemView::PositionAtTop);
            return;
        }
}

// ---- Showing ----------------------------------------------------------------------------------

HelpBundle& bundle() {
    // The help window keeps a reference to this object, so it lives until the program ends.
    static HelpBundle b;
    return b;
}

THilfeFenster* helpWindow() {
    return window().data();
}

void showHelp(int number) {
    const QString path = text::lookup(ProgVerz, QStringLiteral("ZELTRA6.CHM"));
    // Read before loading, because load() raises it only when it takes in new bytes. If it goes
    // from 1 to 2, an open window still lists the old topics; if it stays the same, the lists are
    // current.
    const int generation = bundle().generation();
    if (!bundle().load(path)) {
        // Without a bundle there is no help; a window left from an earlier bundle goes too.
        if (window()) window()->close();
        const QString shown = QFileInfo(path).absoluteFilePath();
        ui::ask(bundle().damaged() ? damagedText(shown) : missingText(shown), QStringLiteral("Warnung!"),
                ui::Icon::Warning, ui::Ok);
        return;
    }
    // A modal window blocks every window but its own children: the help window belongs to the
    // window asking for help, so that the user can read it while working there.
    QWidget* owner = QApplication::activeModalWidget();
    if (window() && window()->parentWidget() != owner) {
        // setParent() hides the window and can move it, so its place is carried over by hand and
        // show() below makes it visible again.
        const QRect g = window()->geometry();
        window()->setParent(owner, Qt::Window);
        window()->setGeometry(g);
    }
    // A new window fills its lists in the constructor; one already open needs that only after a
    // fresh load, and before showTopic() picks the page.
    if (!window())
        window() = new THilfeFenster(bundle(), owner);
    else if (generation != bundle().generation())
        window()->refill();
    window()->showTopic(number);
    window()->show();
    window()->raise();
    window()->activateWindow();
}

} // namespace help

// Installing the handler touches no file; the bundle is read at the first request for help, and by
// then ProgVerz must be set.
void HilfeEinrichten() {
    setHilfeHandler([](int n) { help::showHelp(n); });
}

void setHilfeKontext(QWidget* window, int topic) {
    ui::setHelpTopic(window, topic);
}

int hilfeKontext(const QWidget* window) {
    return ui::helpTopic(window);
}
