/*
 * Plays two program copies against each other on one seeded folder, to see whether a window
 * holding old values writes them back. openChangeAndClose drives it: it looks up the rows, opens
 * the window, lets a second connection store A's changes, then compares file hashes around the
 * close. For window kinds listed in eigene() a second window, opened just as early, runs that
 * entry's steps: type and save, expected prompt, stored rows. Windows must be open before
 * andereKopieSpeichert runs, otherwise they would already show A's values and nothing could clash.
 */
#include "copies_guard.h"

#include "core/globals.h"
#include "cup/results/results_window.h"
#include "platform/db/sql.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/labels.h"
#include "results/entry/entry_window.h"
#include "tests/support/drive.h"
#include "tests/support/second_copy.h"
#include "tests/support/seeded_folder.h"
#include "tests/support/window_kinds.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace copiesguard {

namespace {

// MIN or MAX over no rows still yields one row, holding NULL, so a game that is not found comes
// back as 0 and not as a failure.
int zahl(const QString& table, const QString& sql, const QVariantList& params) {
    db::Query q({{SpielplanVerz, table}}, sql, params);
    q.open();
    return q.eof() ? 0 : q.value(0).toInt();
}
// Callers that check several columns join them with || in the SQL, so that one comparison covers
// them all.
QString text(const QString& table, const QString& sql, const QVariantList& params) {
    db::Query q({{SpielplanVerz, table}}, sql, params);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

// "Heim - Gast" of a game, as the windows name its clubs.
QString paarung(const QVariantList& planUndSpiel) {
    // StVereine is joined twice, once for each side of the game. The parameters must come as plan,
    // then game number; if either club has no row, the join is empty and so is the text.
    db::Query q(
        {{SpielplanVerz, "Spielplan"}, {SpielplanVerz, "StVereine"}},
        "SELECT a.Name || ' - ' || b.Name FROM Spielplan s, StVereine a, StVereine b WHERE s.PlanID = ? AND "
        "s.SpielNr = ? AND a.PlanID = s.PlanID AND a.StaffNr = s.Verein1 AND b.PlanID = s.PlanID AND "
        "b.StaffNr = s.Verein2",
        planUndSpiel);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

// The rows A changes: a game of the league's last played day, the cup's final, a club and a
// player of the master data.
struct Zeilen {
    int ligaSpiel = 0;   // the first game of day 3
    int ligaAnderes = 0; // the second game of day 3: B's own
    int finale = 0;
    int pokalAnderes = 0; // the first game of round 2: B's own
};
Zeilen zeilen(const testsupport::SeededPlans& p) {
    Zeilen z;
    z.ligaSpiel =
        zahl("Spielplan", "SELECT MIN(SpielNr) FROM Spielplan WHERE PlanID = ? AND Spieltag = 3", {p.league});
    // Needs ligaSpiel from the query before: the smallest number above it is the next game of the
    // same day. With games 7, 8 and 9 on day 3, ligaSpiel is 7 and ligaAnderes 8.
    z.ligaAnderes = zahl(
        "Spielplan", "SELECT MIN(SpielNr) FROM Spielplan WHERE PlanID = ? AND Spieltag = 3 AND SpielNr > ?",
        {p.league, z.ligaSpiel});
    // Takes the highest game number of the cup plan as the final, so the seeded plan has to number
    // the final last.
    z.finale = zahl("Spielplan", "SELECT MAX(SpielNr) FROM Spielplan WHERE PlanID = ?", {p.cup});
    z.pokalAnderes =
        zahl("Spielplan", "SELECT MIN(SpielNr) FROM Spielplan WHERE PlanID = ? AND Spieltag = 2", {p.cup});
    return z;
}

// A, another copy of the program, stores its changes through a connection of its own.
void andereKopieSpeichert(const testsupport::SeededPlans& p, const Zeilen& z) {
    // The league game gets new spectators and keeps its result; the cup final gets both pairs of
    // goals columns, the result text and the spectators together, so that its row agrees with
    // itself. The arguments fill %1 to %4 in order: league plan and game, then cup plan and game.
    testsupport::secondCopyExec(
        SpielplanVerz, "Spielplan",
        QStringLiteral("UPDATE Spielplan SET Zuschauer = 4321 WHERE PlanID = %1 AND SpielNr = %2; "
                       "UPDATE Spielplan SET ToreV1 = 2, ToreV2 = 1, ErgText = '2 : 1', "
                       "Tore90V1 = 2, Tore90V2 = 1, Zuschauer = 4321 WHERE PlanID = %3 AND "
                       "SpielNr = %4")
            .arg(p.league)
            .arg(z.ligaSpiel)
            .arg(p.cup)
            .arg(z.finale));
    // The subquery picks a single club, the lowest number above 1. andereKopieGeblieben relies on
    // exactly one row having this town, and likewise on one player having the new first name.
    testsupport::secondCopyExec(
        StammVerz, "Vereine",
        "UPDATE Vereine SET VOrt = 'Anderswo' WHERE VLfdNr = (SELECT MIN(VLfdNr) FROM Vereine "
        "WHERE VLfdNr > 1)");
    testsupport::secondCopyExec(
        StammVerz, "Spieler",
        "UPDATE Spieler SET Vorname = 'Anderswo' WHERE LfdNr = (SELECT MIN(LfdNr) FROM Spieler)");
}

// A's rows as A stored them.
void andereKopieGeblieben(const QString& kind, const testsupport::SeededPlans& p, const Zeilen& z) {
    const QString liga = text("Spielplan", "SELECT Zuschauer FROM Spielplan WHERE PlanID = ? AND SpielNr = ?",
                              {p.league, z.ligaSpiel});
    QVERIFY2(liga == "4321", qPrintable(kind + ": league game spectators " + liga));
    // Goals, result text and spectators are compared as one string, so a write-back of just one of
    // these columns shows too.
    const QString finale = text("Spielplan",
                                "SELECT ToreV1 || ':' || ToreV2 || '|' || ErgText || '|' || Zuschauer FROM "
                                "Spielplan WHERE PlanID = ? "
                                "AND SpielNr = ?",
                                {p.cup, z.finale});
    QVERIFY2(finale == "2:1|2 : 1|4321", qPrintable(kind + ": cup final " + finale));
    // A count of 0 means the old town has come back.
    db::Query v({{StammVerz, "Vereine"}}, "SELECT COUNT(*) FROM Vereine WHERE VOrt = 'Anderswo'");
    v.open();
    QVERIFY2(v.value(0).toInt() == 1, qPrintable(kind + ": the club's town"));
    db::Query s({{StammVerz, "Spieler"}}, "SELECT COUNT(*) FROM Spieler WHERE Vorname = 'Anderswo'");
    s.open();
    QVERIFY2(s.value(0).toInt() == 1, qPrintable(kind + ": the player's first name"));
}

// B's own change, typed into a window opened before A's change and saved as the user does; it
// returns what B said (the prompts' texts) and checks B's rows.
struct Eigenes {
    // Has to include the save, because the recorded prompts are compared as soon as it returns.
    std::function<void(QWidget* b, const testsupport::SeededPlans&, const Zeilen&)> tippen;
    // Called after tippen, so it can read parts of the expected text from the tables as they stand
    // after the save.
    std::function<QString(const testsupport::SeededPlans&, const Zeilen&)> meldung; // expected, whole
    // Called last, when the window is closed and destroyed, so a late write on closing is seen as
    // well.
    std::function<void(const testsupport::SeededPlans&, const Zeilen&)> gespeichert;
};

// Records every prompt and answers it as a user who reads it: OK, else the default.
class Lesend : public ui::PromptService {
public:
    // Stays installed for its lifetime and then puts back the service it found. Such objects must
    // therefore be destroyed in the reverse order of their creation.
    Lesend() : m_before(&ui::promptService()) { ui::setPromptService(this); }
    ~Lesend() override { ui::setPromptService(m_before); }
    // A copy's destructor would put the earlier service back while the original still expects to
    // receive the prompts.
    Lesend(const Lesend&) = delete;
    Lesend& operator=(const Lesend&) = delete;
    ui::Button ask(const ui::PromptRequest& r) override {
        asked << r.text;
        // OK wins even where the prompt names another default button.
        if (r.buttons & ui::Ok) return ui::Ok;
        if (r.defaultButton != ui::NoButton) return r.defaultButton;
        const QList<ui::Button> b = ui::buttonsInOrder(r.buttons);
        return b.isEmpty() ? ui::Ok : b.first();
    }
    QStringList asked;

private:
    ui::PromptService* m_before;
};

void pokalBox(TPokal_Ergebnisse& w, int row, pokal::Box b, const QString& keys) {
    // Looked up anew after each click, since the editor that is visible depends on the cell being
    // edited.
    auto offen = [&w]() -> widgets::ScoreEdit* {
        for (auto* x : w.Tabelle->findChildren<widgets::ScoreEdit*>())
            if (x->isVisible()) return x;
        return nullptr;
    };
    testsupport::clickCell(w.Tabelle, w.modell()->index(row, pokal::spalteVon(b)));
    QCoreApplication::processEvents();
    // A cell already current opens its editor when the user comes back to it from another box.
    if (!offen()) {
        // The detour must lead to a box other than b: EndeHeim goes by way of EndeAusw, any other
        // box by way of EndeHeim.
        testsupport::clickCell(
            w.Tabelle, w.modell()->index(
                           row, pokal::spalteVon(b == pokal::EndeHeim ? pokal::EndeAusw : pokal::EndeHeim)));
        testsupport::clickCell(w.Tabelle, w.modell()->index(row, pokal::spalteVon(b)));
        QCoreApplication::processEvents();
    }
    widgets::ScoreEdit* e = offen();
    QVERIFY(e);
    // Backspace deletes to the left, so the cursor goes to the end first; eight strokes clear a
    // text of up to eight characters.
    QTest::keyClick(e, Qt::Key_End);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, keys);
    QTest::keyClick(e, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Keyed by window kind. An entry here is what makes openChangeAndClose open a second window and
// run the typing half; a kind without one is checked for closing without input and no more.
const QHash<QString, Eigenes>& eigene() {
    static const QHash<QString, Eigenes> t{
        {QStringLiteral("TPokal_Ergebnisse"),
         {[](QWidget* w, const testsupport::SeededPlans&, const Zeilen&) {
              auto* b = qobject_cast<TPokal_Ergebnisse*>(w);
              QVERIFY(b);
              // A click toggles the option, so it is clicked only while off.
              if (!b->ZuschOpt->isChecked()) testsupport::click(b->ZuschOpt);
              // Has to land on round 2, where row 0 is pokalAnderes; gespeichert looks for the 555
              // in that game.
              testsupport::click(b->btnRundeVor);
              pokalBox(*b, 0, pokal::ZuschauerBox, "555");
              testsupport::click(b->btnLetzteRunde);
              // 3:0 differs from A's 2:1 on both sides, so the display afterwards tells whose
              // result it holds.
              pokalBox(*b, 0, pokal::EndeHeim, "3");
              pokalBox(*b, 0, pokal::EndeAusw, "0");
              testsupport::click(b->btnEnde);
              QCoreApplication::processEvents();
              // Shown as stored now: B may type again.
              QVERIFY(b->isVisible());
              QCOMPARE(b->modell()->index(0, pokal::spalteVon(pokal::EndeHeim)).data().toString() + ":" +
                           b->modell()->index(0, pokal::spalteVon(pokal::EndeAusw)).data().toString(),
                       QStringLiteral("2:1"));
          },
          [](const testsupport::SeededPlans& p, const Zeilen& z) {
              const QString spiel = paarung({p.cup, z.finale});
              return QStringLiteral(
                         "Das Spiel Nr. %1 (%2) wurde inzwischen von einem anderen ZELTRA 6 in diesem "
                         "Ordner geändert: gespeichert ist jetzt 2 : 1, 4321 Zuschauer. Ihre Eingabe dazu "
                         "wurde nicht gespeichert; angezeigt ist jetzt, was gespeichert ist. Geben Sie "
                         "sie bei Bedarf erneut ein. Gespeichert wurde Spiel Nr. %3.")
                  .arg(z.finale)
                  .arg(spiel)
                  .arg(z.pokalAnderes);
          },
          [](const testsupport::SeededPlans& p, const Zeilen& z) {
              QCOMPARE(zahl("Spielplan", "SELECT Zuschauer FROM Spielplan WHERE PlanID = ? AND SpielNr = ?",
                            {p.cup, z.pokalAnderes}),
                       555);
          }}},
        {QStringLiteral("TStartErgTab"),
         {[](QWidget* w, const testsupport::SeededPlans&, const Zeilen& z) {
              auto* b = qobject_cast<TStartErgTab*>(w);
              QVERIFY(b);
              // The steps below address games by row, so rows 1 and 2 must be the two games looked
              // up for day 3.
              QCOMPARE(b->zeile(1).nr->text().toInt(), z.ligaSpiel);
              QCOMPARE(b->zeile(2).nr->text().toInt(), z.ligaAnderes);
              // Both goals boxes emptied with the keys (an emptied side empties the other), then typed.
              for (const auto& [zeile, heim, gast] : {std::tuple{2, "4", "4"}, {1, "0", "7"}}) {
                  // Row 2, B's own game, is to get 4 : 4 and row 1, A's game, 0 : 7. Both boxes
                  // are cleared before either is typed into; clearing the second one later would
                  // empty the first again.
                  for (QWidget* box : {static_cast<QWidget*>(b->zeile(zeile).toreHeim),
                                       static_cast<QWidget*>(b->zeile(zeile).toreGast)}) {
                      box->setFocus(Qt::OtherFocusReason);
                      QTest::keyClick(box, Qt::Key_End);
                      for (int i = 0; i < 4; ++i)
                          QTest::keyClick(box, Qt::Key_Backspace);
                  }
                  testsupport::type(b->zeile(zeile).toreHeim, QString::fromLatin1(heim));
                  testsupport::type(b->zeile(zeile).toreGast, QString::fromLatin1(gast));
              }
              testsupport::click(b->btnSpeichern);
              QCoreApplication::processEvents();
          },
          [](const testsupport::SeededPlans& p, const Zeilen& z) {
              const QString spiel = paarung({p.league, z.ligaSpiel});
              // A changed just the spectators of this game, so its result is the seeded one and is
              // read from the table instead of being written out here.
              const QString erg =
                  text("Spielplan", "SELECT ErgText FROM Spielplan WHERE PlanID = ? AND SpielNr = ?",
                       {p.league, z.ligaSpiel});
              return QStringLiteral(
                         "Das Spiel Nr. %1 (%2) wurde inzwischen von einem anderen ZELTRA 6 in diesem "
                         "Ordner geändert: gespeichert ist jetzt %3, 4321 Zuschauer. Ihre Eingabe dazu "
                         "wurde nicht gespeichert; angezeigt ist jetzt, was gespeichert ist. Geben Sie "
                         "sie bei Bedarf erneut ein. Gespeichert wurde Spiel Nr. %4.")
                  .arg(z.ligaSpiel)
                  .arg(spiel, erg)
                  .arg(z.ligaAnderes);
          },
          [](const testsupport::SeededPlans& p, const Zeilen& z) {
              QCOMPARE(text("Spielplan", "SELECT ErgText FROM Spielplan WHERE PlanID = ? AND SpielNr = ?",
                            {p.league, z.ligaAnderes}),
                       QStringLiteral("4 : 4"));
              // The standings count what is stored: A's game as A left it, B's as B typed it.
              QCOMPARE(
                  zahl("Tabellen", "SELECT SUM(GTore) FROM Tabellen WHERE PlanID = ? AND Spieltag = 3",
                       {p.league}),
                  zahl("Spielplan",
                       "SELECT SUM(ToreV1 + ToreV2) FROM Spielplan WHERE PlanID = ? AND Spieltag <= 3 AND "
                       "ToreV1 >= 0 AND ToreV2 >= 0",
                       {p.league}));
          }}},
    };
    return t;
}

// A window that has already closed itself is left alone.
void schliessen(QWidget* w) {
    if (w->isVisible()) testsupport::closeByTitleBar(w);
    QCoreApplication::processEvents();
}

} // namespace

void openChangeAndClose(const QString& kind) {
    testsupport::SeededFolder folder(windowkinds::isCupWindow(kind) ? testsupport::SeededFolder::Cup
                                                                    : testsupport::SeededFolder::League);
    const testsupport::SeededPlans& p = folder.plans();
    // Read before A's change and shared by all later steps, so that A's update, B's typing and the
    // checks mean the same games.
    const Zeilen z = zeilen(p);
    const auto it = eigene().constFind(kind);
    windowkinds::DecliningPrompt ablehnend;
    std::unique_ptr<QWidget> b = windowkinds::create(kind);
    QVERIFY(b);
    testsupport::showWindow(b.get());
    // The window that saves is there twice, both opened before A's change.
    std::unique_ptr<QWidget> b2;
    if (it != eigene().cend()) {
        b2 = windowkinds::create(kind);
        testsupport::showWindow(b2.get());
    }
    andereKopieSpeichert(p, z);
    // Taken after A's change, so any difference found later comes from B's closing.
    const auto nachA = folder.fileHashes();
    schliessen(b.get());
    // Destroyed before the hashes are compared, so that what its destructor writes counts too.
    b.reset();
    QCoreApplication::processEvents();
    const QStringList geaendert = testsupport::changedFiles(nachA, folder.fileHashes());
    if (!geaendert.isEmpty())
        QFAIL(
            qPrintable(kind + QStringLiteral(" closed without input wrote over another copy's change:\n  ") +
                       geaendert.join(QStringLiteral("\n  ")) +
                       (ablehnend.asked.isEmpty()
                            ? QString()
                            : QStringLiteral("\n  asked: ") + ablehnend.asked.join(QStringLiteral(" / ")))));
    // Equal hashes would also result if A's change had never arrived; this confirms that it is
    // there.
    andereKopieGeblieben(kind, p, z);
    if (!b2) return;
    // Takes over from ablehnend from here on, since B now has to acknowledge the message instead
    // of declining.
    Lesend lesend;
    it->tippen(b2.get(), p, z);
    // A failed check inside tippen leaves only that function, so the failure is asked for here
    // before going on.
    if (QTest::currentTestFailed()) return;
    // Exactly one prompt with exactly this text: no prompt, a second one or a different wording
    // fails.
    QCOMPARE(lesend.asked, QStringList{it->meldung(p, z)});
    schliessen(b2.get());
    b2.reset();
    // Checked again because both B's save and its closing could have written old values over A's
    // rows.
    andereKopieGeblieben(kind, p, z);
    it->gespeichert(p, z);
}

} // namespace copiesguard
