#pragma once
// "Übersicht Spielereinsätze": a club's players against the fixture dates of its matches with a
// mark on each day a player played; the multiple selection covers up to three competitions of a
// season, colours the marks by competition and marks in red a day with appearances for two of
// them. Prints through "ZT6_UebEinsatz.RPT" from EinsatzTemp.DB, which the opener deletes.
// Opened from the registration list window (kind "TSpMeldUebEinsatz"); it chooses the loaded
// competition (AktPlanID) when that is among the newest season's competitions.
#include "core/competition_chooser.h"
#include "matchreports/appearances/appearance_grid_logic.h"
#include "platform/ui/window.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class TQZComboBox;
namespace widgets {
class Grid;
class ListBox;
} // namespace widgets

class TSpMeldUebEinsatz : public ui::Window {
    Q_OBJECT
public:
    explicit TSpMeldUebEinsatz(QWidget* parent = nullptr);

    QComboBox* cmbSpielzeit;
    TQZComboBox* cmbStaffel;
    TQZComboBox* cmbVereine;
    QPushButton *btnMehrfach, *btnDrucken, *btnHilfe, *btnEnde;
    QLabel *Staffel1Label, *Staffel2Label, *Staffel3Label, *VereinLabel, *LblMehrfach;
    widgets::Grid* Grid;
    QFrame* MehrfachPanel;
    QLabel *Panel1, *Panel3;
    widgets::ListBox* LMDListeStaffel;
    widgets::ListBox* LMDListeVereine;
    QPushButton *btnAuswert, *LMDShapeButton1;

    // The plan numbers of the three slots (0 for a free one).
    int slot(int i) const { return m_slots[i]; }
    const uebersicht::Raster& raster() const { return m_raster; }

public slots:
    // A season or competition was chosen: its first club by name is shown.
    void cmbStaffelClick(const StaffelAuswahl::Auswahl& a);
    void cmbVereineClick();
    void btnMehrfachClick();
    void LMDListeStaffelClick();
    void LMDListeVereineClick();
    void btnAuswertClick();
    void LMDShapeButton1Click();
    void btnDruckenClick();
    void btnHilfeClick();
    void btnEndeClick();

private:
    void FormCreate();
    void GridInit();
    void rasterZeigen(bool mehrfach);

    StaffelAuswahl* m_auswahl;
    int m_plan = 0;
    // What the grid shows (legend and print) ...
    int m_slots[3] = {0, 0, 0};
    QString m_slotNamen[3];
    // ... and what the panel has chosen until "auswerten" makes it shown.
    int m_wahl[3] = {0, 0, 0};
    QString m_wahlNamen[3];
    QList<int> m_gewaehlt; // the marked competitions in effect, by list index
    bool m_zuruecksetzen = false;
    uebersicht::Raster m_raster;
};
