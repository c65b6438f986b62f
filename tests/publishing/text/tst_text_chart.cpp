// The table-position chart inserts into the open text module: the real TTextEntwick, opened by
// "Grafik "Tabellenentwicklung" einfügen" for the competition chosen in the text module, puts its
// picture and two line ends at the caret; the document then reaches the word processor as RTF
// with the picture and the fixed-width blocks.
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/settings/settings.h"
#include "core/value_combo.h"
#include "platform/sys/word_processor.h"
#include "platform/ui/text_insert.h"
#include "platform/widgets/list_box.h"
#include "publishing/text/text_module_window.h"
#include "results/views/text_chart_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/rtf_reader.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QToolButton>

using testsupport::click;
using testsupport::LeagueBuilder;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {

// Writes a shell script that ends at once with success, to serve as the word processor. The
// hand-off looks for the configured program first, so the path needs a file behind it even though
// the launcher set in init starts nothing.
void script(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    // The execute right is added to the rights the file already has, so reading and writing stay
    // possible.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// Gives one entry per paragraph. An empty document still has one block, so the list is not empty,
// and text closed by a line end shows up with an empty last entry.
QStringList absaetze(QTextEdit* e) {
    QStringList out;
    for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

// The pictures of the document, in order.
QList<QImage> bilder(QTextDocument* doc) {
    QList<QImage> out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // A picture sits in the text as a replacement character whose format carries just a
            // resource name; the pixels are fetched from the document's resources under that name.
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat())
                out << doc->resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()))
                           .value<QImage>();
        }
    return out;
}

} // namespace

class TestTextChart : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> m_folder;
    // One entry per launcher call, the program path and its arguments. QtTest runs the test
    // functions on one object, so init has to empty the list.
    QList<QPair<QString, QStringList>> m_starts;
    int m_liga = 0;

private slots:
    void init() {
        m_folder = std::make_unique<TempProgramFolder>();
        IniLaden();
        // The loaded league is another one than the league charted.
        testsupport::loadLeague(LeagueBuilder(QStringList{"Anders 1", "Anders 2", "Anders 3"})
                                    .name("Andere")
                                    .season("2025/2026")
                                    .roundRobin()
                                    .build());
        // This league keeps the builder's own name and season, expected below as Kreisliga A and
        // 2026/2027. Four teams meeting twice make 3 * 2 = 6 match days, of which 4 are played.
        LeagueBuilder b(QStringList{"SV Blau", "FC Rot", "TuS Grün", "SC Gelb"});
        b.roundRobin().playUpTo(4, 5);
        m_liga = b.build();
        TabelleBerechnen(m_liga, 1, 6);
        StandardTextverarbeitung = m_folder->path() + QStringLiteral("Textprogramm");
        script(StandardTextverarbeitung);
        m_starts.clear();
        // Records the call instead of starting a program and reports success. The lambda holds
        // this, so cleanup takes it out again.
        sys::setLauncher([this](const QString& p, const QStringList& a) {
            m_starts.append({p, a});
            return true;
        });
        ui::setWindowFactory(QStringLiteral("TTextEntwick"), [] { return new TTextEntwick; });
    }
    void cleanup() {
        ui::setWindowFactory(QStringLiteral("TTextEntwick"), {});
        sys::setLauncher({});
        m_folder.reset();
    }

    void chartInsertsIntoTheEditor() {
        auto w = std::make_unique<TTextStart>();
        w->resize(1100, 700);
        testsupport::showWindow(w.get());
        QCOMPARE(ui::textInsertTarget(), static_cast<ui::TextInsertTarget*>(w.get()));
        QCOMPARE(w->SaisonCombo->currentText(), QStringLiteral("2026/2027"));
        QCOMPARE(w->StaffelCombo->currentText(), QStringLiteral("Kreisliga A"));
        // A results block and the table of match day 4, then the chart below them.
        testsupport::markEntry(w->PlanListe, 3);
        click(w->btnErgTab);
        // The last of these paragraphs is the empty one with the caret, index vorher - 1, where
        // the picture has to land.
        const int vorher = int(absaetze(w->RE1).size());
        QStringList vereine;
        QImage gezeigt;
        // The handler runs inside the click on btnEntwicklung, while the locals it captures by
        // reference are alive. A failed QVERIFY in it leaves just the lambda; vereine then stays
        // empty and the comparison below fails.
        runner().onOpen(QStringLiteral("TTextEntwick"), [&](QDialog* d) {
            auto* e = qobject_cast<TTextEntwick*>(d);
            QVERIFY(e);
            for (int i = 0; i < e->cmbVereine1->count(); ++i)
                vereine << e->cmbVereine1->itemText(i);
            // Taken before the insert as a copy, so it outlives the dialog.
            gezeigt = e->bild();
            click(e->btnTextGrafik);
        });
        click(w->btnEntwicklung);
        QCOMPARE(runner().opened(), QStringList{QStringLiteral("TTextEntwick")});
        QCOMPARE(BerichtPlanID, m_liga);
        // Builder order, and none of the "Anders" teams: the chart follows BerichtPlanID, not the
        // loaded league.
        QCOMPARE(vereine, (QStringList{"SV Blau", "FC Rot", "TuS Grün", "SC Gelb"}));

        // The picture at the caret, then LF CR LF CR: two paragraph ends, the caret below.
        const QStringList p = absaetze(w->RE1);
        // With vorher = 10 the picture fills paragraph 9, the two line ends add 10 and 11, and the
        // document has 12.
        QCOMPARE(p.size(), vorher + 2);
        QCOMPARE(p.at(vorher - 1), QString(QChar::ObjectReplacementCharacter));
        QCOMPARE(p.at(vorher), QString());
        QCOMPARE(p.at(vorher + 1), QString());
        const QList<QImage> b = bilder(w->RE1->document());
        QCOMPARE(b.size(), 1);
        QCOMPARE(b.first().size(), gezeigt.size());
        // QImage counts images of different formats as unequal, so both sides are brought to one
        // format before their pixels are compared.
        QCOMPARE(b.first().convertToFormat(QImage::Format_RGB32),
                 gezeigt.convertToFormat(QImage::Format_RGB32));

        click(w->btnTextverarbeitung);
        QCOMPARE(m_starts.size(), 1);
        QFile f(ProgVerz + QStringLiteral("TEST.RTF"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        // A copy for looking at by hand; if it cannot be opened, the test goes on without it.
        QFile kopie(QDir::temp().filePath(QStringLiteral("TEST.RTF")));
        if (kopie.open(QIODevice::WriteOnly)) kopie.write(rtf);
        const testsupport::RtfContent back = testsupport::readRtf(rtf);
        QVERIFY2(back.wellFormed, qPrintable(back.error));
        QCOMPARE(back.pictures.size(), 1);
        QCOMPARE(back.pictures.first().image.size(), gezeigt.size());
        QVERIFY(back.plainText().contains(QStringLiteral("4. Spieltag")));
        w->grab().save(QDir::temp().filePath(QStringLiteral("textmodul_grafik.png")));

        // Once the window is gone, nothing is inserted anywhere.
        w->close();
        w.reset();
        // A pointer kept here after the window's destruction would send the next chart's picture
        // into a deleted object.
        QVERIFY(!ui::textInsertTarget());
    }
};

ZELTRA_TEST_MAIN(TestTextChart)
#include "tst_text_chart.moc"
