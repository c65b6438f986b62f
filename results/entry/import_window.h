#pragma once
// The schedule import window: lists the exchange archives of a folder, reads the chosen one,
// matches its clubs with the master clubs club by club and stores the plan as a new plan or in
// place of an existing one of the same name and season. The logic lives in results/entry/import_logic.h.
#include "platform/ui/window.h"
#include "results/entry/import_logic.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
namespace widgets {
class Grid;
class ShapeButton;
} // namespace widgets

class TImport_ZT6 : public ui::Window {
    Q_OBJECT
public:
    explicit TImport_ZT6(QWidget* parent = nullptr);

    // Grid columns.
    enum {
        colStaffNr,
        colVNr,
        colName,
        colLeer,
        colStammVNr,
        colStammName,
        colAbzug,
        colVLfdNr,
        colKorrTore,
        colKorrGegen,
        colAnzahl
    };
    enum class Modus { Neu, Ersetzen, Abgebrochen };

    QRadioButton* chkZT6 = nullptr;
    QRadioButton* chkZT5 = nullptr;
    QLabel* lblStaffel = nullptr; // plan name of the file
    QLabel* lblSaison = nullptr;
    QLabel* lblStatus = nullptr;
    QListWidget* FB = nullptr; // archives of the chosen folder
    widgets::ShapeButton* btnVerzeichnis = nullptr;
    QFrame* PnlVerzeichnis = nullptr;
    QComboBox* cmbLaufwerk = nullptr;
    QListWidget* lstOrdner = nullptr;
    widgets::ShapeButton* btnVerzAusblenden = nullptr;

    QLabel* lblAbgleich = nullptr; // reconciliation heading
    QLabel* lblVerein = nullptr;   // the file's club of the current row
    QComboBox* ComboBox1 = nullptr;
    widgets::ShapeButton* btnVereinOK = nullptr;
    widgets::ShapeButton* btnStammdaten = nullptr;
    QCheckBox* chkAbgleich = nullptr;

    QFrame* PnlVorhanden = nullptr;
    QLabel* lblVorhanden = nullptr;
    QLineEdit* edNeuName = nullptr;
    widgets::ShapeButton* btnErsetzen = nullptr;
    widgets::ShapeButton* btnNeu = nullptr;
    widgets::ShapeButton* btnAbbrechen = nullptr;

    QFrame* PnlVereine = nullptr;
    widgets::Grid* Grid = nullptr;
    widgets::ShapeButton* btnVereinsliste = nullptr;
    widgets::ShapeButton* btnSchliessen = nullptr;

    widgets::ShapeButton* btnImport = nullptr;
    widgets::ShapeButton* btnDateiLoeschen = nullptr;
    widgets::ShapeButton* btnHilfe = nullptr;
    widgets::ShapeButton* btnBeenden = nullptr;
    QProgressBar* ProgressGesamt = nullptr;
    QProgressBar* ProgressTabelle = nullptr;

    // State, readable by tests.
    Modus modus() const { return m_modus; }
    int abgleichZeile() const { return m_zeile; }
    QString ordner() const { return m_ordner; }
    const planimport::StammListe& stammListe() const { return m_stamm; }
    // The master numbers of the three parallel lists at the combo box's entry.
    QString gewaehlteVNr() const;
    int gewaehlteVLfdNr() const;

public slots:
    void chkFormatClick();
    void FBClick();
    void btnVerzeichnisClick();
    void btnVerzAusblendenClick();
    void cmbLaufwerkChange();
    void lstOrdnerDblClick();
    void ComboBox1Click();
    void btnVereinOKClick();
    void btnStammdatenClick();
    void chkAbgleichClick();
    void btnErsetzenClick();
    void btnNeuClick();
    void btnAbbrechenClick();
    void btnImportClick();
    void btnVereinslisteClick();
    void btnSchliessenClick();
    void btnDateiLoeschenClick();
    void btnHilfeClick();

protected:
    void firstShown() override;
    void reactivated() override;
    void FormClose() override;

private:
    void FormCreate();
    void FormActivate();
    planimport::Format format() const;
    void archiveListen(const QString& ordner);
    void ordnerListen();
    void archivLesen();
    void zuruecksetzen();
    void fehlerhafteDatei(const QString& grund);
    void gridFuellen();
    void planSuchen();
    void vorhandenZeigen();
    void naechsterVerein();
    void zeileZuordnen(int zeile, const QString& vnr, const QString& name, int vlfdNr, bool vomBenutzer);

    planimport::ImportPlan m_plan;
    bool m_hatPlan = false;
    QString m_entpackt; // the unpacked file
    QString m_ordner;   // folder of the archive list, with a trailing "/"
    planimport::StammListe m_stamm;
    Modus m_modus = Modus::Neu;
    int m_ersetzenId = 0;
    int m_zeile = 0;
};
