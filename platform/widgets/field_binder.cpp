#include "platform/widgets/field_binder.h"

#include "platform/db/new_rows.h"
#include "platform/db/table_files.h"
#include "platform/ui/status_line.h"
#include "platform/ui/typed_input.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace widgets {

using db::Error;
using db::FieldType;
using db::Table;
using db::tableExists;

void limitLength(QWidget* control, int length) {
    if (!control || length <= 0) return;
    if (auto* combo = qobject_cast<QComboBox*>(control)) control = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setMaxLength(length);
    } else if (qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control)) {
        // No maximum of its own: the typing rule refuses, with a sentence, what goes past it.
        control->setProperty(ui::maxLengthProperty, length);
    }
}

int fieldLength(const QString& folder, const QString& table, const QString& field) {
    if (!tableExists(folder, table)) return 0;
    Table t(folder, table);
    t.open();
    const int n = t.hasField(field) && t.fieldType(field) == FieldType::String ? t.fieldSize(field) : 0;
    t.close();
    return n;
}

void limitToField(QWidget* control, const QString& folder, const QString& table, const QString& field) {
    limitLength(control, fieldLength(folder, table, field));
}

FieldBinder::FieldBinder(Table* table, QObject* parent) : QObject(parent), m_table(table) {
    connect(table, &Table::rowChanged, this, &FieldBinder::load);
    connect(table, &Table::aboutToPost, this, &FieldBinder::write);
    connect(table, &Table::fieldChanged, this, &FieldBinder::fieldChanged);
    connect(table, &Table::stateChanged, this, [this] {
        if (m_table->state() == Table::Browse || m_table->state() == Table::Inactive) {
            load(); // Cancel and Close show the stored row again
        } else if (m_table->state() == Table::Insert && !m_writing) {
            // A new row starts empty; a control the user is typing into keeps its text.
            for (Binding& b : m_bindings)
                if (!b.dirty) show(b);
        }
    });
}

void FieldBinder::bind(QWidget* widget, const QString& field, const QByteArray& property) {
    if (!widget) throw Error(QStringLiteral("Kein Steuerelement für das Feld \"%1\".").arg(field));
    const QMetaObject* mo = widget->metaObject();
    QMetaProperty p =
        property.isEmpty() ? mo->userProperty() : mo->property(mo->indexOfProperty(property.constData()));
    if (!p.isValid() || !p.hasNotifySignal() || !p.isWritable())
        throw Error(QStringLiteral("Das Steuerelement \"%1\" kann nicht an das Feld \"%2\" gebunden werden.")
                        .arg(widget->objectName(), field));
    if (m_table->isOpen() && !m_table->hasField(field))
        throw Error(QStringLiteral("Feld \"%1\" nicht gefunden (Tabelle %2).").arg(field, m_table->name()));
    unbind(widget);
    Binding b{widget, field, p, false};
    const int slot = metaObject()->indexOfSlot("widgetChanged()");
    connect(widget, p.notifySignal(), this, metaObject()->method(slot));
    connect(widget, &QObject::destroyed, this, [this, widget] { unbind(widget); });
    m_bindings << b;
    if (m_table->isOpen() && m_table->fieldType(field) == FieldType::String)
        limitLength(widget, m_table->fieldSize(field));
    show(m_bindings.last());
}

void FieldBinder::unbind(QWidget* widget) {
    for (int i = int(m_bindings.size()) - 1; i >= 0; --i)
        if (m_bindings[i].widget == widget || m_bindings[i].widget.isNull()) {
            if (m_bindings[i].widget) disconnect(m_bindings[i].widget, nullptr, this, nullptr);
            m_bindings.removeAt(i);
        }
}

QString FieldBinder::fieldOf(const QWidget* widget) const {
    for (const Binding& b : m_bindings)
        if (b.widget == widget) return b.field;
    return QString();
}

bool FieldBinder::isModified() const {
    for (const Binding& b : m_bindings)
        if (b.dirty) return true;
    return false;
}

void FieldBinder::show(Binding& b) {
    if (!b.widget) return;
    b.dirty = false;
    const bool open = m_table->isOpen() && m_table->hasField(b.field);
    QVariant v;
    switch (b.property.metaType().id()) {
    case QMetaType::QString:
        v = open ? m_table->asString(b.field) : QString();
        break;
    case QMetaType::QDate:
        v = open ? m_table->asDate(b.field) : QDate();
        break;
    case QMetaType::QDateTime:
        v = QDateTime(open ? m_table->asDate(b.field) : QDate(), QTime(0, 0));
        break;
    case QMetaType::Bool:
        v = open && m_table->asBool(b.field);
        break;
    case QMetaType::Int:
        v = open ? m_table->asInt(b.field) : 0;
        break;
    case QMetaType::Double:
        v = open ? m_table->asDouble(b.field) : 0.0;
        break;
    default:
        v = open ? m_table->value(b.field) : QVariant();
        break;
    }
    const bool was = m_loading;
    m_loading = true;
    b.property.write(b.widget, v);
    m_loading = was;
}

void FieldBinder::load() {
    if (m_writing) return;
    for (Binding& b : m_bindings)
        show(b);
}

void FieldBinder::fieldChanged(const QString& field) {
    if (m_writing) return;
    // Code set the field: its controls follow unless the user is typing in them.
    for (Binding& b : m_bindings)
        if (!b.dirty && b.field.compare(field, Qt::CaseInsensitive) == 0) show(b);
}

namespace {
QString nichtUebernommen(const QString& wert) {
    return QStringLiteral("Der Wert „%1“ ist hier nicht möglich und wird nicht gespeichert. "
                          "Korrigieren Sie die Eingabe.")
        .arg(wert.trimmed());
}

// What the control itself does not accept (its validator or range); empty text clears the field.
bool nimmtNicht(QWidget* w, QString& text) {
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) w = combo->lineEdit();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        text = e->text();
        return e->validator() && !text.trimmed().isEmpty() && !e->hasAcceptableInput();
    }
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        text = s->text();
        return !s->hasAcceptableInput();
    }
    return false;
}
} // namespace

// The value of the control the row can take; throws with the sentence the user sees otherwise.
QVariant FieldBinder::takenValue(const Binding& b) const {
    QString text;
    if (nimmtNicht(b.widget, text)) throw Error(nichtUebernommen(text));
    const QVariant v = controlValue(b);
    try {
        if (m_table->isOpen() && m_table->hasField(b.field))
            db::normalizedValue({b.field, m_table->fieldType(b.field), m_table->fieldSize(b.field)}, v);
    } catch (const Error&) {
        throw Error(nichtUebernommen(v.toString()));
    }
    return v;
}

QVariant FieldBinder::controlValue(const Binding& b) const {
    QVariant v = b.property.read(b.widget);
    if (v.typeId() == QMetaType::QDateTime) v = v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate && !v.toDate().isValid()) v = QVariant();
    return v;
}

void FieldBinder::widgetChanged() {
    if (m_loading) return;
    for (Binding& b : m_bindings) {
        if (b.widget != sender()) continue;
        b.dirty = true;
        if (!m_table->isOpen()) continue;
        if (m_table->state() == Table::Browse) m_table->edit();
        if (m_table->state() != Table::Edit && m_table->state() != Table::Insert) continue;
        // The pending row holds what the control shows at once, so that every check reading the
        // row before it is stored sees the user's choice. The control stays marked: the store
        // writes it again. A value the control or the field refuses is said at once in the
        // status line and never reaches the row; the store refuses it again.
        m_writing = true;
        // Said while typing, never in a box that would take the focus at every key.
        QStatusBar* zeile = ui::statusLine(b.widget);
        try {
            m_table->setValue(b.field, takenValue(b));
            if (zeile && !m_gesagt.isEmpty() && zeile->currentMessage() == m_gesagt) zeile->clearMessage();
            m_gesagt.clear();
        } catch (const Error& e) {
            m_gesagt = e.message();
            if (zeile) zeile->showMessage(m_gesagt);
        }
        m_writing = false;
    }
}

void FieldBinder::write() {
    if (m_writing) return;
    m_writing = true;
    try {
        for (Binding& b : m_bindings) {
            if (!b.dirty || !b.widget) continue;
            m_table->setValue(b.field, takenValue(b));
            b.dirty = false;
        }
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
}

} // namespace widgets
