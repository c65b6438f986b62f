#include "cup/planner/planner_logic.h"

#include "core/competition/cup_cascade.h"
#include "core/globals.h"
#include "platform/db/guarded_write.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"
#include "platform/ui/prompt.h"

namespace pokal {

namespace {
// The fields the planner writes into a game: a save checks them against what it read.
QStringList planerFelder() {
    QStringList f;
    for (const char* n : {"Verein1", "Verein2", "Verein1Stamm", "Verein2Stamm", "PokalHeim", "PokalAusw",
                          "PlatzNr", "SchiriNr", "ErgText", "ToreV1", "ToreV2"})
        f << QString::fromLatin1(n);
    return f;
}
QString paarung(const PokalSpiel& g) {
    return g.Heim + QStringLiteral(" - ") + g.Ausw;
}
} // namespace

void PlanerLogik::Oeffnen(int runde) {
    Spiele g = SpieleLesen(AktPlanID);
    QVector<PokalSpiel> v = g.alle();
    std::sort(v.begin(), v.end(),
              [](const PokalSpiel& a, const PokalSpiel& b) { return a.SpielNr < b.SpielNr; });
    m_g.setze(v);
    m_runden = RundenLesen(AktPlanID, AktSpieltage, AktVereine);
    m_ergebnisWeg.clear();
    m_angefasst.clear();
    m_gespeichert = m_g;
    m_gelesen = db::RowsRead({SpielplanVerz, QStringLiteral("Spielplan")}, {QStringLiteral("SpielNr")},
                             planerFelder(), QStringLiteral("PlanID = ?"), {AktPlanID});
    m_runde = qBound(1, runde, qMax(1, rundenZahl()));
    RundeAnzeigen();
}

QString PlanerLogik::titel() const {
    const QString name = m_runde >= 1 && m_runde <= rundenZahl() ? m_runden[m_runde].Name : QString();
    return AktStaffelname + QStringLiteral("   -   ") + name;
}

void PlanerLogik::setAktuelleZelle(int zeile, int spalte) {
    m_zeile = zeile;
    m_spalte = spalte;
}

void PlanerLogik::spielLeeren(PokalSpiel& g) {
    g.Heim.clear();
    g.Ausw.clear();
    g.Verein1 = g.Verein2 = g.Verein1Stamm = g.Verein2Stamm = 0;
    g.ErgText.clear();
    g.Sieger.clear();
    g.PokalHeim = g.PokalAusw = 0;
}

void PlanerLogik::RundeAnzeigen() {
    // A half-paired game never survives.
    for (PokalSpiel& g : m_g)
        if (g.Heim.isEmpty() || g.Ausw.isEmpty()) spielLeeren(g);
    m_lgr = LetzteGeplanteRunde(m_g, rundenZahl());
    m_zeilen.clear();
    for (const PokalSpiel& g : m_g) {
        if (g.Runde != m_runde) continue;
        PlanZeile z;
        z.SpielNr = g.SpielNr;
        z.Slot[0] = g.Heim;
        z.Slot[1] = g.Ausw;
        z.Pos[0] = g.Verein1;
        z.Pos[1] = g.Verein2;
        z.Stamm[0] = g.Verein1Stamm;
        z.Stamm[1] = g.Verein2Stamm;
        z.Ref[0] = g.PokalHeim;
        z.Ref[1] = g.PokalAusw;
        z.ErgText = g.ErgText;
        // Decided is read from the stored codes.
        z.Rot = !g.Sieger.isEmpty();
        m_zeilen.append(z);
    }
    m_pool = Pool(m_g, m_runden, m_runde, m_lgr);
    zumErstenFreien();
}

void PlanerLogik::zumErstenFreien() {
    for (int i = 0; i < m_zeilen.size(); ++i)
        for (int s = 0; s < 2; ++s)
            if (m_zeilen[i].Slot[s].isEmpty()) {
                m_zeile = i;
                m_spalte = s + 1;
                return;
            }
}

void PlanerLogik::VereinListeClick(int linie) {
    if (linie < 0 || linie >= m_pool.size()) return;
    if (m_zeile < 0 || m_zeile >= m_zeilen.size() || m_spalte < 1 || m_spalte > 2) return;
    PlanZeile& z = m_zeilen[m_zeile];
    const int s = m_spalte - 1;
    if (!z.Slot[s].isEmpty()) return;
    const PoolZeile p = m_pool[linie];
    m_angefasst.insert(z.SpielNr);
    z.Slot[s] = p.Text;
    z.Pos[s] = p.StaffNr;
    z.Stamm[s] = p.StammNr;
    PokalSpiel* g = m_g.spiel(z.SpielNr);
    if (g) {
        (s == 0 ? g->Heim : g->Ausw) = p.Text;
        (s == 0 ? g->Verein1 : g->Verein2) = p.StaffNr;
        (s == 0 ? g->Verein1Stamm : g->Verein2Stamm) = p.StammNr;
    }
    // A placeholder, or a club placed as the winner of its game: the slot refers to that game.
    const int ref = p.Spiel > 0 ? p.Spiel : PlatzhalterNr(p.Text);
    if (ref > 0) {
        z.Ref[s] = ref;
        if (g) (s == 0 ? g->PokalHeim : g->PokalAusw) = ref;
    }
    m_pool.removeAt(linie);
    zumErstenFreien();
}

void PlanerLogik::GridDblClick() {
    const bool slot = m_spalte == 1 || m_spalte == 2;
    if (m_zeile < 0 || m_zeile >= m_zeilen.size()) return;
    PlanZeile& z = m_zeilen[m_zeile];
    if (slot && z.Rot) {
        ui::ask(m_fragen,
                QStringLiteral("Dieses Spiel kann nicht verändert werden, da es bereits ausgetragen wurde !"),
                QStringLiteral("Verein löschen"), ui::Icon::Warning);
        return;
    }
    // Only a filled slot changes anything; the games its game's winner feeds, and onwards, depend on it.
    if (!slot || z.Slot[m_spalte - 1].isEmpty()) {
        zumErstenFreien();
        return;
    }
    if (m_runde < m_lgr) {
        const QList<int> abhaengig = AbhaengigeSpiele(m_g, {z.SpielNr});
        const QStringList verluste = Verluste(m_g, abhaengig, SpieleMitBericht(AktPlanID), true);
        if (!verluste.isEmpty()) {
            const QString name = m_lgr >= 1 && m_lgr <= rundenZahl() ? m_runden[m_lgr].Name : QString();
            const QString text =
                QStringLiteral("V O R S I CH T   !!!\n\nDer Spielplan wurde bereits bis zur ") +
                QString::number(m_lgr) + QStringLiteral(".ten Runde (") + name +
                QStringLiteral(") geplant.\n\nWenn Sie Spiel Nr. %1 verändern, werden die Spiele gelöscht, "
                               "die vom Sieger dieses Spiels abhängen:\n\n")
                    .arg(z.SpielNr) +
                verluste.join(QLatin1Char('\n')) +
                QStringLiteral("\n\nAlle anderen Spiele bleiben erhalten.\n\n\nMöchten Sie diese Pokalrunde "
                               "verändern und damit diese Spiele löschen ?");
            if (ui::ask(m_fragen, text, QStringLiteral("Verein löschen"), ui::Icon::Warning, ui::Yes | ui::No,
                        ui::No) != ui::Yes)
                return;
        }
        // Those games lose their pairings and, with them, their results and reports.
        for (int n : abhaengig) {
            PokalSpiel* g = m_g.spiel(n);
            if (!g) continue;
            spielLeeren(*g);
            g->ToreHeim.clear();
            g->ToreAusw.clear();
            m_ergebnisWeg.insert(n);
            m_angefasst.insert(n);
        }
        m_lgr = LetzteGeplanteRunde(m_g, rundenZahl());
    }
    const int s = m_spalte - 1;
    m_angefasst.insert(z.SpielNr);
    m_pool.append({z.Slot[s], z.Pos[s], z.Stamm[s], z.Pos[s] > 0 ? z.Ref[s] : 0});
    z.Slot[s].clear();
    z.Pos[s] = z.Stamm[s] = z.Ref[s] = 0;
    if (PokalSpiel* g = m_g.spiel(z.SpielNr)) {
        (s == 0 ? g->Heim : g->Ausw).clear();
        (s == 0 ? g->Verein1 : g->Verein2) = 0;
        (s == 0 ? g->Verein1Stamm : g->Verein2Stamm) = 0;
        (s == 0 ? g->PokalHeim : g->PokalAusw) = 0;
    }
    zumErstenFreien();
}

bool PlanerLogik::btnSpeichernClick() {
    const int zeile = m_zeile, spalte = m_spalte;
    RundeAnzeigen();
    m_zeile = zeile;
    m_spalte = spalte;
    // Nothing placed or given back since the games were read or stored: nothing is stored,
    // whatever the folder holds (byes stored by an earlier pairing, a club renamed since).
    if (m_angefasst.isEmpty() && m_ergebnisWeg.isEmpty()) return true;
    QList<db::TableRef> tabellen{{SpielplanVerz, QStringLiteral("Spielplan")},
                                 {SpielplanVerz, QStringLiteral("Termine")},
                                 {SpielplanVerz, QStringLiteral("PSpielFrei")}};
    for (const QString& t : BerichtTabellen())
        tabellen.append({SpielplanVerz, t});
    db::Transaction tr(tabellen);
    auto poolSchreiben = [this](int r, const QVector<PoolZeile>& pool) {
        FreiloseSpeichern(AktPlanID, r, pool);
        if (r >= 1 && r <= rundenZahl()) m_runden[r].Spielfrei = PoolText(pool);
    };
    // Only the pairings changed here are written, each only while its game still holds what this
    // window read; a half pairing the window let go of only while it is still stored so.
    db::GuardedWrite schreiben(m_gelesen);
    for (const PokalSpiel& g : std::as_const(m_g)) {
        const PokalSpiel* alt = m_gespeichert.spiel(g.SpielNr);
        if (!alt) continue;
        db::RowValues werte;
        auto wenn = [&werte](const char* f, int neu, int bisher) {
            if (neu != bisher) werte.insert(QString::fromLatin1(f), neu);
        };
        wenn("Verein1", g.Verein1, alt->Verein1);
        wenn("Verein2", g.Verein2, alt->Verein2);
        wenn("Verein1Stamm", g.Verein1Stamm, alt->Verein1Stamm);
        wenn("Verein2Stamm", g.Verein2Stamm, alt->Verein2Stamm);
        wenn("PokalHeim", g.PokalHeim, alt->PokalHeim);
        wenn("PokalAusw", g.PokalAusw, alt->PokalAusw);
        // An unpaired game keeps the date and time of its round, nothing else: one whose pairing
        // went here loses them with it, any other only while it is stored unpaired.
        const bool ungepaart = g.Verein1 == 0 && g.PokalHeim == 0;
        if (werte.isEmpty() && !m_ergebnisWeg.contains(g.SpielNr) && !m_angefasst.contains(g.SpielNr)) {
            if (ungepaart && (g.PlatzNr != 0 || g.SchiriNr != 0 || !g.ErgText.isEmpty()))
                schreiben.fillIf({g.SpielNr},
                                 {{QStringLiteral("Verein1"), 0}, {QStringLiteral("PokalHeim"), 0}},
                                 {{QStringLiteral("PlatzNr"), 0},
                                  {QStringLiteral("SchiriNr"), 0},
                                  {QStringLiteral("ErgText"), QVariant()}});
            continue;
        }
        if (ungepaart) {
            werte.insert(QStringLiteral("PlatzNr"), 0);
            werte.insert(QStringLiteral("SchiriNr"), 0);
            werte.insert(QStringLiteral("ErgText"), QVariant());
        }
        if (m_angefasst.contains(g.SpielNr)) {
            schreiben.change({g.SpielNr}, werte);
        } else {
            db::RowValues bisher;
            const db::RowValues gelesen = m_gelesen.values({g.SpielNr});
            for (auto it = werte.cbegin(); it != werte.cend(); ++it)
                bisher.insert(it.key(), gelesen.value(it.key()));
            schreiben.fillIf({g.SpielNr}, bisher, werte);
        }
    }
    schreiben.run();
    // A game that lost its pairing loses its result and report, as the question said.
    for (int n : std::as_const(m_ergebnisWeg))
        if (!schreiben.wasChangedMeanwhile({n})) pokalfolge::ErgebnisLoeschen(AktPlanID, n);
    const bool anders = !schreiben.changedMeanwhile().isEmpty();
    if (!schreiben.written().isEmpty() || anders) {
        // The byes of what is stored now: the window's own where all of its pairings were stored.
        if (anders) {
            const Spiele gespeichert = SpieleLesen(AktPlanID);
            poolSchreiben(m_runde, Pool(gespeichert, m_runden, m_runde,
                                        LetzteGeplanteRunde(gespeichert, rundenZahl())));
        } else {
            poolSchreiben(m_runde, m_pool);
        }
        // The rounds whose planning went lose the byes stored for it; a round beyond the next one
        // to pair has none until it is paired again.
        QSet<int> geleert;
        for (int n : std::as_const(m_ergebnisWeg))
            if (const PokalSpiel* g = m_g.spiel(n)) geleert.insert(g->Runde);
        for (int r : std::as_const(geleert))
            if (r != m_runde) poolSchreiben(r, Pool(m_g, m_runden, r, m_lgr));
    }
    tr.commit();
    m_ergebnisWeg.clear();
    m_angefasst.clear();
    if (!anders) {
        m_gespeichert = m_g;
        m_gelesen.read();
        return true;
    }
    // The games another copy changed are shown as stored now, with the rest of the cup.
    QList<QPair<QString, QString>> liste;
    const Spiele vorher = m_g;
    const int runde = m_runde;
    Oeffnen(runde);
    m_zeile = zeile;
    m_spalte = spalte;
    for (const db::RowKey& k : schreiben.changedMeanwhile()) {
        const int n = k.value(0).toInt();
        const PokalSpiel* a = vorher.spiel(n);
        const PokalSpiel* jetzt = m_g.spiel(n);
        liste.append({QStringLiteral("Das Spiel Nr. %1 (%2)").arg(n).arg(a ? paarung(*a) : QString()),
                      jetzt
                          ? (jetzt->Heim.isEmpty() && jetzt->Ausw.isEmpty() ? QStringLiteral("keine Paarung")
                                                                            : paarung(*jetzt))
                          : QString()});
    }
    QStringList gespeichert;
    for (const db::RowKey& k : schreiben.written())
        gespeichert << QStringLiteral("Spiel Nr. %1").arg(k.value(0).toInt());
    ui::ask(m_fragen, db::changedMeanwhileMessage(liste, gespeichert), QStringLiteral("Pokalrunde planen"),
            ui::Icon::Warning);
    return false;
}

void PlanerLogik::RundeWaehlen(int r) {
    // Games another copy changed are shown as stored now, on the round the user was on.
    if (!btnSpeichernClick()) return;
    if (r < 1 || r > rundenZahl()) return;
    m_runde = r;
    RundeAnzeigen();
}

void PlanerLogik::ErsteRunde() {
    if (m_runde >= 2) RundeWaehlen(1);
}
void PlanerLogik::TagZurueck() {
    if (m_runde >= 2) RundeWaehlen(m_runde - 1);
}
void PlanerLogik::TagVor() {
    if (m_runde < rundenZahl()) RundeWaehlen(m_runde + 1);
}
void PlanerLogik::LetzteRunde() {
    if (m_runde < rundenZahl()) RundeWaehlen(rundenZahl());
}

} // namespace pokal
