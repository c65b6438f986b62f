#pragma once
// Taking players from the master data into the loaded competition's register, from the main
// menu: active players only at first, a warning for a quick entry without pass number.
#include "matchreports/register/register_window.h"

class TFrmStamm : public stamm::UebernahmeFenster {
    Q_OBJECT
public:
    explicit TFrmStamm(QWidget* parent = nullptr);
};
