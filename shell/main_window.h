#pragma once
// The main window: shows the loaded competition and the backup reminders, applies the chosen look
// and opens every other window through its 25 buttons and its menu.
#include "platform/ui/window.h"

#include <QPixmap>
#include <functional>

class QAction;
class QLabel;
namespace widgets {
class ShapeButton;
}

// The painted background of the main window: colour, picture or gradient.
class TMainBackground : public QWidget {
    Q_OBJECT
public:
    explicit TMainBackground(QWidget* parent = nullptr);
    void setLook(const QColor& colour, const QPixmap& picture, int style, int placement, const QColor& from,
                 const QColor& to, int direction);
    int style() const { return m_style; }
    int placement() const { return m_placement; }
    int direction() const { return m_direction; }
    bool hasPicture() const { return !m_picture.isNull(); }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_colour;
    QPixmap m_picture;
    int m_style = 0;
    int m_placement = 0;
    QColor m_from, m_to;
    int m_direction = 0;
};

class TForm1 : public ui::MainWindowBase {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The 25 main buttons at index 1 to 25 (index 0 unused): the button table.
    widgets::ShapeButton* btnM[26] = {};
    QLabel* StaffelLabel = nullptr;
    QLabel* SaisonLabel = nullptr;
    QWidget* K1 = nullptr; // reminder circles and their shadows
    QWidget* K2 = nullptr;
    QWidget* K3 = nullptr;
    QWidget* K4 = nullptr;
    QWidget* K5 = nullptr;
    QWidget* K6 = nullptr;
    QLabel* lblStaff = nullptr;
    QLabel* lblStamm = nullptr;
    QLabel* lblKomplett = nullptr;
    TMainBackground* Hintergrund = nullptr;

    // Menu entries.
    QAction* mnuLigaLaden = nullptr;
    QAction* mnuPokalLaden = nullptr;
    QAction* mnuStaffelLoeschen = nullptr;
    QAction* mnuVereinLoeschen = nullptr;
    QAction* mnuBeenden = nullptr;
    QAction* mnuDruckSpielplan = nullptr;
    QAction* mnuDruckErgebnisse = nullptr;
    QAction* mnuSpielerUebernehmen = nullptr;
    QAction* mnuStammdaten = nullptr;
    QAction* mnuPlanErstellen = nullptr;
    QAction* mnuPlanBearbeiten = nullptr;
    QAction* mnuPlanDrucken = nullptr;
    QAction* mnuPlanExport = nullptr;
    QAction* mnuPlanImport = nullptr;
    QAction* mnuSichern = nullptr;
    QAction* mnuDatenTest = nullptr;
    QAction* mnuAbgleich = nullptr;
    QAction* mnuUpdates = nullptr;
    QAction* mnuStandard = nullptr;
    QAction* mnuHilfe = nullptr;
    QAction* mnuInfo = nullptr;

    // Applies the look settings (also the default-settings window's preview).
    void Farbenanzeigen();
    // Shows or hides the three backup reminders from the stored dates.
    void SicherungsHinweis();
    // The activation sequence: runs at start and after every window this one opened has closed.
    void Aktivieren();
    // The competition labels, then ZustaendeSetzen, from the globals.
    void WettbewerbAnzeigen();
    // Enable states for a loaded league and the caption of btnM11.
    void ZustaendeSetzen();

    // The kind of the last window that a button or menu entry opened (not set when its part is
    // not built yet).
    QString lastRequestedWindow() const { return m_lastKind; }

    // Opens the program's documents (the manual); replaceable for tests.
    static void setDocumentOpener(std::function<bool(const QString& path)> opener);

public slots:
    void btnM1Click();
    void btnM2Click();
    void btnM3Click();
    void btnM4Click();
    void btnM5Click();
    void btnM6Click();
    void btnM7Click();
    void btnM8Click();
    void btnM9Click();
    void btnM10Click();
    void btnM11Click();
    void btnM12Click();
    void btnM13Click();
    void btnM14Click();
    void btnM15Click();
    void btnM16Click();
    void btnM17Click();
    void btnM18Click();
    void btnM19Click();
    void btnM20Click();
    void btnM21Click();
    void btnM22Click();
    void btnM23Click();
    void btnM24Click();
    void btnM25Click();
    void StaffelLoeschenClick();
    void VereinLoeschenClick();
    void SpielerUebernehmenClick();
    void SichernClick();
    void DatenTestClick();
    void AbgleichClick();
    void UpdatesClick();
    void StandardClick();
    void InfoClick();

protected:
    void reactivated() override;
    void firstShown() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildMenu();
    void buildButtons();
    void placeMovables(int rightColumnOffset);
    bool needsPlan();
    void open(const QString& kind);
    void ladenClick(QChar modus, const QString& caption);
    bool m_activating = false;
    bool m_gifMeldung = false; // a failed copy of the web pages' pictures is told once
    QString m_look; // the settings the colours were last shown with
    QString m_lastKind;
};

// The main window while it exists.
extern TForm1* Form1;

// "Keine Staffel geladen".
void KeineStaffel();

// The start of the program hides the mouse pointer until the first activation shows the window.
void StartZeigerVerbergen();
// Shows the pointer again (the activation does it; also used when the start fails before it).
void StartZeigerZeigen();
