#pragma once
// "Fairplay-Tabelle Vereine  Kurzeingabe": cards and time penalties of every club of the loaded
// league typed per match day into Fairverein.DB, ranked by weighted points and printed. Opened by
// the fair-play window, which deletes Temp.DB when it closes.
#include "matchreports/fairplay/quick_entry_logic.h"
#include "platform/ui/pending_edits.h"
#include "platform/ui/window.h"

class QComboBox;
class QLabel;
class QStackedWidget;
class QToolButton;
namespace widgets {
class Grid;
} // namespace widgets

class TFairplayKurz : public ui::Window {
    Q_OBJECT
public:
    explicit TFairplayKurz(QWidget* parent = nullptr);

    QLabel* StaffelLabel;
    QComboBox* SpTagCombo;
    QToolButton *btnErster, *btnZurueck, *btnVor, *btnLetzter;
    QToolButton *btnSpeichern, *btnAuswert, *btnDrucken, *btnDruckAb, *btnHilfe, *btnEnde;
    QStackedWidget* Ansicht;
    widgets::Grid* G;  // entry: one row per club, "gelb", "gelb-rot", "rot", "Zeit"
    widgets::Grid* VG; // evaluation

    int Spieltag() const { return m_tag; }
    // True while counts were typed on the shown day and not stored.
    bool Geaendert() const { return m_geaendert; }

public slots:
    void SpTagComboClick();
    void btnErsterClick();
    void btnZurueckClick();
    void btnVorClick();
    void btnLetzterClick();
    void btnSpeichernClick();
    void btnAuswertClick();
    void btnDruckenClick();
    void btnDruckAbClick();
    void btnHilfeClick();
    void btnEndeClick();

    void SpieltagLaden();
    void FairplayAuswerten(bool aufsteigend);
    void FairplayDrucken();
    // A cell's edit was taken: empty becomes "0", the cursor moves on.
    void GAfterEdit(int col, int row, bool geaendert = true);

protected:
    bool FormCloseQuery() override;

private:
    void FormCreate();
    // Asks to store typed counts before the day is left; then the day may change.
    void TagWechseln(int tag);
    void Speichern();
    void AuswertungZeigen(bool an);

    int m_tag = 1;
    bool m_geaendert = false;
    // Counts typed on the shown day and not stored: the close and every evaluation ask first.
    ui::PendingEdits m_offen;
    bool m_auswertung = false;
    QVector<fairplay::Zeile> m_gewertet; // the evaluation shown, which the print takes
};
