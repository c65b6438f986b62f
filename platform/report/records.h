#pragma once
// The data side of the engine: the tables of a report part read into memory, linked, selected
// and sorted, the row context formulas are evaluated in, and the walk over the records with
// their groups. It knows nothing of pages; what the walk meets it tells a RecordWalk.
#include "platform/report/formula.h"
#include "platform/report/report.h"
#include "platform/report/template.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <optional>

namespace report {

struct SlotData {
    QString alias;
    QString path;
    QHash<QString, int> fieldIndex; // lower-case name -> column
    QVector<QVector<Value>> rows;
};

struct JoinedRow {
    QVector<int> idx; // per slot, -1: no row (all fields NULL)
};

// One report part (the main report or a subreport) with its data.
struct Part {
    const ReportDefinition* def = nullptr;
    QString templateName;
    QVector<SlotData> slotData;
    QHash<QString, int> slotByAlias;  // lower-case alias
    QHash<QString, Formula> formulas; // lower-case name
    QHash<QString, QString> formulaNames;
    Formula selection;
    QVector<Group> groups;
    int driving = 0;
    QVector<JoinedRow> rows; // selected and sorted
    // Subreport links: key text of the link values -> rows.
    QHash<QString, QVector<int>> linkIndex;
    bool linkIndexBuilt = false;
};

class RowContext : public EvalContext {
public:
    RowContext(Part& p, RowContext* parent) : m_p(p), m_parent(parent) {}

    Value field(const QString& alias, const QString& field) override;
    Value formula(const QString& name) override;
    Value special(const QString& lowerName) override;
    Value aggregate(const QString& lowerName, const Node& arg) override;

    const JoinedRow* row = nullptr;
    int rowIndex = -1;
    const QVector<int>* scope = nullptr; // row indexes into part().rows
    int page = -1, pageCount = -1;
    int groupNumber = 0;
    Part& part() { return m_p; }

private:
    Part& m_p;
    RowContext* m_parent;
    QSet<QString> m_active;
};

// Evaluates a formula of the part; a fault becomes report::Error naming `what` and the template.
Value eval(const Formula& f, RowContext& ctx, const QString& what);
// An empty formula is false.
bool isTrue(const Formula& f, RowContext& ctx, const QString& what);

// The text a value is matched by in links and cross tabs.
QString keyText(const Value& v);
// The text several values are matched by together; none when one of them is NULL, which matches
// nothing.
std::optional<QString> keyText(const QVector<Value>& values);
bool sameValue(const Value& a, const Value& b);
// Orders NULL first, then by value; values of different types by type.
int orderValues(const Value& a, const Value& b);

// Every row index of the part, in order.
QVector<int> allRows(const Part& p);

// Reads the data of the request's parts.
class Records {
public:
    Records(const Request& req, const QString& templateName) : m_req(req), m_name(templateName) {}

    // Formulas, selection, groups and tables of a part, as the template gives them and the
    // request replaces them.
    void prepare(Part& p, const ReportDefinition& def, const PartRequest& pr, bool isMain);
    // Links the part's tables from the driving one, keeps the selected rows and sorts them.
    void joinAndSelect(Part& p, RowContext* parent);

private:
    void loadSlot(SlotData& s, const TableSlot& slot, const TableRequest* tr);

    const Request& m_req;
    QString m_name;
};

// What the walk over a part's records meets, in record order.
class RecordWalk {
public:
    virtual ~RecordWalk() = default;
    // Sections to show for the context's row and scope.
    virtual void sections(RowContext& ctx, const QVector<Section>& sections) = 0;
    // A group of `level` starts (before its header) and ends (after its footer).
    virtual void groupBegins(int level, const QString& outline, bool breakBefore, bool keepTogether,
                             int rowTag) = 0;
    virtual void groupEnds(bool breakAfter, bool keepTogether) = 0;
};

// Walks the rows of a part: report header, the groups with their headers and footers, the
// detail of each row, report footer. `groupCounter` numbers the groups across every part.
void walkPart(Part& p, RowContext& ctx, const QVector<int>& rows, int& groupCounter, RecordWalk& walk);

} // namespace report
