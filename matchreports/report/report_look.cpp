/*
 * Gives the report window's labels and grids their look: a coloured title bar, and a black frame
 * in place of the usual highlight on the current cell. The delegate lets the base class paint the
 * cell as if it were not selected, then draws the frame on top, so the cell's own colours stay
 * visible.
 */
#include "matchreports/report/report_look.h"

#include "platform/ui/colors.h"
#include "platform/widgets/grid.h"

#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>

namespace bericht {
namespace {

class RahmenDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        const bool aktuell = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(p, o, index);
        if (!aktuell) return;
        // The painter goes on to other cells, so pen and brush are put back afterwards.
        p->save();
        QPen stift(QColor(0, 0, 0));
        stift.setWidth(2);
        stift.setJoinStyle(Qt::MiterJoin);
        p->setPen(stift);
        p->setBrush(Qt::NoBrush);
        // A 2-pixel pen reaches 1 pixel to each side of its line; moving the line in by 1 keeps
        // the frame inside the cell.
        p->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        p->restore();
    }
};

} // namespace

void titelLeiste(QLabel* titel) {
    // Without this a label does not fill its background, and the Window colour set below would not
    // show.
    titel->setAutoFillBackground(true);
    QPalette p = titel->palette();
    p.setColor(QPalette::Window, ui::color(ui::kTitleColour));
    p.setColor(QPalette::WindowText, ui::color(ui::clWhite));
    titel->setPalette(p);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    titel->setContentsMargins(4, 2, 4, 2);
}

void aktuelleZelleAlsRahmen(widgets::Grid* grid) {
    // A view does not own its delegate; the grid as parent deletes it.
    grid->setItemDelegate(new RahmenDelegate(grid));
}

} // namespace bericht
