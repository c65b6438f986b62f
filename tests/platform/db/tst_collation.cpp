// The German collation of the tables: its quick first-level comparison must order every pair of
// texts exactly as the collator does, and ORDER BY must follow it.
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QCollator>
#include <QLocale>

namespace {

// The yardstick for both tests. Case is ignored, so "a" and "A" compare as 0, while numeric mode
// stays at its default, off: digits count one by one, and "FC 1920" comes before "FC 920".
QCollator reference() {
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

// A comparison promises only the sign of its result, not its size. Reducing both sides to -1, 0 or
// 1 lets them be tested for equality, so -7 and -1 count as the same answer.
int sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Calls the collation directly, with no database involved. The lengths passed are UTF-8 byte
// counts, not characters: "Müller" has 6 characters but gives 7. The two byte arrays are named
// variables so that the pointers stay valid during the call.
int viaCallback(const QString& a, const QString& b) {
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return sign(
        db::germanCollationCallback()(nullptr, int(x.size()), x.constData(), int(y.size()), y.constData()));
}

// Names as clubs and players are written, with umlauts, ß, digits, punctuation and case, their
// prefixes, and every printable ASCII character alone and before a letter.
QStringList words() {
    // Many entries differ from a neighbour in a single feature, such as ß against ss, an umlaut
    // against its base letter or a hyphen against a space. When adding a name, add its close
    // variants too, since near ties are where a shortcut comparison is most likely to differ. The
    // literals are decoded as UTF-8, so the source must be kept in that encoding.
    const QStringList base = {"Müller",
                              "Mueller",
                              "Muller",
                              "MÜLLER",
                              "müller",
                              "Mülheim",
                              "Mühlhausen",
                              "Übach",
                              "Ubach",
                              "übach",
                              "Uebach",
                              "Öhringen",
                              "Ohringen",
                              "Oehringen",
                              "Ärzte",
                              "Arzte",
                              "Aerzte",
                              "Straße",
                              "Strasse",
                              "STRASSE",
                              "Strase",
                              "Straßen",
                              "Strassen",
                              "Maß",
                              "Mass",
                              "Masse",
                              "Maße",
                              "SpVgg",
                              "SPVGG",
                              "Spvgg",
                              "SpVgg.",
                              "Sp.Vgg",
                              "FC 1920",
                              "FC 1919",
                              "FC1920",
                              "FC 920",
                              "FC 19",
                              "FC-1920",
                              "F.C.",
                              "FC",
                              "1. FC Köln",
                              "1.FC Köln",
                              "1. FC Koln",
                              "1 FC Köln",
                              "TSV 1860",
                              "TSV 1860 II",
                              "TSV 1860 I",
                              "TSV",
                              "O'Neil",
                              "ONeil",
                              "O Neil",
                              "O-Neil",
                              "von Stein",
                              "Von Stein",
                              "vonStein",
                              "(Gast)",
                              "Gast",
                              "[Gast]",
                              "\"Gast\"",
                              "Gäste",
                              "Gaste",
                              "Gästen",
                              "a",
                              "A",
                              "ä",
                              "Ä",
                              "b",
                              "ß",
                              "ss",
                              "s",
                              "z",
                              "Z",
                              "Zürich",
                              "Zurich",
                              "Zuerich",
                              "Zürich 2",
                              "Zürich-Nord",
                              "Eintracht",
                              "Eintracht Frankfurt",
                              "Borussia M'gladbach",
                              "Borussia Mönchengladbach",
                              "Rot-Weiß",
                              "Rot-Weiss",
                              "Rot Weiß",
                              "RotWeiß",
                              "Weiß",
                              "Weiss",
                              "Weis",
                              "Weiße",
                              "Weisse",
                              "SV 07",
                              "SV 7",
                              "SV 007",
                              "SV 70",
                              "Äbc",
                              "Abc",
                              "abc",
                              "ABC",
                              "Abcd",
                              "Ab",
                              "Ab.",
                              "Ab-",
                              "Ab_",
                              "Ab,",
                              "Ab&",
                              "Ab+",
                              "Ab/",
                              "Ab@",
                              "Ab#",
                              "Ab1",
                              "Ab9",
                              "Ab0",
                              "ab ",
                              "ab  ",
                              "Émile",
                              "Emile",
                              "Èmile",
                              "Ölde",
                              "Olde",
                              "Öl",
                              "Ol",
                              "Ü",
                              "U",
                              "ü",
                              "u"};
    QStringList w = base;
    // Adds each non-empty proper prefix: "Maß" yields "M" and "Ma", a single letter yields
    // nothing. The loop runs over base and not w, because appending to the list being iterated
    // would invalidate its iterators.
    for (const QString& s : base)
        for (int n = 1; n < s.size(); ++n)
            w << s.left(n);
    // Covers the 95 characters from space to tilde with three texts each; the hyphen gives "-",
    // "-a" and "a-b". The last form puts the character inside a word, where it is weighed against
    // the letters around it.
    for (char c = 0x20; c < 0x7f; ++c) {
        w << QString(QLatin1Char(c));
        w << QString(QLatin1Char(c)) + QStringLiteral("a");
        w << QStringLiteral("a") + QLatin1Char(c) + QStringLiteral("b");
    }
    // Names that start alike yield the same prefixes, as "Müller" and "Mülheim" both give "Mü".
    // Removing repeats saves comparisons and makes each text a single row in the ORDER BY test.
    w.removeDuplicates();
    return w;
}

} // namespace

// The first test checks the comparison function on its own, the second checks it through a real
// table. If only the second fails, look at how the query or the table applies the collation.
class TestCollation : public QObject {
    Q_OBJECT
private slots:
    void everyPairOrderedAsTheCollator() {
        const QCollator c = reference();
        const QStringList w = words();
        // Without a lower limit, a list that had shrunk or become empty would let the loops below
        // pass having compared little or nothing.
        QVERIFY(w.size() > 600);
        int wrong = 0;
        QString first;
        // Both loops run over the whole list, so each pair is compared in both directions and each
        // text with itself. With 601 texts that makes 361,201 comparisons. A function that gave 1
        // for (a, b) and also for (b, a) would be caught here.
        for (const QString& a : w)
            for (const QString& b : w) {
                const int expected = sign(c.compare(a, b));
                // Equality has to match as well: where the collator gives 0, as for "a" and "A", a
                // result of -1 counts as wrong.
                if (viaCallback(a, b) != expected) {
                    // Must come before the increment, as a count of zero is what marks the first
                    // mismatch.
                    if (!wrong)
                        first = QStringLiteral("\"%1\" : \"%2\" should be %3").arg(a, b).arg(expected);
                    ++wrong;
                }
            }
        // Checked once after the loops, so a failure reports how many pairs are affected along
        // with one example.
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 pairs wrong, first %2").arg(wrong).arg(first)));
    }

    void orderByFollowsTheCollator() {
        // Declared first and therefore destroyed last, after the query that reads from the folder.
        testsupport::TempProgramFolder pf(testsupport::TempProgramFolder::FoldersOnly);
        using T = db::FieldType;
        // The longest text, "Borussia Mönchengladbach", has 24 characters and fits the field
        // length of 40.
        db::createTable(SpielplanVerz,
                        {QStringLiteral("Namen"),
                         {{QStringLiteral("LfdNr"), T::AutoInc, 0}, {QStringLiteral("Name"), T::String, 40}},
                         {{QStringLiteral("NameIdx"), {QStringLiteral("Name")}, false, false}}});
        // The texts are bound as parameters, so those containing quotes, such as "O'Neil", need no
        // escaping in the SQL.
        QStringList w = words();
        for (const QString& s : std::as_const(w))
            db::execSql({{SpielplanVerz, QStringLiteral("Namen")}},
                        QStringLiteral("INSERT INTO Namen (Name) VALUES (?)"), {s});
        // LfdNr decides only between names that the collation treats as equal, such as "a" and
        // "A", and gives them a fixed order.
        db::Query q({{SpielplanVerz, QStringLiteral("Namen")}},
                    QStringLiteral("SELECT Name FROM Namen WHERE Name IS NOT NULL ORDER BY Name, LfdNr"));
        q.open();
        QStringList got;
        for (; !q.eof(); q.next())
            got << q.asString(QStringLiteral("Name"));
        // The stored order agrees with the collator: each name is not above the next.
        const QCollator c = reference();
        // Comparing neighbours is enough because the collator's order is transitive. Zero is
        // allowed, since names differing only in case are separate rows that compare as equal.
        for (int i = 1; i < got.size(); ++i)
            QVERIFY2(c.compare(got[i - 1], got[i]) <= 0,
                     qPrintable(got[i - 1] + QStringLiteral(" / ") + got[i]));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the definition.
ZELTRA_TEST_MAIN(TestCollation)
#include "tst_collation.moc"
