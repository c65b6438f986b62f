#pragma once
// The ruling window "Spielwertung": the association's decision on one game of the loaded league
// (points and goals counted for each side, the result printed, the score as played and a ruling
// text), saved or deleted through wertung:: (results/entry/ruling_logic.h). The results entry window
// recomputes the standings once it has closed.
//
// Opened by the results entry window for its marked row (kind "TErgTabWertung"):
//   ui::setWindowFactory("TErgTabWertung", [] { return new TErgTabWertung; });
// It takes the game number and the two club names from the open TStartErgTab's marked row.
#include "platform/ui/pending_edits.h"
#include "platform/ui/window.h"
#include "results/entry/ruling_logic.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace widgets {
class NumberEdit;
}

class TErgTabWertung : public ui::Window {
    Q_OBJECT
public:
    // Reads the marked row of the open results entry window.
    explicit TErgTabWertung(QWidget* parent = nullptr);
    // For game spielNr of the loaded league between the clubs heim and gast.
    TErgTabWertung(int spielNr, const QString& heim, const QString& gast, QWidget* parent = nullptr);

    widgets::NumberEdit* edOrigHeim = nullptr;
    widgets::NumberEdit* edOrigAusw = nullptr;
    widgets::NumberEdit* edToreV1 = nullptr;
    widgets::NumberEdit* edToreV2 = nullptr;
    widgets::NumberEdit* edPunkteV1 = nullptr;
    widgets::NumberEdit* edToreV1Wert = nullptr;
    widgets::NumberEdit* edGToreV1Wert = nullptr;
    widgets::NumberEdit* edPunkteV2 = nullptr;
    widgets::NumberEdit* edToreV2Wert = nullptr;
    widgets::NumberEdit* edGToreV2Wert = nullptr;
    QPlainTextEdit* edWertText = nullptr;
    QLabel* Label1 = nullptr; // hidden: SpielNr
    QLabel* Label2 = nullptr; // hidden: home club
    QLabel* Label3 = nullptr; // hidden: away club
    QLabel* lblPaarung = nullptr;
    QPushButton* btnText = nullptr;
    QPushButton* btnTextLoeschen = nullptr;
    QPushButton* btnSpeichern = nullptr;
    QPushButton* btnLoeschen = nullptr;
    QPushButton* btnEnde = nullptr;

public slots:
    void btnSpeichernClick();
    void btnLoeschenClick();
    void btnTextClick();
    void btnTextLoeschenClick();
    void btnEndeClick();

protected:
    void firstShown() override;
    bool FormCloseQuery() override;

private:
    void aufbauen();
    // Stores the ruling as "Spielwertung speichern" does; false when it was not stored.
    bool speichern();
    void FormCreate(int spielNr, const QString& heim, const QString& gast);
    void anzeigen(const wertung::WertungsFelder& f);
    void spielFehlt(const QString& was);
    wertung::WertungsFelder felder() const;
    int m_siegpunkte = 2;
    // The values and the ruling text typed and not stored yet.
    ui::PendingEdits m_offen;
};
