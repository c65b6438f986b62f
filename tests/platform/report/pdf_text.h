/*
 * Finds objects by pattern matching and follows their references from page to content stream and
 * from font name to character map. Bytes are held as Latin-1 text, one character per byte, so
 * binary streams survive the way to QString and back. The patterns expect generation 0, a single
 * content reference per page and glyphs written as four hex digits.
 */
#pragma once
// Reads back what the PDF export wrote: page count and the text of each page. The export draws
// glyph ids, so each font's ToUnicode map turns them back into characters.
#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <zlib.h>

namespace pdftext {

inline QByteArray inflate(const QByteArray& data) {
    QByteArray out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    char buf[16384];
    int rc = Z_OK;
    // Runs until zlib reports the end or an error; input that stops early gives Z_BUF_ERROR, and
    // the result is then empty instead of partial.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        // Reaches zlib's function although this one has the same name: the z_stream argument
        // brings the global namespace into the lookup, and only that overload takes two arguments.
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, int(sizeof buf - z.avail_out));
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}

struct Object {
    QString dict;   // the text before "stream" (or the whole object)
    QString stream; // inflated when compressed
};

inline QMap<int, Object> objects(const QByteArray& pdf) {
    QMap<int, Object> out;
    static const QRegularExpression head(QStringLiteral("(\\d+) 0 obj"));
    const QString latin = QString::fromLatin1(pdf);
    auto it = head.globalMatch(latin);
    while (it.hasNext()) {
        const auto m = it.next();
        const int start = int(m.capturedEnd());
        const int end = int(latin.indexOf(QLatin1String("endobj"), start));
        if (end < 0) break;
        const QString body = latin.mid(start, end - start);
        Object o;
        const int s = int(body.indexOf(QLatin1String("stream")));
        if (s < 0) {
            o.dict = body;
        } else {
            o.dict = body.left(s);
            int from = s + 6;
            while (from < body.size() && (body[from] == QLatin1Char('\r') || body[from] == QLatin1Char('\n')))
                ++from;
            // A line break before endstream stays in the raw bytes; inflating stops at the end of
            // the compressed data and leaves it unread.
            const int to = int(body.lastIndexOf(QLatin1String("endstream")));
            const QByteArray raw = body.mid(from, to - from).toLatin1();
            const QByteArray inflated = o.dict.contains(QLatin1String("FlateDecode")) ? inflate(raw) : raw;
            o.stream = QString::fromLatin1(inflated);
        }
        // If an object number occurs twice, the later one replaces the earlier.
        out.insert(m.captured(1).toInt(), o);
    }
    return out;
}

inline int pageCount(const QByteArray& pdf) {
    // The lookahead keeps /Type /Pages, the page tree node, out of the count.
    static const QRegularExpression re(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(re));
}

inline QHash<int, QString> cmap(const QString& s) {
    QHash<int, QString> map;
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    bool inChar = false, inRange = false;
    for (const QString& line : s.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("beginbfchar")))
            inChar = true;
        else if (line.contains(QLatin1String("endbfchar")))
            inChar = false;
        else if (line.contains(QLatin1String("beginbfrange")))
            inRange = true;
        else if (line.contains(QLatin1String("endbfrange")))
            inRange = false;
        if (!inChar && !inRange) continue;
        QList<int> v;
        auto it = hex.globalMatch(line);
        // Takes the first four digits, one UTF-16 unit, so <00660069> counts as f.
        while (it.hasNext())
            v << it.next().captured(1).left(4).toInt(nullptr, 16);
        // A bfchar line <0003> <0041> maps 3 to A. A range <0005> <0007> <0061> counts upwards and
        // maps 5, 6, 7 to a, b, c, whereas <0005> <0006> [<0061> <0078>] lists its targets and
        // maps 5 to a and 6 to x. The bracket must be tested first, since both forms have three or
        // more values.
        if (inChar && v.size() >= 2)
            map.insert(v[0], QChar(v[1]));
        else if (inRange && v.size() >= 3 && line.contains(QLatin1Char('[')))
            for (int g = v[0]; g <= v[1] && 2 + g - v[0] < v.size(); ++g)
                map.insert(g, QChar(v[2 + g - v[0]]));
        else if (inRange && v.size() >= 3)
            for (int g = v[0]; g <= v[1]; ++g)
                map.insert(g, QChar(v[2] + g - v[0]));
    }
    for (auto it = map.begin(); it != map.end(); ++it)
        if (*it == QLatin1String("\t")) // the export maps the blank's glyph to a tab
            *it = QStringLiteral(" ");
    return map;
}

// The text of every page's content stream, in page order.
inline QStringList pageTexts(const QByteArray& pdf) {
    const QMap<int, Object> objs = objects(pdf);
    static const QRegularExpression ref(QStringLiteral("/ToUnicode\\s+(\\d+) 0 R"));
    static const QRegularExpression fontRef(QStringLiteral("/(F\\d+)\\s+(\\d+) 0 R"));
    static const QRegularExpression contents(QStringLiteral("/Contents\\s+(\\d+) 0 R"));
    static const QRegularExpression token(
        QStringLiteral("/(F\\d+)\\s+[\\d.]+\\s+Tf|<([0-9A-Fa-f]{4})>\\s*Tj"));
    // One table serves the whole document, so a name such as F7 has to mean the same font on every
    // page.
    QHash<QString, QHash<int, QString>> fonts; // resource name -> map
    for (const Object& o : objs) {
        auto it = fontRef.globalMatch(o.dict);
        while (it.hasNext()) {
            const auto m = it.next();
            const auto f = ref.match(objs.value(m.captured(2).toInt()).dict);
            if (f.hasMatch()) fonts.insert(m.captured(1), cmap(objs.value(f.captured(1).toInt()).stream));
        }
    }
    QStringList pages;
    // QMap iterates by object number, so the result follows page order as long as the export
    // numbers its pages in that order. A page without a content reference still adds an empty
    // entry.
    for (const Object& o : objs) {
        if (!o.dict.contains(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")))) continue;
        const auto c = contents.match(o.dict);
        QString text;
        QString font;
        auto it = token.globalMatch(objs.value(c.captured(1).toInt()).stream);
        while (it.hasNext()) {
            const auto m = it.next();
            // A font stays selected until the next Tf; glyphs without a mapping become a question
            // mark.
            if (!m.captured(1).isEmpty())
                font = m.captured(1);
            else
                text += fonts.value(font).value(m.captured(2).toInt(nullptr, 16), QStringLiteral("?"));
        }
        pages << text;
    }
    return pages;
}

} // namespace pdftext
