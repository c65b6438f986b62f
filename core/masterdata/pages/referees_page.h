#pragma once
// The referees page of the master-data editor (StammSeite 3): a referee with club, district and
// association (the district follows the club, the association the district), honours and five
// former clubs.
#include "core/masterdata/pages/page.h"

class QComboBox;
class StammLookup;
namespace widgets {
class FieldBinder;
class Edit;
}

class SchiriSeite : public StammPage {
    Q_OBJECT
public:
    SchiriSeite(TStammStart* editor, TStammDatMod* dm);

    QString ueberHint() const override { return QStringLiteral("Übersicht Schiedsrichter"); }
    void Anzeige() override { SchiriAnzeige(); }
    void Speichern() override;
    void Neu() override;
    void Schliessen() override;

    void SchiriAnzeige();
    void DBEdit1Change();
    void DBEdit1Exit();
    void DBEdit15Change();
    // Clears former club n (1..5) with its "von" and "bis".
    void VereinLoeschen(int n);

    widgets::Edit* DBEdit1; // SRNummer
    QLineEdit* edSRName;
    QComboBox* cmbSREhrung;
    QLineEdit* DBEdit15; // hidden, bound to SREhrung
    StammLookup* lcbVerein;
    StammLookup* lcbKreis;
    StammLookup* lcbVerband;
    StammLookup* lcbVereinAlt[5];
    QPushButton* btnVereinLoeschen[5];
    widgets::FieldBinder* binder;

protected:
    void GridClick(int row) override;
};
