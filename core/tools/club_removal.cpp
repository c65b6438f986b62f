/*
 * Removes one club from the loaded league and offers the dialog for it. Clubs are numbered 1 to
 * AktVereine within a league, and other tables refer to them by that number, so a removal deletes
 * the club's rows and then closes the gap by moving the higher numbers down. The league tables are
 * then rebuilt and the bye list of each match day is rewritten from the new numbering. This work
 * runs inside one file transaction and works on globals such as AktPlanID, AktVereine and
 * AktVereinListe, which have to agree with the files when it ends or fails. The dialog relies on
 * its list being in club number order, so the selected row gives the number.
 */
#include "core/tools/club_removal.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/init.h"
#include "core/competition/loaded_competition.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "core/competition/standings.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"

#include <QCollator>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vereinloeschen {
namespace {

const QString kCaption = QStringLiteral("Verein aus Staffel löschen");

db::TableRef plan(const QString& table) {
    return {SpielplanVerz, table};
}

// "?, ?, ?" for a list of bound values (never any of their text).
QString platzhalter(qsizetype n) {
    QStringList p;
    for (qsizetype i = 0; i < n; ++i)
        p << QStringLiteral("?");
    return p.join(QStringLiteral(", "));
}

// The positions after h move down by one; rows outside 1..n (left by older data) stay as they are.
void umnummerieren(const QString& table, const QString& field, int planId, int h, int n) {
    // The rows of club h must be gone first, otherwise club h + 1 would land on the same number.
    // With h = 2 and n = 5, the numbers 3, 4 and 5 become 2, 3 and 4. Table and field names go
    // into the text because SQL cannot bind them; the values are bound.
    db::execSql(
        {plan(table)},
        QStringLiteral("UPDATE %1 SET %2 = %2 - 1 WHERE PlanID = ? AND %2 > ? AND %2 <= ?").arg(table, field),
        {planId, h, n});
}

void loeschenNachFeld(const QString& table, const QString& field, int planId, int h) {
    db::execSql({plan(table)}, QStringLiteral("DELETE FROM %1 WHERE PlanID = ? AND %2 = ?").arg(table, field),
                {planId, h});
}

void loeschenNachSpielen(const QString& table, int planId, const QVariantList& spiele) {
    // Without matches there is nothing to delete, and the IN list would have no placeholders.
    if (spiele.isEmpty()) return;
    // The plan number comes first because its placeholder stands before the IN list.
    QVariantList params{planId};
    params += spiele;
    db::execSql({plan(table)},
                QStringLiteral("DELETE FROM %1 WHERE PlanID = ? AND SpielNr IN (%2)")
                    .arg(table, platzhalter(spiele.size())),
                params);
}

// The names come from the shared counter list, so the INSERT that resets the tables follows when a
// counter is added there.
QStringList zaehlerFelder() {
    QStringList r;
    for (const auto& f : tabellenZaehlerFelder())
        r << QString::fromLatin1(f.name);
    return r;
}

} // namespace

// Returns one entry per position, with club number k at index k - 1. A position without a row
// keeps its number and an otherwise default entry, so callers may derive the number from the
// index. A negative count gives an empty list.
QVector<StaffelVerein> staffelVereine(int planId, int vereine) {
    QVector<StaffelVerein> r(std::max(vereine, 0));
    for (int i = 0; i < r.size(); ++i)
        r[i].StaffNr = i + 1;
    db::Query q(
        {plan(QStringLiteral("StVereine"))},
        QStringLiteral("SELECT StaffNr, Name, AusserKon FROM StVereine WHERE PlanID = ? ORDER BY StaffNr"),
        {planId});
    q.open();
    for (; !q.eof(); q.next()) {
        const int nr = q.asInt(QStringLiteral("StaffNr"));
        // A number outside 1 to vereine has no slot; indexing with it would run past the vector.
        if (nr < 1 || nr > r.size()) continue;
        r[nr - 1].Name = q.asString(QStringLiteral("Name"));
        r[nr - 1].AusserKon = q.asBool(QStringLiteral("AusserKon"));
    }
    return r;
}

// Removes club h of the loaded league and throws db::Error if h is not in 1 to AktVereine.
// fortschritt may be empty; otherwise it hears the steps 1 to 14. A failure before the commit
// restores the files and the club count and passes the exception on.
void vereinEntfernen(int h, const std::function<void(int)>& fortschritt) {
    const int id = AktPlanID;
    // The old count is kept because AktVereine changes near the end, while the renumbering and the
    // error path still need the value from before.
    const int n = AktVereine;
    const int spieltage = AktSpieltage;
    if (h < 1 || h > n) throw db::Error(QStringLiteral("Der Verein %1 gehört nicht zur Staffel.").arg(h));
    auto schritt = [&](int s) {
        if (fortschritt) fortschritt(s);
    };

    // The file transaction is given these tables, among them Termine, which Spielfrei writes, and
    // Ini from the other directory. A new step that writes a further table needs it added here to
    // be rolled back with the rest.
    QList<db::TableRef> tabellen;
    for (const char* t :
         {"PlanID", "StVereine", "Verlegungen", "Spielplan", "StSpieler", "Bericht", "Torschuetzen",
          "Auswechslungen", "GelbSperren", "Sperren", "Urteile", "Fairverein", "Tabellen", "Termine"})
        tabellen << plan(QString::fromLatin1(t));
    tabellen << db::TableRef{StammVerz, QStringLiteral("Ini")};

    try {
        db::FileTransaction ft(tabellen);

        // The match numbers must be read before the Spielplan rows are deleted, since Verlegungen
        // and the report tables are cleaned up by SpielNr.
        QVariantList spiele;
        {
            db::Query q(
                {plan(QStringLiteral("Spielplan"))},
                QStringLiteral(
                    "SELECT SpielNr FROM Spielplan WHERE PlanID = ? AND (Verein1 = ? OR Verein2 = ?)"),
                {id, h, h});
            q.open();
            for (; !q.eof(); q.next())
                spiele << q.asInt(QStringLiteral("SpielNr"));
        }

        db::execSql({plan(QStringLiteral("PlanID"))},
                    QStringLiteral("UPDATE PlanID SET Vereine = ?, Kontrolle = ? WHERE IDNr = ?"),
                    {n - 1, false, id});
        schritt(1);

        loeschenNachFeld(QStringLiteral("StVereine"), QStringLiteral("StaffNr"), id, h);
        umnummerieren(QStringLiteral("StVereine"), QStringLiteral("StaffNr"), id, h, n);
        schritt(2);

        loeschenNachSpielen(QStringLiteral("Verlegungen"), id, spiele);
        schritt(3);

        db::execSql({plan(QStringLiteral("Spielplan"))},
                    QStringLiteral("DELETE FROM Spielplan WHERE PlanID = ? AND (Verein1 = ? OR Verein2 = ?)"),
                    {id, h, h});
        // No remaining match names club h, so both columns can be moved independently. With h = 3,
        // a match of 2 against 5 becomes 2 against 4.
        umnummerieren(QStringLiteral("Spielplan"), QStringLiteral("Verein1"), id, h, n);
        umnummerieren(QStringLiteral("Spielplan"), QStringLiteral("Verein2"), id, h, n);
        schritt(4);

        loeschenNachFeld(QStringLiteral("StSpieler"), QStringLiteral("VereinStaff"), id, h);
        umnummerieren(QStringLiteral("StSpieler"), QStringLiteral("VereinStaff"), id, h, n);
        schritt(5);
        // Steps without work of their own are still reported, here and at 11 and 12, so that the
        // count runs through to 14, the range of the progress bar.
        schritt(6);

        // Deleting by match number also removes the opponents' rows for those matches. The second
        // loop then renumbers what is left from the other matches.
        for (const QString& t :
             {QStringLiteral("Bericht"), QStringLiteral("Torschuetzen"), QStringLiteral("Auswechslungen")})
            loeschenNachSpielen(t, id, spiele);
        for (const QString& t :
             {QStringLiteral("Bericht"), QStringLiteral("Torschuetzen"), QStringLiteral("Auswechslungen")})
            umnummerieren(t, QStringLiteral("VereinStaff"), id, h, n);
        schritt(7);

        loeschenNachFeld(QStringLiteral("GelbSperren"), QStringLiteral("VereinStaff"), id, h);
        umnummerieren(QStringLiteral("GelbSperren"), QStringLiteral("VereinStaff"), id, h, n);
        schritt(8);

        // Sperren is reached through the ULfdNr of the club's Urteile rows. This has to run before
        // those rows are deleted, and before the renumbering, after which h means the next club.
        db::execSql({plan(QStringLiteral("Sperren")), plan(QStringLiteral("Urteile"))},
                    QStringLiteral("DELETE FROM Sperren WHERE ULfdNr IN "
                                   "(SELECT ULfdNr FROM Urteile WHERE PlanID = ? AND VereinStaff = ?)"),
                    {id, h});
        schritt(9);

        loeschenNachFeld(QStringLiteral("Urteile"), QStringLiteral("VereinStaff"), id, h);
        umnummerieren(QStringLiteral("Urteile"), QStringLiteral("VereinStaff"), id, h, n);
        schritt(10);
        schritt(11);
        schritt(12);

        loeschenNachFeld(QStringLiteral("Fairverein"), QStringLiteral("VStaff"), id, h);
        umnummerieren(QStringLiteral("Fairverein"), QStringLiteral("VStaff"), id, h, n);
        schritt(13);

        {
            // One SQL transaction for the many rows, so that they are not committed one by one.
            db::Transaction tr({plan(QStringLiteral("Tabellen"))});
            // The league's table rows are replaced completely: one row per remaining club and
            // match day, with the counters at 0 and the club number as the starting place. With n
            // = 12 and 22 match days that makes 11 * 22 = 242 rows.
            db::execSql({plan(QStringLiteral("Tabellen"))},
                        QStringLiteral("DELETE FROM Tabellen WHERE PlanID = ?"), {id});
            const QStringList zaehler = zaehlerFelder();
            QStringList werte;
            for (int i = 0; i < zaehler.size(); ++i)
                werte << QStringLiteral("0");
            const QString insert =
                QStringLiteral("INSERT INTO Tabellen (PlanID, Verein, Spieltag, Platz, PlatzVor, %1) "
                               "VALUES (?, ?, ?, ?, 0, %2)")
                    .arg(zaehler.join(QStringLiteral(", ")), werte.join(QStringLiteral(", ")));
            for (int tag = 1; tag <= spieltage; ++tag)
                for (int platz = 1; platz <= n - 1; ++platz)
                    db::execSql({plan(QStringLiteral("Tabellen"))}, insert, {id, platz, tag, platz});
            tr.commit();
        }

        // Finds the last match day having a match whose ToreV1 is 0 or more, or is -7. If there is
        // none, the recalculation is skipped and the zeroed rows stay.
        int letzterTag = 0;
        {
            db::Query q({plan(QStringLiteral("Spielplan"))},
                        QStringLiteral("SELECT MAX(Spieltag) AS Tag FROM Spielplan WHERE PlanID = ? AND "
                                       "(ToreV1 >= 0 OR ToreV1 = -7)"),
                        {id});
            q.open();
            if (!q.eof()) letzterTag = q.asInt(QStringLiteral("Tag"));
        }
        // Starts at day 1 because the rows of the earlier days were reset as well.
        if (letzterTag > 0) TabelleBerechnen(id, 1, letzterTag);
        schritt(14);

        // The new count has to be set before Spielfrei, which uses it as its limit for both the
        // club list and the numbers it reads from the renumbered Spielplan.
        AktVereine = n - 1;
        IniSpeichern();
        // The bye lists need the new club list; the full initialisation runs after the commit,
        // since it finishes file operations it finds open.
        StaffelVereineLaden();
        Spielfrei();
        ft.commit();
    } catch (...) {
        // The files are back; the globals follow them.
        AktVereine = n;
        // ft was declared inside the try block, so it is already destroyed here and this reload
        // reads the restored club rows.
        StaffelVereineLaden();
        throw;
    }
    // Runs outside the try block: an exception from here no longer resets AktVereine, because the
    // removal is already committed.
    ProgrammInitialisieren();
}

// Writes for each match day the names of the clubs without a match, sorted and joined by commas.
// If A, B, C and D are in the league and the day has only A against B, the text is "C, D".
// AktVereinListe is indexed by club number, starting at 1, and must match the numbering in
// Spielplan. Termine rows are updated but not created.
void Spielfrei() {
    const int id = AktPlanID;
    QStringList alle;
    for (int i = 1; i <= AktVereine && i < AktVereinListe.size(); ++i)
        alle << AktVereinListe[i].Name;
    // Sorts by German rules regardless of case instead of by character code. Sorting once here is
    // enough, as the daily lists are picked from this list in order.
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(alle.begin(), alle.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    // A number outside the club list gives an empty name, which does no harm below because empty
    // names are left out of the bye list.
    auto name = [](int staffNr) {
        return staffNr >= 1 && staffNr < AktVereinListe.size() ? AktVereinListe[staffNr].Name : QString();
    };

    QHash<int, QStringList> spielend; // day -> names of the clubs with a match
    {
        db::Query q({plan(QStringLiteral("Spielplan"))},
                    QStringLiteral("SELECT Spieltag, Verein1, Verein2 FROM Spielplan WHERE PlanID = ?"),
                    {id});
        q.open();
        for (; !q.eof(); q.next()) {
            QStringList& s = spielend[q.asInt(QStringLiteral("Spieltag"))];
            s << name(q.asInt(QStringLiteral("Verein1"))) << name(q.asInt(QStringLiteral("Verein2")));
        }
    }
    db::Transaction tr({plan(QStringLiteral("Termine"))});
    for (int tag = 1; tag <= AktSpieltage; ++tag) {
        // A day without matches gets an empty list from operator[], so each named club counts as
        // free on it.
        const QStringList& s = spielend[tag];
        QStringList frei;
        for (const QString& v : std::as_const(alle))
            if (!v.isEmpty() && !s.contains(v, Qt::CaseSensitive)) frei << v;
        db::execSql({plan(QStringLiteral("Termine"))},
                    QStringLiteral("UPDATE Termine SET spielfrei = ? WHERE PlanID = ? AND Spieltag = ?"),
                    {frei.join(QStringLiteral(", ")), id, tag});
    }
    tr.commit();
}

} // namespace vereinloeschen

// Builds the window and fills the list from the database. The names are taken over unsorted and
// with empty ones included, because the row index plus 1 is used as the club number.
TFrmVereinLoesch::TFrmVereinLoesch(QWidget* parent) : ui::Window(parent) {
    setWindowTitle(QStringLiteral("Verein aus Staffel löschen"));
    setHilfeKontext(this, 24);
    auto* l = new QVBoxLayout(this);
    VCombo = new QComboBox(this);
    VCombo->setObjectName(QStringLiteral("VCombo"));
    l->addWidget(VCombo);
    auto* titel = new QLabel(QStringLiteral("zu löschender Verein"), this);
    l->addWidget(titel);
    lblVerein = new QLabel(this);
    lblVerein->setObjectName(QStringLiteral("lblVerein"));
    lblVerein->setAlignment(Qt::AlignCenter);
    lblVerein->setAutoFillBackground(true);
    QPalette pal = lblVerein->palette();
    pal.setColor(QPalette::Window, ui::color(ui::clYellow));
    pal.setColor(QPalette::WindowText, ui::color(ui::clRed));
    lblVerein->setPalette(pal);
    QFont f = lblVerein->font();
    f.setBold(true);
    lblVerein->setFont(f);
    lblVerein->setMinimumHeight(28);
    l->addWidget(lblVerein);
    btnLoeschen = new QPushButton(QStringLiteral("Verein aus Staffel löschen"), this);
    btnLoeschen->setObjectName(QStringLiteral("btnLoeschen"));
    l->addWidget(btnLoeschen);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Must match the last step number that vereinEntfernen reports.
    ProgressBar1->setRange(0, 14);
    ProgressBar1->setValue(0);
    l->addWidget(ProgressBar1);
    auto* knoepfe = new QHBoxLayout();
    btnBeenden = new QPushButton(QStringLiteral("beenden"), this);
    btnBeenden->setObjectName(QStringLiteral("btnBeenden"));
    btnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    btnHilfe->setObjectName(QStringLiteral("btnHilfe"));
    knoepfe->addStretch();
    knoepfe->addWidget(btnHilfe);
    knoepfe->addWidget(btnBeenden);
    l->addLayout(knoepfe);
    setMinimumWidth(360);

    connect(VCombo, &QComboBox::currentIndexChanged, this, &TFrmVereinLoesch::VComboChange);
    connect(btnLoeschen, &QPushButton::clicked, this, &TFrmVereinLoesch::btnLoeschenClick);
    connect(btnBeenden, &QPushButton::clicked, this, &TFrmVereinLoesch::close);
    connect(btnHilfe, &QPushButton::clicked, this, &TFrmVereinLoesch::btnHilfeClick);

    m_vereine = vereinloeschen::staffelVereine(AktPlanID, AktVereine);
    QStringList namen;
    for (const auto& v : std::as_const(m_vereine))
        namen << v.Name;
    comboFuellen(namen);
}

// Replaces the list and selects the first club, or none if the list is empty. Signals are blocked
// because clearing and filling would otherwise trigger VComboChange in between; it is called once
// afterwards, so the label is also right when the index did not change.
void TFrmVereinLoesch::comboFuellen(const QStringList& namen) {
    {
        const QSignalBlocker block(VCombo);
        VCombo->clear();
        VCombo->addItems(namen);
        VCombo->setCurrentIndex(namen.isEmpty() ? -1 : 0);
    }
    VComboChange();
    ProgressBar1->setValue(0);
}

void TFrmVereinLoesch::VComboChange() {
    lblVerein->setText(VCombo->currentText());
}

// Asks, removes the selected club and reloads the list. Any answer other than Yes leaves the
// league untouched.
void TFrmVereinLoesch::btnLoeschenClick() {
    // At least 3 clubs have to remain: with 4 a removal is still allowed, with 3 it is refused.
    if (AktVereine <= 3) {
        ui::ask(QStringLiteral(
                    "In dieser Staffel spielen nur noch 3 Mannschaften.\n\nEs kann kein weiterer Verein "
                    "aus der Staffel gelöscht werden!"),
                vereinloeschen::kCaption, ui::Icon::Error, ui::Ok);
        return;
    }
    // With nothing selected the index is -1, so h becomes 0 and the click has no effect.
    const int h = VCombo->currentIndex() + 1;
    if (h < 1 || h > AktVereine) return;
    if (ui::ask(QStringLiteral(
                    "VORSICHT: Das Löschen eines Vereins kann nicht rückgängig gemacht werden.\n\nAlle in "
                    "dieser Staffel erfaßten Daten dieses Vereins gehen verloren !\n\n\nSoll der Verein ") +
                    lblVerein->text().toUpper() + QStringLiteral(" aus der Staffel gelöscht werden ???"),
                vereinloeschen::kCaption, ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    {
        ui::Hourglass busy;
        // The window has to stay open during the removal because the callback writes to its
        // progress bar. Both the normal path and the error path must lift the block again.
        setCloseBlocked(true);
        try {
            vereinloeschen::vereinEntfernen(h, [this](int s) { ProgressBar1->setValue(s); });
        } catch (...) {
            setCloseBlocked(false);
            ProgressBar1->setValue(0);
            throw;
        }
        setCloseBlocked(false);
    }
    // AktVereine and AktVereinListe already hold the state after the removal here, so the new rows
    // again match the new club numbers.
    m_vereine = vereinloeschen::staffelVereine(AktPlanID, AktVereine);
    QStringList namen;
    for (int i = 1; i <= AktVereine; ++i)
        namen << (i < AktVereinListe.size() ? AktVereinListe[i].Name : QString());
    comboFuellen(namen);
    // comboFuellen has just set the bar to 0; this shows it full again while the closing message
    // is open.
    ProgressBar1->setValue(14);
    ui::ask(QStringLiteral(
                "Der Verein wurde vollständig aus der Staffel gelöscht.\n\nAlle Tabellen dieser Staffel "
                "wurden neu berechnet.\n\nHinweis: Führen Sie ein Komprimierung der Staffeldaten durch."),
            vereinloeschen::kCaption, ui::Icon::Information, ui::Ok);
}

void TFrmVereinLoesch::btnHilfeClick() {
    // The same help context as set in the constructor; both have to be changed together.
    HilfeAnzeigen(24);
}
