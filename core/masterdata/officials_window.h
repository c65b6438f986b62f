#pragma once
// TfrmVereine2: the further officials of the master clubs (Vereine2.DB), each with a function.
// Opened from the master-data editor; it has its own two tables.
#include "platform/ui/window.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class StammLookup;
namespace db {
class Table;
}
namespace widgets {
class FieldBinder;
}

class TfrmVereine2 : public ui::Window {
    Q_OBJECT
public:
    explicit TfrmVereine2(QWidget* parent = nullptr);
    ~TfrmVereine2() override;

    // The choices of the function chooser, the empty entry first.
    static QStringList Funktionen();

    db::Table* TV2;
    db::Table* TV;
    widgets::FieldBinder* binder;
    StammLookup* lcbVerein;
    QComboBox* cmbAnrede;
    QLineEdit* edName;
    QLineEdit* edVorname;
    QLineEdit* edFunktion;
    QComboBox* LMDComboBox1;
    QLineEdit* edSuchen;
    QPushButton *btnNeu, *btnSpeichern, *btnLoeschen, *btnErster, *btnPrevious, *btnNext, *btnLetzter,
        *btnEnde;

public slots:
    void btnNeuClick();
    void btnSpeichernClick();
    void btnLoeschenClick();
    void btnErsterClick();
    void btnPreviousClick();
    void btnNextClick();
    void btnLetzterClick();
    void btnEndeClick();
    void edSuchenChange(const QString& text);
    void LMDComboBox1Click();

protected:
    void FormCreate();
    bool FormCloseQuery() override;

private:
    // The check before every store: false (after its message) keeps the row unstored.
    bool TV2BeforePost();
    // Stores a pending change through the check; false when the check refused.
    bool speichern();
    void bewegen(void (db::Table::*schritt)());
};
