#pragma once
// The address labels: the user chooses one of the five address sources of the master data, sees
// its addressable rows and prints all of them, or the marked ones, on 3 x 8 labels of 70 x 37 mm.
// The list and the report call are plain functions of the choices, so tests drive them without
// the window.
#include "platform/ui/window.h"

#include <QList>
#include <QStringList>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
namespace db {
class Table;
}
namespace widgets {
class ListBox;
class RadioGroup;
} // namespace widgets

namespace etikett {
// Sources: 0 clubs' second address, 1 club address, 2 addresses, 3 referees, 4 pitches' contacts.
constexpr int Quellen = 5;
// Highest number of marked rows one print takes (one sheet).
constexpr int MaxMarkiert = 24;

// The list rows of a source: "Verein;Nr;Anrede;Name;Straße;Ort", read through `t` (re-pointed to
// the source's table).
QStringList Eintraege(int quelle, std::unique_ptr<db::Table>& t);
// The report call. `keys` are the marked rows' numbers joined by ", "; empty for "alle".
void Drucken(int quelle, bool markierte, const QString& keys, bool vereinDrucken, QObject* owner = nullptr);
} // namespace etikett

class TStammEtikett : public ui::Window {
    Q_OBJECT
public:
    explicit TStammEtikett(QWidget* parent = nullptr);
    ~TStammEtikett() override;

    widgets::RadioGroup* G1;
    widgets::RadioGroup* G2;
    QCheckBox* chkVerein;
    widgets::ListBox* L1;
    QLabel* Label1;
    QLabel* lblKeys; // the keys of the marked rows, joined by ", " (never shown)
    QPushButton *btnDruck, *btnEnde, *btnHilfe;

public slots:
    void G1Click();
    void G2Click();
    void L1Click();
    void btnDruckClick();
    void btnEndeClick();
    void btnHilfeClick();

protected:
    void firstShown() override;

private:
    void fuellen();
    int markiert() const;
    std::unique_ptr<db::Table> m_table;
};
