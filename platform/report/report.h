#pragma once
// The run API of a template print, step by step as the print handlers call it: report name,
// engine folder, discard saved data, window title and state, buttons, tables by index, the
// current subreport, formulas, selection, groups, then execute().
//
//   report::Report r;
//   r.setReportName(BerichteVerz + "ZT6_VERBAND.RPT");
//   r.setWindowTitle("Stammdaten Verbände");
//   r.table(0).setPath(StammVerz);
//   r.table(0).setName("VERBAND.DB");
//   r.setFormulaText("Titel", "Verbände");
//   r.execute();
//
// execute() hands the request to the installed runner: in production the modal preview
// (platform/report/preview.h), opened from the owner window, in tests a recorder. Errors are
// report::Error with a German message.
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace report {

struct TableRequest {
    QString path; // folder; empty: the template's
    QString name; // file name; empty: the template's
};

struct GroupRequest {
    std::optional<QString> field; // a field reference in braces
    std::optional<int> condition; // 0 on any change, 1 daily
    std::optional<bool> keepTogether;
};

// What is set for the main report or one subreport.
struct PartRequest {
    bool discardSavedData = false; // our templates keep no data; recorded for the callers' tests
    QMap<int, TableRequest> tables;
    QMap<QString, QString> formulas; // name -> formula text
    std::optional<QString> selection;
    QMap<int, GroupRequest> groups;
};

struct Request {
    QString reportName;   // the template's path
    QString engineFolder; // kept for the callers; the engine needs none
    QString windowTitle;
    bool maximized = false;
    bool printSetupButton = false;
    bool searchButton = false;
    bool groupTreeButton = false;
    int drivingTable = -1; // slot index of the main report; -1: the template's
    QString handedOnPath;  // folder for every table of the report and its subreports
    PartRequest main;
    QMap<int, PartRequest> subreports; // 1-based, as the callers number them
    QPointer<QObject> owner;           // the Report's owner (the calling window), set by execute()

    // The formula text set for `name` in the main report (or subreport n), empty when not set.
    QString formula(const QString& name, int subreport = 0) const;
};

// What execute() calls. Production: the preview window (PreviewRunner in preview.h).
class Runner {
public:
    virtual ~Runner() = default;
    virtual void run(const Request& request) = 0;
};

// Installs the runner for every following execute(); nullptr restores the production runner.
void setRunner(Runner* runner);
Runner& runner();

// Records each request instead of running it (tests); installs itself while it lives.
class RecordingRunner : public Runner {
public:
    RecordingRunner();
    ~RecordingRunner() override;
    void run(const Request& request) override { requests.append(request); }
    QList<Request> requests;
};

// Renders the request and writes the PDF into `folder` (default: the program's "Temp" folder),
// then opens it with the desktop's viewer unless `open` is false (exports without a window).
class PdfRunner : public Runner {
public:
    explicit PdfRunner(const QString& folder = QString(), bool open = true)
        : m_folder(folder), m_open(open) {}
    void run(const Request& request) override;
    QString lastPath() const { return m_lastPath; }

private:
    QString m_folder;
    bool m_open;
    QString m_lastPath;
};

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject* owner = nullptr) : QObject(owner) {}

    class TableItem {
    public:
        void setPath(const QString& folder) { m_t->path = folder; }
        void setName(const QString& file) { m_t->name = file; }

    private:
        friend class Report;
        explicit TableItem(TableRequest* t) : m_t(t) {}
        TableRequest* m_t;
    };

    class GroupItem {
    public:
        void setFieldName(const QString& fieldRef) { m_g->field = fieldRef; }
        void setCondition(int ordinal) { m_g->condition = ordinal; }
        void setKeepTogether(bool on) { m_g->keepTogether = on; }

    private:
        friend class Report;
        explicit GroupItem(GroupRequest* g) : m_g(g) {}
        GroupRequest* m_g;
    };

    void setReportName(const QString& path) { m_request.reportName = path; }
    void setEngineFolder(const QString& folder) { m_request.engineFolder = folder; }
    void discardSavedData() { part().discardSavedData = true; }
    void setWindowTitle(const QString& title) { m_request.windowTitle = title; }
    void setWindowMaximized(bool on = true) { m_request.maximized = on; }
    void setPrintSetupButton(bool on = true) { m_request.printSetupButton = on; }
    void setSearchButton(bool on = true) { m_request.searchButton = on; }
    void setGroupTreeButton(bool on = true) { m_request.groupTreeButton = on; }

    // Tables, formulas, selection, groups and discardSavedData act on the current part.
    TableItem table(int index) { return TableItem(&part().tables[index]); }
    // Makes subreport n (1-based) current; selectMainReport() (the empty name) the main report.
    void selectSubreport(int n) { m_current = n; }
    void selectMainReport() { m_current = 0; }
    int currentPart() const { return m_current; }
    // Every table of the report and of its subreports is read from `folder`.
    void handOnTablePath(const QString& folder) { m_request.handedOnPath = folder; }
    // The main report is driven by another slot than the template's.
    void setDrivingTable(int index) { m_request.drivingTable = index; }

    // A text value: becomes a literal, so the text can never change the formula.
    void setFormulaText(const QString& name, const QString& text) { setFormula(name, quote(text)); }
    // A number or flag: plain digits.
    void setFormulaNumber(const QString& name, qint64 number) { setFormula(name, QString::number(number)); }
    // A formula expression as written ("{Vereine.PStrasse}", "If ... Then ... Else ...").
    void setFormulaExpression(const QString& name, const QString& expression) {
        setFormula(name, expression);
    }
    void setSelection(const QString& formula) { part().selection = formula; }
    GroupItem group(int index) { return GroupItem(&part().groups[index]); }

    // A text as a formula literal: in double quotes, inner double quotes doubled.
    static QString quote(const QString& text);

    const Request& request() const { return m_request; }
    // Runs the report through the installed runner; returns when it is done (the preview closed).
    void execute();

private:
    // Formula names match without regard to case; the last value set wins.
    void setFormula(const QString& name, const QString& text);
    PartRequest& part() { return m_current == 0 ? m_request.main : m_request.subreports[m_current]; }

    Request m_request;
    int m_current = 0;
};

} // namespace report
