#pragma once
// The formula language of the report templates: values, parsing and evaluation.
//
// Field references {Alias.Field}, formula references {@Name}, text in double or single quotes
// (a doubled quote inside), numbers, True/False, + - * / & Mod, = <> < > <= >=, AND OR NOT,
// IN [..], IsNull, If Then Else, Date(y, m, d) and the functions listed in FORMAT.md. Keywords
// and function names are case-insensitive. Comparison binds tighter than NOT, NOT than AND, AND
// than OR. NULL propagates: any operator or function on NULL gives NULL, except IsNull.
#include <QDate>
#include <QString>
#include <QVector>
#include <memory>
#include <stdexcept>

namespace report {

class Value {
public:
    enum Type { Null, Bool, Number, String, Date };

    Value() = default;
    Value(bool b) : m_type(Bool), m_bool(b) {}
    Value(int n) : m_type(Number), m_number(n) {}
    Value(double n) : m_type(Number), m_number(n) {}
    Value(const QString& s) : m_type(String), m_string(s) {}
    Value(const char* s) : m_type(String), m_string(QString::fromUtf8(s)) {}
    Value(const QDate& d) : m_type(d.isValid() ? Date : Null), m_date(d) {}

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Null; }
    bool toBool() const { return m_type == Bool ? m_bool : m_type == Number ? m_number != 0 : false; }
    double toNumber() const { return m_type == Number ? m_number : m_type == Bool ? (m_bool ? 1 : 0) : 0; }
    QString string() const { return m_string; }
    QDate date() const { return m_date; }
    // The display text: numbers without trailing zeros and with a decimal comma, dates
    // "dd.MM.yyyy", booleans "Wahr"/"Falsch", NULL empty.
    QString toText() const;

    static QString typeName(Type t);

private:
    Type m_type = Null;
    bool m_bool = false;
    double m_number = 0;
    QString m_string;
    QDate m_date;
};

// A fault in a formula's text or in its evaluation (wrong types, unknown names, division by 0).
class FormulaError : public std::runtime_error {
public:
    explicit FormulaError(const QString& message, int position = -1)
        : std::runtime_error(message.toStdString()), m_message(message), m_position(position) {}
    QString message() const { return m_message; }
    int position() const { return m_position; }

private:
    QString m_message;
    int m_position;
};

struct Node;
using NodePtr = std::shared_ptr<const Node>;

struct Node {
    enum Kind { Literal, Field, FormulaRef, Unary, Binary, In, If, Call };
    Kind kind = Literal;
    Value literal;
    QString name;  // alias (Field), formula name (FormulaRef), operator or lower-case function name
    QString field; // field name (Field)
    QVector<NodePtr> args;
};

// What a formula reads while it is evaluated.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual Value field(const QString& alias, const QString& field) = 0;
    virtual Value formula(const QString& name) = 0;
    // PageNumber, TotalPageCount, RecordNumber, GroupNumber, CurrentDate; NULL when unknown here.
    virtual Value special(const QString& lowerName);
    // Sum, Count, Average, Minimum, Maximum of an expression over the rows of the current scope.
    virtual Value aggregate(const QString& lowerName, const Node& arg);
};

class Formula {
public:
    Formula() = default;
    // Throws FormulaError with the position of the fault.
    static Formula parse(const QString& text);

    QString text() const { return m_text; }
    bool isEmpty() const { return !m_root; }
    // An empty formula gives NULL.
    Value evaluate(EvalContext& ctx) const;
    const NodePtr& root() const { return m_root; }

    // The aliases of the field references, in the order they first appear.
    QStringList aliases() const;

private:
    QString m_text;
    NodePtr m_root;
};

Value evaluateNode(const Node& node, EvalContext& ctx);

// Three-way comparison of two non-NULL values of comparable types (throws otherwise); text is
// compared the German way, without regard to case.
int compareValues(const Value& a, const Value& b);

// The expression text of a literal text: in double quotes, inner double quotes doubled.
QString quoteText(const QString& text);

} // namespace report
