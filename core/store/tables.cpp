/*
 * Holds the field and index definitions of the master and competition tables and uses them to
 * complete both data folders. StammTabellenAnlegen and StaffelTabellenAnlegen pass their list to
 * createMissing, which finds each table sound, damaged or missing. A sound file is only checked
 * for the indexes of extraIndexes, a damaged one leads to a question, and a missing or given-up
 * one is created. The progress handler, the files already looked at, the good headers and the
 * files the user kept live in function-local statics for the whole run. The handler must be set
 * before the two calls to be told anything.
 */
#include "core/store/tables.h"

#include "core/globals.h"
#include "core/init.h"
#include "core/settings/settings_defaults.h"
#include "platform/db/connection.h"
#include "platform/db/file_state.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/text/file_names.h"
#include "platform/ui/prompt.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <functional>

// clang-format off
QList<db::TableDef> masterTableDefs() {
    using T = db::FieldType;
    // Each entry is a table name, its fields and its indexes. A field is name, type and size, and
    // the size is given for String fields only: AdrPLZ has 7, while an Integer or Date has 0. A
    // field or index changed here reaches newly created files only, because createMissing leaves
    // the layout of a sound file as it is; an index that existing files must get too belongs in
    // extraIndexes. The order of the list is the order in which the tables are checked and the
    // user is asked.
    return {
        {QStringLiteral("Adressen"),
         {{QStringLiteral("AdrLfdNr"), T::AutoInc, 0},
          {QStringLiteral("AdrFirma1"), T::String, 30},
          {QStringLiteral("AdrFirma2"), T::String, 30},
          {QStringLiteral("AdrAbteilung"), T::String, 30},
          {QStringLiteral("AdrVerein"), T::Integer, 0},
          {QStringLiteral("AdrFunktion"), T::String, 20},
          {QStringLiteral("AdrAnrede"), T::String, 5},
          {QStringLiteral("AdrName"), T::String, 30},
          {QStringLiteral("AdrVorname"), T::String, 20},
          {QStringLiteral("AdrStrasse"), T::String, 30},
          {QStringLiteral("AdrPLZ"), T::String, 7},
          {QStringLiteral("AdrOrt"), T::String, 30},
          {QStringLiteral("AdrTelPriv"), T::String, 20},
          {QStringLiteral("AdrTelGesch"), T::String, 20},
          {QStringLiteral("AdrTelFax"), T::String, 20},
          {QStringLiteral("AdrTelMobil"), T::String, 20},
          {QStringLiteral("AdrEMail"), T::String, 40},
          {QStringLiteral("AdrKonto"), T::String, 20},
          {QStringLiteral("AdrBankleitzahl"), T::String, 20},
          {QStringLiteral("AdrBank"), T::String, 30},
          {QStringLiteral("AdrKreis"), T::Integer, 0},
          {QStringLiteral("AdrVerband"), T::Integer, 0},
          {QStringLiteral("AdrBemerk"), T::String, 255}},
         {{QStringLiteral(""), {QStringLiteral("AdrLfdNr")}, true, false},
          {QStringLiteral("IdxNameVorname"), {QStringLiteral("AdrName"), QStringLiteral("AdrVorname")}, false, false}}},
        {QStringLiteral("Anstoss"),
         {{QStringLiteral("Zaehler"), T::AutoInc, 0},
          {QStringLiteral("Bezeichnung"), T::String, 30},
          {QStringLiteral("TagVon1"), T::Smallint, 0},
          {QStringLiteral("TagBis1"), T::Smallint, 0},
          {QStringLiteral("MonatVon1"), T::Smallint, 0},
          {QStringLiteral("MonatBis1"), T::Smallint, 0},
          {QStringLiteral("Zeit1"), T::String, 6},
          {QStringLiteral("TagVon2"), T::Smallint, 0},
          {QStringLiteral("TagBis2"), T::Smallint, 0},
          {QStringLiteral("MonatVon2"), T::Smallint, 0},
          {QStringLiteral("MonatBis2"), T::Smallint, 0},
          {QStringLiteral("Zeit2"), T::String, 6},
          {QStringLiteral("TagVon3"), T::Smallint, 0},
          {QStringLiteral("TagBis3"), T::Smallint, 0},
          {QStringLiteral("MonatVon3"), T::Smallint, 0},
          {QStringLiteral("MonatBis3"), T::Smallint, 0},
          {QStringLiteral("Zeit3"), T::String, 6},
          {QStringLiteral("TagVon4"), T::Smallint, 0},
          {QStringLiteral("TagBis4"), T::Smallint, 0},
          {QStringLiteral("MonatVon4"), T::Smallint, 0},
          {QStringLiteral("MonatBis4"), T::Smallint, 0},
          {QStringLiteral("Zeit4"), T::String, 6},
          {QStringLiteral("TagVon5"), T::Smallint, 0},
          {QStringLiteral("TagBis5"), T::Smallint, 0},
          {QStringLiteral("MonatVon5"), T::Smallint, 0},
          {QStringLiteral("MonatBis5"), T::Smallint, 0},
          {QStringLiteral("Zeit5"), T::String, 6},
          {QStringLiteral("TagVon6"), T::Smallint, 0},
          {QStringLiteral("TagBis6"), T::Smallint, 0},
          {QStringLiteral("MonatVon6"), T::Smallint, 0},
          {QStringLiteral("MonatBis6"), T::Smallint, 0},
          {QStringLiteral("Zeit6"), T::String, 6},
          {QStringLiteral("TagVon7"), T::Smallint, 0},
          {QStringLiteral("TagBis7"), T::Smallint, 0},
          {QStringLiteral("MonatVon7"), T::Smallint, 0},
          {QStringLiteral("MonatBis7"), T::Smallint, 0},
          {QStringLiteral("Zeit7"), T::String, 6},
          {QStringLiteral("TagVon8"), T::Smallint, 0},
          {QStringLiteral("TagBis8"), T::Smallint, 0},
          {QStringLiteral("MonatVon8"), T::Smallint, 0},
          {QStringLiteral("MonatBis8"), T::Smallint, 0},
          {QStringLiteral("Zeit8"), T::String, 6}},
         {{QStringLiteral(""), {QStringLiteral("Zaehler")}, true, false}}},
        {QStringLiteral("Ini"),
         {{QStringLiteral("StaffelPlanID"), T::Smallint, 0},
          {QStringLiteral("StaffelPlantyp"), T::String, 1},
          {QStringLiteral("Staffelname"), T::String, 50},
          {QStringLiteral("StaffelSpielzeit"), T::String, 9},
          {QStringLiteral("StaffelVereine"), T::Smallint, 0},
          {QStringLiteral("StaffelSpieltage"), T::Smallint, 0},
          {QStringLiteral("StaffelTyp"), T::String, 1},
          {QStringLiteral("StaffelDreipunkte"), T::Boolean, 0},
          {QStringLiteral("StaffelKontrolle"), T::Boolean, 0},
          {QStringLiteral("StaffelStart"), T::Boolean, 0},
          {QStringLiteral("StaffelErsteSpielNr"), T::Integer, 0},
          {QStringLiteral("PlanDruckSort"), T::Smallint, 0},
          {QStringLiteral("PlanDruckStrich"), T::Smallint, 0},
          {QStringLiteral("PlanDruckDatum"), T::Smallint, 0},
          {QStringLiteral("PlanDruckBStriche"), T::Smallint, 0},
          {QStringLiteral("PlanDruckFarbe"), T::Smallint, 0},
          {QStringLiteral("PlanDruckSpTage"), T::Smallint, 0},
          {QStringLiteral("PlanDruckBereich"), T::Smallint, 0},
          {QStringLiteral("PlanDruckSchiri"), T::Smallint, 0},
          {QStringLiteral("PlanDruckSchiriNum"), T::Smallint, 0},
          {QStringLiteral("PlanDruckUmbruch"), T::Boolean, 0},
          {QStringLiteral("PlanDruckChrono"), T::Boolean, 0},
          {QStringLiteral("SicherungKomplett"), T::String, 10},
          {QStringLiteral("SicherungStaffel"), T::String, 10},
          {QStringLiteral("SicherungStamm"), T::String, 10},
          {QStringLiteral("SicherungKomplettDatei"), T::String, 120},
          {QStringLiteral("SicherungStaffelDatei"), T::String, 120},
          {QStringLiteral("SicherungStammDatei"), T::String, 120},
          {QStringLiteral("SpielPlanID"), T::Smallint, 0},
          {QStringLiteral("SpielSpielNr"), T::Smallint, 0},
          {QStringLiteral("SpielVerein1"), T::Smallint, 0},
          {QStringLiteral("SpielVerein2"), T::Smallint, 0},
          {QStringLiteral("SpielDatum"), T::Date, 0},
          {QStringLiteral("SpielZeit"), T::String, 6},
          {QStringLiteral("SpielSchiri"), T::String, 10},
          {QStringLiteral("SpielPlatz"), T::String, 10},
          {QStringLiteral("SpielErgebnis"), T::String, 10},
          {QStringLiteral("SpielSpieltag"), T::Smallint, 0},
          {QStringLiteral("StandardGelbSperreNach"), T::Smallint, 0},
          {QStringLiteral("StandardGelbTest"), T::Boolean, 0},
          {QStringLiteral("StandardFarbe"), T::Boolean, 0},
          {QStringLiteral("StandardFairplayGelb"), T::Smallint, 0},
          {QStringLiteral("StandardFairplayGR"), T::Smallint, 0},
          {QStringLiteral("StandardFairplayRot"), T::Smallint, 0},
          {QStringLiteral("StandardFairplayZeit"), T::Smallint, 0},
          {QStringLiteral("StandardDreiPunkte"), T::Boolean, 0},
          {QStringLiteral("StandardHintergrund"), T::Integer, 0},
          {QStringLiteral("StandardSchrift"), T::Integer, 0},
          {QStringLiteral("StandardHintergrundBild"), T::String, 120},
          {QStringLiteral("StandardHintergrundStil"), T::Smallint, 0},
          {QStringLiteral("StandardHintergrundAnzeig"), T::Smallint, 0},
          {QStringLiteral("StandardStartFarbe"), T::Integer, 0},
          {QStringLiteral("StandardEndFarbe"), T::Integer, 0},
          {QStringLiteral("StandardVerlauf"), T::Smallint, 0},
          {QStringLiteral("StandardVerlaufStil"), T::Smallint, 0},
          {QStringLiteral("StandardEigenerVerein"), T::Integer, 0},
          {QStringLiteral("StandardTextverarbeitung"), T::String, 120},
          {QStringLiteral("StandardSchaltFarbe"), T::Integer, 0},
          {QStringLiteral("StandardSchaltMaus"), T::Integer, 0},
          {QStringLiteral("StandardSchaltDruck"), T::Integer, 0},
          {QStringLiteral("StandardSchaltSchrift"), T::Integer, 0},
          {QStringLiteral("TextSpielNr"), T::Boolean, 0},
          {QStringLiteral("TextDatum"), T::Boolean, 0},
          {QStringLiteral("TextAnstoss"), T::Boolean, 0},
          {QStringLiteral("TextPlatzVor"), T::Boolean, 0},
          {QStringLiteral("TextGUV"), T::Boolean, 0},
          {QStringLiteral("TextTorDifferenz"), T::Boolean, 0},
          {QStringLiteral("TextSchiri"), T::Boolean, 0},
          {QStringLiteral("TextLIndex"), T::Smallint, 0},
          {QStringLiteral("ErgTabErgCheck"), T::Smallint, 0},
          {QStringLiteral("ErgTabTabCheck"), T::Smallint, 0},
          {QStringLiteral("HTMLchkTabNach"), T::Smallint, 0},
          {QStringLiteral("HTMLchkEnde"), T::Smallint, 0},
          {QStringLiteral("HTMLSpeicherVerz"), T::String, 120},
          {QStringLiteral("HTMLSeitenHG"), T::Integer, 0},
          {QStringLiteral("HTMLTitelHG"), T::Integer, 0},
          {QStringLiteral("HTMLTitel2HG"), T::Integer, 0},
          {QStringLiteral("HTMLSpaltenHG"), T::Integer, 0},
          {QStringLiteral("HTMLDatenHG"), T::Integer, 0},
          {QStringLiteral("HTMLAufsteigerHG"), T::Integer, 0},
          {QStringLiteral("HTMLAbsteigerHG"), T::Integer, 0},
          {QStringLiteral("HTMLRelegationHG"), T::Integer, 0},
          {QStringLiteral("HTMLEigenerHG"), T::Integer, 0},
          {QStringLiteral("HTMLBildHG"), T::String, 120},
          {QStringLiteral("HTMLSeiteTrans"), T::Boolean, 0},
          {QStringLiteral("HTMLTitelTrans"), T::Boolean, 0},
          {QStringLiteral("HTMLTitel2Trans"), T::Boolean, 0},
          {QStringLiteral("HTMLSpalteTrans"), T::Boolean, 0},
          {QStringLiteral("HTMLDatenTrans"), T::Boolean, 0},
          {QStringLiteral("HTMLAufsteigerTrans"), T::Boolean, 0},
          {QStringLiteral("HTMLAbsteigerTrans"), T::Boolean, 0},
          {QStringLiteral("HTMLRelegationTrans"), T::Boolean, 0},
          {QStringLiteral("HTMLEigenerTrans"), T::Boolean, 0},
          {QStringLiteral("HTMLFarbeTitel1"), T::Integer, 0},
          {QStringLiteral("HTMLFarbeTitel2"), T::Integer, 0},
          {QStringLiteral("HTMLFarbeSpalte"), T::Integer, 0},
          {QStringLiteral("HTMLFarbeDaten"), T::Integer, 0},
          {QStringLiteral("HTMLGroesseTitel1"), T::Smallint, 0},
          {QStringLiteral("HTMLGroesseTitel2"), T::Smallint, 0},
          {QStringLiteral("HTMLGroesseSpalte"), T::Smallint, 0},
          {QStringLiteral("HTMLGroesseDaten"), T::Smallint, 0},
          {QStringLiteral("HTMLTabBreite"), T::Smallint, 0},
          {QStringLiteral("HTMLZeilenHoehe"), T::Smallint, 0},
          {QStringLiteral("HTMLZeit"), T::Boolean, 0},
          {QStringLiteral("BerichtHGBild"), T::String, 255},
          {QStringLiteral("StandardTorDifferenz"), T::Boolean, 0},
          {QStringLiteral("LetzteSpNrFreundschaft"), T::Integer, 0},
          {QStringLiteral("StandardPktTore"), T::Smallint, 0},
          {QStringLiteral("StandardPktVorarbeit"), T::Smallint, 0},
          {QStringLiteral("HTMLFarbeAufsteiger"), T::Integer, 0},
          {QStringLiteral("HTMLFarbeAbSteiger"), T::Integer, 0},
          {QStringLiteral("HTMLRelegationAbHG"), T::Integer, 0},
          {QStringLiteral("HTMLFarbeRelegation"), T::Integer, 0},
          {QStringLiteral("HTMLFarbeRelegationAb"), T::Integer, 0},
          {QStringLiteral("HTMLFarbeEigener"), T::Integer, 0},
          {QStringLiteral("HTMLFarbeTabTitel"), T::Integer, 0},
          {QStringLiteral("HTMLFarbeTabSpalte"), T::Integer, 0},
          {QStringLiteral("HTMLFarbeTabDaten"), T::Integer, 0},
          {QStringLiteral("HTMLTabTitelHG"), T::Integer, 0},
          {QStringLiteral("HTMLTabSpalteHG"), T::Integer, 0},
          {QStringLiteral("HTMLTabDatenHG"), T::Integer, 0}},
         {}},
        {QStringLiteral("Katalog"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("Nummer"), T::String, 10},
          {QStringLiteral("Kat1"), T::Currency, 0},
          {QStringLiteral("Kat2"), T::Currency, 0},
          {QStringLiteral("Kat3"), T::Currency, 0},
          {QStringLiteral("Text1"), T::String, 255},
          {QStringLiteral("KurzText"), T::String, 255},
          {QStringLiteral("Rubrik"), T::Integer, 0},
          {QStringLiteral("Kat1Euro"), T::Currency, 0},
          {QStringLiteral("Kat2Euro"), T::Currency, 0},
          {QStringLiteral("Kat3Euro"), T::Currency, 0}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false}}},
        {QStringLiteral("Kreise"),
         {{QStringLiteral("KrLfdNr"), T::AutoInc, 0},
          {QStringLiteral("Nummer"), T::String, 12},
          {QStringLiteral("Name"), T::String, 60},
          {QStringLiteral("Strasse"), T::String, 30},
          {QStringLiteral("PLZ"), T::String, 7},
          {QStringLiteral("Ort"), T::String, 30},
          {QStringLiteral("Telefon"), T::String, 20},
          {QStringLiteral("Telefax"), T::String, 20},
          {QStringLiteral("EMail"), T::String, 40},
          {QStringLiteral("Internet"), T::String, 40},
          {QStringLiteral("Verband"), T::Integer, 0}},
         {{QStringLiteral(""), {QStringLiteral("KrLfdNr")}, true, false},
          {QStringLiteral("IdxLfdNr"), {QStringLiteral("KrLfdNr")}, false, true},
          {QStringLiteral("IdxName"), {QStringLiteral("Name")}, false, false},
          {QStringLiteral("IdxVerband"), {QStringLiteral("Verband")}, false, false}}},
        {QStringLiteral("Platz"),
         {{QStringLiteral("PlLfdNr"), T::AutoInc, 0},
          {QStringLiteral("PlNummer"), T::String, 20},
          {QStringLiteral("PlBezeichnung"), T::String, 50},
          {QStringLiteral("PlVerein"), T::Integer, 0},
          {QStringLiteral("PlStrasse"), T::String, 20},
          {QStringLiteral("PlPLZ"), T::String, 7},
          {QStringLiteral("PlOrt"), T::String, 30},
          {QStringLiteral("PlAName"), T::String, 30},
          {QStringLiteral("PlAVorname"), T::String, 20},
          {QStringLiteral("PlAStrasse"), T::String, 30},
          {QStringLiteral("PlAPLZ"), T::String, 7},
          {QStringLiteral("PlAOrt"), T::String, 30},
          {QStringLiteral("PlATelPriv"), T::String, 20},
          {QStringLiteral("PlATelGesch"), T::String, 20},
          {QStringLiteral("PlATelFax"), T::String, 20},
          {QStringLiteral("PlATelMobil"), T::String, 20},
          {QStringLiteral("PlEMail"), T::String, 40}},
         {{QStringLiteral(""), {QStringLiteral("PlLfdNr")}, true, false},
          {QStringLiteral("IdxName"), {QStringLiteral("PlBezeichnung")}, false, false},
          {QStringLiteral("IdxVerein"), {QStringLiteral("PlVerein")}, false, false}}},
        {QStringLiteral("Schiri"),
         {{QStringLiteral("SRLfdNr"), T::AutoInc, 0},
          {QStringLiteral("SRNummer"), T::String, 15},
          {QStringLiteral("SRAnrede"), T::String, 5},
          {QStringLiteral("SRName"), T::String, 30},
          {QStringLiteral("SRVorname"), T::String, 20},
          {QStringLiteral("SRStrasse"), T::String, 30},
          {QStringLiteral("SRPLZ"), T::String, 7},
          {QStringLiteral("SROrt"), T::String, 30},
          {QStringLiteral("SRTelefon1"), T::String, 20},
          {QStringLiteral("SRTelefon2"), T::String, 20},
          {QStringLiteral("SRTelefax"), T::String, 20},
          {QStringLiteral("SRTelMobil"), T::String, 20},
          {QStringLiteral("SREMail"), T::String, 40},
          {QStringLiteral("SRVerband"), T::Integer, 0},
          {QStringLiteral("SRKreis"), T::Integer, 0},
          {QStringLiteral("SRVerein"), T::Integer, 0},
          {QStringLiteral("SRVerein1"), T::Integer, 0},
          {QStringLiteral("SRVerein1Von"), T::String, 10},
          {QStringLiteral("SRVerein1Bis"), T::String, 10},
          {QStringLiteral("SRVerein2"), T::Integer, 0},
          {QStringLiteral("SRVerein2Von"), T::String, 10},
          {QStringLiteral("SRVerein2Bis"), T::String, 10},
          {QStringLiteral("SRVerein3"), T::Integer, 0},
          {QStringLiteral("SRVerein3Von"), T::String, 10},
          {QStringLiteral("SRVerein3Bis"), T::String, 10},
          {QStringLiteral("SRVerein4"), T::Integer, 0},
          {QStringLiteral("SRVerein4Von"), T::String, 10},
          {QStringLiteral("SRVerein4Bis"), T::String, 10},
          {QStringLiteral("SRVerein5"), T::Integer, 0},
          {QStringLiteral("SRVerein5Von"), T::String, 10},
          {QStringLiteral("SRVerein5Bis"), T::String, 10},
          {QStringLiteral("SRGebDat"), T::Date, 0},
          {QStringLiteral("SREhrung"), T::Smallint, 0},
          {QStringLiteral("SRAktiv"), T::Boolean, 0},
          {QStringLiteral("SRSchiriSeit"), T::Date, 0}},
         {{QStringLiteral(""), {QStringLiteral("SRLfdNr")}, true, false},
          {QStringLiteral("IdxSRNummer"), {QStringLiteral("SRNummer")}, false, false},
          {QStringLiteral("IdxNameVorname"), {QStringLiteral("SRName"), QStringLiteral("SRVorname")}, false, false}}},
        {QStringLiteral("Spielart"),
         {{QStringLiteral("Zaehler"), T::AutoInc, 0},
          {QStringLiteral("Nr"), T::Smallint, 0},
          {QStringLiteral("Bezeichnung"), T::String, 30}},
         {}},
        {QStringLiteral("Spieler"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("Passnummer"), T::String, 12},
          {QStringLiteral("Verein"), T::Integer, 0},
          {QStringLiteral("Name"), T::String, 30},
          {QStringLiteral("Vorname"), T::String, 20},
          {QStringLiteral("GebDat"), T::Date, 0},
          {QStringLiteral("SpielBerPflicht"), T::Date, 0},
          {QStringLiteral("SpielBerFreund"), T::Date, 0},
          {QStringLiteral("Aktiv"), T::Boolean, 0},
          {QStringLiteral("Strasse"), T::String, 30},
          {QStringLiteral("PLZ"), T::String, 7},
          {QStringLiteral("Ort"), T::String, 30},
          {QStringLiteral("Telefon1"), T::String, 20},
          {QStringLiteral("Telefon2"), T::String, 20},
          {QStringLiteral("TelMobil"), T::String, 20},
          {QStringLiteral("Telefax"), T::String, 20},
          {QStringLiteral("EMail"), T::String, 40},
          {QStringLiteral("SpBerEnde"), T::Date, 0}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false},
          {QStringLiteral("IdxLfdNr"), {QStringLiteral("LfdNr")}, false, false},
          {QStringLiteral("IdxVerein"), {QStringLiteral("Verein")}, false, false},
          {QStringLiteral("IdxNameVorname"), {QStringLiteral("Name"), QStringLiteral("Vorname")}, false, false},
          {QStringLiteral("IdxPassnummer"), {QStringLiteral("Passnummer")}, false, false}}},
        {QStringLiteral("Torart"),
         {{QStringLiteral("TNr"), T::AutoInc, 0},
          {QStringLiteral("Torart"), T::String, 20}},
         {}},
        {QStringLiteral("Verband"),
         {{QStringLiteral("VerbLfdNr"), T::AutoInc, 0},
          {QStringLiteral("VERBAND"), T::String, 60},
          {QStringLiteral("STRASSE"), T::String, 30},
          {QStringLiteral("PLZ"), T::String, 7},
          {QStringLiteral("ORT"), T::String, 30},
          {QStringLiteral("TELEFON"), T::String, 20},
          {QStringLiteral("TELAFAX"), T::String, 20},
          {QStringLiteral("EMail"), T::String, 40},
          {QStringLiteral("Internet"), T::String, 40}},
         {{QStringLiteral(""), {QStringLiteral("VerbLfdNr")}, true, false},
          {QStringLiteral("IdxLfdNr"), {QStringLiteral("VerbLfdNr")}, false, false},
          {QStringLiteral("IdxName"), {QStringLiteral("VERBAND")}, false, false}}},
        {QStringLiteral("Vereine"),
         {{QStringLiteral("VLfdNr"), T::AutoInc, 0},
          {QStringLiteral("VNr"), T::String, 20},
          {QStringLiteral("VereinName"), T::String, 30},
          {QStringLiteral("Trikot1"), T::String, 20},
          {QStringLiteral("Sortier"), T::String, 20},
          {QStringLiteral("VAnrede"), T::String, 5},
          {QStringLiteral("VName"), T::String, 30},
          {QStringLiteral("VVorname"), T::String, 20},
          {QStringLiteral("VStrasse"), T::String, 30},
          {QStringLiteral("VOrt"), T::String, 30},
          {QStringLiteral("VPLZ"), T::String, 7},
          {QStringLiteral("VTelClub"), T::String, 20},
          {QStringLiteral("VTelPriv"), T::String, 20},
          {QStringLiteral("VTelGesch"), T::String, 20},
          {QStringLiteral("VTelMobil"), T::String, 20},
          {QStringLiteral("VTelFax"), T::String, 20},
          {QStringLiteral("VEMail"), T::String, 40},
          {QStringLiteral("PAnrede"), T::String, 5},
          {QStringLiteral("PName"), T::String, 30},
          {QStringLiteral("PVorname"), T::String, 20},
          {QStringLiteral("PStrasse"), T::String, 30},
          {QStringLiteral("PPLZ"), T::String, 7},
          {QStringLiteral("POrt"), T::String, 30},
          {QStringLiteral("PTelPriv"), T::String, 20},
          {QStringLiteral("PTelGesch"), T::String, 20},
          {QStringLiteral("PTelMobil"), T::String, 20},
          {QStringLiteral("PTelFax"), T::String, 20},
          {QStringLiteral("PEMail"), T::String, 40},
          {QStringLiteral("PFunktion"), T::String, 30},
          {QStringLiteral("PFunktionSeit"), T::String, 20},
          {QStringLiteral("Aktiv"), T::Boolean, 0},
          {QStringLiteral("VKreis"), T::Integer, 0},
          {QStringLiteral("VVerband"), T::Integer, 0},
          {QStringLiteral("VTelClubHeim"), T::String, 20},
          {QStringLiteral("SortFeld"), T::String, 50}},
         {{QStringLiteral(""), {QStringLiteral("VLfdNr")}, true, false},
          {QStringLiteral("IdxVereinName"), {QStringLiteral("VereinName")}, false, false},
          {QStringLiteral("IdxVNr"), {QStringLiteral("VNr")}, false, false},
          {QStringLiteral("IdxLfdNr"), {QStringLiteral("VLfdNr")}, false, false},
          {QStringLiteral("IdxVKreis"), {QStringLiteral("VKreis")}, false, false}}},
        {QStringLiteral("Vereine2"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("VNr"), T::Integer, 0},
          {QStringLiteral("Anrede"), T::String, 5},
          {QStringLiteral("Name"), T::String, 30},
          {QStringLiteral("Vorname"), T::String, 20},
          {QStringLiteral("Strasse"), T::String, 30},
          {QStringLiteral("PLZ"), T::String, 7},
          {QStringLiteral("Ort"), T::String, 30},
          {QStringLiteral("TelPriv"), T::String, 20},
          {QStringLiteral("TelGesch"), T::String, 20},
          {QStringLiteral("TelMobil"), T::String, 20},
          {QStringLiteral("TelFax"), T::String, 20},
          {QStringLiteral("EMail"), T::String, 40},
          {QStringLiteral("Funktion"), T::String, 30},
          {QStringLiteral("FunktionSeit"), T::String, 10}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false},
          {QStringLiteral("IdxName"), {QStringLiteral("Name"), QStringLiteral("Vorname")}, false, false}}},
    };
}

// The tables of the competition folder, in the same form as the master tables. Their names must
// not clash with those of the master list, because tableDef searches both by name alone and would
// return the master table. They are created without rows, so a table here that needs a first row
// would have to get it elsewhere.
QList<db::TableDef> competitionTableDefs() {
    using T = db::FieldType;
    // Except for AufText and the table PlanID itself, whose key is IDNr, each table carries a
    // PlanID field. It also leads the indexes of several fields, so that the rows of one
    // competition lie together: IdxPlanIDSpielNr finds one game by both fields, and all games of a
    // competition by the first alone. Memo fields have a size here too, 240 for Grund and 1 for
    // BText.
    return {
        {QStringLiteral("Anforderung"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("SpielerStamm"), T::Integer, 0},
          {QStringLiteral("VereinStaff"), T::Integer, 0},
          {QStringLiteral("Datum"), T::Date, 0},
          {QStringLiteral("Frist"), T::Date, 0},
          {QStringLiteral("Bild"), T::Boolean, 0},
          {QStringLiteral("Pass"), T::Boolean, 0},
          {QStringLiteral("Erledigt"), T::Boolean, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("SpielNr"), T::Integer, 0}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false},
          {QStringLiteral("IdxPlanIDSpielNrSpielerNr"), {QStringLiteral("PlanID"), QStringLiteral("SpielNr"), QStringLiteral("SpielerStamm")}, false, false}}},
        {QStringLiteral("AufText"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("Text"), T::String, 255}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false}}},
        {QStringLiteral("Auswechslungen"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("SpielNr"), T::Integer, 0},
          {QStringLiteral("Minute"), T::Smallint, 0},
          {QStringLiteral("HeimAusw"), T::Boolean, 0},
          {QStringLiteral("SpStammEin"), T::Integer, 0},
          {QStringLiteral("SpStaffEin"), T::Integer, 0},
          {QStringLiteral("SpStammAus"), T::Integer, 0},
          {QStringLiteral("SpStaffAus"), T::Integer, 0},
          {QStringLiteral("VereinStamm"), T::Integer, 0},
          {QStringLiteral("VereinStaff"), T::Smallint, 0}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false},
          {QStringLiteral("IdxPlanIDSpielNr"), {QStringLiteral("PlanID"), QStringLiteral("SpielNr")}, false, false}}},
        {QStringLiteral("Bericht"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("BerichtLfdNr"), T::Smallint, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("SpielNr"), T::Integer, 0},
          {QStringLiteral("SpielerNr"), T::Integer, 0},
          {QStringLiteral("VereinStamm"), T::Integer, 0},
          {QStringLiteral("VereinStaff"), T::Integer, 0},
          {QStringLiteral("Spielzeit"), T::String, 9},
          {QStringLiteral("Rueckennummer"), T::Smallint, 0},
          {QStringLiteral("Eingesetzt"), T::Boolean, 0},
          {QStringLiteral("Eingewechselt"), T::Boolean, 0},
          {QStringLiteral("Ausgewechselt"), T::Boolean, 0},
          {QStringLiteral("SpielFuehrer"), T::Boolean, 0},
          {QStringLiteral("Gelb"), T::Boolean, 0},
          {QStringLiteral("GelbRot"), T::Boolean, 0},
          {QStringLiteral("Rot"), T::Boolean, 0},
          {QStringLiteral("Zeit"), T::Boolean, 0},
          {QStringLiteral("Tore"), T::Smallint, 0},
          {QStringLiteral("PassFehlt"), T::Boolean, 0},
          {QStringLiteral("BildFehlt"), T::Boolean, 0},
          {QStringLiteral("PassAnforderung"), T::Boolean, 0},
          {QStringLiteral("Spielberechtigt"), T::Boolean, 0},
          {QStringLiteral("HeimAusw"), T::String, 1},
          {QStringLiteral("Gesperrt"), T::Boolean, 0},
          {QStringLiteral("MinutenGespielt"), T::Integer, 0},
          {QStringLiteral("Links"), T::Smallint, 0},
          {QStringLiteral("Oben"), T::Smallint, 0},
          {QStringLiteral("Nr"), T::Smallint, 0},
          {QStringLiteral("Farbe"), T::Integer, 0},
          {QStringLiteral("SchriftFarbe"), T::Integer, 0},
          {QStringLiteral("MinAus"), T::Smallint, 0},
          {QStringLiteral("MinEin"), T::Smallint, 0},
          {QStringLiteral("MinRot"), T::Smallint, 0},
          {QStringLiteral("MinGR"), T::Smallint, 0},
          {QStringLiteral("MinVerletzt"), T::Smallint, 0},
          {QStringLiteral("GrundRot"), T::String, 20},
          {QStringLiteral("Vorarbeit"), T::Smallint, 0}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false},
          {QStringLiteral("IdxGrafBericht"), {QStringLiteral("PlanID"), QStringLiteral("SpielNr"), QStringLiteral("VereinStaff"), QStringLiteral("Nr")}, false, false},
          {QStringLiteral("IdxPlanIdSpielNrSpielerNr"), {QStringLiteral("PlanID"), QStringLiteral("SpielNr"), QStringLiteral("SpielerNr")}, false, false}}},
        {QStringLiteral("ZRV_Urteile"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("ULfdNr"), T::Integer, 0},
          {QStringLiteral("Urteil"), T::Boolean, 0},
          {QStringLiteral("UNummer"), T::String, 12},
          {QStringLiteral("UDatum"), T::Date, 0},
          {QStringLiteral("SpielerNr"), T::Integer, 0},
          {QStringLiteral("Spielername"), T::String, 40},
          {QStringLiteral("Passnummer"), T::String, 12},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("Staffelname"), T::String, 30},
          {QStringLiteral("Spielzeit"), T::String, 9},
          {QStringLiteral("SpielNr"), T::Integer, 0},
          {QStringLiteral("Spieldatum"), T::Date, 0},
          {QStringLiteral("Spielart"), T::String, 1},
          {QStringLiteral("Spiel"), T::String, 60},
          {QStringLiteral("VereinStamm"), T::Integer, 0},
          {QStringLiteral("VNr"), T::String, 20},
          {QStringLiteral("VereinStaff"), T::Integer, 0},
          {QStringLiteral("Verein"), T::String, 30},
          {QStringLiteral("VereinHeim"), T::String, 30},
          {QStringLiteral("VereinAusw"), T::String, 30},
          {QStringLiteral("Verein1Staff"), T::Smallint, 0},
          {QStringLiteral("Verein2Staff"), T::Smallint, 0},
          {QStringLiteral("Absendetag"), T::Date, 0},
          {QStringLiteral("Frist"), T::Date, 0},
          {QStringLiteral("SperreVon"), T::Date, 0},
          {QStringLiteral("SperreBis"), T::Date, 0},
          {QStringLiteral("SperreSpiele"), T::Smallint, 0},
          {QStringLiteral("StrafeDM"), T::Currency, 0},
          {QStringLiteral("StrafeEuro"), T::Currency, 0},
          {QStringLiteral("KostenDM"), T::Currency, 0},
          {QStringLiteral("KostenEuro"), T::Currency, 0},
          {QStringLiteral("KostenGesamtDM"), T::Currency, 0},
          {QStringLiteral("KostenGesamtEuro"), T::Currency, 0},
          {QStringLiteral("Grund"), T::Memo, 240},
          {QStringLiteral("SpieleNochGesperrt"), T::Smallint, 0},
          {QStringLiteral("Sperrstrafe"), T::Smallint, 0},
          {QStringLiteral("WochMon"), T::Smallint, 0},
          {QStringLiteral("Spruchkammer"), T::String, 20},
          {QStringLiteral("Vorsitz"), T::String, 30},
          {QStringLiteral("Beisitzer"), T::String, 60},
          {QStringLiteral("Stb1"), T::Smallint, 0},
          {QStringLiteral("Stb2"), T::Smallint, 0},
          {QStringLiteral("Stb3"), T::Smallint, 0},
          {QStringLiteral("Stb4"), T::Smallint, 0},
          {QStringLiteral("Erledigt"), T::Boolean, 0},
          {QStringLiteral("Gedruckt"), T::Boolean, 0}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false},
          {QStringLiteral("IdxPlanIdVereinStaff"), {QStringLiteral("PlanID"), QStringLiteral("VereinStaff")}, false, false},
          {QStringLiteral("IdxPlanIdSpielerNr"), {QStringLiteral("PlanID"), QStringLiteral("SpielerNr")}, false, false}}},
        {QStringLiteral("Ewig"),
         {{QStringLiteral("EwigeTabelle"), T::String, 30},
          {QStringLiteral("PlanID"), T::Integer, 0}},
         {}},
        {QStringLiteral("Fairverein"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("Spieltag"), T::Smallint, 0},
          {QStringLiteral("VStaff"), T::Smallint, 0},
          {QStringLiteral("Gelb"), T::Smallint, 0},
          {QStringLiteral("GR"), T::Smallint, 0},
          {QStringLiteral("Rot"), T::Smallint, 0},
          {QStringLiteral("Zeit"), T::Smallint, 0}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false},
          {QStringLiteral("IdxPlanIDSpieltagVStaff"), {QStringLiteral("PlanID"), QStringLiteral("Spieltag"), QStringLiteral("VStaff")}, false, false}}},
        {QStringLiteral("GelbSperren"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("SpielNr"), T::Smallint, 0},
          {QStringLiteral("SpielerStamm"), T::Integer, 0},
          {QStringLiteral("SpielerName"), T::String, 40},
          {QStringLiteral("VereinStamm"), T::Integer, 0},
          {QStringLiteral("VereinStaff"), T::Integer, 0},
          {QStringLiteral("Verein"), T::String, 30},
          {QStringLiteral("AnzahlGelb"), T::Smallint, 0},
          {QStringLiteral("Erledigt"), T::Boolean, 0},
          {QStringLiteral("AusgesetztSpielNr"), T::Smallint, 0},
          {QStringLiteral("Saison"), T::String, 9}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false}}},
        {QStringLiteral("PlanID"),
         {{QStringLiteral("IDNr"), T::AutoInc, 0},
          {QStringLiteral("Bezeichnung"), T::String, 50},
          {QStringLiteral("Vereine"), T::Smallint, 0},
          {QStringLiteral("Spieltage"), T::Smallint, 0},
          {QStringLiteral("Kontrolle"), T::Boolean, 0},
          {QStringLiteral("Spielzeit"), T::String, 9},
          {QStringLiteral("Erstellt"), T::Date, 0},
          {QStringLiteral("PlanTyp"), T::String, 1},
          {QStringLiteral("StaffelTyp"), T::String, 1},
          {QStringLiteral("Dreipunkte"), T::Boolean, 0},
          {QStringLiteral("Spieldauer"), T::Smallint, 0},
          {QStringLiteral("Archiv"), T::Boolean, 0},
          {QStringLiteral("ErsteSpielNr"), T::Integer, 0},
          {QStringLiteral("Aufsteiger"), T::Smallint, 0},
          {QStringLiteral("Absteiger"), T::Smallint, 0},
          {QStringLiteral("EndeText"), T::String, 255},
          {QStringLiteral("Altersstufe"), T::Smallint, 0},
          {QStringLiteral("Spielklasse"), T::Smallint, 0},
          {QStringLiteral("Geschlecht"), T::String, 1},
          {QStringLiteral("AnzSpiele"), T::Smallint, 0},
          {QStringLiteral("Relegation"), T::Smallint, 0},
          {QStringLiteral("RelegationAbstieg"), T::Smallint, 0},
          {QStringLiteral("Tordifferenz"), T::Boolean, 0}},
         {{QStringLiteral(""), {QStringLiteral("IDNr")}, true, false}}},
        {QStringLiteral("PSpielFrei"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("Runde"), T::Smallint, 0},
          {QStringLiteral("VereinStaff"), T::Integer, 0},
          {QStringLiteral("VereinStamm"), T::Integer, 0}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false}}},
        {QStringLiteral("Sperren"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("ULfdNr"), T::Integer, 0},
          {QStringLiteral("UNummer"), T::String, 12},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("SpielerNr"), T::Integer, 0},
          {QStringLiteral("SpielNr"), T::Integer, 0},
          {QStringLiteral("Datum"), T::Date, 0},
          {QStringLiteral("Spiel"), T::String, 50}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false},
          {QStringLiteral("IdxDatum"), {QStringLiteral("Datum")}, false, false}}},
        {QStringLiteral("Spielplan"),
         {{QStringLiteral("Zaehler"), T::AutoInc, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("Spieltag"), T::Smallint, 0},
          {QStringLiteral("Verein1"), T::Smallint, 0},
          {QStringLiteral("Verein2"), T::Smallint, 0},
          {QStringLiteral("Verein1Stamm"), T::Integer, 0},
          {QStringLiteral("Verein2Stamm"), T::Integer, 0},
          {QStringLiteral("ToreV1"), T::Smallint, 0},
          {QStringLiteral("ToreV2"), T::Smallint, 0},
          {QStringLiteral("Tore90V1"), T::Smallint, 0},
          {QStringLiteral("Tore90V2"), T::Smallint, 0},
          {QStringLiteral("ToreHzV1"), T::Smallint, 0},
          {QStringLiteral("ToreHzV2"), T::Smallint, 0},
          {QStringLiteral("SchiriNr"), T::Integer, 0},
          {QStringLiteral("PlatzNr"), T::Integer, 0},
          {QStringLiteral("Linie1"), T::Smallint, 0},
          {QStringLiteral("Linie2"), T::Smallint, 0},
          {QStringLiteral("Datum"), T::Date, 0},
          {QStringLiteral("DatumAngesetzt"), T::Date, 0},
          {QStringLiteral("Zeit"), T::String, 5},
          {QStringLiteral("Wertung"), T::Boolean, 0},
          {QStringLiteral("WertDruck"), T::Boolean, 0},
          {QStringLiteral("ErgText"), T::String, 9},
          {QStringLiteral("Zusatz"), T::String, 10},
          {QStringLiteral("SpielNr"), T::Integer, 0},
          {QStringLiteral("SpielNrRueck"), T::Integer, 0},
          {QStringLiteral("SchiriKosten"), T::Currency, 0},
          {QStringLiteral("Zuschauer"), T::Integer, 0},
          {QStringLiteral("FPGelbHeim"), T::Smallint, 0},
          {QStringLiteral("FPGRHeim"), T::Smallint, 0},
          {QStringLiteral("FPRotHeim"), T::Smallint, 0},
          {QStringLiteral("FPZeitHeim"), T::Smallint, 0},
          {QStringLiteral("FPExtraHeim"), T::Smallint, 0},
          {QStringLiteral("FPGelbAusw"), T::Smallint, 0},
          {QStringLiteral("FPGRAusw"), T::Smallint, 0},
          {QStringLiteral("FPRotAusw"), T::Smallint, 0},
          {QStringLiteral("FPZeitAusw"), T::Smallint, 0},
          {QStringLiteral("FPExtraAusw"), T::Smallint, 0},
          {QStringLiteral("WertOpt"), T::Boolean, 0},
          {QStringLiteral("ToreV1Orig"), T::Smallint, 0},
          {QStringLiteral("ToreV2Orig"), T::Smallint, 0},
          {QStringLiteral("ToreV1Wert"), T::Smallint, 0},
          {QStringLiteral("GToreV1Wert"), T::Smallint, 0},
          {QStringLiteral("ToreV2Wert"), T::Smallint, 0},
          {QStringLiteral("GToreV2Wert"), T::Smallint, 0},
          {QStringLiteral("PktV1"), T::Smallint, 0},
          {QStringLiteral("PktV2"), T::Smallint, 0},
          {QStringLiteral("Ausg"), T::Boolean, 0},
          {QStringLiteral("PokalHeim"), T::Smallint, 0},
          {QStringLiteral("PokalAusw"), T::Smallint, 0},
          {QStringLiteral("Spielart"), T::Smallint, 0},
          {QStringLiteral("BText"), T::Memo, 1}},
         {{QStringLiteral(""), {QStringLiteral("Zaehler")}, true, false},
          {QStringLiteral("IdxPlanIDSpielNr"), {QStringLiteral("PlanID"), QStringLiteral("SpielNr")}, false, false},
          {QStringLiteral("IdxSpieltag"), {QStringLiteral("Spieltag")}, false, false},
          {QStringLiteral("IdxSpielNr"), {QStringLiteral("SpielNr")}, false, false},
          {QStringLiteral("IdxIDNr"), {QStringLiteral("PlanID")}, false, false}}},
        {QStringLiteral("StSpieler"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("Spielzeit"), T::String, 9},
          {QStringLiteral("StammNr"), T::Integer, 0},
          {QStringLiteral("VereinStamm"), T::Integer, 0},
          {QStringLiteral("VereinStaff"), T::Integer, 0},
          {QStringLiteral("Name"), T::String, 30},
          {QStringLiteral("Vorname"), T::String, 20},
          {QStringLiteral("Passnummer"), T::String, 12},
          {QStringLiteral("GebDat"), T::Date, 0},
          {QStringLiteral("SpielBerPflicht"), T::Date, 0},
          {QStringLiteral("SpielBerFreund"), T::Date, 0},
          {QStringLiteral("SperreVon"), T::Date, 0},
          {QStringLiteral("SperreBis"), T::Date, 0},
          {QStringLiteral("WarGesperrt"), T::Smallint, 0},
          {QStringLiteral("NochGesperrt"), T::Smallint, 0},
          {QStringLiteral("Einsaetze"), T::Smallint, 0},
          {QStringLiteral("Tore"), T::Smallint, 0},
          {QStringLiteral("Gelb"), T::Smallint, 0},
          {QStringLiteral("GelbRot"), T::Smallint, 0},
          {QStringLiteral("Rot"), T::Smallint, 0},
          {QStringLiteral("Zeit"), T::Smallint, 0},
          {QStringLiteral("Note"), T::Float, 0},
          {QStringLiteral("Aktiv"), T::Boolean, 0},
          {QStringLiteral("SpBerEnde"), T::Date, 0}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false},
          {QStringLiteral("IdxStammNr"), {QStringLiteral("StammNr")}, false, false},
          {QStringLiteral("IdxPlanIdStammNr"), {QStringLiteral("PlanID"), QStringLiteral("StammNr")}, false, false}}},
        {QStringLiteral("StVereine"),
         {{QStringLiteral("Zaehler"), T::AutoInc, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("StaffNr"), T::Smallint, 0},
          {QStringLiteral("StammNr"), T::Integer, 0},
          {QStringLiteral("Name"), T::String, 30},
          {QStringLiteral("Abzug"), T::Integer, 0},
          {QStringLiteral("AusserKon"), T::Boolean, 0},
          {QStringLiteral("KorrTore"), T::Smallint, 0},
          {QStringLiteral("KorrGegen"), T::Smallint, 0},
          {QStringLiteral("Sortier"), T::String, 10}},
         {{QStringLiteral(""), {QStringLiteral("Zaehler")}, true, false},
          {QStringLiteral("IdxPlanIdStaffNr"), {QStringLiteral("PlanID"), QStringLiteral("StaffNr")}, false, false}}},
        {QStringLiteral("Tabellen"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("Verein"), T::Smallint, 0},
          {QStringLiteral("Spieltag"), T::Smallint, 0},
          {QStringLiteral("Platz"), T::Smallint, 0},
          {QStringLiteral("PlatzVor"), T::Smallint, 0},
          {QStringLiteral("GSpiele"), T::Smallint, 0},
          {QStringLiteral("GGew"), T::Smallint, 0},
          {QStringLiteral("GUnent"), T::Smallint, 0},
          {QStringLiteral("GVerl"), T::Smallint, 0},
          {QStringLiteral("GTore"), T::Smallint, 0},
          {QStringLiteral("GGegen"), T::Smallint, 0},
          {QStringLiteral("GPlus"), T::Smallint, 0},
          {QStringLiteral("GMinus"), T::Smallint, 0},
          {QStringLiteral("HSpiele"), T::Smallint, 0},
          {QStringLiteral("HGew"), T::Smallint, 0},
          {QStringLiteral("HUnent"), T::Smallint, 0},
          {QStringLiteral("HVerl"), T::Smallint, 0},
          {QStringLiteral("HTore"), T::Smallint, 0},
          {QStringLiteral("HGegen"), T::Smallint, 0},
          {QStringLiteral("HPlus"), T::Smallint, 0},
          {QStringLiteral("HMinus"), T::Smallint, 0},
          {QStringLiteral("ASpiele"), T::Smallint, 0},
          {QStringLiteral("AGew"), T::Smallint, 0},
          {QStringLiteral("AUnent"), T::Smallint, 0},
          {QStringLiteral("AVerl"), T::Smallint, 0},
          {QStringLiteral("ATore"), T::Smallint, 0},
          {QStringLiteral("AGegen"), T::Smallint, 0},
          {QStringLiteral("APlus"), T::Smallint, 0},
          {QStringLiteral("AMinus"), T::Smallint, 0},
          {QStringLiteral("GTorquotient"), T::Float, 0},
          {QStringLiteral("HTorquotient"), T::Float, 0},
          {QStringLiteral("ATorquotient"), T::Float, 0}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false}}},
        {QStringLiteral("Termine"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("Spieltag"), T::Smallint, 0},
          {QStringLiteral("Typ"), T::String, 1},
          {QStringLiteral("Datum"), T::Date, 0},
          {QStringLiteral("Zeit"), T::String, 5},
          {QStringLiteral("Bezeichnung"), T::String, 20},
          {QStringLiteral("spielfrei"), T::String, 255}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false},
          {QStringLiteral("IdxPlanIdSpieltag"), {QStringLiteral("PlanID"), QStringLiteral("Spieltag")}, false, false}}},
        {QStringLiteral("Torschuetzen"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("SpielNr"), T::Integer, 0},
          {QStringLiteral("SpielerStamm"), T::Integer, 0},
          {QStringLiteral("SpielerStaff"), T::Integer, 0},
          {QStringLiteral("VereinStamm"), T::Integer, 0},
          {QStringLiteral("VereinStaff"), T::Integer, 0},
          {QStringLiteral("Heim"), T::Boolean, 0},
          {QStringLiteral("TorNr"), T::Smallint, 0},
          {QStringLiteral("Minute"), T::Smallint, 0},
          {QStringLiteral("Torart"), T::Smallint, 0},
          {QStringLiteral("Eigentor"), T::Boolean, 0},
          {QStringLiteral("Vorarbeit"), T::Integer, 0}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false},
          {QStringLiteral("IdxPlanIDSpielNrSpielerSt"), {QStringLiteral("PlanID"), QStringLiteral("SpielNr"), QStringLiteral("SpielerStamm")}, false, false}}},
        {QStringLiteral("Urteile"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("ULfdNr"), T::Integer, 0},
          {QStringLiteral("Urteil"), T::Boolean, 0},
          {QStringLiteral("UNummer"), T::String, 12},
          {QStringLiteral("UDatum"), T::Date, 0},
          {QStringLiteral("SpielerNr"), T::Integer, 0},
          {QStringLiteral("VereinStamm"), T::Integer, 0},
          {QStringLiteral("VereinStaff"), T::Integer, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("SpielNr"), T::Integer, 0},
          {QStringLiteral("SperreVon"), T::Date, 0},
          {QStringLiteral("SperreBis"), T::Date, 0},
          {QStringLiteral("SperreSpiele"), T::Smallint, 0},
          {QStringLiteral("KostenDM"), T::Currency, 0},
          {QStringLiteral("KostenEuro"), T::Currency, 0},
          {QStringLiteral("Grund"), T::Memo, 240},
          {QStringLiteral("Gedruckt"), T::Boolean, 0},
          {QStringLiteral("Erledigt"), T::Boolean, 0},
          {QStringLiteral("SpielerName"), T::String, 40},
          {QStringLiteral("Verein"), T::String, 30},
          {QStringLiteral("Staffel"), T::String, 30},
          {QStringLiteral("Spiel"), T::String, 60},
          {QStringLiteral("Passnummer"), T::String, 20},
          {QStringLiteral("Spieldatum"), T::Date, 0},
          {QStringLiteral("KatalogNr"), T::Integer, 0},
          {QStringLiteral("SpieleNochGesperrt"), T::Smallint, 0}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false},
          {QStringLiteral("IdxPlanIdVereinStaff"), {QStringLiteral("PlanID"), QStringLiteral("VereinStaff")}, false, false},
          {QStringLiteral("IdxPlanIdSpielerNr"), {QStringLiteral("PlanID"), QStringLiteral("SpielerNr")}, false, false}}},
        {QStringLiteral("Verlegungen"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("SpielNr"), T::Smallint, 0},
          {QStringLiteral("DatumAlt"), T::Date, 0},
          {QStringLiteral("DatumNeu"), T::Date, 0},
          {QStringLiteral("ZeitAlt"), T::String, 5},
          {QStringLiteral("ZeitNeu"), T::String, 5},
          {QStringLiteral("Erledigt"), T::Boolean, 0},
          {QStringLiteral("Bemerkung"), T::String, 255}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false},
          {QStringLiteral("IdxPlanIdSpielNr"), {QStringLiteral("PlanID"), QStringLiteral("SpielNr")}, false, false}}},
        {QStringLiteral("WertText"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("SpielNr"), T::Integer, 0},
          {QStringLiteral("WText"), T::String, 250}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false},
          {QStringLiteral("IdxPlanID"), {QStringLiteral("PlanID")}, false, false}}},
        {QStringLiteral("Wertungen"),
         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
          {QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("SpielNr"), T::Integer, 0},
          {QStringLiteral("StaffNr1"), T::Smallint, 0},
          {QStringLiteral("StaffNr2"), T::Smallint, 0},
          {QStringLiteral("Tore1"), T::Smallint, 0},
          {QStringLiteral("Tore2"), T::Smallint, 0},
          {QStringLiteral("Erledigt"), T::Boolean, 0}},
         {{QStringLiteral(""), {QStringLiteral("LfdNr")}, true, false}}},
        // The standings a results save still has to compute, written with the results, so that a
        // crash between the two steps is caught up when the results window opens again.
        {QStringLiteral("Neuberechnung"),
         {{QStringLiteral("PlanID"), T::Integer, 0},
          {QStringLiteral("VonSpieltag"), T::Smallint, 0},
          {QStringLiteral("BisSpieltag"), T::Smallint, 0}},
         {{QStringLiteral(""), {QStringLiteral("PlanID")}, true, false}}},
    };
}
// clang-format on

db::TableDef tableDef(const QString& name) {
    // Reduced to the base name first, so that a caller may pass the name in the form it has at
    // hand and still match the plain names of the lists.
    const QString base = db::tableBaseName(name);
    // Both lists are built anew on each call, which means several hundred field entries for one
    // lookup, so a loop over many rows should keep the result. The definition comes back without
    // the indexes of extraIndexes; createMissing adds those itself.
    for (const auto& list : {masterTableDefs(), competitionTableDefs()})
        for (const db::TableDef& d : list)
            if (d.name.compare(base, Qt::CaseInsensitive) == 0) return d;
    // An unknown name is no error: the caller gets a definition without a name, fields or indexes
    // and has to test for that.
    return {};
}

// The rows a new master table starts with, which createMissing hands over together with the
// definition. The rows name only some fields and leave the others, the AutoInc number among them,
// to the table creation. A table not named here gets an empty list and starts without rows. The
// texts are data the user can see, so changing one affects new tables only and leaves existing
// files as they were.
QList<db::CreationRow> StammTabellenZeilen(const QString& table) {
    // Filled by at most one of the branches below, since a name matches only one of them.
    QList<db::CreationRow> out;
    // For tables whose rows differ in one field: each value becomes a row of its own. With Torart
    // and its five values this gives five rows, each naming just that field.
    auto rows = [&](const QString& field, const QStringList& values) {
        for (const QString& v : values)
            out << db::CreationRow{{field, v}};
    };
    // Compared without regard to case, as tableDef and extraIndexes do, so one spelling of a table
    // name works for all three.
    if (table.compare(QLatin1String("Anstoss"), Qt::CaseInsensitive) == 0) {
        // Nine categories with nothing but their name. The day, month and time fields are not set
        // here, so readers must cope with a category that has no times yet.
        rows(QStringLiteral("Bezeichnung"),
             {QStringLiteral("A-Junioren"), QStringLiteral("B-Junioren"), QStringLiteral("C-Junioren"),
              QStringLiteral("D-Junioren"), QStringLiteral("E-Junioren"), QStringLiteral("F-Junioren"),
              QStringLiteral("Herren"), QStringLiteral("Frauen"), QStringLiteral("Mädchen")});
    } else if (table.compare(QLatin1String("Ini"), Qt::CaseInsensitive) == 0) {
        // Ini has no index and no AutoInc field. Its start values come from IniErstellungsWerte,
        // so a new setting needs its field in masterTableDefs and, if it is not to start empty, a
        // value there.
        out << IniErstellungsWerte();
    } else if (table.compare(QLatin1String("Spielart"), Qt::CaseInsensitive) == 0) {
        // Nr is set by hand and starts at 0, apart from the AutoInc field Zaehler. The row with Nr
        // 0 has no Bezeichnung, so a reader of this table must expect one entry without a text.
        out << db::CreationRow{{QStringLiteral("Nr"), 0}}
            << db::CreationRow{{QStringLiteral("Nr"), 1},
                               {QStringLiteral("Bezeichnung"), QStringLiteral("Freundschaftsspiel")}};
    } else if (table.compare(QLatin1String("Torart"), Qt::CaseInsensitive) == 0) {
        // The field has the same name as the table. The order of the values is the order of the
        // rows, and TNr numbers them, so a new kind of goal belongs at the end if the earlier ones
        // are to keep their place.
        rows(QStringLiteral("Torart"),
             {QStringLiteral("rechts"), QStringLiteral("links"), QStringLiteral("Kopfball"),
              QStringLiteral("Elfmeter"), QStringLiteral("Freistoß")});
    } else if (table.compare(QLatin1String("Vereine"), Qt::CaseInsensitive) == 0) {
        // Club 1 is the placeholder that rows without a club point to.
        out << db::CreationRow{{QStringLiteral("VereinName"), QStringLiteral("keine Zuordnung")},
                               {QStringLiteral("Aktiv"), true}};
    }
    // Empty for a table without start rows, which createMissing passes on like any other list.
    return out;
}

// Indexes beyond those in the table definitions, kept apart because existing files must get them
// too. createMissing adds them to a new table's definition, and fehlendeIndexe looks for them in
// files already there. An index is recognised by its name alone: if its fields change under the
// old name, files that have it keep the old form, so a changed index needs a new name. The order
// of the fields counts as well, since SQLite can search an index only from its first field on.
QList<db::IndexDef> extraIndexes(const QString& table) {
    // The standings of one competition read and rewrite its rows by day.
    if (table.compare(QLatin1String("Tabellen"), Qt::CaseInsensitive) == 0)
        return {{QStringLiteral("zIdxPlanIdSpieltag"),
                 {QStringLiteral("PlanID"), QStringLiteral("Spieltag")},
                 false,
                 false}};
    // A match day's games of one competition (saving results, the wizard's byes): without it the
    // day's games of every competition are read.
    if (table.compare(QLatin1String("Spielplan"), Qt::CaseInsensitive) == 0)
        return {{QStringLiteral("zIdxPlanIdSpieltagSpielNr"),
                 {QStringLiteral("PlanID"), QStringLiteral("Spieltag"), QStringLiteral("SpielNr")},
                 false,
                 false}};
    // The player statistics read the rows of one player, of a season (and master club) or of a
    // master club; the season list walks the distinct seasons of the season index.
    if (table.compare(QLatin1String("Bericht"), Qt::CaseInsensitive) == 0)
        return {{QStringLiteral("zIdxSpielerNr"),
                 {QStringLiteral("SpielerNr"), QStringLiteral("Spielzeit"), QStringLiteral("VereinStamm")},
                 false,
                 false},
                {QStringLiteral("zIdxSpielzeit"),
                 {QStringLiteral("Spielzeit"), QStringLiteral("VereinStamm"), QStringLiteral("SpielerNr")},
                 false,
                 false},
                {QStringLiteral("zIdxVereinStamm"),
                 {QStringLiteral("VereinStamm"), QStringLiteral("SpielerNr")},
                 false,
                 false},
                // The rankings sum the counters of one competition's players from the index alone,
                // already in player order.
                {QStringLiteral("zIdxRangliste"),
                 {QStringLiteral("PlanID"), QStringLiteral("SpielerNr"), QStringLiteral("VereinStaff"),
                  QStringLiteral("Eingesetzt"), QStringLiteral("Eingewechselt"),
                  QStringLiteral("Ausgewechselt"), QStringLiteral("Gelb"), QStringLiteral("GelbRot"),
                  QStringLiteral("Rot"), QStringLiteral("Zeit"), QStringLiteral("Tore"),
                  QStringLiteral("MinutenGespielt"), QStringLiteral("Vorarbeit")},
                 false,
                 false}};
    // The goal charts of one player.
    if (table.compare(QLatin1String("Torschuetzen"), Qt::CaseInsensitive) == 0)
        return {{QStringLiteral("zIdxSpielerStamm"), {QStringLiteral("SpielerStamm")}, false, false}};
    // For any other table the list is empty, and fehlendeIndexe then returns before it touches the
    // file.
    return {};
}

namespace {

// Holds the one progress handler of the run. It is returned by reference, so
// setIndexProgressHandler can assign to it and indexeAnlegen reads the same object.
std::function<void(int, int)>& indexProgress() {
    // As a local static it is built on first use, so it does not depend on the order in which
    // globals of other files are set up. It starts empty, which means nobody is told.
    static std::function<void(int, int)> h;
    return h;
}

// An index a file of an earlier version lacks.
struct FehlenderIndex {
    // The path as db::tableFilePath gives it, from which indexeAnlegen attaches the file again,
    // and the base name of the table inside it.
    QString file, table;
    // The whole definition is copied, because the list it comes from is gone once fehlendeIndexe
    // returns.
    db::IndexDef index;
};

// Files made before the extra indexes existed get them once per run. The file's catalogue says
// which are there; opening the table would read its keys, which grow with the data.
QList<FehlenderIndex> fehlendeIndexe(const QString& folder, const db::TableDef& d) {
    // Paths already looked at in this run, whatever the result. After a switch to another program
    // folder the paths differ, so the files there get their own look.
    static QSet<QString> done;
    QList<FehlenderIndex> out;
    // Asked before anything else, so a table without extra indexes costs neither a path lookup nor
    // an attach.
    const QList<db::IndexDef> extra = extraIndexes(d.name);
    if (extra.isEmpty())
        return out;
    const QString file = db::tableFilePath(folder, d.name);
    // The canonical form is the key for the set alone. The attach below and the result keep the
    // path as it was built from the folder.
    const QString path = db::canonicalTablePath(file);
    if (done.contains(path))
        return out;
    // Entered before the file is read, so a file that fails below is not tried again in this run.
    // An index that could not be added is likewise left until the next program start.
    done.insert(path);
    // Covers the attach and both catalogue reads. An error in any of them comes before the loop
    // that fills the result, so the list returned is then empty and the file is left as it is.
    try {
        db::Connection& c = db::Connection::instance();
        const QString schema = db::quoteIdent(c.attach(file));
        const QString table = db::quoteIdent(db::tableBaseName(d.name));
        // Both sets hold lower-case names, because SQLite ignores case in the names of indexes and
        // columns while QSet does not. The names looked up below are lowered in the same way.
        QSet<QString> indexes, columns;
        {
            // One row for each index of the table, with the name in column 1; column 0 is a
            // running number. The braces end the statement before the next one starts, so no open
            // read is left on the file.
            db::Statement st(QStringLiteral("PRAGMA %1.index_list(%2)").arg(schema, table));
            while (st.step())
                indexes.insert(st.value(1).toString().toLower());
        }
        {
            // One row for each field, again with the name in column 1. If the file has no such
            // table, SQLite returns no rows and reports no error; the set then stays empty, and no
            // index below passes the test of its fields.
            db::Statement st(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, table));
            while (st.step())
                columns.insert(st.value(1).toString().toLower());
        }
        // Each index is judged by itself. A Bericht file without Vorarbeit, for example, misses
        // out on zIdxRangliste, which uses that field, while the other three are still listed if
        // they are lacking.
        for (const db::IndexDef& ix : extra) {
            // A file of an older layout without the fields keeps going without the index.
            if (!indexes.contains(ix.name.toLower()) &&
                std::all_of(ix.fields.begin(), ix.fields.end(),
                            [&](const QString& f) { return columns.contains(f.toLower()); }))
                out << FehlenderIndex{file, db::tableBaseName(d.name), ix};
        }
    } catch (const db::Error&) {
        // An unreadable file keeps going without the index; its readers report it.
    }
    // The file has not been changed up to here. The indexes are made later by indexeAnlegen, so
    // the missing ones of a whole folder can be counted first.
    return out;
}

// On a large file each index takes seconds: the progress is told before each and after the last.
void indexeAnlegen(const QList<FehlenderIndex>& fehlend) {
    // Returns without calling the handler, so a start with nothing to add shows no progress, not
    // even a closing (0, 0).
    if (fehlend.isEmpty())
        return;
    // A reference to the stored handler, not a copy. The handler must therefore not replace itself
    // through setIndexProgressHandler while this loop is running.
    const auto& melden = indexProgress();
    // Counts indexes, not files: a Bericht file lacking its four extra indexes adds 4 to the
    // total.
    const int n = int(fehlend.size());
    // With two missing indexes the handler is told (0, 2), (1, 2) and, after the loop, (2, 2).
    for (int i = 0; i < n; ++i) {
        // Tested each time because calling an empty std::function throws. The call comes before
        // the slow work, so the display can already name the step that is about to run.
        if (melden) melden(i, n);
        const FehlenderIndex& f = fehlend[i];
        // The quoted fields in the order of the definition, which becomes the key order of the
        // index and must not be sorted.
        QStringList fs;
        for (const QString& feld : f.index.fields)
            fs << db::quoteIdent(feld);
        // Inside the loop, so that a file that refuses one index, for example because it is
        // write-protected, does not keep the others from getting theirs.
        try {
            db::Connection& c = db::Connection::instance();
            // SQLite wants the schema before the index name and the table name without one; the
            // index goes into the file of that schema. For Torschuetzen the text reads, apart from
            // the quoting, CREATE INDEX IF NOT EXISTS schema.zIdxSpielerStamm ON Torschuetzen
            // (SpielerStamm). IF NOT EXISTS makes it harmless if the index has appeared since the
            // catalogue was read.
            c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.%2 ON %3 (%4)")
                       .arg(db::quoteIdent(c.attach(f.file)), db::quoteIdent(f.index.name),
                            db::quoteIdent(f.table), fs.join(QStringLiteral(", "))));
        } catch (const db::Error&) {
            // As above: the table is used without it.
        }
    }
    // Sent even if some indexes were refused, so a display that closes at done == total is sure to
    // close.
    if (melden) melden(n, n);
}

} // namespace

// Sets who is told the progress, in place of any handler set before; an empty function turns the
// messages off. The handler stays for the rest of the run, so whatever it refers to must live that
// long or be taken out with another call. It is called from within StammTabellenAnlegen and
// StaffelTabellenAnlegen.
void setIndexProgressHandler(std::function<void(int done, int total)> handler) {
    // Moved, since the parameter is already the function's own copy.
    indexProgress() = std::move(handler);
}

namespace {

// The verdict on a table file, which also decides the treatment. Keiner lets the file be used.
// Leer means nothing can be lost, so the file may be deleted. KeineTabelle comes from the header
// and Beschaedigt from the integrity check; both differ in the wording of the question only, and
// the file is kept beside the new one.
enum class Schaden { Keiner, Leer, KeineTabelle, Beschaedigt };

// Declared ahead because schaden uses it and stands before it.
Schaden pruefeKopf(const QString& path);

// A table file that exists but cannot be used: empty, no SQLite file of ours (its header read, no
// more), or, after a crash, one whose pages fail the integrity check when it is first attached.
Schaden schaden(const QString& path) {
    // The path must name an existing file. QFileInfo gives size 0 for a missing one as well, which
    // would come out as Leer; createMissing checks isFile first.
    const QFileInfo fi(path);
    // Has to come before the header test, which would call a file of 0 bytes KeineTabelle. SQLite
    // itself would take such a file for a new, empty database and report no error, so the loss
    // would go unnoticed here.
    if (fi.size() == 0) return Schaden::Leer;
    // A header found good is read again only when the file changed: the activation runs this often.
    static QHash<QString, db::FileState> gepruefte;
    // Taken before the header is read. If the file changes in between, the older state is what
    // gets stored, it no longer matches at the next call, and the header is read again.
    const db::FileState stand = db::fileState(path);
    // Looked up under the absolute path, the same key the insert below uses; a relative path would
    // mean another file after a change of the working directory.
    const auto it = gepruefte.constFind(fi.absoluteFilePath());
    // The remembered result counts only if the present state is valid and settled and equals the
    // stored one. The comparison with constEnd must stand before *it, because the end iterator
    // must not be read.
    const bool kopfGeprueft = stand.valid && stand.settled && it != gepruefte.constEnd() && *it == stand;
    // The header is read only if the first part holds. A bad header is not remembered, so such a
    // file is judged afresh on each call and is accepted as soon as a sound one has taken its
    // place.
    if (!kopfGeprueft && pruefeKopf(path) == Schaden::KeineTabelle) return Schaden::KeineTabelle;
    // Remembers the header test only, not the integrity check below, which has its own condition.
    // The insert may move the entries of the hash, so the iterator from above must not be used
    // after it.
    gepruefte.insert(fi.absoluteFilePath(), stand);
    // Where no check is due, the file is not attached here, which keeps the usual call down to the
    // file state and at most 100 bytes.
    if (db::Connection::instance().integrityCheckDue(path)) {
        try {
            // Attached for the check that goes with it; the schema name it returns is not needed
            // here.
            db::Connection::instance().attach(path);
        } catch (const db::Error& e) {
            // Extended SQLite codes carry the primary code in their low byte, so the mask catches
            // them too: 267 is 256 + 11, and 267 & 0xff gives 11.
            if ((e.code() & 0xff) == 11 /* SQLITE_CORRUPT */ || (e.code() & 0xff) == 26 /* SQLITE_NOTADB */)
                return Schaden::Beschaedigt;
            // Other errors, such as a locked file, say nothing about the data. They go on to the
            // caller of StammTabellenAnlegen or StaffelTabellenAnlegen, so the user is not offered
            // an empty table for a file that may be in order.
            throw;
        }
    }
    // Also the answer for a file whose integrity check passed just now, or that could not be
    // opened for the header test.
    return Schaden::Keiner;
}

// Tells a table of this program from any other file by the SQLite header alone. It does not look
// at the pages behind it, so a file with a good header can still turn out damaged in the integrity
// check.
Schaden pruefeKopf(const QString& path) {
    // Read as a plain file, not through SQLite, so a foreign file is not attached to the
    // connection just to be turned down.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return Schaden::Keiner; // the attach tells what is wrong
    // The SQLite file header is 100 bytes long. A shorter file gives fewer bytes, which the size
    // test below catches.
    const QByteArray kopf = f.read(100);
    f.close();
    // The order of the tests matters: the size test makes sure that the bytes 68 to 71 exist. The
    // literal is 16 bytes long, 15 characters and the zero byte that belongs to the signature.
    // Offset 68 holds the application id, stored with the high byte first, hence the conversion.
    // An SQLite database made by another program passes the first two tests and fails this one.
    if (kopf.size() < 100 || !kopf.startsWith(QByteArrayLiteral("SQLite format 3\0")) ||
        qFromBigEndian<qint32>(kopf.constData() + 68) != db::kApplicationId)
        return Schaden::KeineTabelle;
    // The header fits; the caller goes on to the integrity check if one is due.
    return Schaden::Keiner;
}

// Asks whether to start with an empty table in place of the damaged file. Yes keeps the old file
// beside it as "<name>.defekt" (an empty one is simply replaced); No leaves everything as it is,
// so the data can be restored from a backup.
bool leerBeginnen(const QString& path, Schaden s) {
    // Only the file name goes into the question; the folder follows on its own, so the user can
    // find the file.
    const QString name = QFileInfo(path).fileName();
    // Shown with the separators of the system, a backslash on Windows, since the user may type or
    // compare this path. It is for display only, and the file operations below use the path as it
    // came.
    const QString ordner = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    // Fills %3 in the text. The last case stands for Beschaedigt; Keiner must not get here, as it
    // would be called damaged too, and createMissing sees to that by going on to the next table.
    const QString was = s == Schaden::Leer           ? QStringLiteral("ist leer")
                        : s == Schaden::KeineTabelle ? QStringLiteral("ist keine Tabelle dieses Programms")
                                                     : QStringLiteral("ist beschädigt");
    // One arg call with three values replaces the places in a single pass, so a percent sign in a
    // file or folder name is not taken for a place to fill. %1 stands twice in the text and gets
    // the name both times.
    QString text =
        QStringLiteral("Die Tabelle \u201E%1\u201C im Ordner \u201E%2\u201C %3.\n\n"
                       "Stellen Sie die Daten aus einer Datensicherung wieder her: Wählen Sie "
                       "\u201ENein\u201C und danach im Programm die Datenwiederherstellung.\n\n"
                       "Mit \u201EJa\u201C beginnt ZELTRA 6 mit einer leeren Tabelle \u201E%1\u201C; "
                       "die Daten darin gehen dann verloren.")
            .arg(name, ordner, was);
    // Added just when the file has content, matching the branch below that renames it. If one of
    // the two conditions changes, the other must follow, or the user is promised a copy that is
    // not made.
    if (s != Schaden::Leer)
        text += QStringLiteral(" Die bisherige Datei wird als \u201E%1.defekt\u201C aufbewahrt.").arg(name);
    // Called only when a question is about to be shown; with sound files alone createMissing does
    // not come here.
    StartFrageVorbereiten();
    // Any answer other than Yes counts as No, and No is the preset button. Up to this point
    // nothing on disk has changed, so returning false leaves the file just as it was found.
    if (ui::ask(text, ui::applicationTitle(), ui::Icon::Warning, ui::Yes | ui::No, ui::No) != ui::Yes)
        return false;
    // The connection may still hold the file from the attach in schaden. It has to let go first,
    // since Windows does not rename or delete a file that is open in the usual way.
    db::closeTableFile(path);
    // SQLite finds a rollback journal by the name of its database. One left from a crash would be
    // taken for that of the new table and could write old pages into it.
    QFile::remove(path + QStringLiteral("-journal"));
    // The same distinction as in the text of the question: only a file without content is deleted.
    if (s == Schaden::Leer) {
        QFile::remove(path);
    } else {
        // The suffix is appended to the full name, extension included, so the copy stays in the
        // same folder and its name no longer matches that of a table.
        const QString beiseite = path + QStringLiteral(".defekt");
        // QFile::rename fails if the target exists. An earlier copy therefore gives way, and only
        // the latest damaged file of each table is kept.
        QFile::remove(beiseite);
        // The exception leaves createMissing before db::createTables runs, so no empty table is
        // put where the old file still lies. The text names the folder, because missing write
        // permission there is what the user can look into.
        if (!QFile::rename(path, beiseite))
            throw db::Error(
                QStringLiteral("Die Datei \u201E%1\u201C kann nicht umbenannt werden. Prüfen Sie die "
                               "Schreibrechte im Ordner \u201E%2\u201C.")
                    .arg(name, ordner));
    }
    // The place is free now, and createMissing goes on as if the table had been missing from the
    // start.
    return true;
}

} // namespace

// The damaged files the user chose to keep. createMissing writes the list and BelasseneTabellen
// reads it; both data folders share it, so each run for one folder must leave the entries of the
// other alone.
static QStringList& belassen() {
    // Lives in memory only. After a restart it is empty, and a file still damaged leads to the
    // question again.
    static QStringList b;
    return b;
}

// Returns a copy, so a caller can go through it while a later check changes the list. It reflects
// the latest check of each folder and is empty before the first.
QStringList BelasseneTabellen() {
    return belassen();
}

// Brings one folder up to its definitions. The loop only sorts the tables and asks the user; the
// new tables and the missing indexes are collected and made after it. withRows decides whether new
// tables get their start rows. If checking or setting aside a file throws, the call ends before
// anything collected has been created, and the next call finds those tables missing and takes them
// up again.
static void createMissing(const QString& folder, const QList<db::TableDef>& defs, bool withRows) {
    // Collected over all sound files of the folder, so that indexeAnlegen knows the total before
    // it starts and the progress runs through once, not once for each table.
    QList<FehlenderIndex> fehlend;
    // Checked afresh; a kept file whose folder went (another program folder) counts no more.
    const QString hier = QFileInfo(QDir(folder).filePath(QStringLiteral("x"))).absolutePath();
    // Drops the entries of this folder, which the loop adds again if they are still damaged, and
    // files that no longer exist. Entries of the other folder stay: checking the competition
    // tables does not forget a master table kept shortly before.
    belassen().removeIf(
        [&](const QString& p) { return !QFileInfo::exists(p) || QFileInfo(p).absolutePath() == hier; });
    // Listed once for every name not found as written, and once more for making the missing.
    const text::FolderEntries names(text::lookup(folder));
    // Tables to be created, in the order of the definitions, handed over in a single call after
    // the loop.
    QList<db::NewTable> neu;
    // Taken by value, because the extra indexes are added to d below while the list passed in is
    // const.
    for (db::TableDef d : defs) {
        // Finds the file even if its name on disk is spelled differently, for example in the case
        // of its letters. Without this, a system that tells case apart would get a second, empty
        // table beside the one with the data.
        const QString path = names.lookup(db::tableFileName(d.name));
        // If there is no such file, the whole check is skipped and the table goes straight to the
        // list of new ones.
        if (QFileInfo(path).isFile()) {
            // May throw for errors that are no damage, such as a locked file; that is left to the
            // caller and ends the pass through this folder.
            const Schaden s = schaden(path);
            if (s == Schaden::Keiner) {
                // Only for sound files, since this attaches the file and reads its catalogue. The
                // fields and other indexes of an existing file are not compared with the
                // definition.
                fehlend += fehlendeIndexe(folder, d);
                continue;
            }
            // Never replaced without a word: the user restores it or agrees to an empty one.
            if (!leerBeginnen(path, s)) {
                // Kept as the path found on disk, which is what the tests at the top compare at
                // the next check.
                belassen() << path;
                // The table is neither created nor given indexes. The program goes on with the
                // other tables, and this one stays unusable until the data is restored.
                continue;
            }
        }
        // A new table gets the extra indexes along with its own while it is still empty, when
        // building them costs next to nothing. The next start then finds them in the catalogue and
        // has nothing to add.
        d.indexes += extraIndexes(d.name);
        // The creation rows go in with the table: a table without them would never get them.
        neu << db::NewTable{d, withRows ? StammTabellenZeilen(d.name) : QList<db::CreationRow>()};
    }
    // Called once for the folder, after all questions have been answered, so no table is created
    // while the user may still be deciding about another.
    db::createTables(folder, neu);
    // Comes last because it can take long on large files and the program can do without it. By now
    // the new tables exist, so stopping here would cost speed but no data.
    indexeAnlegen(fehlend);
}

// Checks the master folder and creates what is missing there, with start rows. StammVerz must be
// set before the call, as it is the folder searched. It can be called again at any time: sound
// files are left alone, and a damaged file kept before leads to the question again.
void StammTabellenAnlegen() {
    // The rows matter here because other tables refer to them, such as the club "keine Zuordnung"
    // for rows without a club.
    createMissing(StammVerz, masterTableDefs(), true);
}

// The same for the competition folder, which SpielplanVerz must already name. The two calls do not
// depend on each other's tables, and the list of kept files holds the results of both.
void StaffelTabellenAnlegen() {
    // No start rows: these tables fill up as competitions are created and played.
    createMissing(SpielplanVerz, competitionTableDefs(), false);
}
