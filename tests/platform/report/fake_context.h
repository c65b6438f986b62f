/*
 * Lets formulas be evaluated in a test without a report or tables. Field requests are answered
 * from one map and formula names from another; a formula's text is parsed at each request and
 * evaluated against this same object, so it can use fields and further formulas.
 */
#pragma once
// An evaluation context over one row given as "Alias.Field" -> value (absent: NULL), and named
// formulas given as text.
#include "platform/report/formula.h"

#include <QVariantMap>

class FakeContext : public report::EvalContext {
public:
    explicit FakeContext(const QVariantMap& row = {}, const QMap<QString, QString>& formulas = {})
        : m_row(row), m_formulas(formulas) {}

    report::Value field(const QString& alias, const QString& field) override {
        // Scans the keys because QMap's own lookup respects case.
        for (auto it = m_row.begin(); it != m_row.end(); ++it)
            if (it.key().compare(alias + QLatin1Char('.') + field, Qt::CaseInsensitive) == 0)
                return toValue(it.value());
        return report::Value();
    }
    report::Value formula(const QString& name) override {
        for (auto it = m_formulas.begin(); it != m_formulas.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return report::Formula::parse(it.value()).evaluate(*this);
        // A missing formula is an error, whereas a missing field is merely NULL.
        throw report::FormulaError(QStringLiteral("unbekannte Formel"));
    }

    // Integers become doubles; unlisted types, like an invalid QVariant, yield an empty value.
    static report::Value toValue(const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Bool:
            return report::Value(v.toBool());
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            return report::Value(v.toDouble());
        case QMetaType::QDate:
            return report::Value(v.toDate());
        case QMetaType::QString:
            return report::Value(v.toString());
        default:
            return report::Value();
        }
    }

private:
    QVariantMap m_row;
    QMap<QString, QString> m_formulas;
};
