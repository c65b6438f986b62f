#pragma once
// The report preview: a modal window over a render model with page navigation, zoom, print
// setup, print, search with next hit, the group tree as a side panel and save as PDF.
//
//   report::PreviewOptions o;
//   o.title = "Spielbericht";
//   report::showPreview(doc, o, this);      // modal; this->reactivated() runs afterwards
//
// Template prints reach it through report::Report::execute() (PreviewRunner). The navigation,
// zoom and search live in PreviewState, which tests drive without the window.
#include "platform/report/render_model.h"
#include "platform/report/report.h"
#include "platform/ui/window.h"

#include <QVector>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

struct PreviewOptions {
    QString title; // window title; empty: the document's title
    bool maximized = true;
    bool printButton = true;
    bool printSetupButton = true;
    bool pdfButton = true;
    bool searchButton = false;
    bool groupTreeButton = false;
};

// The options a template print asks for.
PreviewOptions previewOptions(const Request& request);

// Page, zoom and search over one document.
class PreviewState {
public:
    enum class Zoom { WholePage, PageWidth, Percent };
    struct Hit {
        int page = 0;
        int item = 0; // index into the page's items
        bool operator==(const Hit& o) const { return page == o.page && item == o.item; }
    };

    explicit PreviewState(Document doc);

    const Document& document() const { return m_doc; }
    int pageCount() const { return m_doc.pageCount(); }
    int page() const { return m_page; }
    // Clamps to the pages; returns whether the page changed.
    bool setPage(int page);
    bool first() { return setPage(0); }
    bool previous() { return setPage(m_page - 1); }
    bool next() { return setPage(m_page + 1); }
    bool last() { return setPage(pageCount() - 1); }
    bool atFirst() const { return m_page <= 0; }
    bool atLast() const { return m_page >= pageCount() - 1; }
    // "Seite 2 von 5"
    QString pageText() const;

    Zoom zoom() const { return m_zoom; }
    int percent() const { return m_percent; }
    void setZoom(Zoom zoom, int percent = 100);
    // Screen pixels per millimetre for the current page in a viewport of `viewport` pixels on a
    // screen of `dpi`.
    double pixelsPerMm(const QSizeF& viewport, double dpi) const;

    // The text runs containing `needle` (case-insensitive), in page and reading order.
    QVector<Hit> hits(const QString& needle) const;
    // Moves to the next hit: for a new text the first from the current page on, for the same
    // text the one after the current hit, wrapping at the end. False (and no hit) when the text
    // occurs nowhere.
    bool findNext(const QString& needle);
    std::optional<Hit> currentHit() const { return m_hit; }

private:
    Document m_doc;
    int m_page = 0;
    Zoom m_zoom = Zoom::PageWidth;
    int m_percent = 100;
    QString m_needle;
    std::optional<Hit> m_hit;
};

class PageView;

class TReportPreview : public ui::Window {
    Q_OBJECT
public:
    explicit TReportPreview(Document doc, const PreviewOptions& options = PreviewOptions(),
                            QWidget* parent = nullptr);
    ~TReportPreview() override;

    PreviewState& state() { return m_state; }
    const Document& document() const { return m_state.document(); }
    // The printer the print setup and print use (created on first use).
    QPrinter& printer();
    // Pixels per millimetre the page is shown at.
    double pixelsPerMm() const;

    QToolButton *btnErsteSeite, *btnVorigeSeite, *btnNaechsteSeite, *btnLetzteSeite;
    QSpinBox* edtSeite;
    QLabel* lblSeiten;
    QComboBox* cmbZoom;
    QToolButton *btnDrucken, *btnDruckereinrichtung, *btnPdf;
    QLineEdit* edtSuchen;
    QToolButton* btnSuchen;
    QLabel* lblSuche;
    QToolButton* btnGruppenbaum;
    QTreeWidget* treeGruppen;
    QScrollArea* scrPage;
    QToolButton* btnSchliessen;

public slots:
    void btnDruckenClick();
    void btnDruckereinrichtungClick();
    void btnPdfClick();
    void btnSuchenClick();
    void btnGruppenbaumClick();
    void treeGruppenClick(QTreeWidgetItem* item);
    void cmbZoomChange(int index);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showPage();
    void fillGroupTree();
    void scrollToHit();

    PreviewState m_state;
    PreviewOptions m_options;
    PageView* m_view;
    QSplitter* m_splitter;
    std::unique_ptr<QPrinter> m_printer;
};

// Shows `doc` in the preview through the modal runner; returns when it is closed, after the
// opener's reactivated() has run.
void showPreview(const Document& doc, const PreviewOptions& options, QWidget* opener,
                 const QString& kind = QStringLiteral("TReportPreview"));

// The production runner of report::Report::execute(): renders the request and shows it in the
// preview, opened from the report's owner window (the active window when it has none).
class PreviewRunner : public Runner {
public:
    void run(const Request& request) override;
};

} // namespace report
