#pragma once
// "ZELTRA 6 - Einladungen": invitation letters for the games between a home and an away club, to
// the away club (club or postal address) or to a referee, from a sender typed into the window;
// and storing the referee of the marked game. Opened by the main window (kind
// "TEinladungenStart").
#include "platform/ui/window.h"
#include "publishing/invitations/invitations_logic.h"
#include "publishing/invitations/invitations_print.h"

#include <QList>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TQZComboBox;
namespace widgets {
class Grid;
}

class TEinladungenStart : public ui::Window {
    Q_OBJECT
public:
    explicit TEinladungenStart(QWidget* parent = nullptr);

    TQZComboBox *cmbVereinHeim, *cmbVereinAusw;
    QComboBox* cmbSaison;
    TQZComboBox* cmbStaffel;
    widgets::Grid* lstSpiele;

    // Panel "Absender"
    QLineEdit *edAbsVorname, *edAbsName, *edAbsStrasse, *edAbsPLZ, *edAbsOrt, *edAbsVerein;
    QLineEdit *edAbsTelefon, *edAbsFax, *edAbsEMail, *edAbsMobil;

    // Panel "Empfänger"
    QComboBox* VereinCombo;
    QStringList lstVStammNr; // VLfdNr of each VereinCombo entry
    QRadioButton *chkVAnschrift, *chkPAnschrift, *chkSchiri;
    TQZComboBox* cmbSchiri;
    QLabel* lblAnrede; // hidden: the recipient's salutation word
    QLineEdit *edEVorname, *edEName, *edEStrasse, *edEPLZ, *edEOrt, *edEVerein;
    QComboBox* cmbAnrede;

    QToolButton *btnDruck, *btnEinzeldruck, *btnDruckSchiri, *btnSchiriSpeichern, *btnHilfe, *btnEnde;

    // The marked grid row, -1 when none.
    int markierteZeile() const { return m_markiert; }

    void SpieleAnzeigen();
    void SchiriAnschrift();
    void EinladungDrucken(int modus);

public slots:
    void cmbSaisonChange();
    void cmbStaffelChange();
    void cmbVereinHeimChange();
    void cmbVereinAuswChange();
    void VereinComboChange();
    void AnschriftClick();
    void chkSchiriClick();
    void cmbSchiriChange();
    void lstSpieleMouseDown(int col, int row);
    void edENameChange();
    void btnDruckClick();
    void btnEinzeldruckClick();
    void btnDruckSchiriClick();
    void btnSchiriSpeichernClick();
    void btnHilfeClick();
    void btnEndeClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    void Empfaenger();
    void MarkeEntfernen();
    void MarkeZeigen();
    void ZeileFaerben(int row, bool markiert);
    void KnoepfeSetzen();
    einladung::Einzelspiel MarkiertesSpiel() const;

    einladung::Knopfregeln m_regeln;
    int m_markiert = -1;
};
