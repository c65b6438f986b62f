#pragma once
// One page of the master-data editor. The editor (TStammStart) switches, stores, moves, inserts
// and deletes through these hooks; each page lives in its own file pair (stamm_page_*.cpp) and is
// built by its factory function below, which the editor calls once at creation.
#include <QFrame>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TStammStart;
class TStammDatMod;
namespace db {
class Table;
class TableModel;
} // namespace db

class StammPage : public QWidget {
    Q_OBJECT
public:
    StammPage(TStammStart* editor, TStammDatMod* dm, int seite, db::Table* table, const QString& heading);

    int seite() const { return m_seite; }
    db::Table* table() const { return m_table; }
    TStammStart* editor() const { return m_editor; }
    TStammDatMod* dm() const { return m_dm; }
    // The area below the heading where the page puts its controls.
    QWidget* body() const { return m_body; }

    // Hint of the overview button; empty: no overview (button disabled).
    virtual QString ueberHint() const { return QString(); }
    virtual int hilfeNr() const { return 12; }
    // Hint of the new button.
    virtual QString neuHint() const;
    // Whether switching to this page clears status panel 0.
    virtual bool leertStatus() const { return true; }
    // The page's step of the editor's creation.
    virtual void Erstellt() {}
    // Page-specific refresh after a switch to the page and after each move.
    virtual void Anzeige() {}
    // Runs once the page is active (after the row count is shown).
    virtual void aktiviert() {}
    // The row count for status panel 3; -1 leaves the panel empty.
    virtual int anzahl() const;
    // Asked before the page's pending row is stored or the editor closes; false refuses (the page
    // has said why and the row stays as typed).
    virtual bool SpeichernPruefen() { return true; }
    // Storing the page (btnSpeichernClick).
    virtual void Speichern();
    // Asked before "neuer Datensatz" stores the page; false stops the new row.
    virtual bool NeuVorpruefen() { return true; }
    // A new row: focus on the first field, append, defaults.
    virtual void Neu();
    // The moving buttons move (false: they only store).
    virtual bool bewegt() const { return true; }
    // The checks before the delete confirmation; false refuses (the page has said why).
    virtual bool LoeschenPruefen() { return true; }
    virtual QString loeschText() const;
    virtual QString loeschCaption() const;
    virtual void nachLoeschen() {}
    // The closing step for this page's table (FormClose): default stores a pending change.
    virtual void Schliessen();
    // Shows or hides the overview panel.
    virtual void UeberClick();

    QWidget* Ueberblick = nullptr; // the overview panel, null for pages without one
    QLineEdit* edSuchen = nullptr;
    QTableView* UeberGrid = nullptr;

protected:
    // Builds the overview panel over the page's table with (field, title, width) columns, placed
    // at (left, 0) with `width` x 421; the search box moves to the nearest key of the current
    // index. Call from the page's constructor.
    struct Spalte {
        QString feld, titel;
        int breite = 0;
    };
    void UeberblickBauen(int left, int width, const QList<Spalte>& spalten);
    virtual void SuchenChange(const QString& text);
    virtual void GridClick(int row);
    void resizeEvent(QResizeEvent* e) override;

    TStammStart* m_editor;
    TStammDatMod* m_dm;
    int m_seite;
    db::Table* m_table;
    QWidget* m_body;
    QLabel* m_heading;
    db::TableModel* m_gridModel = nullptr;
    int m_ueberLeft = 0;
};

// The page factories, one per page file.
StammPage* VereineSeiteErzeugen(TStammStart* editor, TStammDatMod* dm);
StammPage* SpielerSeiteErzeugen(TStammStart* editor, TStammDatMod* dm);
StammPage* SchiriSeiteErzeugen(TStammStart* editor, TStammDatMod* dm);
StammPage* PlatzSeiteErzeugen(TStammStart* editor, TStammDatMod* dm);
StammPage* AdressenSeiteErzeugen(TStammStart* editor, TStammDatMod* dm);
StammPage* VerbandSeiteErzeugen(TStammStart* editor, TStammDatMod* dm);
StammPage* KreiseSeiteErzeugen(TStammStart* editor, TStammDatMod* dm);
StammPage* AnstossSeiteErzeugen(TStammStart* editor, TStammDatMod* dm);
