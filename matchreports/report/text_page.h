#pragma once
// Page 4 "weiteres ..." of the match-report window: the report text of the match, the complete
// report written from the stored data, and its hand-off.
#include "matchreports/report/page_controller.h"
#include "matchreports/report/report_text_logic.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace bericht {
// The report handed to the word processor, in TempVerz; removed when the window opens and closes.
inline const QString kRtfDatei = QStringLiteral("SPIELBERICHT.RTF");
} // namespace bericht

class TBerichtText : public QWidget, public bericht::BerichtSeite {
    Q_OBJECT
public:
    TBerichtText(bericht::BerichtKontext& kontext, QWidget* parent = nullptr);

    QTextEdit* RE;
    QPushButton *btnBText, *btnBerichtAusgabe, *btnTextModul, *btnBTextLoeschen;
    QGroupBox* chkAuswahl;
    QList<QCheckBox*> auswahl; // the eight items
    QGroupBox* chkVornamen;
    QRadioButton *optAbgekuerzt, *optAusgeschrieben;

    void laden() override;
    void speichern() override; // BTextSpeichern
    void betreten() override;
    bool TextUnveraendert() const { return m_unveraendert; }

    // The goal rows and header texts of the window, for the complete report.
    std::function<QVector<bericht::TorZeile>()> toreQuelle;
    std::function<bericht::BerichtKopf()> kopfQuelle;

public slots:
    void btnBTextClick();
    void btnBTextLoeschenClick();
    void BTextLoeschen();
    void btnBerichtAusgabeClick();
    void btnTextModulClick();

private:
    void gruppenAktiv(bool on);
    void laeufeAnhaengen(const QVector<bericht::TextLauf>& laeufe);

    bericht::BerichtKontext& k;
    bool m_unveraendert = true;
    bool m_laedt = false;
};
