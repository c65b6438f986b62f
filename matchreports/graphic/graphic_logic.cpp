/*
 * Turns the stored report rows of one side of a match into tiles for the picture and writes the
 * user's arrangement back. The window calls Nummerieren first, then SpielerLaden, which orders by
 * the numbers just given, then kachelPositionen, and later PositionenSpeichern with the same side.
 * A GrafikSeite passes through these database steps and decides which club column and which player
 * table they use. The remaining functions read the plan, its match list or a single match, and
 * propose an export file name; nothing is kept between calls.
 */
#include "matchreports/graphic/graphic_logic.h"

#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QLocale>
#include <QSet>

namespace bericht {
namespace {

const QString kBericht = QStringLiteral("Bericht");

// A column name cannot be bound as an SQL parameter, so the name chosen here goes into the
// statement text or the table filter, while the club's number itself is passed as a value.
QString seitenFeld(const GrafikSeite& s) {
    return s.sonstige ? QStringLiteral("VereinStamm") : QStringLiteral("VereinStaff");
}

// An invalid date gives an empty text, which the window takes as "no date" when it composes its
// labels.
QString datumText(const QDate& d) {
    return d.isValid() ? QLocale(QLocale::German, QLocale::Germany).toString(d, QStringLiteral("dd.MM.yyyy"))
                       : QString();
}

} // namespace

// Black is stored as 0, so a single 0 is kept as a real colour: (0, 255) stays black on colour
// 255, while (0, 0) counts as never set and becomes blue on white. Negative values are replaced
// one by one, so (-1, 0) gives blue with black text.
KachelFarben kachelFarben(qint64 farbe, qint64 schriftFarbe) {
    if (farbe == 0 && schriftFarbe == 0) return {ui::clBlue, ui::clWhite};
    return {farbe < 0 ? ui::clBlue : farbe, schriftFarbe < 0 ? ui::clWhite : schriftFarbe};
}

// Each coordinate falls back on its own. Without a stored left, tiles 1 to 15 stand at x 0 and
// those from 16 on at x 550; without a stored top they follow in steps of 24, so tile 15 gets y
// 336 and tile 16 starts again at y 0. A stored top above 360 is pulled up to 340.
QPoint kachelPosition(int i, int links, int oben) {
    const bool zweiteSpalte = i >= 16;
    const int x = links > 0 ? links : (zweiteSpalte ? 550 : 0);
    int y;
    if (oben > 0)
        y = oben > 360 ? 340 : oben;
    else
        y = (zweiteSpalte ? i - 16 : i - 1) * 24;
    return {x, y};
}

// Places come back in the order of the input, so the caller can use one index for both lists.
// Tiles with a stored place are settled at once; the others are collected as indexes into starters
// and bench and laid out afterwards. The tile height of 37 used here includes the marks and hides
// the namespace constant of 21.
QVector<QPoint> kachelPositionen(const QVector<TSpieler>& kacheln) {
    // The picture area is 681 x 371; a tile with its marks is 120 x 37.
    constexpr int kHoehe = 371, kKachelHoehe = 37, kBankX = 550, kBankOben = 76, kRechts = 422;
    QVector<QPoint> pos(kacheln.size());
    // One player marked as a starter is enough to switch the whole side to the marks; the rule of
    // the first eleven applies only when there is none.
    bool startElfMarkiert = false;
    for (const TSpieler& s : kacheln)
        startElfMarkiert = startElfMarkiert || (s.Eingesetzt && !s.Eingewechselt);
    QVector<int> startElf, bank;
    for (int i = 0; i < kacheln.size(); ++i) {
        const TSpieler& s = kacheln[i];
        if (s.Links > 0 || s.Oben > 0) {
            pos[i] = kachelPosition(i + 1, s.Links, s.Oben);
            continue;
        }
        // The fallback counts positions in the full list, so tiles already placed by the user use
        // up some of the first eleven.
        const bool starter = startElfMarkiert ? s.Eingesetzt && !s.Eingewechselt : i < 11;
        (starter ? startElf : bank).append(i);
    }
    // Goalkeeper, then defence, midfield and attack.
    QVector<int> linien;
    if (!startElf.isEmpty()) linien << 1;
    // Everyone but the first unplaced starter, who takes the goalkeeper's place. With no starters
    // this is -1 and no line is added.
    const int m = int(startElf.size()) - 1;
    if (m > 0 && m <= 2) {
        linien << m;
    } else if (m > 2) {
        // Ten outfield players give 4 defenders, 2 attackers and the remaining 4 in midfield;
        // three give 1, 1 and 1. Taking midfield as the remainder keeps the sum of the lines equal
        // to the number of starters, which the running index n below relies on.
        const int abwehr = qRound(m * 0.4), sturm = qMax(1, qRound(m * 0.2));
        linien << abwehr << m - abwehr - sturm << sturm;
    }
    int n = 0;
    for (int l = 0; l < linien.size(); ++l) {
        // The lines spread evenly from x 4 to 422, so four lines stand at 4, 143, 282 and 422. A
        // goalkeeper alone stays at 4, which also avoids a division by zero.
        const int x = linien.size() > 1 ? 4 + l * (kRechts - 4) / (int(linien.size()) - 1) : 4;
        // Each tile is centred in an equal share of the height: four in a line get y 28, 121, 213
        // and 306. The lower limit of 2 keeps the top positive, because a top stored as 0 would be
        // replaced by the column rule of kachelPosition at the next loading.
        for (int j = 0; j < linien[l]; ++j, ++n)
            pos[startElf[n]] = QPoint(x, qMax(2, (2 * j + 1) * kHoehe / (2 * linien[l]) - kKachelHoehe / 2));
    }
    // The bench has 258 pixels for its steps. Up to seven tiles keep the full step of 40; eight
    // get 258 / 7 = 36, so that the last one still ends inside the picture.
    const int schritt =
        bank.size() > 1 ? qMin(40, (kHoehe - kKachelHoehe - kBankOben) / (int(bank.size()) - 1)) : 40;
    for (int j = 0; j < bank.size(); ++j)
        pos[bank[j]] = QPoint(kBankX, kBankOben + j * schritt);
    return pos;
}

// Rows numbered 3, 3, 0, 5 end as 3, 6, 7, 5: the second 3 and the 0 continue after the highest
// number. That number is known only after the whole pass, so the rows to change are collected
// first and updated afterwards.
void Nummerieren(const GrafikSeite& seite) {
    db::Table t(SpielplanVerz, kBericht);
    t.open();
    t.setFilter({{QStringLiteral("PlanID"), db::Filter::Eq, seite.planId},
                 {QStringLiteral("SpielNr"), db::Filter::Eq, seite.spielNr},
                 {seitenFeld(seite), db::Filter::Eq, seite.verein}});
    // First pass: the numbers that stay (the first row holding each one).
    QSet<int> vergeben;
    QVector<qint64> neu;
    int hoechste = 0;
    for (t.first(); !t.eof(); t.next()) {
        const int nr = t.asInt(QStringLiteral("Nr"));
        if (nr > 0 && !vergeben.contains(nr)) {
            vergeben.insert(nr);
            hoechste = qMax(hoechste, nr);
        } else {
            neu.append(t.rowId());
        }
    }
    // A side that is already numbered, the usual case after the first opening, ends here without a
    // transaction.
    if (neu.isEmpty()) return;
    db::Transaction tr({{SpielplanVerz, kBericht}});
    for (qint64 id : neu)
        db::execSql({{SpielplanVerz, kBericht}}, QStringLiteral("UPDATE Bericht SET Nr = ? WHERE LfdNr = ?"),
                    {++hoechste, id});
    tr.commit();
}

// The join drops report rows whose player is not in the register. The player's current name is
// taken from the register, while marks, goals, place and colours come from the report row.
QVector<TSpieler> SpielerLaden(const GrafikSeite& seite) {
    const QString feld = seitenFeld(seite);
    QList<db::TableRef> tabellen{{SpielplanVerz, kBericht}};
    QString sql = QStringLiteral("SELECT DISTINCT D.*, D1.Name, D1.Vorname FROM Bericht D, %1 D1 "
                                 "WHERE (D.PlanID = ?) AND (D.SpielNr = ?) AND (D.%2 = ?) AND ")
                      .arg(seite.sonstige ? QStringLiteral("Spieler") : QStringLiteral("StSpieler"), feld);
    if (seite.sonstige) {
        tabellen.append({StammVerz, QStringLiteral("Spieler")});
        sql += QStringLiteral("(D1.LfdNr = D.SpielerNr)");
    } else {
        // A league register holds its players per plan, so the plan must match as well; the player
        // number alone would also find entries of other plans.
        tabellen.append({SpielplanVerz, QStringLiteral("StSpieler")});
        sql += QStringLiteral("(D1.PlanID = D.PlanID) AND (D1.StammNr = D.SpielerNr)");
    }
    // LfdNr settles the order among equal numbers, so the tiles keep their sequence from one
    // loading to the next.
    sql += QStringLiteral(" ORDER BY D.Nr, D.LfdNr");
    db::Query q(tabellen, sql, {seite.planId, seite.spielNr, seite.verein});
    q.open();
    QVector<TSpieler> liste;
    QSet<int> gesehen;
    for (q.first(); !q.eof(); q.next()) {
        // The join's first Name/Vorname columns are the report row's; the player's come last.
        const int n = int(q.fieldNames().size());
        TSpieler s;
        // DISTINCT merges only rows that are equal in every column. Two register entries with
        // different spellings still give two result rows, so the key of the report row decides and
        // the first one wins.
        s.LfdNr = q.asInt(QStringLiteral("LfdNr"));
        // A register holding the player twice must not give him two tiles.
        if (gesehen.contains(s.LfdNr)) continue;
        gesehen.insert(s.LfdNr);
        s.Nr = q.asInt(QStringLiteral("Nr"));
        const QString name = q.value(n - 2).toString(), vorname = q.value(n - 1).toString();
        s.Name = (vorname + QLatin1Char(' ') + name).trimmed();
        s.Gelb = q.asBool(QStringLiteral("Gelb"));
        s.Rot = q.asBool(QStringLiteral("Rot"));
        s.GelbRot = q.asBool(QStringLiteral("GelbRot"));
        s.Ausgewechselt = q.asBool(QStringLiteral("Ausgewechselt"));
        s.Eingewechselt = q.asBool(QStringLiteral("Eingewechselt"));
        s.Eingesetzt = q.asBool(QStringLiteral("Eingesetzt"));
        s.Tore = qBound(0, q.asInt(QStringLiteral("Tore")), 255);
        const KachelFarben f =
            kachelFarben(q.asInt(QStringLiteral("Farbe")), q.asInt(QStringLiteral("SchriftFarbe")));
        s.Farbe = f.farbe;
        s.SchriftFarbe = f.schrift;
        s.Links = q.asInt(QStringLiteral("Links"));
        s.Oben = q.asInt(QStringLiteral("Oben"));
        liste.append(s);
    }
    return liste;
}

// The side is part of the condition besides the key, so the list must be stored with the same
// GrafikSeite it was loaded with; with another one the updates match no row.
void PositionenSpeichern(const GrafikSeite& seite, const QVector<TSpieler>& kacheln) {
    if (kacheln.isEmpty()) return;
    const QList<db::TableRef> tabellen{{SpielplanVerz, kBericht}};
    db::Transaction tr(tabellen);
    for (const TSpieler& k : kacheln)
        db::execSql(tabellen,
                    QStringLiteral("UPDATE Bericht SET Links = ?, Oben = ?, Farbe = ?, SchriftFarbe = ? "
                                   "WHERE LfdNr = ? AND PlanID = ? AND SpielNr = ? AND %1 = ?")
                        .arg(seitenFeld(seite)),
                    {k.Links, k.Oben, qint64(k.Farbe), qint64(k.SchriftFarbe), k.LfdNr, seite.planId,
                     seite.spielNr, seite.verein});
    tr.commit();
}

// Only the first character of the plan type is kept. An unknown plan or an empty type leaves the
// blank default, which matches neither "F" nor "P".
GrafikPlan grafikPlan(int planId) {
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT Plantyp, Bezeichnung, Spielzeit FROM PlanID WHERE IDNr = ?"),
                {planId});
    q.open();
    GrafikPlan p;
    if (q.isEmpty()) return p;
    const QString t = q.asString(QStringLiteral("Plantyp"));
    if (!t.isEmpty()) p.PlanTyp = t.at(0);
    p.Bezeichnung = q.asString(QStringLiteral("Bezeichnung"));
    p.Spielzeit = q.asString(QStringLiteral("Spielzeit"));
    return p;
}

// Club names are read into a hash first and looked up per match. A match whose club number has no
// entry therefore stays in the list with an empty name, where a join would drop it.
QVector<GrafikSpiel> spielListe(int planId) {
    QHash<int, QString> namen;
    {
        db::Query q({{SpielplanVerz, QStringLiteral("StVereine")}},
                    QStringLiteral("SELECT Name, StaffNr FROM StVereine WHERE PlanID = ? ORDER BY StaffNr"),
                    {planId});
        q.open();
        for (; !q.eof(); q.next())
            namen.insert(q.asInt(QStringLiteral("StaffNr")), q.asString(QStringLiteral("Name")));
    }
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT * FROM Spielplan WHERE PlanID = ? ORDER BY Spieltag, SpielNr"),
                {planId});
    q.open();
    QVector<GrafikSpiel> liste;
    for (; !q.eof(); q.next()) {
        GrafikSpiel s;
        s.Spieltag = q.asInt(QStringLiteral("Spieltag"));
        s.SpielNr = q.asInt(QStringLiteral("SpielNr"));
        if (q.asDouble(QStringLiteral("DatumAngesetzt")) > 0)
            s.Datum = datumText(q.asDate(QStringLiteral("DatumAngesetzt")));
        s.Verein1 = q.asInt(QStringLiteral("Verein1"));
        s.Verein2 = q.asInt(QStringLiteral("Verein2"));
        s.Heim = namen.value(s.Verein1);
        s.Ausw = namen.value(s.Verein2);
        liste.append(s);
    }
    return liste;
}

// The joins need both clubs and the game type to exist; if one is missing the query is empty and
// gefunden stays false. More than one result row is treated the same way, so callers must test
// gefunden before using the club numbers.
SonstigesSpiel sonstigesSpiel(int planId, int spielNr) {
    db::Query q(
        {{SpielplanVerz, QStringLiteral("Spielplan")},
         {StammVerz, QStringLiteral("Vereine")},
         {StammVerz, QStringLiteral("Spielart")}},
        QStringLiteral(
            "SELECT DISTINCT D.Verein1Stamm, D.Verein2Stamm, D.DatumAngesetzt, D1.VereinName AS Heim, "
            "D2.VereinName AS Ausw, D3.Bezeichnung FROM Spielplan D, Vereine D1, Vereine D2, "
            "Spielart D3 WHERE (D.PlanID = ?) AND (D.SpielNr = ?) AND (D1.VLfdNr = D.Verein1Stamm) "
            "AND (D2.VLfdNr = D.Verein2Stamm) AND (D3.Nr = D.Spielart)"),
        {planId, spielNr});
    q.open();
    SonstigesSpiel s;
    if (q.recordCount() != 1) return s;
    s.gefunden = true;
    s.Verein1Stamm = q.asInt(QStringLiteral("Verein1Stamm"));
    s.Verein2Stamm = q.asInt(QStringLiteral("Verein2Stamm"));
    if (q.asDouble(QStringLiteral("DatumAngesetzt")) > 0)
        s.Datum = datumText(q.asDate(QStringLiteral("DatumAngesetzt")));
    s.Heim = q.asString(QStringLiteral("Heim"));
    s.Ausw = q.asString(QStringLiteral("Ausw"));
    s.Bezeichnung = q.asString(QStringLiteral("Bezeichnung"));
    return s;
}

// "TSV Nord" and "SC West" give "TSV No-SC Wes". Each name is cut after trimming, so the result
// has at most 13 characters, and forbidden characters become underscores without changing that
// length.
QString bildDateiName(const QString& heim, const QString& ausw) {
    QString n = heim.trimmed().left(6) + QLatin1Char('-') + ausw.trimmed().left(6);
    // A club name may hold characters that no file name can.
    for (QChar& c : n)
        if (QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
    return n;
}

} // namespace bericht
