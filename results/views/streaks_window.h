#pragma once
// "Serien eines Vereins": one club's games in one league as three strips of coloured cells (all,
// home and away games) with the longest runs without defeat and without win, and their print.
// Opened by the results entry window (kind "TErgTabSerien"); starts on the loaded league.
#include "core/competition_chooser.h"
#include "platform/ui/window.h"
#include "results/views/streaks_logic.h"

class QComboBox;
class QLabel;
class QPushButton;
class TQZComboBox;
namespace widgets {
class Grid;
class RadioGroup;
} // namespace widgets

class TErgTabSerien : public ui::Window {
    Q_OBJECT
public:
    explicit TErgTabSerien(QWidget* parent = nullptr);

    QComboBox* cmbSaison;
    TQZComboBox* cmbStaffel;
    TQZComboBox* cmbVereine;
    widgets::RadioGroup* OptSort;
    QLabel* lblVerein;
    QLabel* lblVNr; // hidden: the club's StaffNr
    QPushButton *btnDrucken, *btnHilfe, *btnEnde;
    widgets::Grid *GG, *GH, *GA;
    QLabel *Label6, *Label7, *Label10, *Label11, *Label12, *Label13;
    widgets::Grid* G; // hidden list of the club's games, from row 1

    const QVector<serien::Spiel>& spiele() const { return m_spiele; }

public slots:
    void cmbSaisonClick(const StaffelAuswahl::Auswahl& a);
    void cmbStaffelClick(const StaffelAuswahl::Auswahl& a);
    void cmbVereineClick(const StaffelAuswahl::Auswahl& a);
    void OptSortChange();
    void btnDruckenClick();
    void btnHilfeClick();
    void btnEndeClick();
    void SerienAnzeigen();

protected:
    bool FormCloseQuery() override;

private:
    void FormCreate();
    void VereinsListe(const StaffelAuswahl::Auswahl& a);
    void streifenZeigen(widgets::Grid* g, const QVector<serien::Spalte>& spalten);

    StaffelAuswahl* m_wahl = nullptr;
    QVector<serien::SVereine> m_namen;
    int m_verein = 0;
    QVector<serien::Spiel> m_spiele;
};
