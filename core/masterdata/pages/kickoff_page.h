#pragma once
// The kick-off schemes page of the master-data editor (StammSeite 9): the list of schemes and
// the eight day-and-month windows of the chosen one with their kick-off times. The 40 boxes are
// not bound: the page copies the row into them and writes them back, after checking every
// complete window, when it stores.
#include "core/competition/season_dates.h"
#include "core/masterdata/pages/page.h"
#include "platform/ui/pending_edits.h"

class QListWidget;
namespace widgets {
class Edit;
class TimeEdit;
} // namespace widgets

class AnstossSeite : public StammPage {
    Q_OBJECT
public:
    AnstossSeite(TStammStart* editor, TStammDatMod* dm);

    bool leertStatus() const override { return false; }
    int hilfeNr() const override { return 14; }
    QString neuHint() const override { return QStringLiteral("neue Kategorie"); }
    int anzahl() const override { return -1; }
    bool bewegt() const override { return false; }
    void Erstellt() override;
    void Anzeige() override { ListeFuellen(); }
    void aktiviert() override;
    void Speichern() override;
    void Neu() override;
    void nachLoeschen() override { ListeFuellen(); }
    void Schliessen() override {}

    void ListeFuellen();
    void cmbAnstossClick();
    void AZeitTest(int n);
    // The windows as typed (an empty box counts 0).
    AnstossFenster Zeile(int n) const; // n 1..8

    QListWidget* cmbAnstoss;
    QLineEdit* edKategorie;
    // The five lists of the eight boxes of each kind, index n-1, built by name at creation.
    QList<widgets::Edit*> TV, MV, TB, MB;
    QList<widgets::TimeEdit*> EditN;

private:
    // The name box and the 40 boxes as the user sees them.
    QStringList eingabe() const;
    // Shows the scheme of the chosen entry (cmbAnstossClick's steps).
    void zeigen();
    // The list shows again the entry of the scheme the boxes show.
    void listeZurueck();
    // What the boxes showed when the scheme was last shown, and its list entry.
    QStringList m_gezeigt;
    QString m_gezeigtName;
    // Typing not stored: asked before another scheme is shown.
    ui::PendingEdits m_offen;
};
