#pragma once
// The updater's only window: shows how many files wait and installs them.
#include "platform/ui/window.h"
#include "updater/installer.h"

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

// How the updater ends itself after starting the main program; the default ends the event
// loop. Tests replace it.
void setUpdaterEnde(std::function<void()> ende);

class TStart : public ui::Window {
    Q_OBJECT
public:
    // `programFolder`: the updater's own folder (empty: the folder of the running program).
    explicit TStart(const QString& programFolder = QString(), QWidget* parent = nullptr);

    // True when the window ended the updater already while it was created (no list).
    bool beendet() const { return m_beendet; }
    updater::Installer& installer() { return m_installer; }

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnEnde = nullptr;
    QTableWidget* G = nullptr; // hidden: the lines of the list

public slots:
    void btnUpdateClick();

protected:
    bool FormCloseQuery() override;

private:
    void FormCreate();
    void hauptprogrammUndEnde();
    updater::Installer m_installer;
    bool m_beendet = false;
    // While installing, closing the window cancels the download first.
    bool m_installiert = false;
    bool m_abbrechen = false;
};
