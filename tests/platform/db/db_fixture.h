/*
 * Builds a temporary folder with one small filled table, so that a test needs only to declare a
 * ProbeFolder. Its constructor creates the table from probeDef under SpielplanVerz and then has
 * fillProbe add five rows. fillProbe and countRows each open their own Table object, and fillProbe
 * needs the table to exist already.
 */
#pragma once
// A small table of every field type in a temporary program folder, for the table layer's tests.
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QtTest>

namespace dbtest {

// Only the String and Memo fields carry a length; the longest name fillProbe writes has 6
// characters and fits the 10.
inline db::TableDef probeDef(const QString& name = QStringLiteral("Probe")) {
    using T = db::FieldType;
    return {name,
            {{QStringLiteral("LfdNr"), T::AutoInc, 0},
             {QStringLiteral("Name"), T::String, 10},
             {QStringLiteral("Nr"), T::Integer, 0},
             {QStringLiteral("Klein"), T::Smallint, 0},
             {QStringLiteral("Aktiv"), T::Boolean, 0},
             {QStringLiteral("Datum"), T::Date, 0},
             {QStringLiteral("Betrag"), T::Float, 0},
             {QStringLiteral("Notiz"), T::Memo, 240}},
            {{QString(), {QStringLiteral("LfdNr")}, true, true},
             {QStringLiteral("NameIdx"), {QStringLiteral("Name"), QStringLiteral("Nr")}, false, false},
             {QStringLiteral("NrIdx"), {QStringLiteral("Nr")}, false, false}}};
}

// Rows (Name, Nr); in German order: apfel, Äpfel, Bauer, Müller, Zeh.
inline void fillProbe(const QString& folder, const QString& name = QStringLiteral("Probe")) {
    db::Table t(folder, name);
    t.open();
    const QList<QPair<QString, int>> rows = {{QStringLiteral("Bauer"), 1},
                                             {QStringLiteral("Äpfel"), 2},
                                             {QStringLiteral("apfel"), 3},
                                             {QStringLiteral("Müller"), 4},
                                             {QStringLiteral("Zeh"), 5}};
    // Each row is posted before the next append. Nr numbers the rows as they are written, so
    // reading by name in German order gives Nr 3, 2, 1, 4, 5.
    for (const auto& r : rows) {
        t.append();
        t.setString(QStringLiteral("Name"), r.first);
        t.setInt(QStringLiteral("Nr"), r.second);
        t.post();
    }
}

// A test function's own program folder holding the sample table, filled.
class ProbeFolder {
public:
    // Members are constructed before this body runs, so the temporary folder is set up by the time
    // SpielplanVerz is read.
    ProbeFolder() {
        db::createTable(SpielplanVerz, probeDef());
        fillProbe(SpielplanVerz);
    }

private:
    testsupport::TempProgramFolder m_pf{testsupport::TempProgramFolder::FoldersOnly};
};

inline int countRows(const QString& folder, const QString& name) {
    db::Table t(folder, name);
    t.open();
    return t.recordCount();
}

} // namespace dbtest
