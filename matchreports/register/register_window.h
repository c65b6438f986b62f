#pragma once
// The window that fills and empties a competition's player register from the master data
// (caption "Spieler aus Stammdaten übernehmen"), with the quick entry of a new player. Two window
// classes share it: TFrmStamm from the main menu and TBerichtStamm from the match report; they
// differ in the points their Variante names.
#include "matchreports/register/register_logic.h"
#include "platform/ui/ui.h"

#include <QFrame>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace widgets {
class DateEdit;
class ListBox;
} // namespace widgets

namespace stamm {

struct Variante {
    int planId = 0;
    QString spielzeit;
    QVector<StammVerein> vereine;
    bool nurAktiveAmAnfang = true; // AktivCheck at opening
    bool passnummerWarnung = true; // warn before storing a player without pass number
    int zusatzZeilen = 1;          // drop-down length of the club boxes: clubs + this
    bool beideBoxenLaenge = false; // the length applies to both boxes, not only VereinCombo
};

class UebernahmeFenster : public ui::Window {
    Q_OBJECT
public:
    UebernahmeFenster(const Variante& variante, QWidget* parent);
    ~UebernahmeFenster() override;

    int planId() const { return m_register.planId(); }

    QComboBox* VereinCombo;
    QCheckBox* AktivCheck;
    widgets::ListBox *StammListe, *StaffelListe;
    QPushButton *btnAlleUebernehmen, *btnUebernehmen, *btnAlleLoeschen, *btnEntfernen, *btnSpielerErfassen,
        *btnHilfe, *btnEnde;
    // Quick entry.
    QFrame* SpielerPanel;
    QLineEdit *edPassnummer, *edName, *edVorname;
    QComboBox* VereinCombo1;
    widgets::DateEdit *edGebDat, *edSpBerPflicht, *edSpBerFreund;
    QCheckBox* edAktiv;
    QPushButton *btnStammStaffel, *btnStamm, *btnSchliessen;

    // The clubs in step with the two boxes (VereinNrListe/VereinStammNrListe and ...1).
    const QVector<StammVerein>& vereine() const { return m_variante.vereine; }

public slots:
    void VereinComboClick();
    void StammListeClick(int index);
    void StaffelListeClick(int index);
    void btnAlleUebernehmenClick();
    void btnUebernehmenClick();
    void btnAlleLoeschenClick();
    void btnEntfernenClick();
    void btnSpielerErfassenClick();
    void edPassnummerExit();
    void btnStammStaffelClick();
    void btnStammClick();
    void btnSchliessenClick();
    void btnHilfeClick();
    void btnEndeClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    StammVerein gewaehlterVerein() const;
    StammVerein schnellVerein() const;
    Schnellerfassung erfassung() const;
    // Returns the new master number, 0 when nothing was stored.
    int StammSpeichern();
    void StaffelSpeichern(int stammNr);
    void vereinWaehlen(int index);

    Variante m_variante;
    Spielerregister m_register;
};

} // namespace stamm
