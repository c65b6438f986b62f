#pragma once
// "Tabellenentwicklung" for the text module: the table-position chart of the plan named by
// BerichtPlanID, with a button that inserts the chart into the open text-module document
// (ui::textInsertTarget) and closes the window. Kind "TTextEntwick".
#include "results/views/position_chart_window.h"

class TTextEntwick : public TErgTabEntwick {
    Q_OBJECT
public:
    explicit TTextEntwick(QWidget* parent = nullptr);

    QToolButton* btnTextGrafik;

public slots:
    void btnTextGrafikClick();
};
