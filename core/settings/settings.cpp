/*
 * Moves the program's settings between global variables and the first row of the table Ini in
 * StammVerz. One list pairs each column name with the address of its global, and loading, saving
 * and the list of names all run over it, so a new setting needs only one new entry there. The type
 * of the address selects how the column is read and written. IniLaden keeps the values it read and
 * restores them while the file is unchanged; IniSpeichern writes the globals back as one row.
 */
#include "core/settings/settings.h"

#include "core/globals.h"
#include "platform/db/file_state.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

#include <variant>

namespace {

// A type of its own, so that a one-character setting is told apart from the other targets and gets
// its own handling in each visit.
struct Text1 {
    QChar* g; // one character: the first of the field
};
using Target = std::variant<int*, SettingByte*, SettingWord*, bool*, QString*, Text1>;

struct Field {
    // The name must match the column in Ini exactly as the table looks it up; it is converted from
    // Latin-1 at each use.
    const char* name;
    Target global;
};

// Row order of Ini.DB; the fields that no global mirrors are left out.
const QList<Field>& fields() {
    // Built once and never changed, so position i means the same setting throughout the run. The
    // kept values in IniLaden rely on this.
    static const QList<Field> f = {
        {"StaffelPlanID", &AktPlanID},
        {"StaffelPlantyp", Text1{&AktPlanTyp}},
        {"Staffelname", &AktStaffelname},
        {"StaffelSpielzeit", &AktSpielzeit},
        {"StaffelVereine", &AktVereine},
        {"StaffelSpieltage", &AktSpieltage},
        {"StaffelTyp", Text1{&AktStaffelTyp}},
        {"StaffelDreipunkte", &AktDreipunkte},
        {"StaffelKontrolle", &AktKontrolle},
        {"StaffelErsteSpielNr", &AktErsteSpielNr},
        {"PlanDruckSort", &PlanDruckSort},
        {"PlanDruckStrich", &PlanDruckStrich},
        {"PlanDruckDatum", &PlanDruckDatum},
        {"PlanDruckBStriche", &PlanDruckBStriche},
        {"PlanDruckFarbe", &PlanDruckFarbe},
        {"PlanDruckSpTage", &PlanDruckSpTage},
        {"PlanDruckBereich", &PlanDruckBereich},
        {"PlanDruckSchiri", &PlanDruckSchiri},
        {"PlanDruckSchiriNum", &PlanDruckSchiriNum},
        {"PlanDruckUmbruch", &PlanDruckUmbruch},
        {"PlanDruckChrono", &PlanDruckChrono},
        {"SicherungKomplett", &SicherungKomplett},
        {"SicherungStaffel", &SicherungStaffel},
        {"SicherungStamm", &SicherungStamm},
        {"SicherungKomplettDatei", &SicherungKomplettDatei},
        {"SicherungStaffelDatei", &SicherungStaffelDatei},
        {"SicherungStammDatei", &SicherungStammDatei},
        {"StandardGelbSperreNach", &StandardGelbSperreNach},
        {"StandardGelbTest", &StandardGelbTest},
        {"StandardFarbe", &StandardFarbe},
        {"StandardFairplayGelb", &StandardFairplayGelb},
        {"StandardFairplayGR", &StandardFairplayGR},
        {"StandardFairplayRot", &StandardFairplayRot},
        {"StandardFairplayZeit", &StandardFairplayZeit},
        {"StandardDreiPunkte", &StandardDreiPunkte},
        {"StandardHintergrund", &StandardHintergrund},
        {"StandardSchrift", &StandardSchrift},
        {"StandardHintergrundBild", &StandardHintergrundBild},
        {"StandardHintergrundStil", &StandardHintergrundStil},
        {"StandardHintergrundAnzeig", &StandardHintergrundAnzeig},
        {"StandardStartFarbe", &StandardStartFarbe},
        {"StandardEndFarbe", &StandardEndFarbe},
        {"StandardVerlauf", &StandardVerlauf},
        {"StandardVerlaufStil", &StandardVerlaufStil},
        {"StandardEigenerVerein", &StandardEigenerVerein},
        {"StandardTextverarbeitung", &StandardTextverarbeitung},
        {"StandardSchaltFarbe", &StandardSchaltFarbe},
        {"StandardSchaltMaus", &StandardSchaltMaus},
        {"StandardSchaltDruck", &StandardSchaltDruck},
        {"StandardSchaltSchrift", &StandardSchaltSchrift},
        {"TextSpielNr", &TextSpielNr},
        {"TextDatum", &TextDatum},
        {"TextAnstoss", &TextAnstoss},
        {"TextPlatzVor", &TextPlatzVor},
        {"TextGUV", &TextGUV},
        {"TextTorDifferenz", &TextTorDifferenz},
        {"TextSchiri", &TextSchiri},
        {"TextLIndex", &TextLIndex},
        {"ErgTabErgCheck", &ErgTabErgCheck},
        {"ErgTabTabCheck", &ErgTabTabCheck},
        {"HTMLchkTabNach", &HTMLchkTabNach},
        {"HTMLchkEnde", &HTMLchkEnde},
        {"HTMLSpeicherVerz", &HTMLSpeicherVerz},
        {"HTMLSeitenHG", &HTMLSeitenHG},
        {"HTMLTitelHG", &HTMLTitelHG},
        {"HTMLTitel2HG", &HTMLTitel2HG},
        {"HTMLSpaltenHG", &HTMLSpaltenHG},
        {"HTMLDatenHG", &HTMLDatenHG},
        {"HTMLAufsteigerHG", &HTMLAufsteigerHG},
        {"HTMLAbsteigerHG", &HTMLAbsteigerHG},
        {"HTMLRelegationHG", &HTMLRelegationHG},
        {"HTMLEigenerHG", &HTMLEigenerHG},
        {"HTMLBildHG", &HTMLBildHG},
        {"HTMLSeiteTrans", &HTMLSeiteTrans},
        {"HTMLTitelTrans", &HTMLTitelTrans},
        {"HTMLTitel2Trans", &HTMLTitel2Trans},
        {"HTMLSpalteTrans", &HTMLSpalteTrans},
        {"HTMLDatenTrans", &HTMLDatenTrans},
        {"HTMLAufsteigerTrans", &HTMLAufsteigerTrans},
        {"HTMLAbsteigerTrans", &HTMLAbsteigerTrans},
        {"HTMLRelegationTrans", &HTMLRelegationTrans},
        {"HTMLEigenerTrans", &HTMLEigenerTrans},
        {"HTMLFarbeTitel1", &HTMLFarbeTitel1},
        {"HTMLFarbeTitel2", &HTMLFarbeTitel2},
        {"HTMLFarbeSpalte", &HTMLFarbeSpalte},
        {"HTMLFarbeDaten", &HTMLFarbeDaten},
        {"HTMLGroesseTitel1", &HTMLGroesseTitel1},
        {"HTMLGroesseTitel2", &HTMLGroesseTitel2},
        {"HTMLGroesseSpalte", &HTMLGroesseSpalte},
        {"HTMLGroesseDaten", &HTMLGroesseDaten},
        {"HTMLTabBreite", &HTMLTabBreite},
        {"HTMLZeilenHoehe", &HTMLZeilenHoehe},
        {"HTMLZeit", &HTMLZeit},
        {"BerichtHGBild", &BerichtHGBild},
        {"StandardTorDifferenz", &StandardTorDifferenz},
        {"StandardPktTore", &StandardPktTore},
        {"StandardPktVorarbeit", &StandardPktVorarbeit},
        {"HTMLFarbeAufsteiger", &HTMLFarbeAufsteiger},
        {"HTMLFarbeAbSteiger", &HTMLFarbeAbSteiger},
        {"HTMLRelegationAbHG", &HTMLRelegationAbHG},
        {"HTMLFarbeRelegation", &HTMLFarbeRelegation},
        {"HTMLFarbeRelegationAb", &HTMLFarbeRelegationAb},
        {"HTMLFarbeEigener", &HTMLFarbeEigener},
        {"HTMLFarbeTabTitel", &HTMLFarbeTabTitel},
        {"HTMLFarbeTabSpalte", &HTMLFarbeTabSpalte},
        {"HTMLFarbeTabDaten", &HTMLFarbeTabDaten},
        {"HTMLTabTitelHG", &HTMLTabTitelHG},
        {"HTMLTabSpalteHG", &HTMLTabSpalteHG},
        {"HTMLTabDatenHG", &HTMLTabDatenHG},
    };
    return f;
}

// Joins several lambdas into one visitor, with overload resolution choosing the one for the type
// held. Where a generic auto* lambda stands beside one for Text1, the pointers go to the former
// and Text1, being no pointer, to the latter.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
// Lets the compiler deduce the lambda types from the braces, which C++17 does not do for an
// aggregate without this guide.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

// Gives the column names in the order of fields(), limited to those that a global mirrors.
QStringList IniGlobalFelder() {
    QStringList r;
    for (const Field& f : fields())
        r << QString::fromLatin1(f.name);
    return r;
}

// Overwrites every listed global, either from the kept values or from the table. Changes in memory
// that were not saved with IniSpeichern are lost by this call.
void IniLaden() {
    // The values as last read, put back while the file is unchanged: the activation loads the
    // settings every time, and a window may have changed the globals in memory since.
    using Wert = std::variant<int, SettingByte, SettingWord, bool, QString, QChar>;
    // Static, so the values outlast the call and serve the next one.
    static db::KeptRead<QVector<Wert>> kept;
    const QString path = db::tableFilePath(StammVerz, QStringLiteral("Ini"));
    // Taken before the table is read: if the file changes during the reading, the values are kept
    // under the older state and do not pass for the newer one.
    const QVector<db::FileState> stand = db::fileStates({path});
    // ProgVerz is part of the key because the default for BerichtHGBild is built from it, so
    // values kept for another program folder must not match.
    if (const QVector<Wert>* werte = kept.find(path + ProgVerz, stand)) {
        // Entry i was stored from fields()[i], so std::get asks for the very type put in. A
        // mismatch would throw std::bad_variant_access.
        for (int i = 0; i < fields().size(); ++i)
            std::visit(Overloaded{
                           [&](Text1 t) { *t.g = std::get<QChar>(werte->at(i)); },
                           [&](auto* g) { *g = std::get<std::remove_pointer_t<decltype(g)>>(werte->at(i)); },
                       },
                       fields()[i].global);
        return;
    }
    db::Table ini(StammVerz, QStringLiteral("Ini"));
    ini.open();
    ini.first();
    for (const Field& f : fields()) {
        const QString name = QString::fromLatin1(f.name);
        std::visit(Overloaded{
                       [&](int* g) { *g = ini.asInt(name); },
                       // Values outside the global's range are cut to its width.
                       [&](SettingByte* g) { *g = static_cast<SettingByte>(ini.asInt(name)); },
                       [&](SettingWord* g) { *g = static_cast<SettingWord>(ini.asInt(name)); },
                       [&](bool* g) { *g = ini.asBool(name); },
                       [&](QString* g) { *g = ini.asString(name); },
                       [&](Text1 t) {
                           // Only the first character counts: "AB" gives 'A', and an empty field
                           // gives the null character, which IniSpeichern turns back into an empty
                           // string.
                           const QString s = ini.asString(name);
                           *t.g = s.isEmpty() ? QChar() : s.at(0);
                       },
                   },
                   f.global);
    }
    ini.close();
    // Filled in before the values are collected, so the kept copy holds the default too. The table
    // is not changed here, but the next IniSpeichern writes the path into it.
    if (BerichtHGBild.isEmpty()) BerichtHGBild = ProgVerz + QStringLiteral("Platz.JPG");
    // Collected from the globals rather than from the table, so the copy holds the values after
    // cutting and defaulting.
    QVector<Wert> werte;
    werte.reserve(fields().size());
    for (const Field& f : fields())
        std::visit(
            Overloaded{
                [&](Text1 t) { werte << Wert(*t.g); },
                [&](auto* g) { werte << Wert(std::in_place_type<std::remove_pointer_t<decltype(g)>>, *g); },
            },
            f.global);
    kept.keep(path + ProgVerz, stand, werte);
}

// Writes all listed globals, not just changed ones. IniLaden must therefore have run before, or
// the globals' starting values would replace the stored settings. The copy kept by IniLaden is not
// updated here; the changed file state makes the next load read the table again.
void IniSpeichern() {
    db::Table ini(StammVerz, QStringLiteral("Ini"));
    ini.open();
    ini.first();
    ini.edit();
    // The row is posted only after every field was set, so an exception from any of them leads to
    // the cancel below.
    try {
        for (const Field& f : fields()) {
            const QString name = QString::fromLatin1(f.name);
            std::visit(Overloaded{
                           [&](int* g) { ini.setInt(name, *g); },
                           [&](SettingByte* g) { ini.setInt(name, *g); },
                           [&](SettingWord* g) { ini.setInt(name, *g); },
                           [&](bool* g) { ini.setBool(name, *g); },
                           [&](QString* g) { ini.setString(name, *g); },
                           [&](Text1 t) { ini.setString(name, t.g->isNull() ? QString() : QString(*t.g)); },
                       },
                       f.global);
        }
        ini.post();
    } catch (...) {
        // A value the field cannot hold: write nothing rather than half a row.
        ini.cancel();
        // Passed on after the cancel, so the caller learns that nothing was saved.
        throw;
    }
    ini.close();
}

// Turns a day.month.year text into a date; blanks around it are ignored, and empty or unreadable
// text gives an invalid QDate, which the caller has to check with isValid.
QDate SicherungsDatum(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QDate();
    // The strict form comes first, then the one without leading zeros: "05.03.2024" fits the
    // first, "5.3.2024" only the second, and both give 5 March 2024. "31.02.2024" fails both
    // because the day does not exist.
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid()) return d;
    }
    return QDate();
}
