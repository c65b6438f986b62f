/*
 * Builds framed groups of check boxes or radio buttons whose button group ids equal their
 * positions in the caption list. Each derived constructor sets exclusivity and then calls
 * setItems, which creates the buttons through the virtual makeButton. The base constructor cannot
 * do this, because the override is not yet reachable there. Toggles come back through the button
 * group as changed(index).
 */
#include "platform/widgets/groups.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

namespace widgets {

ButtonGroupBase::ButtonGroupBase(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this)) {
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // A radio group reports the newly chosen entry only.
        if (on || m_group->exclusive() == false) emit changed(id);
    });
}

QStringList ButtonGroupBase::items() const {
    QStringList out;
    for (QAbstractButton* b : m_buttons)
        out << b->text();
    return out;
}

void ButtonGroupBase::setItems(const QStringList& captions) {
    for (QAbstractButton* b : m_buttons) {
        m_group->removeButton(b);
        delete b;
    }
    m_buttons.clear();
    for (const QString& c : captions) {
        QAbstractButton* b = makeButton(c);
        // The size before the append is the new entry's index, so ids run 0, 1, 2 and match
        // m_buttons.
        m_group->addButton(b, int(m_buttons.size()));
        m_buttons << b;
    }
    relayout();
}

void ButtonGroupBase::setColumns(int columns) {
    // At least one column is kept because relayout divides by this value.
    m_columns = qMax(1, columns);
    relayout();
}

void ButtonGroupBase::setItemEnabled(int index, bool on) {
    if (QAbstractButton* b = button(index)) b->setEnabled(on);
}

void ButtonGroupBase::relayout() {
    // Rounds up and fills column by column: 5 entries in 2 columns give 3 rows, so entries 0 to 2
    // stand in the first column and 3 and 4 in the second.
    const int rows = (int(m_buttons.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_layout->addWidget(m_buttons[i], rows ? i % rows : 0, rows ? i / rows : 0);
}

CheckGroup::CheckGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : ButtonGroupBase(caption, parent) {
    m_group->setExclusive(false);
    setItems(items);
}

QAbstractButton* CheckGroup::makeButton(const QString& caption) {
    return new QCheckBox(caption, this);
}

bool CheckGroup::isChecked(int index) const {
    const QAbstractButton* b = button(index);
    return b && b->isChecked();
}

void CheckGroup::setChecked(int index, bool on) {
    if (QAbstractButton* b = button(index)) b->setChecked(on);
}

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : ButtonGroupBase(caption, parent) {
    m_group->setExclusive(true);
    setItems(items);
}

QAbstractButton* RadioGroup::makeButton(const QString& caption) {
    return new QRadioButton(caption, this);
}

int RadioGroup::itemIndex() const {
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* b = button(index)) {
        b->setChecked(true);
        return;
    }
    // No entry: none chosen.
    if (QAbstractButton* c = m_group->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // this one step. The handler in the base constructor then reports the unchecked entry's
        // index.
        m_group->setExclusive(false);
        c->setChecked(false);
        m_group->setExclusive(true);
    }
}

} // namespace widgets
