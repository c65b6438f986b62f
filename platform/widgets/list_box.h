#pragma once
// A list box with header sections whose entries are texts with ";"-separated parts, one part per
// section. A section of width 0 is hidden; its part is still kept and read.
//
//   auto* lst = new widgets::ListBox(this);
//   lst->setSections({{"Spiel-Nr.", 0}, {"Datum", 70}, {"Zeit", 50}, {"Heim", 211}});
//   lst->addItem("17;12.08.2006;15:00;TuS");
//   lst->part(0, 1) == "12.08.2006";  lst->setPart(0, 2, "");   // only that part changes
//   lst->setMultiSelect(true); lst->isSelected(0); lst->setSelected(0, true);
//   signals entryClicked(index), entryDoubleClicked(index), currentEntryChanged(index)
#include <QStringList>
#include <QTreeWidget>

namespace widgets {

class ListBox : public QTreeWidget {
    Q_OBJECT
public:
    struct Section {
        QString caption;
        int width = 80;
    };

    explicit ListBox(QWidget* parent = nullptr);

    void setSections(const QList<Section>& sections);
    int sectionCount() const { return int(m_sections.size()); }
    void setSectionWidth(int section, int width); // 0 hides
    int sectionWidth(int section) const;
    // Widens a section to show its widest part whole (and its caption), never narrower than
    // `minWidth`; a hidden section stays hidden. Returns the width.
    int fitSectionWidth(int section, int minWidth);
    // The width the list needs to show every section without scrolling sideways: the sections,
    // the frame and the vertical scroll bar.
    int fullWidth() const;
    void setShowHeader(bool on) { setHeaderHidden(!on); }
    // These sections share the width the others leave, their texts broken into lines that fit
    // (wrappedText) with each entry as high as its lines, and the whole text in the hint; the
    // others keep their widths.
    void setSharedSections(const QList<int>& sections);

    int count() const { return topLevelItemCount(); }
    void addItem(const QString& line);
    void insertItem(int index, const QString& line);
    void removeItem(int index);
    void clearItems() { clear(); }
    QString item(int index) const; // the whole line, parts joined with ";"
    void setItem(int index, const QString& line);
    QStringList items() const;
    QString part(int index, int part) const;
    void setPart(int index, int part, const QString& text);

    int itemIndex() const; // current entry, -1 when none
    void setItemIndex(int index);
    void setMultiSelect(bool on);
    bool isSelected(int index) const;
    void setSelected(int index, bool on);
    QList<int> selectedItemIndexes() const;
    void selectAll() override;

signals:
    void entryClicked(int index);
    void entryDoubleClicked(int index);
    void currentEntryChanged(int index);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void rewrap(); // shared sections' texts again, when their widths changed
    void fill(QTreeWidgetItem* it, const QString& line) const;
    QList<Section> m_sections;
    QList<int> m_shared;
    bool m_wrapConnected = false;
    QList<int> m_wrapWidths;
};

} // namespace widgets
