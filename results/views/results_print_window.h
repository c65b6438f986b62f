#pragma once
// "Ergebnisse und Tabellen drucken": what to print (results, tables or both), which leagues (the
// loaded one or leagues of a season picked from a list) and which match days (the last one with
// a result, a range of days or a range of match-day dates). The run is ergdruck::Drucken's.
//
// Opened by the results entry window (kind "TErgTabDruck"), the main window's print button and
// the standings view: ui::runModal("TErgTabDruck", [] { return new TErgTabDruck; }, opener).
#include "platform/ui/window.h"
#include "results/views/results_print_logic.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
namespace widgets {
class CheckGroup;
class ListBox;
class RadioGroup;
} // namespace widgets

class TErgTabDruck : public ui::Window {
    Q_OBJECT
public:
    explicit TErgTabDruck(QWidget* parent = nullptr);

    widgets::RadioGroup* AusgabeCheck;
    widgets::CheckGroup* ErgCheck;
    widgets::CheckGroup* TabCheck;
    QGroupBox* grpAuswahl;
    widgets::RadioGroup* StaffelCheck;
    QComboBox* ComboBox1;
    widgets::ListBox* StaffelListe;
    QGroupBox* grpBereich;
    widgets::RadioGroup* BereichCheck;
    QComboBox *cmbSpTagVon, *cmbSpTagBis, *cmbTerminVon, *cmbTerminBis;
    QCheckBox* FarbCheck;
    QCheckBox* chkAufAb;
    QPushButton *btnDruck, *btnSpeichern, *btnHilfe, *btnEnde;

    // The integer value of a check group: bit i set when entry i is checked.
    static int wert(const widgets::CheckGroup* g);
    static void setWert(widgets::CheckGroup* g, int value);

    int druckAusgabe() const { return m_druckAusgabe; }
    int maxSpieltagGesamt() const { return m_maxSpieltagGesamt; }
    int letzterSpieltagGeladen() const { return m_letzterSpieltagGeladen; }
    // The plan numbers of the selected list entries, in list order.
    QList<int> ausgewaehltePlaene() const;
    // What a print would take from the controls now.
    ergdruck::Optionen optionen() const;

public slots:
    void AusgabeCheckChange();
    void StaffelChekChange();
    void ComboBox1Change();
    void StaffelListeClick();
    void BereichCheckChange();
    void btnDruckClick();
    void btnSpeichernClick();
    void btnHilfeClick();
    void btnEndeClick();

protected:
    void FormCreate();
    void StaffelListeFuellen(const QString& spielzeit);
    void TerminListeFuellen();

private:
    // Enables a box or list and shows it in the info-background colour, or disables it and shows
    // it in the button-face colour.
    static void freigeben(QWidget* w, bool on);
    void spieltageFuellen(int bis);

    int m_druckAusgabe = 2;
    int m_maxSpieltagGesamt = 0;
    int m_letzterSpieltagGeladen = 1;
    bool m_fuellen = false; // the program fills the list: no click handling
};
