#pragma once
// The results service "Ergebnisdienst": one grid of the games of several competitions of a season
// in a date range, so that the results of a weekend are typed for all leagues at once. The rules
// are dienst::'s (results/entry/service_logic.h).
//
// Opened by the main window while a competition is loaded: ui::runModal<TEDienst>(opener).
#include "platform/ui/pending_edits.h"
#include "platform/ui/window.h"
#include "results/entry/service_logic.h"

#include <QVector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class TQZComboBox;
namespace widgets {
class DateEdit;
class Grid;
class ListBox;
} // namespace widgets

class TEDienst : public ui::Window {
    Q_OBJECT
public:
    explicit TEDienst(QWidget* parent = nullptr);
    ~TEDienst() override;

    // Controls.
    widgets::DateEdit* edDatumVon = nullptr;
    widgets::DateEdit* edDatumBis = nullptr;
    TQZComboBox* cmbVerein = nullptr;
    QCheckBox* AusgCheck = nullptr;
    QCheckBox* HzCheck = nullptr;
    QLabel* Panel2 = nullptr; // sort keys 1., 2., 3.
    QLabel* Panel3 = nullptr;
    QLabel* Panel4 = nullptr;
    QLabel* DragLabel = nullptr;
    QLabel* lblWert = nullptr;
    QLabel* K1 = nullptr; // the changed indicator
    QWidget* PnlAnzeige = nullptr;
    QWidget* AuswahlPanel = nullptr;
    QComboBox* SaisonCombo = nullptr;
    widgets::ListBox* LstStaffel = nullptr;
    QPushButton* btnMarkieren = nullptr;
    QPushButton* btnMarkLoesch = nullptr;
    QPushButton* btnSchliessen = nullptr;
    QToolButton* btnDruck = nullptr;
    QToolButton* btnSpeichern = nullptr;
    QToolButton* btnAuswahl = nullptr;
    QToolButton* btnHilfe = nullptr;
    QToolButton* btnBeenden = nullptr;
    widgets::Grid* Grid = nullptr;

    // Window state.
    QList<int> planListe() const { return m_planListe; }
    // The plan list as the SQL list it stands for: "(1,2)", "(0)" when none is selected.
    QString planListeText() const;
    bool halbzeit() const { return m_halbzeit; }
    bool geaendert() const; // K1 yellow: unsaved input
    int aktuelleZeile() const { return m_aktZeile; }
    const QVector<dienst::Plan>& lstTab() const { return m_plaene; }
    // Rows of the grid that hold a game.
    int spielZeilen() const;
    // Saving as the window reads the grid (for the key handling and tests).
    QVector<dienst::Zeile> zeilen() const;

public slots:
    void StaffelListeFuellen();
    void VereinListeFuellen();
    void Auswerten();
    void LstStaffelClick();
    void btnMarkierenClick();
    void btnMarkLoeschClick();
    void btnAuswahlClick();
    void btnSchliessenClick();
    // Dropping sort panel `quelle` on panel `ziel` swaps their keys and queries again.
    void Panel2DragDrop(QLabel* ziel, QLabel* quelle);
    void GridSelectCell(int col, int row);
    void GridClick(int col, int row);
    void GridAfterEdit(int col, int row);
    // False when nothing was stored because a row is incomplete (the user was told).
    bool btnSpeichernClick();
    void btnDruckClick();
    void btnHilfeClick();
    void btnBeendenClick();

protected:
    bool FormCloseQuery() override;
    void firstShown() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    void setGeaendert(bool ja);
    // Key handling of the grid and its editors: true when the key is swallowed.
    bool GridKeyDown(QKeyEvent* e);
    bool GridKeyPress(QKeyEvent* e);
    // A character typed into a game's cell (its editor, or the grid before the editor opens):
    // digits, "x" and Backspace go on; "a" or "v" fill the row's code and are used up; any other
    // key is swallowed (`c` becomes QChar()).
    void zeichenPruefen(QChar& c, QWidget* editor);
    bool spielZeile(int row) const;
    bool roteZeile(int row) const;
    void rowZellenSetzen(int row, int col, const QString& text, QWidget* editor);
    void gespeichertZeigen(const QVector<dienst::Zeile>& gespeichert);

    QList<int> m_planListe;
    QVector<dienst::Plan> m_plaene;
    bool m_halbzeit = false;
    // The dates of the query the grid shows, put back when a changed date is not taken.
    QDate m_gezeigtVon, m_gezeigtBis;
    // The query the grid shows; saved rows are read again by it.
    dienst::Abfrage m_abfrage;
    void staffelAuswahlZurueck();
    void datumZurueck();
    int m_aktZeile = 0;
    bool m_fuellen = false;
    // Results typed and not yet saved: the close and every new query ask about them.
    ui::PendingEdits m_offen;
    QVector<bool> m_rot;
    // Per row the result cells as listed or last saved: a row whose cells still read so is not
    // written.
    QVector<QStringList> m_gelesen;
    db::RowsRead m_zeilenGelesen; // the listed games as stored, for the check before a save writes
    QStringList ergebnisZellen(int row) const;
    friend class DienstDelegate;
};
