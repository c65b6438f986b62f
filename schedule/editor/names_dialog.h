#pragma once
// The division data of the loaded league (name, match length, promotion and relegation counts,
// points and tie-break rule) and the names and out-of-competition flags of its clubs. A change of
// the rules or of a flag converts the stored win points and recomputes the standings. It stores
// through the schedule editor's logic; datenGeaendert() tells the editor to show the new names.
#include "platform/ui/pending_edits.h"
#include "platform/ui/window.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace pbearb {
class EditorLogik;
}
namespace widgets {
class Edit;
}

class TPBNamen : public ui::Window {
    Q_OBJECT
public:
    explicit TPBNamen(pbearb::EditorLogik& logik, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;      // "Staffelname"
    QComboBox* cmbVereine = nullptr; // "alter Vereinsname"
    widgets::Edit* Edit2 = nullptr;  // "neuer Vereinsname"
    QCheckBox* chkAK = nullptr;      // "ausser Konkurrenz"
    widgets::Edit* Edit3 = nullptr;  // match length in minutes
    QComboBox* cmbAuf = nullptr;
    QComboBox* cmbAb = nullptr;
    QComboBox* cmbRelegation = nullptr;
    QComboBox* cmbRelegationAbstieg = nullptr;
    QComboBox* cmbPunktewertung = nullptr;
    QComboBox* cmbTorWertung = nullptr;
    QPushButton* btnSpeichern = nullptr;
    QPushButton* btnEnde = nullptr;
    QPushButton* btnHilfe = nullptr;

    bool geaendert() const { return m_geaendert; }
    bool tabellenRelevant() const { return m_tabelle; }

    // Fills the controls from the tables.
    void ListeFuellen();
    // Writes the names and flags of AktVereinListe into the league's clubs.
    void VereineSpeichern();

public slots:
    void cmbVereineClick();
    void Edit2KeyUp();
    void Edit2Exit();
    void Edit3Exit();
    void chkAKClick();
    void cmbAufClick();
    void cmbPunktewertungClick();
    void cmbTorWertungClick();
    void btnSpeichernClick();
    void btnHilfeClick();
    void btnEndeClick();

signals:
    // The division data and the clubs' names and flags were stored.
    void datenGeaendert();

protected:
    bool FormCloseQuery() override;

private:
    void FormCreate();
    void vereinZeigen();
    pbearb::EditorLogik& m_logik;
    bool m_geaendert = false;
    bool m_tabelle = false;
    int m_verein = 0; // list index of the chosen club (StaffNr - 1)
    // The close asks before it drops what was changed or typed.
    ui::PendingEdits m_offen;
};
