#pragma once
// Taking players from the master data into the register of the match report's competition
// (BerichtPlanID): all players listed at first, no pass-number warning, closed by "beenden" only.
#include "matchreports/register/register_window.h"

class TBerichtStamm : public stamm::UebernahmeFenster {
    Q_OBJECT
public:
    explicit TBerichtStamm(QWidget* parent = nullptr);
};
