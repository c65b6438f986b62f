#pragma once
// The default settings window: rules and points proposed for new leagues, the user's own club
// and the look of the main window. Each change of the look is previewed on the main window;
// "speichern" stores everything, "beenden" (or any other way of closing) puts the look back.
#include "platform/ui/pending_edits.h"
#include "platform/ui/window.h"

#include <QString>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TQZComboBox;
namespace widgets {
class ColourCombo;
class RadioGroup;
class ShapeButton;
} // namespace widgets

// The look settings of the main window, copied so that a preview can be undone.
struct LookSettings {
    int Hintergrund = 0;
    QString HintergrundBild;
    int HintergrundStil = 0;
    int HintergrundAnzeig = 0;
    int StartFarbe = 0;
    int EndFarbe = 0;
    int VerlaufStil = 0;
    int SchaltFarbe = 0;
    int SchaltMaus = 0;
    int SchaltDruck = 0;
    int SchaltSchrift = 0;

    static LookSettings fromGlobals();
    void toGlobals() const;
};

class TfrmStandard : public ui::Window {
    Q_OBJECT
public:
    // `farbenanzeigen` applies the look globals to the main window (Form1->Farbenanzeigen()).
    explicit TfrmStandard(std::function<void()> farbenanzeigen = {}, QWidget* parent = nullptr);

    // " Tabellenberechnung "
    QComboBox* cmbPunkte = nullptr;
    QComboBox* cmbTore = nullptr;
    // " Punkte für Fairplaytabelle "
    QSpinBox* edtRot = nullptr;
    QSpinBox* edtGR = nullptr;
    QSpinBox* edtGelb = nullptr;
    QSpinBox* edtZeit = nullptr;
    // " Punkte für Scorerliste "
    QSpinBox* edtTore = nullptr;
    QSpinBox* edtVorarbeit = nullptr;
    // " eigener Verein "
    TQZComboBox* cmbVerein = nullptr;
    // "ZELTRA 6 - Hauptbildschirm"
    widgets::RadioGroup* rgStil = nullptr;
    QGroupBox* grpFarbe = nullptr;
    widgets::ColourCombo* cmbHintergrund = nullptr;
    QGroupBox* grpVerlauf = nullptr;
    widgets::ColourCombo* cmbStartFarbe = nullptr;
    widgets::ColourCombo* cmbEndFarbe = nullptr;
    QComboBox* cmbAusrichtung = nullptr;
    QGroupBox* grpBild = nullptr;
    QPushButton* btnBild = nullptr;
    QLabel* imgBild = nullptr;
    QLabel* lblKeinBild = nullptr;
    widgets::RadioGroup* rgAnzeige = nullptr;
    QGroupBox* grpSchalt = nullptr;
    widgets::ColourCombo* cmbSchaltFarbe = nullptr;
    widgets::ColourCombo* cmbSchaltMaus = nullptr;
    widgets::ColourCombo* cmbSchaltDruck = nullptr;
    widgets::ColourCombo* cmbSchaltSchrift = nullptr;
    widgets::ShapeButton* btnTest = nullptr;
    QPushButton* btnSpeichern = nullptr;
    QPushButton* btnHilfe = nullptr;
    QPushButton* btnBeenden = nullptr;

    // The picture file the dialog holds (empty while none was chosen).
    QString currentPicture() const { return m_picture; }

public slots:
    void btnSpeichernClick();
    void btnBeendenClick();
    void btnHilfeClick();
    void btnBildClick();
    void StilChange();
    void AnzeigeChange();
    void FarbeChange();
    void VerlaufChange();
    void SchaltChange();
    void BildVorschau(const QString& file);

protected:
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void FormCreate();
    void preview();
    void showPicture(const QString& file);
    std::function<void()> m_farbenanzeigen;
    LookSettings m_stored;
    QString m_picture;
    bool m_saved = false;
    bool m_filling = false;
    // The close asks before it drops the numbers typed.
    ui::PendingEdits m_offen;
};
