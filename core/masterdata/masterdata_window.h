#pragma once
// TStammStart: the master-data editor. Eight pages (clubs, players, referees, pitches, addresses,
// associations, districts, kick-off schemes), each showing the current row of one table of the
// master-data module; the tool buttons, menus and the pop-up menu store, insert, delete, move
// and switch pages. Every action stores the pending change of the current page first.
#include "platform/ui/runner.h"
#include "platform/ui/window.h"

#include <QPair>
#include <QString>
#include <QTimer>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class StammPage;
class TStammDatMod;

// Window state of the editor.
extern int DruckSeite;
extern int SchiriDruckAuswahl;
extern int SpielerVereinNr;
extern int AnstossTagVon, AnstossMonatVon, AnstossTagBis, AnstossMonatBis;

class TStammStart : public ui::Window {
    Q_OBJECT
public:
    explicit TStammStart(TStammDatMod* dm, QWidget* parent = nullptr);
    ~TStammStart() override;

    // Creates the module, then the editor; the module goes when the editor has gone.
    static QDialog* Erzeugen();

    TStammDatMod* dm() const { return m_dm; }
    // The page with that StammSeite number (1..7, 9), and the current one.
    StammPage* seite(int nr) const;
    StammPage* aktuelleSeite() const;

    // Status bar panels 0 to 3.
    QLabel* Panel[4] = {};
    void setStatus(int panel, const QString& text);
    QString status(int panel) const;
    // Panel 3 := the page's row count + " Datensätze" (empty when the page has none).
    void AnzahlZeigen();

    QPushButton *btnNeu, *btnSpeichern, *btnLoeschen, *btnDruck, *btnEtiketten;
    QPushButton *btnVereine, *btnSpieler, *btnSchiri, *btnPlatz, *btnAdressen, *btnVerband, *btnKreis,
        *btnAnstoss;
    QPushButton *btnErster, *btnPrevious, *btnNext, *btnLetzter, *btnUeber, *btnWeitereAdressen, *btnHilfe,
        *btnEnde;
    QStackedWidget* PageControl1;
    QMenuBar* MainMenu1;
    QMenu* PopupMenu1;
    QAction *mnuNeu, *mnuSpeichern, *mnuLoeschen, *mnuDruck, *mnuEtiketten, *mnuProgrammBeenden, *mnuBeenden;
    QList<QAction*> mnuSeiten; // "Vereine" .. "Anstoßzeiten" of the main menu
    QList<QAction*> popSeiten; // the same in the pop-up menu
    QAction *popNeu, *popSpeichern, *popLoeschen;
    QTimer Timer1;
    // The heading of the second club address ("Spielausschuss / Abteilungsleiter" or
    // "Jugendleiter / Betreuer"), also the caption of the print dialog's check box.
    QString AnschriftText;

public slots:
    void btnSpeichernClick();
    // Saves as "Speichern" does.
    bool storeInput() override {
        btnSpeichernClick();
        return true;
    }
    void btnNeuClick();
    void btnLoeschenClick();
    void btnErsterClick();
    void btnPreviousClick();
    void btnNextClick();
    void btnLetzterClick();
    void btnUeberClick();
    void btnDruckClick();
    void btnEtikettenClick();
    void btnWeitereAdressenClick();
    void btnHilfeClick();
    void btnEndeClick();
    void btnVereineClick() { SeiteWechseln(1); }
    void btnSpielerClick() { SeiteWechseln(2); }
    void btnSchiriClick() { SeiteWechseln(3); }
    void btnPlatzClick() { SeiteWechseln(4); }
    void btnAdressenClick() { SeiteWechseln(5); }
    void btnVerbandClick() { SeiteWechseln(6); }
    void btnKreisClick() { SeiteWechseln(7); }
    void btnAnstossClick() { SeiteWechseln(9); }
    void Timer1Timer();

protected:
    void FormCreate();
    bool FormCloseQuery() override;
    void FormClose() override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    // Stores the current page; false when the date being typed cannot be taken.
    bool Speichern();
    bool EingabeUebernehmen();
    void SeiteWechseln(int nr);
    void bewegen(void (*schritt)(StammPage*));
    TStammDatMod* m_dm;
    QList<StammPage*> m_seiten;
    bool m_geschlossen = false;
};

// The window table's entry: kind "TStammStart" with TStammStart::Erzeugen.
QPair<QString, ui::WindowFactory> stammStartEntry();
