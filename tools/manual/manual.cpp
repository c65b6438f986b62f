// zeltra_manual OUT.PDF VERSION PAGE.html...: the manual of the program, made of the help pages
// (one chapter per topic, in topic order) with a title page and a table of contents.
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>

namespace {
// One chapter of the manual: readPage fills it from one help page and main sorts by its number.
struct Page {
    int number = 0;
    QString title;
    QString body;
};

// Gives the first group of the first match, or an empty string when nothing matches. The dot also
// matches line breaks, so an element spread over several lines is found.
QString captured(const QString& html, const QString& pattern) {
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(html);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool readPage(const QString& path, Page& page) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString html = QString::fromUtf8(f.readAll());
    bool ok = false;
    // The file name gives the topic number: "120.html" becomes 120, while "index.html" or
    // "12.de.html" does not convert and the page is refused.
    page.number = QFileInfo(path).completeBaseName().toInt(&ok);
    if (!ok) return false;
    page.title = captured(html, QStringLiteral("<title[^>]*>(.*?)</title>")).simplified();
    // Greedy, unlike the title pattern, so the text runs to the last closing body tag.
    page.body = captured(html, QStringLiteral("<body[^>]*>(.*)</body>"));
    // A page without body tags, or with nothing between them, is taken whole.
    if (page.body.isEmpty()) page.body = html;
    // The chapter heading replaces the page's own.
    page.body.remove(QRegularExpression(QStringLiteral("<h1[^>]*>.*?</h1>"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption));
    // Links between topics lead nowhere in print.
    page.body.replace(
        QRegularExpression(QStringLiteral("<a\\s[^>]*>"), QRegularExpression::CaseInsensitiveOption),
        QString());
    // The opening tags went above; the link text between them stays.
    page.body.remove(QStringLiteral("</a>"), Qt::CaseInsensitive);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as an argument, so 4 means at least one page.
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: zeltra_manual OUT.PDF VERSION PAGE.html...\n");
        return 2;
    }
    const QString out = args.at(1);
    const QString version = args.at(2);
    QList<Page> pages;
    for (int i = 3; i < args.size(); ++i) {
        Page p;
        if (!readPage(args.at(i), p)) {
            std::fprintf(stderr, "zeltra_manual: cannot read %s\n", qPrintable(args.at(i)));
            return 1;
        }
        pages.append(p);
    }
    // Topic order comes from the numbers, whatever the order on the command line; pages with equal
    // numbers may land either way round.
    std::sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) { return a.number < b.number; });

    // Fixed, so that the month on the title page is German under any system locale.
    const QLocale de(QLocale::German, QLocale::Germany);
    QString html = QStringLiteral("<html><body>");
    html +=
        QStringLiteral("<p align=\"center\" style=\"margin-top: 200px; font-size: 32pt;\"><b>ZELTRA 6</b></p>"
                       "<p align=\"center\" style=\"font-size: 20pt;\">Handbuch</p>"
                       "<p align=\"center\">Version %1</p><p align=\"center\">%2</p>")
            .arg(version.toHtmlEscaped(), de.toString(QDate::currentDate(), QStringLiteral("MMMM yyyy")));
    html += QStringLiteral("<h1 style=\"page-break-before: always\">Inhalt</h1><ol>");
    // The list numbers its own items; they agree with the chapter headings because both loops walk
    // the same sorted pages.
    for (const Page& p : pages)
        html += QStringLiteral("<li>%1</li>").arg(p.title.toHtmlEscaped());
    html += QStringLiteral("</ol>");
    int chapter = 0;
    for (const Page& p : pages) {
        // Chapters count from 1 without gaps: topics 10, 20 and 35 become 1, 2 and 3. The title is
        // inserted last, so a "%1" inside it stays as text.
        html += QStringLiteral("<h1 style=\"page-break-before: always\">%1. %2</h1>")
                    .arg(++chapter)
                    .arg(p.title.toHtmlEscaped());
        html += p.body;
    }
    html += QStringLiteral("</body></html>");

    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setHtml(html);

    const QString partial = out + QStringLiteral(".part");
    {
        // The writer lives only in this block, so it has let go of the file before the size check
        // and the rename below.
        QPdfWriter writer(partial);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("ZELTRA 6 - Handbuch"));
        writer.setCreator(QStringLiteral("ZELTRA 6"));
        doc.print(&writer);
    }
    // The size is 0 for a missing file too, so this catches both a file never created and an empty
    // one.
    if (QFileInfo(partial).size() <= 0) {
        std::fprintf(stderr, "zeltra_manual: nothing written to %s\n", qPrintable(partial));
        return 1;
    }
    // QFile::rename does not overwrite, so an existing manual has to go first; the new one is
    // already written under its partial name.
    QFile::remove(out);
    if (!QFile::rename(partial, out)) {
        std::fprintf(stderr, "zeltra_manual: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
