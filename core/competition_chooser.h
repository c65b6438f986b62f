#pragma once
// StaffelAuswahl: the season, competition and club boxes of a window, kept in step (a season lists
// its competitions, a competition its clubs), so that every window makes that choice by one rule.
// Where a window has the usual three boxes the chooser builds them and the window places them;
// a window with boxes of its own hands them in. Each level the user chooses has its signal.
//
//   m_wahl = new StaffelAuswahl(this, {.plaene = Plaene::MitPokalen});
//   cmbSpielzeit = m_wahl->spielzeitBox(); // ... staffelBox(), vereinBox(), placed by the window
//   connect(m_wahl, &StaffelAuswahl::staffelGewaehlt, this, &TMyWindow::cmbStaffelClick);
//   m_wahl->fuellen(); // at opening: fills all three boxes and signals `spielzeitGewaehlt`
#include "core/competition/plan_lists.h"

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QWidget;
class TQZComboBox;

class StaffelAuswahl : public QObject {
    Q_OBJECT
public:
    // What the boxes show: the season text, the competition's IDNr and name, the club's value
    // (its StaffNr unless the window fills the club box itself) and name. 0 and empty: none chosen.
    struct Auswahl {
        QString spielzeit;
        int planId = 0;
        QString staffel;
        int vereinNr = 0;
        QString verein;
    };

    struct Optionen {
        // Seasons and competitions of the leagues only, or of leagues and cups.
        planlisten::Plaene plaene = planlisten::Plaene::NurLigen;
        // At opening the season of the loaded competition is chosen when it is listed (else the
        // first), and the loaded competition when it is listed (else none is chosen).
        bool saisonVorwaehlen = false;
        bool staffelVorwaehlen = false;
        // With `staffelVorwaehlen`: the season's first competition when the loaded one is not
        // listed (a cup in a leagues-only list), rather than none.
        bool sonstErsteStaffel = false;
        // The competition list at opening leaves archived competitions out; a season chosen later
        // lists them all.
        bool archivBeimOeffnenAus = false;
        // The season box is disabled when there is no season or the chosen one has no competition.
        bool saisonAbschalten = false;
        // The clubs of a competition as (name, value); without it the clubs by name with their
        // StaffNr.
        std::function<QList<planlisten::Eintrag>(int planId)> vereine;
        // The object name of the season box the chooser builds (the club and competition boxes are
        // "cmbStaffel" and "cmbVereine").
        QString spielzeitName = QStringLiteral("cmbSpielzeit");
    };

    // Builds the three boxes on `boxen`, which owns them and the chooser.
    StaffelAuswahl(QWidget* boxen, Optionen optionen);
    // The window's own boxes; `vereine` may be null: a window without a club box.
    StaffelAuswahl(QComboBox* spielzeit, TQZComboBox* staffel, TQZComboBox* vereine, Optionen optionen,
                   QObject* parent);

    QComboBox* spielzeitBox() const { return m_spielzeit; }
    TQZComboBox* staffelBox() const { return m_staffel; }
    TQZComboBox* vereinBox() const { return m_vereine; }

    // Fills the three boxes as at opening and signals `spielzeitGewaehlt`, as a season chosen
    // refills the boxes below it.
    void fuellen();
    // As fuellen(), with the season, competition and club of `vorwahl` chosen where they are
    // listed (a window opened for what its opener shows).
    void fuellen(const Auswahl& vorwahl);
    Auswahl auswahl() const;

signals:
    // Before a choice of the user refills the boxes: the window keeps what belongs to the old one.
    void wechselt();
    // A season chosen (or the boxes filled at opening): the competitions and clubs are refilled.
    void spielzeitGewaehlt(const StaffelAuswahl::Auswahl& auswahl);
    // A competition chosen: its clubs are refilled.
    void staffelGewaehlt(const StaffelAuswahl::Auswahl& auswahl);
    void vereinGewaehlt(const StaffelAuswahl::Auswahl& auswahl);

private:
    void verbinden();
    void staffelnFuellen(bool beimOeffnen);
    void vereineFuellen();
    void spielzeitAktiviert();
    void staffelAktiviert();
    void vereinAktiviert();

    QComboBox* m_spielzeit;
    TQZComboBox* m_staffel;
    TQZComboBox* m_vereine;
    Optionen m_opt;
};
