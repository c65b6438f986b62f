#pragma once
// The page side of the engine: sections and their objects become bands (texts, lines, boxes,
// pictures, cross tabs, subreports, growing texts pushing what lies below), and the bands are
// stacked on pages or placed as labels. The data comes from the records of platform/report/records.h.
#include "platform/report/records.h"
#include "platform/report/render_model.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <memory>
#include <unordered_map>

namespace report {

// Font metrics by font and resolution (pixels per mm), built once for a whole print rather than
// for each text measured.
class FontMetricsCache {
public:
    const QFontMetricsF& at(const FontSpec& f, double pixelsPerMm);

private:
    std::unordered_map<QString, QFontMetricsF> m_metrics;
};

class Layout {
public:
    Layout(const Template& tpl, const Request& req, Records& records, const QString& templateName)
        : m_tpl(tpl), m_req(req), m_records(records), m_name(templateName) {}

    // The document of the main part, whose rows are selected and sorted.
    Document document(Part& main);

private:
    friend class BandWalk;

    void partBands(Part& p, RowContext& ctx, const QVector<int>& rows, double xOffset, QVector<Band>& out);
    void emitSection(RowContext& ctx, const Section& s, double xOffset, QVector<Band>& out);
    void addObject(RowContext& ctx, const ReportObject& o, const QString& section, QVector<RenderItem>& items,
                   double& height);
    void addCrossTab(RowContext& ctx, const ReportObject& o, const QString& section,
                     QVector<RenderItem>& items, double& height);
    void emitSubreport(RowContext& ctx, const ReportObject& o, double xOffset, QVector<Band>& out);
    void renderLabels(Part& p, RowContext& ctx);
    QVector<Band> pageBands(Part& p, const QVector<Section>& sections, int page, int count);
    double growWrapped(QVector<RenderItem>& items, double height, bool push);
    double reserveOf(Part& p, const QVector<Section>& sections);
    QImage image(const QString& file);

    const Template& m_tpl;
    const Request& m_req;
    Records& m_records;
    QString m_name;
    QHash<int, std::shared_ptr<Part>> m_subs;
    DocumentBuilder* m_builder = nullptr;
    QHash<QString, QImage> m_images;
    int m_groupCounter = 0;
    FontMetricsCache m_fonts;
};

} // namespace report
