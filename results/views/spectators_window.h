#pragma once
// "Zuschauerstatistik": the attendance figures of the loaded league: its total, the clubs ranked
// by average (all, home or away games), one club's home or away games, and both prints. Opened by
// the results entry window (kind "TErgTabZusch"), which deletes Zusch.DB when it closes.
#include "platform/ui/window.h"
#include "results/views/spectators_logic.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
namespace widgets {
class Grid;
} // namespace widgets

class TErgTabZusch : public ui::Window {
    Q_OBJECT
public:
    explicit TErgTabZusch(QWidget* parent = nullptr);

    // League panel
    QLabel *lblStaffel, *lblGesamtZusch, *lblGesamtSpiele, *lblGesSchnitt;
    widgets::Grid* GGes;
    QPushButton *btnGesamt, *btnHeim, *btnAusw, *btnDruck;
    // Club panel
    QComboBox* cmbVereine;
    QStringList vereinNummern; // hidden list: StaffNr of each club of cmbVereine
    QLabel *lblTitel, *LblVGesamt, *Label5, *lblVSpiele, *lblVSchnitt;
    widgets::Grid* GVerein;
    QPushButton *btnVereinHeim, *btnVereinAusw, *btnDruckVerein;
    QPushButton *btnHilfe, *btnEnde;

public slots:
    void btnGesamtClick();
    void btnHeimClick();
    void btnAuswClick();
    void cmbVereineClick();
    void btnVereinHeimClick();
    void btnVereinAuswClick();
    void btnDruckClick();
    void btnDruckVereinClick();
    void btnHilfeClick();
    void btnEndeClick();
    void LigaZuschauerAnzeigen(int modus);
    void VereinZuschauerAnzeigen(int modus);

protected:
    void firstShown() override;  // FormActivate
    void reactivated() override; // FormActivate
    void FormCreate();

private:
    void FormActivate();
    int m_verein = 0;
    // The rows the two lists show, which their prints take.
    QVector<zusch::LigaZeile> m_liga;
    QVector<zusch::VereinZeile> m_vereinSpiele;
};
