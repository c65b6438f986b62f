#pragma once
// Date and pitch reconciliation: the home games of one club or the bookings of one pitch across
// the plans of a season, with computed ends and clashes marked; the fixture date and kick-off of
// one game and the match length of a plan can be changed, and either list printed.
#include "platform/ui/window.h"
#include "schedule/clashes_logic.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TQZComboBox;
namespace widgets {
class DateEdit;
class Grid;
class NumberEdit;
} // namespace widgets

class TTerminStart : public ui::Window {
    Q_OBJECT
public:
    explicit TTerminStart(QWidget* parent = nullptr);

    QPushButton* btnPlatzbelegung = nullptr;
    QPushButton* btnTermineVerein = nullptr;
    QStackedWidget* PageControl1 = nullptr; // pages "Plätze" and "Vereine", tabs hidden
    QWidget* tsPlaetze = nullptr;
    QWidget* tsVereine = nullptr;
    QComboBox* cmbSaison = nullptr;
    TQZComboBox* cmbPlatz = nullptr;
    widgets::DateEdit* edPlDatumVon = nullptr;
    widgets::DateEdit* edPlDatumBis = nullptr;
    widgets::Grid* G1 = nullptr;
    QComboBox* SaisonCombo = nullptr;
    TQZComboBox* StaffelCombo = nullptr;
    TQZComboBox* VereinCombo = nullptr;
    widgets::DateEdit* edDatumvon = nullptr;
    widgets::DateEdit* edDatumBis = nullptr;
    widgets::Grid* G = nullptr;
    QCheckBox* chkSonstige = nullptr;
    QLabel* pnlUeberschneidung = nullptr;
    QPushButton* btnDatumAendern = nullptr;
    QPushButton* btnSpieldauer = nullptr;
    QPushButton* btnDrucken = nullptr;
    QPushButton* btnHilfe = nullptr;
    QPushButton* btnBeenden = nullptr;

    // "Datum / Anstoßzeit ändern"
    QFrame* pnlDatum = nullptr;
    QLabel* lblDatumStaffel = nullptr;
    QLabel* lblDatumSpiel = nullptr;
    widgets::DateEdit* DateEdit1 = nullptr;
    QLineEdit* edZeit = nullptr;
    QPushButton* btnDatumSpeichern = nullptr;
    QPushButton* btnDatumSchliessen = nullptr;

    // "Spieldauer für Staffel ändern"
    QFrame* pnlSpieldauer = nullptr;
    TQZComboBox* cmbDauerStaffel = nullptr;
    QLabel* lblDauerAlt = nullptr;
    widgets::NumberEdit* edDauerNeu = nullptr;
    QPushButton* btnDauerSpeichern = nullptr;
    QPushButton* btnDauerSchliessen = nullptr;

    // The games the grids show (row i + 1 of the grid).
    const QList<terminabgleich::Termin>& platzTermine() const { return m_platz; }
    const QList<terminabgleich::Termin>& vereinTermine() const { return m_verein; }
    // The marked grid row of a grid (1-based), 0 when none.
    int markierteZeile(const widgets::Grid* grid) const;
    QString wartendeZeit() const { return m_zeit; }

    static QColor zeilenFarbe();
    static QColor markierFarbe();

public slots:
    void SaisonComboClick();
    void StaffelComboChange();
    void VereinComboChange();
    void cmbSaisonClick();
    void cmbPlatzChange();
    void chkSonstigeClick();
    void btnPlatzbelegungClick();
    void btnTermineVereinClick();
    void GClick(int col, int row);
    void G1Click(int col, int row);
    void btnDatumAendernClick();
    void edZeitExit();
    void btnDatumSpeichernClick();
    void btnSpieldauerClick();
    void cmbDauerStaffelChange();
    void btnDauerSpeichernClick();
    void btnDruckenClick();
    void btnHilfeClick();

protected:
    void FormClose() override;

private:
    void FormCreate();
    void HeimspieleLaden();
    void PlatzbelegungLaden();
    void vereineFuellen();
    void staffelnFuellen();
    void ansichtAktualisieren();
    bool vereinsansicht() const;
    widgets::Grid* sichtbaresGrid() const;
    QList<terminabgleich::Termin>& sichtbareTermine();
    void gridFuellen(widgets::Grid* grid, const QList<terminabgleich::Termin>& termine, bool ueberschneidung);
    void markieren(widgets::Grid* grid, int row);
    void spielLaden();
    bool zeitraum(widgets::DateEdit* von, widgets::DateEdit* bis, const QString& titel, QDate& a, QDate& b);
    void zeitraumSetzen(const QString& saison, widgets::DateEdit* von, widgets::DateEdit* bis);

    QList<terminabgleich::Termin> m_platz, m_verein;
    int m_markPlatz = 0, m_markVerein = 0;
    int m_staffel = 0;      // the chosen plan of the club view, 0 = all
    int m_sonstigePlan = 0; // the plan of other matches
    QString m_zeit;         // the kick-off the date panel will store
    bool m_fuellen = false; // lists being refilled: their change signals do nothing
};
