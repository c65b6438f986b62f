/*
 * Shows semicolon-separated text lines as rows of a flat tree widget. The whole line is stored
 * with the row and is the source for every read, while the cell texts are only a display that fill
 * derives from it. Changes to a line therefore go through fill, and changes to the sections refill
 * all rows. Sections marked as shared stretch with the list, and rewrap breaks their texts anew
 * when their widths change.
 */
#include "platform/widgets/list_box.h"

#include "platform/widgets/grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace widgets {

namespace {
// Holds the unsplit line on column 0, apart from the display text, which may contain added line
// breaks and lacks parts that have no section.
constexpr int kLineRole = Qt::UserRole + 1;
}

ListBox::ListBox(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // Horizontal lines between the entries. An item rule drops the style's selection colours, so
    // the selected entry names its own (also while the window is inactive).
    setStyleSheet(QStringLiteral("QTreeView::item { border-bottom: 1px solid #d0d0d0; }"
                                 "QTreeView::item:selected { background: palette(highlight);"
                                 " color: palette(highlighted-text); }"));
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it) { emit entryClicked(indexOfTopLevelItem(it)); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* it) { emit entryDoubleClicked(indexOfTopLevelItem(it)); });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* it) { emit currentEntryChanged(it ? indexOfTopLevelItem(it) : -1); });
}

// The sections are stored and the columns created before the widths are set, since setSectionWidth
// ignores indexes outside m_sections. Entries already present are then split again for the new
// columns.
void ListBox::setSections(const QList<Section>& sections) {
    m_sections = sections;
    setColumnCount(int(sections.size()));
    QStringList captions;
    for (const Section& s : sections)
        captions << s.caption;
    setHeaderLabels(captions);
    for (int i = 0; i < sections.size(); ++i)
        setSectionWidth(i, sections[i].width);
    for (int i = 0; i < count(); ++i)
        fill(topLevelItem(i), item(i));
}

void ListBox::setSectionWidth(int section, int width) {
    if (section < 0 || section >= m_sections.size()) return;
    m_sections[section].width = width;
    // A width of 0 or less hides the column but stays in m_sections, where fitSectionWidth and
    // fullWidth read it.
    setColumnHidden(section, width <= 0);
    if (width > 0) setColumnWidth(section, width);
}

int ListBox::sectionWidth(int section) const {
    return m_sections.value(section).width;
}

int ListBox::fitSectionWidth(int section, int minWidth) {
    if (section < 0 || section >= m_sections.size() || m_sections[section].width <= 0) return 0;
    // Room for the cell's padding on both sides: a style metric of 2 gives 2 * (2 + 1) + 2 = 8
    // pixels, so a text 60 pixels wide needs 68.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    int need = minWidth;
    for (int i = 0; i < count(); ++i) {
        // Measures the stored part, not the cell text, so line breaks added for a shared section
        // do not count.
        const QString t = part(i, section);
        if (!t.isEmpty()) need = qMax(need, fontMetrics().horizontalAdvance(t) + margin);
    }
    if (!isHeaderHidden()) {
        const int hm = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header());
        need = qMax(need, header()->fontMetrics().horizontalAdvance(m_sections[section].caption) + hm + 2);
    }
    setSectionWidth(section, need);
    return need;
}

int ListBox::fullWidth() const {
    // Space for the vertical scroll bar is reserved whether or not it is showing.
    int w = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    for (const Section& s : m_sections)
        w += qMax(0, s.width);
    return w;
}

// Call this after setSections, because the header is asked to stretch each listed section and must
// already have it.
void ListBox::setSharedSections(const QList<int>& sections) {
    m_shared = sections;
    header()->setStretchLastSection(false);
    for (int c : sections)
        header()->setSectionResizeMode(c, QHeaderView::Stretch);
    // A shared section's text is broken into lines at its width, so entries grow to their lines.
    setUniformRowHeights(sections.isEmpty());
    // One connection is enough for repeated calls, because the handler looks up m_shared when the
    // signal arrives. Without the flag each call would add another handler.
    if (!m_wrapConnected) {
        m_wrapConnected = true;
        connect(header(), &QHeaderView::sectionResized, this, [this](int section, int, int) {
            if (m_shared.contains(section)) rewrap();
        });
    }
    for (int i = 0; i < count(); ++i)
        fill(topLevelItem(i), item(i));
}

void ListBox::rewrap() {
    QList<int> widths;
    for (int c : std::as_const(m_shared))
        widths << columnWidth(c);
    // Both the header's signal and the delayed call from resizeEvent lead here, so equal widths
    // end the work before every row is refilled.
    if (widths == m_wrapWidths) return;
    m_wrapWidths = widths;
    for (int i = 0; i < count(); ++i)
        fill(topLevelItem(i), item(i));
}

void ListBox::resizeEvent(QResizeEvent* e) {
    QTreeWidget::resizeEvent(e);
    // The header stretches its sections later, and not always with a signal.
    if (!m_shared.isEmpty()) QTimer::singleShot(0, this, &ListBox::rewrap);
}

// Missing parts become empty cells: "17;TuS" in three sections shows "17", "TuS" and nothing.
// Parts beyond the last section are not shown but remain in the stored line. With no sections set,
// column 0 still gets the first part.
void ListBox::fill(QTreeWidgetItem* it, const QString& line) const {
    it->setData(0, kLineRole, line);
    const QStringList parts = line.split(QLatin1Char(';'));
    const int n = qMax(1, int(m_sections.size()));
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    for (int c = 0; c < n; ++c) {
        const QString t = parts.value(c);
        if (m_shared.contains(c)) {
            const int w = columnWidth(c) - margin;
            // A column no wider than its padding leaves no room to break lines, so the text is set
            // unbroken.
            it->setText(c, w > 0 ? wrappedText(t, fontMetrics(), w) : t);
            it->setToolTip(c, t);
        } else {
            it->setText(c, t);
        }
    }
}

void ListBox::addItem(const QString& line) {
    insertItem(count(), line);
}

void ListBox::insertItem(int index, const QString& line) {
    auto* it = new QTreeWidgetItem;
    fill(it, line);
    // Out-of-range positions are clamped: with 3 entries, -1 inserts at the front and 9 at the
    // end.
    insertTopLevelItem(qBound(0, index, count()), it);
}

void ListBox::removeItem(int index) {
    // Taking the item out hands its ownership to the caller, hence the delete. An invalid index
    // yields null, and deleting that does nothing.
    delete takeTopLevelItem(index);
}

QString ListBox::item(int index) const {
    const QTreeWidgetItem* it = topLevelItem(index);
    return it ? it->data(0, kLineRole).toString() : QString();
}

void ListBox::setItem(int index, const QString& line) {
    if (QTreeWidgetItem* it = topLevelItem(index)) fill(it, line);
}

QStringList ListBox::items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i);
    return out;
}

QString ListBox::part(int index, int p) const {
    return item(index).split(QLatin1Char(';')).value(p);
}

// Pads the line with empty parts up to p: setting part 3 of "17;A" to "x" gives "17;A;;x". The
// text must not contain a semicolon, or it will be read back as several parts.
void ListBox::setPart(int index, int p, const QString& text) {
    if (index < 0 || index >= count() || p < 0) return;
    QStringList parts = item(index).split(QLatin1Char(';'));
    while (parts.size() <= p)
        parts << QString();
    parts[p] = text;
    setItem(index, parts.join(QLatin1Char(';')));
}

int ListBox::itemIndex() const {
    return currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
}

// An index without an entry gives a null item, which leaves no entry current, so itemIndex then
// returns -1.
void ListBox::setItemIndex(int index) {
    QTreeWidgetItem* it = topLevelItem(index);
    setCurrentItem(it);
}

void ListBox::setMultiSelect(bool on) {
    // The desktop's rule: a plain click selects one entry, Ctrl and Shift extend.
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListBox::isSelected(int index) const {
    const QTreeWidgetItem* it = topLevelItem(index);
    return it && it->isSelected();
}

void ListBox::setSelected(int index, bool on) {
    if (QTreeWidgetItem* it = topLevelItem(index)) it->setSelected(on);
}

QList<int> ListBox::selectedItemIndexes() const {
    QList<int> out;
    for (QTreeWidgetItem* it : selectedItems())
        out << indexOfTopLevelItem(it);
    // selectedItems promises no row order, so the indexes are sorted for callers.
    std::sort(out.begin(), out.end());
    return out;
}

void ListBox::selectAll() {
    // One change of the selection, not one per entry, so a check on it sees the whole.
    if (count() == 0) return;
    // The range runs from the first cell to the last: 3 entries in 4 columns span (0, 0) to (2,
    // 3). An empty list has no such cells, hence the early return.
    const QItemSelection alle(model()->index(0, 0), model()->index(count() - 1, model()->columnCount() - 1));
    selectionModel()->select(alle, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace widgets
