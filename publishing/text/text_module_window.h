#pragma once
// "Textmodul": writes results, fixture lists and standings of one competition as fixed-width
// text into a rich-text editor and hands the document to the word processor as "TEST.RTF".
// Opened by the main window; chooses its own season and competition.
#include "core/competition_chooser.h"
#include "platform/ui/runner.h"
#include "platform/ui/text_insert.h"
#include "platform/ui/window.h"
#include "publishing/text/text_blocks.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
class QToolButton;
class TQZComboBox;
namespace widgets {
class ListBox;
}

// While it exists the window is the target into which the position chart inserts its picture.
class TTextStart : public ui::Window, public ui::TextInsertTarget {
    Q_OBJECT
public:
    explicit TTextStart(QWidget* parent = nullptr);
    ~TTextStart() override;

    QComboBox* SaisonCombo;
    TQZComboBox* StaffelCombo;
    widgets::ListBox* PlanListe;
    QPushButton *btnErgebnisse, *btnSpielplan, *btnTabelle, *btnHeimTabelle, *btnAuswaertstabelle, *btnVorrunde,
        *btnRueckrunde, *btnErgTab, *btnErgTabSpiele, *btnBezeichnung, *btnSpielzeit, *btnLinie;
    QToolButton *btnBild, *btnEntwicklung, *btnLoesch, *btnTextverarbeitung, *btnEinstellungen, *btnSetup, *btnHilfe,
        *btnBeenden;
    QTextEdit* RE1;
    QFrame* ErgPanel;
    QCheckBox *C1, *C2, *C3, *C4, *C5, *C6, *C7;
    QComboBox* cmbLaenge;
    QPushButton* btnSpeichern;
    QLabel* lblSpieltag;
    QLabel* lblTextverarbeitung;

    const textmodul::TextStaffel& staffel() const { return m_staffel; }
    int spieltage() const { return m_spieltage; }
    int letzterSpieltag() const { return m_letzter; }
    const QList<textmodul::SpieltagEintrag>& eintraege() const { return m_eintraege; }
    textmodul::Layout layout() const;
    const textmodul::Breiten& breiten() const { return m_breiten; }

    // The setup window shows a stored path here.
    // The status line shows the configured path, marked when that program is not found.
    void TextverarbeitungAnzeigen(const QString& pfad);
    // The position chart inserts its picture at the caret, followed by LF CR LF CR.
    void GrafikEinfuegen(const QImage& bild);
    // The position chart's picture and line ends, at the caret; text in the attributes of rows.
    void insertPicture(const QImage& picture) override;
    void insertText(const QString& text) override;

public slots:
    void Staffelnladen();
    void StaffelComboClick();
    void SpieltageLaden();
    void ErgLaengeBerechnen();
    void TabLaengeBerechnen();
    void cmbLaengeChange();
    void btnErgebnisseClick();
    void btnSpielplanClick();
    void btnTabelleClick();
    void btnHeimTabelleClick();
    void btnAuswaertstabelleClick();
    void btnVorrundeClick();
    void btnRueckrundeClick();
    void btnErgTabClick();
    void btnErgTabSpieleClick();
    void btnBezeichnungClick();
    void btnSpielzeitClick();
    void btnLinieClick();
    void btnBildClick();
    void btnEntwicklungClick();
    void btnLoeschClick();
    void btnTextverarbeitungClick();
    void btnEinstellungenClick();
    void btnSetupClick();
    void btnSpeichernClick();
    void btnHilfeClick();
    void btnBeendenClick();

protected:
    void firstShown() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QString m_textverarbeitung; // the path the status line shows; empty: none configured
    void FormCreate();
    void optionenLesen(textmodul::TextOptionen& o) const;
    QList<int> markiert() const;
    void ausgeben(const textmodul::Block& b);
    void ausgeben(const textmodul::Stueck& s);
    void panelZentrieren();
    void RundentabelleEinfuegen(bool rueckrunde);

    StaffelAuswahl* m_wahl = nullptr;
    textmodul::TextStaffel m_staffel;
    QList<textmodul::SpieltagEintrag> m_eintraege;
    int m_spieltage = 0;
    int m_letzter = 0;
    textmodul::Breiten m_breiten;
    int m_bilder = 0;
};
