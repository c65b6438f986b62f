/*
 * Pairs each combo box item with a hidden value by index alone, so both lists have to be filled,
 * cleared and sorted together.
 */
#include "core/value_combo.h"

#include <QCollator>
#include <QLocale>
#include <QSignalBlocker>

#include <algorithm>

TQZComboBox::TQZComboBox(QWidget* parent) : QComboBox(parent) {}

QString TQZComboBox::Actual() {
    const int i = currentIndex();
    // An item whose value is missing gives an empty text, which also replaces the remembered one,
    // so ActualInt then returns 0.
    m_lastActual = (i < 0 || i >= m_values.size()) ? QString() : m_values.at(i);
    return m_lastActual;
}

int TQZComboBox::ActualInt() const {
    bool ok = false;
    const int v = m_lastActual.trimmed().toInt(&ok);
    return ok ? v : 0;
}

void TQZComboBox::Clear() {
    QComboBox::clear();
    m_values.clear();
}

void TQZComboBox::AddEntries(const QList<planlisten::Eintrag>& entries) {
    for (const planlisten::Eintrag& e : entries) {
        addItem(e.text);
        m_values.append(QString::number(e.nummer));
    }
}

void TQZComboBox::SortWithValues() {
    struct Entry {
        QString item;
        QString value;
    };
    QList<Entry> entries;
    entries.reserve(count());
    for (int i = 0; i < count(); ++i)
        entries.append({itemText(i), i < m_values.size() ? m_values.at(i) : QString()});

    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Values compare as text, so for equal items "10" comes before "9"; pairs equal in both keep
    // their order.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        const int c = collator.compare(a.item, b.item);
        return c != 0 ? c < 0 : collator.compare(a.value, b.value) < 0;
    });

    // The reordering is no choice of the user's: no change signals.
    const QSignalBlocker block(this);
    Clear();
    for (const Entry& e : entries) {
        addItem(e.item);
        m_values.append(e.value);
    }
    // QComboBox chooses the first item added to an empty box by itself, so that choice is taken
    // back.
    setCurrentIndex(-1);
}
