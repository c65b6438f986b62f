#pragma once
// The program's global values under the names every window uses. Tests reset them through
// ResetGlobals().
#include <QChar>
#include <QString>
#include <QVector>

#include <cstdint>

// Folders, each with a trailing "/" (CRVerz without).
extern QString ProgVerz;
extern QString StammVerz;
extern QString SpielplanVerz;
extern QString ImportExportVerz;
extern QString BerichteVerz;
extern QString TempVerz;
extern QString UpdateVerz;
extern QString UpdateArchivVerz;
extern QString SicherungVerz;
extern QString HTMLVerz;
extern QString BilderVerz;
extern QString CRVerz;

// Settings narrower than their Smallint field: byte is unsigned 8 bits, word signed 16 bits.
using SettingByte = std::uint8_t;
using SettingWord = std::int16_t;

// One club of the loaded competition; StaffNr 0 marks an empty entry.
struct Vereine {
    int StaffNr = 0;
    int StammNr = 0;
    QString Name;
    bool AusserKon = false;
    int Abzug = 0;
    int KorrTore = 0;
    int KorrGegen = 0;
};

// One goal type; Anzahl is a counter of the goal statistics.
struct Torart {
    int TNr = 0;
    QString Torart;
    int Anzahl = 0;
};

// ---- The loaded competition (mirrored in Ini.DB from StaffelPlanID to StaffelErsteSpielNr) ----
extern int AktPlanID; // 0 or below: none loaded
extern QChar AktPlanTyp;
extern QString AktStaffelname;
extern QString AktSpielzeit;
extern int AktVereine;
extern int AktSpieltage;
extern QChar AktStaffelTyp;
extern bool AktDreipunkte;
extern bool AktKontrolle;
extern int AktErsteSpielNr;
extern int AktAufsteiger;
extern int AktAbsteiger;
extern int AktRelegation;
extern int AktRelegationAbstieg;
extern int ErsterErgSpieltag;
extern int LetzterErgSpieltag;
extern QChar LadeModus;
// Index StaffNr 1 to AktVereine; entry 0 stays empty.
extern QVector<Vereine> AktVereinListe;
// Index 1 to the number of goal types; TorartAnzahl is the list's length.
extern QVector<Torart> TorartListe;
extern int TorartAnzahl;
extern int BerichtPlanID;
extern int BerichtSpielNr;
extern bool BerichtDirekt;

// ---- Settings (the row of Ini.DB; each global bears its field's name) ----
// Fixture-list print
extern SettingByte PlanDruckSort;
extern SettingByte PlanDruckStrich;
extern SettingByte PlanDruckDatum;
extern SettingByte PlanDruckBStriche;
extern SettingByte PlanDruckFarbe;
extern SettingByte PlanDruckSpTage;
extern SettingByte PlanDruckBereich;
extern SettingByte PlanDruckSchiri;
extern SettingByte PlanDruckSchiriNum;
extern bool PlanDruckUmbruch;
extern bool PlanDruckChrono;
// Backups: date texts "dd.mm.yyyy" and file names
extern QString SicherungKomplett;
extern QString SicherungStaffel;
extern QString SicherungStamm;
extern QString SicherungKomplettDatei;
extern QString SicherungStaffelDatei;
extern QString SicherungStammDatei;
// Defaults and look (colours are 0x00BBGGRR)
extern int StandardGelbSperreNach;
extern bool StandardGelbTest;
extern bool StandardFarbe;
extern int StandardFairplayGelb;
extern int StandardFairplayGR;
extern int StandardFairplayRot;
extern int StandardFairplayZeit;
extern bool StandardDreiPunkte;
extern int StandardHintergrund;
extern int StandardSchrift;
extern QString StandardHintergrundBild;
extern int StandardHintergrundStil;
extern int StandardHintergrundAnzeig;
extern int StandardStartFarbe;
extern int StandardEndFarbe;
extern int StandardVerlauf;
extern int StandardVerlaufStil;
extern int StandardEigenerVerein;
extern QString StandardTextverarbeitung;
extern int StandardSchaltFarbe;
extern int StandardSchaltMaus;
extern int StandardSchaltDruck;
extern int StandardSchaltSchrift;
extern bool StandardTorDifferenz;
extern SettingWord StandardPktTore;
extern SettingWord StandardPktVorarbeit;
// Text module
extern bool TextSpielNr;
extern bool TextDatum;
extern bool TextAnstoss;
extern bool TextPlatzVor;
extern bool TextGUV;
extern bool TextTorDifferenz;
extern bool TextSchiri;
extern SettingByte TextLIndex;
// Results and tables print
extern SettingByte ErgTabErgCheck;
extern SettingByte ErgTabTabCheck;
// Web pages
extern SettingByte HTMLchkTabNach;
extern SettingByte HTMLchkEnde;
extern QString HTMLSpeicherVerz;
extern int HTMLSeitenHG;
extern int HTMLTitelHG;
extern int HTMLTitel2HG;
extern int HTMLSpaltenHG;
extern int HTMLDatenHG;
extern int HTMLAufsteigerHG;
extern int HTMLAbsteigerHG;
extern int HTMLRelegationHG;
extern int HTMLEigenerHG;
extern QString HTMLBildHG;
extern bool HTMLSeiteTrans;
extern bool HTMLTitelTrans;
extern bool HTMLTitel2Trans;
extern bool HTMLSpalteTrans;
extern bool HTMLDatenTrans;
extern bool HTMLAufsteigerTrans;
extern bool HTMLAbsteigerTrans;
extern bool HTMLRelegationTrans;
extern bool HTMLEigenerTrans;
extern int HTMLFarbeTitel1;
extern int HTMLFarbeTitel2;
extern int HTMLFarbeSpalte;
extern int HTMLFarbeDaten;
extern SettingByte HTMLGroesseTitel1;
extern SettingByte HTMLGroesseTitel2;
extern SettingByte HTMLGroesseSpalte;
extern SettingByte HTMLGroesseDaten;
extern SettingWord HTMLTabBreite;
extern SettingByte HTMLZeilenHoehe;
extern bool HTMLZeit;
extern int HTMLFarbeAufsteiger;
extern int HTMLFarbeAbSteiger;
extern int HTMLRelegationAbHG;
extern int HTMLFarbeRelegation;
extern int HTMLFarbeRelegationAb;
extern int HTMLFarbeEigener;
extern int HTMLFarbeTabTitel;
extern int HTMLFarbeTabSpalte;
extern int HTMLFarbeTabDaten;
extern int HTMLTabTitelHG;
extern int HTMLTabSpalteHG;
extern int HTMLTabDatenHG;
// Match report
extern QString BerichtHGBild;

// Sets every global back to its value before the first start-up initialisation.
void ResetGlobals();
