#pragma once
// "Textverarbeitung konfigurieren": finds the installed word processors, lets the user pick one
// (or the desktop's default program, or any file), tries it with the test document "ETEST.RTF"
// and stores the choice in `StandardTextverarbeitung`. Opened by the text module.
#include "platform/ui/window.h"
#include "publishing/text/word_processor_search.h"

class QLabel;
class QPushButton;
class QFrame;
namespace widgets {
class Grid;
}

class TTextEinstell : public ui::Window {
    Q_OBJECT
public:
    // `ordner`: the folders to search; empty: those of this machine.
    explicit TTextEinstell(QWidget* parent = nullptr, QStringList ordner = {});

    QLabel* Label1;       // the chosen path, "keine" while none is chosen
    QLabel* lblNichtGefunden; // shown while the configured program is not found
    QLabel* PlattenLabel; // the folders searched
    widgets::Grid* G;     // found programs: "Pfad", "Datei"
    QFrame* Panel2;       // shown while the search runs
    QPushButton *btnEinstelltest, *btnEinstellManuell, *btnStandardanwendung, *btnEinstellungSpeichern, *btnEnde;

    const QList<textmodul::Fund>& funde() const { return m_funde; }
    bool sucheLaeuft() const { return m_suche.laeuft(); }

public slots:
    void GClick(int col, int row);
    void btnEinstelltestClick();
    void btnEinstellManuellClick();
    void btnStandardanwendungClick();
    void btnEinstellungSpeichernClick();
    void btnEndeClick();

protected:
    void firstShown() override;
    bool FormCloseQuery() override;

private:
    void sucheFertig(const QList<textmodul::Fund>& funde);
    void waehlen(const QString& pfad);
    void nichtGefundenZeigen();

    textmodul::TextverarbeitungSuche m_suche;
    QList<textmodul::Fund> m_funde;
};
