/*
 * Checks typed results for gaps and keeps half-time score, 90-minute score and extra text in line
 * with a new final result. ergebnisLuecke classifies the raw box texts and lueckeText words the
 * message for what it found. nebenstaende works on numbers instead: it returns the values that may
 * stay and names those that were dropped, which unpassendFrage lists in a question.
 * verborgeneStaende applies the same rules to a list of fields about to be saved and appends the
 * corrections to it.
 */
#include "core/competition/result_row.h"

namespace ergebnis {

namespace {

bool gleich(const Spielstand& a, const Spielstand& b) {
    return a.ToreV1 == b.ToreV1 && a.ToreV2 == b.ToreV2;
}
// No side of `s` above `grenze`.
bool hoechstens(const Spielstand& s, const Spielstand& grenze) {
    return s.ToreV1 <= grenze.ToreV1 && s.ToreV2 <= grenze.ToreV2;
}
bool istZusatz(const QString& zusatz, const char* text) {
    return zusatz.trimmed().compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

} // namespace

bool ausgOderVerl(const QString& s) {
    return s == kAusg || s == kVerl;
}

// Looks at the first character only: "3a" passes and "-1" does not. Whoever needs a whole number
// must still check the conversion.
bool Zahl(const QString& text) {
    const QString t = text.trimmed();
    return !t.isEmpty() && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
}

Luecke ergebnisLuecke(const QString& heim, const QString& gast, const QString& hzHeim, const QString& hzGast,
                      bool halbzeit) {
    const auto leer = [](const QString& s) { return s.trimmed().isEmpty(); };
    const auto einseitig = [&](const QString& a, const QString& b) {
        return (Zahl(a) && leer(b)) || (leer(a) && Zahl(b));
    };
    // A mark in the final result ends the check here, so the half-time boxes are not looked at
    // either.
    if (istX(heim) || istX(gast) || ausgOderVerl(heim)) return {};
    // The second value tells the side concerned, true for home: here the side whose box is empty.
    if (einseitig(heim, gast)) return {Luecke::Endergebnis, leer(heim)};
    if (!halbzeit) return {};
    // Must come before the one-sided half-time test: with no final result and only "1" at
    // half-time, the missing final result is what gets reported.
    if (leer(heim) && leer(gast) && (Zahl(hzHeim) || Zahl(hzGast))) return {Luecke::OhneEndergebnis, true};
    if (einseitig(hzHeim, hzGast)) return {Luecke::Halbzeit, leer(hzHeim)};
    if (Zahl(heim) && Zahl(gast) && Zahl(hzHeim) && Zahl(hzGast)) {
        // A text that is no whole number is said by the save itself.
        bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
        const int h = heim.trimmed().toInt(&ok1), g = gast.trimmed().toInt(&ok2);
        const int hh = hzHeim.trimmed().toInt(&ok3), hg = hzGast.trimmed().toInt(&ok4);
        // A final 2:1 with 1:2 at half-time is caught by the guests' 2 > 1, and the second value
        // is then false.
        if (ok1 && ok2 && ok3 && ok4 && (hh > h || hg > g)) return {Luecke::HalbzeitUeberEnde, hh > h};
    }
    return {};
}

QString lueckeText(const Luecke& l, const QString& heimVerein, const QString& gastVerein, const QString& heim,
                   const QString& gast, const QString& hzHeim, const QString& hzGast) {
    if (l.art == Luecke::OhneEndergebnis)
        return QStringLiteral(
                   "Im Spiel %1 gegen %2 fehlt das Endergebnis zum Halbzeitergebnis (\"%3 : %4\"). "
                   "Tragen Sie das Endergebnis ein oder löschen Sie das Halbzeitergebnis; es wurde "
                   "nichts gespeichert.")
            .arg(heimVerein, gastVerein, hzHeim.trimmed(), hzGast.trimmed());
    if (l.art == Luecke::HalbzeitUeberEnde)
        return QStringLiteral("Im Spiel %1 gegen %2 hat eine Mannschaft zur Halbzeit (\"%3 : %4\") mehr "
                              "Tore als am Ende (\"%5 : %6\"). Korrigieren Sie das Halbzeitergebnis oder "
                              "das Endergebnis; es wurde nichts gespeichert.")
            .arg(heimVerein, gastVerein, hzHeim.trimmed(), hzGast.trimmed(), heim.trimmed(), gast.trimmed());
    // The two kinds left, a missing goal at the end or at half-time, share one sentence and differ
    // only in the boxes quoted.
    const bool ende = l.art == Luecke::Endergebnis;
    return QStringLiteral("Im Spiel %1 gegen %2 fehlt ein Tor %3 (\"%4 : %5\"). Tragen Sie "
                          "beide Tore ein oder löschen Sie das Ergebnis; es wurde nichts gespeichert.")
        .arg(heimVerein, gastVerein,
             ende ? QStringLiteral("im Endergebnis") : QStringLiteral("im Halbzeitergebnis"),
             (ende ? heim : hzHeim).trimmed(), (ende ? gast : hzGast).trimmed());
}

QString zusatzNachNeunzig(const Spielstand& ende, const QString& zusatz, const Spielstand& neunzig) {
    const bool verlaengert = istZusatz(zusatz, "n.V.") || istZusatz(zusatz, "n.E.");
    // 2:1 after 90 minutes and 2:1 at the end leave no room for "n.V." or "n.E.", so the text is
    // cleared. With 1:1 in both it stays, because a draw does not rule out extra time.
    if (verlaengert && ende.torergebnis() && neunzig.torergebnis() && gleich(neunzig, ende) &&
        neunzig.ToreV1 != neunzig.ToreV2)
        return QString();
    return zusatz;
}

Nebenstaende nebenstaende(const Spielstand& ende, const QString& zusatz, const Spielstand& halbzeit,
                          bool halbzeitGezeigt, const Spielstand& neunzig) {
    const Spielstand kein{KeinErgebnis, KeinErgebnis};
    Nebenstaende r{halbzeit, neunzig, zusatz, {}};
    // Without a final score the 90-minute score always goes, the half-time score only when the
    // user does not see it. Neither is added to `unpassend`, so this removal raises no question.
    if (!ende.torergebnis()) {
        r.neunzig = kein;
        if (!halbzeitGezeigt) r.halbzeit = kein;
        return r;
    }
    bool verlaengerung = istZusatz(zusatz, "n.V."), elfmeter = istZusatz(zusatz, "n.E.");
    if (neunzig.torergebnis()) {
        const bool remis = neunzig.ToreV1 == neunzig.ToreV2;
        // The 90 minutes decided the game: there was no extra time.
        r.zusatz = zusatzNachNeunzig(ende, zusatz, neunzig);
        if (r.zusatz != zusatz) verlaengerung = elfmeter = false;
        // After extra time the 90 minutes must be a draw with no side above the final score: 1:1
        // fits 2:1, 2:2 does not. For "n.E." a draw is enough, and without either text both scores
        // must be equal.
        bool passt = verlaengerung ? remis && hoechstens(neunzig, ende)
                     : elfmeter    ? remis
                                   : gleich(neunzig, ende);
        // A half-time score on display takes precedence: if it is 2:0 and the stored 90 minutes
        // say 1:1, the 90-minute score is the one dropped.
        if (passt && halbzeitGezeigt && halbzeit.torergebnis()) passt = hoechstens(halbzeit, neunzig);
        if (!passt) {
            r.unpassend << QStringLiteral("das Ergebnis nach 90 Minuten ") + neunzig.ergText();
            r.neunzig = kein;
        }
    }
    if (!halbzeitGezeigt && halbzeit.torergebnis()) {
        // The limit for a hidden half-time score is the 90-minute score if it survived, else the
        // final score. For "n.E." without 90 minutes there is no limit and the half-time score
        // stays. Example: 2:0 at half-time against a new 1:1 is dropped and named.
        const Spielstand grenze = r.neunzig.torergebnis() ? r.neunzig : elfmeter ? kein : ende;
        if (grenze.torergebnis() && !hoechstens(halbzeit, grenze)) {
            r.unpassend << QStringLiteral("das Halbzeitergebnis ") + halbzeit.ergText();
            r.halbzeit = kein;
        }
    }
    return r;
}

QString unpassendFrage(const QList<UnpassendesSpiel>& spiele) {
    QStringList zeilen;
    for (const UnpassendesSpiel& s : spiele)
        zeilen << QStringLiteral("Spiel %1 gegen %2, neu %3: %4")
                      .arg(s.heim, s.gast, s.ende.ergText(), s.unpassend.join(QStringLiteral(" und ")));
    return QStringLiteral("Diese gespeicherten Ergebnisse passen nicht mehr zum neuen Endergebnis und werden "
                          "entfernt:\n\n") +
           zeilen.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nWeiter? Bei \"Nein\" bleibt das gespeicherte Ergebnis dieser Spiele.");
}

// Starts from the stored score, so a side that `f` does not mention keeps its value; the last
// entry for a field counts.
Spielstand endeIn(const Felder& f, const Spielstand& gespeichert) {
    Spielstand s = gespeichert;
    for (const auto& [name, wert] : f) {
        if (name == QLatin1String("ToreV1")) s.ToreV1 = wert.toInt();
        if (name == QLatin1String("ToreV2")) s.ToreV2 = wert.toInt();
    }
    return s;
}

QString zusatzIn(const Felder& f, const QString& gespeichert) {
    QString z = gespeichert;
    for (const auto& [name, wert] : f)
        if (name == QLatin1String("Zusatz")) z = wert.toString();
    return z;
}

// Returns true only when a half-time score absent from `f` had to change; changes to the 90
// minutes or the extra text are appended without being reported this way.
bool verborgeneStaende(Felder& f, const Spielstand& halbzeit, const Spielstand& neunzig,
                       const QString& zusatz) {
    bool endeGesetzt = false, hzGezeigt = false;
    Spielstand hz = halbzeit;
    for (const auto& [name, wert] : f) {
        if (name == QLatin1String("ToreV1")) endeGesetzt = true;
        // ToreHzV1 in the list is what marks the half-time score as shown, and its typed values
        // then replace the stored ones in the comparison.
        if (name == QLatin1String("ToreHzV1")) hzGezeigt = true, hz.ToreV1 = wert.toInt();
        if (name == QLatin1String("ToreHzV2")) hz.ToreV2 = wert.toInt();
    }
    // A save that keeps the final result keeps the rest.
    if (!endeGesetzt) return false;
    const QString z = zusatzIn(f, zusatz);
    const Nebenstaende n = nebenstaende(endeIn(f, {}), z, hz, hzGezeigt, neunzig);
    auto setzen = [&f](const char* n1, const char* n2, const Spielstand& s) {
        f.append({QString::fromLatin1(n1), s.ToreV1});
        f.append({QString::fromLatin1(n2), s.ToreV2});
    };
    // Appended behind any earlier Zusatz entry, so zusatzIn on the same list now returns the
    // corrected text.
    if (n.zusatz != z) f.append({QStringLiteral("Zusatz"), n.zusatz});
    if (!gleich(n.neunzig, neunzig)) setzen("Tore90V1", "Tore90V2", n.neunzig);
    if (hzGezeigt || gleich(n.halbzeit, halbzeit)) return false;
    setzen("ToreHzV1", "ToreHzV2", n.halbzeit);
    return true;
}

} // namespace ergebnis
