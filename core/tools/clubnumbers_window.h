#pragma once
// Reconciling the club numbers of a league: each position's master club (StVereine.StammNr), the
// master club found for it and the master number the schedule carries, side by side; every
// disagreement is marked yellow, the user picks the right master club and the numbers are
// written back to StVereine.DB and Spielplan.DB.
#include "platform/ui/pending_edits.h"
#include "platform/ui/window.h"

class QLabel;
class QPushButton;
class TQZComboBox;
namespace widgets {
class Grid;
}

class TFrmAbgleich : public ui::Window {
    Q_OBJECT
public:
    explicit TFrmAbgleich(QWidget* parent = nullptr);

    TQZComboBox* cmbStaffel = nullptr;
    widgets::Grid* Grid1 = nullptr;
    TQZComboBox* cmbStamm = nullptr;     // "Zuordnung in Stammdaten ändern"
    TQZComboBox* cmbSpielplan = nullptr; // "Zuordnung im Spielplan ändern"
    QLabel* lblHinweis = nullptr;
    QLabel* pnlFehler = nullptr;
    QPushButton* btnSpeichern = nullptr;
    QPushButton* btnHilfe = nullptr;
    QPushButton* btnBeenden = nullptr;

    // True when the cell is marked as an inconsistency.
    bool istFehler(int col, int row) const;

public slots:
    void cmbStaffelChange();
    void cmbStammChange();
    void cmbSpielplanChange();
    void Grid1SelectCell(int col, int row);
    void btnSpeichernClick();
    void btnHilfeClick();

protected:
    bool FormCloseQuery() override;

private:
    void staffelZeigen();
    void markieren(int col, int row, bool fehler);
    void dreiVergleichen(int row);
    void gesamtPruefen();
    int zeile() const;
    int m_gridPlan = 0;       // the league whose clubs the grid shows
    bool m_geaendert = false; // a club chosen in the grid, not yet stored
    ui::PendingEdits m_offen;
};
