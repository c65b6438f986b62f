// The text module window driven through its controls: lists, options kept in the settings, the
// commands inserting at the caret with their attributes, the mode flags, pictures, deleting and
// closing with text, the setup opened when no word processor is set, and the hand-off of the
// document as RTF through an injected launcher, read back by a tokenizer.
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/settings/settings.h"
#include "core/value_combo.h"
#include "platform/db/sql.h"
#include "platform/sys/word_processor.h"
#include "platform/ui/pictures.h"
#include "platform/widgets/list_box.h"
#include "publishing/text/text_module_window.h"
#include "publishing/text/word_processor_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/rtf_reader.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

using namespace textmodul;
using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;
using testsupport::click;
using testsupport::prompts;
using testsupport::runner;

namespace {

// Puts a runnable file at the path set as word processor. Opening the window and handing over the
// text both check that this file exists; the tests that remove it again rely on that.
void script(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// The paragraph texts in document order; indexes into this list are also block numbers, which the
// attribute checks use.
QStringList absaetze(QTextEdit* e) {
    QStringList out;
    for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

} // namespace

// Drives the window by clicks and reads the result from its editor, the global settings and the
// written RTF. init builds folder, data, settings and launcher anew before each test function,
// since the commands write to globals and to files.
class TestTextModuleWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> m_folder;
    // The plan numbers of the league (six match days, four played) and of the cup with its single
    // round.
    int m_liga = 0, m_pokal = 0;
    QList<QPair<QString, QStringList>> m_starts;
    // Path of the script that init enters as word processor; some tests delete the file to play a
    // lost program.
    QString m_wp;

    // Creates and shows the window, which reads settings and plans and checks the word processor
    // while opening. Changes to the data, a deleted program or a dialog handler therefore have to
    // be in place before this call.
    std::unique_ptr<TTextStart> oeffnen() {
        auto w = std::make_unique<TTextStart>();
        testsupport::showWindow(w.get());
        return w;
    }

private slots:
    void init() {
        m_folder = std::make_unique<TempProgramFolder>();
        IniLaden();
        LeagueBuilder b(QStringList{"SV Blau", "FC Rot", "TuS Grün", "SC Gelb"});
        b.roundRobin().playUpTo(4, 5);
        m_liga = b.build();
        TabelleBerechnen(m_liga, 1, 6);
        // A single result on match day 1, so this plan has one match day.
        m_pokal = LeagueBuilder(QStringList{"VfB Pokal", "SG Cup"}).name("Kreispokal").result(1, 1, 2, "3:1").build();
        // The builder writes a league; the cup is made by changing its kind in the plan table
        // afterwards.
        db::execSql({{SpielplanVerz, "PlanID"}}, "UPDATE PlanID SET PlanTyp = 'P', StaffelTyp = '0' WHERE IDNr = ?", {m_pokal});
        testsupport::loadLeague(m_liga);
        m_wp = m_folder->path() + QStringLiteral("Textprogramm");
        script(m_wp);
        // Set after IniLaden, which would otherwise replace it with the stored value.
        StandardTextverarbeitung = m_wp;
        m_starts.clear();
        sys::setLauncher([this](const QString& p, const QStringList& a) {
            m_starts.append({p, a});
            return true;
        });
        // Both flags are globals that the commands leave behind. A KombiModus still set from an
        // earlier test would suppress headings in the next one.
        ErgebnisModus = KombiModus = false;
    }
    void cleanup() {
        // The launcher is global and its lambda holds this, so it is taken out after each test.
        sys::setLauncher({});
        m_folder.reset();
    }

    void opensOnTheFirstSeasonAndCompetition() {
        auto w = oeffnen();
        QCOMPARE(w->windowTitle(), QStringLiteral("Textmodul"));
        QCOMPARE(w->SaisonCombo->currentText(), QStringLiteral("2026/2027"));
        QCOMPARE(w->StaffelCombo->currentText(), QStringLiteral("Kreisliga A"));
        QCOMPARE(w->StaffelCombo->count(), 2);
        // Four teams meeting twice give 3 * 2 = 6 match days, one list entry for each.
        QCOMPARE(w->PlanListe->count(), 6);
        QCOMPARE(w->PlanListe->part(0, 0), QStringLiteral("1"));
        QCOMPARE(w->PlanListe->part(0, 1), QStringLiteral("01.08.2026"));
        // The last match day with results counts as current, not the last one in the plan.
        QCOMPARE(w->lblSpieltag->text(), QStringLiteral("Aktueller Spieltag: 4"));
        QCOMPARE(w->lblTextverarbeitung->text(), m_wp);
        QVERIFY(!w->ErgPanel->isVisible());
        QVERIFY(w->btnTabelle->isEnabled());
        // At L = 20 with the match number off: 15 + 2 * 20 + 20 = 75 for results and 26 + 20 + 23
        // = 69 for the table.
        QCOMPARE(w->breiten().Erg, 75);
        QCOMPARE(w->breiten().Tab, 69);
        QVERIFY(runner().opened().isEmpty());

        // A cup: the league-only commands are off.
        testsupport::chooseEntry(w->StaffelCombo, QStringLiteral("Kreispokal"));
        for (QWidget* b : std::initializer_list<QWidget*>{w->btnTabelle, w->btnHeimTabelle, w->btnAuswaertstabelle,
                                                          w->btnVorrunde, w->btnRueckrunde, w->btnErgTab,
                                                          w->btnErgTabSpiele, w->btnEntwicklung})
            QVERIFY(!b->isEnabled());
        QVERIFY(w->btnErgebnisse->isEnabled());
        // The window keeps its own number of match days, here that of the cup; the globals checked
        // next still belong to the loaded league.
        QCOMPARE(w->spieltage(), 1);
        // The loaded competition stays as it was.
        QCOMPARE(AktPlanID, m_liga);
        QCOMPARE(AktSpieltage, 6);
    }

    // A plan without kind counts as a cup round: its season is listed, and it offers the commands
    // of a cup.
    void aPlanWithoutKindCountsAsACupRound() {
        // A season of its own makes it visible whether the season list takes such a plan in.
        const int ohne = LeagueBuilder(QStringList{"SV Ost", "FC West"})
                             .name("Hallenrunde")
                             .season("2027/2028")
                             .result(1, 1, 2, "2:0")
                             .build();
        // In SQL a comparison with NULL is not true, so a query that just tests PlanTyp for
        // certain values would drop this plan and its season.
        db::execSql({{SpielplanVerz, "PlanID"}}, "UPDATE PlanID SET PlanTyp = NULL WHERE IDNr = ?", {ohne});
        auto w = oeffnen();
        QStringList saisons;
        for (int i = 0; i < w->SaisonCombo->count(); ++i)
            saisons << w->SaisonCombo->itemText(i);
        // The newest season comes first and is the one chosen at opening, so the window starts
        // with the plan without kind.
        QCOMPARE(saisons, QStringList({"2027/2028", "2026/2027"}));
        QCOMPARE(w->StaffelCombo->currentText(), QStringLiteral("Hallenrunde"));
        QVERIFY(!w->btnTabelle->isEnabled());
        QVERIFY(w->btnErgebnisse->isEnabled());
        QCOMPARE(w->PlanListe->count(), 1);

        // Choosing a season refills the competition list and, through its first entry, the match
        // days and the enabled commands.
        testsupport::chooseEntry(w->SaisonCombo, QStringLiteral("2026/2027"));
        QCOMPARE(w->StaffelCombo->currentText(), QStringLiteral("Kreisliga A"));
        QCOMPARE(w->StaffelCombo->count(), 2);
        QVERIFY(w->btnTabelle->isEnabled());
        QCOMPARE(w->PlanListe->count(), 6);
    }

    void commandsInsertAtTheCaret() {
        auto w = oeffnen();
        click(w->btnBezeichnung);
        click(w->btnSpielzeit);
        // Marked in reverse, so that the order of the output cannot come from the order of the
        // clicks.
        testsupport::markEntry(w->PlanListe, 1);
        testsupport::markEntry(w->PlanListe, 0);
        click(w->btnErgebnisse);
        QVERIFY(ErgebnisModus);
        // Expected paragraphs: 0 name, 1 season, 2 heading, 3 and 4 the two matches of four teams,
        // 5 empty, 6 the next heading.
        const QStringList p = absaetze(w->RE1);
        QCOMPARE(p.at(0), QStringLiteral("Kreisliga A"));
        QCOMPARE(p.at(1), QStringLiteral("Spielzeit 2026/2027"));
        // Selected entries in list order, each a heading over its rows and one empty line.
        QCOMPARE(p.at(2), QStringLiteral("1. Spieltag, 01.08.2026"));
        QVERIFY(p.at(3).startsWith(QStringLiteral("01.08.2026   15:00  ")));
        QCOMPARE(p.at(5), QString());
        QCOMPARE(p.at(6), QStringLiteral("2. Spieltag, 08.08.2026"));
        // Attributes: name line blue 10 bold, heading blue 8 bold, rows black 8.
        auto fmt = [&](int block) { return w->RE1->document()->findBlockByNumber(block).begin().fragment().charFormat(); };
        QCOMPARE(fmt(0).fontPointSize(), 10.0);
        QCOMPARE(fmt(0).foreground().color(), QColor(Qt::blue));
        QCOMPARE(fmt(2).fontPointSize(), 8.0);
        QVERIFY(fmt(2).fontWeight() >= QFont::Bold);
        QCOMPARE(fmt(3).foreground().color(), QColor(Qt::black));
        QCOMPARE(fmt(3).fontWeight(), int(QFont::Normal));

        // Inserted where the caret stands, not at the end.
        QTextCursor c = w->RE1->textCursor();
        // textCursor() returns a copy, so moving it changes nothing in the editor until
        // setTextCursor puts it back.
        c.movePosition(QTextCursor::Start);
        w->RE1->setTextCursor(c);
        click(w->btnLinie);
        // The line is as long as the wider of the two blocks, here 75 for results against 69 for
        // the table.
        QCOMPARE(absaetze(w->RE1).at(0), QString(75, QLatin1Char('-')));
        // The old first paragraph has moved down whole; the line brought its own line end.
        QCOMPARE(absaetze(w->RE1).at(1), QStringLiteral("Kreisliga A"));
    }

    void nothingSelectedDoesNothing() {
        auto w = oeffnen();
        // These five return silently without a marked match day; the next one wants exactly one
        // and says so.
        for (QPushButton* b : {w->btnErgebnisse, w->btnSpielplan, w->btnTabelle, w->btnHeimTabelle, w->btnErgTab})
            click(b);
        QVERIFY(w->RE1->document()->isEmpty());
        // The answer is queued before the click, because the message comes up and has to be
        // answered inside it.
        prompts().expect(QStringLiteral("Markieren Sie EINEN Spieltag !"), ui::Ok);
        click(w->btnErgTabSpiele);
        QCOMPARE(prompts().last().caption, QStringLiteral("Textmodul"));
    }

    void combinedModeLeavesHeadingsOut() {
        auto w = oeffnen();
        // Index 3 is match day 4, the last one played.
        testsupport::markEntry(w->PlanListe, 3);
        click(w->btnErgTab);
        QVERIFY(KombiModus);
        // Kept to show later that the half-season table did insert rows although its heading is
        // missing.
        const int nachErgTab = absaetze(w->RE1).size();
        QCOMPARE(absaetze(w->RE1).count(QStringLiteral("4. Spieltag, 22.08.2026")), 1); // the match day's only
        // A half-season table in between: still without heading.
        click(w->btnVorrunde);
        QVERIFY(!absaetze(w->RE1).contains(QStringLiteral("Vorrundentabelle")));
        QVERIFY(absaetze(w->RE1).size() > nachErgTab);
        // "Tabelle" clears the mode and writes its heading again.
        click(w->btnTabelle);
        QVERIFY(!KombiModus);
        // One from the results block of the combined command, one from the table just written.
        QCOMPARE(absaetze(w->RE1).count(QStringLiteral("4. Spieltag, 22.08.2026")), 2);
        click(w->btnVorrunde);
        QVERIFY(absaetze(w->RE1).contains(QStringLiteral("Vorrundentabelle")));
        // Heim- and Auswärtstabelle turn the previous place off, Tabelle on again.
        click(w->btnHeimTabelle);
        QVERIFY(!w->C4->isEnabled());
        QVERIFY(absaetze(w->RE1).contains(QStringLiteral("Heimtabelle - 4. Spieltag, 22.08.2026")));
        click(w->btnTabelle);
        // C4 is the option for the previous place; the click on the full table has to enable it
        // again after the home table switched it off.
        QVERIFY(w->C4->isEnabled());
    }

    // Six match days put the middle at 6 / 2 = 3. init has results on match day 4, so its goals
    // are set to -1, the mark of an unplayed match, before the window opens.
    void secondHalfWarning() {
        // Nothing played after the middle day 3 of 6.
        db::execSql({{SpielplanVerz, "Spielplan"}}, "UPDATE Spielplan SET ToreV1 = -1, ToreV2 = -1 WHERE PlanID = ? AND Spieltag > 3",
                    {m_liga});
        auto w = oeffnen();
        prompts().expect(QStringLiteral("Es wurden noch keine Rückrundenspiele ausgetragen !"), ui::Ok);
        click(w->btnRueckrunde);
        QCOMPARE(prompts().last().caption, QStringLiteral("Rückrundentabelle"));
        // The command stops after the message and leaves no heading or empty table behind.
        QVERIFY(w->RE1->document()->isEmpty());
    }

    void optionsChangeWidthsAndAreSaved() {
        auto w = oeffnen();
        // The options panel is hidden at opening; this button shows it, and saving hides it again.
        click(w->btnSetup);
        QVERIFY(w->ErgPanel->isVisible());
        click(w->C1); // match number on
        // The match number adds 8 to the default 75, and the table filler becomes 83 - 69 = 14.
        QCOMPARE(w->breiten().Erg, 83);
        QCOMPARE(w->breiten().TabLuecke.size(), 14);
        // Index 10 stands for L = 30: results 15 + 60 + 28 = 103, table 26 + 30 + 23 = 79.
        testsupport::chooseEntry(w->cmbLaenge, 10);
        QCOMPARE(w->breiten().Erg, 103);
        QCOMPARE(w->breiten().Tab, 79);
        // C6 switches the goal difference off, which takes 6 from the table line: 103 - 73 = 30.
        click(w->C6);
        QCOMPARE(w->breiten().TabLuecke.size(), 30);
        // Choosing another competition and saving leaves the loaded one alone.
        testsupport::chooseEntry(w->StaffelCombo, QStringLiteral("Kreispokal"));
        click(w->btnSpeichern);
        QVERIFY(!w->ErgPanel->isVisible());
        // Reads the settings back, so the checks see what was stored and not what the window left
        // in the globals.
        IniLaden();
        QVERIFY(TextSpielNr);
        QVERIFY(!TextTorDifferenz);
        QCOMPARE(int(TextLIndex), 10);
        QCOMPARE(StandardTextverarbeitung, m_wp);
        QCOMPARE(AktPlanID, m_liga);
        QCOMPARE(AktSpieltage, 6);
        // A new window starts from the stored options.
        w.reset();
        // The first window is gone by now, so these values can only come from the stored options.
        auto v = oeffnen();
        QVERIFY(v->C1->isChecked());
        QCOMPARE(v->cmbLaenge->currentIndex(), 10);
        QCOMPARE(v->breiten().Erg, 103);
    }

    void handOffAsRtf() {
        auto w = oeffnen();
        click(w->btnBezeichnung);
        testsupport::markEntry(w->PlanListe, 0);
        click(w->btnErgebnisse);
        // The cursor is a copy, but its insert still changes the document. Braces and backslash
        // are RTF syntax and need escaping, and Ł is outside Windows-1252, so it depends on the
        // Unicode form.
        w->RE1->textCursor().insertText(QStringLiteral("Kommentar {mit} \\ Klammern – Ł"));
        click(w->btnTextverarbeitung);
        QCOMPARE(m_starts.size(), 1);
        const QString rtfPfad = ProgVerz + QStringLiteral("TEST.RTF");
        QCOMPARE(m_starts[0].first, m_wp);
        // The path of the written file is the only argument the program gets.
        QCOMPARE(m_starts[0].second, QStringList{rtfPfad});
        QFile f(rtfPfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const auto back = testsupport::readRtf(f.readAll());
        QVERIFY2(back.wellFormed, qPrintable(back.error));
        // Paragraph by paragraph equal to the editor: no line end may be lost or doubled on the
        // way through RTF.
        QCOMPARE(back.paragraphs(), absaetze(w->RE1));
        const auto* name = back.runOf(QStringLiteral("Kreisliga A"));
        QCOMPARE(name->font, QStringLiteral("Courier New"));
        QCOMPARE(name->size, 10.0);
        QVERIFY(name->bold);
        QCOMPARE(name->colour, QColor(Qt::blue));
        // The start of a match row, which has to keep the small normal type next to the bold blue
        // lines above it.
        const auto* row = back.runOf(QStringLiteral("01.08.2026   15:00"));
        QCOMPARE(row->size, 8.0);
        QVERIFY(!row->bold);
        QVERIFY(back.plainText().contains(QStringLiteral("Kommentar {mit} \\ Klammern – Ł")));
        // With this variable set, the file is kept for opening by hand. The old copy goes first
        // because QFile::copy does not overwrite.
        if (const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !dir.isEmpty()) {
            QFile::remove(dir + QStringLiteral("/TEST.RTF"));
            QFile::copy(rtfPfad, dir + QStringLiteral("/TEST.RTF"));
        }
        // Handed over: closing asks nothing.
        w->close();
        QVERIFY(!w->isVisible());
    }

    void handOffWithAMissingProgram() {
        auto w = oeffnen();
        w->RE1->setPlainText(QStringLiteral("x"));
        // Removed after opening, so the check at opening has passed and the one at the hand-off
        // has to notice.
        QFile::remove(m_wp);
        prompts().expect(QStringLiteral("Die eingestellte Textverarbeitung wurde nicht gefunden!\n\n"
                                        "Konfigurieren Sie die Textverarbeitung neu !!!"),
                         ui::Ok);
        click(w->btnTextverarbeitung);
        QCOMPARE(prompts().last().caption, QStringLiteral("Textverarbeitung nicht gefunden"));
        // The check comes before the writing, so neither a file nor a program start may result.
        QVERIFY(!QFile::exists(ProgVerz + QStringLiteral("TEST.RTF")));
        QVERIFY(m_starts.isEmpty());
    }

    // Each tool button shows a picture of its own; the picture button is no "new entry" plus and
    // the options button no "evaluate" tick, the pictures those mean elsewhere.
    void toolButtonsShowTheirOwnPictures() {
        auto w = oeffnen();
        // The order matters: the checks further down reach btnBild as index 0 and btnSetup as
        // index 5.
        const QList<QToolButton*> knoepfe{
            w->btnBild,          w->btnEntwicklung, w->btnLoesch, w->btnTextverarbeitung,
            w->btnEinstellungen, w->btnSetup,       w->btnHilfe,  w->btnBeenden};
        QList<QImage> bilder;
        for (QToolButton* b : knoepfe) {
            QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
            // Rendered at one size and in one format, so two images differ only if their pixels
            // do.
            bilder << b->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        }
        // Compares each pair once, 8 * 7 / 2 = 28 pairs, and names both buttons if two pictures
        // are the same.
        for (int i = 0; i < bilder.size(); ++i)
            for (int j = i + 1; j < bilder.size(); ++j)
                QVERIFY2(bilder[i] != bilder[j],
                         qPrintable(knoepfe[i]->objectName() + QStringLiteral(" and ") +
                                    knoepfe[j]->objectName()));
        const auto bild = [](int index) {
            return ui::buttonPicture(index).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        QVERIFY(bilder[0] != bild(ui::pic::Neu));
        QVERIFY(bilder[5] != bild(ui::pic::Auswerten));
        if (const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !dir.isEmpty())
            w->grab().save(dir + QStringLiteral("/TTextStart.png"));
    }

    void missingProgramAtOpeningOpensTheSetup() {
        QFile::remove(m_wp);
        // The setup opened at opening says why, naming the program; its "beenden" changes nothing.
        QString gesagt;
        // Registered before the window is opened, since the setup comes up while oeffnen is still
        // running and the handler has to close it.
        runner().onOpen(QStringLiteral("TTextEinstell"), [&](QDialog* d) {
            auto* e = qobject_cast<TTextEinstell*>(d);
            QVERIFY(e);
            testsupport::showWindow(e);
            // If the label is hidden, gesagt stays empty and the comparison below fails.
            if (e->lblNichtGefunden->isVisible()) gesagt = e->lblNichtGefunden->text();
            click(e->btnEnde);
        });
        auto w = oeffnen();
        QCOMPARE(runner().opened(), QStringList{QStringLiteral("TTextEinstell")});
        QCOMPARE(gesagt, QStringLiteral(
                             "Die eingestellte Textverarbeitung \"%1\" wurde nicht gefunden. Wählen Sie ein "
                             "Programm aus der Liste oder stellen Sie es manuell ein, und speichern Sie "
                             "die Einstellung.")
                             .arg(m_wp));
        QCOMPARE(w->lblTextverarbeitung->text(), QStringLiteral("Textverarbeitung nicht gefunden: ") + m_wp);
        // Takes the handler away, so the setup opened next is just counted and not operated.
        runner().onOpen(QStringLiteral("TTextEinstell"), nullptr);
        // Only at opening, not each time a window it opened closes.
        testsupport::markEntry(w->PlanListe, 0);
        click(w->btnEinstellungen);
        // One from opening and one from the click. A check repeated whenever the setup closes
        // would make it three.
        QCOMPARE(runner().opened().size(), 2);
        // The program gone before opening is reported at the hand-off; the text goes nowhere else.
        w->RE1->setPlainText(QStringLiteral("x"));
        prompts().expect(QStringLiteral("Die eingestellte Textverarbeitung wurde nicht gefunden!\n\n"
                                        "Konfigurieren Sie die Textverarbeitung neu !!!"),
                         ui::Ok);
        click(w->btnTextverarbeitung);
        QCOMPARE(prompts().last().caption, QStringLiteral("Textverarbeitung nicht gefunden"));
        QVERIFY(m_starts.isEmpty());
        // Saving the options leaves the setting for the user to change in the setup.
        click(w->btnSetup);
        click(w->btnSpeichern);
        IniLaden();
        // Saving the options writes the settings, but the path of the lost program stays in them,
        // neither emptied nor replaced.
        QCOMPARE(StandardTextverarbeitung, m_wp);
    }

    void setupWritesTheStatusLine() {
        auto w = oeffnen();
        // An empty file is enough here: the setup takes the path from the file chooser, and the
        // test starts no program.
        QFile anderes(m_folder->path() + QStringLiteral("anderes"));
        QVERIFY(anderes.open(QIODevice::WriteOnly));
        anderes.close();
        // As the modal runner registers it: the setup finds the open text module.
        ui::WindowRegistration reg(QStringLiteral("TTextStart"), w.get());
        runner().onOpen(QStringLiteral("TTextEinstell"), [&](QDialog* d) {
            auto* e = qobject_cast<TTextEinstell*>(d);
            QVERIFY(e);
            // Queued first, because the click on the next button asks for the file at once.
            testsupport::chooser().answerFile(m_folder->path() + QStringLiteral("anderes"));
            click(e->btnEinstellManuell);
            click(e->btnEinstellungSpeichern);
        });
        click(w->btnEinstellungen);
        // The setup changed the label of the open window itself; no reopening is needed.
        QCOMPARE(w->lblTextverarbeitung->text(), m_folder->path() + QStringLiteral("anderes"));
        // Reading the settings again shows that the path was stored too, not just displayed.
        IniLaden();
        QCOMPARE(StandardTextverarbeitung, m_folder->path() + QStringLiteral("anderes"));
    }

    void deleteAndCloseAsk() {
        auto w = oeffnen();
        testsupport::markEntry(w->PlanListe, 0);
        click(w->btnSpielplan);
        // Answered with No first, so the text has to survive and the window still has something to
        // lose when it is closed.
        prompts().expect(QStringLiteral("Soll der gesamte Text gelöscht werden ?"), ui::No);
        click(w->btnLoesch);
        QVERIFY(!w->RE1->document()->isEmpty());
        // Part of the message is enough to match it.
        prompts().expect(QStringLiteral("geht beim Beenden verloren"), ui::No);
        click(w->btnBeenden);
        QVERIFY(w->isVisible());
        prompts().expect(QStringLiteral("Soll der gesamte Text gelöscht werden ?"), ui::Yes);
        click(w->btnLoesch);
        QVERIFY(w->RE1->document()->isEmpty());
        // After the deletion the document is empty, so closing asks nothing and needs no queued
        // answer.
        click(w->btnBeenden);
        QVERIFY(!w->isVisible());
        // Each queued question must really have come up; a command that skipped its question would
        // leave an answer over.
        QVERIFY(prompts().allAnswered());
    }

    void pictures() {
        auto w = oeffnen();
        QImage bild(30, 10, QImage::Format_RGB32);
        bild.fill(Qt::red);
        // The ending is in capitals while the filter names *.png, so the case of the ending must
        // not matter for reading.
        const QString pfad = m_folder->path() + QStringLiteral("Bild.PNG");
        QVERIFY(bild.save(pfad, "PNG"));
        testsupport::chooser().answerFile(pfad);
        click(w->btnBild);
        const ui::FileRequest r = testsupport::chooser().requests().last();
        // The chooser starts in the program folder, and its filters leave wmf out.
        QCOMPARE(r.folder, ProgVerz);
        QVERIFY(!r.filters.join(QLatin1Char(' ')).contains(QStringLiteral("wmf")));
        QVERIFY(r.filters.first().contains(QStringLiteral("*.png")));
        // The picture, then an empty paragraph for the caret.
        QCOMPARE(absaetze(w->RE1), QStringList({QString(QChar::ObjectReplacementCharacter), QString()}));
        // The chart inserts its picture the same way, followed by two line ends.
        w->GrafikEinfuegen(bild);
        // The caret stood in paragraph 1. The chart's picture goes there, and its two line ends
        // add paragraphs 2 and 3, which makes 4.
        QCOMPARE(absaetze(w->RE1).size(), 4);
        click(w->btnTextverarbeitung);
        QFile f(ProgVerz + QStringLiteral("TEST.RTF"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const auto back = testsupport::readRtf(f.readAll());
        // Both ways of inserting have to reach the RTF as pictures, and the first keeps its 30 by
        // 10 pixels.
        QCOMPARE(back.pictures.size(), 2);
        QCOMPARE(back.pictures[0].image.size(), QSize(30, 10));

        // A file that is no picture is refused with a message.
        const QString kaputt = m_folder->path() + QStringLiteral("kaputt.jpg");
        QFile k(kaputt);
        QVERIFY(k.open(QIODevice::WriteOnly));
        // The ending says JPEG but the content is plain text, so the refusal has to come from
        // reading the file, not from its name.
        k.write("kein Bild");
        k.close();
        testsupport::chooser().answerFile(kaputt);
        prompts().expect(QStringLiteral("konnte nicht als Bild gelesen werden"), ui::Ok);
        click(w->btnBild);
        // Still the 4 paragraphs from before: a refused file leaves no replacement character or
        // line end in the text.
        QCOMPARE(absaetze(w->RE1).size(), 4);
    }

    void chartOpensWithThePlan() {
        auto w = oeffnen();
        // An empty dialog takes the place of the chart, because this test is about the name under
        // which it is opened and the plan handed to it.
        ui::setWindowFactory(QStringLiteral("TTextEntwick"), [] { return new QDialog; });
        click(w->btnEntwicklung);
        QCOMPARE(runner().opened(), QStringList{QStringLiteral("TTextEntwick")});
        // The plan reaches the chart through this global, which has to be set before the dialog
        // opens.
        QCOMPARE(BerichtPlanID, m_liga);
        ui::setWindowFactory(QStringLiteral("TTextEntwick"), {});
    }

    void closingDeletesTheScratchTable() {
        auto w = oeffnen();
        // Building the half-season table creates the scratch table that closing has to remove.
        click(w->btnVorrunde);
        // Both spellings are tried, because on a file system that tells capitals apart they are
        // two different files.
        QVERIFY(QFile::exists(TempVerz + QStringLiteral("Temp.DB")) || QFile::exists(TempVerz + QStringLiteral("Temp.db")));
        // The table text is still in the editor, so closing asks about losing it; without Yes the
        // window would stay open and keep the scratch table.
        prompts().answer(ui::Yes);
        w->close();
        QVERIFY(!QFile::exists(TempVerz + QStringLiteral("Temp.DB")) && !QFile::exists(TempVerz + QStringLiteral("Temp.db")));
    }
};

ZELTRA_TEST_MAIN(TestTextModuleWindow)
#include "tst_text_module_window.moc"
