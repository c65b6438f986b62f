/*
 * Works out the minutes in two passes over the line-up: the first settles who played, the second
 * turns flags and entered minutes into a number. Each case starts from the full match length and
 * overwrites it when its flags fit, so a lone flag without an entered minute leaves that length
 * standing. The range check follows all these cases.
 */
#include "matchreports/report/minutes_logic.h"

namespace bericht {

QStringList MinutenBerechnen(Aufstellung& zeilen, const QVector<Wechsel>& wechsel, int spieldauer, QChar planTyp) {
    QStringList fehler;
    if (planTyp == QLatin1Char('F')) return fehler;
    const int D = spieldauer;
    for (AufstellungsZeile& z : zeilen) {
        if (!z.belegt()) continue;
        // The flag is only set here, never cleared, and a card alone does not set it.
        if (z.Ausgewechselt || z.Eingewechselt || z.Verletzt || z.Tore > 0) z.Eingesetzt = true;
    }
    for (AufstellungsZeile& z : zeilen) {
        if (!z.belegt()) continue;
        if (!z.Eingesetzt) {
            z.Minuten = 0;
            continue;
        }
        if (D <= 0) {
            z.Minuten = -1;
            continue;
        }
        const bool aus = z.Ausgewechselt, ein = z.Eingewechselt, gr = z.GelbRot, rot = z.Rot, verl = z.Verletzt;
        const bool mAus = aus && z.MinAus > 0, mEin = ein && z.MinEin > 0, mGR = gr && z.MinGR > 0,
                   mRot = rot && z.MinRot > 0, mVerl = verl && z.MinVerletzt > 0;
        int m = D;
        if (mEin && !aus && !gr && !rot && !verl) m = D - z.MinEin;
        if (mAus && !ein && !verl) m = z.MinAus;
        if (mGR && !aus && !ein && !rot && !verl) m = z.MinGR;
        if (mRot && !aus && !ein && !gr && !verl) m = z.MinRot;
        if (mVerl && !aus && !ein && !gr && !rot) m = z.MinVerletzt;
        if (mAus && mEin) {
            // Summing lets a player come and go more than once. In 90 minutes, on at 30 and off at
            // 75 gives 75 - 30 = 45; off at 30 and back at 60 gives 90 - 60 + 30 = 60.
            int rein = 0, raus = 0;
            for (const Wechsel& w : wechsel) {
                if (w.SpielerEin == z.SpielerNr) rein += w.Minute;
                if (w.SpielerAus == z.SpielerNr) raus += w.Minute;
            }
            m = raus > rein ? raus - rein : D - rein + raus;
        }
        if (mEin && mGR) m = z.MinGR - z.MinEin;
        if (mEin && mRot) m = z.MinRot - z.MinEin;
        if (mEin && mVerl) m = z.MinVerletzt - z.MinEin;
        if (m < 0 || m > D) {
            fehler << z.Name;
            m = 0;
        }
        z.Minuten = m;
    }
    return fehler;
}

} // namespace bericht
