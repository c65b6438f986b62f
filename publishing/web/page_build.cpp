/*
 * Builds a page as a list of lines by driving one Seitenbau in page order, and writes such a list
 * to disk as a separate step. Art picks the branch: scorers, fixtures, or results with standings.
 * A refused range comes back with ok false, a message and no lines, so zeilen counts only when ok
 * is true.
 */
#include "publishing/web/page_build.h"

#include "core/globals.h"
#include "platform/text/file_names.h"
#include "publishing/web/html_text.h"

#include "platform/text/file_writer.h"

namespace web {

Bauergebnis SeiteBauen(const Wettbewerb& w, const Seitenoptionen& o) {
    Bauergebnis e;
    Seitenbau s(w, o);
    // The standings block needs a league; a cup has no standings to show.
    auto tabelle = [&](int d) {
        if (w.Liga) s.TabelleSchreiben(d);
    };
    if (o.Art == 2) {
        s.TorschuetzenSeite();
    } else {
        if (o.Bis < o.Von) {
            e.meldung =
                QStringLiteral("Der Spieltag \"bis\" muss größer oder gleich dem Spieltag \"von\" sein !");
            e.titel = o.Art == 1 ? QStringLiteral("Spielplan") : QStringLiteral("Ergebnisse");
            return e;
        }
        s.SeitenAnfang();
        if (o.Art == 1) {
            for (int d = o.Von; d <= o.Bis; ++d) {
                s.SpieltagSchreiben(d);
                if (o.PlanAusg) s.NachholspieleSchreiben(d);
            }
            s.NachholspieleDerTage(o.Von, o.Bis);
        } else if (o.TabNach == 4) {
            for (int d = o.Von; d <= o.Bis; ++d)
                tabelle(d);
        } else {
            for (int d = o.Von; d <= o.Bis; ++d) {
                s.SpieltagSchreiben(d);
                // With TabNach 2 and days 1 to 5 of a 34-day season, days 1 to 3 get their make-up
                // games after the standings and day 4 before them. Day 5 would get them in this
                // loop only if it were the season's last day.
                if (o.PlanAusg && (d == o.Bis - 1 || (d == o.Bis && d == w.Spieltage)))
                    s.NachholspieleSchreiben(d);
                if (o.TabNach == 2) tabelle(d);
                if (o.PlanAusg && d < o.Bis - 1) s.NachholspieleSchreiben(d);
            }
            s.NachholspieleDerTage(o.Von, o.Bis);
            if (o.TabNach == 0) tabelle(o.Bis);
            if (o.TabNach == 1) tabelle(w.LetzterSpieltag);
            if (o.EndeAktiv && o.Ende == 0 && o.Bis < w.Spieltage) {
                s.NachholspieleSchreiben(o.Bis);
                s.SpieltagSchreiben(o.Bis + 1);
            }
            if (o.EndeAktiv && o.Ende == 1 && o.NachVon >= 1) {
                // NachVon 6 and NachBis 7 give this order: make-up games of day 5, day 6, make-up
                // games of day 6, day 7.
                for (int j = o.NachVon; j <= o.NachBis; ++j) {
                    s.NachholspieleSchreiben(j - 1);
                    s.SpieltagSchreiben(j);
                }
            }
        }
        s.FussSchreiben();
    }
    e.ok = true;
    e.zeilen = s.Zeilen();
    return e;
}

QString SeitenDatei() {
    return text::forWrite(HTMLVerz, QStringLiteral("ABC.HTML"));
}

bool SeiteSchreiben(const QStringList& zeilen) {
    return text::writeFile(SeitenDatei(), seitenBytes(zeilen));
}

} // namespace web
