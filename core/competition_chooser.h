#pragma once
// StaffelAuswahl: fills a window's own season, competition and club boxes and keeps them in step
// (a season lists its competitions, a competition its clubs), so that every window makes that
// choice by one rule. The boxes stay the window's members; the window reacts to `geaendert`.
//
//   m_wahl = new StaffelAuswahl(cmbSpielzeit, cmbStaffel, cmbVereine, {.plaene = Plaene::MitPokalen}, this);
//   connect(m_wahl, &StaffelAuswahl::geaendert, this, &TMyWindow::auswahlGeaendert);
//   m_wahl->fuellen(); // at opening: fills all three boxes and signals once
#include "core/competition/plan_lists.h"

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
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
    // Which box the user changed; `Geoeffnet` when `fuellen` filled them all.
    enum class Ebene { Geoeffnet, Spielzeit, Staffel, Verein };
    Q_ENUM(Ebene)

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
    };

    // `vereine` may be null: a window without a club box.
    StaffelAuswahl(QComboBox* spielzeit, TQZComboBox* staffel, TQZComboBox* vereine, Optionen optionen,
                   QObject* parent);

    // Fills the three boxes as at opening and signals `geaendert(…, Geoeffnet)`.
    void fuellen();
    Auswahl auswahl() const;

signals:
    // Before a choice of the user refills the boxes: the window keeps what belongs to the old one.
    void wechselt();
    void geaendert(const StaffelAuswahl::Auswahl& auswahl, StaffelAuswahl::Ebene ebene);

private:
    void staffelnFuellen(bool beimOeffnen);
    void vereineFuellen();
    void spielzeitGewaehlt();
    void staffelGewaehlt();
    void vereinGewaehlt();

    QComboBox* m_spielzeit;
    TQZComboBox* m_staffel;
    TQZComboBox* m_vereine;
    Optionen m_opt;
};
