#pragma once
// The loading window: the user chooses the league or cup round the program works on.
#include "platform/ui/window.h"

#include <QList>
#include <QString>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace shell {
// One plan of the grid.
struct PlanZeile {
    QString Bezeichnung;
    int Vereine = 0;
    int Spieltage = 0;
    int IDNr = 0;
};
// Distinct seasons of the plans of a kind ("S" or "P"), archived ones included, newest first.
QStringList ladeSpielzeiten(QChar modus);
// The plans of a kind in a season that are not archived, by name.
QList<PlanZeile> ladePlaene(QChar modus, const QString& spielzeit);
// Copies the plan planId into the loaded-competition globals, saves the settings and runs the
// start-up initialisation. False when the plan no longer exists (nothing is changed then).
bool planLaden(int planId);
} // namespace shell

class TFrmStaffelLaden : public ui::Window {
    Q_OBJECT
public:
    explicit TFrmStaffelLaden(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;
    QTableWidget* G = nullptr;
    QPushButton* btnLaden = nullptr;
    QPushButton* btnSchliessen = nullptr;

public slots:
    void StaffelLaden();
    void ComboBox1Change();

protected:
    void firstShown() override;

private:
    void gridFuellen();
    QString m_art;
};
