#pragma once
// A report template: the parsed form of a template file (JSON, see FORMAT.md).
#include "platform/report/formula.h"

#include <QColor>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <memory>

namespace report {

struct FontSpec {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct PageSetup {
    QSizeF size{210, 297}; // millimetres, portrait
    bool landscape = false;
    double left = 15, top = 15, right = 15, bottom = 15;
    QSizeF effectiveSize() const { return landscape ? QSizeF(size.height(), size.width()) : size; }
};

struct TableSlot {
    QString alias;
    QString folder; // relative to the program folder, or absolute
    QString file;
};

struct Link {
    QString fromAlias, toAlias;
    QStringList fromFields, toFields;
};

struct SortField {
    Formula expr;
    bool descending = false;
};

struct CrossTabHeaders {
    QString table;  // slot alias whose rows give the headers; empty: the keys found in the data
    Formula key;    // the header's key, compared with the row or column field
    Formula label;  // the header's text (default: the key)
    Formula filter; // which rows of the slot give headers
    Formula sort;   // order of the headers (default: the key)
};

struct SubreportLink {
    Formula main; // evaluated on the main report's row
    Formula sub;  // must equal it on the subreport's row
};

struct ReportObject {
    enum Kind { Text, Field, Line, Box, Picture, CrossTab, Subreport };
    Kind kind = Text;
    double x = 0, y = 0, w = 0, h = 0; // millimetres, relative to the section
    QString text;                      // Text; Picture: file name
    Formula expr;                      // Field: the value; Picture: the file name
    QString format;                    // number ("0.00", "#,##0") or date ("dd.MM.yyyy") format
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
    QColor color = Qt::black;
    QColor background; // invalid: none
    QColor borderColor = Qt::black;
    double border = 0;    // frame width in mm (text and field); line and box width
    bool canGrow = false; // text wraps and the section grows
    Formula suppress, colorFormula, backgroundFormula, boldFormula, italicFormula, fontSizeFormula;
    // Cross-tab.
    Formula rowField, columnField, cell;
    CrossTabHeaders rowHeaders, columnHeaders;
    double headerWidth = 40, cellWidth = 10, cellHeight = 5, headerHeight = 5;
    QColor diagonal; // fill of the cells whose row and column key are equal
    QString cornerText;
    // Subreport: index into ReportDefinition::subreports.
    int subreport = -1;
    QVector<SubreportLink> subLinks;
};

struct Section {
    QString name;
    double height = 5;
    Formula suppress, newPageBefore, newPageAfter;
    bool keepTogether = false;     // with its subreports' rows, on the next page when it does not fit
    bool keepWithPrevious = false; // never starts a page without the band printed before it
    QVector<ReportObject> objects;
};

struct Group {
    Formula field;
    Formula label;     // the group tree's entry (default: the field's value)
    int condition = 0; // 0 on any change, 1 daily (dates)
    bool descending = false;
    bool keepTogether = false;
    Formula newPageAfter;
    Formula newPageBefore;
    QVector<Section> header, footer;
};

struct LabelGrid {
    int columns = 1, rows = 1;
    double width = 70, height = 37, left = 0, top = 0, gapX = 0, gapY = 0;
    bool acrossFirst = true;
};

// The main report and each subreport.
struct ReportDefinition {
    QString name;
    QVector<TableSlot> tables;
    QVector<Link> links;
    QString driving; // alias; "@selection": the first table the selection reads; empty: slot 0
    QVector<SortField> sort;
    Formula selection;
    QMap<QString, Formula> formulas;     // key: lower-case name
    QMap<QString, QString> formulaNames; // lower-case name -> name as written
    QVector<Group> groups;
    QVector<Section> reportHeader, pageHeader, detail, pageFooter, reportFooter;
    bool hasLabels = false;
    LabelGrid labels;
    QVector<std::shared_ptr<ReportDefinition>> subreports; // main report only
};

struct Template {
    QString path;
    PageSetup page;
    ReportDefinition main;
};

// Loads a template file. Throws report::Error with a German message naming the file when it is
// missing, cannot be read or is not a valid template (including formula faults).
Template loadTemplate(const QString& path);
// The same from text (tests, templates built in code); `path` names it in messages.
Template parseTemplate(const QByteArray& json, const QString& path);

} // namespace report
