#include "schedule/wizard/cup_plan.h"

#include "core/competition/plan_rows.h"
#include "core/globals.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QCollator>
#include <QDate>
#include <QLocale>

namespace {

const QString kPlanID = QStringLiteral("PlanID");
const QString kTermine = QStringLiteral("Termine");
const QString kSpielplan = QStringLiteral("Spielplan");
const QString kStVereine = QStringLiteral("StVereine");

void einfuegen(const QString& table, const db::NamedValues& werte) {
    db::insertRow(SpielplanVerz, table, werte);
}

const QCollator& deutsch() {
    static const QCollator c = [] {
        QCollator k(QLocale(QLocale::German, QLocale::Germany));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c;
}

} // namespace

QString PokalRunde::zeile() const {
    return QStringLiteral("%1;%2;%3;%4;%5").arg(name).arg(vereine).arg(spiele).arg(freilose()).arg(weiter());
}

int ZweierPotenz(int n) {
    int a = 1;
    while (a * 2 <= n)
        a *= 2;
    return a;
}

QString PokalRundenName(int vereine, int position) {
    switch (vereine) {
    case 2:
        return QStringLiteral("Endspiel");
    case 4:
        return QStringLiteral("Halbfinale");
    case 8:
        return QStringLiteral("Viertelfinale");
    case 16:
        return QStringLiteral("Achtelfinale");
    default:
        return QStringLiteral("%1. Pokalrunde").arg(position);
    }
}

QVector<PokalRunde> PokalStandardLayout(int n) {
    QVector<PokalRunde> r;
    if (n < 2) return r;
    int a = ZweierPotenz(n);
    if (n > a) r << PokalRunde{QStringLiteral("1. Pokalrunde"), n, n - a};
    // Rounds above the last sixteen are numbered by their position, below by their name.
    while (a > 16) {
        r << PokalRunde{QStringLiteral("%1. Pokalrunde").arg(r.size() + 1), a, a / 2};
        a /= 2;
    }
    while (a > 1) {
        r << PokalRunde{PokalRundenName(a, int(r.size()) + 1), a, a / 2};
        a /= 2;
    }
    return r;
}

QVector<PokalRunde> PokalFolgeRunden(int f, int position) {
    QVector<PokalRunde> r;
    while (f > 1) {
        const int h = ZweierPotenz(f);
        const QString name = PokalRundenName(f, position + int(r.size()));
        if (f == h) {
            r << PokalRunde{name, f, f / 2};
            f /= 2;
        } else {
            r << PokalRunde{name, f, f - h};
            f = h;
        }
    }
    return r;
}

QVector<int> PokalKombinationen(int vereine) {
    QVector<int> g;
    for (int i = 1; i <= vereine / 2; ++i)
        g << i;
    return g;
}

bool PokalKombinationWaehlen(QVector<PokalRunde>& runden, int runde, int spiele) {
    if (runde < 0 || runde >= runden.size()) return false;
    PokalRunde& r = runden[runde];
    if (r.vereine <= 2 || spiele < 1 || spiele > r.vereine / 2) return false;
    r.spiele = spiele;
    const int f = r.weiter();
    runden.resize(runde + 1);
    runden += PokalFolgeRunden(f, runde + 2);
    return true;
}

QVector<TerminZeile> PokalTermineAbgleichen(const QVector<TerminZeile>& alt,
                                            const QVector<PokalRunde>& runden) {
    QVector<TerminZeile> neu;
    QVector<bool> vergeben(alt.size(), false);
    for (const PokalRunde& r : runden) {
        TerminZeile z{r.name, QDate(), QString()};
        for (int i = 0; i < alt.size(); ++i)
            if (!vergeben[i] && alt[i].name == r.name) {
                vergeben[i] = true;
                z.datum = alt[i].datum;
                z.zeit = alt[i].zeit;
                break;
            }
        neu << z;
    }
    return neu;
}

// ---- Participants -------------------------------------------------------------------------------

QString TeilnehmerListe::zeile(const PokalTeilnehmer& t) {
    return t.name + QLatin1Char(';') + QString::number(t.stammNr);
}

bool TeilnehmerListe::vorhanden(int stammNr, const QString& name) const {
    for (const PokalTeilnehmer& t : m_liste)
        if (t.stammNr == stammNr && t.name == name) return true;
    return false;
}

int TeilnehmerListe::hinzufuegen(const QString& name, int stammNr) {
    const PokalTeilnehmer neu{name, stammNr};
    const QString z = zeile(neu);
    int i = 0;
    while (i < m_liste.size() && deutsch().compare(zeile(m_liste[i]), z) <= 0)
        ++i;
    m_liste.insert(i, neu);
    return i;
}

void TeilnehmerListe::entfernen(int index) {
    if (index >= 0 && index < m_liste.size()) m_liste.removeAt(index);
}

// ---- Saving -------------------------------------------------------------------------------------

int PokalSpeichern(const PokalDaten& d, const std::function<void(int)>& fortschritt) {
    db::Transaction tr({{SpielplanVerz, kPlanID},
                        {SpielplanVerz, kTermine},
                        {SpielplanVerz, kSpielplan},
                        {SpielplanVerz, kStVereine}});
    const int rundenZahl = int(d.Runden.size());
    int gesamt = 0;
    for (const PokalRunde& r : d.Runden)
        gesamt += r.spiele;

    int plan = 0;
    {
        db::Table p(SpielplanVerz, kPlanID);
        p.open();
        p.append();
        p.setString(QStringLiteral("Bezeichnung"), d.Bezeichnung);
        p.setInt(QStringLiteral("Vereine"), d.Teilnehmer.size());
        p.setInt(QStringLiteral("Spieltage"), rundenZahl);
        p.setInt(QStringLiteral("AnzSpiele"), gesamt);
        p.setBool(QStringLiteral("Kontrolle"), true);
        p.setString(QStringLiteral("Spielzeit"), d.Spielzeit);
        p.setDate(QStringLiteral("Erstellt"), QDate::currentDate());
        p.setString(QStringLiteral("PlanTyp"), QStringLiteral("P"));
        p.setString(QStringLiteral("StaffelTyp"), QStringLiteral("0"));
        p.setBool(QStringLiteral("Dreipunkte"), true);
        p.setBool(QStringLiteral("Tordifferenz"), true);
        p.setInt(QStringLiteral("Spieldauer"), d.Spieldauer);
        p.setBool(QStringLiteral("Archiv"), false);
        p.setInt(QStringLiteral("ErsteSpielNr"), 1);
        p.setInt(QStringLiteral("Aufsteiger"), 0);
        p.setInt(QStringLiteral("Absteiger"), 0);
        p.setInt(QStringLiteral("Relegation"), 0);
        p.setString(QStringLiteral("EndeText"), QString());
        planzeilen::kopfVervollstaendigen(p);
        p.post();
        plan = p.asInt(QStringLiteral("IDNr"));
        p.close();
    }

    auto termin = [&](int runde) { return runde <= d.Termine.size() ? d.Termine[runde - 1] : TerminZeile(); };

    // The placeholder games: who plays whom is decided round by round later.
    int spielNr = 0;
    for (int r = 1; r <= rundenZahl; ++r) {
        const TerminZeile t = termin(r);
        const qint64 datum = t.datum.isValid() ? qint64(db::Table::dayNumber(t.datum)) : 0;
        for (int g = 0; g < d.Runden[r - 1].spiele; ++g) {
            QList<QPair<QString, QVariant>> werte{{QStringLiteral("PlanID"), plan},
                                                  {QStringLiteral("SpielNr"), ++spielNr},
                                                  {QStringLiteral("Spieltag"), r},
                                                  {QStringLiteral("Datum"), datum},
                                                  {QStringLiteral("DatumAngesetzt"), datum},
                                                  {QStringLiteral("Zeit"), t.zeit},
                                                  {QStringLiteral("Wertung"), false},
                                                  {QStringLiteral("WertDruck"), false},
                                                  {QStringLiteral("ErgText"), QString()},
                                                  {QStringLiteral("Zusatz"), QString()},
                                                  {QStringLiteral("SchiriKosten"), 0.0},
                                                  {QStringLiteral("WertOpt"), false},
                                                  {QStringLiteral("Ausg"), false}};
            for (const char* f :
                 {"Verein1",    "Verein2",     "Verein1Stamm", "Verein2Stamm", "SchiriNr",   "PlatzNr",
                  "Linie1",     "Linie2",      "SpielNrRueck", "Zuschauer",    "FPGelbHeim", "FPGRHeim",
                  "FPRotHeim",  "FPZeitHeim",  "FPExtraHeim",  "FPGelbAusw",   "FPGRAusw",   "FPRotAusw",
                  "FPZeitAusw", "FPExtraAusw", "ToreV1Orig",   "ToreV2Orig",   "ToreV1Wert", "GToreV1Wert",
                  "ToreV2Wert", "GToreV2Wert", "PktV1",        "PktV2",        "PokalHeim",  "PokalAusw"})
                werte << qMakePair(QString::fromLatin1(f), QVariant(0));
            for (const char* f : {"ToreV1", "ToreV2", "Tore90V1", "Tore90V2", "ToreHzV1", "ToreHzV2"})
                werte << qMakePair(QString::fromLatin1(f), QVariant(-1));
            planzeilen::spielAnlegen(werte);
            if (fortschritt) fortschritt(spielNr);
        }
    }

    for (int i = 0; i < d.Teilnehmer.size(); ++i)
        planzeilen::vereinAnlegen({{QStringLiteral("PlanID"), plan},
                                   {QStringLiteral("StaffNr"), i + 1},
                                   {QStringLiteral("StammNr"), d.Teilnehmer[i].stammNr},
                                   {QStringLiteral("Name"), d.Teilnehmer[i].name}});

    for (int r = 1; r <= rundenZahl; ++r) {
        const TerminZeile t = termin(r);
        // The round's name as the date list holds it; a list not built yet gives the layout's.
        const QString name = r <= d.Termine.size() ? t.name : d.Runden[r - 1].name;
        einfuegen(kTermine,
                  {{QStringLiteral("PlanID"), plan},
                   {QStringLiteral("Spieltag"), r},
                   {QStringLiteral("Typ"), QStringLiteral("P")},
                   {QStringLiteral("Datum"),
                    t.datum.isValid() ? QVariant(qint64(db::Table::dayNumber(t.datum))) : QVariant()},
                   {QStringLiteral("Zeit"), t.zeit},
                   {QStringLiteral("Bezeichnung"), name}});
    }

    tr.commit();
    return plan;
}
