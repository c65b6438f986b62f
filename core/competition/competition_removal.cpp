#include "core/competition/competition_removal.h"

#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"

namespace {

const QString kArt = QStringLiteral("Wettbewerb");

// PlanID first: from then on the competition is gone for every list, whatever is left of it.
QStringList alleTabellen() {
    return QStringList{QStringLiteral("PlanID")} + WettbewerbTabellen();
}

QString feld(const QString& t) {
    return t == QLatin1String("PlanID") ? QStringLiteral("IDNr") : QStringLiteral("PlanID");
}

// The removal's steps; the same routine runs a new removal and finishes a recorded one.
void entfernen(db::RecordedRun& run, const std::function<void(int)>& schritt) {
    const QVariant planId = run.values().value(0);
    auto melden = [&](int s) {
        if (schritt) schritt(s);
    };
    const QStringList tabellen = alleTabellen();
    melden(0);
    // One transaction holds at most ten files, the record among them.
    for (int s = 0; s * 9 < tabellen.size(); ++s) {
        const QStringList teil = tabellen.mid(s * 9, 9);
        QList<db::TableRef> refs;
        for (const QString& t : teil)
            refs << db::TableRef{SpielplanVerz, t};
        run.step(s + 1, refs, [&] {
            for (const QString& t : teil)
                db::execSql({{SpielplanVerz, t}},
                            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t, feld(t)), {planId});
        });
        melden(s + 1);
    }
    run.finish();
    melden(3);
}

} // namespace

QStringList WettbewerbTabellen() {
    return {QStringLiteral("Spielplan"), QStringLiteral("StVereine"),      QStringLiteral("Termine"),
            QStringLiteral("Bericht"),   QStringLiteral("GelbSperren"),    QStringLiteral("PSpielFrei"),
            QStringLiteral("Sperren"),   QStringLiteral("Urteile"),        QStringLiteral("Verlegungen"),
            QStringLiteral("Tabellen"),  QStringLiteral("Auswechslungen"), QStringLiteral("Torschuetzen"),
            QStringLiteral("StSpieler")};
}

void WettbewerbEntfernen(int planId, const std::function<void(int)>& schritt) {
    // A table that cannot be read stops the removal before its intent stands, not between two steps.
    for (const QString& t : alleTabellen()) {
        db::Query q({{SpielplanVerz, t}},
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t, feld(t)), {planId});
        q.open();
    }
    db::RecordedRun run(TempVerz, kArt, {planId});
    entfernen(run, schritt);
}

void WettbewerbEntfernenBeenden(db::RecordedRun& run) {
    entfernen(run, {});
}
