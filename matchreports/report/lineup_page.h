#pragma once
// Page 1 "Bericht" of the match-report window: the chosen club's line-up with its flags and
// minutes, the card-minute panel and the choice of players. The grid draws the line-up model;
// clicks change the model, never the colours directly.
#include "matchreports/report/lineup_logic.h"
#include "matchreports/report/page_controller.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace widgets {
class Grid;
}

class TBerichtAufstellung : public QWidget, public bericht::BerichtSeite {
    Q_OBJECT
public:
    TBerichtAufstellung(bericht::BerichtKontext& kontext, QWidget* parent = nullptr);

    widgets::Grid* G;
    QFrame* PnlSpieler;
    QLabel* Label3;
    widgets::Grid* lstSpieler;
    QPushButton* LMDShapeButton1; // "schließen"
    QFrame* PnlMinuteRot;
    QComboBox* cmbMinuteRot;
    QLineEdit* edGrund;
    QPushButton* btnMinuteSpeichern;
    QPushButton* LMDShapeButton3; // "abbrechen"

    // BerichtSeite
    void laden() override;
    void speichern() override; // BerichtSpeichern
    void betreten() override;
    void loeschen() override { btnLoeschenClick(); }

    const bericht::Aufstellung& aufstellung() const { return m_a; }
    bericht::Aufstellung& aufstellung() { return m_a; }
    // The card panel's minutes run to the match length.
    void minutenListeFuellen(int spieldauer);
    // The minutes column is hidden for other matches.
    void minutenSpalteZeigen(bool on);
    void hinweiseZeigen(bool on);
    // Redraws the grid from the model.
    void anzeigen();
    // Computes the minutes without a warning (after clicks and loads).
    void MinutenBerechnen();
    void ErsteFreieZeile();

    // Where the substitutions for the minutes rule come from (the substitution page once built;
    // the stored rows otherwise).
    std::function<QVector<bericht::Wechsel>()> wechselQuelle;
    // The window's whole reload (BerichtLaden).
    std::function<void()> allesLaden;

public slots:
    void GClick(int col, int row);
    void btnMinuteSpeichernClick();
    void LMDShapeButton3Click();
    // Shows the player choice, or hides it when it is visible.
    void spielerAuswahl();
    void lstSpielerClick(int col, int row);
    void LMDShapeButton1Click();
    void spielerUebernehmen(const QVector<bericht::SpielZeile>& liste);
    void btnLoeschenClick();
    void btnAllesMarkierenClick();
    void btnMarkierungLoeschenClick();
    void btnRueckenNrClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void GCellEdited(int col, int row);
    void kartenPanelZeigen(int col, int row);
    void zeilenVerschieben(int von, int nach);

    bericht::BerichtKontext& k;
    bericht::Aufstellung m_a;
    QList<int> m_entfernt;              // players replaced in the grid since the last save
    QHash<int, int> m_nachfolger;       // the player who took each replaced player's row
    bericht::Aufstellung m_gespeichert; // as last loaded or stored
    int m_kartenSpalte = 0, m_kartenZeile = 0;
    int m_ziehVon = -1;
    bool m_zeichnet = false;
};
