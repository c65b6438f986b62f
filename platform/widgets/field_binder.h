#pragma once
// Binds controls to the fields of a cursor. A control shows its field's value of the current row;
// the first change the user makes puts the cursor into Edit (an empty cursor into Insert), and every
// change goes into the pending row at once (what a check reads of it is what the control shows)
// and again when the cursor posts; a value the control (its validator or range) or the field
// refuses never reaches the row: the status line says so while typing and the store refuses it
// with the same sentence. Works with any widget through a
// property and its change signal: by default the widget's USER property (QLineEdit text, QCheckBox
// checked, QComboBox currentText, QDateEdit date, QSpinBox value, our own edits).
#include "platform/db/table.h"

#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace widgets {

// Holds a text control to `length` characters, so that the user sees a field's limit while
// typing instead of losing the rest when it is stored: a QLineEdit (also that of an editable
// QComboBox) by its maximum length, a multi-line box by the typing rule's maxLengthProperty. 0 or less
// leaves the control as it is.
void limitLength(QWidget* control, int length);
// The declared length of a text field of a table ("Vereine", "Vereinname"); 0 for a field of
// another type or a table that is not there.
int fieldLength(const QString& folder, const QString& table, const QString& field);
// The control takes at most what the field holds.
void limitToField(QWidget* control, const QString& folder, const QString& table, const QString& field);

// Binding a text control to a text field limits it to the field's length.
class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(db::Table* table, QObject* parent = nullptr);

    db::Table* table() const { return m_table; }

    // `property` empty: the widget's USER property. Throws when the widget has no such property
    // with a change signal, or the field does not exist in an open table.
    void bind(QWidget* widget, const QString& field, const QByteArray& property = {});
    void unbind(QWidget* widget);
    QString fieldOf(const QWidget* widget) const;

    // Shows the current row in every bound control (done on every row change by itself).
    void load();
    // Writes the changed controls into the edit buffer (done before every Post by itself).
    void write();
    bool isModified() const;

private slots:
    void widgetChanged();

private:
    struct Binding {
        QPointer<QWidget> widget;
        QString field;
        QMetaProperty property;
        bool dirty = false;
    };
    void show(Binding& b);
    QVariant controlValue(const Binding& b) const;
    QVariant takenValue(const Binding& b) const;
    void fieldChanged(const QString& field);

    db::Table* m_table;
    QList<Binding> m_bindings;
    bool m_loading = false;
    bool m_writing = false;
    QString m_gesagt; // the refusal the status line shows
};

} // namespace widgets
