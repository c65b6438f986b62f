#include "publishing/web/html_text.h"

#include "platform/text/cp1252.h"

#include <QHash>

namespace web {

QString html(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QByteArray seitenBytes(const QStringList& zeilen) {
    // Characters above 0x7F that have a byte of their own. The five bytes the code page leaves
    // undefined decode to the control character of the same number; a browser would show those
    // bytes as something else, so such characters are written as references like the rest.
    static const QHash<char32_t, char> hoch = [] {
        QHash<char32_t, char> h;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const QString c = text::fromCp1252(QByteArray(1, char(b)));
            if (c.size() != 1 || c.at(0) == QChar::ReplacementCharacter ||
                (b < 0xA0 && c.at(0).unicode() == b))
                continue;
            h.insert(c.at(0).unicode(), char(b));
        }
        return h;
    }();
    QByteArray out;
    for (const QString& zeile : zeilen) {
        for (const char32_t cp : zeile.toUcs4()) {
            if (cp < 0x80) {
                out.append(char(cp));
            } else if (const auto it = hoch.constFind(cp); it != hoch.constEnd()) {
                out.append(*it);
            } else {
                out.append("&#" + QByteArray::number(quint32(cp)) + ';');
            }
        }
        out.append("\r\n");
    }
    return out;
}

} // namespace web
