/*
 * Works out where updates are fetched from and reads and writes the tab-separated lists that
 * describe them. updateBaseUrl takes a host line from the program folder, hostUrl reduces it to
 * scheme, host and port, and the fixed folder path is set on top, so the line can choose a server
 * but not a folder. The parsers for dates, sizes and versions trim their text, match all of it
 * against a pattern and return nullopt for anything else. readTabList reports failure by throwing,
 * writeTabList by its return value.
 */
#include "platform/net/update_list.h"

#include "platform/text/cp1252.h"
#include "platform/text/file_names.h"

#include "platform/text/file_writer.h"
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace net {

QString defaultUpdateHost() {
    return QStringLiteral("http://update.zeltra.de");
}

namespace {

std::optional<QUrl> hostUrl(QString line) {
    line = line.trimmed();
    if (line.isEmpty()) return std::nullopt;
    // The scheme must be added before parsing: in "host:8080" QUrl would otherwise take "host" for
    // the scheme.
    if (!line.contains(QLatin1String("://"))) line = QStringLiteral("http://") + line;
    const QUrl url(line, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || !url.userInfo().isEmpty() ||
        url.hasQuery() || url.hasFragment() || (!url.path().isEmpty() && url.path() != QLatin1String("/")))
        return std::nullopt;
    QUrl base;
    base.setScheme(scheme);
    base.setHost(url.host());
    // port() is -1 when the line names none, and setPort(-1) leaves the port unset.
    base.setPort(url.port());
    return base;
}

} // namespace

QUrl updateBaseUrl(const QString& programFolder) {
    std::optional<QUrl> base;
    QFile f(text::lookup(programFolder, QString::fromLatin1(kUpdateHostFile)));
    if (f.open(QIODevice::ReadOnly)) {
        const QStringList lines =
            text::fromCp1252(f.read(4096)).split(QRegularExpression(QStringLiteral("[\r\n]+")));
        for (const QString& l : lines) {
            // The first line that is not blank decides. If it is unusable the default host is
            // taken; later lines are not tried.
            if (l.trimmed().isEmpty()) continue;
            base = hostUrl(l);
            break;
        }
    }
    if (!base) base = hostUrl(defaultUpdateHost());
    QUrl u = *base;
    u.setPath(QStringLiteral("/U_ZT6/"));
    return u;
}

QUrl updateFileUrl(const QString& programFolder, const QString& fileName) {
    QUrl u = updateBaseUrl(programFolder);
    // DecodedMode takes a "%" in the file name as a plain character, not as the start of an
    // escape.
    u.setPath(u.path() + fileName, QUrl::DecodedMode);
    return u;
}

QList<QStringList> readTabList(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(path).toStdString());
    // "\r\n" stands first so that a pair counts as one line end; blank lines between rows stay as
    // rows with one empty field.
    QStringList lines = text::fromCp1252(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    QList<QStringList> rows;
    for (const QString& l : std::as_const(lines))
        rows << l.split(QLatin1Char('\t'));
    return rows;
}

bool writeTabList(const QString& path, const QList<QStringList>& rows, QString* error) {
    QByteArray bytes;
    for (const QStringList& r : rows)
        bytes += text::toCp1252(r.join(QLatin1Char('\t'))) + "\r\n";
    return text::writeFile(path, bytes, error);
}

std::optional<QDateTime> parseListDateTime(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // The pattern limits only the digits; QDate and QTime refuse values such as 31.02. or 24:00.
    // Missing seconds read as 0.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    const QTime t = m.capturedLength(4)
                        ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt())
                        : QTime(0, 0);
    if (!d.isValid() || !t.isValid()) return std::nullopt;
    return QDateTime(d, t);
}

std::optional<qint64> parseListSize(const QString& text) {
    // Fifteen digits always fit a qint64, so the conversion cannot overflow.
    static const QRegularExpression re(QStringLiteral("^\\d{1,15}$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch()) return std::nullopt;
    return t.toLongLong();
}

std::optional<QList<int>> parseVersion(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){0,3}$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch()) return std::nullopt;
    QList<int> v;
    for (const QString& p : t.split(QLatin1Char('.')))
        v << p.toInt();
    while (v.size() < 4)
        v << 0;
    return v;
}

bool versionNewer(const QString& candidate, const QString& installed) {
    const auto a = parseVersion(candidate), b = parseVersion(installed);
    return a && b && *a > *b;
}

} // namespace net
