/*
 * Builds RTF in two halves: the body grows as content is added, while the font and colour tables
 * collect what the body refers to, and document() puts the finished tables in front of it. Format
 * and alignment are held back until content needs them: text, breaks and pictures go through
 * beginContent(), which opens the paragraph and then writes a pending format. rtfFromDocument()
 * drives the same writer from a QTextDocument, block by block and fragment by fragment.
 */
#include "platform/text/rtf_writer.h"

#include "platform/text/cp1252.h"
#include "platform/text/file_writer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

namespace text {
namespace {

// The byte of `u` in Windows-1252, or 0 when it has none (the five undefined bytes count as
// none: a reader would not know what to make of them).
unsigned char cp1252Byte(char16_t u) {
    if (u >= 0xA0 && u <= 0xFF)
        return static_cast<unsigned char>(u);
    if (u < 0x80)
        return 0;
    // Only 0x80 to 0x9F and characters above 0xFF come here, so a '?' in the result cannot be the
    // character itself and is taken as having no byte.
    const QByteArray b = toCp1252(QString(QChar(u)));
    const auto byte = static_cast<unsigned char>(b.at(0));
    if (byte == '?' || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
        return 0;
    return byte;
}

void appendHex(QByteArray& out, unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[byte >> 4];
    out += digits[byte & 15];
}

// One character that is not a line or paragraph end.
void appendChar(QByteArray& out, char16_t u) {
    if (u == '\\' || u == '{' || u == '}') {
        out += '\\';
        out += static_cast<char>(u);
    } else if (u == '\t') {
        out += "\\tab ";
    } else if (u >= 0x20 && u < 0x7F) {
        out += static_cast<char>(u);
    } else if (u < 0x20 || u == 0x7F) {
        // Other control characters have no place in a document.
    } else if (const unsigned char b = cp1252Byte(u)) {
        appendHex(out, b);
    } else {
        // \u takes a signed 16-bit number; a character beyond the BMP is written as its two
        // surrogates, as the word processors themselves do.
        out += "\\u";
        out += QByteArray::number(static_cast<int>(static_cast<qint16>(u)));
        out += '?';
    }
}

// A semicolon ends an entry of the font table, so it is dropped from the name.
QByteArray fontName(const QString& family) {
    QByteArray out;
    for (QChar c : family)
        if (c != QLatin1Char(';'))
            appendChar(out, c.unicode());
    return out;
}

const char* alignmentWord(Qt::Alignment a) {
    if (a & Qt::AlignHCenter)
        return "\\qc";
    if (a & Qt::AlignRight)
        return "\\qr";
    if (a & Qt::AlignJustify)
        return "\\qj";
    return "\\ql";
}

bool looksFixed(const QString& family) {
    const QString f = family.toLower();
    return f.contains(QLatin1String("courier")) || f.contains(QLatin1String("mono")) ||
           f.contains(QLatin1String("consol")) || f == QLatin1String("fixed");
}

} // namespace

RtfFormat fixedWidthFormat(double pointSize, bool bold, const QColor& colour) {
    RtfFormat f;
    f.family = QStringLiteral("Courier New");
    f.fixedPitch = true;
    f.pointSize = pointSize;
    f.bold = bold;
    f.colour = colour;
    return f;
}

QByteArray rtfEscape(const QString& text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u == '\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        if (u == '\n' || u == '\r' || u == QChar::ParagraphSeparator)
            out += "\\par ";
        else if (u == QChar::LineSeparator)
            out += "\\line ";
        else
            appendChar(out, u);
    }
    return out;
}

// Font 0 must exist from the start: document() names it as the default with \deff0.
RtfWriter::RtfWriter() { fontIndex(m_format.family, m_format.fixedPitch); }

int RtfWriter::fontIndex(const QString& family, bool fixedPitch) {
    for (int i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i].family.compare(family, Qt::CaseInsensitive) == 0)
            return i;
    m_fonts.append({family, fixedPitch});
    return int(m_fonts.size() - 1);
}

// Entry 0 of the colour table is the empty one before the first ';' and means automatic, so list
// position i is table index i + 1: the first colour added gets 1. Alpha plays no part, since rgb()
// gives an opaque value.
int RtfWriter::colourIndex(const QColor& colour) {
    if (!colour.isValid())
        return 0;
    const QRgb rgb = colour.rgb();
    for (int i = 0; i < m_colours.size(); ++i)
        if (m_colours[i].rgb() == rgb)
            return i + 1;
    m_colours.append(QColor(rgb));
    return int(m_colours.size());
}

// Only marks the format as pending; it is written before the next content, so changes with no
// content in between leave nothing in the body.
void RtfWriter::setFormat(const RtfFormat& format) {
    if (format == m_format)
        return;
    m_format = format;
    m_formatWritten = false;
}

void RtfWriter::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    // Paragraph properties may stand anywhere in the paragraph; the last one counts.
    if (m_paragraphOpen) {
        m_body += alignmentWord(m_alignment);
        m_body += ' ';
    }
}

void RtfWriter::beginContent() {
    if (!m_paragraphOpen) {
        m_body += "\\pard";
        m_body += alignmentWord(m_alignment);
        m_paragraphOpen = true;
        // With no format pending, flushFormat() adds nothing and text would follow the alignment
        // word directly: \ql and "abc" would read as \qlabc. A pending format starts with a
        // backslash, which ends the word by itself.
        if (m_formatWritten)
            m_body += ' ';
    }
    flushFormat();
}

void RtfWriter::flushFormat() {
    if (m_formatWritten)
        return;
    m_body += "\\plain\\f";
    m_body += QByteArray::number(fontIndex(m_format.family, m_format.fixedPitch));
    m_body += "\\fs";
    // \fs counts half points: 8 pt gives 16 and 10.5 pt gives 21. The lower bound keeps a zero or
    // negative size out of the file.
    m_body += QByteArray::number(qMax(1, qRound(m_format.pointSize * 2)));
    if (m_format.bold)
        m_body += "\\b";
    if (m_format.italic)
        m_body += "\\i";
    if (m_format.underline)
        m_body += "\\ul";
    m_body += "\\cf";
    m_body += QByteArray::number(colourIndex(m_format.colour));
    // Without the space a text starting with a digit would extend the colour number.
    m_body += ' ';
    m_formatWritten = true;
}

// Line ends are split off here and not left to rtfEscape(), because endParagraph() must also clear
// m_paragraphOpen so that the next text opens its paragraph anew. The run collected so far has to
// go out before each break.
void RtfWriter::addText(const QString& text) {
    QString run;
    auto flushRun = [&] {
        if (run.isEmpty())
            return;
        beginContent();
        m_body += rtfEscape(run);
        run.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator) {
            flushRun();
            endParagraph();
        } else if (c == QChar::LineSeparator) {
            flushRun();
            lineBreak();
        } else {
            run += c;
        }
    }
    flushRun();
}

void RtfWriter::endParagraph() {
    // Opens the paragraph even when it is empty, so that an empty line carries its own alignment
    // and format.
    beginContent();
    m_body += "\\par\n";
    m_paragraphOpen = false;
}

void RtfWriter::lineBreak() {
    beginContent();
    m_body += "\\line ";
}

void RtfWriter::addPicture(const QImage& image, const QSizeF& size) {
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return;
    // 96 pixels make 72 points, hence 0.75. The goal sizes below are in twips, 20 to the point, so
    // a picture 96 pixels wide gets \picwgoal1440.
    const QSizeF points = size.isEmpty() ? QSizeF(image.width() * 0.75, image.height() * 0.75) : size;
    beginContent();
    m_body += "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
              QByteArray::number(image.height()) + "\\picwgoal" +
              QByteArray::number(qRound(points.width() * 20)) + "\\pichgoal" +
              QByteArray::number(qRound(points.height() * 20)) + "\n";
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        m_body += hex.mid(i, 128);
        m_body += '\n';
    }
    m_body += "}";
}

QByteArray RtfWriter::document() const {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i);
        out += m_fonts[i].fixedPitch ? "\\fmodern\\fprq1" : "\\fswiss\\fprq2";
        out += "\\fcharset0 " + fontName(m_fonts[i].family) + ";}";
    }
    out += "}\n{\\colortbl;";
    for (const QColor& c : m_colours)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
               "\\blue" + QByteArray::number(c.blue()) + ";";
    out += "}\n\\viewkind4\n";
    out += m_body;
    out += "}\n";
    return out;
}

namespace {

RtfFormat formatOf(const QTextCharFormat& cf, const QTextDocument& doc) {
    const QFont font = cf.font().resolve(doc.defaultFont());
    RtfFormat f;
    f.family = font.family();
    if (f.family.isEmpty())
        f.family = QStringLiteral("Arial");
    // A font sized in pixels reports a point size of -1; 16 pixels then give 12 points.
    f.pointSize = font.pointSizeF() > 0 ? font.pointSizeF()
                  : font.pixelSize() > 0 ? font.pixelSize() * 0.75
                                         : 10;
    f.bold = font.bold();
    f.italic = font.italic();
    f.underline = font.underline();
    f.fixedPitch = cf.fontFixedPitch() || looksFixed(f.family);
    if (!f.fixedPitch && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        f.fixedPitch = QFontInfo(font).fixedPitch();
    // Without a brush the colour stays invalid, which colourIndex() turns into the automatic
    // colour.
    if (cf.foreground().style() != Qt::NoBrush)
        f.colour = cf.foreground().color();
    return f;
}

QImage imageOf(const QTextImageFormat& format, const QTextDocument& doc) {
    const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image;
    if (v.userType() == QMetaType::QImage)
        image = v.value<QImage>();
    else if (v.userType() == QMetaType::QPixmap)
        image = v.value<QPixmap>().toImage();
    else if (v.userType() == QMetaType::QByteArray)
        image.loadFromData(v.toByteArray());
    if (image.isNull() && QFileInfo(format.name()).isFile())
        image.load(format.name());
    return image;
}

} // namespace

QByteArray rtfFromDocument(const QTextDocument& document) {
    RtfWriter w;
    w.setFormat(formatOf(QTextCharFormat(), document));
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        // Paragraph ends stand between blocks, so the last block adds no empty paragraph after it.
        // The end comes before setAlignment(), or the old paragraph would take the new block's
        // alignment.
        if (b != document.begin())
            w.endParagraph();
        w.setAlignment(b.blockFormat().alignment());
        bool any = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            any = true;
            const QTextCharFormat cf = frag.charFormat();
            w.setFormat(formatOf(cf, document));
            if (cf.isImageFormat()) {
                const QTextImageFormat img = cf.toImageFormat();
                const QImage image = imageOf(img, document);
                QSizeF size;
                if (img.width() > 0 || img.height() > 0) {
                    double wd = img.width(), ht = img.height();
                    // A missing side follows the image's proportions: a 200 x 100 image with only
                    // a height of 50 gets the width 100, then 75 x 37.5 points.
                    if (wd <= 0 && image.height() > 0)
                        wd = ht * image.width() / image.height();
                    if (ht <= 0 && image.width() > 0)
                        ht = wd * image.height() / image.width();
                    size = QSizeF(wd * 0.75, ht * 0.75);
                }
                // Neighbouring images of the same format share one fragment, with one placeholder
                // character for each.
                for (int i = 0; i < frag.length(); ++i)
                    w.addPicture(image, size);
            } else {
                w.addText(frag.text());
            }
        }
        // An empty block has no fragment to bring a format. Its own is set, so that the
        // endParagraph() for the next block writes the empty line at the right height.
        if (!any)
            w.setFormat(formatOf(b.charFormat(), document));
    }
    return w.document();
}

bool saveRtf(const QByteArray& bytes, const QString& path, QString* error) {
    return writeFile(path, bytes, error);
}

} // namespace text
