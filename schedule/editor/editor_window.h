#pragma once
// The league schedule editor: one match day at a time, the date, kick-off time, pitch and referee
// of every game, the date and bye list of the day, the search of a pairing and the switch to
// another league. Its dialogs (kick-off time of a club, division data, exchange of two days) change
// the league through the editor's logic and signal it to show the day again.
#include "platform/ui/window.h"
#include "schedule/editor/editor_logic.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
namespace widgets {
class Grid;
class ListBox;
class Panel;
class TimeEdit;
} // namespace widgets
class FeiertagsKalender;

class TPBStart : public ui::Window {
    Q_OBJECT
public:
    explicit TPBStart(QWidget* parent = nullptr);
    ~TPBStart() override;

    // What the dialogs change the loaded league through.
    pbearb::EditorLogik& logik() { return m_logik; }

    // Shows AktTag: title, date and bye labels and the list from the tables.
    void TagAnzeigen();
    // Writes the rows of the list back to Spielplan.DB.
    void TagSpeichern();
    // Recomputes the bye list of every match day of the loaded league.
    void Spielfrei();
    // The text of the list query (parameters PlanID, Spieltag).
    QString SpTagSQL() const;
    // Refills the search boxes with the names of the loaded league's clubs (first and second
    // chosen).
    void VereinsboxenFuellen();

    // The rows of the list, each split into its 11 parts.
    QList<QStringList> zeilen() const;
    bool datumVerknuepft() const { return m_verknuepft; }
    bool platzAnsicht() const { return m_platzAnsicht; }

    // Controls.
    QLabel* lblTitel = nullptr;
    QLabel* lblSpielfrei = nullptr;
    widgets::ListBox* LstAnzeige = nullptr;
    QComboBox* cbSpieltag = nullptr;
    QPushButton* btnErsterSpTag = nullptr;
    QPushButton* btnSpTagZurueck = nullptr;
    QPushButton* btnSpTagVor = nullptr;
    QPushButton* btnLetzterSpTag = nullptr;
    QLabel* SpTagLabel = nullptr;
    widgets::Panel* lblSpTagDatum = nullptr;
    QPushButton* btnTagDatumLoesch = nullptr;
    widgets::TimeEdit* edZeit = nullptr;
    QPushButton* btnAnstossSpeichern = nullptr;
    QComboBox* cbHeim = nullptr;
    QComboBox* cbAusw = nullptr;
    QPushButton* btnSuchen = nullptr;
    QPushButton* btnWeiterSuchen = nullptr;
    FeiertagsKalender* Kalender = nullptr;
    QLabel* lblKalDatum = nullptr;
    QLabel* lblKalMonat = nullptr;
    QLabel* lblKalFeiertag = nullptr;
    QPushButton* btnJahrZurueck = nullptr;
    QPushButton* btnMonatZurueck = nullptr;
    QPushButton* btnMonatVor = nullptr;
    QPushButton* btnJahrVor = nullptr;
    QComboBox* ComboBundesland = nullptr;
    QWidget* pnlPlatz = nullptr;
    QPushButton* btnPlatzVorschlag = nullptr;
    widgets::Grid* LstPlatz = nullptr;
    QWidget* pnlSchiri = nullptr;
    widgets::Grid* LstSchiri = nullptr;
    // Floating panel "Platz eines Vereins".
    QFrame* pnlPlatzVerein = nullptr;
    QLabel* lblPVTitel = nullptr;
    widgets::Grid* grdPVVereine = nullptr;
    widgets::Grid* grdPVPlatz = nullptr;
    QPushButton* btnPVSpeichern = nullptr;
    QPushButton* btnPVSchliessen = nullptr;
    // Floating panel "Liga wählen".
    QFrame* pnlLiga = nullptr;
    QLabel* LMDLabel4 = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;
    QComboBox* cmbSaison = nullptr;
    QListWidget* lstStaffel = nullptr;
    QStringList lstStaffelIDs; // IDNr of each league entry
    // Toolbar.
    QToolButton* btnDruck = nullptr;
    QToolButton* btnTagTauschen = nullptr;
    QToolButton* btnSpielTauschen = nullptr;
    QToolButton* btnHeimrecht = nullptr;
    QToolButton* btnHeimrecht2 = nullptr;
    QToolButton* btnAnstoss = nullptr;
    QToolButton* btnDatenAendern = nullptr;
    QToolButton* btnSpieleVerein = nullptr;
    QToolButton* btnPlatz = nullptr;
    QToolButton* btnSchiri = nullptr;
    QToolButton* btnAllesMark = nullptr;
    QToolButton* btnMarkLoesch = nullptr;
    QToolButton* btnDatumLoesch = nullptr;
    QToolButton* btnZeitLoesch = nullptr;
    QToolButton* btnPlatzLoesch = nullptr;
    QToolButton* btnSchiriLoesch = nullptr;
    QToolButton* btnHilfe = nullptr;
    QToolButton* btnEnde = nullptr;
    // Menu entries, by caption ("Platz Verein", "Datei/beenden", "Popup/Datum löschen").
    QAction* menuEintrag(const QString& pfad) const;

public slots:
    void cbSpieltagClick();
    void btnErsterSpTagClick();
    void btnSpTagZurueckClick();
    void btnSpTagVorClick();
    void btnLetzterSpTagClick();
    void LstAnzeigeClick(int index);
    void KalenderChange();
    void KalenderClick();
    void ComboBundeslandChange();
    void btnJahrZurueckClick();
    void btnMonatZurueckClick();
    void btnMonatVorClick();
    void btnJahrVorClick();
    void lblSpTagDatumClick();
    // The calendar's date dropped on the date label.
    void lblSpTagDatumDragDrop();
    void btnTagDatumLoeschClick();
    void btnAnstossSpeichernClick();
    void edZeitExit();
    void btnPlatzClick();
    void btnSchiriClick();
    void LstPlatzClick(int col, int row);
    void LstSchiriClick(int col, int row);
    void btnPlatzVorschlagClick();
    void btnAllesMarkClick();
    void btnMarkLoeschClick();
    void btnDatumLoeschClick();
    void btnZeitLoeschClick();
    void btnPlatzLoeschClick();
    void btnSchiriLoeschClick();
    void btnSuchenClick();
    void btnSpielTauschenClick();
    void btnHeimrechtClick();
    void btnHeimrecht2Click();
    void btnWeiterSuchenClick();
    void PlatzVerein1Click();
    void btnPVSpeichernClick();
    void btnPVSchliessenClick();
    void cmbSaisonClick();
    void lstStaffelClick();
    void LMDShapeButton1Click();
    void btnDruckClick();
    void btnTagTauschenClick();
    void btnAnstossClick();
    void btnDatenAendernClick();
    // The division-data dialog stored: the day and the search boxes show the new names.
    void DatenGeaendert();
    void btnSpieleVereinClick();
    void btnHilfeClick();
    void btnEndeClick();

protected:
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    void bauen();
    void menuesBauen(class QVBoxLayout* l);
    QToolButton* werkzeug(const QString& name, const QString& hinweis, void (TPBStart::*slot)());
    void tagWechseln(int tag);
    void verknuepfen(bool an);
    void spTagLabelSetzen(const QDate& d);
    void kalenderLabels();
    void zeileMarkieren();
    void setZeilen(const QList<int>& indexe, int teil, const QString& text);
    QList<int> markiert() const;

    pbearb::EditorLogik m_logik;
    bool m_verknuepft = false;
    bool m_platzAnsicht = true;
    QList<int> m_gefunden;
    int m_fundPos = -1;
    QHash<QString, QAction*> m_menu;
};
