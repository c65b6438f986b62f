#pragma once
// "Spielerstatistik" (player rankings): the players of one competition, or of one of its clubs,
// ranked by one of thirteen measures of the match reports, with minimums of goals and
// appearances, and the shown list printed. Opened by the main window (kind "TRanglistStart").
#include "core/competition_chooser.h"
#include "matchreports/rankings/rankings_logic.h"
#include "platform/ui/window.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TQZComboBox;
namespace widgets {
class Grid;
}

class TRanglistStart : public ui::Window {
    Q_OBJECT
public:
    explicit TRanglistStart(QWidget* parent = nullptr);

    QComboBox* cmbSpielzeit;
    TQZComboBox *cmbStaffel, *cmbVereine;
    QRadioButton *chkVerein, *chkLiga;
    QComboBox *cmbMinTore, *cmbMinEinsatz;
    QLabel *lblAnzeige, *lblLiga;
    QPushButton *btnTore, *btnToreProEinsatz, *btnMinutenProTor, *btnEinsatz, *btnEinwechsel, *btnAuswechsel,
        *btnMinuten, *btnMinutenSchnitt, *btnGelb, *btnGelbRot, *btnRot, *btnZeit, *btnScorer;
    QPushButton *btnDruck, *btnHilfe, *btnBeenden;
    widgets::Grid* G;

    int liste() const { return m_liste; }
    int planId() const { return m_planId; }
    // The list buttons by list number (1 to 13).
    QPushButton* listenKnopf(int nr) const { return m_knoepfe.value(nr - 1); }

public slots:
    void cmbVereineClick();
    void chkLigaClick();
    void cmbMinToreClick();
    void btnDruckClick();
    void btnHilfeClick();
    void btnBeendenClick();
    // The handler of list nr's button.
    void listeKlick(int nr);

protected:
    bool FormCloseQuery() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormCreate();
    // A season or plan was chosen: the plan's first club is chosen, the lists follow.
    void VereineErmitteln(const StaffelAuswahl::Auswahl& a);
    void RanglisteAnzeigen(int minTore, int minEinsatz);
    void MinimumListenFuellen();
    bool modusVerein() const;
    int staffNr() const;

    StaffelAuswahl* m_wahl;
    int m_liste = 1;
    int m_planId = 0;
    QList<QPushButton*> m_knoepfe;
};
