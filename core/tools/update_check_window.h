#pragma once
// The update check window: starts the check, shows what is due and hands over to the updater.
#include "core/tools/update_check_logic.h"
#include "platform/ui/window.h"

class QPushButton;
class QLabel;
class QTableWidget;

class TIUpdate : public ui::Window {
    Q_OBJECT
public:
    explicit TIUpdate(QWidget* parent = nullptr);

    QPushButton* btnPruefen = nullptr;
    QLabel* lblVerbindung = nullptr;
    QPushButton* btnHilfe = nullptr;
    QPushButton* btnEnde = nullptr;
    QTableWidget* Grid1 = nullptr; // invisible: the server list and the local values

public slots:
    void btnPruefenClick();
    void btnHilfeClick();

protected:
    void FormClose() override;

private:
    void gridFuellen(const UpdatePruefung& p);
    void installieren(const UpdatePruefung& p);
    bool m_beendet = false;
};
