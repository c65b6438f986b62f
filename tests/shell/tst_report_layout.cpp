// Guards the look of the prints: every shipped template of resources/reports is rendered through
// the program's own print routine over data of full field length, and every text run that is
// wider than its box at any resolution it is drawn at (or taller, where it wraps) fails, named
// by template, section and text. A template without a print case here is rendered over the live
// tables if it can be; otherwise it is skipped with a note to add one.
#include "core/competition/loaded_competition.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/masterdata/masterdata_print.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/report/engine.h"
#include "publishing/invitations/invitations_print.h"
#include "results/views/alltime_logic.h"
#include "results/views/cross_table_logic.h"
#include "results/views/standings_logic.h"
#include "schedule/fixtureprint_logic.h"
#include "tests/shell/report_layout_data.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <functional>

using testsupport::TempProgramFolder;
using namespace guard;

namespace {

// The resolutions a line of text is drawn at: the render model's, printers' and the PDF file's.
// A wrapped text wraps anew at each: its box must hold the most lines any of them makes.
const double kAufloesungen[] = {20, 300 / 25.4, 600 / 25.4, 1200 / 25.4};

// The height of a wrapped text in mm: the tallest of its wrappings.
double umbruchHoehe(const report::RenderItem& i) {
    double most = 0;
    for (double k : kAufloesungen) {
        const QFontMetricsF fm(report::qtFont(i.font, k));
        most = qMax(most,
                    fm.boundingRect(QRectF(0, 0, i.rect.width() * k, 1e7), Qt::TextWordWrap | i.align, i.text)
                            .height() /
                        k);
    }
    return most;
}

// What a text needs in mm: its widest line at the widest resolution, or its height when wrapped.
double bedarf(const report::RenderItem& i) {
    if (i.wrap) return umbruchHoehe(i);
    double most = 0;
    for (double k : kAufloesungen) {
        const QFontMetricsF fm(report::qtFont(i.font, k));
        for (const QString& zeile : i.text.split(QLatin1Char('\n')))
            most = qMax(most, fm.horizontalAdvance(zeile) / k);
    }
    return most;
}

QStringList abgeschnitten(const QString& vorlage, const report::Document& doc) {
    QStringList out;
    QSet<QString> schon;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const report::RenderItem& i : doc.pages[p].items) {
            if (i.kind != report::RenderItem::Text || i.text.trimmed().isEmpty()) continue;
            const double mm = bedarf(i);
            const double hat = i.wrap ? i.rect.height() : i.rect.width();
            if (mm <= hat + 0.1) continue;
            const QString fehler = QStringLiteral("needs %1 mm %2, the box has %3 mm")
                                       .arg(mm, 0, 'f', 1)
                                       .arg(i.wrap ? QStringLiteral("height") : QStringLiteral("width"))
                                       .arg(hat, 0, 'f', 1);
            const QString zeile = vorlage + QStringLiteral(", section \"") + i.section +
                                  QStringLiteral("\", text \"") + i.text.left(60) + QStringLiteral("\": ") +
                                  fehler;
            if (!schon.contains(i.section + i.text)) out << zeile + QStringLiteral(" (page %1)").arg(p + 1);
            schon.insert(i.section + i.text);
        }
    return out;
}

// How far down a text reaches from its top in mm: its wrapped lines, or its one line.
double tiefe(const report::RenderItem& i) {
    if (i.wrap) return umbruchHoehe(i);
    const double k = kAufloesungen[0];
    const QFontMetricsF fm(report::qtFont(i.font, k));
    return fm.height() * double(i.text.count(QLatin1Char('\n')) + 1) / k;
}

// A text that wraps onto a line another text is printed on: the next row prints over it.
QStringList uebereinander(const QString& vorlage, const report::Document& doc) {
    QStringList out;
    QSet<QString> schon;
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QVector<report::RenderItem>& items = doc.pages[p].items;
        for (const report::RenderItem& a : items) {
            if (a.kind != report::RenderItem::Text || !a.wrap || a.text.trimmed().isEmpty()) continue;
            const double unten = a.rect.top() + tiefe(a);
            for (const report::RenderItem& b : items) {
                if (&a == &b || b.kind != report::RenderItem::Text || b.text.trimmed().isEmpty()) continue;
                const double links = qMax(a.rect.left(), b.rect.left());
                const double rechts = qMin(a.rect.right(), b.rect.right());
                const double oben = qMax(a.rect.top(), b.rect.top());
                const double bis = qMin(unten, b.rect.top() + tiefe(b));
                if (rechts - links <= 0.3 || bis - oben <= 0.3) continue;
                const QString key = a.section + a.text + QChar(0x1F) + b.text;
                if (schon.contains(key)) continue;
                schon.insert(key);
                out << QStringLiteral("%1, section \"%2\", text \"%3\" is printed over by \"%4\" (page %5)")
                           .arg(vorlage, a.section, a.text.left(60), b.text.left(60))
                           .arg(p + 1);
            }
        }
    }
    return out;
}

// A sender and a recipient with every field filled, as the invitations window hands them over.
einladung::Absender vollerAbsender() {
    einladung::Absender a;
    a.vorname = wert(QStringLiteral("Vorname"), 20, 0, true);
    a.name = wert(QStringLiteral("Name"), 30, 0, true);
    a.strasse = wert(QStringLiteral("Strasse"), 30, 0, true);
    a.plz = wert(QStringLiteral("PLZ"), 7, 0, true);
    a.ort = wert(QStringLiteral("Ort"), 30, 0, true);
    a.verein = voll(30, 2);
    a.telefon = wert(QStringLiteral("Telefon"), 30, 0, true);
    a.fax = wert(QStringLiteral("Fax"), 30, 0, true);
    a.email = wert(QStringLiteral("EMail"), 60, 0, true);
    a.mobil = wert(QStringLiteral("Mobil"), 30, 0, true);
    return a;
}
einladung::Empfaenger vollerEmpfaenger() {
    einladung::Empfaenger e;
    e.anrede = QStringLiteral("Herr");
    e.vorname = wert(QStringLiteral("VVorname"), 20, 1, true);
    e.name = wert(QStringLiteral("Name"), 30, 1, true);
    e.strasse = wert(QStringLiteral("VStrasse"), 30, 1, true);
    e.plz = wert(QStringLiteral("VPLZ"), 7, 1, true);
    e.ort = wert(QStringLiteral("VOrt"), 30, 1, true);
    e.verein = voll(30, 3);
    e.anredeZeile = QStringLiteral("Sehr geehrter Herr ") + e.name;
    return e;
}
// The collective invitation for the clubs of the league's first game, on a pitch of full length.
void sammelEinladung() {
    db::Query platz({{StammVerz, QStringLiteral("Platz")}},
                    QStringLiteral("SELECT MIN(PlLfdNr) AS n FROM Platz"));
    platz.open();
    sql(SpielplanVerz, QStringLiteral("Spielplan"),
        QStringLiteral("UPDATE Spielplan SET PlatzNr = ? WHERE PlanID = ?"),
        {platz.asInt(QStringLiteral("n")), AktPlanID});
    db::Query q(
        {{SpielplanVerz, QStringLiteral("Spielplan")}},
        QStringLiteral("SELECT Verein1Stamm, Verein2Stamm FROM Spielplan WHERE PlanID = ? ORDER BY SpielNr"),
        {AktPlanID});
    q.open();
    einladung::Auswahl w;
    w.heim = q.asInt(QStringLiteral("Verein1Stamm"));
    w.ausw = q.asInt(QStringLiteral("Verein2Stamm"));
    w.saison = AktSpielzeit;
    einladung::EinladungDrucken(ui::asker(), einladung::Sammel, w, {}, vollerAbsender(), vollerEmpfaenger());
}
void einzelEinladung() {
    const einladung::Einzelspiel s{
        voll(30),   QStringLiteral("05.09.2026"), QStringLiteral("15:00"), voll(30, 2), voll(30, 3),
        voll(30, 4)};
    einladung::EinladungDrucken(ui::asker(), einladung::Einzel, {}, s, vollerAbsender(), vollerEmpfaenger());
}

// The print routine that fills and runs each template; a template printed in several layouts has
// a case per layout, "template|layout".
QHash<QString, Druck> druckFaelle() {
    QHash<QString, Druck> d;
    d.insert(QStringLiteral("ZT6_TabGHA.RPT"), [] {
        tabelle::Querformat(ui::asker(), tabelle::Ansicht::Gesamt, tabelle::RegelnLesen(AktPlanID));
    });
    d.insert(QStringLiteral("ZT6_Spielplan.RPT"), [] {
        // Every game with a referee and a pitch of full length, printed in their narrow columns.
        db::execSql(
            {{SpielplanVerz, QStringLiteral("Spielplan")},
             {StammVerz, QStringLiteral("Platz")},
             {StammVerz, QStringLiteral("Schiri")}},
            QStringLiteral("UPDATE Spielplan SET PlatzNr = (SELECT MIN(PlLfdNr) FROM Platz), SchiriNr = "
                           "(SELECT MIN(SRLfdNr) FROM Schiri) WHERE PlanID = ?"),
            {AktPlanID});
        spielplandruck::Optionen o;
        o.planId = AktPlanID;
        o.staffelname = AktStaffelname;
        o.spielzeit = AktSpielzeit;
        o.vonTag = 1;
        o.bisTag = AktSpieltage;
        o.schiriPlatz = 1;
        spielplandruck::Drucken(ui::asker(), o);
    });
    d.insert(QStringLiteral("ZT6_Matrix.RPT"),
             [] { matrix::Drucken(ui::asker(), matrix::Ergebnisse, AktPlanID, AktStaffelname, nullptr); });
    d.insert(QStringLiteral("ZT6_ErgDatumMatrix.RPT"),
             [] { matrix::Drucken(ui::asker(), matrix::ErgDatum, AktPlanID, AktStaffelname, nullptr); });
    d.insert(QStringLiteral("ZT6_SchiriMatrix.RPT"),
             [] { matrix::Drucken(ui::asker(), matrix::Schiri, AktPlanID, AktStaffelname, nullptr); });
    d.insert(QStringLiteral("ZT6_EWIGTAB.RPT"), [] {
        ewig::Berechnen(ewig::StaffelnDerSaison(AktSpielzeit), QLatin1Char('G'));
        ewig::Drucken(ui::asker(), voll(30), QLatin1Char('G'), true, nullptr);
    });
    d.insert(QStringLiteral("ZT6_VEREINE.RPT"), [] { stammdruck::VereineDrucken(stammdruck::Vereine()); });
    d.insert(QStringLiteral("ZT6_SPIELER1.RPT"), [] {
        stammdruck::Personen o;
        o.art = 0;
        stammdruck::SpielerDrucken(o);
    });
    d.insert(QStringLiteral("ZT6_SPIELER.RPT"), [] { stammdruck::SpielerDrucken(stammdruck::Personen()); });
    d.insert(QStringLiteral("ZT6_SCHIRI1.RPT"), [] {
        stammdruck::Personen o;
        o.art = 0;
        stammdruck::SchiriDrucken(o);
    });
    d.insert(QStringLiteral("ZT6_SCHIRI.RPT"), [] { stammdruck::SchiriDrucken(stammdruck::Personen()); });
    d.insert(QStringLiteral("ZT6_PLATZ.RPT"), [] { stammdruck::PlatzDrucken(true, true); });
    d.insert(QStringLiteral("ZT6_ADRESSEN.RPT"), [] { stammdruck::Direkt(5); });
    d.insert(QStringLiteral("ZT6_VERBAND.RPT"), [] { stammdruck::Direkt(6); });
    d.insert(QStringLiteral("ZT6_KREISE.RPT"), [] { stammdruck::Direkt(7); });
    d.insert(QStringLiteral("ZT6_ANSTOSS.RPT"), [] { stammdruck::Direkt(9); });
    d.insert(QStringLiteral("ZT6_Einladung.RPT"), sammelEinladung);
    d.insert(QStringLiteral("ZT6_Einladung1.RPT"), einzelEinladung);
    spielberichtFaelle(d);
    spielerlistenFaelle(d);
    statistikFaelle(d);
    return d;
}

} // namespace

class TestReportLayout : public QObject {
    Q_OBJECT
private slots:
    void everyTemplateShowsItsTextsWhole_data() {
        QTest::addColumn<QString>("fall");
        const QStringList vorlagen = QDir(testsupport::reportTemplateFolder())
                                         .entryList({QStringLiteral("*.RPT")}, QDir::Files, QDir::Name);
        QVERIFY(!vorlagen.isEmpty());
        QStringList faelle = druckFaelle().keys();
        faelle.sort();
        for (const QString& v : vorlagen) {
            QTest::newRow(qPrintable(v)) << v;
            for (const QString& f : faelle)
                if (f.startsWith(v + QLatin1Char('|'))) QTest::newRow(qPrintable(f)) << f;
        }
    }

    void everyTemplateShowsItsTextsWhole() {
        QFETCH(QString, fall);
        const QString vorlage = fall.section(QLatin1Char('|'), 0, 0);
        const QHash<QString, Druck> faelle = druckFaelle();
        TempProgramFolder folder;
        BerichteVerz = testsupport::reportTemplateFolder();
        testsupport::prompts().setAcceptPlainMessages(true);
        volleLiga();
        volleStammdaten();
        report::Document doc;
        if (faelle.contains(fall)) {
            testsupport::RenderingRunner rr;
            faelle.value(fall)();
            QCOMPARE(rr.docs.size(), 1);
            QVERIFY2(rr.requests.first().reportName.endsWith(vorlage, Qt::CaseInsensitive),
                     qPrintable(rr.requests.first().reportName));
            doc = rr.docs.first();
            // The check means something only where the long names are printed.
            QVERIFY2(!doc.find(QStringLiteral("Übach")).isEmpty(), "the print shows none of the long names");
        } else {
            // Without a case of its own a template over live tables is rendered with its defaults.
            report::Request r;
            r.reportName = BerichteVerz + vorlage;
            try {
                doc = report::render(r);
            } catch (const std::exception&) {
                QSKIP("no print case, and it does not render on its own: add one to druckFaelle()");
            }
            if (doc.find(QStringLiteral("Übach")).isEmpty())
                QSKIP("no print case, and on its own it shows none of the long names: add one to "
                      "druckFaelle()");
        }
        // For looking at a print: ZELTRA_GRAB_DIR=/tmp/x writes each rendered print as a PDF there.
        if (const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !dir.isEmpty())
            report::exportPdf(doc, dir + QLatin1Char('/') +
                                       QString(fall).replace(QLatin1Char('|'), QLatin1Char(' ')) +
                                       QStringLiteral(".pdf"));
        const QStringList fehler = abgeschnitten(fall, doc) + uebereinander(fall, doc);
        if (!fehler.isEmpty())
            QFAIL(qPrintable(QStringLiteral("cut or overprinted texts:\n  ") +
                             fehler.join(QStringLiteral("\n  "))));
    }
};

ZELTRA_TEST_MAIN(TestReportLayout)

#include "tst_report_layout.moc"
