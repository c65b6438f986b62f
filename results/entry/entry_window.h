#pragma once
// The results entry window "ZELTRA 6 - Ergebnisse und Tabellen": one match day of the loaded
// league at a time, one row per game, with scores, half-time scores, extra text and spectators;
// saving and the recomputation of the standings are ergebnis::ErgebnisSitzung's.
//
// Opened by the main window for a loaded league: ui::runModal<TStartErgTab>(opener).
#include "platform/ui/pending_edits.h"
#include "platform/ui/runner.h"
#include "platform/ui/window.h"
#include "results/entry/entry_logic.h"

#include <QStringList>
#include <QVector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QToolButton;
class QWidget;
namespace widgets {
class BlinkLabel;
class Edit;
class Panel;
class ScoreEdit;
} // namespace widgets

namespace ergebnis {

// The key filters of the row boxes: the character, or QChar() when it is swallowed.
QChar EingabeTestHeim(QChar c);
QChar ZuschTest(QChar c);

} // namespace ergebnis

class TStartErgTab : public ui::Window {
    Q_OBJECT
public:
    explicit TStartErgTab(QWidget* parent = nullptr);
    ~TStartErgTab() override;

    // The controls of one row.
    struct Zeile {
        widgets::Panel* nr = nullptr; // hidden, holds SpielNr
        widgets::Panel* heim = nullptr;
        widgets::Panel* gast = nullptr;
        widgets::ScoreEdit* toreHeim = nullptr;
        widgets::ScoreEdit* toreGast = nullptr;
        widgets::ScoreEdit* hzHeim = nullptr;
        widgets::ScoreEdit* hzGast = nullptr;
        widgets::Edit* zusatz = nullptr;
        widgets::ScoreEdit* zuschauer = nullptr;
    };
    // Rows 1 to zeilenAnzahl() (index 0 is unused); the ruling window reads them.
    int zeilenAnzahl() const { return m_n; }
    const Zeile& zeile(int r) const { return m_zeilen[r]; }
    int markierteZeile() const { return m_markiert; }
    int aktuelleZeile() const { return m_aktZeile; }
    bool gewertet(int r) const { return r >= 1 && r <= m_n && m_gewertet[r]; }
    int scrollPosition() const { return m_scroll; }
    const ergebnis::ErgebnisSitzung& sitzung() const { return m_sitzung; }
    ergebnis::ErgebnisSitzung& sitzung() { return m_sitzung; }
    // The boxes of rows 1 to N as the save takes them.
    QVector<ergebnis::ZeilenBoxen> zeilenBoxen() const;

    // Fixed controls.
    QMenuBar* menu = nullptr;
    QToolButton* btnSpeichern = nullptr;
    QToolButton* btnDrucken = nullptr;
    QToolButton* btnTabelleBerechnen = nullptr;
    QToolButton* btnAlleTabellenBerechnen = nullptr;
    QToolButton* btnTabelleAnzeigen = nullptr;
    QToolButton* btnRestprogramm = nullptr;
    QToolButton* btnWertung = nullptr;
    QToolButton* btnAbzug = nullptr;
    QToolButton* btnZuschStat = nullptr;
    QToolButton* btnMatrix = nullptr;
    QToolButton* btnEntwick = nullptr;
    QToolButton* btnSerien = nullptr;
    QToolButton* btnBericht = nullptr;
    QToolButton* btnLigaStat = nullptr;
    QToolButton* btnVereinStat = nullptr;
    QToolButton* btnHilfe = nullptr;
    QToolButton* btnEnde = nullptr;
    QLabel* Staffellabel = nullptr;
    QLabel* SptagLabel = nullptr;
    widgets::BlinkLabel* Label2 = nullptr; // "Ergebnisse speichern"
    widgets::BlinkLabel* Label3 = nullptr; // "Tabellen berechnen"
    QLabel* HzLabel = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* SRLabel = nullptr;
    QWidget* Panel4 = nullptr;
    QWidget* Panel2 = nullptr;              // the rows container
    QToolButton* LMDSpeedButton1 = nullptr; // up
    QToolButton* LMDSpeedButton2 = nullptr; // down
    QLabel* LblSpielfrei = nullptr;
    QWidget* Panel1 = nullptr; // floating day panel
    QToolButton* btnErsterSpTag = nullptr;
    QToolButton* btnSpTagZurueck = nullptr;
    QToolButton* btnSpTagVor = nullptr;
    QToolButton* btnLetzterSpTag = nullptr;
    QComboBox* SpTagCombo = nullptr;
    QCheckBox* HzOpt = nullptr;
    QCheckBox* chkZusatz = nullptr;
    QCheckBox* chkZuschauer = nullptr;
    QWidget* PnlLigaWaehlen = nullptr; // floating league panel
    QToolButton* LMDShapeButton1 = nullptr;
    QComboBox* cmbSaison = nullptr;
    QListWidget* lstStaffel = nullptr;
    QListWidget* lstPlanID = nullptr; // hidden, in step with lstStaffel

    // The hidden range labels lblvon and lblbis.
    QString lblvon() const { return QString::number(m_sitzung.von); }
    QString lblbis() const { return QString::number(m_sitzung.bis); }

public slots:
    void btnSpeichernClick();
    void btnDruckenClick();
    void btnTabelleBerechnenClick();
    void btnAlleTabellenBerechnenClick();
    void btnTabelleAnzeigenClick();
    void btnRestprogrammClick();
    void btnWertungClick();
    void btnAbzugClick();
    void btnZuschStatClick();
    void btnMatrixClick();
    void btnEntwickClick();
    void btnSerienClick();
    void btnBerichtClick();
    void btnLigaStatClick();
    void btnVereinStatClick();
    void btnHilfeClick();
    void btnEndeClick();
    void btnErsterSpTagClick();
    void btnSpTagZurueckClick();
    void btnSpTagVorClick();
    void btnLetzterSpTagClick();
    void SpTagComboChange();
    void lstStaffelClick();
    void cmbSaisonClick();
    void LMDShapeButton1Click();
    void LMDSpeedButton1Click();
    void LMDSpeedButton2Click();
    void HzOptClick();
    void chkZusatzClick();
    void chkZuschauerClick();
    void Markieren(int r);
    void ZeileWeiter(int r);

protected:
    bool FormCloseQuery() override;
    void firstShown() override;

private:
    void FormCreate();
    void StaffelInitialisieren();
    void ZeilenErzeugen(int first, int last);
    void ZeilenFreigeben();
    void SpieltagAnzeigen();
    void StaffelnFuellen(const QString& spielzeit);
    void FormatEdit1KeyPress(int r, widgets::ScoreEdit* box, QChar& c);
    void FormatEdit1KeyDown(int r, int key);
    void FormatEdit1Change();
    // The "Wertung" an "X" of the row put there goes once neither goals box holds an "X".
    void WertungNachBoxen(int r);
    void WertEingabe(int r, QChar& c);
    void WertKeyDown();
    void eingabeMarkieren(bool berechnen);
    // After a save: the shown day's rows as stored.
    void gespeichertZeigen(bool warOffen);
    void boxenZeigen(int r, const ergebnis::ZeilenBoxen& b);
    // Saves when pending; false when the day stays unsaved (a save refused).
    bool speichernWennOffen();
    void berechnet(bool ja);
    void spieltagWechseln(int tag);
    void panelsFaerben(int r, qint64 farbe);
    void fehlerMelden();
    void containerTop(int top);

    ergebnis::ErgebnisSitzung m_sitzung;
    // Typed results not yet saved: the close and every reload ask about them.
    ui::PendingEdits m_offen;
    QVector<ergebnis::SpieltagInfo> m_tage;
    QVector<Zeile> m_zeilen;
    QVector<quint8> m_gewertet;
    // The row's "Wertung" came from an "X" (stored or typed) that its goals boxes still show.
    QVector<quint8> m_xWertung;
    int m_n = 0;
    int m_markiert = 0;
    int m_aktZeile = 0;
    int m_scroll = 1;
    bool m_fuellen = false;
    bool m_schliessen = false;
};
