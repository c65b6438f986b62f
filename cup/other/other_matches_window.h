#pragma once
// The window "sonstige Spiele": friendlies, tournament games and every other match between two
// master clubs, kept in the single plan of kind "F". An entry page stores one game, a list page
// filters, sorts, searches, prints and deletes them; the match report of a listed game opens from
// here. The storing and listing are sonstige's (other_matches_logic.h).
//
// Opened by the main window's "Sonstige Spiele" when the master data hold two clubs.
#include "cup/other/other_matches_logic.h"
#include "platform/ui/pending_edits.h"
#include "platform/ui/window.h"

class QGroupBox;
class QLineEdit;
class QStackedWidget;
class TQZComboBox;
namespace widgets {
class Edit;
class Grid;
class RadioGroup;
class ShapeButton;
class TimeEdit;
} // namespace widgets

class TFreundschaft : public ui::Window {
    Q_OBJECT
public:
    enum class Modus { Keiner, Neu, Bearbeiten };

    explicit TFreundschaft(QWidget* parent = nullptr);
    ~TFreundschaft() override;

    int planNummer() const { return m_plan; }
    Modus modus() const { return m_modus; }
    int bearbeiteterZaehler() const { return m_zaehler; }

    // Tool bar
    widgets::ShapeButton* btnNeu = nullptr;
    widgets::ShapeButton* btnLaden = nullptr;
    widgets::ShapeButton* btnSpeichern = nullptr;
    widgets::ShapeButton* btnSpielbericht = nullptr;
    widgets::ShapeButton* btnDruck = nullptr;
    widgets::ShapeButton* btnSpielLoeschen = nullptr;
    widgets::ShapeButton* btnSpielAnzeigen = nullptr;
    widgets::ShapeButton* btnHilfe = nullptr;
    widgets::ShapeButton* btnEnde = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QWidget* TabEingabe = nullptr;
    QWidget* TabListe = nullptr;

    // Entry page
    TQZComboBox* cmbSpielart = nullptr;
    widgets::ShapeButton* btnSpielartLoeschen = nullptr;
    QGroupBox* PnlSpielart = nullptr;
    QLineEdit* edSpielart = nullptr;
    widgets::ShapeButton* btnSpielartSpeichern = nullptr;
    TQZComboBox* cmbVerein1 = nullptr;
    TQZComboBox* cmbVerein2 = nullptr;
    widgets::Edit* edToreHeim = nullptr;
    widgets::Edit* edToreAusw = nullptr;
    widgets::Edit* edHzHeim = nullptr;
    widgets::Edit* edHzAusw = nullptr;
    widgets::Edit* edZusatz = nullptr;
    widgets::Edit* EdDatum = nullptr;
    widgets::TimeEdit* edZeit = nullptr;
    widgets::Edit* edZuschauer = nullptr;
    TQZComboBox* cmbPlatz = nullptr;
    TQZComboBox* cmbSchiri = nullptr;

    // List page
    TQZComboBox* cmbSA = nullptr;
    TQZComboBox* cmbAuswahlHeim = nullptr;
    widgets::Edit* edDatumVon = nullptr;
    widgets::Edit* edDatumBis = nullptr;
    widgets::RadioGroup* chkSort = nullptr;
    TQZComboBox* cmbSuchHeim = nullptr;
    TQZComboBox* cmbSuchAusw = nullptr;
    widgets::ShapeButton* btnWeitersuchen = nullptr;
    widgets::Grid* G = nullptr;

    // The grid row marked now (1 is the first game), 0 when none.
    int markierteZeile() const;

public slots:
    void btnNeuClick();
    void btnLadenClick();
    void btnSpeichernClick();
    void btnSpielberichtClick();
    void btnDruckClick();
    void btnSpielLoeschenClick();
    void btnSpielAnzeigenClick();
    void btnHilfeClick();
    void btnEndeClick();
    void GClick(int col, int row);
    void GDblClick(int col, int row);
    void cmbVerein1Click();
    void btnSpielartSpeichernClick();
    void btnSpielartLoeschenClick();
    void edZeitExit();
    void edDatumVonChange();
    void cmbSAClick();
    void cmbSuchHeimClick();
    void btnWeitersuchenClick();

protected:
    bool FormCloseQuery() override;

private:
    void FormCreate();
    void SpielartenLaden();
    void SonstSpielLeeren();
    void SonstSpielLaden();
    void SonstSpieleAuflisten();
    void eingabeFreigeben(bool an);
    void zeileMarkieren(int row);
    sonstige::Eingabe eingabe();
    // The date of a filter field when it holds a whole valid date.
    QDate filterDatum(widgets::Edit* e) const;
    QString filterText(widgets::Edit* e) const;

    int m_plan = 0;
    Modus m_modus = Modus::Keiner;
    // The entry page as last shown or stored: what differs from it is asked about before the page
    // is emptied, filled anew or left, and at closing.
    sonstige::Eingabe m_gezeigt;
    ui::PendingEdits m_offen;
    int m_zaehler = 0;
    db::RowsRead m_gelesen; // the plan's games as listed, for the check before a save writes
    // Number and result of the game being edited, as stored: its report opens from the entry page
    // even when the list's filters leave it out.
    int m_spielNr = 0;
    bool m_mitErgebnis = false;
    QList<QStringList> m_zeilen; // the listed games, grid row n is entry n - 1
};
