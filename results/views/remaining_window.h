#pragma once
// "Restprogramm": prints the fixtures of chosen clubs of the loaded league for a range of match
// days, one group per club (restprogramm::Drucken).
//
// Opened by the results window (kind "TErgTabRest"): ui::runModal<TErgTabRest>(opener).
#include "platform/ui/window.h"
#include "results/views/remaining_logic.h"

class QComboBox;
class QPushButton;
namespace widgets {
class ListBox;
}

class TErgTabRest : public ui::Window {
    Q_OBJECT
public:
    explicit TErgTabRest(QWidget* parent = nullptr);

    const restprogramm::Auswahl& auswahl() const { return m_auswahl; }
    int von() const;
    int bis() const;

    widgets::ListBox* VListe = nullptr;
    widgets::ListBox* lstAuswahl = nullptr;
    widgets::ListBox* lstVNr = nullptr; // hidden, positions in step with lstAuswahl
    QComboBox* cmbVon = nullptr;
    QComboBox* cmbBis = nullptr;
    QPushButton* btnAlleUebernehmen = nullptr;
    QPushButton* btnAlleLoeschen = nullptr;
    QPushButton* btnDruck = nullptr;
    QPushButton* btnHilfe = nullptr;
    QPushButton* btnBeenden = nullptr;

public slots:
    void VListeClick(int index);
    void lstAuswahlClick(int index);
    void btnAlleUebernehmenClick();
    void btnAlleLoeschenClick();
    void cmbVonClick();
    void btnDruckClick();
    void btnHilfeClick();
    void btnBeendenClick();

protected:
    bool FormCloseQuery() override;

private:
    void FormCreate();
    void auswahlZeigen();

    restprogramm::Auswahl m_auswahl;
};
