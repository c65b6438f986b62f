#pragma once
// "Ergebnismatrix": the loaded league as a cross table (home clubs in rows, away clubs in
// columns) showing results, match days, dates, referees, or results with dates, with the detail
// line of a clicked cell and the prints of each mode.
//
// Opened by the results window: ui::runWindow("TErgTabMatrix", opener) with the
// factory [] { return new TErgTabMatrix; }. Works on AktPlanID and AktVereinListe.
#include "platform/ui/window.h"
#include "results/views/cross_table_logic.h"

class QLabel;
class QPushButton;
namespace widgets {
class Grid;
}

class TErgTabMatrix : public ui::Window {
    Q_OBJECT
public:
    explicit TErgTabMatrix(QWidget* parent = nullptr);

    QPushButton *btnErgeb, *btnSpieltag, *btnDatum, *btnSchiri, *btnErgDat, *btnDruck, *btnHilfe, *btnEnde;
    widgets::Grid* Grid;
    QLabel *lblSpiel, *lblDatum, *lblZeit, *lblErgebnis;
    QLabel* lblSpielNr; // hidden

    int modus() const { return m_modus; }

public slots:
    void GridClick(int col, int row);
    void btnErgebClick() { MatrixFuellen(matrix::Ergebnisse); }
    void btnSpieltagClick() { MatrixFuellen(matrix::Spieltag); }
    void btnDatumClick() { MatrixFuellen(matrix::Datum); }
    void btnSchiriClick() { MatrixFuellen(matrix::Schiri); }
    void btnErgDatClick() { MatrixFuellen(matrix::ErgDatum); }
    void btnDruckClick();
    void btnHilfeClick();
    void btnEndeClick();
    void MatrixFuellen(int modus);

protected:
    bool FormCloseQuery() override;

private:
    void FormCreate();

    int m_modus = matrix::Ergebnisse;
    int m_n = 0;
    QList<matrix::Spiel> m_spiele;
    matrix::Kreuztabelle m_tabelle;
    QStringList m_namen;
};
