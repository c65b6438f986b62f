/*
 * Reads an INI file once into lower-case sections and keys and answers look-ups from memory. The
 * first section of a name and the first key in it win. Look-ups trim and lower the asked name just
 * as parse does, so both sides must change together. Missing or unusable values give the caller's
 * default, which is also the result for a file that could not be opened.
 */
#include "platform/text/ini_reader.h"

#include "platform/text/cp1252.h"

#include <QFile>

#include <QRegularExpression>
#include <climits>

namespace text {

IniReader::IniReader(const QString& path) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) parse(f.readAll());
}

IniReader IniReader::fromBytes(const QByteArray& bytes) {
    IniReader r;
    r.parse(bytes);
    return r;
}

void IniReader::parse(const QByteArray& raw) {
    QByteArray bytes = raw;
    // Left in, the mark would become three characters before the first line and hide its "[". The
    // rest is still read as Windows-1252.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const QStringList lines = fromCp1252(bytes).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // Points into m_sections, or is null where lines are skipped: before the first section and in
    // a repeated one. It is set anew whenever a section is added, so an insertion cannot leave it
    // at a moved entry.
    QHash<QString, QString>* current = nullptr;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            const int close = line.indexOf(QLatin1Char(']'));
            const QString name = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed().toLower();
            // A second section of the same name is not read, as on the original platform.
            current = m_sections.contains(name) ? nullptr : &m_sections[name];
            continue;
        }
        // Splits at the first "=", so "a=b=c" gives the key "a" the value "b=c".
        const int eq = line.indexOf(QLatin1Char('='));
        if (!current || eq <= 0) continue;
        const QString key = line.left(eq).trimmed().toLower();
        if (key.isEmpty() || current->contains(key)) continue;
        QString value = line.mid(eq + 1).trimmed();
        // Only a matching pair is taken off; the length check keeps a value that is just one quote
        // mark.
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        current->insert(key, value);
    }
}

const QHash<QString, QString>* IniReader::section(const QString& name) const {
    const auto it = m_sections.constFind(name.trimmed().toLower());
    return it == m_sections.constEnd() ? nullptr : &*it;
}

bool IniReader::hasSection(const QString& s) const {
    return section(s) != nullptr;
}

bool IniReader::hasKey(const QString& s, const QString& key) const {
    const auto* sec = section(s);
    return sec && sec->contains(key.trimmed().toLower());
}

QString IniReader::readString(const QString& s, const QString& key, const QString& def) const {
    const auto* sec = section(s);
    if (!sec) return def;
    const auto it = sec->constFind(key.trimmed().toLower());
    // A key with nothing after its "=" gives an empty string, not def; readInteger treats that as
    // missing.
    return it == sec->constEnd() ? def : *it;
}

int IniReader::readInteger(const QString& s, const QString& key, int def) const {
    QString v = readString(s, key, QString());
    if (v.isEmpty()) return def;
    bool negative = false;
    // The sign comes before the prefix: "-$10" is -16.
    if (v.startsWith(QLatin1Char('-')) || v.startsWith(QLatin1Char('+'))) {
        negative = v.front() == QLatin1Char('-');
        v.remove(0, 1);
    }
    int base = 10;
    if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        v.remove(0, 2);
    } else if (v.startsWith(QLatin1Char('$'))) {
        base = 16;
        v.remove(0, 1);
    }
    static const QRegularExpression dec(QStringLiteral("^[0-9]+$")), hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    // Without the pattern toLongLong would accept a second sign: "--5" arrives here as "-5" and
    // gives def.
    if (!(base == 10 ? dec : hex).match(v).hasMatch()) return def;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok, base);
    if (!ok) return def;
    const qint64 signedN = negative ? -n : n;
    if (base == 16 && !negative && n <= 0xFFFFFFFFLL) return int(quint32(n)); // $FFFFFFFF is -1
    // Decimal 4294967295 is out of range and gives def, while "-$80000000" just fits as INT_MIN.
    if (signedN < INT_MIN || signedN > INT_MAX) return def;
    return int(signedN);
}

bool IniReader::readBool(const QString& s, const QString& key, bool def) const {
    // A number other than 0 is true; a word such as "true" is no number and gives def.
    return readInteger(s, key, def ? 1 : 0) != 0;
}

} // namespace text
