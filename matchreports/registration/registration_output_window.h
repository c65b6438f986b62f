#pragma once
// "Spielermeldung drucken / speichern": competition, identifier, season and sender of a
// registration list drawn up from the master players; prints it (ZT6_Meldung.RPT on MTemp.DB),
// saves it as ".CSV" in the import-export folder, or saves it and hands it to the e-mail program.
#include "matchreports/registration/master_list_logic.h"
#include "platform/ui/window.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TSpMeldDruck : public ui::Window {
    Q_OBJECT
public:
    // What the list window hands over: the club, its number, the cut-off day and the players.
    struct Daten {
        QString verein;
        QString vnr;
        int tag = 1, monat = 1;
        QVector<meldeliste::MeldeSpieler> spieler;
    };
    explicit TSpMeldDruck(const Daten& daten, QWidget* parent = nullptr);

    QLineEdit *edVerein, *edVNr, *edStaffel, *edKennung;
    QComboBox* cmbSpielzeit;
    QLineEdit *edName, *edStrasse, *edOrt, *edTelefon, *edFax, *edEMail;
    QLabel* lblExport;
    QLineEdit* edDateiName;
    QPushButton *btnDruck, *btnCSV, *btnEMail, *btnBeenden, *LMDShapeButton3;
    QFrame* PnlEMail;
    QLineEdit* edEMailAdresse;
    QPushButton *LMDShapeButton1, *LMDShapeButton2;

    // The file the list is saved to.
    QString DateiPfad() const;

public slots:
    void btnDruckClick();
    // Saves the file; true when it was written.
    bool btnCSVClick();
    void btnEMailClick();
    void LMDShapeButton1Click();
    void LMDShapeButton2Click();

private:
    void FormCreate();
    meldeliste::MeldungKopf Kopf() const;

    Daten m_daten;
};
