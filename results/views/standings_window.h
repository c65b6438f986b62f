#pragma once
// "T A B E L L E  -  <league>": the stored standings of the loaded league for one match day as
// overall, home or away table, with the places of promotion, relegation and play-offs coloured,
// the own club highlighted and arrows for the change of place; landscape prints of the latest
// table. What it shows is tabelle::TabelleLesen's.
//
// Opened by the results window (kind "TErgTabTab"): ui::runModal<TErgTabTab>(opener).
#include "platform/ui/window.h"
#include "results/views/standings_logic.h"

#include <QPixmap>
#include <QVector>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;
class QWidget;
namespace widgets {
class Panel;
}

class TErgTabTab : public ui::Window {
    Q_OBJECT
public:
    explicit TErgTabTab(QWidget* parent = nullptr);

    // The labels of one display row, left to right.
    struct Zeile {
        widgets::Panel* panel = nullptr;
        QLabel *platz = nullptr, *platzVor = nullptr, *pfeil = nullptr, *name = nullptr;
        QLabel *spiele = nullptr, *gew = nullptr, *unent = nullptr, *verl = nullptr;
        QLabel *tore = nullptr, *gegen = nullptr, *diff = nullptr, *punkte = nullptr, *minus = nullptr;
    };
    // Rows 1 to 24 (index 0 unused).
    const Zeile& zeile(int i) const { return m_zeilen[i]; }
    QChar ansicht() const { return QChar::fromLatin1(char(m_ansicht)); }
    int spieltag() const { return m_tag; }
    const tabelle::Regeln& regeln() const { return m_regeln; }
    // The arrow pictures (Image1 up, Image2 down).
    const QPixmap& Image1() const { return m_hoch; }
    const QPixmap& Image2() const { return m_runter; }

    QLabel* lblTitel = nullptr;
    QLabel* lblDifferenz = nullptr;
    QLabel* lblPunkte = nullptr;
    QWidget* PnlTabelle = nullptr;
    QCheckBox* chkFarbe = nullptr;
    QToolButton* btnDrucken = nullptr;
    QToolButton* btnGesTab = nullptr;
    QToolButton* btnHeimTab = nullptr;
    QToolButton* btnAuswTab = nullptr;
    QToolButton* btnEntwick = nullptr;
    QToolButton* btnGesamt = nullptr;
    QToolButton* btnHeim = nullptr;
    QToolButton* btnAusw = nullptr;
    QToolButton* btnEwigeTabelle = nullptr;
    QToolButton* btnHilfe = nullptr;
    QToolButton* btnEnde = nullptr;
    QWidget* Panel3 = nullptr; // floating match-day panel
    QToolButton* btnErsterSpTag = nullptr;
    QToolButton* btnSpTagZurueck = nullptr;
    QToolButton* btnSpTagVor = nullptr;
    QToolButton* btnLetzterSpTag = nullptr;
    QComboBox* SpTagCombo = nullptr;

public slots:
    void btnDruckenClick();
    void btnGesTabClick();
    void btnHeimTabClick();
    void btnAuswTabClick();
    void btnEntwickClick();
    void btnGesamtClick();
    void btnHeimClick();
    void btnAuswClick();
    void btnEwigeTabelleClick();
    void btnHilfeClick();
    void btnEndeClick();
    void chkFarbeClick();
    void SpTagComboChange();
    void btnErsterSpTagClick();
    void btnSpTagZurueckClick();
    void btnSpTagVorClick();
    void btnLetzterSpTagClick();

    void TabelleAnzeigen();
    void HeimTabelleAnzeigen();
    void AuswTabelleAnzeigen();

protected:
    bool FormCloseQuery() override;
    void firstShown() override;

private:
    void FormCreate();
    void FormActivate();
    void TabellenZeilenErzeugen();
    void anzeigen(tabelle::Ansicht a);
    void aktuelleAnzeigen();
    void tagSetzen(int tag);
    void TabelleDrucken(tabelle::Ansicht kind);

    QVector<Zeile> m_zeilen;
    tabelle::Ansicht m_ansicht = tabelle::Ansicht::Gesamt;
    int m_tag = 0;
    tabelle::Regeln m_regeln;
    QChar m_druckArt;
    bool m_aktiviert = false;
    QPixmap m_hoch, m_runter;
};
