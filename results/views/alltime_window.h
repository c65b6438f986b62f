#pragma once
// "Ewige Tabelle": named all-time tables kept in Ewig.DB, each a set of leagues of any seasons;
// the sums per master club of their last stored standings overall, at home or away, and their
// print. Opened by the standings view (kind "TErgTabEwig").
#include "platform/ui/window.h"
#include "results/views/alltime_logic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
namespace widgets {
class Grid;
class ListBox;
} // namespace widgets

class TErgTabEwig : public ui::Window {
    Q_OBJECT
public:
    explicit TErgTabEwig(QWidget* parent = nullptr);

    QToolButton *btnNeu, *btnBearbeiten, *btnSpeichern, *btnDruck, *btnDruckenMit, *btnLoeschen;
    QToolButton *btnTabelleGesamt, *btnTabelleHeim, *btnTabelleAuswaerts, *btnHilfe, *btnEnde;
    QComboBox* cmbEwigTab;
    QStackedWidget* seiten;
    QWidget *seiteBearbeiten, *seiteAnzeige;
    QLabel* lblName;
    QLineEdit* edBezeichnung;
    QLabel* lblBezeichnung; // hidden: the name when editing began
    QComboBox* cmbSpielzeit;
    widgets::ListBox* lstStaffel;
    QVector<int> lstPlanID; // plan numbers in step with lstStaffel
    widgets::Grid* lstStaffelEwig;
    QLabel* lblTitel;
    QLabel* lblKeineLigen; // shown when none of the table's leagues is there any more
    widgets::Grid* G;

    QChar ansicht() const { return m_ansicht; }
    bool neu() const { return m_neu; }
    bool bearbeiten() const { return m_bearbeiten; }

public slots:
    void btnNeuClick();
    void btnBearbeitenClick();
    void btnSpeichernClick();
    void btnLoeschenClick();
    void btnTabelleGesamtClick();
    void btnTabelleHeimClick();
    void btnTabelleAuswaertsClick();
    void btnDruckClick();
    void btnDruckenMitClick();
    void btnEndeClick();
    void cmbSpielzeitClick();
    void lstStaffelClick(int index);
    void lstStaffelEwigDblClick(int row);
    void cmbEwigTabClick();

protected:
    bool FormCloseQuery() override;

private:
    void FormCreate();
    void EwigeTabellenListeFuellen();
    void EwigeTabelleBerechnen();
    void EwigeTabelleDrucken(bool mitLigen);
    void ansichtZeigen(QChar a);
    void ansichtKnoepfeLoesen();
    bool keineTabelle();
    QVector<ewig::Liga> ligenDesGitters() const;
    void ligenZeigen(const QVector<ewig::Liga>& ligen);

    // Prints are possible only for a view computed from leagues, whose table name this holds.
    void druckFreigeben(bool an);
    QString m_druckName;
    QChar m_ansicht = QLatin1Char('G');
    bool m_neu = false, m_bearbeiten = false;
};
