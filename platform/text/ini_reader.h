#pragma once
// Reading a settings file of the Windows kind ("[Section]" lines and "Key=Value" lines) in
// Windows-1252, as the profile functions of that platform read it: section and key names are
// compared without regard to case, the first section of a name and the first key of a name in it
// count, values are trimmed and lose one pair of enclosing quotes, lines without "=" and lines
// starting with ";" are skipped.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace text {

class IniReader {
public:
    IniReader() = default;
    // Reads the file; a file that cannot be read gives a reader without sections (every read
    // returns its default).
    explicit IniReader(const QString& path);
    // From the file's bytes.
    static IniReader fromBytes(const QByteArray& bytes);

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;

    // The value; the default when the section or key is missing.
    QString readString(const QString& section, const QString& key, const QString& def) const;
    // A whole number (decimal, or hexadecimal after "0x" or "$", with an optional sign) that fits
    // 32 bits; the default when missing or not such a number.
    int readInteger(const QString& section, const QString& key, int def) const;
    // readInteger(..., def ? 1 : 0) != 0: "1" is true, "0" false, anything else the default.
    bool readBool(const QString& section, const QString& key, bool def) const;

private:
    void parse(const QByteArray& bytes);
    const QHash<QString, QString>* section(const QString& name) const;
    QHash<QString, QHash<QString, QString>> m_sections; // lower-case names
};

} // namespace text
