#pragma once
// "Torstatistik": when the goals of one club of one league fall, as two bar charts over the 90
// minutes ("Tore" scored, "Gegentore" conceded), per minute or per interval, for all, home or
// away games; the charts styled, copied, saved as BMP or JPEG and printed, and the club's goal
// list opened from here. Opened by the main window (kind "TTorStatStart").
#include "core/competition_chooser.h"
#include "matchreports/goalstats/goal_chart.h"
#include "matchreports/goalstats/goalstats_logic.h"
#include "platform/ui/window.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QRadioButton;
class QSlider;
class QToolButton;
class QPushButton;
class TQZComboBox;
namespace widgets {
class ColourCombo;
class Grid;
class RadioGroup;
} // namespace widgets

class TTorStatStart : public ui::Window {
    Q_OBJECT
public:
    explicit TTorStatStart(QWidget* parent = nullptr);
    ~TTorStatStart() override;

    QComboBox* cmbSpielzeit;
    TQZComboBox *cmbStaffel, *cmbVereine;
    QComboBox* cmbMinutenabstand;
    widgets::RadioGroup* chkAuswahl;
    QRadioButton *chkHintergrund, *chkVerlauf;
    QGroupBox *PnlVerlauf, *PnlHGrund;
    widgets::ColourCombo *clrVerlaufStart, *clrVerlaufEnde, *clrHintergrund;
    QComboBox* cmbVerlaufAusricht;
    QSlider *TB2, *TB1;
    QPushButton *btnTorGrafikKopieren, *btnTorGrafikSpeichern, *btnGegenTorGrafikKopieren,
        *btnGegenTorGrafikSpeichern;
    QToolButton *btnDruck, *btnToreAnzeigen, *btnHilfe, *btnBeenden;
    widgets::Grid* G; // hidden working grid: minute rows 1 to 90, the 36 series in columns 1 to 36

    torstat::TorGrafik& ChHeim() { return *m_heim; }
    torstat::TorGrafik& ChAusw() { return *m_ausw; }
    int intervall() const { return m_intervall; }
    int planId() const { return m_planId; }
    int staffNr() const { return m_staffNr; }
    // The picture of a chart as copy, save and print take it.
    QImage bild(bool gegentore) const;

public slots:
    void cmbMinutenabstandClick();
    void chkAuswahlClick();
    void chkVerlaufClick();
    void clrVerlaufStartChange();
    void clrVerlaufEndeChange();
    void clrHintergrundChange();
    void cmbVerlaufAusrichtChange();
    void TB1Track();
    void TB2Track();
    void btnTorGrafikKopierenClick();
    void btnGegenTorGrafikKopierenClick();
    void btnTorGrafikSpeichernClick();
    void btnGegenTorGrafikSpeichernClick();
    void btnDruckClick();
    void btnToreAnzeigenClick();
    void btnHilfeClick();
    void btnBeendenClick();

private:
    void FormCreate();
    // The chosen league's clubs are listed: the first becomes the chosen club.
    void VereineErmitteln(const StaffelAuswahl::Auswahl& a);
    void cmbVereineClick(const StaffelAuswahl::Auswahl& a);
    void TorMinutenAuswerten();
    void uebergeben();
    void hintergrundSetzen();
    void kopieren(bool gegentore);
    void speichern(bool gegentore);

    StaffelAuswahl* m_wahl;
    std::unique_ptr<torstat::TorGrafik> m_heim, m_ausw;
    int m_planId = 0;
    int m_staffNr = 0;
    int m_intervall = 15;
    QColor m_start, m_ende;
};
