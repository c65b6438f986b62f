#pragma once
// "Spielermeldeliste aus Stammdaten drucken": a master club's players with a pass number and their
// age at a cut-off day; the user picks players for a registration list, which goes to the print,
// file and e-mail window. Deletes MTemp.DB when it closes.
#include "matchreports/registration/master_list_logic.h"
#include "platform/ui/window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
namespace widgets {
class Grid;
} // namespace widgets

class TSpMeldStamm : public ui::Window {
    Q_OBJECT
public:
    explicit TSpMeldStamm(QWidget* parent = nullptr);

    QComboBox* cmbVereine;
    QStringList VNrListe, VNummerListe; // VLfdNr and VNr of each club, at the combo box's index
    QComboBox *cmbTag, *cmbMonat;
    QCheckBox *chkName, *chkGebDat;
    widgets::Grid* G1; // master players
    widgets::Grid* G2; // picked players
    QPushButton *btnUebernahme, *btnZurueck, *btnDrucken, *btnSpeichern, *btnHilfe, *btnEnde;
    QLabel *FehlerLabel, *Bild1, *Label4;

    const QVector<meldeliste::MeldeSpieler>& Stammliste() const { return m_stamm; }
    const QVector<meldeliste::MeldeSpieler>& Uebernommen() const { return m_uebernommen; }
    QString VereinName() const { return m_vereinName; }
    int Tag() const { return m_tag; }
    int Monat() const { return m_monat; }

public slots:
    void cmbVereineClick();
    void chkNameClick();
    void btnUebernameClick();
    void btnZurueckClick();
    void btnDruckenClick();
    void btnHilfeClick();
    void btnEndeClick();
    void StammSpielerLaden();

protected:
    void FormClose() override;

private:
    void FormCreate();
    void Sortieren();
    void Anzeigen();
    void Vollstaendigkeit();

    QString m_vereinName;
    QString m_vnr;
    int m_vLfdNr = 0;
    int m_tag = 1, m_monat = 1;
    QVector<meldeliste::MeldeSpieler> m_stamm;
    QVector<meldeliste::MeldeSpieler> m_uebernommen;
};
