#pragma once
// TStammDatMod: the tables and queries the master-data editor binds its controls to, and the
// input checks the editor runs when the user leaves a number box or stores a player. Created
// before the editor and destroyed after it; it removes nameless clubs and players when created.
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/ui/prompt.h"

#include <QObject>
#include <QPointer>

class QLineEdit;

// Page of the master-data editor: 1 clubs, 2 players, 3 referees, 4 pitches, 5 addresses,
// 6 associations, 7 districts, 9 kick-off schemes.
extern int StammSeite;

class TStammDatMod : public QObject {
    Q_OBJECT
public:
    // The checks ask through `fragen`, the asker the editor hands the module.
    explicit TStammDatMod(QObject* parent = nullptr, ui::Asker fragen = ui::asker());
    ~TStammDatMod() override;

    db::Table* TVereine;
    db::Table* TSpieler;
    db::Table* TSchiri;
    db::Table* TPlatz;
    db::Table* TVerband;
    db::Table* TKreis;
    db::Table* TAdressen;
    db::Table* TAnstoss;

    // The players overview: LfdNr, Name, Vorname, Aktiv, Verein (club name) of the players whose
    // club exists; `vereinNr` > 0 limits it to one club, `nurAktive` to active players, a non-empty
    // `abName` to surnames at or after it. Ordered by Name, Vorname, club name.
    struct SpielerZeile {
        int LfdNr = 0;
        QString Name, Vorname, Verein;
        bool Aktiv = false;
    };
    QList<SpielerZeile> QSpieler;
    void QSpielerOeffnen(int vereinNr, bool nurAktive, const QString& abName = QString());
    void QSpielerSchliessen() { QSpieler.clear(); }

    // The clubs filter of the clubs page: only active clubs, or every club.
    static QList<db::Filter> nurAktiveVereine();

    // Number checks run when the number box is left: true lets the store go on. They read the
    // box, and on a conflict of an edited row they empty it (the row keeps no number).
    bool VNrTest(QLineEdit* edVNr);
    bool SRNummerTest(QLineEdit* DBEdit1);
    // The district number check of the module; no event of the editor runs it.
    bool KrNummerTest(QLineEdit* edKrNummer);
    // Hint on a pass number another surname already holds; never refuses. A player without club
    // then gets the placeholder club 1.
    bool PassnummerTest(const QString& passnummer, const QString& name);
    // Hint on a player of the same name (case ignored); the row being edited is left out.
    bool SpielerDoppelTest(const QString& name, const QString& vorname);

    // Nameless clubs and players that nothing refers to; run at creation.
    static void NamenloseEntfernen();

private:
    struct NummerTest {
        db::Table* table;
        QString tabelle, nummerFeld, schluessel, nameFeld, text, caption;
    };
    bool nummerTest(const NummerTest& t, QLineEdit* box);
    ui::Asker m_fragen;
};
