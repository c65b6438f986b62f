/*
 * Writes typed rows to a table on disk, renders a JSON template held in memory and flattens the
 * resulting pages into one list of texts. A test calls table() first so that the data exists, then
 * render(), then compares allTexts() or the document itself. Nothing is caught here, so a fault in
 * any step reaches the calling test.
 */
#pragma once
// Small tables and templates for the engine's tests.
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/engine.h"
#include "tests/support/program_folder.h"

#include <QTest>

namespace fixture {

// Creates `name` in `folder` with the fields ("Name:type", type i, s, b, d, f) and the rows.
inline void table(const QString& folder, const QString& name, const QStringList& fields,
                  const QList<QVariantList>& rows) {
    db::TableDef def;
    def.name = name;
    for (const QString& f : fields) {
        const QString n = f.section(':', 0, 0);
        const QString t = f.section(':', 1, 1);
        db::FieldDef fd;
        fd.name = n;
        fd.type = t == "s"   ? db::FieldType::String
                  : t == "b" ? db::FieldType::Boolean
                  : t == "d" ? db::FieldType::Date
                  : t == "f" ? db::FieldType::Float
                             : db::FieldType::Integer;
        // Strings get a size of 60, the other types pass 0.
        fd.size = t == "s" ? 60 : 0;
        def.fields << fd;
    }
    db::createTable(folder, def);
    db::Table tbl(folder, name);
    tbl.open();
    for (const QVariantList& r : rows) {
        tbl.append();
        // The shorter of row and field list decides: surplus values are ignored, missing ones
        // never set.
        for (int i = 0; i < r.size() && i < def.fields.size(); ++i) {
            if (r[i].typeId() == QMetaType::QDate)
                tbl.setDate(def.fields[i].name, r[i].toDate());
            else
                tbl.setValue(def.fields[i].name, r[i]);
        }
        tbl.post();
    }
    tbl.close();
}

// The fault tests look for this fixed name in the messages.
inline report::Document render(const QByteArray& json, const report::Request& req = report::Request()) {
    return report::render(report::parseTemplate(json, QStringLiteral("ZT6_TEST.RPT")), req);
}

inline QStringList allTexts(const report::Document& d, const QString& section = QString()) {
    QStringList out;
    for (const report::RenderPage& p : d.pages)
        out += section.isEmpty() ? p.texts() : p.texts(section);
    return out;
}

} // namespace fixture
