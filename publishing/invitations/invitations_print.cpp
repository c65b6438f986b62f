/*
 * Fills one of two report templates with sender, recipient and game data and runs it. The
 * collective letter is given table locations and selection numbers and reads its games itself,
 * while the other two modes pass the marked game as finished texts. The three text helpers join
 * optional parts so that a missing one leaves no stray separator in front. The template has to be
 * open before tables and formulas are set, and execute comes last.
 */
#include "publishing/invitations/invitations_print.h"

#include "core/print_open.h"
#include "core/globals.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/prompt.h"

#include <QDate>
#include <QLocale>

namespace einladung {

QString TerminText(const QString& datum, const QString& zeit, const QString& platz) {
    // Each part after the date is introduced by ", " even when the date is missing, so that the
    // line of a game without date still reads as the rest of a date line.
    QString text;
    if (!datum.isEmpty()) {
        // The window writes its date cells in exactly this format, so the two have to change
        // together.
        const QDate d = QDate::fromString(datum, QStringLiteral("dd.MM.yyyy"));
        // The German locale is fixed, so weekday and month do not follow the system language:
        // "05.09.2026" becomes "Samstag, 5. September 2026". A text that is no date is passed on
        // as it stands.
        text =
            d.isValid()
                ? QLocale(QLocale::German, QLocale::Germany).toString(d, QStringLiteral("dddd, d. MMMM yyyy"))
                : datum;
    }
    if (!zeit.isEmpty()) text += QStringLiteral(", ") + zeit + QStringLiteral(" Uhr");
    if (!platz.isEmpty()) text += QStringLiteral(", ") + platz;
    return text;
}

QString NameText(const QString& vorname, const QString& name) {
    return vorname.isEmpty() ? name : vorname + QLatin1Char(' ') + name;
}

QString OrtText(const QString& plz, const QString& ort) {
    return plz.isEmpty() ? ort : plz + QLatin1Char(' ') + ort;
}

bool EinladungDrucken(const ui::Asker& fragen, Modus modus, const Auswahl& auswahl, const Einzelspiel& spiel, const Absender& abs,
                      const Empfaenger& an, QObject* owner) {
    // Einzel and Schiedsrichter share a template; the formula "Kenn" below tells them apart.
    const QString vorlage =
        modus == Sammel ? QStringLiteral("ZT6_Einladung.RPT") : QStringLiteral("ZT6_Einladung1.RPT");
    report::Report r(owner);
    // Nothing has been set yet when opening fails, so the early return needs no undoing.
    if (!druck::Oeffnen(fragen, r, vorlage, QStringLiteral("Einladung drucken"),
                        {QStringLiteral("Die Berichtdatei '%1' wurde nicht gefunden !").arg(vorlage),
                         QStringLiteral("Einladung drucken")}))
        return false;
    r.discardSavedData();
    if (modus == Sammel) {
        // The position in this array is the table's index in the report, so the order matters.
        // StVereine fills slots 2 and 3, and Platz follows in slot 4 because it lies in the master
        // directory instead.
        const QString tabellen[] = {QStringLiteral("Spielplan.DB"), QStringLiteral("PlanID.DB"),
                                    QStringLiteral("StVereine.DB"), QStringLiteral("StVereine.DB")};
        for (int i = 0; i < 4; ++i) {
            r.table(i).setPath(SpielplanVerz);
            r.table(i).setName(tabellen[i]);
        }
        r.table(4).setPath(StammVerz);
        r.table(4).setName(QStringLiteral("Platz.DB"));
        // Here "Staffel" is a number, with 0 standing for every competition of the season; in the
        // other template the formula of the same name takes the competition's name as text.
        r.setFormulaNumber(QStringLiteral("Staffel"), auswahl.staffel);
        r.setFormulaNumber(QStringLiteral("Heim"), auswahl.heim);
        r.setFormulaNumber(QStringLiteral("Ausw"), auswahl.ausw);
        r.setFormulaText(QStringLiteral("Spielzeit"), auswahl.saison);
        r.setFormulaText(QStringLiteral("Saison"), auswahl.saison);
    } else {
        r.setFormulaText(QStringLiteral("Staffel"), spiel.staffel);
        r.setFormulaText(QStringLiteral("Spiel"), spiel.heim + QStringLiteral(" - ") + spiel.ausw);
        // Passes 1 for Einzel and 2 for Schiedsrichter, so the values of Modus are part of what
        // the template receives and cannot be renumbered freely.
        r.setFormulaNumber(QStringLiteral("Kenn"), modus);
        r.setFormulaText(QStringLiteral("Termin"), TerminText(spiel.datum, spiel.zeit, spiel.platz));
    }
    r.setFormulaText(QStringLiteral("AbsName"), NameText(abs.vorname, abs.name));
    r.setFormulaText(QStringLiteral("AbsVerein"), abs.verein);
    r.setFormulaText(QStringLiteral("AbsStrasse"), abs.strasse);
    r.setFormulaText(QStringLiteral("AbsOrt"), OrtText(abs.plz, abs.ort));
    r.setFormulaText(QStringLiteral("AbsTelefon"), abs.telefon);
    r.setFormulaText(QStringLiteral("Absfax"), abs.fax);
    r.setFormulaText(QStringLiteral("AbsEmail"), abs.email);
    r.setFormulaText(QStringLiteral("AbsMobil"), abs.mobil);
    r.setFormulaText(QStringLiteral("AdrAnrede"), an.anrede);
    r.setFormulaText(QStringLiteral("AdrName"), NameText(an.vorname, an.name));
    r.setFormulaText(QStringLiteral("AdrVerein"), an.verein);
    r.setFormulaText(QStringLiteral("AdrStrasse"), an.strasse);
    r.setFormulaText(QStringLiteral("AdrOrt"), OrtText(an.plz, an.ort));
    // The comma belongs to the salutation line; without one the formula is set to an empty text,
    // so no lone comma is printed.
    r.setFormulaText(QStringLiteral("Anrede"),
                     an.anredeZeile.isEmpty() ? QString() : an.anredeZeile + QStringLiteral(", "));
    // The return value true tells that the template was opened and run, not that a page was
    // printed.
    r.execute();
    return true;
}

} // namespace einladung
