#include "core/competition/match_length.h"

#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"

#include <QSet>

namespace spieldauer {

namespace {
Rechner& rechner() {
    static Rechner r;
    return r;
}
} // namespace

bool Verlaengert(const QString& zusatz) {
    const QString z = zusatz.trimmed();
    return z.compare(QLatin1String("n.V."), Qt::CaseInsensitive) == 0 ||
           z.compare(QLatin1String("n.E."), Qt::CaseInsensitive) == 0;
}

int Spiellaenge(int spieldauer, const QString& zusatz) {
    return spieldauer > 0 && Verlaengert(zusatz) ? spieldauer + kVerlaengerung : spieldauer;
}

QList<Aenderung> GeaenderteBerichte(int planId, int neueDauer, const QHash<int, QString>& neueZusaetze) {
    QList<Aenderung> out;
    int dauer = 0;
    {
        db::Query p({{SpielplanVerz, QStringLiteral("PlanID")}},
                    QStringLiteral("SELECT Spieldauer, PlanTyp FROM PlanID WHERE IDNr = ?"), {planId});
        p.open();
        if (p.eof()) return out;
        // Other matches count no minutes.
        if (p.asString(QStringLiteral("PlanTyp")).compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
            return out;
        dauer = qBound(0, p.asInt(QStringLiteral("Spieldauer")), 255);
    }
    const int neu = neueDauer < 0 ? dauer : qBound(0, neueDauer, 255);
    db::Query q(
        {{SpielplanVerz, QStringLiteral("Spielplan")}, {SpielplanVerz, QStringLiteral("Bericht")}},
        QStringLiteral("SELECT s.SpielNr AS SpielNr, s.Zusatz AS Zusatz FROM Spielplan s WHERE "
                       "s.PlanID = ? AND EXISTS (SELECT 1 FROM Bericht b WHERE b.PlanID = s.PlanID AND "
                       "b.SpielNr = s.SpielNr) ORDER BY s.SpielNr"),
        {planId});
    QSet<int> gesehen;
    for (q.open(); !q.eof(); q.next()) {
        const int nr = q.asInt(QStringLiteral("SpielNr"));
        if (gesehen.contains(nr)) continue;
        gesehen.insert(nr);
        const QString zusatz = q.asString(QStringLiteral("Zusatz"));
        const int vorher = Spiellaenge(dauer, zusatz);
        const int nachher = Spiellaenge(neu, neueZusaetze.value(nr, zusatz));
        if (vorher != nachher) out.append({nr, nachher});
    }
    return out;
}

QString Frage(int anzahl) {
    return QStringLiteral("Die Spieldauer ändert sich für %1 Spiel(e) mit Spielbericht.\n"
                          "Die Spielminuten in diesen Spielberichten werden neu berechnet.\n\n"
                          "Soll die Änderung gespeichert werden ?")
        .arg(anzahl);
}

QString Warnung(const QStringList& spieler) {
    QStringList zeilen{QStringLiteral("Überprüfen Sie bitte die Auswechslungen.")};
    for (const QString& s : spieler)
        zeilen << QStringLiteral("Beim Spieler ") + s + QStringLiteral(" liegt ein Fehler vor.");
    zeilen << QStringLiteral("Die Spielminuten können nicht korrekt berechnet werden.");
    return zeilen.join(QLatin1Char('\n'));
}

QList<Aenderung> ZusaetzeFragen(int planId, const QHash<int, QString>& zusaetze,
                                const std::function<bool(const QString&)>& frage,
                                QHash<int, QString>* behalten) {
    if (behalten) behalten->clear();
    const QList<Aenderung> laengen = GeaenderteBerichte(planId, -1, zusaetze);
    if (laengen.isEmpty() || (frage && frage(Frage(int(laengen.size()))))) return laengen;
    if (behalten) {
        db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("SELECT SpielNr, Zusatz FROM Spielplan WHERE PlanID = ?"), {planId});
        QHash<int, QString> gespeichert;
        for (q.open(); !q.eof(); q.next())
            gespeichert.insert(q.asInt(QStringLiteral("SpielNr")), q.asString(QStringLiteral("Zusatz")));
        for (const Aenderung& a : laengen)
            behalten->insert(a.spielNr, gespeichert.value(a.spielNr));
    }
    return {};
}

void setRechner(Rechner r) {
    rechner() = std::move(r);
}

QList<db::TableRef> Tabellen() {
    return {{SpielplanVerz, QStringLiteral("PlanID")},
            {SpielplanVerz, QStringLiteral("Spielplan")},
            {SpielplanVerz, QStringLiteral("Bericht")},
            {SpielplanVerz, QStringLiteral("Auswechslungen")},
            {SpielplanVerz, QStringLiteral("StSpieler")}};
}

QStringList Neuberechnen(int planId, const QList<Aenderung>& aenderungen) {
    if (!rechner() || aenderungen.isEmpty()) return {};
    return rechner()(planId, aenderungen);
}

bool DauerSpeichern(int planId, int dauer, const ui::Asker& fragen, const QString& titel,
                    const QList<db::TableRef>& weitere, const std::function<void()>& dazu) {
    const QList<Aenderung> geaendert = GeaenderteBerichte(planId, dauer, {});
    if (!geaendert.isEmpty() && ui::ask(fragen, Frage(int(geaendert.size())), titel, ui::Icon::Question,
                                        ui::Yes | ui::No, ui::No) != ui::Yes)
        return false;
    QList<db::TableRef> tabellen = Tabellen();
    for (const db::TableRef& t : weitere)
        if (!tabellen.contains(t)) tabellen.append(t);
    db::Transaction tr(tabellen);
    db::execSql({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("UPDATE PlanID SET Spieldauer = ? WHERE IDNr = ?"), {dauer, planId});
    if (dazu) dazu();
    const QStringList fehler = Neuberechnen(planId, geaendert);
    tr.commit();
    if (!fehler.isEmpty()) ui::ask(fragen, Warnung(fehler), QStringLiteral("Fehler"), ui::Icon::Warning);
    return true;
}

} // namespace spieldauer
