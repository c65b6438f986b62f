#pragma once
// A lookup box of the master-data editor: a drop-down list of the rows of a table (shown by one
// field, keyed by another) bound to an integer key field through the field binder. A key that is
// not in the list shows an empty box. Only the user's choice counts as a change; closing the list
// emits closedUp() (the cascades run then).
#include "platform/db/table.h"
#include "platform/db/table_model.h"

#include <QComboBox>

namespace widgets {
class FieldBinder;
}

// A new row shows empty controls: the binder reloads when its cursor starts one, unless the user
// is already typing into a control (which started it).
void LeerBeiNeu(widgets::FieldBinder* binder);

class StammLookup : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int key READ key WRITE setKey NOTIFY keyChanged USER true)
public:
    StammLookup(db::Table* list, const QString& keyField, const QString& shownField,
                QWidget* parent = nullptr);

    int key() const { return m_key; }
    void setKey(int key);
    // The key of the row shown at `index` of the list.
    int keyAt(int index) const;
    void hidePopup() override;

signals:
    void keyChanged(int key);
    void closedUp();

private:
    void sync();
    db::TableModel* m_model;
    int m_key = 0;
};
