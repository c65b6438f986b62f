#pragma once
// "Spielereinsätze": one player's matches of a season across its competitions, from the match
// reports; opens a listed match's report, prints the player's appearance sheet and a blank
// registration form for the club. Opened from the registration list window (kind
// "TSpMeldEinsatz"); it needs nothing from its opener.
#include "matchreports/appearances/player_appearances_logic.h"
#include "platform/ui/window.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class TQZComboBox;
namespace widgets {
class ListBox;
}

class TSpMeldEinsatz : public ui::Window {
    Q_OBJECT
public:
    explicit TSpMeldEinsatz(QWidget* parent = nullptr);

    QComboBox* SaisonListe;
    TQZComboBox* Vereinsliste;
    QComboBox* SpielerListe;
    QListWidget* SpielerNrListe; // hidden: each player's master number
    QLabel* PlanIDLabel;         // hidden: the season's plan numbers, "3, 7, 12"
    widgets::ListBox* L;
    QLabel *SaisonLabel, *VereinLabel, *SpielerLabel;
    QLabel *NameLabel, *PassNrLabel, *GebDatLabel, *BerechtLabel;
    QPushButton *btnDrucken, *btnLeerDrucken, *btnBericht, *btnHilfe, *btnEnde;
    QFrame* DruckPanel;
    QCheckBox* LegendeCheck;
    QPushButton *DruckButton, *EndeButton;

public slots:
    void SaisonListeClick();
    void VereinsListeClick();
    void SpielerListeClick();
    void btnDruckenClick();
    void btnLeerDruckenClick();
    void btnBerichtClick();
    void btnHilfeClick();
    void btnEndeClick();
    void DruckButtonClick();
    void EndeButtonClick();

private:
    void FormCreate();
    void PlanIDAuswahl();
    void VereinsAuswahl();
    void SpielerAuswahl();
    void EinsatzAnzeige();
    int spielerNr() const;

    QList<int> m_plaene;
    int m_vorwahlVerein = 0; // at opening: the club chosen in the registration list
    einsatz::Stammdaten m_stamm;
    QVector<einsatz::Einsatz> m_einsaetze; // the list's lines
};
