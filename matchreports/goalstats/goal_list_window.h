#pragma once
// "Tore": the goals of one club in one league, for all, home or away games, and their print.
// Opened by the goal statistics window (kind "TTorStatTore") with that window's league and club
// (torliste::uebergabe() and AktStaffelname).
#include "matchreports/goalstats/goal_list_logic.h"
#include "platform/ui/window.h"

class QLabel;
class QToolButton;
namespace widgets {
class Grid;
}

class TTorStatTore : public ui::Window {
    Q_OBJECT
public:
    explicit TTorStatTore(QWidget* parent = nullptr);

    QToolButton *btnAlleTore, *btnHeimTore, *btnAuswTore, *btnDruck, *btnHilfe, *btnBeenden;
    QLabel *lblTore, *lblVerein, *lblStaffel, *lblSaison;
    widgets::Grid* G;

    int druckAuswahl() const { return m_druckAuswahl; }

public slots:
    void btnAlleToreClick();
    void btnHeimToreClick();
    void btnAuswToreClick();
    void btnDruckClick();
    void btnHilfeClick();
    void btnBeendenClick();

private:
    void FormCreate();
    void ToreAnzeigen(int anzeige);

    int m_planId = 0;
    int m_staffNr = 0;
    int m_druckAuswahl = torliste::Alle;
};
