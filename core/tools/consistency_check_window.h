#pragma once
// The window of the consistency check: starts it and lists the leagues with their counts.
#include "core/tools/consistency_check_logic.h"
#include "platform/ui/window.h"

class QPushButton;
namespace widgets {
class Grid;
}

class TDatenTest : public ui::Window {
    Q_OBJECT
public:
    explicit TDatenTest(QWidget* parent = nullptr);

    QPushButton* btnStart = nullptr;
    widgets::Grid* Grid1 = nullptr;

public slots:
    void btnStartClick();
};
