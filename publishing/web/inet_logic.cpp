/*
 * Supplies the data and settings behind the web pages of a competition. Staffeln() lists the
 * competitions of a season and packs each one's rules into a three-character type, which
 * DetailsLaden() takes apart again before it reads the numbers and the clubs. ZahlenSpeichern()
 * writes the promotion and relegation counts back to the same PlanID record. The remaining
 * functions turn stored numbers into colours, font sizes and table widths and bring a background
 * picture into the page folder.
 */
#include "publishing/web/inet_logic.h"

#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"

#include <QFile>
#include <QFileInfo>

namespace web {
namespace {
db::TableRef planTab() {
    return {SpielplanVerz, QStringLiteral("PlanID")};
}
} // namespace

// Padding to six digits keeps the pairs in place for small values: 255 gives "0000FF", read from
// the back as "#FF0000", pure red.
QString SeitenFarbe(qint64 farbe) {
    // The value's hex digits read as BBGGRR; system colours keep their high byte in front.
    const QString hex = QStringLiteral("%1").arg(quint32(farbe), 6, 16, QLatin1Char('0')).toUpper();
    return QLatin1Char('#') + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}

// 8 and 16 themselves are accepted; 7 or 17 falls back to 10.
int GroesseWert(int groesse) {
    return groesse >= 8 && groesse <= 16 ? groesse : 10;
}

QString BreiteText(bool pixel) {
    return pixel ? QStringLiteral("Breite der Tabelle in Pixel")
                 : QStringLiteral("Breite der Tabelle in Prozent der sichtbaren Internetseite");
}

// One number holds both unit and width: from 10000 up it is pixels plus 10000, below that per
// cent. `htmlTabBreite` is corrected in place when it does not suit the mode, so switching 90 per
// cent to pixels stores 10800 and gives position 800, and switching back stores 90.
Breite BreiteModus(bool pixel, int& htmlTabBreite) {
    Breite b;
    b.pixel = pixel;
    if (pixel) {
        if (htmlTabBreite < 10000) htmlTabBreite = 10800;
        b.minimum = 500;
        b.maximum = 1200;
        b.position = htmlTabBreite - 10000;
    } else {
        if (htmlTabBreite > 100 || htmlTabBreite < 60) htmlTabBreite = 90;
        b.minimum = 60;
        b.maximum = 100;
        b.position = htmlTabBreite;
    }
    return b;
}

// Takes the unit from the number itself: 10950 opens as 950 pixels, 85 as 85 per cent, while 40
// counts as per cent and is raised to 90.
Breite BreiteOeffnen(int& htmlTabBreite) {
    return BreiteModus(htmlTabBreite >= 10000, htmlTabBreite);
}

// The way back from a position to the stored number: 950 pixels become 10950, which
// BreiteOeffnen() reads as 950 again.
int BreiteWert(bool pixel, int position) {
    return pixel ? position + 10000 : position;
}

// The list is indexed by StaffNr directly. A number outside it gives an empty name, and
// vereinStamm() gives 0 in the same case.
QString Wettbewerb::vereinName(int staffNr) const {
    return staffNr >= 0 && staffNr < VereinListe.size() ? VereinListe[staffNr].Name : QString();
}

int Wettbewerb::vereinStamm(int staffNr) const {
    return staffNr >= 0 && staffNr < VereinListe.size() ? VereinListe[staffNr].StammNr : 0;
}

QList<Staffel> Staffeln(const QString& spielzeit) {
    QVariantList params;
    db::Query q({planTab()},
                QStringLiteral("SELECT IDNr, Bezeichnung, PlanTyp, Dreipunkte, Tordifferenz FROM PlanID "
                               "WHERE %1 AND %2 ORDER BY Bezeichnung, IDNr")
                    .arg(planlisten::ArtBedingung(planlisten::Plaene::MitPokalen),
                         planlisten::SpielzeitBedingung(spielzeit, params)),
                params);
    q.open();
    QList<Staffel> out;
    for (q.first(); !q.eof(); q.next()) {
        Staffel s;
        s.Bezeichnung = q.asString(QStringLiteral("Bezeichnung"));
        s.IDNr = q.asInt(QStringLiteral("IDNr"));
        // For example "S3D": first letter of PlanTyp, "3" or "2" for Dreipunkte, "D" or "Q" for
        // Tordifferenz. DetailsLaden() reads these by position, so both places must change
        // together.
        s.Typ = q.asString(QStringLiteral("PlanTyp")).left(1) +
                (q.asBool(QStringLiteral("Dreipunkte")) ? QLatin1Char('3') : QLatin1Char('2')) +
                (q.asBool(QStringLiteral("Tordifferenz")) ? QLatin1Char('D') : QLatin1Char('Q'));
        out << s;
    }
    return out;
}

// The rules come from s.Typ, everything else from the tables. If the PlanID record is not found,
// Spieltage and Vereine keep what `w` held before; the four promotion and relegation counts do so
// for a competition that is no league, too.
void DetailsLaden(const Staffel& s, Wettbewerb& w) {
    w.PlanID = s.IDNr;
    w.Liga = s.Typ.startsWith(QLatin1Char('S'));
    w.DreiPunkte = s.Typ.mid(1, 1) == QLatin1String("3");
    w.TorDifferenz = s.Typ.mid(2, 1) == QLatin1String("D");

    db::Query p({planTab()}, QStringLiteral("SELECT * FROM PlanID WHERE IDNr = ?"), {w.PlanID});
    p.open();
    if (p.recordCount() == 1) {
        w.Spieltage = p.asInt(QStringLiteral("Spieltage"));
        w.Vereine = p.asInt(QStringLiteral("Vereine"));
        if (w.Liga) {
            w.Aufsteiger = p.asInt(QStringLiteral("Aufsteiger"));
            w.Absteiger = p.asInt(QStringLiteral("Absteiger"));
            w.Relegation = p.asInt(QStringLiteral("Relegation"));
            w.RelegationAbstieg = p.asInt(QStringLiteral("RelegationAbstieg"));
        }
    }

    // Matches with -1 in ToreV1 are left out, so later matchdays holding nothing else do not raise
    // the result.
    db::Query l({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT MAX(Spieltag) AS Tag FROM Spielplan WHERE PlanID = ? AND ToreV1 <> -1"),
                {w.PlanID});
    l.open();
    w.LetzterSpieltag = l.isEmpty() ? 0 : l.asInt(QStringLiteral("Tag"));

    // One entry more than there are clubs, so that StaffNr 1 to n can serve as the index: 18 clubs
    // make 19 entries, and entry 0 stays blank. A negative count is treated as none.
    const int vereine = qMax(0, w.Vereine);
    w.VereinListe = QVector<EVereine>(vereine + 1);
    db::Query v({{SpielplanVerz, QStringLiteral("StVereine")}},
                QStringLiteral("SELECT StaffNr, Name, StammNr FROM StVereine WHERE PlanID = ? ORDER BY StaffNr"),
                {w.PlanID});
    v.open();
    for (v.first(); !v.eof(); v.next()) {
        // Numbers beyond the club count are skipped, as they would fall outside the list; a number
        // missing from the table leaves its entry blank.
        const int nr = v.asInt(QStringLiteral("StaffNr"));
        if (nr >= 1 && nr <= vereine)
            w.VereinListe[nr] = {nr, v.asString(QStringLiteral("Name")), v.asInt(QStringLiteral("StammNr"))};
    }
}

// Changes the four counts in one edit of the record. An unknown planId ends the call without
// writing.
void ZahlenSpeichern(int planId, int aufsteiger, int absteiger, int relegation, int relegationAbstieg) {
    db::Table p(SpielplanVerz, QStringLiteral("PlanID"));
    p.setFilter({{QStringLiteral("IDNr"), db::Filter::Eq, planId}});
    p.open();
    if (p.eof()) return;
    p.edit();
    p.setValue(QStringLiteral("Aufsteiger"), aufsteiger);
    p.setValue(QStringLiteral("Absteiger"), absteiger);
    p.setValue(QStringLiteral("Relegation"), relegation);
    p.setValue(QStringLiteral("RelegationAbstieg"), relegationAbstieg);
    p.post();
}

// Returns the bare file name within HTMLVerz, or an empty string when the source is no file or the
// copy fails.
QString HintergrundUebernehmen(const QString& datei) {
    const QFileInfo quelle(datei);
    const QString name = quelle.fileName();
    if (!quelle.isFile() || name.isEmpty()) return QString();
    const QString ziel = text::forWrite(HTMLVerz, name);
    // A picture picked from the page folder itself is already in place and must not be copied onto
    // itself. Comparing canonical paths also catches a link to the same file.
    if (QFileInfo(ziel).exists() && QFileInfo(ziel).canonicalFilePath() == quelle.canonicalFilePath())
        return QFileInfo(ziel).fileName();
    // Through the writer, so a failed copy leaves the picture that was there.
    if (!text::copyFile(datei, ziel)) return QString();
    return QFileInfo(ziel).fileName();
}

} // namespace web
