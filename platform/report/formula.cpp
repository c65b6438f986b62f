/*
 * Parses and evaluates the formula language of the reports. Formula::parse lets Lexer cut the text
 * into tokens and Parser build a tree of Nodes from them; Formula::evaluate walks the tree with
 * evaluateNode and asks the EvalContext for fields, other formulas, aggregates and page values.
 * Function names and argument counts are settled while parsing, so evaluation may index arguments
 * directly, while operand types are checked only once the values are there. A null operand or
 * argument generally makes the result null. Faults are thrown as FormulaError, with a text
 * position when they arise in parsing.
 */
#include "platform/report/formula.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <cmath>

namespace report {

namespace {

const QLocale& german() {
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

// Text is compared by German sorting rules without regard to case, so "=" and "in" treat "Meier"
// and "MEIER" as equal.
QCollator& collator() {
    static QCollator c = [] {
        QCollator k{QLocale(QLocale::German, QLocale::Germany)};
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c;
}

QString numberText(double n) {
    // Whole numbers print without decimals. The bounds keep infinities and values too large for
    // qint64 away from the cast.
    if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15) return QString::number(qint64(n));
    QString s = german().toString(n, 'f', 6);
    // 2.5 arrives as "2,500000" and leaves as "2,5". The loop stops at the comma, so zeros before
    // it survive, and a comma left at the end goes too.
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char(','))) s.chop(1);
    return s;
}

// ---- lexer ----

struct Token {
    enum Kind { End, Number, Text, Field, FormulaRef, Ident, Op };
    Kind kind = End;
    QString text; // operator, identifier, text value, formula name or alias
    // Set for Field tokens only, whose alias is in `text`.
    QString field;
    double number = 0;
    // Offset of the token's first character in the formula, passed on to FormulaError.
    int pos = 0;
};

class Lexer {
public:
    explicit Lexer(const QString& s) : m_s(s) {}

    // The list always ends with one End token. Parser depends on it: peek() has no bounds check,
    // and no rule steps past End.
    QVector<Token> all() {
        QVector<Token> out;
        for (;;) {
            Token t = next();
            out.append(t);
            if (t.kind == Token::End) return out;
        }
    }

private:
    Token next() {
        skipBlanks();
        Token t;
        // Taken after the blanks are skipped, so that an error points at the token itself.
        t.pos = m_i;
        if (m_i >= m_s.size()) return t;
        const QChar c = m_s[m_i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            t.kind = Token::Text;
            ++m_i;
            for (;;) {
                if (m_i >= m_s.size())
                    throw FormulaError(QStringLiteral("Text ohne schließendes Anführungszeichen"), t.pos);
                if (m_s[m_i] == c) {
                    // A doubled quote stands for one: 'a''b' reads as a'b. The other kind of quote
                    // is an ordinary character inside the text, and so is "//", because comments
                    // are skipped only between tokens.
                    if (m_i + 1 < m_s.size() && m_s[m_i + 1] == c) {
                        t.text += c;
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    break;
                }
                t.text += m_s[m_i++];
            }
            return t;
        }
        if (c == QLatin1Char('{')) {
            // The first "}" closes the reference; there is no escape, so names cannot contain one.
            const int close = m_s.indexOf(QLatin1Char('}'), m_i);
            if (close < 0) throw FormulaError(QStringLiteral("Feldverweis ohne schließende Klammer"), t.pos);
            const QString inner = m_s.mid(m_i + 1, close - m_i - 1).trimmed();
            m_i = close + 1;
            if (inner.startsWith(QLatin1Char('@'))) {
                t.kind = Token::FormulaRef;
                t.text = inner.mid(1).trimmed();
                if (t.text.isEmpty()) throw FormulaError(QStringLiteral("Formelverweis ohne Namen"), t.pos);
                return t;
            }
            // The first dot separates alias and field: {A.B.C} is field "B.C" of alias "A". A dot
            // at either end of the reference is refused.
            const int dot = inner.indexOf(QLatin1Char('.'));
            if (dot <= 0 || dot == inner.size() - 1)
                throw FormulaError(
                    QStringLiteral("Feldverweis \"{%1}\" ist nicht von der Form {Tabelle.Feld}").arg(inner),
                    t.pos);
            t.kind = Token::Field;
            t.text = inner.left(dot).trimmed();
            t.field = inner.mid(dot + 1).trimmed();
            return t;
        }
        // Numbers use a dot for decimals, unlike the German output, since the comma separates
        // arguments. ".5" and "5." are both accepted; a sign is not part of the number but an
        // operator that unary() handles.
        if (c.isDigit() || (c == QLatin1Char('.') && m_i + 1 < m_s.size() && m_s[m_i + 1].isDigit())) {
            const int start = m_i;
            while (m_i < m_s.size() && m_s[m_i].isDigit())
                ++m_i;
            if (m_i < m_s.size() && m_s[m_i] == QLatin1Char('.')) {
                ++m_i;
                while (m_i < m_s.size() && m_s[m_i].isDigit())
                    ++m_i;
            }
            t.kind = Token::Number;
            t.number = m_s.mid(start, m_i - start).toDouble();
            return t;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = m_i;
            while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == QLatin1Char('_')))
                ++m_i;
            t.kind = Token::Ident;
            t.text = m_s.mid(start, m_i - start);
            return t;
        }
        static const QStringList two{QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
        // Pairs are tried before single characters; otherwise "<=" would come out as "<" followed
        // by "=".
        const QString pair = m_s.mid(m_i, 2);
        t.kind = Token::Op;
        if (two.contains(pair)) {
            t.text = pair;
            m_i += 2;
            return t;
        }
        if (QStringLiteral("+-*/&=<>()[],").contains(c)) {
            t.text = c;
            ++m_i;
            return t;
        }
        throw FormulaError(QStringLiteral("unerwartetes Zeichen \"%1\"").arg(c), t.pos);
    }

    void skipBlanks() {
        // Runs again after each comment, because blanks or another comment may follow. A single
        // "/" is left alone and becomes the division operator.
        for (;;) {
            while (m_i < m_s.size() && m_s[m_i].isSpace())
                ++m_i;
            if (m_s.mid(m_i, 2) == QLatin1String("//")) {
                while (m_i < m_s.size() && m_s[m_i] != QLatin1Char('\n'))
                    ++m_i;
                continue;
            }
            return;
        }
    }

    QString m_s;
    int m_i = 0;
};

// ---- parser ----

NodePtr makeNode(Node::Kind k, const QString& name, QVector<NodePtr> args = {}) {
    auto n = std::make_shared<Node>();
    n->kind = k;
    n->name = name;
    n->args = std::move(args);
    return n;
}

class Parser {
public:
    // The whole text is cut into tokens up front, so a bad character near the end is reported
    // before any grammar error ahead of it.
    explicit Parser(const QString& text) : m_tokens(Lexer(text).all()) {}

    NodePtr parseAll() {
        NodePtr n = expr();
        // Without this check "1 2" would yield 1 and the rest would be dropped silently.
        if (peek().kind != Token::End)
            throw FormulaError(QStringLiteral("unerwartet: \"%1\"").arg(describe(peek())), peek().pos);
        return n;
    }

private:
    const Token& peek() const { return m_tokens[m_i]; }
    Token take() { return m_tokens[m_i++]; }
    // To the lexer keywords are ordinary identifiers; they are recognised here, in any case.
    bool isKeyword(const char* kw) const {
        return peek().kind == Token::Ident &&
               peek().text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    bool isOp(const char* op) const { return peek().kind == Token::Op && peek().text == QLatin1String(op); }
    void expectOp(const char* op) {
        if (!isOp(op))
            throw FormulaError(
                QStringLiteral("\"%1\" erwartet, gefunden: \"%2\"").arg(QLatin1String(op), describe(peek())),
                peek().pos);
        ++m_i;
    }
    void expectKeyword(const char* kw) {
        if (!isKeyword(kw))
            throw FormulaError(
                QStringLiteral("\"%1\" erwartet, gefunden: \"%2\"").arg(QLatin1String(kw), describe(peek())),
                peek().pos);
        ++m_i;
    }
    static QString describe(const Token& t) {
        switch (t.kind) {
        case Token::End:
            return QStringLiteral("Ende der Formel");
        case Token::Number:
            return numberText(t.number);
        case Token::Field:
            return QStringLiteral("{%1.%2}").arg(t.text, t.field);
        case Token::FormulaRef:
            return QStringLiteral("{@%1}").arg(t.text);
        default:
            return t.text;
        }
    }

    // Each level calls the next tighter one, from "or" through "and", "not", comparison, addition
    // and multiplication to the sign. So "not a = b" means not (a = b), and "1 + 2 * 3" gives 7. A
    // new operator belongs in the level that matches its binding.
    NodePtr expr() { return orExpr(); }

    NodePtr orExpr() {
        NodePtr l = andExpr();
        while (isKeyword("or")) {
            ++m_i;
            l = makeNode(Node::Binary, QStringLiteral("or"), {l, andExpr()});
        }
        return l;
    }
    NodePtr andExpr() {
        NodePtr l = notExpr();
        while (isKeyword("and")) {
            ++m_i;
            l = makeNode(Node::Binary, QStringLiteral("and"), {l, notExpr()});
        }
        return l;
    }
    NodePtr notExpr() {
        if (isKeyword("not")) {
            ++m_i;
            return makeNode(Node::Unary, QStringLiteral("not"), {notExpr()});
        }
        return compare();
    }
    NodePtr compare() {
        NodePtr l = additive();
        static const QStringList ops{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                     QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
        // One comparison per level: in "a < b < c" the second "<" is left over and ends in an
        // error unless parentheses group it.
        if (peek().kind == Token::Op && ops.contains(peek().text)) {
            const QString op = take().text;
            return makeNode(Node::Binary, op, {l, additive()});
        }
        if (isKeyword("in")) {
            ++m_i;
            // The tested value is args[0] and the list items follow from index 1; evaluateNode
            // counts on this order. The list may be empty.
            QVector<NodePtr> args{l};
            expectOp("[");
            if (!isOp("]")) {
                for (;;) {
                    args.append(additive());
                    if (isOp(",")) {
                        ++m_i;
                        continue;
                    }
                    break;
                }
            }
            expectOp("]");
            return makeNode(Node::In, QStringLiteral("in"), args);
        }
        return l;
    }
    NodePtr additive() {
        NodePtr l = multiplicative();
        // The tree grows to the left, so "8 - 3 - 2" is (8 - 3) - 2 and gives 3.
        while (isOp("+") || isOp("-") || isOp("&")) {
            const QString op = take().text;
            l = makeNode(Node::Binary, op, {l, multiplicative()});
        }
        return l;
    }
    NodePtr multiplicative() {
        NodePtr l = unary();
        while (isOp("*") || isOp("/") || isKeyword("mod")) {
            // Lower case, because binary() compares with "mod" exactly; the symbols are
            // unaffected.
            const QString op = take().text.toLower();
            l = makeNode(Node::Binary, op, {l, unary()});
        }
        return l;
    }
    NodePtr unary() {
        // Signs may repeat, so "--3" is 3. A plus leaves no node behind and thus does not check
        // its operand's type, whereas a minus demands a number at evaluation.
        if (isOp("-")) {
            ++m_i;
            return makeNode(Node::Unary, QStringLiteral("-"), {unary()});
        }
        if (isOp("+")) {
            ++m_i;
            return unary();
        }
        return primary();
    }
    NodePtr primary() {
        const Token& t = peek();
        switch (t.kind) {
        case Token::Number: {
            auto n = std::make_shared<Node>();
            n->literal = Value(take().number);
            return n;
        }
        case Token::Text: {
            auto n = std::make_shared<Node>();
            n->literal = Value(take().text);
            return n;
        }
        case Token::Field: {
            Token f = take();
            auto n = std::make_shared<Node>();
            n->kind = Node::Field;
            n->name = f.text;
            n->field = f.field;
            return n;
        }
        case Token::FormulaRef:
            return makeNode(Node::FormulaRef, take().text);
        case Token::Op:
            if (isOp("(")) {
                ++m_i;
                // Parentheses get no node of their own; the grouping lives in the shape of the
                // tree.
                NodePtr n = expr();
                expectOp(")");
                return n;
            }
            break;
        case Token::Ident: {
            if (isKeyword("true") || isKeyword("false")) {
                auto n = std::make_shared<Node>();
                n->literal = Value(take().text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
                return n;
            }
            // "if" is an expression whose branches reach as far as they can: in "if a then 1 else
            // 2 + 3" the else branch is 2 + 3. An "else" belongs to the nearest open "if".
            if (isKeyword("if")) {
                ++m_i;
                NodePtr c = expr();
                expectKeyword("then");
                NodePtr a = expr();
                QVector<NodePtr> args{c, a};
                // Without "else" the node has two arguments, and evaluateNode gives null when the
                // condition is false.
                if (isKeyword("else")) {
                    ++m_i;
                    args.append(expr());
                }
                return makeNode(Node::If, QStringLiteral("if"), args);
            }
            static const QSet<QString> reserved{
                QStringLiteral("and"),  QStringLiteral("or"),   QStringLiteral("not"), QStringLiteral("in"),
                QStringLiteral("then"), QStringLiteral("else"), QStringLiteral("mod")};
            const QString name = t.text.toLower();
            // A reserved word where an operand should stand falls through to the error below
            // instead of being reported as an unknown function.
            if (reserved.contains(name)) break;
            const int pos = t.pos;
            ++m_i;
            QVector<NodePtr> args;
            // Parentheses are optional for a call without arguments: "PageNumber" and
            // "PageNumber()" give the same node. The language has no variables, so any other bare
            // word is looked up as a function as well.
            if (isOp("(")) {
                ++m_i;
                // After a comma another argument must follow; "f(1,)" is an error.
                if (!isOp(")")) {
                    for (;;) {
                        args.append(expr());
                        if (isOp(",")) {
                            ++m_i;
                            continue;
                        }
                        break;
                    }
                }
                expectOp(")");
            }
            checkFunction(name, args.size(), pos);
            return makeNode(Node::Call, name, args);
        }
        case Token::End:
            break;
        }
        throw FormulaError(QStringLiteral("unerwartet: \"%1\"").arg(describe(peek())), peek().pos);
    }

    static void checkFunction(const QString& name, int argc, int pos);

    QVector<Token> m_tokens;
    int m_i = 0;
};

struct FunctionInfo {
    int minArgs;
    int maxArgs;
};

// The least and greatest argument count of each function, under lower-case names as primary()
// passes them. A new function needs an entry here and a branch in evaluateNode, call or constant;
// with the entry alone it would parse and fail only later.
const QHash<QString, FunctionInfo>& functions() {
    static const QHash<QString, FunctionInfo> f{
        {QStringLiteral("isnull"), {1, 1}},
        {QStringLiteral("date"), {1, 3}},
        {QStringLiteral("totext"), {1, 2}},
        {QStringLiteral("cstr"), {1, 2}},
        {QStringLiteral("tonumber"), {1, 1}},
        {QStringLiteral("val"), {1, 1}},
        {QStringLiteral("trim"), {1, 1}},
        {QStringLiteral("uppercase"), {1, 1}},
        {QStringLiteral("lowercase"), {1, 1}},
        {QStringLiteral("length"), {1, 1}},
        {QStringLiteral("len"), {1, 1}},
        {QStringLiteral("left"), {2, 2}},
        {QStringLiteral("right"), {2, 2}},
        {QStringLiteral("mid"), {2, 3}},
        {QStringLiteral("instr"), {2, 2}},
        {QStringLiteral("replace"), {3, 3}},
        {QStringLiteral("round"), {1, 2}},
        {QStringLiteral("truncate"), {1, 1}},
        {QStringLiteral("abs"), {1, 1}},
        {QStringLiteral("year"), {1, 1}},
        {QStringLiteral("month"), {1, 1}},
        {QStringLiteral("day"), {1, 1}},
        {QStringLiteral("dayofweek"), {1, 1}},
        {QStringLiteral("color"), {3, 3}},
        {QStringLiteral("sum"), {1, 1}},
        {QStringLiteral("count"), {1, 1}},
        {QStringLiteral("average"), {1, 1}},
        {QStringLiteral("minimum"), {1, 1}},
        {QStringLiteral("maximum"), {1, 1}},
        {QStringLiteral("pagenumber"), {0, 0}},
        {QStringLiteral("totalpagecount"), {0, 0}},
        {QStringLiteral("recordnumber"), {0, 0}},
        {QStringLiteral("groupnumber"), {0, 0}},
        {QStringLiteral("currentdate"), {0, 0}},
        {QStringLiteral("crblack"), {0, 0}},
        {QStringLiteral("crwhite"), {0, 0}},
        {QStringLiteral("crred"), {0, 0}},
        {QStringLiteral("crgreen"), {0, 0}},
        {QStringLiteral("crblue"), {0, 0}},
        {QStringLiteral("cryellow"), {0, 0}},
        {QStringLiteral("craqua"), {0, 0}},
        {QStringLiteral("crlime"), {0, 0}},
        {QStringLiteral("crsilver"), {0, 0}},
        {QStringLiteral("crgray"), {0, 0}},
        {QStringLiteral("crnavy"), {0, 0}},
        {QStringLiteral("crnocolor"), {0, 0}},
    };
    return f;
}

void Parser::checkFunction(const QString& name, int argc, int pos) {
    const auto it = functions().constFind(name);
    if (it == functions().constEnd())
        throw FormulaError(QStringLiteral("unbekannte Funktion \"%1\"").arg(name), pos);
    if (argc < it->minArgs || argc > it->maxArgs)
        throw FormulaError(QStringLiteral("falsche Zahl von Argumenten für \"%1\"").arg(name), pos);
}

// ---- evaluation ----

[[noreturn]] void typeError(const QString& op, const Value& a, const Value& b = Value()) {
    // A null `b` marks an operation on one value. binary() returns before any type check when an
    // operand is null, so the two meanings do not collide.
    if (b.isNull())
        throw FormulaError(
            QStringLiteral("\"%1\" ist für %2 nicht erlaubt").arg(op, Value::typeName(a.type())));
    throw FormulaError(QStringLiteral("\"%1\" ist für %2 und %3 nicht erlaubt")
                           .arg(op, Value::typeName(a.type()), Value::typeName(b.type())));
}

// This and the two functions below do not convert: the text "5" is refused where a number is
// needed, and the formula has to use ToNumber.
double needNumber(const QString& fn, const Value& v) {
    if (v.type() != Value::Number) typeError(fn, v);
    return v.toNumber();
}

QString needText(const QString& fn, const Value& v) {
    if (v.type() != Value::String) typeError(fn, v);
    return v.string();
}

QDate needDate(const QString& fn, const Value& v) {
    if (v.type() != Value::Date) typeError(fn, v);
    return v.date();
}

// Red is the lowest byte: (255, 255, 0) gives 65535 and (0, 0, 128) gives 8388608.
Value colour(int r, int g, int b) {
    return Value(double(r + g * 256 + b * 65536));
}

Value binary(const QString& op, const Value& a, const Value& b) {
    // Comes before every type check and also covers the logical operators, so "true or null" is
    // null, not true.
    if (a.isNull() || b.isNull()) return Value();
    if (op == QLatin1String("and") || op == QLatin1String("or")) {
        if (a.type() != Value::Bool || b.type() != Value::Bool) typeError(op.toUpper(), a, b);
        return op == QLatin1String("and") ? Value(a.toBool() && b.toBool()) : Value(a.toBool() || b.toBool());
    }
    // "&" joins values of any type through toText(), so 1.5 & "x" gives "1,5x". "+" joins only two
    // texts.
    if (op == QLatin1String("&")) return Value(a.toText() + b.toText());
    if (op == QLatin1String("+")) {
        if (a.type() == Value::Number && b.type() == Value::Number) return Value(a.toNumber() + b.toNumber());
        if (a.type() == Value::String && b.type() == Value::String) return Value(a.string() + b.string());
        // A date moves by whole days; the cast drops a fraction, so adding 1.9 moves it one day.
        if (a.type() == Value::Date && b.type() == Value::Number)
            return Value(a.date().addDays(qint64(b.toNumber())));
        if (a.type() == Value::Number && b.type() == Value::Date)
            return Value(b.date().addDays(qint64(a.toNumber())));
        typeError(op, a, b);
    }
    if (op == QLatin1String("-")) {
        if (a.type() == Value::Number && b.type() == Value::Number) return Value(a.toNumber() - b.toNumber());
        if (a.type() == Value::Date && b.type() == Value::Number)
            return Value(a.date().addDays(-qint64(b.toNumber())));
        // The days from b to a: 05.03. minus 01.03. is 4, and the reverse order gives -4.
        if (a.type() == Value::Date && b.type() == Value::Date)
            return Value(double(b.date().daysTo(a.date())));
        typeError(op, a, b);
    }
    if (op == QLatin1String("*") || op == QLatin1String("/") || op == QLatin1String("mod")) {
        if (a.type() != Value::Number || b.type() != Value::Number) typeError(op, a, b);
        if (op == QLatin1String("*")) return Value(a.toNumber() * b.toNumber());
        // Covers both "/" and "mod", which follow.
        if (b.toNumber() == 0) throw FormulaError(QStringLiteral("Division durch Null"));
        if (op == QLatin1String("/")) return Value(a.toNumber() / b.toNumber());
        // The result takes the sign of the dividend and may have a fraction: -7 mod 3 is -1, 7.5
        // mod 2 is 1.5.
        return Value(std::fmod(a.toNumber(), b.toNumber()));
    }
    // Only comparisons are left here; the last return therefore stands for ">=".
    const int c = compareValues(a, b);
    if (op == QLatin1String("=")) return Value(c == 0);
    if (op == QLatin1String("<>")) return Value(c != 0);
    if (op == QLatin1String("<")) return Value(c < 0);
    if (op == QLatin1String(">")) return Value(c > 0);
    if (op == QLatin1String("<=")) return Value(c <= 0);
    return Value(c >= 0);
}

Value toTextFunction(const QVector<Value>& v) {
    const Value& x = v[0];
    // The meaning of the second argument depends on the first: a count of decimals for a number,
    // held within 0 to 10, and a format pattern for a date. ToText(2.5, 2) gives "2,50". For other
    // types it is ignored.
    if (x.type() == Value::Number && v.size() > 1) {
        const int decimals = int(needNumber(QStringLiteral("ToText"), v[1]));
        return Value(german().toString(x.toNumber(), 'f', qBound(0, decimals, 10)));
    }
    if (x.type() == Value::Date && v.size() > 1)
        return Value(german().toString(x.date(), needText(QStringLiteral("ToText"), v[1])));
    // ToText writes truth values in English, whereas "&" goes through Value::toText and writes
    // "Wahr" or "Falsch".
    if (x.type() == Value::Bool) return Value(x.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
    return Value(x.toText());
}

Value call(const QString& fn, const QVector<Value>& v) {
    if (fn == QLatin1String("date")) {
        // One argument is either a date, passed through, or a text such as "05.03.2024"; three are
        // year, month and day.
        if (v.size() == 1) {
            if (v[0].type() == Value::Date) return v[0];
            if (v[0].type() == Value::String)
                return Value(QDate::fromString(v[0].string(), QStringLiteral("dd.MM.yyyy")));
            typeError(QStringLiteral("Date"), v[0]);
        }
        // The function table allows one to three arguments, so a call with two gets past the
        // parser and is refused here.
        if (v.size() != 3) throw FormulaError(QStringLiteral("Date erwartet Jahr, Monat und Tag"));
        const QDate d(int(needNumber(fn, v[0])), int(needNumber(fn, v[1])), int(needNumber(fn, v[2])));
        if (!d.isValid()) throw FormulaError(QStringLiteral("ungültiges Datum"));
        return Value(d);
    }
    if (fn == QLatin1String("totext") || fn == QLatin1String("cstr")) return toTextFunction(v);
    if (fn == QLatin1String("tonumber") || fn == QLatin1String("val")) {
        if (v[0].type() == Value::Number) return v[0];
        if (v[0].type() == Value::Bool) return Value(v[0].toNumber());
        QString s = needText(fn, v[0]).trimmed();
        bool ok = false;
        // The German reading goes first, so "1,5" is 1.5 and "1.234" is 1234; the form with a
        // decimal point is tried only when it fails. Text that is no number gives 0, not null.
        double d = german().toDouble(s, &ok);
        if (!ok) d = s.toDouble(&ok);
        return ok ? Value(d) : Value(0.0);
    }
    if (fn == QLatin1String("trim")) return Value(needText(fn, v[0]).trimmed());
    if (fn == QLatin1String("uppercase")) return Value(needText(fn, v[0]).toUpper());
    if (fn == QLatin1String("lowercase")) return Value(needText(fn, v[0]).toLower());
    if (fn == QLatin1String("length") || fn == QLatin1String("len"))
        return Value(double(needText(fn, v[0]).size()));
    // Negative counts are raised to 0, because QString::left() and right() return the whole text
    // for them.
    if (fn == QLatin1String("left"))
        return Value(needText(fn, v[0]).left(qMax(0, int(needNumber(fn, v[1])))));
    if (fn == QLatin1String("right"))
        return Value(needText(fn, v[0]).right(qMax(0, int(needNumber(fn, v[1])))));
    if (fn == QLatin1String("mid")) {
        // Positions count from 1: Mid("Bericht", 2, 3) starts at index 1 and gives "eri". A start
        // below 1 counts as 1, and without a length the rest of the text is taken.
        const int start = qMax(1, int(needNumber(fn, v[1])));
        const int len = v.size() > 2 ? qMax(0, int(needNumber(fn, v[2]))) : -1;
        return Value(needText(fn, v[0]).mid(start - 1, len));
    }
    // Positions count from 1, and 0 means not found, as indexOf() returns -1 then. The search
    // respects case, unlike "=".
    if (fn == QLatin1String("instr"))
        return Value(double(needText(fn, v[0]).indexOf(needText(fn, v[1])) + 1));
    if (fn == QLatin1String("replace"))
        return Value(needText(fn, v[0]).replace(needText(fn, v[1]), needText(fn, v[2])));
    if (fn == QLatin1String("round")) {
        // A negative number of places rounds before the decimal point: 1234.56 with -2 becomes
        // 12.3456, then 12, then 1200. Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3.
        const double f = std::pow(10.0, v.size() > 1 ? needNumber(fn, v[1]) : 0.0);
        return Value(std::round(needNumber(fn, v[0]) * f) / f);
    }
    if (fn == QLatin1String("truncate")) return Value(std::trunc(needNumber(fn, v[0])));
    if (fn == QLatin1String("abs")) return Value(std::fabs(needNumber(fn, v[0])));
    if (fn == QLatin1String("year")) return Value(double(needDate(fn, v[0]).year()));
    if (fn == QLatin1String("month")) return Value(double(needDate(fn, v[0]).month()));
    if (fn == QLatin1String("day")) return Value(double(needDate(fn, v[0]).day()));
    // Qt counts Monday as 1 and Sunday as 7: Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
    if (fn == QLatin1String("dayofweek")) // 1 = Sunday, as the original engine counts
        return Value(double(needDate(fn, v[0]).dayOfWeek() % 7 + 1));
    if (fn == QLatin1String("color"))
        return colour(int(needNumber(fn, v[0])), int(needNumber(fn, v[1])), int(needNumber(fn, v[2])));
    throw FormulaError(QStringLiteral("unbekannte Funktion \"%1\"").arg(fn));
}

// The table is built once. The -1 of crnocolor cannot clash with a real colour, since components
// from 0 to 255 never give a negative number.
Value constant(const QString& fn) {
    static const QHash<QString, Value> c{
        {QStringLiteral("crblack"), colour(0, 0, 0)},
        {QStringLiteral("crwhite"), colour(255, 255, 255)},
        {QStringLiteral("crred"), colour(255, 0, 0)},
        {QStringLiteral("crgreen"), colour(0, 128, 0)},
        {QStringLiteral("crblue"), colour(0, 0, 255)},
        {QStringLiteral("cryellow"), colour(255, 255, 0)},
        {QStringLiteral("craqua"), colour(0, 255, 255)},
        {QStringLiteral("crlime"), colour(0, 255, 0)},
        {QStringLiteral("crsilver"), colour(192, 192, 192)},
        {QStringLiteral("crgray"), colour(128, 128, 128)},
        {QStringLiteral("crnavy"), colour(0, 0, 128)},
        {QStringLiteral("crnocolor"), Value(-1.0)},
    };
    return c.value(fn);
}

// Collects each alias once, ignoring case, in the order and spelling of its first appearance. The
// walk includes the arguments of aggregates, but a reference to another formula is not followed,
// so the aliases used there are missing from the list.
void collectAliases(const Node& n, QStringList& out) {
    if (n.kind == Node::Field) {
        bool seen = false;
        for (const QString& a : out)
            seen = seen || a.compare(n.name, Qt::CaseInsensitive) == 0;
        if (!seen) out.append(n.name);
    }
    for (const NodePtr& a : n.args)
        collectAliases(*a, out);
}

} // namespace

QString Value::toText() const {
    switch (m_type) {
    case Null:
        return QString();
    case Bool:
        return m_bool ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case Number:
        return numberText(m_number);
    case String:
        return m_string;
    case Date:
        return m_date.toString(QStringLiteral("dd.MM.yyyy"));
    }
    return QString();
}

QString Value::typeName(Type t) {
    switch (t) {
    case Null:
        return QStringLiteral("NULL");
    case Bool:
        return QStringLiteral("Wahrheitswert");
    case Number:
        return QStringLiteral("Zahl");
    case String:
        return QStringLiteral("Text");
    case Date:
        return QStringLiteral("Datum");
    }
    return QString();
}

// This implementation knows only the current date; page, record and group names yield null, as
// does aggregate() below for every function.
Value EvalContext::special(const QString& lowerName) {
    if (lowerName == QLatin1String("currentdate")) return Value(QDate::currentDate());
    return Value();
}

Value EvalContext::aggregate(const QString&, const Node&) {
    return Value();
}

// Numbers and truth values compare with each other; texts and dates only with their own kind. Null
// matches no branch and throws, so callers must sort it out first, as binary() and the "in" node
// do.
int compareValues(const Value& a, const Value& b) {
    auto sign = [](double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; };
    const bool aNum = a.type() == Value::Number || a.type() == Value::Bool;
    const bool bNum = b.type() == Value::Number || b.type() == Value::Bool;
    if (aNum && bNum) return sign(a.toNumber() - b.toNumber());
    if (a.type() == Value::String && b.type() == Value::String)
        return collator().compare(a.string(), b.string());
    if (a.type() == Value::Date && b.type() == Value::Date)
        return a.date() < b.date() ? -1 : a.date() > b.date() ? 1 : 0;
    throw FormulaError(QStringLiteral("%1 und %2 lassen sich nicht vergleichen")
                           .arg(Value::typeName(a.type()), Value::typeName(b.type())));
}

// The counterpart of the lexer's text rule: a"b becomes "a""b", which reads back as the same text.
QString quoteText(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

Value evaluateNode(const Node& n, EvalContext& ctx) {
    switch (n.kind) {
    case Node::Literal:
        return n.literal;
    case Node::Field:
        return ctx.field(n.name, n.field);
    case Node::FormulaRef:
        return ctx.formula(n.name);
    case Node::Unary: {
        const Value v = evaluateNode(*n.args[0], ctx);
        // Null goes through before the type check, so "not" and "-" of null are null rather than
        // an error.
        if (v.isNull()) return v;
        if (n.name == QLatin1String("not")) {
            if (v.type() != Value::Bool) typeError(QStringLiteral("NOT"), v);
            return Value(!v.toBool());
        }
        return Value(-needNumber(QStringLiteral("-"), v));
    }
    case Node::Binary:
        // Both sides are evaluated before binary() sees them, also for "and" and "or". A test on
        // the left therefore does not keep a division by zero on the right from throwing; that
        // takes an "if".
        return binary(n.name, evaluateNode(*n.args[0], ctx), evaluateNode(*n.args[1], ctx));
    case Node::In: {
        const Value x = evaluateNode(*n.args[0], ctx);
        if (x.isNull()) return x;
        // Items are evaluated in order and only up to the first match. Null items are skipped, so
        // 2 in [1, null] is false, while a null on the left makes the whole result null.
        for (int i = 1; i < n.args.size(); ++i) {
            const Value item = evaluateNode(*n.args[i], ctx);
            if (!item.isNull() && compareValues(x, item) == 0) return Value(true);
        }
        return Value(false);
    }
    case Node::If: {
        const Value c = evaluateNode(*n.args[0], ctx);
        if (!c.isNull() && c.type() != Value::Bool) typeError(QStringLiteral("If"), c);
        // Only the chosen branch is evaluated, which lets "if {a.x} = 0 then 0 else 10 / {a.x}"
        // avoid the division.
        if (c.toBool()) return evaluateNode(*n.args[1], ctx);
        return n.args.size() > 2 ? evaluateNode(*n.args[2], ctx) : Value();
    }
    case Node::Call: {
        static const QSet<QString> aggregates{QStringLiteral("sum"), QStringLiteral("count"),
                                              QStringLiteral("average"), QStringLiteral("minimum"),
                                              QStringLiteral("maximum")};
        static const QSet<QString> specials{QStringLiteral("pagenumber"), QStringLiteral("totalpagecount"),
                                            QStringLiteral("recordnumber"), QStringLiteral("groupnumber"),
                                            QStringLiteral("currentdate")};
        // The context gets the argument as a tree, not as a value: an aggregate needs it for more
        // than one record. This must stay ahead of the loop below, which would evaluate it once
        // for the current one.
        if (aggregates.contains(n.name)) return ctx.aggregate(n.name, *n.args[0]);
        if (specials.contains(n.name)) return ctx.special(n.name);
        // Every name with this prefix is taken for a colour constant, so another function starting
        // with "cr" would have to be handled before this line.
        if (n.name.startsWith(QLatin1String("cr"))) return constant(n.name);
        // Must stay before the loop, which turns a null argument into a null result and would
        // never let isnull answer true.
        if (n.name == QLatin1String("isnull")) return Value(evaluateNode(*n.args[0], ctx).isNull());
        QVector<Value> args;
        args.reserve(n.args.size());
        for (const NodePtr& a : n.args) {
            args.append(evaluateNode(*a, ctx));
            // The first null argument ends the call, and those after it are not evaluated. The
            // functions in call() therefore need no null checks of their own.
            if (args.last().isNull()) return Value();
        }
        return call(n.name, args);
    }
    }
    return Value();
}

Formula Formula::parse(const QString& text) {
    Formula f;
    f.m_text = text;
    // Blank text gives a formula without a tree, which evaluates to null and has no aliases. Text
    // holding nothing but a comment is not blank in this sense and fails in the parser for want of
    // an operand.
    if (text.trimmed().isEmpty()) return f;
    f.m_root = Parser(text).parseAll();
    return f;
}

Value Formula::evaluate(EvalContext& ctx) const {
    return m_root ? evaluateNode(*m_root, ctx) : Value();
}

QStringList Formula::aliases() const {
    QStringList out;
    if (m_root) collectAliases(*m_root, out);
    return out;
}

} // namespace report
