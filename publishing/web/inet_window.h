#pragma once
// "Internetseiten erstellen": the season and competition of a web page, what it shows and how it
// looks, and the build that writes "ABC.HTML" and opens the preview. Opened by the main window
// (kind "TInet"); it keeps its own competition and leaves the loaded one alone.
#include "core/competition_chooser.h"
#include "platform/ui/window.h"
#include "publishing/web/inet_logic.h"
#include "publishing/web/page_blocks.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QWidget;
class TQZComboBox;
namespace widgets {
class ColourCombo;
class RadioGroup;
} // namespace widgets

class TInet : public ui::Window {
    Q_OBJECT
public:
    explicit TInet(QWidget* parent = nullptr);

    QComboBox* cmbSpielzeit;
    TQZComboBox* cmbStaffel;
    QPushButton *btnSpeichern, *btnHilfe, *btnEnde;
    QTabWidget* PC1;
    QWidget *TSErstellen, *TSEinstellungen;

    // Page "Internetseiten erstellen"
    widgets::RadioGroup *chkAusgabe, *chkTabNach, *chkEnde, *chkDatum;
    QComboBox *cmbSpieltag, *cmbSpieltagBis, *cmbTagNachVon, *cmbTagNachBis;
    QComboBox *cmbAnzAufsteiger, *cmbAnzAbsteiger, *cmbRelAuf, *cmbRelAb;
    QPushButton* btnAufsteigerSpeichern;
    QCheckBox *chkZeit, *chkGitter, *chkPlanAusg;
    QRadioButton *chkTorLiga, *chkTorVerein, *chkTore, *chkScorer;
    TQZComboBox* cmbVerein;
    QComboBox *cmbPktTore, *cmbPktVorarbeit;
    QPushButton* btnVorschau;

    // Page "Einstellungen"
    widgets::ColourCombo *cmbSHG, *cmbSTitelHG, *cmbSTitelSF;
    QCheckBox *chkSHGTrans, *ChkSTitelHGTrans;
    QComboBox* cmbSTitelSG;
    widgets::ColourCombo *cmbSpTitelHG, *cmbSpTitelSF, *cmbSpSpalteHG, *cmbSpSpalteSF, *cmbSpDatenHG, *cmbSpDatenSF;
    QCheckBox *chkSpTitelTrans, *chkSpSpalteTrans, *chkSpDatenTrans;
    QComboBox *cmbSpTitelSG, *cmbSpSpalteSG, *cmbSpDatenSG;
    widgets::ColourCombo *cmbTTitelHG, *cmbTTitelSF, *cmbTSpalteHG, *cmbTSpalteSF, *cmbTDatenHG, *cmbTDatenSF;
    widgets::ColourCombo *cmbAufHG, *cmbAufSF, *cmbAbHG, *cmbAbSF, *cmbRelAufHG, *cmbRelAufSF, *cmbRelAbHG, *cmbRelAbSF;
    widgets::ColourCombo *cmbEigHG, *cmbEigSF;
    QPushButton *btnTorschuetzen, *LMDShapeButton2, *LMDShapeButton1;
    widgets::RadioGroup* chkBreite;
    QSlider *TBSeite, *TBHoehe;
    QLabel *Label3, *lblPixel, *LbLHoehe;
    QPushButton *btnHGrund, *btnHBildLoeschen;
    QLabel* Image1;

    // The hidden lists beside the competition list: plan number and kind code of each entry.
    QStringList lstStaffel, LstTyp;

    const web::Wettbewerb& wettbewerb() const { return m_w; }
    // The options the controls give a build.
    web::Seitenoptionen Optionen() const;

public slots:
    void cmbSpielzeitClick(const StaffelAuswahl::Auswahl& a);
    void cmbStaffelClick(const StaffelAuswahl::Auswahl& a);
    void btnSpeichernClick();
    void btnHilfeClick();
    void btnEndeClick();
    void btnAufsteigerSpeichernClick();
    void btnVorschauClick();
    void btnTorschuetzenClick();
    void LMDShapeButton2Click();
    void LMDShapeButton1Click();
    void chkBreiteChange();
    void btnHGrundClick();
    void btnHBildLoeschenClick();

private:
    void FormCreate();
    void StaffelnLaden(const StaffelAuswahl::Auswahl& a);
    void DetailsLaden();
    void BildZeigen(const QString& datei);
    void EinstellungenSpeichern();
    QWidget* erstellenSeite();
    QWidget* einstellungenSeite();

    StaffelAuswahl* m_wahl = nullptr;
    web::Wettbewerb m_w;
    bool m_pixel = false;
};
