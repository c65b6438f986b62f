#pragma once
// The master-data prints: the direct prints of the addresses, associations, districts and
// kick-off pages, and the print panel of the clubs, players, referees and pitches pages. The
// report calls are plain functions of the panel's choices, so tests drive them without a window.
#include "platform/ui/prompt.h"
#include <QFrame>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QStackedWidget;
class QPushButton;
class TStammStart;
namespace widgets {
class RadioGroup;
}

namespace stammdruck {
// Direct print of page 5, 6, 7 or 9.
void Direkt(int seite, QObject* owner = nullptr);

struct Vereine {
    bool vAnschrift = true, pAnschrift = true;
    int auswahl = 1; // 0 alle, 1 nur aktive, 2 nur nicht aktive
    bool sortierfeld = false;
    QString anschriftText = QStringLiteral("Spielausschuss / Abteilungsleiter");
};
void VereineDrucken(const Vereine& o, QObject* owner = nullptr);

struct Personen {
    int art = 1;     // 0 alphabetisch, 1 nach Vereinen gruppiert, 2 eines Vereins
    int seite = 0;   // 0 neue Seite nach jedem Verein, 1 zusammenhalten, 2 nicht zusammenhalten
    int auswahl = 1; // 0 alle, 1 aktive, 2 nicht aktive
    int verein = -1; // club number of "eines Vereins"; -1 none chosen
};
void SpielerDrucken(const Personen& o, QObject* owner = nullptr);
// False (after the message) when "eines Vereins" has no club or the template is missing.
bool SchiriDrucken(const Personen& o, QObject* owner = nullptr, const ui::Asker& fragen = ui::asker());
void PlatzDrucken(bool anschrift, bool ansprech, QObject* owner = nullptr);
} // namespace stammdruck

// The print panel "Stammdaten drucken" of the editor.
class StammDruckPanel : public QFrame {
    Q_OBJECT
public:
    explicit StammDruckPanel(TStammStart* editor);
    // Fills the club lists, shows the tab of DruckSeite and the panel.
    void Oeffnen();
    void btnStammDruckClick();

    QStackedWidget* Seiten;
    QList<QPushButton*> Tabs;
    QCheckBox *VACheck, *PACheck, *chkZusatz;
    widgets::RadioGroup *chkVereinAktiv, *chkSort;
    QRadioButton *AlleSpielerCheck, *AlleSpielerGruppCheck, *SpielerVereinCheck;
    QComboBox* VAuswahlCombo;
    QList<int> VAuswahlNr;
    widgets::RadioGroup *SpSeite = nullptr, *chkSpAktiv = nullptr;
    QRadioButton *AlleSchiriCheck, *AlleSchiriGruppCheck, *SchiriVereinCheck;
    QComboBox* V1AuswahlCombo;
    QList<int> V1AuswahlNr;
    widgets::RadioGroup *SRSeite = nullptr, *SRAuswahl = nullptr;
    QCheckBox *PlAnschrift, *PlAnsprech;
    QPushButton *btnStammDruck, *btnDruckEnde;

private:
    void zeigeTab(int n);
    void umbruchFreigeben();
    TStammStart* m_editor;
};
