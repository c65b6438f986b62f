#include "core/masterdata/lookup_box.h"

#include "platform/widgets/field_binder.h"

#include <QAbstractItemView>

void LeerBeiNeu(widgets::FieldBinder* binder) {
    db::Table* t = binder->table();
    QObject::connect(t, &db::Table::stateChanged, binder, [binder, t] {
        if (t->state() == db::Table::Insert && !binder->isModified()) binder->load();
    });
}

StammLookup::StammLookup(db::Table* list, const QString& keyField, const QString& shownField, QWidget* parent)
    : QComboBox(parent), m_model(new db::TableModel(list, {keyField, shownField}, this)) {
    setModel(m_model);
    setModelColumn(1);
    setCurrentIndex(-1);
    connect(m_model, &QAbstractItemModel::modelReset, this, &StammLookup::sync);
    connect(this, &QComboBox::activated, this, [this](int index) {
        const int k = keyAt(index);
        if (k == m_key) return;
        m_key = k;
        emit keyChanged(m_key);
    });
}

int StammLookup::keyAt(int index) const {
    if (index < 0 || index >= m_model->rowCount()) return 0;
    return m_model->data(m_model->index(index, 0), Qt::EditRole).toInt();
}

void StammLookup::setKey(int key) {
    m_key = key;
    sync();
}

void StammLookup::sync() {
    int found = -1;
    if (m_key > 0)
        for (int r = 0; r < m_model->rowCount(); ++r)
            if (keyAt(r) == m_key) {
                found = r;
                break;
            }
    const bool was = blockSignals(true);
    setCurrentIndex(found);
    blockSignals(was);
}

void StammLookup::hidePopup() {
    // Hiding the box hides its list too: only a list that was open closes up.
    const bool offen = view() && view()->window()->isVisible();
    QComboBox::hidePopup();
    // The list closes before the entry picked in it is taken: the close-up is told once the
    // choice has been made.
    if (offen) QMetaObject::invokeMethod(this, &StammLookup::closedUp, Qt::QueuedConnection);
}
