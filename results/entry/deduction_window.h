#pragma once
// The deduction window "Punktabzug / Torkorrektur": a point deduction of 0 to 20 and corrections
// of goals and goals against of -20 to 20 for one club of the loaded league, stored in
// StVereine.DB and AktVereinListe. The results entry window recomputes the standings from match
// day 1 once it has closed.
//
// Opened by the results entry window (kind "TErgTabAbzug"):
//   ui::setWindowFactory("TErgTabAbzug", [] { return new TErgTabAbzug; });
#include "platform/ui/pending_edits.h"
#include "platform/ui/window.h"

#include <QVector>

class QComboBox;
class QPushButton;

class TErgTabAbzug : public ui::Window {
    Q_OBJECT
public:
    explicit TErgTabAbzug(QWidget* parent = nullptr);

    QComboBox* AbzugCombo = nullptr;
    QComboBox* cmbPunkte = nullptr;
    QComboBox* cmbTore = nullptr;
    QComboBox* cmbGegenTore = nullptr;
    QPushButton* btnAbzugSpeichern = nullptr;
    QPushButton* btnHilfe = nullptr;
    QPushButton* btnEnde = nullptr;

    bool geaendert() const { return m_geaendert; }

    struct Eintrag {
        int abzug = 0, korrTore = 0, korrGegen = 0;
    };
    // Entries by club position (index 0 unused).
    const QVector<Eintrag>& eintraege() const { return m_eintraege; }

public slots:
    void AbzugComboClick();
    void cmbPunkteChange();
    void btnAbzugSpeichernClick();
    void btnHilfeClick();
    void btnEndeClick();

protected:
    void firstShown() override; // FormActivate
    bool FormCloseQuery() override;

private:
    void FormCreate();
    void zeigen(QComboBox* c, int wert);
    int position() const; // club position whose values the boxes show
    // Stores the values shown for that club; false (said why) when nothing was stored.
    bool speichern();
    static int gewaehlt(const QComboBox* c, int gespeichert);

    QVector<Eintrag> m_eintraege;
    bool m_geaendert = false;
    bool m_fuellen = false;
    int m_gezeigt = 0;
    ui::PendingEdits m_offen;
};
