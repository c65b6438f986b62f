#pragma once
// TQZComboBox: a combo box that keeps a hidden value next to every item, so that a window shows
// names and works with keys. Fill both lists in step, choose an item, read Actual.
//
//   cmb->Clear();
//   cmb->addItem("kein Verein");  cmb->ValueList().append("0");
//   cmb->setCurrentIndex(0);  const int nr = cmb->Actual().toInt();
//
// Never sort the items through Qt (that would part them from their values): call
// SortWithValues() once both lists are filled.
#include "core/competition/plan_lists.h"

#include <QComboBox>
#include <QStringList>

class TQZComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TQZComboBox(QWidget* parent = nullptr);

    // The values, value i belonging to item i. The caller fills and clears the list directly.
    QStringList& ValueList() { return m_values; }
    const QStringList& ValueList() const { return m_values; }
    void setValueList(const QStringList& values) { m_values = values; }

    // The value of the chosen item; empty when none is chosen or the item has no value. Each read
    // is remembered for ActualInt.
    QString Actual();
    // The last value read through Actual as a number; 0 when it is none or Actual was not read.
    int ActualInt() const;
    // The number of values.
    int Count() const { return int(m_values.size()); }

    // Clears the items and the values together.
    void Clear();
    // Appends each entry's text as an item with its number as the value.
    void AddEntries(const QList<planlisten::Eintrag>& entries);
    void clear() { Clear(); }

    // Sorts the items alphabetically (German, ignoring case); every value stays with its item,
    // equal item texts are ordered by their values. An item without a value keeps an empty one;
    // values beyond the last item are dropped. No item is chosen afterwards.
    void SortWithValues();

private:
    QStringList m_values;
    QString m_lastActual;
};
