#pragma once
// "Spielplan drucken": the print dialog of the loaded league's fixture list (order, date and time,
// referees and pitches, range, moved games, a club to highlight and a closing text). The print
// settings live in the settings globals; "Einstellungen speichern" stores them.
#include "platform/ui/pending_edits.h"
#include "platform/ui/window.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace widgets {
class ListBox;
class RadioGroup;
} // namespace widgets

class TDruck : public ui::Window {
    Q_OBJECT
public:
    explicit TDruck(QWidget* parent = nullptr);

    QLabel* lblStaffel;
    QPushButton *btnSpeichern, *btnDruck, *btnHilfe, *btnEnde;
    widgets::RadioGroup *chkSortierung, *chkDatumZeit, *chkSchiriPlatz;
    QCheckBox *UmbruchCheck, *chkAusgVerl;
    QRadioButton *AlleTageCheck, *BereichCheck, *SpieltagdatumCheck;
    QComboBox *cmbVon, *cmbBis, *cmbDatumVon, *cmbDatumBis;
    QCheckBox *StrichCheck, *BStricheCheck;
    widgets::ListBox* VereinsListe;
    QPlainTextEdit* Memo1;
    QPushButton *btnEndeTextSpeichern, *btnTextLoeschen;

    bool datenKomplett() const { return m_datenKomplett; }
    // The chosen club's name; empty for " keinen Verein markieren" or no choice.
    QString markVerein() const;

public slots:
    void chkSortierungChange();
    void chkDatumZeitChange();
    void UmbruchCheckChange();
    void chkAusgVerlChange();
    void StrichCheckClick();
    void BStricheCheckClick();
    void AlleTageCheckClick();
    void cmbVonChange();
    void cmbDatumBisCloseUp();
    void btnDruckClick();
    void btnSpeichernClick();
    void btnEndeTextSpeichernClick();
    void btnTextLoeschenClick();
    void btnHilfeClick();
    void btnEndeClick();

protected:
    void FormCreate();
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void EinstellungenSpeichern();
    void bereicheFreigeben(int sort);
    int sortIndex() const;

    struct Verein {
        QString name;
        int staffNr = 0, stammNr = 0;
    };
    QList<Verein> m_vereine; // in the list's order
    bool m_datenKomplett = true;
    bool m_laden = false;
    // The closing text typed and not stored yet.
    ui::PendingEdits m_offen;
};
