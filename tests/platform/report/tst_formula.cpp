// The formula language: literals, operators and their precedence, NULL rules, functions, faults.
#include "fake_context.h"
#include "tests/support/test_main.h"

#include "platform/report/report.h"

using report::Formula;
using report::FormulaError;
using report::Value;

Q_DECLARE_METATYPE(QVariantMap)

class TestFormula : public QObject {
    Q_OBJECT

    static QString eval(const QString& text, const QVariantMap& row = {},
                        const QMap<QString, QString>& f = {}) {
        // The row supplies the field values and the map the texts of named formulas. A field that
        // is not in the row, such as {T.X} below, reads as NULL.
        FakeContext ctx(row, f);
        const Value v = Formula::parse(text).evaluate(ctx);
        // NULL is shown as a bare word, which cannot be mistaken for a text value, as that would
        // come out with its type in front: "Text:NULL".
        if (v.isNull()) return QStringLiteral("NULL");
        // The type name is part of the result so that a row also fails when the value looks right
        // but has the wrong type, such as "Text:5" instead of "Zahl:5".
        return Value::typeName(v.type()) + QLatin1Char(':') + v.toText();
    }

private slots:
    void values_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("expected");
        const QVariantMap none;
        // T.X is left out on purpose: the rows about NULL rely on its absence, so adding it here
        // would change their results.
        const QVariantMap r{{"T.A", true}, {"T.B", false}, {"T.N", 5}, {"T.S", QStringLiteral("Müller")}};
        QTest::newRow("double quotes, doubled inside") << "\"a\"\"b\"" << none << "Text:a\"b";
        QTest::newRow("single quotes, doubled inside") << "'it''s'" << none << "Text:it's";
        QTest::newRow("two double quotes are empty text") << "\"\"" << none << "Text:";
        QTest::newRow("number") << "12.5" << none << "Zahl:12,5";
        QTest::newRow("true keyword any case") << "tRuE" << none << "Wahrheitswert:Wahr";
        // Multiplication and division come first: 2 + 12 - 3 = 11. Working strictly from left to
        // right would give 7.
        QTest::newRow("arithmetic precedence") << "2 + 3 * 4 - 6 / 2" << none << "Zahl:11";
        QTest::newRow("parentheses") << "(2 + 3) * 4" << none << "Zahl:20";
        // The minus belongs to the 3 alone, giving -2; applied to the whole sum it would give -4.
        QTest::newRow("unary minus") << "-3 + 1" << none << "Zahl:-2";
        QTest::newRow("mod") << "7 mod 3" << none << "Zahl:1";
        QTest::newRow("text concatenation") << "{T.S} + \", \" + 'x'" << r << "Text:Müller, x";
        // The ampersand turns the number 5 into text by itself, so the formula needs no ToText().
        QTest::newRow("ampersand joins any values") << "\"Tag \" & {T.N}" << r << "Text:Tag 5";
        // Read as NOT (5 = 4), which is true. The other grouping would apply NOT to the number 5,
        // and that is an evaluation error.
        QTest::newRow("comparison binds tighter than NOT") << "NOT {T.N} = 4" << r << "Wahrheitswert:Wahr";
        QTest::newRow("NOT binds tighter than AND") << "NOT {T.B} AND {T.A}" << r << "Wahrheitswert:Wahr";
        // Read as true OR (false AND false), which is true. If OR were joined first, (true OR
        // false) AND false would be false.
        QTest::newRow("AND binds tighter than OR") << "{T.A} OR {T.B} AND {T.B}" << r << "Wahrheitswert:Wahr";
        QTest::newRow("OR of two falses") << "{T.B} or {T.N} > 5" << r << "Wahrheitswert:Falsch";
        QTest::newRow("text compare ignores case") << "{T.S} = \"MÜLLER\"" << r << "Wahrheitswert:Wahr";
        // By character code ü comes after t, which would put "Müller" last. German order treats ü
        // like u here, so the next letters decide, and l comes before t.
        QTest::newRow("German text order") << "\"Müller\" < \"Mutter\"" << none << "Wahrheitswert:Wahr";
        QTest::newRow("<> and >=") << "{T.N} <> 4 AND {T.N} >= 5" << r << "Wahrheitswert:Wahr";
        QTest::newRow("IN list") << "{T.N} IN [1, 5, 9]" << r << "Wahrheitswert:Wahr";
        QTest::newRow("IN list miss") << "{T.N} IN [1,2]" << r << "Wahrheitswert:Falsch";
        QTest::newRow("IN empty list") << "{T.N} IN []" << r << "Wahrheitswert:Falsch";
        // Membership compares texts as the equals sign does, without regard to case, so 'b'
        // matches 'B'.
        QTest::newRow("IN text list") << "'b' IN ['a', 'B']" << none << "Wahrheitswert:Wahr";
        QTest::newRow("If Then Else") << "If {T.N} > 3 Then 'groß' Else 'klein'" << r << "Text:groß";
        QTest::newRow("If without Else gives NULL") << "If {T.B} Then 1" << r << "NULL";
        // A condition that is NULL does not make the whole If NULL; it counts as not met and the
        // Else branch is taken.
        QTest::newRow("If on NULL takes Else") << "If {T.X} = 1 Then 1 Else 2" << r << "Zahl:2";
        // The addition is part of the Else branch, so the result is 1. If the If ended before the
        // plus sign, it would be 1 + 3 = 4.
        QTest::newRow("Else extends to the end") << "If {T.A} Then 1 Else 2 + 3" << r << "Zahl:1";
        // A leading zero has no meaning of its own: 08 is read as the decimal number 8, which
        // makes the first comparison one of equal dates.
        QTest::newRow("Date and compare")
            << "Date(2025, 08, 01) <= Date(2025,8,1) AND Date(2025,8,2) > Date(2025,8,1)" << none
            << "Wahrheitswert:Wahr";
        // Subtracting two dates gives a number of days, not a date: from 1 December to 1 January
        // there are 31.
        QTest::newRow("date difference") << "Date(2026,1,1) - Date(2025,12,1)" << none << "Zahl:31";
        QTest::newRow("date text") << "ToText(Date(2026,3,1), 'dddd, d. MMMM yyyy')" << none
                                   << "Text:Sonntag, 1. März 2026";
        QTest::newRow("ToText decimals German") << "ToText(1234.5, 2)" << none << "Text:1.234,50";
        QTest::newRow("ToText integer") << "ToText(7)" << none << "Text:7";
        QTest::newRow("functions case-insensitive") << "UPPERCASE(trim('  ab '))" << none << "Text:AB";
        // Joins "ab", "ef", "cd" and "3". Mid counts from 1, so start 3 with length 2 takes the c
        // and the d.
        QTest::newRow("Left Right Mid Length")
            << "Left('abcdef',2) + Right('abcdef',2) + Mid('abcdef',3,2) + "
               "ToText(Length('abc'))"
            << none << "Text:abefcd3";
        // Packs the parts into one number to check all three at once: 20250000 + 700 + 4.
        QTest::newRow("Year Month Day") << "Year(Date(2025,7,4)) * 10000 + Month(Date(2025,7,4)) * 100 + "
                                           "Day(Date(2025,7,4))"
                                        << none << "Zahl:20250704";
        QTest::newRow("Round") << "Round(2.345, 2)" << none << "Zahl:2,35";
        QTest::newRow("Color packs BGR") << "Color(255, 0, 0) = crRed" << none << "Wahrheitswert:Wahr";
        // The comment ends at the line break, not at the end of the formula, so the addition on
        // the second line still counts.
        QTest::newRow("comment ignored") << "1 // the rest\n + 1" << none << "Zahl:2";
        // NULL propagates through every operator and function, except IsNull.
        QTest::newRow("NULL plus") << "{T.X} + 1" << r << "NULL";
        QTest::newRow("NULL text plus") << "{T.X} + \" \" + {T.S}" << r << "NULL";
        QTest::newRow("NULL compare") << "{T.X} = 1" << r << "NULL";
        QTest::newRow("NOT NULL") << "NOT {T.X}" << r << "NULL";
        // Unlike SQL, where false would decide the result, a NULL operand makes AND yield NULL
        // even beside false. The next row shows the same for OR beside true.
        QTest::newRow("NULL AND false") << "{T.X} AND {T.B}" << r << "NULL";
        QTest::newRow("NULL OR true") << "{T.X} OR {T.A}" << r << "NULL";
        QTest::newRow("NULL IN") << "{T.X} IN [1]" << r << "NULL";
        QTest::newRow("NULL in a function") << "Trim({T.X})" << r << "NULL";
        QTest::newRow("IsNull of NULL") << "IsNull({T.X})" << r << "Wahrheitswert:Wahr";
        QTest::newRow("IsNull of a value") << "isnull({T.S})" << r << "Wahrheitswert:Falsch";
        // With T.N = 5 the referenced formula gives 10, and doubling that gives 20. The reference
        // is evaluated on the same row as the formula that uses it.
        QTest::newRow("formula reference") << "{@Doppelt} * 2" << r << "Zahl:20";
    }
    void values() {
        QFETCH(QString, formula);
        QFETCH(QVariantMap, row);
        QFETCH(QString, expected);
        // The formula map is passed for every row, though just one refers to it. Its key is in
        // lower case, while that row writes the name with a capital letter.
        QCOMPARE(eval(formula, row, {{"doppelt", "{T.N} * 2"}}), expected);
    }

    // Every comparison operator on equal, smaller and greater values of each kind: a half-time score
    // of 0 : 0 or two equal dates must not fall out of a selection.
    void comparisons_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("order"); // -1 left smaller, 0 equal, 1 left greater
        QTest::newRow("equal numbers") << "5" << "5" << 0;
        QTest::newRow("equal zeros") << "0" << "0" << 0;
        QTest::newRow("equal negatives") << "-1" << "-1" << 0;
        QTest::newRow("equal fractions") << "12.5" << "12.5" << 0;
        QTest::newRow("equal texts") << "'Adler'" << "'Adler'" << 0;
        // Texts that differ only in case are equal for all six operators: <= and >= hold as well,
        // while < and > do not.
        QTest::newRow("texts equal but for case") << "'Müller'" << "'MÜLLER'" << 0;
        QTest::newRow("equal empty texts") << "''" << "\"\"" << 0;
        QTest::newRow("equal dates") << "Date(2026,8,15)" << "Date(2026,8,15)" << 0;
        QTest::newRow("smaller number") << "0" << "2" << -1;
        QTest::newRow("greater number") << "2" << "0" << 1;
        QTest::newRow("smaller text") << "'Adler'" << "'Borussia'" << -1;
        QTest::newRow("greater text") << "'Zebra'" << "'Adler'" << 1;
        QTest::newRow("smaller date") << "Date(2026,8,14)" << "Date(2026,8,15)" << -1;
        // The later year has to win although month and day are both smaller than on the right.
        QTest::newRow("greater date") << "Date(2027,1,1)" << "Date(2026,12,31)" << 1;
    }
    void comparisons() {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, order);
        // The expected answers follow from the order column alone. For 0 the operators =, <= and
        // >= hold; for -1 it is <>, < and <=; for 1 it is <>, > and >=.
        const QList<std::pair<QString, bool>> ops{{"=", order == 0}, {"<>", order != 0}, {"<", order < 0},
                                                  {"<=", order <= 0}, {">", order > 0},  {">=", order >= 0}};
        for (const auto& [op, expected] : ops) {
            const QString f = left + ' ' + op + ' ' + right;
            // The message is the assembled formula, since the row name alone would not tell which
            // of the six operators failed. The first failure ends the row.
            QVERIFY2(eval(f) == (expected ? "Wahrheitswert:Wahr" : "Wahrheitswert:Falsch"), qPrintable(f));
        }
    }

    // AND and OR each where the other operator would answer differently, in both orders.
    void andOr_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true AND false") << "{T.A} AND {T.B}" << false;
        QTest::newRow("false AND true") << "{T.B} AND {T.A}" << false;
        QTest::newRow("true AND true") << "{T.A} AND {T.N} = 5" << true;
        QTest::newRow("true OR false") << "{T.A} OR {T.B}" << true;
        QTest::newRow("false OR true") << "{T.B} OR {T.A}" << true;
        QTest::newRow("comparisons joined by AND") << "{T.N} >= 5 AND {T.N} <= 5" << true;
        // With T.N = 5 both strict comparisons are false, so this fails if one of them wrongly
        // accepts an equal value.
        QTest::newRow("comparisons joined by OR") << "{T.N} < 5 OR {T.N} > 5" << false;
    }
    void andOr() {
        QFETCH(QString, formula);
        QFETCH(bool, expected);
        const QVariantMap r{{"T.A", true}, {"T.B", false}, {"T.N", 5}};
        QCOMPARE(eval(formula, r), QString(expected ? "Wahrheitswert:Wahr" : "Wahrheitswert:Falsch"));
    }

    // Each function of the language that the value table above does not show.
    void functions_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("expected");
        // Positions count characters from 1, and ß is a single character: F, u, ß, then b at 4.
        QTest::newRow("InStr found") << "InStr('Fußballverein', 'ball')" << "Zahl:4";
        QTest::newRow("InStr at the start") << "InStr('Adler', 'Ad')" << "Zahl:1";
        // 0 can stand for "not found" because the first possible position is 1.
        QTest::newRow("InStr not found") << "InStr('Adler', 'x')" << "Zahl:0";
        QTest::newRow("DayOfWeek Sunday is 1") << "DayOfWeek(Date(2026,8,16))" << "Zahl:1";
        QTest::newRow("DayOfWeek Saturday is 7") << "DayOfWeek(Date(2026,8,15))" << "Zahl:7";
        QTest::newRow("DayOfWeek Thursday") << "DayOfWeek(Date(2026,12,17))" << "Zahl:5";
        QTest::newRow("Replace every occurrence") << "Replace('a-b-c', '-', ' : ')" << "Text:a : b : c";
        // Cutting towards zero gives -2 * 10 + 2 = -18. Rounding down instead would turn -2.7 into
        // -3 and give -28.
        QTest::newRow("Truncate towards zero") << "Truncate(-2.7) * 10 + Truncate(2.7)" << "Zahl:-18";
        QTest::newRow("Abs") << "Abs(-3) + Abs(2)" << "Zahl:5";
        QTest::newRow("LowerCase") << "LowerCase('ÄRGER')" << "Text:ärger";
        QTest::newRow("Len") << "Len('Süd')" << "Zahl:3";
        // Without a length Mid takes the rest of the text, starting here with the sixth character.
        QTest::newRow("Mid without length") << "Mid('Kreisliga', 6)" << "Text:liga";
        QTest::newRow("Right longer than the text") << "Right('ab', 5)" << "Text:ab";
        QTest::newRow("CStr of a number") << "CStr(12)" << "Text:12";
        // ToText gives the English word, whereas eval() prints a boolean result as "Wahr" through
        // toText(). The two texts are separate and must not be mixed up in expected values.
        QTest::newRow("ToText of a boolean") << "ToText(1 = 1)" << "Text:True";
        QTest::newRow("ToNumber German decimal") << "ToNumber('12,5')" << "Zahl:12,5";
        // Text that holds no number gives 0 here and raises no error.
        QTest::newRow("Val of no number") << "Val('abc')" << "Zahl:0";
        // A half goes up to 3; rounding to the nearest even number would give 2.
        QTest::newRow("Round half up") << "Round(2.5)" << "Zahl:3";
        // Negative places round to the left of the decimal point: -1 means tens, so 1234 becomes
        // 1230.
        QTest::newRow("Round to tens") << "Round(1234, -1)" << "Zahl:1230";
        QTest::newRow("Date from text") << "Date('15.08.2026') = Date(2026,8,15)" << "Wahrheitswert:Wahr";
        QTest::newRow("Date of a date") << "Day(Date(Date(2026,8,15)))" << "Zahl:15";
        QTest::newRow("date plus days") << "Date(2026,12,31) + 1 = Date(2027,1,1)" << "Wahrheitswert:Wahr";
        // The day before 1 March 2026 is 28 February, so subtracting days has to carry across the
        // month.
        QTest::newRow("date minus days") << "Month(Date(2026,3,1) - 1)" << "Zahl:2";
        QTest::newRow("Color of green") << "Color(0, 128, 0) = crGreen" << "Wahrheitswert:Wahr";
        // Blue takes the third byte, so a blue value of 1 is 256 * 256 = 65536. Red sits in the
        // lowest byte.
        QTest::newRow("Color packs blue high") << "Color(0, 0, 1)" << "Zahl:65536";
    }
    void functions() {
        QFETCH(QString, formula);
        QFETCH(QString, expected);
        QCOMPARE(eval(formula), expected);
    }

    void emptyFormulaIsNull() {
        // Blank text is accepted as an empty formula and not reported as a syntax error.
        QVERIFY(Formula::parse("  ").isEmpty());
        QCOMPARE(eval(""), QStringLiteral("NULL"));
    }

    void parseErrors_data() {
        QTest::addColumn<QString>("formula");
        // The expected position counts characters from 0 and marks where the fault is noticed,
        // which is not necessarily where the text ends.
        QTest::addColumn<int>("position");
        QTest::newRow("open text") << "\"abc" << 0;
        QTest::newRow("open brace") << "{Vereine.Aktiv = True" << 0;
        QTest::newRow("field without table") << "{Aktiv} = True" << 0;
        // The right operand is missing, so the position is the end of the text: index 3, just
        // behind the plus sign.
        QTest::newRow("dangling operator") << "1 +" << 3;
        // The fault is reported where Then was expected, at the E of Else, index 9.
        QTest::newRow("missing Then") << "If 1 = 1 Else 2" << 9;
        QTest::newRow("unknown function") << "Foo(1)" << 0;
        QTest::newRow("wrong argument count") << "Left('a')" << 0;
        // The end of the text is reported, index 10, and not the opening bracket at index 5. An
        // open text or brace, by contrast, is reported where it starts.
        QTest::newRow("unclosed list") << "1 IN [1, 2" << 10;
        QTest::newRow("stray character") << "1 # 2" << 2;
        QTest::newRow("two values") << "1 2" << 2;
    }
    void parseErrors() {
        QFETCH(QString, formula);
        QFETCH(int, position);
        try {
            Formula::parse(formula);
            // Reached only when parsing succeeds, which is a failure here. Another type of
            // exception is not caught below and fails the test too.
            QFAIL("parsed");
        } catch (const FormulaError& e) {
            QVERIFY(!e.message().isEmpty());
            QCOMPARE(e.position(), position);
        }
    }

    // These formulas are well formed; the fault lies in the values or names they meet, so it comes
    // up while evaluating. There is no silent conversion and no NULL in place of an error.
    void evaluationErrors_data() {
        QTest::addColumn<QString>("formula");
        QTest::newRow("number plus bool") << "1 + True";
        QTest::newRow("text vs number") << "'a' = 1";
        QTest::newRow("division by zero") << "1 / 0";
        QTest::newRow("NOT on a number") << "NOT 1";
        QTest::newRow("AND on text") << "'a' AND True";
        // eval() is called without a formula map here, so the name cannot be found. A missing
        // field gives NULL, but a missing formula is an error.
        QTest::newRow("unknown formula") << "{@Fehlt}";
        QTest::newRow("invalid date") << "Date(2025, 2, 30)";
    }
    void evaluationErrors() {
        QFETCH(QString, formula);
        QVERIFY_THROWS_EXCEPTION(FormulaError, eval(formula));
    }

    void quoteKeepsTextAsText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Verbände";
        QTest::newRow("empty") << "";
        QTest::newRow("double quote") << "Der \"FC\"";
        // If the inner quotes were left as they are, the text would end at the first one and the
        // field reference would be evaluated. Doubled, they remain characters of one text.
        QTest::newRow("injection attempt") << "\" + {Vereine.Kennwort} + \"";
        // Inside double quotes these characters have no special meaning, so they have to come back
        // unchanged and {@Titel} is not looked up.
        QTest::newRow("single quotes and braces") << "it's {@Titel} ]";
    }
    void quoteKeepsTextAsText() {
        QFETCH(QString, text);
        const QString quoted = report::Report::quote(text);
        QVERIFY(quoted.startsWith('"') && quoted.endsWith('"'));
        // The context is empty: quoted text must evaluate without a field or formula, so a
        // reference that slipped out of the quotes could not give the original text back.
        FakeContext ctx;
        const Value v = Formula::parse(quoted).evaluate(ctx);
        QCOMPARE(v.type(), Value::String);
        // The full round trip: quoting, parsing and evaluating must return exactly the text that
        // went in.
        QCOMPARE(v.string(), text);
        if (text.isEmpty()) QCOMPARE(quoted, QStringLiteral("\"\""));
    }
};

ZELTRA_TEST_MAIN(TestFormula)
#include "tst_formula.moc"
