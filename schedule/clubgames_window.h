#pragma once
// "Spiele eines Vereins": the games of one club (by master number) in a date range, over one
// plan, all plans or a chosen set of a season's plans, with their print. Opened by the schedule
// editor; it does not depend on the loaded competition.
#include "platform/ui/window.h"
#include "schedule/clubgames_logic.h"

#include <QList>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class TQZComboBox;
namespace widgets {
class DateEdit;
class Grid;
} // namespace widgets

class TPBSpVerein : public ui::Window {
    Q_OBJECT
public:
    explicit TPBSpVerein(QWidget* parent = nullptr);

    // Toolbar
    QPushButton *btnDruck, *btnGesamt, *btnHeim, *btnAusw, *btnAuswahl, *btnEnde;
    QLabel* lblText;
    // Choices
    QComboBox* cmbSaison;
    TQZComboBox* cmbStaffel;
    TQZComboBox* CmbVerein;
    widgets::DateEdit *cmbDatVon, *cmbDatBis;
    QLabel* lblAnzeige;
    widgets::Grid* lstAnzeige;
    // Floating panel "Ligen auswählen"
    QFrame* PnlLigen;
    QLabel* lblLigenSaison;
    widgets::Grid* G;
    QPushButton *btnPlatzVorschlag, *LMDShapeButton1;

    vereinsspiele::Art art() const { return m_art; }
    QString ligenFilter() const { return m_ligenFilter; }

public slots:
    void cmbSaisonClick();
    void StaffelComboFuellen();
    void cmbStaffelClick();
    void cmbVereinClick();
    void btnGesamtClick();
    void btnHeimClick();
    void btnAuswClick();
    void CaptionAnzeigen();
    void VereinsSpieleAbfragen();
    void SteuerungUmschalten(bool on);
    void cmbDatVonExit();
    void cmbDatVonAcceptDate();
    void cmbDatBisAcceptDate();
    void btnAuswahlClick();
    void GClick(int col, int row);
    void btnPlatzVorschlagClick();
    void LMDShapeButton1Click();
    void lstAnzeigeMouseMove();
    void btnDruckClick();
    void btnEndeClick();

protected:
    void FormCreate();
    void firstShown() override; // FormActivate: the club label
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void artWaehlen(vereinsspiele::Art art);
    void datumKorrigieren();
    void vereineFuellen();

    vereinsspiele::Art m_art = vereinsspiele::Art::Heim;
    QString m_ligenFilter; // plan numbers joined by ", ", set during one listing
    QList<int> m_ligenNummern;
    QList<vereinsspiele::Spiel> m_spiele; // the listed games, which the print takes
    bool m_still = false;                 // programmatic changes do not list
};
