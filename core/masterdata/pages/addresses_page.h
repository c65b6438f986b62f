#pragma once
// The addresses page of the master-data editor (StammSeite 5): persons and firms with club,
// district and association; the district follows the club, the association the district.
#include "core/masterdata/pages/page.h"

class QComboBox;
class StammLookup;
namespace widgets {
class FieldBinder;
}

class AdressenSeite : public StammPage {
    Q_OBJECT
public:
    AdressenSeite(TStammStart* editor, TStammDatMod* dm);

    QString ueberHint() const override { return QStringLiteral("Übersicht Adressen"); }
    void Anzeige() override { AdressAnzeige(); }
    void Neu() override;
    void Schliessen() override;

    void AdressAnzeige();

    QComboBox* cmbAdrAnrede;
    QLineEdit* edAdrName;
    StammLookup* lcbVerein;
    StammLookup* lcbKreis;
    StammLookup* lcbVerband;
    widgets::FieldBinder* binder;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
