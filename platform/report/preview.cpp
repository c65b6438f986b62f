/*
 * Shows a finished report document in a dialog with page navigation, zoom, text search, a tree of
 * groups, printing and PDF export. PreviewState keeps the current page, the zoom and the last
 * search hit without touching a widget. The dialog's handlers change that state and then call
 * showPage, which works out the scale, hands it to PageView and brings the page controls into
 * line. PageView holds a reference to the same state and paints whatever page and hit it finds
 * there, so a state change becomes visible only after showPage or a repaint. Pages count from zero
 * inside and from one on screen.
 */
#include "platform/report/preview.h"

#include "platform/report/engine.h"
#include "platform/report/error.h"
#include "platform/report/printing.h"
#include "platform/text/file_names.h"
#include "platform/ui/chooser.h"
#include "platform/ui/hints.h"
#include "platform/ui/runner.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace report {

// Takes over the title, the maximised flag and three button switches. The print and PDF buttons
// are not set from the request, so they keep the defaults of PreviewOptions.
PreviewOptions previewOptions(const Request& request) {
    PreviewOptions o;
    o.title = request.windowTitle;
    o.maximized = request.maximized;
    o.printSetupButton = request.printSetupButton;
    o.searchButton = request.searchButton;
    o.groupTreeButton = request.groupTreeButton;
    return o;
}

// ---- PreviewState --------------------------------------------------------------------------

PreviewState::PreviewState(Document doc) : m_doc(std::move(doc)) {}

// Clamps instead of refusing: with 5 pages, setPage(9) lands on index 4 and setPage(-1) on 0. An
// empty document stays at 0, so code that indexes the pages has to check for emptiness first. The
// result tells whether the page changed, which the spin box handler uses to skip needless redraws.
bool PreviewState::setPage(int page) {
    const int p = qBound(0, page, qMax(0, pageCount() - 1));
    if (p == m_page) return false;
    m_page = p;
    return true;
}

QString PreviewState::pageText() const {
    return QStringLiteral("Seite %1 von %2").arg(m_page + 1).arg(pageCount());
}

// The percentage is stored only for Zoom::Percent; the two fitting modes leave the last one
// untouched. Values outside 10 to 800 are clamped.
void PreviewState::setZoom(Zoom zoom, int percent) {
    m_zoom = zoom;
    if (zoom == Zoom::Percent) m_percent = qBound(10, percent, 800);
}

double PreviewState::pixelsPerMm(const QSizeF& viewport, double dpi) const {
    const QSizeF page = m_doc.pages.isEmpty() ? QSizeF(210, 297) : m_doc.pages[m_page].size;
    const double margin = 16; // pixels around the sheet
    // The lower bound of 1 keeps the scale positive when the viewport is smaller than the margin,
    // as it can be before the first layout.
    const double w = qMax(1.0, viewport.width() - margin), h = qMax(1.0, viewport.height() - margin);
    switch (m_zoom) {
    case Zoom::WholePage:
        return qMin(w / page.width(), h / page.height());
    case Zoom::PageWidth:
        return w / page.width();
    case Zoom::Percent:
        break;
    }
    return dpi / 25.4 * m_percent / 100.0;
}

// Collects the matches of the whole document as pairs of page index and item index, in page order.
// Only text items count, and case is ignored. An empty needle must return early, because every
// text contains the empty string.
QVector<PreviewState::Hit> PreviewState::hits(const QString& needle) const {
    QVector<Hit> out;
    if (needle.isEmpty()) return out;
    for (int p = 0; p < m_doc.pages.size(); ++p) {
        const QVector<RenderItem>& items = m_doc.pages[p].items;
        QVector<int> found;
        for (int i = 0; i < items.size(); ++i)
            if (items[i].kind == RenderItem::Text && items[i].text.contains(needle, Qt::CaseInsensitive))
                found << i;
        // Reading order: by line, then from the left.
        std::stable_sort(found.begin(), found.end(), [&](int a, int b) {
            const QRectF &ra = items[a].rect, &rb = items[b].rect;
            if (qAbs(ra.top() - rb.top()) > 0.5) return ra.top() < rb.top();
            return ra.left() < rb.left();
        });
        for (int i : found)
            out.append({p, i});
    }
    return out;
}

// Moves to the next hit and makes its page current. With hits on pages 0, 2 and 2 and page 1
// showing, a new text starts at the second hit; repeating it goes to the third and then wraps, (2
// + 1) % 3 = 0, to the first. A repeated search continues from the last hit, even if the reader
// has turned to another page since. Without any match the old hit is dropped and the page stays.
bool PreviewState::findNext(const QString& needle) {
    const QVector<Hit> all = hits(needle);
    // Must be worked out before m_needle is overwritten. The comparison ignores case as the search
    // does, so changing only the case of the text continues the search rather than restarting it.
    const bool sameText = m_hit && needle.compare(m_needle, Qt::CaseInsensitive) == 0;
    m_needle = needle;
    if (all.isEmpty()) {
        m_hit.reset();
        return false;
    }
    int next = 0;
    if (sameText) {
        // The hit list is built anew on each call, so the previous hit is located by value; if it
        // is not in the list, the search starts at the first hit.
        const int at = int(all.indexOf(*m_hit));
        next = at < 0 ? 0 : (at + 1) % int(all.size());
    } else {
        // A new text begins at the first hit on or after the current page and falls back to the
        // first hit of the document when none follows.
        next = 0;
        while (next < all.size() && all[next].page < m_page)
            ++next;
        if (next == all.size()) next = 0;
    }
    m_hit = all[next];
    m_page = m_hit->page;
    return true;
}

// ---- The page widget -----------------------------------------------------------------------

class PageView : public QWidget {
public:
    // The opaque attribute tells Qt not to clear the background, which obliges paintEvent to fill
    // the whole widget itself.
    explicit PageView(PreviewState& state, QWidget* parent) : QWidget(parent), m_state(state) {
        setObjectName(QStringLiteral("pageView"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Needed after a page change as well as a zoom change, because pages may differ in size and
    // the fixed size of the widget is what gives the scroll area its range.
    void setScale(double pixelsPerMm) {
        m_scale = pixelsPerMm;
        const QSizeF page = currentSize();
        setFixedSize(qCeil(page.width() * m_scale) + 2 * kMargin,
                     qCeil(page.height() * m_scale) + 2 * kMargin);
        // Setting an unchanged size causes no repaint, so turning to a page of the same size
        // depends on this call.
        update();
    }
    double scale() const { return m_scale; }
    // Where an item of the current page shows, in widget pixels.
    QRect itemRect(const QRectF& mm) const {
        // Positions are millimetres from the sheet's corner: at scale 3, x = 10 becomes 8 + 30 =
        // 38. The aligned rectangle rounds outwards, so it covers the item completely.
        return QRectF(kMargin + mm.x() * m_scale, kMargin + mm.y() * m_scale, mm.width() * m_scale,
                      mm.height() * m_scale)
            .toAlignedRect();
    }

    // Grey border on each side of the sheet, in pixels. Both sides together make the 16 that
    // PreviewState::pixelsPerMm subtracts, so the two values have to change together.
    static constexpr int kMargin = 8;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const QSizeF size = currentSize();
        const QRectF sheet(kMargin, kMargin, size.width() * m_scale, size.height() * m_scale);
        p.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
        p.fillRect(sheet, Qt::white);
        if (m_state.pageCount() == 0) return;
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.save();
        // From here to restore() the origin is the sheet's corner and drawing is clipped to the
        // sheet, so items reaching over the edge don't spill onto the grey. The hit marker is
        // drawn after restore() because itemRect already includes the margin.
        p.translate(kMargin, kMargin);
        p.setClipRect(QRectF(0, 0, sheet.width(), sheet.height()));
        paintPage(p, m_state.document().pages[m_state.page()], m_scale);
        p.restore();
        // The hit stays remembered while the reader browses, so it is marked only when its own
        // page is showing.
        if (const auto hit = m_state.currentHit(); hit && hit->page == m_state.page()) {
            const QRect r =
                itemRect(m_state.document().pages[hit->page].items[hit->item].rect).adjusted(-2, -1, 2, 1);
            // The fill is mostly transparent because it lies over the text already painted.
            p.fillRect(r, QColor(255, 220, 0, 90));
            p.setPen(QPen(QColor(230, 120, 0), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
    }

private:
    // Uses the same fallback size as PreviewState::pixelsPerMm, so an empty document shows a blank
    // sheet at a matching scale.
    QSizeF currentSize() const {
        return m_state.pageCount() == 0 ? QSizeF(210, 297) : m_state.document().pages[m_state.page()].size;
    }

    PreviewState& m_state;
    double m_scale = 3;
};

// ---- TReportPreview ------------------------------------------------------------------------

namespace {

// SP_CustomBase serves as the marker for a button without an icon; such a button shows its text
// only.
QToolButton* toolButton(QWidget* parent, const QString& name, const QString& text,
                        QStyle::StandardPixmap icon, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    if (icon != QStyle::SP_CustomBase) {
        b->setIcon(parent->style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    b->setAutoRaise(true);
    ui::setHint(b, hint);
    return b;
}

struct ZoomChoice {
    const char* text;
    PreviewState::Zoom zoom;
    int percent;
};
// The combo box is filled in this order and cmbZoomChange uses its index directly on this table.
// Inserting a row before "Seitenbreite" also shifts the initial choice made in the constructor.
// The 100 in the two fitting rows is ignored by setZoom.
const ZoomChoice kZooms[] = {
    {"Ganze Seite", PreviewState::Zoom::WholePage, 100}, {"Seitenbreite", PreviewState::Zoom::PageWidth, 100},
    {"25 %", PreviewState::Zoom::Percent, 25},           {"50 %", PreviewState::Zoom::Percent, 50},
    {"75 %", PreviewState::Zoom::Percent, 75},           {"100 %", PreviewState::Zoom::Percent, 100},
    {"150 %", PreviewState::Zoom::Percent, 150},         {"200 %", PreviewState::Zoom::Percent, 200},
    {"400 %", PreviewState::Zoom::Percent, 400},
};

} // namespace

// Builds the widgets first, then sets their visibility, fills the tree and connects the signals.
// The first page is laid out by the cmbZoomChange call near the end, which needs the view, the
// spin box and the navigation buttons to exist.
TReportPreview::TReportPreview(Document doc, const PreviewOptions& options, QWidget* parent)
    : ui::Window(parent), m_state(std::move(doc)), m_options(options) {
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // A title from the options wins over the document's own, and the general word is used when
    // both are empty. btnPdfClick derives its suggested file name from the result.
    setWindowTitle(!options.title.isEmpty()              ? options.title
                   : !m_state.document().title.isEmpty() ? m_state.document().title
                                                         : QStringLiteral("Seitenansicht"));
    setMinimumSize(640, 480);
    resize(1000, 760);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlButtons"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);

    btnDrucken = toolButton(this, "btnDrucken", "Drucken", QStyle::SP_CustomBase, "drucken|Bericht drucken");
    btnDruckereinrichtung =
        toolButton(this, "btnDruckereinrichtung", "Druckereinrichtung", QStyle::SP_CustomBase,
                   "Druckereinrichtung|Papier, Ausrichtung und Ränder einstellen");
    btnPdf = toolButton(this, "btnPdf", "Als PDF speichern", QStyle::SP_DialogSaveButton,
                        "Als PDF speichern|Bericht als PDF-Datei speichern");
    btnErsteSeite = toolButton(this, "btnErsteSeite", QString(), QStyle::SP_MediaSkipBackward, "erste Seite");
    btnVorigeSeite =
        toolButton(this, "btnVorigeSeite", QString(), QStyle::SP_MediaSeekBackward, "vorige Seite");
    btnNaechsteSeite =
        toolButton(this, "btnNaechsteSeite", QString(), QStyle::SP_MediaSeekForward, "nächste Seite");
    btnLetzteSeite =
        toolButton(this, "btnLetzteSeite", QString(), QStyle::SP_MediaSkipForward, "letzte Seite");
    for (QToolButton* b : {btnErsteSeite, btnVorigeSeite, btnNaechsteSeite, btnLetzteSeite})
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    edtSeite = new QSpinBox(this);
    edtSeite->setObjectName(QStringLiteral("edtSeite"));
    // The upper end is at least 1, so the range stays valid for an empty document.
    edtSeite->setRange(1, qMax(1, m_state.pageCount()));
    // Without this, typing 12 would jump to page 1 before the second digit is entered.
    edtSeite->setKeyboardTracking(false);
    edtSeite->setMinimumWidth(edtSeite->fontMetrics().horizontalAdvance(QString(10, QLatin1Char('0'))) + 26);
    ui::setHint(edtSeite, "Seite|zur Seite springen");
    lblSeiten = new QLabel(this);
    lblSeiten->setObjectName(QStringLiteral("lblSeiten"));
    cmbZoom = new QComboBox(this);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    for (const ZoomChoice& z : kZooms)
        cmbZoom->addItem(QString::fromUtf8(z.text));
    // Chosen before the signal is connected, so nothing is laid out yet while the remaining
    // widgets are still missing.
    cmbZoom->setCurrentIndex(1);
    ui::setHint(cmbZoom, "Zoom|Größe der Seitenansicht");
    edtSuchen = new QLineEdit(this);
    edtSuchen->setObjectName(QStringLiteral("edtSuchen"));
    edtSuchen->setPlaceholderText(QStringLiteral("Suchen"));
    edtSuchen->setClearButtonEnabled(true);
    edtSuchen->setMaximumWidth(220);
    btnSuchen = toolButton(this, "btnSuchen", "Weitersuchen", QStyle::SP_CustomBase,
                           "Weitersuchen|die nächste Stelle mit dem Text zeigen");
    lblSuche = new QLabel(this);
    lblSuche->setObjectName(QStringLiteral("lblSuche"));
    btnGruppenbaum = toolButton(this, "btnGruppenbaum", "Gruppenbaum", QStyle::SP_CustomBase,
                                "Gruppenbaum|Gruppenbaum ein-/ausblenden");
    btnGruppenbaum->setCheckable(true);
    btnSchliessen = toolButton(this, "btnSchliessen", "Schließen", QStyle::SP_DialogCloseButton,
                               "schließen|Seitenansicht schließen");

    row->addWidget(btnDrucken);
    row->addWidget(btnDruckereinrichtung);
    row->addWidget(btnPdf);
    row->addSpacing(12);
    row->addWidget(btnErsteSeite);
    row->addWidget(btnVorigeSeite);
    row->addWidget(edtSeite);
    row->addWidget(btnNaechsteSeite);
    row->addWidget(btnLetzteSeite);
    row->addWidget(lblSeiten);
    row->addSpacing(12);
    row->addWidget(cmbZoom);
    row->addSpacing(12);
    row->addWidget(edtSuchen);
    row->addWidget(btnSuchen);
    row->addWidget(lblSuche);
    row->addStretch(1);
    row->addWidget(btnGruppenbaum);
    row->addWidget(btnSchliessen);
    root->addWidget(bar);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    treeGruppen = new QTreeWidget(m_splitter);
    treeGruppen->setObjectName(QStringLiteral("treeGruppen"));
    treeGruppen->setHeaderHidden(true);
    treeGruppen->setColumnCount(1);
    scrPage = new QScrollArea(m_splitter);
    scrPage->setObjectName(QStringLiteral("scrPage"));
    scrPage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrPage->setBackgroundRole(QPalette::Dark);
    // The viewport can change size while the dialog does not, for example when the splitter is
    // dragged or the group tree is toggled, so resizeEvent alone would miss it.
    scrPage->viewport()->installEventFilter(this);
    m_view = new PageView(m_state, scrPage);
    scrPage->setWidget(m_view);
    m_splitter->addWidget(treeGruppen);
    m_splitter->addWidget(scrPage);
    // Index 0 is the tree and 1 the page area, in the order they were added. Extra width goes to
    // the page.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({220, 780});
    root->addWidget(m_splitter, 1);
    statusBar();

    btnDrucken->setVisible(options.printButton);
    btnDruckereinrichtung->setVisible(options.printSetupButton);
    btnPdf->setVisible(options.pdfButton);
    edtSuchen->setVisible(options.searchButton);
    btnSuchen->setVisible(options.searchButton);
    lblSuche->setVisible(options.searchButton);
    btnGruppenbaum->setVisible(options.groupTreeButton);
    fillGroupTree();
    // The tree opens at the start only if the option allows it and the outline has entries.
    const bool tree = options.groupTreeButton && !m_state.document().outline.isEmpty();
    // setChecked does not emit clicked, so btnGruppenbaumClick doesn't run and the tree's
    // visibility is set separately.
    btnGruppenbaum->setChecked(tree);
    treeGruppen->setVisible(tree);

    connect(btnErsteSeite, &QToolButton::clicked, this, [this] {
        m_state.first();
        showPage();
    });
    connect(btnVorigeSeite, &QToolButton::clicked, this, [this] {
        m_state.previous();
        showPage();
    });
    connect(btnNaechsteSeite, &QToolButton::clicked, this, [this] {
        m_state.next();
        showPage();
    });
    connect(btnLetzteSeite, &QToolButton::clicked, this, [this] {
        m_state.last();
        showPage();
    });
    // The spin box counts from 1, the state from 0. A value that leaves the page unchanged causes
    // no redraw.
    connect(edtSeite, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_state.setPage(v - 1)) showPage();
    });
    connect(cmbZoom, &QComboBox::currentIndexChanged, this, &TReportPreview::cmbZoomChange);
    connect(btnDrucken, &QToolButton::clicked, this, &TReportPreview::btnDruckenClick);
    connect(btnDruckereinrichtung, &QToolButton::clicked, this, &TReportPreview::btnDruckereinrichtungClick);
    connect(btnPdf, &QToolButton::clicked, this, &TReportPreview::btnPdfClick);
    connect(btnSuchen, &QToolButton::clicked, this, &TReportPreview::btnSuchenClick);
    connect(edtSuchen, &QLineEdit::returnPressed, this, &TReportPreview::btnSuchenClick);
    connect(btnGruppenbaum, &QToolButton::clicked, this, &TReportPreview::btnGruppenbaumClick);
    // Both the mouse click and the keyboard activation lead to the same handler; if one action
    // raises both signals, the second call only selects the same page again.
    connect(treeGruppen, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i) { treeGruppenClick(i); });
    connect(treeGruppen, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* i) { treeGruppenClick(i); });
    connect(btnSchliessen, &QToolButton::clicked, this, &TReportPreview::reject);

    cmbZoomChange(cmbZoom->currentIndex());
    if (options.maximized) {
        // The whole screen also where no window manager maximises.
        if (QScreen* sc = screen()) setGeometry(sc->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

// Defined here, where QPrinter is a complete type, as deleting the owned printer requires.
TReportPreview::~TReportPreview() = default;

// The printer is created and prepared on first use and then kept, so choices made in the page
// setup still apply when printing follows.
QPrinter& TReportPreview::printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        preparePrinter(*m_printer, document());
    }
    return *m_printer;
}

double TReportPreview::pixelsPerMm() const {
    return m_view->scale();
}

// The common last step after a change of page, zoom or size. It is safe to call repeatedly, since
// it only derives the display from the state.
void TReportPreview::showPage() {
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    QSize vp = scrPage->viewport()->size();
    // The width of the vertical scroll bar is always set aside, whether it is showing or not.
    // Otherwise its appearance would narrow the viewport, the resize would shrink the page, the
    // bar could vanish again, and the scale would swing back and forth.
    if (m_state.zoom() == PreviewState::Zoom::PageWidth)
        vp.rwidth() =
            scrPage->width() - scrPage->verticalScrollBar()->sizeHint().width() - 2 * scrPage->frameWidth();
    m_view->setScale(m_state.pixelsPerMm(QSizeF(vp), dpi));
    // Keeps the spin box from reporting this value as if the reader had entered it.
    const QSignalBlocker block(edtSeite);
    edtSeite->setValue(m_state.page() + 1);
    lblSeiten->setText(m_state.pageText());
    btnErsteSeite->setEnabled(!m_state.atFirst());
    btnVorigeSeite->setEnabled(!m_state.atFirst());
    btnNaechsteSeite->setEnabled(!m_state.atLast());
    btnLetzteSeite->setEnabled(!m_state.atLast());
    m_view->update();
}

void TReportPreview::cmbZoomChange(int index) {
    // The combo box reports -1 when nothing is selected.
    if (index < 0 || index >= int(std::size(kZooms))) return;
    m_state.setZoom(kZooms[index].zoom, kZooms[index].percent);
    showPage();
}

// Turns the flat outline into a tree, with parents holding the path to the latest entry. For
// levels 0, 1, 1 the second entry goes below the first; the third removes the second from the path
// and becomes its sibling. After each entry the path is one longer than its level.
void TReportPreview::fillGroupTree() {
    treeGruppen->clear();
    QVector<QTreeWidgetItem*> parents;
    for (const OutlineEntry& e : m_state.document().outline) {
        // A negative level is treated as a top-level entry.
        const int level = qMax(0, e.level);
        while (parents.size() > level)
            parents.removeLast();
        QTreeWidgetItem* item =
            parents.isEmpty() ? new QTreeWidgetItem(treeGruppen) : new QTreeWidgetItem(parents.last());
        item->setText(0, e.text);
        // The zero-based page index travels with the item; treeGruppenClick reads it back from the
        // same role.
        item->setData(0, Qt::UserRole, e.page);
        while (parents.size() < level)
            parents.append(item); // a level left out: the entry stands in for it
        parents.append(item);
    }
    treeGruppen->expandAll();
}

// Scrolls back to the top because the scroll position would otherwise carry over from the page
// shown before. A page index out of range is clamped by setPage.
void TReportPreview::treeGruppenClick(QTreeWidgetItem* item) {
    if (!item) return;
    m_state.setPage(item->data(0, Qt::UserRole).toInt());
    showPage();
    scrPage->verticalScrollBar()->setValue(0);
}

void TReportPreview::btnGruppenbaumClick() {
    treeGruppen->setVisible(btnGruppenbaum->isChecked());
}

void TReportPreview::btnSuchenClick() {
    const QString needle = edtSuchen->text();
    // Trimming only decides whether there is anything to search for; the text itself is searched
    // with its spaces.
    if (needle.trimmed().isEmpty()) return;
    if (m_state.findNext(needle)) {
        lblSuche->clear();
        // Has to come before scrollToHit: the hit may be on another page, and the scroll range
        // depends on that page's size and scale.
        showPage();
        scrollToHit();
    } else {
        lblSuche->setText(QStringLiteral("Der Text \"%1\" wurde nicht gefunden.").arg(needle));
        // findNext has dropped the old hit, so a repaint is enough to remove its marker; page and
        // scale are unchanged.
        m_view->update();
    }
}

// ensureVisible takes a point and margins around it. Half the hit's size plus 40 or 60 pixels
// brings the whole hit into view with some surroundings: a hit 100 pixels wide gets a margin of 90
// on either side of its centre.
void TReportPreview::scrollToHit() {
    const auto hit = m_state.currentHit();
    if (!hit) return;
    const QRect r = m_view->itemRect(document().pages[hit->page].items[hit->item].rect);
    scrPage->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 40, r.height() / 2 + 60);
}

void TReportPreview::btnDruckenClick() {
    QPrinter& p = printer();
    // Cancelling the dialog ends here, before anything is sent.
    if (!printDialogs().print(p, m_state.pageCount(), m_state.page(), this)) return;
    const int sheets = printDocument(document(), p, m_state.page());
    statusBar()->showMessage(
        QStringLiteral("%1 Seite(n) an \"%2\" gesendet.")
            .arg(sheets)
            .arg(p.outputFormat() == QPrinter::PdfFormat ? p.outputFileName() : p.printerName()),
        8000);
}

void TReportPreview::btnDruckereinrichtungClick() {
    printDialogs().pageSetup(printer(), this);
}

void TReportPreview::btnPdfClick() {
    ui::FileRequest r;
    r.caption = QStringLiteral("Als PDF speichern");
    r.folder = QDir::homePath();
    QString base = windowTitle().trimmed();
    // Replaces characters that Windows does not allow in file names, so "Liste 1/2" is suggested
    // as "Liste 1_2.pdf". An empty title gives "Bericht.pdf".
    base.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    r.fileName = (base.isEmpty() ? QStringLiteral("Bericht") : base) + QStringLiteral(".pdf");
    r.filters = {QStringLiteral("PDF-Dateien (*.pdf)")};
    r.defaultSuffix = QStringLiteral("pdf");
    const ui::FileChoice c = ui::fileChooser().saveFile(r);
    if (!c.ok()) return;
    QString path = c.path;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    exportPdf(document(), path);
    statusBar()->showMessage(QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(path)), 8000);
}

void TReportPreview::resizeEvent(QResizeEvent* e) {
    ui::Window::resizeEvent(e);
    // A fixed percentage does not depend on the window size, so only the fitting modes need a new
    // scale.
    if (m_state.zoom() != PreviewState::Zoom::Percent) showPage();
}

bool TReportPreview::eventFilter(QObject* watched, QEvent* e) {
    if (watched == scrPage->viewport() && e->type() == QEvent::Resize &&
        m_state.zoom() != PreviewState::Zoom::Percent)
        showPage();
    // The event is passed on, so the scroll area still handles its own resize.
    return ui::Window::eventFilter(watched, e);
}

// ---- Opening -------------------------------------------------------------------------------

void showPreview(const Document& doc, const PreviewOptions& options, QWidget* opener, const QString& kind) {
    // The constructor takes the document by value, so the dialog works on its own copy and does
    // not depend on the caller's.
    ui::runModal(
        kind, [&]() -> QDialog* { return new TReportPreview(doc, options); }, opener);
}

// Renders completely before any window opens. The dialog's opener is the request's owner if that
// is a widget, otherwise the active modal dialog, otherwise the active window; it stays null if
// none of these exists.
void PreviewRunner::run(const Request& request) {
    const Document doc = render(request);
    QWidget* opener = qobject_cast<QWidget*>(request.owner.data());
    if (!opener) opener = QApplication::activeModalWidget();
    if (!opener) opener = QApplication::activeWindow();
    showPreview(doc, previewOptions(request), opener);
}

} // namespace report
