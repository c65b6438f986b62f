// Guards the look of every window the program registers: each is opened offscreen at the size it
// opens with, on a 1024 x 768 screen, over data of full field length (wide letters and capital
// umlauts), and fails for every text that does not fit its control, every control that covers
// a sibling and every input box too narrow for what it holds. A new window is covered as soon as
// it is registered; the messages name the window, the control and the text. A control or a
// chart's title, legend or axis that reaches beyond its window (or the part of the window that
// holds it) fails too, and so does a grid whose columns run out of its view. Every tab page,
// every page of a window with pages and every panel a button shows is switched to and checked
// the same way; the wizard's later pages and the master-data editor's other pages are reached
// through their buttons. Tab, pressed through every window as it opens, reaches each of its
// inputs once and never goes back up or left of the input it comes from.
#include "core/competition/loaded_competition.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/init.h"
#include "core/shared_routines.h"
#include "platform/db/sql.h"
#include "platform/ui/application.h"
#include "platform/ui/prompt.h"
#include "platform/ui/tab_order.h"
#include "platform/ui/window.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"
#include "results/entry/entry_window.h"
#include "schedule/wizard/wizard_window.h"
#include "shell/main_window.h"
#include "shell/window_table.h"
#include "tests/support/controls.h"
#include "tests/support/cup_builder.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"
#include "tests/support/window_kinds.h"
#include "tests/support/window_walk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <memory>

using testsupport::everyPage;
using testsupport::everyPanel;
using testsupport::insideComposite;
using testsupport::isComposite;
using testsupport::Look;
using testsupport::plainCaption;
using testsupport::TempProgramFolder;

namespace {

// Names of full field length (30): a long German club name with capital umlauts and wide
// letters, each a little different.
QString langerName(int i, int length = 30) {
    QString s = QStringLiteral("SpVgg Übach-Mönchengladbach W") + QString::number(i % 10);
    return s.left(length);
}

// A club's name of full field length in the widest capitals; it sorts after every other.
QString breitesterName() {
    return QStringLiteral("WÜMME-MÖWEN WORMS-MÖMBRIS 1923");
}

using testsupport::sql;

// A player's name and first name of full field length (30 and 20).
QString langerSpieler(int i) {
    return (QStringLiteral("Müller-Lüdenscheidt-Wöhrm") + QString::number(1000 + i)).left(30);
}
QString langerVorname(int i) {
    return (QStringLiteral("Hans-Wilhelm Maxim") + QString::number(10 + i % 90)).left(20);
}
// The association's name of full field length (60).
QString langerVerband() {
    return QStringLiteral("Württembergischer Fußball-Verband Bezirk Rems-Murr-Mömpelg")
        .leftJustified(60, u'W');
}

// Every name the windows show, lengthened to the field's full length: the clubs', the
// competition's, the association's, a referee's, and two players of full length in every club's
// register.
void lengthenNames(int plan) {
    db::Query q({{StammVerz, QStringLiteral("Vereine")}}, QStringLiteral("SELECT VLfdNr FROM Vereine"));
    q.open();
    QList<int> nummern;
    for (; !q.eof(); q.next())
        nummern << q.asInt(QStringLiteral("VLfdNr"));
    for (int n : nummern) {
        if (n == 1) continue; // the placeholder club keeps its name
        sql(StammVerz, QStringLiteral("Vereine"),
            QStringLiteral("UPDATE Vereine SET VereinName = ? WHERE VLfdNr = ?"), {langerName(n), n});
        sql(SpielplanVerz, QStringLiteral("StVereine"),
            QStringLiteral("UPDATE StVereine SET Name = ? WHERE StammNr = ?"), {langerName(n), n});
    }
    sql(SpielplanVerz, QStringLiteral("PlanID"),
        QStringLiteral("UPDATE PlanID SET Bezeichnung = ? WHERE IDNr = ?"), {langerName(0), plan});
    // Results of two digits on each side, the widest a league's score shows.
    sql(SpielplanVerz, QStringLiteral("Spielplan"),
        QStringLiteral("UPDATE Spielplan SET ToreV1 = ToreV1 + 10, ToreV2 = ToreV2 + 10 "
                       "WHERE PlanID = ? AND ToreV1 >= 0 AND ToreV2 >= 0"),
        {plan});
    const int verband = testsupport::appendRow(StammVerz, QStringLiteral("Verband"),
                                               {{QStringLiteral("VERBAND"), langerVerband()}});
    sql(StammVerz, QStringLiteral("Vereine"), QStringLiteral("UPDATE Vereine SET VVerband = ?"), {verband});
    // A referee of full-length names on every game.
    const int schiri = testsupport::appendRow(
        StammVerz, QStringLiteral("Schiri"),
        {{QStringLiteral("SRName"), langerSpieler(99)}, {QStringLiteral("SRVorname"), langerVorname(99)}});
    sql(SpielplanVerz, QStringLiteral("Spielplan"),
        QStringLiteral("UPDATE Spielplan SET SchiriNr = ? WHERE PlanID = ?"), {schiri, plan});
    db::Query v({{SpielplanVerz, QStringLiteral("StVereine")}},
                QStringLiteral("SELECT StaffNr, StammNr FROM StVereine WHERE PlanID = ?"), {plan});
    v.open();
    QList<QPair<int, int>> positionen;
    for (; !v.eof(); v.next())
        positionen << qMakePair(v.asInt(QStringLiteral("StaffNr")), v.asInt(QStringLiteral("StammNr")));
    int i = 0;
    for (const auto& [staffNr, stammNr] : std::as_const(positionen))
        for (int k = 0; k < 2; ++k, ++i)
            testsupport::registerPlayer(plan, staffNr, stammNr, langerSpieler(i), langerVorname(i));
}

// ---- The checks ------------------------------------------------------------------------------

QString describe(const QWidget* w, const QString& text = QString()) {
    QString s = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) s += QStringLiteral(" \"") + w->objectName() + QLatin1Char('"');
    // An unnamed button is known by its caption.
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && w->objectName().isEmpty() && text.isEmpty())
        s += QStringLiteral(" \"") + b->text() + QLatin1Char('"');
    if (!text.isEmpty()) s += QStringLiteral(" with text \"") + text.left(60) + QLatin1Char('"');
    return s;
}

int widest(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = qMax(w, fm.horizontalAdvance(line));
    return w;
}

class Checker {
public:
    explicit Checker(QWidget* window, const QWidget* floating = nullptr)
        : m_window(window), m_floating(floating) {}
    QStringList failures;

    void run() { walk(m_window); }

private:
    QWidget* m_window;
    // A panel shown over the window's controls (as its button shows it) may cover them.
    const QWidget* m_floating;

    void fail(const QWidget* w, const QString& text, const QString& what) {
        failures << describe(w, text) + QStringLiteral(": ") + what;
    }

    bool shown(const QWidget* w) const { return w->isVisibleTo(m_window) && !w->isWindow(); }

    void walk(QWidget* parent) {
        QList<QWidget*> kids;
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o);
                w && shown(w) && !qobject_cast<QMenu*>(w) &&
                (w->geometry().isEmpty() || w->geometry().intersects(parent->rect())))
                kids << w;
        overlaps(kids);
        for (QWidget* w : std::as_const(kids)) {
            inside(parent, w);
            check(w);
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                if (area->widget()) walk(area->widget());
            } else if (!isComposite(w)) {
                walk(w);
            }
        }
    }

    // Decoration that lets clicks through (a shadow under its dot) may lie over other widgets.
    void overlaps(const QList<QWidget*>& all) {
        QList<QWidget*> kids;
        for (QWidget* w : all)
            if (!w->testAttribute(Qt::WA_TransparentForMouseEvents) && w != m_floating) kids << w;
        for (int i = 0; i < kids.size(); ++i)
            for (int j = i + 1; j < kids.size(); ++j) {
                const QRect a = kids[i]->geometry(), b = kids[j]->geometry();
                if (a.isEmpty() || b.isEmpty() || !a.intersects(b)) continue;
                const QRect c = a.intersected(b);
                failures << describe(kids[i]) + QStringLiteral(" and ") + describe(kids[j]) +
                                QStringLiteral(" overlap by %1 x %2 px").arg(c.width()).arg(c.height());
            }
    }

    // What reaches beyond its parent is cut off there: a scroll area's contents lie in the
    // scrolled widget, whose own children must lie within it.
    void inside(const QWidget* parent, const QWidget* w) {
        const QRect g = w->geometry();
        if (g.isEmpty() || parent->rect().contains(g)) return;
        const QRect in = g.intersected(parent->rect());
        // Wholly outside, it is not seen at all: the body of a folded panel below its title.
        if (in.isEmpty()) return;
        const QString wo = parent == m_window ? QStringLiteral("the window") : describe(parent);
        fail(w, QString(),
             QStringLiteral(
                 "lies outside %1: %2 x %3 px at (%4, %5), of which %6 x %7 px are within %8 x %9 px")
                 .arg(wo)
                 .arg(g.width())
                 .arg(g.height())
                 .arg(g.x())
                 .arg(g.y())
                 .arg(in.width())
                 .arg(in.height())
                 .arg(parent->width())
                 .arg(parent->height()));
    }

    // A chart's title, legend, axes and plot lie within the view that shows it, and none of its
    // texts is cut short to "...".
    void graphics(QGraphicsView* v) {
        if (!v->scene()) return;
        const QRect sichtbar = v->viewport()->rect();
        for (QGraphicsItem* item : v->scene()->items()) {
            if (!item->isVisible() || item->opacity() <= 0) continue;
            QString gezeigt;
            if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item)) gezeigt = t->text();
            if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) gezeigt = t->toPlainText();
            if (gezeigt.endsWith(QStringLiteral("..."))) {
                fail(v, gezeigt, QStringLiteral("a text of the chart is cut short"));
                return;
            }
            QRectF b = item->sceneBoundingRect();
            // Of a part clipped by the chart (a series in its plot area) only the clipped shape shows.
            if (item->isClipped()) b &= item->mapToScene(item->clipPath().boundingRect()).boundingRect();
            if (b.isEmpty()) continue;
            const QRect r = v->mapFromScene(b).boundingRect();
            if (sichtbar.adjusted(-2, -2, 2, 2).contains(r)) continue;
            QString text;
            if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item)) text = t->text();
            if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) text = t->toPlainText();
            fail(v, text,
                 QStringLiteral(
                     "a drawn part lies outside the view: %1 x %2 px at (%3, %4), the view shows %5 x %6 px")
                     .arg(r.width())
                     .arg(r.height())
                     .arg(r.x())
                     .arg(r.y())
                     .arg(sichtbar.width())
                     .arg(sichtbar.height()));
            return; // one message per chart
        }
    }

    void check(QWidget* w) {
        if (auto* g = qobject_cast<QGraphicsView*>(w)) return graphics(g);
        if (auto* l = qobject_cast<QLabel*>(w)) return label(l);
        if (auto* b = qobject_cast<QCheckBox*>(w)) return fits(b, b->text(), b->sizeHint().width());
        if (auto* b = qobject_cast<QRadioButton*>(w)) return fits(b, b->text(), b->sizeHint().width());
        if (auto* b = qobject_cast<QPushButton*>(w)) return pushButton(b);
        if (auto* b = qobject_cast<QToolButton*>(w)) {
            if (b->toolButtonStyle() != Qt::ToolButtonIconOnly && !b->text().isEmpty())
                fits(b, b->text(), b->sizeHint().width() - 2);
            return;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return drawnButton(b);
        if (auto* t = qobject_cast<QTabBar*>(w)) return tabs(t);
        if (auto* t = qobject_cast<QToolBar*>(w)) {
            // A tool bar too narrow for its buttons hides them behind its extension button.
            for (QObject* o : t->children())
                if (auto* ext = qobject_cast<QToolButton*>(o);
                    ext && ext->objectName() == QLatin1String("qt_toolbar_ext_button") && ext->isVisibleTo(t))
                    fail(t, QString(),
                         QStringLiteral("hides buttons behind its extension button (too narrow)"));
            return;
        }
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) return view(v);
        if (auto* sb = qobject_cast<QStatusBar*>(w)) return statusLine(sb);
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (!g->title().isEmpty())
                fits(g, g->title(), QFontMetrics(g->font()).horizontalAdvance(plainCaption(g->title())) + 16);
        }
        if (auto* e = qobject_cast<QLineEdit*>(w)) return lineEdit(e);
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) return box(c, 10, 24);
        if (auto* c = qobject_cast<QComboBox*>(w); c && !c->currentText().isEmpty()) return combo(c);
        if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return box(s, 10, 20);
    }

    // A status line's message: wrapped in a window of ours (its bar wraps it), else on one line.
    void statusLine(QStatusBar* sb) {
        const QString m = sb->currentMessage();
        if (m.isEmpty()) return;
        const QFontMetrics fm(sb->font());
        const QRect innen = sb->rect().adjusted(6, 2, -6, -2);
        const QRect noetig = qobject_cast<ui::Window*>(sb->parentWidget())
                                 ? fm.boundingRect(QRect(0, 0, innen.width(), 10000), Qt::TextWordWrap, m)
                                 : QRect(0, 0, fm.horizontalAdvance(m), fm.height());
        if (noetig.width() > innen.width() || noetig.height() > innen.height())
            fail(sb, m,
                 QStringLiteral("the message needs %1 x %2 px, the status line shows %3 x %4 px")
                     .arg(noetig.width())
                     .arg(noetig.height())
                     .arg(innen.width())
                     .arg(innen.height()));
    }

    void fits(QWidget* w, const QString& text, int needed) {
        if (needed > w->width())
            fail(w, plainCaption(text), QStringLiteral("needs %1 px, has %2 px").arg(needed).arg(w->width()));
        const int h = QFontMetrics(w->font()).height();
        if (!text.isEmpty() && h > w->height())
            fail(w, plainCaption(text),
                 QStringLiteral("needs %1 px height, has %2 px").arg(h).arg(w->height()));
    }

    void label(QLabel* l) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return;
        const QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const QFontMetrics fm(l->font());
        if (Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText) {
            QTextDocument d;
            d.setDefaultFont(l->font());
            d.setDocumentMargin(0);
            d.setHtml(l->text());
            if (l->wordWrap()) d.setTextWidth(cr.width());
            const QSizeF s = d.size();
            if (s.width() > cr.width() + 1 || s.height() > cr.height() + 1)
                fail(l, d.toPlainText(),
                     QStringLiteral("needs %1 x %2 px, has %3 x %4 px")
                         .arg(qCeil(s.width()))
                         .arg(qCeil(s.height()))
                         .arg(cr.width())
                         .arg(cr.height()));
            return;
        }
        const QString t = l->text();
        if (l->wordWrap()) {
            const int need = l->heightForWidth(l->width());
            if (need > l->height())
                fail(l, t,
                     QStringLiteral("needs %1 px height (wrapped), has %2 px").arg(need).arg(l->height()));
            return;
        }
        // A label with a buddy shows its "&" as the shortcut's underline; any other label shows
        // it as it is.
        const QString shown = l->buddy() ? plainCaption(t) : t;
        const int needW = widest(fm, shown) + l->indent() * (l->indent() > 0 ? 1 : 0);
        const int needH = fm.height() * int(shown.count(QLatin1Char('\n')) + 1);
        if (needW > cr.width() || needH > cr.height())
            fail(l, shown,
                 QStringLiteral("needs %1 x %2 px, has %3 x %4 px")
                     .arg(needW)
                     .arg(needH)
                     .arg(cr.width())
                     .arg(cr.height()));
    }

    // Buttons drawn by us wrap their caption at spaces, inside 4 px (and a shadow of 2 px).
    void drawnButton(QAbstractButton* b) {
        const QString t = plainCaption(b->text());
        if (t.isEmpty()) return;
        const QFontMetrics fm(b->font());
        const int width = b->width() - 10;
        int word = 0;
        for (const QString& part : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            word = qMax(word, fm.horizontalAdvance(part));
        const int h =
            fm.boundingRect(QRect(0, 0, width, 10000), Qt::AlignHCenter | Qt::TextWordWrap, t).height();
        if (word > width || h > b->height() - 6)
            fail(b, t,
                 QStringLiteral("needs %1 x %2 px (wrapped), has %3 x %4 px")
                     .arg(word + 10)
                     .arg(h + 6)
                     .arg(b->width())
                     .arg(b->height()));
    }

    void pushButton(QPushButton* b) {
        const QString t = plainCaption(b->text());
        if (t.isEmpty()) return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        opt.features = b->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        int need = widest(QFontMetrics(b->font()), t);
        if (!b->icon().isNull()) need += b->iconSize().width() + 4;
        if (need > contents.width())
            fail(b, t,
                 QStringLiteral("needs %1 px inside the frame, has %2 px").arg(need).arg(contents.width()));
        const int h = QFontMetrics(b->font()).height() * int(t.count(QLatin1Char('\n')) + 1);
        if (h > contents.height())
            fail(b, t, QStringLiteral("needs %1 px height, has %2 px").arg(h).arg(contents.height()));
    }

    void tabs(QTabBar* t) {
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i)) continue;
            const QRect r = t->tabRect(i);
            const QString text = plainCaption(t->tabText(i));
            const int need = QFontMetrics(t->font()).horizontalAdvance(text) + 8;
            if (need > r.width())
                fail(t, text, QStringLiteral("tab needs %1 px, has %2 px").arg(need).arg(r.width()));
            else if (!t->rect().contains(r))
                fail(t, text, QStringLiteral("tab lies outside its bar"));
        }
    }

    void view(QAbstractItemView* v) {
        QAbstractItemModel* m = v->model();
        if (!m) return;
        auto* table = qobject_cast<QTableView*>(v);
        auto* tree = qobject_cast<QTreeView*>(v);
        QHeaderView* header = table ? table->horizontalHeader() : tree ? tree->header() : nullptr;
        const int margin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        const int cols = m->columnCount();
        if (header && !header->isHidden()) {
            const int hm = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int c = 0; c < cols; ++c) {
                if (header->isSectionHidden(c) || header->sectionSize(c) <= 0) continue;
                const QString text = m->headerData(c, Qt::Horizontal).toString();
                if (text.isEmpty()) continue;
                QFont f = header->font();
                if (const QVariant hf = m->headerData(c, Qt::Horizontal, Qt::FontRole); hf.isValid())
                    f = hf.value<QFont>();
                const int need = widest(QFontMetrics(f), text) + hm;
                if (need > header->sectionSize(c))
                    fail(v, text,
                         QStringLiteral("column heading %1 needs %2 px, has %3 px")
                             .arg(c)
                             .arg(need)
                             .arg(header->sectionSize(c)));
            }
        }
        // A grid shows all its columns: what runs out of the view is only found by scrolling.
        if (header && (table || tree) && (!header->isHidden() || m->rowCount() > 0)) {
            int length = 0;
            for (int c = 0; c < cols; ++c)
                if (!header->isSectionHidden(c)) length += header->sectionSize(c);
            const int room = v->viewport()->width();
            if (length > room && v->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                fail(v, QString(),
                     QStringLiteral("its columns need %1 px, the view shows %2 px (columns run out of view)")
                         .arg(length)
                         .arg(room));
            else if (length > room)
                fail(v, QString(),
                     QStringLiteral("its columns need %1 px, the view shows %2 px (columns are cut off)")
                         .arg(length)
                         .arg(room));
        }
        // One failure per column: its widest text that does not fit.
        QHash<int, QPair<int, QString>> wide; // column -> (needed, text)
        QHash<int, int> haves;
        const int rows = qMin(m->rowCount(), 60);
        for (int r = 0; r < rows; ++r) {
            if (table && table->isRowHidden(r)) continue;
            for (int c = 0; c < cols; ++c) {
                if (table && (table->isColumnHidden(c) || table->columnWidth(c) <= 0)) continue;
                if (tree && (tree->isColumnHidden(c) || tree->columnWidth(c) <= 0)) continue;
                const QModelIndex i = m->index(r, c);
                const QString text = i.data(Qt::DisplayRole).toString();
                if (text.trimmed().isEmpty()) continue;
                QFont f = v->font();
                if (const QVariant fv = i.data(Qt::FontRole); fv.isValid()) f = fv.value<QFont>();
                const QFontMetrics fm(f);
                const QRect cell = v->visualRect(i);
                if (cell.isEmpty()) continue;
                int need = widest(fm, text) + margin;
                if (!i.data(Qt::DecorationRole).isNull())
                    need += v->iconSize().width() > 0 ? v->iconSize().width() : 16;
                // A folder path has no length the tables limit: shortened in its middle, it is
                // whole in the hint over it. Any other text shows whole.
                if (i.data(Qt::ToolTipRole).toString() == text && v->textElideMode() == Qt::ElideMiddle)
                    continue;
                if (table && table->columnSpan(r, c) > 1) continue;
                // What the view shows of the cell: its part left of the view's right edge.
                const int have =
                    qobject_cast<QListView*>(v)
                        ? v->viewport()->width()
                        : qMax(0, qMin(cell.right() + 1, v->viewport()->width()) - qMax(cell.left(), 0));
                if (need > have && need - have > wide.value(c).first - haves.value(c)) {
                    wide[c] = {need, text};
                    haves[c] = have;
                }
                const int needH = fm.height() * int(text.count(QLatin1Char('\n')) + 1);
                if (needH > cell.height())
                    fail(v, text,
                         QStringLiteral("row %1 needs %2 px height for its font, has %3 px")
                             .arg(r)
                             .arg(needH)
                             .arg(cell.height()));
            }
        }
        for (auto it = wide.cbegin(); it != wide.cend(); ++it)
            fail(v, it.value().second,
                 QStringLiteral("cells of column %1 need %2 px, have %3 px")
                     .arg(it.key())
                     .arg(it.value().first)
                     .arg(haves.value(it.key())));
    }

    // A selection box shows its chosen entry whole in its text field, beside its icon.
    void combo(QComboBox* c) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.currentText = c->currentText();
        opt.currentIcon = c->itemIcon(c->currentIndex());
        opt.iconSize = c->iconSize();
        const QRect feld =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        int need = QFontMetrics(c->font()).horizontalAdvance(c->currentText());
        if (!opt.currentIcon.isNull()) need += c->iconSize().width() + 4;
        if (need > feld.width())
            fail(c, c->currentText(),
                 QStringLiteral("needs %1 px for its entry, its text field has %2 px")
                     .arg(need)
                     .arg(feld.width()));
    }

    void lineEdit(QLineEdit* e) {
        int chars = 10;
        if (e->maxLength() < chars) chars = e->maxLength();
        if (qobject_cast<widgets::TimeEdit*>(e)) chars = 5;
        int extra = 0;
        if (qobject_cast<widgets::DateEdit*>(e)) extra = 20; // the calendar button inside
        box(e, chars, 6 + extra);
        // What the box holds shows whole, from its first letter to its last.
        const QString t = e->displayText();
        if (t.isEmpty()) return;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        const QRect innen = e->style()
                                ->subElementRect(QStyle::SE_LineEditContents, &opt, e)
                                .marginsRemoved(e->textMargins())
                                .adjusted(2, 0, -2, 0); // the box's own margin beside its text
        const int need = QFontMetrics(e->font()).horizontalAdvance(t);
        if (need > innen.width())
            fail(e, t,
                 QStringLiteral("needs %1 px for its text, shows %2 px of it").arg(need).arg(innen.width()));
    }

    void box(QWidget* e, int chars, int frame) {
        const int need = QFontMetrics(e->font()).horizontalAdvance(QString(chars, QLatin1Char('0'))) + frame;
        if (need > e->width())
            fail(e, QString(),
                 QStringLiteral("input box for %1 characters needs %2 px, has %3 px")
                     .arg(chars)
                     .arg(need)
                     .arg(e->width()));
    }
};

// ---- The windows -------------------------------------------------------------------------------

// Buttons that show the window's contents another way (the cross table's modes), by caption:
// each view is checked as a page is.
const QHash<QString, QStringList>& ansichten() {
    static const QHash<QString, QStringList> h{
        {QStringLiteral("TErgTabMatrix"),
         {QStringLiteral("Spieltag"), QStringLiteral("Datum"), QStringLiteral("Schiedsrichter"),
          QStringLiteral("Ergebnis oder Datum")}},
    };
    return h;
}

// A window of the table (or the main window), over a competition of full-length names, shown.
std::unique_ptr<QWidget> openWindow(const QString& kind) {
    int plan = 0;
    if (windowkinds::isCupWindow(kind)) {
        plan = testsupport::CupBuilder(8).build();
    } else {
        plan = testsupport::LeagueBuilder(6).roundRobin().playUpTo(3).build();
    }
    lengthenNames(plan);
    if (!windowkinds::isCupWindow(kind)) {
        // Loaded as the main window loads it: the days with results and their standings, so
        // that the views show the long names.
        testsupport::loadLeague(plan);
        ErgSpieltageErmitteln();
        TabelleBerechnen(plan, 1, LetzterErgSpieltag);
    }
    StaffelVereineLaden();

    std::unique_ptr<QWidget> w = windowkinds::create(kind);
    if (!w) return w;
    testsupport::showWindow(w.get());
    QCoreApplication::processEvents();
    return w;
}

// ---- The tab order -------------------------------------------------------------------------------

// A choice among exclusive buttons (radio buttons, a group of toggles) is one stop: the chosen
// one; arrows move within.
bool otherChoiceIsTheStop(const QWidget* w) {
    auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || !b->isCheckable() || b->isChecked()) return false;
    if (QButtonGroup* g = b->group(); g && g->exclusive()) return g->checkedButton() != nullptr;
    if (!b->autoExclusive() || !b->parentWidget()) return false;
    for (auto* s : b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (s != b && s->autoExclusive() && s->isChecked()) return true;
    return false;
}

// Whether some of `w` is in sight within its parents (a closed panel cuts its controls off); a
// scroll area's contents count as seen.
bool inSight(const QWidget* w, const QWidget* window) {
    QRect r = w->rect();
    for (const QWidget* c = w; c != window; c = c->parentWidget()) {
        const QWidget* p = c->parentWidget();
        if (!p) return true;
        r.translate(c->pos());
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            area && area->viewport() == p)
            r = p->rect();
        r &= p->rect();
        if (r.isEmpty()) return false;
    }
    return true;
}

// The inputs Tab can reach in `window` now: shown and in sight, enabled, taking focus by Tab, no
// part of another control.
QList<QWidget*> tabInputs(QWidget* window) {
    QList<QWidget*> r;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisibleTo(window) && w->isEnabled() &&
            (!w->focusProxy() || (w->isAncestorOf(w->focusProxy()) && isComposite(w))) &&
            (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !insideComposite(w, window) &&
            !otherChoiceIsTheStop(w) && inSight(w, window))
            r << w;
    return r;
}

QWidget* inputHolding(QWidget* focus, const QList<QWidget*>& inputs) {
    QWidget* best = nullptr;
    for (QWidget* w : inputs)
        if ((w == focus || w->isAncestorOf(focus)) && (!best || best->isAncestorOf(w))) best = w;
    return best;
}

QRect placeIn(const QWidget* w, const QWidget* window) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Presses Tab through the window from its focused input round to it again; the failures name
// the inputs Tab never reached and every step that goes back up or left.
QStringList tabFailures(QWidget* window) {
    QStringList failures;
    // Grids and multi-line boxes keep Tab for their cells and text; Tab leaves them here as it
    // does every other control, so that the walk goes on.
    for (auto* v : window->findChildren<QAbstractItemView*>())
        v->setTabKeyNavigation(false);
    for (auto* t : window->findChildren<QTextEdit*>())
        t->setTabChangesFocus(true);
    for (auto* t : window->findChildren<QPlainTextEdit*>())
        t->setTabChangesFocus(true);
    const QList<QWidget*> inputs = tabInputs(window);
    if (inputs.isEmpty()) return failures;
    QList<QWidget*> stops;
    for (int n = 0; n < 2 * inputs.size() + 2; ++n) {
        QWidget* f = QApplication::focusWidget();
        QWidget* vorher = f ? inputHolding(f, inputs) : nullptr;
        QTest::keyClick(f && f->window() == window ? f : window, Qt::Key_Tab);
        // A grid's open cell editor keeps Tab for the next cell: the user closes it with Esc and
        // presses Tab again.
        if (QWidget* g = QApplication::focusWidget();
            vorher && g && g != vorher && inputHolding(g, inputs) == vorher) {
            QTest::keyClick(g, Qt::Key_Escape);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QWidget* here = inputHolding(QApplication::focusWidget(), inputs);
        if (!here) {
            failures << QStringLiteral("Tab left the window's inputs after %1")
                            .arg(stops.isEmpty() ? QStringLiteral("the start") : describe(stops.last()));
            return failures;
        }
        if (!stops.isEmpty() && here == stops.first()) break;
        if (stops.contains(here)) {
            failures
                << QStringLiteral("Tab comes back to %1 before reaching every input").arg(describe(here));
            return failures;
        }
        stops << here;
    }
    for (QWidget* w : inputs)
        if (!stops.contains(w)) failures << describe(w) + QStringLiteral(": never reached by Tab");
    // Round the cycle exactly one step goes back: from the last input to the first.
    QStringList zurueck;
    for (int i = 0; i < stops.size(); ++i) {
        QWidget* von = stops[i];
        QWidget* nach = stops[(i + 1) % stops.size()];
        const QRect a = placeIn(von, window), b = placeIn(nach, window);
        const int overlap = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top());
        const bool sameRow = overlap >= qMin(a.height(), b.height()) / 2;
        const bool backUp = b.bottom() <= a.top() && b.left() < a.right();
        const bool backLeft = sameRow && b.right() <= a.left();
        if (backUp || backLeft)
            zurueck << QStringLiteral("Tab goes from %1 back %2 to %3")
                           .arg(describe(von), backUp ? QStringLiteral("up") : QStringLiteral("left"),
                                describe(nach));
    }
    if (zurueck.size() > 1) failures += zurueck;
    return failures;
}

} // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    // A window larger than the main window it opens over keeps the main window's menu bar in
    // sight, and stays on the screen.
    void windowsLeaveTheMenuBarInSight() {
        QMainWindow haupt;
        haupt.menuBar()->addMenu(QStringLiteral("Datei"));
        haupt.setGeometry(0, 0, 400, 300);
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        const int unter = haupt.menuBar()->mapToGlobal(QPoint(0, haupt.menuBar()->height())).y();
        ui::Window w(&haupt);
        w.resize(800, 579);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY2(w.frameGeometry().top() >= unter,
                 qPrintable(
                     QStringLiteral("top %1, menu bar ends at %2").arg(w.frameGeometry().top()).arg(unter)));
        QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry()));
        // A window placed on purpose keeps its place.
        ui::Window fest(&haupt);
        fest.resize(300, 200);
        fest.move(0, 0);
        fest.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fest));
        QCOMPARE(fest.frameGeometry().topLeft(), QPoint(0, 0));
    }

    // A window opened from a window over the main window (a match report from the appearance
    // list) sits where it sits when opened from the main window.
    void aWindowSitsAlikeFromEveryOpener() {
        QMainWindow haupt;
        haupt.menuBar()->addMenu(QStringLiteral("Datei"));
        haupt.setGeometry(0, 0, 400, 300);
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        QPoint direkt;
        {
            ui::Window w(&haupt);
            w.resize(800, 579);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            direkt = w.frameGeometry().topLeft();
        }
        ui::Window liste(&haupt);
        liste.resize(600, 400);
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        ui::Window w(&liste);
        w.resize(800, 579);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.frameGeometry().topLeft(), direkt);
    }

    void initTestCase() { shell::registerWindows(); }

    void everyWindowShowsItsTextsWhole_data() {
        QTest::addColumn<QString>("kind");
        for (const QString& k : windowkinds::all())
            QTest::newRow(qPrintable(k)) << k;
    }

    void everyWindowShowsItsTextsWhole() {
        QFETCH(QString, kind);
        TempProgramFolder folder;
        windowkinds::AcceptingPrompt prompt;

        std::unique_ptr<QWidget> w = openWindow(kind);
        QVERIFY(w);
        if (!w->isVisible())
            QSKIP(qPrintable(QStringLiteral("the window closed itself on this data: ") +
                             prompt.asked.join(QStringLiteral(" / "))));

        // For looking at a window: ZELTRA_GRAB_DIR=/tmp/x saves each window as a picture there.
        if (const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !dir.isEmpty())
            w->grab().save(dir + QLatin1Char('/') + kind + QStringLiteral(".png"));
        Checker c(w.get());
        c.run();
        const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR");
        const Look look = [&](const QString& where, const QWidget* floating) {
            if (!dir.isEmpty())
                w->grab().save(
                    dir + QLatin1Char('/') + kind + QLatin1Char('_') +
                    QString(where).remove(QLatin1Char('"')).replace(QLatin1Char(' '), QLatin1Char('_')) +
                    QStringLiteral(".png"));
            Checker in(w.get(), floating);
            in.run();
            for (const QString& f : std::as_const(in.failures))
                c.failures << where + QStringLiteral(": ") + f;
        };
        QList<QWidget*> done;
        everyPage(w.get(), QString(), done, look);
        everyPanel(w.get(), look);
        // A message of three lines grows the status line: nothing slides under a floating panel.
        if (auto* fenster = qobject_cast<ui::Window*>(w.get()); fenster && fenster->hasStatusBar()) {
            QStatusBar* sb = fenster->statusBar();
            const QFontMetrics fm(sb->font());
            QString meldung;
            while (fm.horizontalAdvance(meldung) < 5 * sb->width() / 2)
                meldung += QStringLiteral("Übernommene Ergebnisse wurden angepaßt. ");
            sb->showMessage(meldung.trimmed());
            QCoreApplication::processEvents();
            look(QStringLiteral("status message of three lines"), nullptr);
            sb->clearMessage();
            QCoreApplication::processEvents();
        }
        for (const QString& text : ansichten().value(kind)) {
            QPushButton* knopf = nullptr;
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (plainCaption(b->text()) == text) knopf = b;
            if (!knopf) {
                c.failures << QStringLiteral("no button \"") + text + QStringLiteral("\" to switch the view");
                continue;
            }
            testsupport::click(knopf);
            QCoreApplication::processEvents();
            look(QStringLiteral("view \"") + text + QLatin1Char('"'), nullptr);
        }
        const QRect screen = w->screen()->availableGeometry();
        if (w->width() > screen.width() || w->height() > screen.height())
            c.failures << QStringLiteral("the window is %1 x %2 px, larger than the screen of %3 x %4 px")
                              .arg(w->width())
                              .arg(w->height())
                              .arg(screen.width())
                              .arg(screen.height());
        if (!c.failures.isEmpty()) {
            const QString title = kind + QStringLiteral(" (\"") + w->windowTitle() + QStringLiteral("\", ") +
                                  QString::number(w->width()) + QLatin1Char('x') +
                                  QString::number(w->height()) + QStringLiteral("):\n  ");
            QFAIL(qPrintable(title + c.failures.join(QStringLiteral("\n  "))));
        }
    }

    // Every window's tab chain follows the order the user sees its inputs in, on every tab page
    // and page of pages.
    void everyWindowTabsInTheOrderSeen_data() { everyWindowShowsItsTextsWhole_data(); }

    void everyWindowTabsInTheOrderSeen() {
        QFETCH(QString, kind);
        TempProgramFolder folder;
        windowkinds::AcceptingPrompt prompt;
        std::unique_ptr<QWidget> w = openWindow(kind);
        QVERIFY(w);
        if (!w->isVisible())
            QSKIP(qPrintable(QStringLiteral("the window closed itself on this data: ") +
                             prompt.asked.join(QStringLiteral(" / "))));
        QStringList failures = tabFailures(w.get());
        QList<QWidget*> done;
        everyPage(w.get(), QString(), done, [&](const QString& where, const QWidget*) {
            for (const QString& f : tabFailures(w.get()))
                failures << where + QStringLiteral(": ") + f;
        });
        if (!failures.isEmpty())
            QFAIL(qPrintable(kind + QStringLiteral(" (\"") + w->windowTitle() + QStringLiteral("\"):\n  ") +
                             failures.join(QStringLiteral("\n  "))));
    }

    // The wizard's pages behind its first one, reached as the user reaches them, over clubs and a
    // competition of full-length names.
    void wizardPagesShowTheirTextsWhole_data() {
        QTest::addColumn<bool>("pokal");
        QTest::newRow("Liga") << false;
        QTest::newRow("Pokal") << true;
    }

    void wizardPagesShowTheirTextsWhole() {
        QFETCH(bool, pokal);
        TempProgramFolder folder;
        // Confirms every question, the check of the set-up page's choices too.
        struct YesPrompt : windowkinds::AcceptingPrompt {
            ui::Button ask(const ui::PromptRequest& r) override {
                asked << r.text;
                return (r.buttons & ui::Yes) ? ui::Yes : ui::Ok;
            }
        } prompt;
        lengthenNames(testsupport::LeagueBuilder(6).roundRobin().build());

        TfrmErstStart w;
        testsupport::showWindow(&w);
        QStringList failures;
        const auto page = [&](QWidget* sheet, const QString& name) {
            QCoreApplication::processEvents();
            if (w.PageControl1->currentWidget() != sheet) {
                failures << name + QStringLiteral(": the page was not reached");
                return;
            }
            if (const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !dir.isEmpty())
                w.grab().save(dir + QStringLiteral("/TfrmErstStart_") +
                              QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char('_') + name +
                              QStringLiteral(".png"));
            Checker c(&w);
            c.run();
            for (const QString& f : std::as_const(c.failures))
                failures << name + QStringLiteral(": ") + f;
        };
        if (pokal) testsupport::click(w.RadioButton2);
        testsupport::typeOver(w.EdBezeichnung, langerName(0));
        testsupport::chooseEntry(w.cmbSpielzeit, QStringLiteral("2026/2027"));
        const int sechs = w.cmbAnzVer->findText(QStringLiteral("6"));
        testsupport::chooseEntry(w.cmbAnzVer, sechs);
        testsupport::click(w.btnOK1);
        if (!pokal) {
            for (int i = 0; i < 6 && i < w.StammListe->count(); ++i)
                testsupport::clickCell(w.StammListe, w.StammListe->model()->index(i, 1));
            page(w.TabSheet2, QStringLiteral("Vereine"));
            testsupport::click(w.btnSpielplan1);
            page(w.TabSheet4, QStringLiteral("Paarungen"));
            testsupport::click(w.btnSpielplan2);
            page(w.TabSheet7, QStringLiteral("Termine"));
            testsupport::click(w.btnSpeichernSeite);
            page(w.TabSheet6, QStringLiteral("Speichern"));
        } else {
            testsupport::click(w.btnStammdaten);
            testsupport::click(w.btnAlleUebernehmen);
            page(w.TabSheet9, QStringLiteral("Teilnehmer"));
            testsupport::click(w.btnAustragungsmodus);
            page(w.TabSheet8, QStringLiteral("Runden"));
            testsupport::click(w.btnPokalTermine);
            page(w.TabSheet10, QStringLiteral("Termine"));
            testsupport::click(w.btnPokalSpeichernSeite);
            page(w.TabSheet11, QStringLiteral("Speichern"));
        }
        if (!failures.isEmpty())
            QFAIL(qPrintable(QStringLiteral("TfrmErstStart:\n  ") + failures.join(QStringLiteral("\n  "))));
    }

    // A league of 20 clubs of full-length names: the schedule editor opens with the whole match
    // day in view, the wizard with every club in its lists.
    void fullLeaguesShowEveryGameAndClub() {
        TempProgramFolder folder;
        struct YesPrompt : windowkinds::AcceptingPrompt {
            ui::Button ask(const ui::PromptRequest& r) override {
                asked << r.text;
                return (r.buttons & ui::Yes) ? ui::Yes : ui::Ok;
            }
        } prompt;
        const int plan = testsupport::LeagueBuilder(20).roundRobin().build();
        lengthenNames(plan);
        testsupport::loadLeague(plan);
        StaffelVereineLaden();
        QStringList failures;
        // Rows below the view's edge are only found by scrolling.
        const auto allInView = [&](const QString& where, QAbstractItemView* v, int expected) {
            int n = 0;
            for (int r = 0; r < v->model()->rowCount(); ++r) {
                // The row's first shown cell with a text.
                QModelIndex i;
                for (int c = 0; c < v->model()->columnCount() && !i.isValid(); ++c) {
                    const QModelIndex x = v->model()->index(r, c);
                    if (!v->visualRect(x).isEmpty() && !x.data().toString().isEmpty()) i = x;
                }
                if (!i.isValid()) continue;
                ++n;
                const QRect z = v->visualRect(i);
                if (z.top() < 0 || z.bottom() >= v->viewport()->height())
                    failures << where + QStringLiteral(": row %1 (\"%2\") lies outside the view")
                                            .arg(r)
                                            .arg(i.data().toString());
            }
            if (n < expected)
                failures << where + QStringLiteral(": %1 rows, expected %2").arg(n).arg(expected);
        };
        const auto check = [&](QWidget* w, const QString& name) {
            QCoreApplication::processEvents();
            if (const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !dir.isEmpty())
                w->grab().save(dir + QStringLiteral("/20_") + name + QStringLiteral(".png"));
            Checker c(w);
            c.run();
            for (const QString& f : std::as_const(c.failures))
                failures << name + QStringLiteral(": ") + f;
        };
        {
            std::unique_ptr<QWidget> w(shell::windowFactory(QStringLiteral("TPBStart"))());
            testsupport::showWindow(w.get());
            check(w.get(), QStringLiteral("TPBStart"));
            auto* liste = w->findChild<QAbstractItemView*>(QStringLiteral("LstAnzeige"));
            QVERIFY(liste);
            allInView(QStringLiteral("TPBStart LstAnzeige"), liste, 10);
        }
        {
            TfrmErstStart w;
            testsupport::showWindow(&w);
            testsupport::typeOver(w.EdBezeichnung, langerName(0));
            testsupport::chooseEntry(w.cmbSpielzeit, QStringLiteral("2026/2027"));
            testsupport::chooseEntry(w.cmbAnzVer, w.cmbAnzVer->findText(QStringLiteral("20")));
            testsupport::click(w.btnOK1);
            for (int i = 0; i < 20 && i < w.StammListe->count(); ++i)
                testsupport::clickCell(w.StammListe, w.StammListe->model()->index(i, 1));
            check(&w, QStringLiteral("TfrmErstStart_Vereine"));
            allInView(QStringLiteral("TfrmErstStart Staffelliste"), w.Staffelliste, 20);
            testsupport::click(w.btnSpielplan1);
            check(&w, QStringLiteral("TfrmErstStart_Paarungen"));
            allInView(QStringLiteral("TfrmErstStart VGrid"), w.VGrid, 20);
        }
        if (!failures.isEmpty()) QFAIL(qPrintable(failures.join(QStringLiteral("\n  "))));
    }

    // The master-data editor's last club (of a name in the widest capitals) and its other pages,
    // reached through its buttons over master data of full field length.
    void masterDataPagesShowTheirTextsWhole() {
        TempProgramFolder folder;
        windowkinds::AcceptingPrompt prompt;
        const int plan = testsupport::LeagueBuilder(6).roundRobin().build();
        lengthenNames(plan);
        testsupport::appendRow(
            StammVerz, QStringLiteral("Vereine"),
            {{QStringLiteral("VereinName"), breitesterName()}, {QStringLiteral("Aktiv"), true}});
        testsupport::loadLeague(plan);
        std::unique_ptr<QWidget> w(shell::windowFactory(QStringLiteral("TStammStart"))());
        testsupport::showWindow(w.get());
        QStringList failures;
        for (const char* knopf : {"btnLetzter", "btnSpieler", "btnSchiri", "btnPlatz", "btnAdressen",
                                  "btnVerband", "btnKreis", "btnAnstoss"}) {
            auto* b = w->findChild<QPushButton*>(QString::fromLatin1(knopf));
            QVERIFY2(b, knopf);
            testsupport::click(b);
            QCoreApplication::processEvents();
            if (const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !dir.isEmpty())
                w->grab().save(dir + QStringLiteral("/TStammStart_") + QString::fromLatin1(knopf) +
                               QStringLiteral(".png"));
            Checker c(w.get());
            c.run();
            for (const QString& f : std::as_const(c.failures))
                failures << QString::fromLatin1(knopf) + QStringLiteral(": ") + f;
            if (qstrcmp(knopf, "btnLetzter") == 0)
                QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("edVereinname"))->text(), breitesterName());
        }
        if (!failures.isEmpty())
            QFAIL(qPrintable(QStringLiteral("TStammStart:\n  ") + failures.join(QStringLiteral("\n  "))));
    }
};

ZELTRA_TEST_MAIN_SMALL_SCREEN(TestWindowLayout)

#include "tst_window_layout.moc"
