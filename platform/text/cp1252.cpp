/*
 * Converts between Qt's UTF-16 strings and single-byte Windows-1252 text. Outside 0x80 to 0x9F a
 * byte and its character share one number; inside, kHigh is indexed to decode and searched to
 * encode. The encoder and the search for a character without a byte both take a surrogate pair as
 * one character and leave the rest to byteOf, so they agree on what cannot be encoded.
 */
#include "platform/text/cp1252.h"

#include <array>

namespace text {
namespace {

// 0x80 to 0x9F; the undefined bytes keep their own number.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of `u`, or -1 when Windows-1252 has none.
int byteOf(char16_t u) {
    // U+0080 to U+009F go on to the table: U+0081 stands there and gives 0x81, U+0080 does not and
    // gives -1.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return 0x80 + i;
    return -1;
}

char encodeOne(char16_t u) {
    const int b = byteOf(u);
    return b < 0 ? '?' : static_cast<char>(b);
}

} // namespace

QString fromCp1252(const QByteArray& bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray toCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A pair becomes one "?" for its two code units; a lone half has no table entry and
        // becomes "?" below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append('?');
            ++i;
            continue;
        }
        out.append(encodeOne(c.unicode()));
    }
    return out;
}

QString firstOutsideCp1252(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            return text.mid(i, 2);
        if (byteOf(c.unicode()) < 0) return QString(c);
    }
    return {};
}

} // namespace text
