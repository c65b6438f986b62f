#include "results/entry/ruling_logic.h"

#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "results/entry/entry_logic.h"

namespace wertung {

namespace {

const QString kSpielplan = QStringLiteral("Spielplan");
const QString kWertText = QStringLiteral("WertText");

QList<db::Filter> spielFilter(int planId, int spielNr) {
    return {{QStringLiteral("PlanID"), db::Filter::Eq, planId},
            {QStringLiteral("SpielNr"), db::Filter::Eq, spielNr}};
}

// Points of a score under win points w.
void punkte(int a, int b, int w, int& p1, int& p2) {
    p1 = a > b ? w : (a == b ? 1 : 0);
    p2 = b > a ? w : (a == b ? 1 : 0);
}

} // namespace

int siegpunkte(int planId) {
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT Dreipunkte FROM PlanID WHERE IDNr = ?"), {planId});
    q.open();
    return ergebnis::Siegpunkte(!q.isEmpty() && q.asBool(QStringLiteral("Dreipunkte")));
}

WertungsFelder wertungLaden(int planId, int spielNr, int w) {
    WertungsFelder f;
    db::Table t(SpielplanVerz, kSpielplan);
    t.setFilter(spielFilter(planId, spielNr));
    t.open();
    if (t.eof() || t.asInt(QStringLiteral("ToreV1")) < 0) return f;
    f.ToreV1 = t.asInt(QStringLiteral("ToreV1"));
    f.ToreV2 = t.asInt(QStringLiteral("ToreV2"));
    f.OrigHeim = t.asInt(QStringLiteral("ToreV1Orig"));
    f.OrigAusw = t.asInt(QStringLiteral("ToreV2Orig"));
    if (t.asBool(QStringLiteral("WertOpt"))) {
        f.ToreV1Wert = t.asInt(QStringLiteral("ToreV1Wert"));
        f.GToreV1Wert = t.asInt(QStringLiteral("GToreV1Wert"));
        f.ToreV2Wert = t.asInt(QStringLiteral("ToreV2Wert"));
        f.GToreV2Wert = t.asInt(QStringLiteral("GToreV2Wert"));
        f.PunkteV1 = t.asInt(QStringLiteral("PktV1"));
        f.PunkteV2 = t.asInt(QStringLiteral("PktV2"));
        db::Table wt(SpielplanVerz, kWertText);
        wt.setFilter(spielFilter(planId, spielNr));
        wt.open();
        if (wt.recordCount() == 1) f.WertText = wt.asString(QStringLiteral("WText"));
    } else {
        f.ToreV1Wert = f.GToreV2Wert = f.OrigHeim;
        f.GToreV1Wert = f.ToreV2Wert = f.OrigAusw;
        punkte(f.OrigHeim, f.OrigAusw, w, f.PunkteV1, f.PunkteV2);
    }
    return f;
}

bool wertungSpeichern(int planId, int spielNr, WertungsFelder& f) {
    if (f.PunkteV1 == 0 && f.PunkteV2 == 0) f.ToreV1 = f.ToreV2 = 0;
    db::Transaction tr({{SpielplanVerz, kSpielplan}, {SpielplanVerz, kWertText}});
    db::Table t(SpielplanVerz, kSpielplan);
    t.setFilter(spielFilter(planId, spielNr));
    t.open();
    // An empty cursor's Edit would insert a new game: a missing game is left alone.
    if (t.eof()) return false;
    t.edit();
    t.setInt(QStringLiteral("ToreV1"), f.ToreV1);
    t.setInt(QStringLiteral("ToreV2"), f.ToreV2);
    t.setInt(QStringLiteral("ToreV1Orig"), f.OrigHeim);
    t.setInt(QStringLiteral("ToreV2Orig"), f.OrigAusw);
    t.setInt(QStringLiteral("ToreV1Wert"), f.ToreV1Wert);
    t.setInt(QStringLiteral("GToreV1Wert"), f.GToreV1Wert);
    t.setInt(QStringLiteral("ToreV2Wert"), f.ToreV2Wert);
    t.setInt(QStringLiteral("GToreV2Wert"), f.GToreV2Wert);
    t.setInt(QStringLiteral("PktV1"), f.PunkteV1);
    t.setInt(QStringLiteral("PktV2"), f.PunkteV2);
    t.setString(QStringLiteral("ErgText"), QStringLiteral("Wert."));
    t.setString(QStringLiteral("Zusatz"), QStringLiteral("Wertung"));
    t.setBool(QStringLiteral("WertOpt"), true);
    t.post();
    t.close();
    db::Table wt(SpielplanVerz, kWertText);
    wt.setFilter(spielFilter(planId, spielNr));
    wt.open();
    if (wt.eof()) {
        wt.append();
        wt.setInt(QStringLiteral("PlanID"), planId);
        wt.setInt(QStringLiteral("SpielNr"), spielNr);
    } else {
        wt.edit();
    }
    wt.setString(QStringLiteral("WText"), f.WertText);
    wt.post();
    wt.close();
    tr.commit();
    return true;
}

bool wertungLoeschen(int planId, int spielNr, int w, WertungsFelder& f) {
    f.ToreV1 = f.OrigHeim;
    f.ToreV2 = f.OrigAusw;
    f.WertText.clear();
    const int a = f.ToreV1, b = f.ToreV2;
    f.ToreV1Wert = f.GToreV2Wert = a;
    f.GToreV1Wert = f.ToreV2Wert = b;
    punkte(a, b, w, f.PunkteV1, f.PunkteV2);
    db::Transaction tr({{SpielplanVerz, kSpielplan}, {SpielplanVerz, kWertText}});
    db::Table t(SpielplanVerz, kSpielplan);
    t.setFilter(spielFilter(planId, spielNr));
    t.open();
    if (t.eof()) return false;
    t.edit();
    t.setInt(QStringLiteral("ToreV1"), a);
    t.setInt(QStringLiteral("ToreV2"), b);
    t.setInt(QStringLiteral("ToreV1Orig"), a);
    t.setInt(QStringLiteral("ToreV2Orig"), b);
    t.setInt(QStringLiteral("ToreV1Wert"), f.ToreV1Wert);
    t.setInt(QStringLiteral("GToreV1Wert"), f.GToreV1Wert);
    t.setInt(QStringLiteral("ToreV2Wert"), f.ToreV2Wert);
    t.setInt(QStringLiteral("GToreV2Wert"), f.GToreV2Wert);
    t.setInt(QStringLiteral("PktV1"), f.PunkteV1);
    t.setInt(QStringLiteral("PktV2"), f.PunkteV2);
    t.setString(QStringLiteral("ErgText"), QStringLiteral("%1 : %2").arg(a).arg(b));
    t.setBool(QStringLiteral("WertOpt"), false);
    t.post();
    t.close();
    db::execSql({{SpielplanVerz, kWertText}},
                QStringLiteral("DELETE FROM WertText WHERE PlanID = ? AND SpielNr = ?"), {planId, spielNr});
    tr.commit();
    return true;
}

QString wertungsText(const QString& heim, const QString& gast, const QString& punkteV1,
                     const QString& toreV1Wert, const QString& gToreV1Wert, const QString& punkteV2,
                     const QString& toreV2Wert, const QString& gToreV2Wert) {
    return QStringLiteral("Das Spiel ") + heim + QStringLiteral(" - ") + gast + QStringLiteral(" wurde ") +
           QStringLiteral("für ") + heim + QStringLiteral(" mit ") + punkteV1 + QStringLiteral(" Punkten ") +
           QChar(10) + QStringLiteral("und ") + toreV1Wert + QStringLiteral(" : ") + gToreV1Wert +
           QStringLiteral(" Toren, ") + QStringLiteral("für ") + gast + QStringLiteral(" mit ") + punkteV2 +
           QStringLiteral(" Punkten und ") + toreV2Wert + QStringLiteral(" : ") + gToreV2Wert +
           QStringLiteral(" Toren ") + QStringLiteral("gewertet.");
}

bool abzugSpeichern(int planId, int staffNr, int abzug, int korrTore, int korrGegen) {
    db::Transaction tr({{SpielplanVerz, QStringLiteral("StVereine")}});
    db::Table t(SpielplanVerz, QStringLiteral("StVereine"));
    t.setFilter({{QStringLiteral("PlanID"), db::Filter::Eq, planId},
                 {QStringLiteral("StaffNr"), db::Filter::Eq, staffNr}});
    t.open();
    if (t.recordCount() != 1) return false;
    t.edit();
    t.setInt(QStringLiteral("Abzug"), abzug);
    t.setInt(QStringLiteral("KorrTore"), korrTore);
    t.setInt(QStringLiteral("KorrGegen"), korrGegen);
    t.post();
    t.close();
    tr.commit();
    return true;
}

} // namespace wertung
