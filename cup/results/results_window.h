#pragma once
// The cup results window "ZELTRA 6.0 - Ergebnisse - Pokalrunde": one round of the loaded cup at a
// time, one table row per game with its boxes (final result, note, 90 minutes, half time,
// spectators); the rules are pokal::ErgebnisLogik's.
//
// Opened by the main window for a loaded cup: ui::runModal<TPokal_Ergebnisse>(opener).
#include "cup/results/results_logic.h"
#include "platform/ui/window.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
namespace widgets {
class Panel;
}
namespace pokal {
class RundenPanel;
}

namespace pokal {

// The table columns: game number, the two names, then the boxes in tab order.
enum Spalte { SpNr, SpHeim, SpAusw, SpBox0 };
constexpr int kSpalten = int(SpBox0) + int(BoxAnzahl);
inline Box boxVon(int spalte) {
    return Box(spalte - SpBox0);
}
inline int spalteVon(Box b) {
    return SpBox0 + int(b);
}

// The shown round's rows of the logic as a table.
class ErgebnisModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ErgebnisModell(ErgebnisLogik& logik, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_l(logik) {}
    int rowCount(const QModelIndex& p = QModelIndex()) const override;
    int columnCount(const QModelIndex& p = QModelIndex()) const override;
    QVariant data(const QModelIndex& i, int role) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int role) override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    // After the logic changed rows: a new round resets, otherwise every changed cell is announced.
    void neu();
    void abgleichen();

private:
    ErgebnisLogik& m_l;
    QVector<Zeile> m_stand;
    int m_markiert = 0;
};

class ErgebnisTabelle;

// The editor of a box: a score edit whose keys go through the logic first.
class BoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit BoxDelegate(ErgebnisTabelle* tabelle);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o,
                          const QModelIndex& i) const override;
    void setEditorData(QWidget* editor, const QModelIndex& i) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override;

private:
    ErgebnisTabelle* m_tabelle;
};

} // namespace pokal

class TPokal_Ergebnisse;

namespace pokal {
// The table view: Tab and Enter go from box to box, the entering and leaving of boxes reach the
// window.
class ErgebnisTabelle : public QTableView {
    Q_OBJECT
public:
    explicit ErgebnisTabelle(TPokal_Ergebnisse* fenster, QWidget* parent);
    TPokal_Ergebnisse* fenster() const { return m_fenster; }
    // The next box that takes input after (row, column), wrapping to the first row; invalid when none.
    QModelIndex naechsteBox(const QModelIndex& von, bool vor) const;

protected:
    QModelIndex moveCursor(CursorAction a, Qt::KeyboardModifiers m) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    TPokal_Ergebnisse* m_fenster;
};
} // namespace pokal

class TPokal_Ergebnisse : public ui::Window {
    Q_OBJECT
public:
    explicit TPokal_Ergebnisse(QWidget* parent = nullptr);
    ~TPokal_Ergebnisse() override;

    pokal::ErgebnisLogik& logik() { return m_logik; }
    pokal::ErgebnisModell* modell() const { return m_modell; }

    QLabel* LMDPanel1 = nullptr; // title
    QWidget* Panel6 = nullptr;   // headings
    pokal::ErgebnisTabelle* Tabelle = nullptr;
    QLabel* Label5 = nullptr;           // draw warning
    QLabel* Label7 = nullptr;           // pool line
    QScrollArea* poolBereich = nullptr; // holds the pool line
    QWidget* Panel3 = nullptr;          // floating round panel
    widgets::Panel* Panel5 = nullptr;
    QComboBox* cbSpieltag = nullptr;
    QToolButton* btnErsteRunde = nullptr;
    QToolButton* btnRundeZurueck = nullptr;
    QToolButton* btnRundeVor = nullptr;
    QToolButton* btnLetzteRunde = nullptr;
    QCheckBox* LMDCheckBox1 = nullptr;
    QCheckBox* HzOpt = nullptr;
    QCheckBox* ZuschOpt = nullptr;
    QPushButton* btnDruck = nullptr;
    QPushButton* btnPlanen = nullptr;
    QPushButton* btnSpielbericht = nullptr;
    QPushButton* btnHilfe = nullptr;
    QPushButton* btnEnde = nullptr;

    // A key typed into a box of row i (0-based) before the box takes it; `text` and `auswahl`
    // describe the box (for the three-character limit).
    void boxTaste(int i, pokal::Box b, QChar& c, const QString& text, int auswahl);
    void boxBetreten(int i, pokal::Box b);
    void boxVerlassen(int i, pokal::Box b);
    void boxGeschrieben(int i, pokal::Box b, const QString& text);
    // Asked for again while open: to the front, on the round it opens on, with the shown
    // round's entries checked and its winners carried as by the round buttons.
    void wiederAufrufen();
    // Up or Down in a home final or 90-minute home box.
    void boxPfeil(int schritt);
    // Leaving a spectator box of the last game: back to the first game.
    void zumAnfang();

public slots:
    void btnErsteRundeClick();
    void btnRundeZurueckClick();
    void btnRundeVorClick();
    void btnLetzteRundeClick();
    void cbSpieltagChange();
    void LMDCheckBox1Click();
    void HzOptClick();
    void ZuschOptClick();
    void btnDruckClick();
    void btnPlanenClick();
    void btnSpielberichtClick();
    void btnHilfeClick();
    void btnEndeClick();
    void PanelClick(int row);

protected:
    bool FormCloseQuery() override;

private:
    void FormCreate();
    void anzeigen(bool neueRunde);
    void spaltenZeigen();
    // False when the save met games another copy changed meanwhile (the window shows them as stored).
    bool speichern();
    void ablehnungMelden(const QList<int>& spiele);

    pokal::ErgebnisLogik m_logik;
    pokal::ErgebnisModell* m_modell = nullptr;
    pokal::RundenPanel* m_runden = nullptr;
    QList<QWidget*> m_kopf90, m_kopfHz, m_kopfZusch;
};
