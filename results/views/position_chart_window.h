#pragma once
// "Tabellenentwicklung": the place of one or two clubs of a league after each match day, as bars
// or lines, styled by the user, saved as a picture, copied to the clipboard or printed.
// TErgTabEntwick charts the loaded league; it is opened by the results entry window and the
// standings view (kind "TErgTabEntwick"). TTextEntwick (results/views/text_chart_window.h) is
// the same window for the league the text module names.
#include "platform/ui/window.h"
#include "results/views/position_chart_logic.h"

#include <QFont>
#include <QGradient>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;
class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QChart;
class QChartView;
class QLineSeries;
namespace widgets {
class ColourCombo;
}

class TErgTabEntwick : public ui::Window {
    Q_OBJECT
public:
    explicit TErgTabEntwick(QWidget* parent = nullptr);

    // Club list, colour and check box of the two clubs.
    QComboBox *cmbVereine1, *cmbVereine2;
    widgets::ColourCombo *cmbFarbe1, *cmbFarbe2;
    QCheckBox* chkVerein2;
    QLineEdit* edTitel;
    widgets::ColourCombo* cmbTitelFarbe;
    QPushButton* btnKeineUeberschrift;
    QComboBox *cmbVon, *cmbBis;
    QRadioButton *optBalken, *optLinie;
    QRadioButton *optFarbverlauf, *optHintergrund;
    widgets::ColourCombo *cmbStart, *cmbEnde, *cmbHintergrund;
    QComboBox* cmbAusrichtung;
    QCheckBox* chkLegende;
    QComboBox* cmbAnordnung;
    QScrollBar* sbGroesse;
    QToolButton *btnBildSpeichern, *btnKopieren, *btnDrucken, *btnDruckenQuer, *btnHilfe, *btnEnde;
    QChartView *viewBalken, *viewLinie;
    QChart *chartBalken, *chartLinie;
    QBarSeries* serieBalken;
    QBarSet *balken1, *balken2;
    QLineSeries *linie1, *linie2;

    // The place table as filled at creation: [StaffNr][match day], 0 = no place.
    const QVector<QVector<int>>& platztabelle() const { return m_plaetze; }
    int letzterTag() const { return m_letzterTag; }
    // The picture of the chart shown.
    QImage bild() const;

public slots:
    void Anzeige();
    void cmbVereine1Click();
    void cmbVereine2Click();
    void btnBildSpeichernClick();
    void btnKopierenClick();
    void btnDruckenClick();
    void btnDruckenQuerClick();
    void btnEndeClick();

protected:
    // For the text module's window: the plan named by BerichtPlanID with its own colours.
    enum class Art { Staffel, Text };
    TErgTabEntwick(Art art, QWidget* parent);
    QLayout* knopfLeiste() const { return m_knoepfe; }
    QChartView* sichtbareGrafik() const;

private:
    void aufbauen();
    void FormCreate();
    void titelSetzen(const QString& titel);
    void hintergrundSetzen();
    void legendeSetzen();
    void oeffnungsGroesse();
    void titelEinpassen(QChart* c);
    // Labels of both axes as many as the plot area holds whole.
    void achsenBeschriften(QChart* c);
    void drucken(bool quer);
    // The length of the bar of a place: the better the place, the longer the bar.
    int balkenHoehe(int platz) const;

    Art m_art;
    int m_planId = 0, m_vereine = 0, m_spieltage = 0, m_letzterTag = 0;
    QVector<QString> m_namen;
    QVector<QVector<int>> m_plaetze;
    int m_zeile1 = 1, m_zeile2 = 2;
    QLayout* m_knoepfe = nullptr;
    QWidget* m_einstellungen = nullptr;
    // Each axis labels the days or places it has room for, at their values.
    QCategoryAxis *m_xLinie = nullptr, *m_yLinie = nullptr;
    // The bars stand at 0 for day 1, 1 for day 2, ...
    QCategoryAxis* m_xBalken = nullptr;
    // The bars grow from the foot by rank (place 1 the longest), labelled with the places.
    QCategoryAxis* m_yBalken = nullptr;
    // The axes' usual type; whether their labels are being chosen.
    QFont m_grundschrift;
    bool m_beschriften = false;
    // Gradient colours of each chart: start and end.
    QColor m_balkenStart, m_balkenEnde, m_linieStart, m_linieEnde;
};
