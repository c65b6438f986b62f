/*
 * Parses RTF into runs of equally formatted text, paragraph alignments, font and colour tables and
 * pictures, so that tests can check what was written. Reader::run splits the input into groups,
 * control words and characters; word() changes the current state, and character() sends each
 * character where that state points. An opening brace saves the state and a closing one restores
 * it. Fonts and colours are resolved as text arrives, so their tables have to precede the text.
 * The RtfContent queries then work on positions in the joined text of the runs.
 */
#include "tests/support/rtf_reader.h"

#include "platform/text/cp1252.h"

#include <cctype>

namespace testsupport {
namespace {

// Where characters of the current group go; Skip drops them.
enum class Dest { Body, FontTable, ColourTable, Picture, Skip };

struct State {
    Dest dest = Dest::Body;
    int font = 0;
    int size = 24; // half points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0;
    int uc = 1;
};

class Reader {
public:
    explicit Reader(const QByteArray& in) : m_in(in) {}
    RtfContent run();

private:
    void word(const QByteArray& name, bool hasParam, int param);
    void character(QChar c);
    void endGroup(const State& closed);
    void skipFallback();
    void finishParagraph();

    // A reference, so the bytes have to outlive the Reader; readRtf uses it up within one
    // expression.
    const QByteArray& m_in;
    qsizetype m_pos = 0;
    RtfContent m_out;
    QList<State> m_stack;
    State m_state;
    // Font number set by \deff, to which \plain returns.
    int m_deff = 0;
    // Outside State on purpose of scope: a closing brace does not restore the alignment, it holds
    // until \pard or another alignment word.
    Qt::Alignment m_align = Qt::AlignLeft;
    // font table
    int m_fontNumber = -1;
    QString m_fontName;
    bool m_fontFixed = false;
    // colour table
    int m_red = -1, m_green = -1, m_blue = -1;
    // picture
    QByteArray m_hex;
    RtfPicture m_picture;
};

// Every early return leaves the reason in `error`, along with whatever was read so far; wellFormed
// is set at the very end.
RtfContent Reader::run() {
    for (char c : m_in)
        if (static_cast<unsigned char>(c) >= 0x80) {
            m_out.error = QStringLiteral("byte above 0x7F in the file");
            return m_out;
        }
    if (!m_in.startsWith("{\\rtf1")) {
        m_out.error = QStringLiteral("no {\\rtf1 at the start");
        return m_out;
    }
    bool closedTop = false;
    while (m_pos < m_in.size()) {
        const char c = m_in[m_pos++];
        // After the top group closes, only line ends and spaces may follow.
        if (closedTop && c != '\n' && c != '\r' && c != ' ') {
            m_out.error = QStringLiteral("text after the closing brace");
            return m_out;
        }
        if (c == '{') {
            m_stack.append(m_state);
        } else if (c == '}') {
            if (m_stack.isEmpty()) {
                m_out.error = QStringLiteral("unbalanced }");
                return m_out;
            }
            // Kept because endGroup needs the destination of the closed group while m_state is
            // already that of the outer one.
            const State closed = m_state;
            m_state = m_stack.takeLast();
            endGroup(closed);
            if (m_stack.isEmpty())
                closedTop = true;
        } else if (c == '\\') {
            // A lone backslash at the end of the input leaves the top group open and so ends in
            // the "unbalanced {" error.
            if (m_pos >= m_in.size())
                break;
            const char n = m_in[m_pos];
            if (std::isalpha(static_cast<unsigned char>(n))) {
                QByteArray name;
                while (m_pos < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_pos])))
                    name += m_in[m_pos++];
                bool hasParam = false;
                QByteArray digits;
                if (m_pos < m_in.size() && (m_in[m_pos] == '-' || std::isdigit(static_cast<unsigned char>(m_in[m_pos])))) {
                    hasParam = true;
                    digits += m_in[m_pos++];
                    while (m_pos < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[m_pos])))
                        digits += m_in[m_pos++];
                }
                // One space after a control word belongs to the word; a second one is text, so "\b
                // x" gives " x".
                if (m_pos < m_in.size() && m_in[m_pos] == ' ')
                    ++m_pos;
                // Without digits the number is 0, so hasParam is what tells \b (on) from \b0
                // (off).
                word(name, hasParam, digits.toInt());
            } else {
                ++m_pos;
                if (n == '\'') {
                    // Two hex digits name a Windows-1252 byte: \'e4 gives "ä" and \'80 gives "€".
                    const QByteArray hex = m_in.mid(m_pos, 2);
                    m_pos += 2;
                    character(text::fromCp1252(QByteArray(1, char(hex.toInt(nullptr, 16)))).at(0));
                } else if (n == '\\' || n == '{' || n == '}') {
                    character(QLatin1Char(n));
                } else if (n == '~') {
                    character(QChar(0xA0));
                } else if (n == '_') {
                    character(QChar(0x2011));
                } else if (n == '*') {
                    // Marks a destination that a reader may ignore; the rest of the group is
                    // dropped until its brace restores the state.
                    m_state.dest = Dest::Skip;
                } else if (n == '\n' || n == '\r') {
                    // A backslash before a line end means the same as \par; in a CR LF pair the LF
                    // is then passed over as a plain line end.
                    word("par", false, 0);
                }
            }
        } else if (c == '\n' || c == '\r') {
            // line ends of the file carry no meaning
        } else {
            character(QLatin1Char(c));
        }
    }
    if (!m_stack.isEmpty() || !closedTop) {
        m_out.error = QStringLiteral("unbalanced {");
        return m_out;
    }
    // The last paragraph has no \par of its own, so its alignment is added here: two \par give
    // three entries.
    m_out.alignments.append(m_align);
    m_out.wellFormed = true;
    return m_out;
}

void Reader::skipFallback() {
    for (int i = 0; i < m_state.uc && m_pos < m_in.size(); ++i) {
        if (m_in[m_pos] == '\\' && m_pos + 1 < m_in.size() && m_in[m_pos + 1] == '\'')
            m_pos += 4;
        else
            ++m_pos;
    }
}

void Reader::finishParagraph() {
    character(QLatin1Char('\n'));
    // The alignment in force at the end of the paragraph counts, wherever in the paragraph it was
    // set.
    m_out.alignments.append(m_align);
}

void Reader::word(const QByteArray& w, bool hasParam, int p) {
    // For switches: \b and \b1 turn on, \b0 turns off.
    const bool on = !hasParam || p != 0;
    // Words that open a destination are tested before the current destination, so they take effect
    // inside any group. The formatting words further down are reached in the body alone.
    if (w == "fonttbl") {
        m_state.dest = Dest::FontTable;
    } else if (w == "colortbl") {
        m_state.dest = Dest::ColourTable;
    } else if (w == "pict") {
        m_state.dest = Dest::Picture;
        m_hex.clear();
        m_picture = RtfPicture();
    } else if (w == "info" || w == "stylesheet" || w == "header" || w == "footer" || w == "generator") {
        m_state.dest = Dest::Skip;
    } else if (m_state.dest == Dest::FontTable) {
        if (w == "f") {
            m_fontNumber = p;
            m_fontName.clear();
            m_fontFixed = false;
        } else if (w == "fmodern" || (w == "fprq" && p == 1)) {
            m_fontFixed = true;
        }
    } else if (m_state.dest == Dest::ColourTable) {
        if (w == "red")
            m_red = p;
        else if (w == "green")
            m_green = p;
        else if (w == "blue")
            m_blue = p;
    } else if (m_state.dest == Dest::Picture) {
        if (w == "picwgoal")
            m_picture.widthTwips = p;
        else if (w == "pichgoal")
            m_picture.heightTwips = p;
    } else if (m_state.dest == Dest::Skip) {
    } else if (w == "deff") {
        m_deff = p;
    } else if (w == "uc") {
        m_state.uc = p;
    } else if (w == "u") {
        // The parameter is a signed 16-bit number, so values above 32767 arrive negative: -10179
        // becomes 55357 (0xD83D). A character beyond U+FFFF comes as two such words, one for each
        // surrogate.
        character(QChar(char16_t(p < 0 ? p + 65536 : p)));
        skipFallback();
    } else if (w == "par") {
        finishParagraph();
    } else if (w == "line") {
        character(QChar::LineSeparator);
    } else if (w == "tab") {
        character(QLatin1Char('\t'));
    } else if (w == "plain") {
        // \plain resets character formatting only; the fallback count and the destination belong
        // to the group and have to survive it.
        const int uc = m_state.uc;
        const Dest d = m_state.dest;
        m_state = State();
        m_state.font = m_deff;
        m_state.uc = uc;
        m_state.dest = d;
    } else if (w == "f") {
        m_state.font = p;
    } else if (w == "fs") {
        m_state.size = p;
    } else if (w == "b") {
        m_state.bold = on;
    } else if (w == "i") {
        m_state.italic = on;
    } else if (w == "ul") {
        m_state.underline = on;
    } else if (w == "ulnone") {
        m_state.underline = false;
    } else if (w == "cf") {
        m_state.colour = p;
    } else if (w == "pard") {
        m_align = Qt::AlignLeft;
    } else if (w == "ql") {
        m_align = Qt::AlignLeft;
    } else if (w == "qr") {
        m_align = Qt::AlignRight;
    } else if (w == "qc") {
        m_align = Qt::AlignHCenter;
    } else if (w == "qj") {
        m_align = Qt::AlignJustify;
    }
}

void Reader::character(QChar c) {
    switch (m_state.dest) {
    case Dest::Skip:
        return;
    case Dest::FontTable:
        if (c == QLatin1Char(';')) {
            // The semicolon ends a font entry. The lists are padded so that the index equals the
            // font number: if \f2 is the first entry, 0 and 1 stay empty.
            if (m_fontNumber >= 0) {
                while (m_out.fonts.size() <= m_fontNumber) {
                    m_out.fonts.append(QString());
                    m_out.fixedPitchFonts.append(false);
                }
                m_out.fonts[m_fontNumber] = m_fontName.trimmed();
                m_out.fixedPitchFonts[m_fontNumber] = m_fontFixed;
            }
        } else {
            m_fontName += c;
        }
        return;
    case Dest::ColourTable:
        if (c == QLatin1Char(';')) {
            // An entry without components gives an invalid QColor, the automatic colour. In
            // "{\colortbl;\red255\green0\blue0;}" \cf0 is therefore automatic and \cf1 red.
            m_out.colours.append(m_red < 0 ? QColor() : QColor(m_red, m_green, m_blue));
            m_red = m_green = m_blue = -1;
        }
        return;
    case Dest::Picture:
        // Picture data is hex text; spaces between the digits are dropped.
        if (std::isxdigit(static_cast<unsigned char>(c.toLatin1())))
            m_hex += c.toLatin1();
        return;
    case Dest::Body:
        break;
    }
    RtfRun r;
    r.text = QString(c);
    // value() gives an empty name for a font number outside the table, and an invalid colour
    // likewise below, instead of failing.
    r.font = m_out.fonts.value(m_state.font);
    r.size = m_state.size / 2.0;
    r.bold = m_state.bold;
    r.italic = m_state.italic;
    r.underline = m_state.underline;
    r.colour = m_out.colours.value(m_state.colour);
    if (!m_out.runs.isEmpty()) {
        RtfRun& last = m_out.runs.last();
        // Characters arrive one at a time, so equal formatting extends the last run; a brace or
        // control word that changes nothing visible does not split it.
        if (last.font == r.font && last.size == r.size && last.bold == r.bold &&
            last.italic == r.italic && last.underline == r.underline && last.colour == r.colour) {
            last.text += c;
            return;
        }
    }
    m_out.runs.append(r);
}

void Reader::endGroup(const State& closed) {
    // A group nested inside the picture also closes with this destination; the picture is complete
    // when the outer state is no longer Picture.
    if (closed.dest == Dest::Picture && m_state.dest != Dest::Picture) {
        m_picture.image = QImage::fromData(QByteArray::fromHex(m_hex));
        m_out.pictures.append(m_picture);
        // Marks the place of the picture in the text, with the formatting of the surrounding
        // group.
        character(QChar::ObjectReplacementCharacter);
    }
}

} // namespace

QString RtfContent::plainText() const {
    QString s;
    for (const RtfRun& r : runs)
        s += r.text;
    return s;
}

QStringList RtfContent::paragraphs() const { return plainText().split(QLatin1Char('\n')); }

// Walks the runs, taking off the length of each: with "ab" and "cd", position 2 is the start of
// the second run. A position at or past the end gives null. The pointer leads into `runs` and is
// valid as long as that list is unchanged.
const RtfRun* RtfContent::runAt(qsizetype pos) const {
    for (const RtfRun& r : runs) {
        if (pos < r.text.size())
            return &r;
        pos -= r.text.size();
    }
    return nullptr;
}

// Finds the run of the first character of the first match; the rest of `needle` may lie in runs
// with other formatting.
const RtfRun* RtfContent::runOf(const QString& needle) const {
    const qsizetype at = plainText().indexOf(needle);
    return at < 0 ? nullptr : runAt(at);
}

RtfContent readRtf(const QByteArray& rtf) { return Reader(rtf).run(); }

} // namespace testsupport
