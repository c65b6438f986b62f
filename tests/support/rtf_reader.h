#pragma once
// A small RTF reader for tests: reads back what our writer produced, independently of it, so a
// test can assert the texts, attributes and pictures a word processor would see.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

struct RtfRun {
    QString text;
    QString font;
    double size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor colour; // invalid: automatic
};

struct RtfPicture {
    QImage image;
    int widthTwips = 0;
    int heightTwips = 0;
};

struct RtfContent {
    bool wellFormed = false; // starts with {\rtf1, braces balance, only 7-bit bytes
    QString error;
    QStringList fonts;            // font table by index
    QList<bool> fixedPitchFonts;  // \fmodern or \fprq1
    QList<QColor> colours;        // colour table by index (0 may be automatic)
    QList<RtfRun> runs;           // "\n" ends a paragraph, U+2028 a line, U+FFFC a picture
    QList<RtfPicture> pictures;
    QList<Qt::Alignment> alignments; // one per paragraph

    QString plainText() const;
    QStringList paragraphs() const;
    // The run holding the character at `pos` of plainText().
    const RtfRun* runAt(qsizetype pos) const;
    // The run holding the first occurrence of `needle`; nullptr when absent.
    const RtfRun* runOf(const QString& needle) const;
};

RtfContent readRtf(const QByteArray& rtf);

} // namespace testsupport
