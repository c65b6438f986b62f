#pragma once
// The cup schedule editor "ZELTRA 6.0 - Pokal-Spielplan bearbeiten": one round at a time in a
// multi-select list, round and game dates through the holiday calendar, kick-off times, pitches,
// referees, the home right, the search and the schedule print; it leads to the pairing planner and
// the kick-off and names dialogs. Opened by the main window and the cup results window:
//   ui::runModal<TPokalBearbStart>(opener);
#include "cup/editor/editor_logic.h"
#include "platform/ui/window.h"

class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;
class FeiertagsKalender;
namespace widgets {
class ListBox;
class Panel;
class TimeEdit;
} // namespace widgets

class TPokalBearbStart : public ui::Window {
    Q_OBJECT
public:
    explicit TPokalBearbStart(QWidget* parent = nullptr);

    pokal::EditorLogik& logik() { return m_logik; }
    // Shows the round AktRunde again.
    void RundeZeigen();
    // Refills the search boxes with the clubs of the cup.
    void SuchboxenFuellen();
    bool rundenDatumMarkiert() const { return m_markiert; }

    QMenuBar* menu = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cbSpieltag = nullptr;
    QToolButton* btnErsterTag = nullptr;
    QToolButton* btnTagZurueck = nullptr;
    QToolButton* btnTagVor = nullptr;
    QToolButton* btnLetzterTag = nullptr;
    QLabel* SpTagLabel = nullptr;
    widgets::Panel* lblSpTagDatum = nullptr;
    QPushButton* btnSpieltagDatumLoeschen = nullptr;
    widgets::TimeEdit* edZeit = nullptr;
    QPushButton* btnAnstosszeitSpeichern = nullptr;
    QPushButton* btnZeitLoeschen = nullptr;
    QPushButton* btnDatumLoeschen = nullptr;
    QLabel* LblSpielfrei = nullptr;
    FeiertagsKalender* Kalender = nullptr;
    QComboBox* ComboBundesland = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* FeierTagLabel = nullptr;
    QLabel* MonatJahrLabel = nullptr;
    QToolButton* btnJahrZurueck = nullptr;
    QToolButton* btnMonatZurueck = nullptr;
    QToolButton* btnMonatVor = nullptr;
    QToolButton* btnJahrVor = nullptr;
    widgets::ListBox* LstAnzeige = nullptr;
    QMenu* popup = nullptr;
    QWidget* Panel4 = nullptr;
    widgets::ListBox* LstPlatz = nullptr;
    QWidget* Panel10 = nullptr;
    widgets::ListBox* LstSchiri = nullptr;
    QPushButton* btnPlatzAnzeigen = nullptr;
    QPushButton* btnSchiriAnzeigen = nullptr;
    QPushButton* btnPlatzVorschlag = nullptr;
    QPushButton* btnPlatzLoeschen = nullptr;
    QPushButton* btnSchiriLoeschen = nullptr;
    QComboBox* cbHeim = nullptr;
    QComboBox* cbAusw = nullptr;
    QPushButton* btnSpielSuchen = nullptr;
    QPushButton* btnDruck = nullptr;
    QPushButton* btnPlanen = nullptr;
    QPushButton* btnAnstoss = nullptr;
    QPushButton* btnDatenAendern = nullptr;
    QPushButton* btnHeimRecht = nullptr;
    QPushButton* btnHilfe = nullptr;
    QPushButton* btnEnde = nullptr;

public slots:
    void cbSpieltagClick();
    void btnErsterTagClick();
    void btnTagZurueckClick();
    void btnTagVorClick();
    void btnLetzterTagClick();
    void LstAnzeigeClick();
    void btnAllesMarkierenClick();
    void btnMarkierungLoeschenClick();
    void lblSpTagDatumClick();
    void btnSpieltagDatumLoeschenClick();
    void KalenderChange();
    void KalenderMouseUp();
    void lblSpTagDatumDragDrop();
    void ComboBundeslandChange();
    void btnDatumLoeschenClick();
    void btnAnstosszeitSpeichernClick();
    void btnZeitLoeschenClick();
    void btnPlatzAnzeigenClick();
    void btnSchiriAnzeigenClick();
    void btnPlatzVorschlagClick();
    void btnPlatzLoeschenClick();
    void LstPlatzClick();
    void btnSchiriLoeschenClick();
    void LstSchiriClick();
    void btnHeimRechtClick();
    void btnSpielSuchenClick();
    void btnDruckClick();
    void btnPlanenClick();
    void btnAnstossClick();
    void VereinsnamenSpieldauerndern1Click();
    // The names dialog stored: the title, the round and the search boxes show the new names.
    void NamenGeaendert();
    void btnHilfeClick();
    void btnEndeClick();

protected:
    bool FormCloseQuery() override;

private:
    QList<int> auswahl() const;
    void auswahlSetzen(const QList<int>& zeilen);
    void markieren(bool an);
    pokal::EditorLogik m_logik;
    bool m_markiert = false;
};
