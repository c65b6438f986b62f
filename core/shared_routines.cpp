/*
 * Gives the other parts of the program name lookups by number, file date and version queries, and
 * hooks for help and the hourglass. Three of the lookups share one filtered read, while the name
 * of a league club needs a key of two parts. File queries first pass through ProgrammDateiPfad, so
 * the program's executables are found under their Windows names too. The hourglass handler is kept
 * here; the help handler is handed on to the ui layer.
 */
#include "core/shared_routines.h"

#include "core/globals.h"
#include "platform/db/table.h"
#include "platform/sys/program_folder.h"
#include "platform/sys/volumes.h"
#include "platform/text/file_names.h"
#include "platform/ui/help.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The one row with that key value, read through a filter so that the cursor never lists the
// whole table.
QString lookup(const QString& folder, const QString& table, const QString& keyField, int nr,
               const std::function<QString(db::Table&)>& name) {
    // The table lives only for this call. `name` runs only when a row was found, so it may read
    // fields without a check of its own.
    db::Table t(folder, table);
    t.setFilter({{keyField, db::Filter::Eq, nr}});
    t.open();
    t.first();
    return t.eof() ? QString() : name(t);
}

// The handler is a local static, created on first use, so it can be set or tested at any point of
// start-up.
std::function<void(bool)>& sanduhrHandler() {
    static std::function<void(bool)> h;
    return h;
}

// Spelled exactly as ProgrammDateiPfad returns them; DateiVersion compares with case and relies on
// that.
const char* const kExecutables[] = {"ZELTRA6", "ZT6_Update2"};

} // namespace

void SchiriName(int Nr, QString& Name) {
    Name = lookup(StammVerz, QStringLiteral("Schiri"), QStringLiteral("SRLfdNr"), Nr, [](db::Table& t) {
        const QString vorname = t.asString(QStringLiteral("SRVorname"));
        const QString name = t.asString(QStringLiteral("SRName"));
        return vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
    });
}

void PlatzName(int Nr, QString& Name) {
    Name = lookup(StammVerz, QStringLiteral("Platz"), QStringLiteral("PlLfdNr"), Nr,
                  [](db::Table& t) { return t.asString(QStringLiteral("PlBezeichnung")); });
}

void StammVereinName(int Nr, QString& Name) {
    Name = lookup(StammVerz, QStringLiteral("Vereine"), QStringLiteral("VLfdNr"), Nr,
                  [](db::Table& t) { return t.asString(QStringLiteral("VereinName")); });
}

// The filter narrows the table to one plan, then findKey searches by the index. Its values must
// stay in the order PlanID, StaffNr.
void StaffelVereinName(int PlanID, int StaffNr, QString& Name) {
    db::Table t(SpielplanVerz, QStringLiteral("StVereine"));
    t.setIndex(QStringLiteral("IdxPlanIdStaffNr"));
    t.setFilter({{QStringLiteral("PlanID"), db::Filter::Eq, PlanID}});
    t.open();
    Name = t.findKey({PlanID, StaffNr}) ? t.asString(QStringLiteral("Name")) : QString();
}

QString SchiriName(int Nr) {
    QString n;
    SchiriName(Nr, n);
    return n;
}
QString PlatzName(int Nr) {
    QString n;
    PlatzName(Nr, n);
    return n;
}
QString StammVereinName(int Nr) {
    QString n;
    StammVereinName(Nr, n);
    return n;
}
QString StaffelVereinName(int PlanID, int StaffNr) {
    QString n;
    StaffelVereinName(PlanID, StaffNr, n);
    return n;
}

bool KeineZuordnung(const QString& VereinName) {
    return VereinName == QStringLiteral("keine Zuordnung");
}

bool LaufwerkBereit(QChar Laufwerk) {
    return sys::volumeReady(Laufwerk);
}

// "zeltra6.exe" loses its last four characters, matches "ZELTRA6" regardless of case and comes
// back in that spelling within the same folder. Whether the file exists is not tested here.
QString ProgrammDateiPfad(const QString& Datei) {
    const QString path = text::normalizeSeparators(Datei);
    const QFileInfo fi(path);
    QString base = fi.fileName();
    if (base.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) base.chop(4);
    for (const char* exe : kExecutables)
        if (base.compare(QLatin1String(exe), Qt::CaseInsensitive) == 0)
            return text::joinPath(fi.path(), QLatin1String(exe));
    return text::lookup(path);
}

QDateTime DateiDatum(const QString& Datei) {
    const QFileInfo fi(ProgrammDateiPfad(Datei));
    return fi.exists() ? fi.lastModified() : QDateTime();
}

void DateiVersion(const QString& Datei, QString& Version) {
    if (Datei.trimmed().isEmpty()) {
        Version = sys::programVersion();
        return;
    }
    // The version is compiled into the program's own executables; no other file carries one.
    const QFileInfo fi(ProgrammDateiPfad(Datei));
    // Both folders are cleaned because they are compared as text: "/a/b/../c" and "/a/c" must
    // count as equal.
    const QString folder = QDir::cleanPath(fi.absolutePath());
    const QString program = QDir::cleanPath(sys::programFolder());
    bool ours = false;
    for (const char* exe : kExecutables)
        ours = ours || fi.fileName() == QLatin1String(exe);
    // All three conditions are needed: a copy of the executable in another folder, or a missing
    // one, gets the text instead of a version.
    Version = ours && fi.isFile() && folder == program ? sys::programVersion()
                                                       : QStringLiteral("No version specification");
}

QString DateiVersion(const QString& Datei) {
    QString v;
    DateiVersion(Datei, v);
    return v;
}

void HilfeAnzeigen(int Kontext) {
    ui::showHelp(Kontext);
}

void setHilfeHandler(HilfeHandler handler) {
    ui::setHelpHandler(std::move(handler));
}

// Guards are not counted: two nested ones call the handler with true, true, false, false, so the
// handler has to cope with nesting.
Sanduhr::Sanduhr() {
    if (sanduhrHandler()) sanduhrHandler()(true);
}

Sanduhr::~Sanduhr() {
    if (sanduhrHandler()) sanduhrHandler()(false);
}

void setSanduhrHandler(std::function<void(bool on)> handler) {
    sanduhrHandler() = std::move(handler);
}
