#pragma once
// Rich-text files (RTF 1.x) for the user's word processor: the text module's document and the
// match report leave the program this way. Everything the text holds reaches the file intact:
// the RTF control characters are escaped, Windows-1252 characters are written as \'xx and all
// others as \uN with "?" for readers that do not know Unicode.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

class QTextDocument;

namespace text {

// The character attributes of a run of text.
struct RtfFormat {
    QString family = QStringLiteral("Arial");
    bool fixedPitch = false; // a fixed-width font (the text module's tables)
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor colour; // invalid: the reader's automatic colour
    bool operator==(const RtfFormat&) const = default;
};

// The text module's tables need a fixed-width font of this name (as the word processor knows it).
RtfFormat fixedWidthFormat(double pointSize = 8, bool bold = false, const QColor& colour = QColor());

class RtfWriter {
public:
    RtfWriter();

    // Attributes of the text that follows.
    void setFormat(const RtfFormat& format);
    const RtfFormat& format() const { return m_format; }

    // Alignment of the current paragraph (Qt::AlignLeft, AlignRight, AlignHCenter, AlignJustify).
    void setAlignment(Qt::Alignment alignment);

    // Text in the current format. "\n", "\r", "\r\n" and U+2029 end a paragraph, U+2028 breaks
    // the line, a tab stays a tab; other control characters are left out.
    void addText(const QString& text);
    void endParagraph();
    void lineBreak();

    // A picture at the current position, shown at `size` points (an empty size: the picture's
    // own size at 96 dots per inch). Stored as PNG.
    void addPicture(const QImage& image, const QSizeF& size = QSizeF());

    // The whole file.
    QByteArray document() const;

private:
    int fontIndex(const QString& family, bool fixedPitch);
    int colourIndex(const QColor& colour);
    void beginContent();
    void flushFormat();

    struct Font {
        QString family;
        bool fixedPitch;
    };
    QList<Font> m_fonts;
    QList<QColor> m_colours;
    QByteArray m_body;
    RtfFormat m_format;
    bool m_formatWritten = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_paragraphOpen = false;
};

// The text escaped for the body of an RTF file (no format, no paragraphs: "\n" becomes \par).
QByteArray rtfEscape(const QString& text);

// A document of a rich-text editor as RTF: every block a paragraph with its alignment, every
// fragment a run with its font, size, weight, slant, underline and colour, pictures as PNG.
QByteArray rtfFromDocument(const QTextDocument& document);

// Writes `bytes` to `path` atomically (an existing file is replaced); false with a German message
// in `error` when that fails.
bool saveRtf(const QByteArray& bytes, const QString& path, QString* error = nullptr);

} // namespace text
