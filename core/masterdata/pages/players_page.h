#pragma once
// The players page of the master-data editor (StammSeite 2): master players filtered by club and
// active flag, hints on duplicate pass numbers and names, an overview with a surname search.
#include "core/masterdata/pages/page.h"
#include "platform/ui/pending_edits.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QStandardItemModel;
class StammLookup;
namespace widgets {
class FieldBinder;
class Edit;
} // namespace widgets

class SpielerSeite : public StammPage {
    Q_OBJECT
public:
    SpielerSeite(TStammStart* editor, TStammDatMod* dm);

    QString ueberHint() const override { return QStringLiteral("Übersicht Spieler"); }
    int hilfeNr() const override { return 13; }
    void Erstellt() override { VereinsauswahlFuellen(); }
    void aktiviert() override;
    int anzahl() const override;
    bool SpeichernPruefen() override;
    bool NeuVorpruefen() override;
    void Speichern() override;
    void Neu() override;
    bool LoeschenPruefen() override;
    void UeberClick() override;

    void VereinsauswahlFuellen();
    void VComboChange();
    void btnAlleClick();
    void cbAlleSpielerClick();
    void cbAktivClick();
    void Spielerauswahl();
    void edPassnummerChange();
    void edPassnummerExit();
    void VereinszuordnungLoeschen();
    void QSpielerAnzeigen();

    widgets::Edit* edPassnummer;
    StammLookup* LCBVerein;
    QLineEdit* edSpName;
    QLineEdit* edSpVorname;
    QLineEdit* edStrasse;
    QCheckBox* chkAktiv;
    QPushButton* btnVereinLoeschen;
    QComboBox* VCombo;
    QStringList VComboWerte; // "0" and the clubs' VLfdNr, in step with VCombo's items
    QPushButton* btnAlle;
    QCheckBox* cbAlleSpieler;
    QCheckBox* cbAktiv;
    QStandardItemModel* QSpielerModel;
    widgets::FieldBinder* binder;

protected:
    void SuchenChange(const QString& text) override;

private:
    // What a new player typed so far lacks of the registration data (club, pass number); empty
    // when nothing is typed or nothing lacks.
    QStringList fehlt();
    // A new player half typed: asked before "Neu" stores or drops him.
    ui::PendingEdits m_halb;
    void GridClick(int row) override;

private:
    bool m_ordnungLfdNr = false;
    int m_vereinGewaehlt = 0; // VCombo's entry the filter was set for
};
