#pragma once
// The cup pairing planner "Pokalrunde planen": the games of one round as home and away slots and
// the round's pool beside them; a click on a pool line fills the current empty slot, a
// double-click gives a slot back. Opened from the cup schedule editor, on its current round,
// which it hands back when it closes:
//   ui::runModal("TPokalPlanen", [&] { return new TPokalPlanen(&AktRunde); }, this);
#include "cup/planner/planner_logic.h"
#include "platform/ui/window.h"

class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QTableWidget;
class QToolButton;
namespace widgets {
class ListBox;
class Panel;
} // namespace widgets
namespace pokal {
class RundenPanel;
}

class TPokalPlanen : public ui::Window {
    Q_OBJECT
public:
    explicit TPokalPlanen(int* aktRunde = nullptr, QWidget* parent = nullptr);

    pokal::PlanerLogik& logik() { return m_logik; }

    QMenuBar* menu = nullptr;
    QLabel* Label1 = nullptr;
    QTableWidget* Grid = nullptr;
    widgets::ListBox* VereinListe = nullptr;
    QWidget* Panel1 = nullptr;
    widgets::Panel* Panel2 = nullptr;
    QComboBox* cbSpieltag = nullptr;
    QToolButton* btnErsterTag = nullptr;
    QToolButton* btnTagZurueck = nullptr;
    QToolButton* btnTagVor = nullptr;
    QToolButton* btnLetzterTag = nullptr;
    QPushButton* btnSpeichern = nullptr;
    QPushButton* btnHilfe = nullptr;
    QPushButton* btnEnde = nullptr;
    QLabel* datumPanel = nullptr; // second panel of the status bar

public slots:
    void VereinListeClick(int linie);
    void GridDblClick();
    void btnSpeichernClick();
    void cbSpieltagChange();
    void btnErsterTagClick();
    void btnTagZurueckClick();
    void btnTagVorClick();
    void btnLetzterTagClick();
    void btnHilfeClick();
    void btnEndeClick();

protected:
    bool FormCloseQuery() override;

private:
    void anzeigen();
    int* m_aktRunde;
    pokal::RundenPanel* m_runden = nullptr;
    pokal::PlanerLogik m_logik;
    bool m_fuellen = false;
};
