#pragma once
// The clubs page of the master-data editor (StammSeite 1): a master club with its two addresses,
// its district and the association that follows from the district; the filter on active clubs;
// the refusals of deleting a club that is used.
#include "core/masterdata/pages/page.h"

class QCheckBox;
class QComboBox;
class StammLookup;
namespace widgets {
class FieldBinder;
class Edit;
class RadioGroup;
} // namespace widgets

class VereineSeite : public StammPage {
    Q_OBJECT
public:
    VereineSeite(TStammStart* editor, TStammDatMod* dm);

    QString ueberHint() const override { return QStringLiteral("Übersicht Vereine"); }
    void Erstellt() override { chkAnzeigeClick(); }
    void Anzeige() override { VereinAnzeige(); }
    bool NeuVorpruefen() override;
    void Neu() override;
    bool LoeschenPruefen() override;
    void Schliessen() override;

    void chkAnzeigeClick();
    void VereinAnzeige();
    void edVNrChange();
    void edVNrExit();
    void edVereinnameChange();
    void cmbAnschriftTextClick();

    widgets::Edit* edVNr;
    QLineEdit* edVereinname;
    QCheckBox* chkAktiv;
    StammLookup* lcbKreis;
    StammLookup* lcbVerband;
    QComboBox* cmbAnschriftText;
    QLabel* lblAnschriftText;
    widgets::RadioGroup* chkAnzeige;
    QLabel* Label127;
    widgets::FieldBinder* binder;
};
