#include "input_guard.h"

#include "platform/db/sql.h"
#include "platform/ui/status_line.h"
#include "platform/ui/window.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/seeded_folder.h"
#include "tests/support/window_kinds.h"
#include "tests/support/window_walk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace inputguard {
namespace {

// One key per character (a character beyond the basic plane as one key), as a keyboard gives it.
void tippen(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString c = text.mid(i, text.at(i).isHighSurrogate() ? 2 : 1);
        if (c.size() == 2) ++i;
        QWidget* f = QApplication::focusWidget();
        if (!f) return;
        const QChar up = c.at(0).toUpper();
        const int key =
            up.unicode() >= 0x20 && up.unicode() <= 0x7e ? int(up.unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, c);
        QApplication::sendEvent(f, &press);
        if (QWidget* g = QApplication::focusWidget()) {
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, c);
            QApplication::sendEvent(g, &release);
        }
    }
}

QString nameOf(const QWidget* w) {
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    return n;
}

// What the window said since `status` and `asked` were taken: its status line or a message.
struct Said {
    QString status;
    qsizetype asked = 0;
};

class Guard {
public:
    Guard(QWidget* window, testsupport::SeededFolder& folder, windowkinds::AcceptingPrompt& prompt)
        : m_window(window), m_folder(folder), m_prompt(prompt) {}

    void look(const QString& where) {
        if (!m_window) return;
        QList<QPointer<QWidget>> boxes;
        for (QWidget* c : m_window->findChildren<QWidget*>()) {
            if (!c->isVisible() || !c->isEnabled() || c->window() != m_window) continue;
            QWidget* box = nullptr;
            if (auto* le = qobject_cast<QLineEdit*>(c)) {
                if (le->isReadOnly()) continue;
                QWidget* p = le->parentWidget();
                if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p))
                    box = p;
                else if (!testsupport::insideComposite(le, m_window))
                    box = le;
            } else if (auto* cb = qobject_cast<QComboBox*>(c); cb && !cb->isEditable() && cb->count() > 1 &&
                                                               !testsupport::insideComposite(cb, m_window)) {
                box = cb;
            }
            if (box && !m_done.contains(box)) {
                m_done.insert(box);
                boxes << box;
            }
        }
        QList<QPointer<QAbstractItemView>> views;
        for (auto* v : m_window->findChildren<QAbstractItemView*>())
            if (v->isVisible() && v->isEnabled() && v->window() == m_window && v->model() &&
                v->editTriggers() != QAbstractItemView::NoEditTriggers &&
                !testsupport::insideComposite(v, m_window))
                views << v;
        // Cells first: a box the battery leaves with a text it cannot take may keep the focus.
        for (const QPointer<QAbstractItemView>& v : views)
            if (m_window && v && v->isVisible() && v->isEnabled()) cells(v, where);
        for (const QPointer<QWidget>& b : boxes) {
            if (!m_window) return;
            if (!b || !b->isVisible() || !b->isEnabled()) continue;
            const QString here = (where.isEmpty() ? QString() : where + QStringLiteral(", ")) + nameOf(b);
            if (auto* cb = qobject_cast<QComboBox*>(b.data()); cb && !cb->isEditable())
                typedPick(cb, here);
            else
                battery(b, here);
        }
    }

    // Presses, one after the other, every button that begins a new record or shows one for
    // editing, and looks again each time, at every box anew (the record differs): boxes enabled
    // only then are typed into too. A button a press enables ("anzeigen" once "laden" listed the
    // records) is pressed in its turn.
    void afterEachNewRecord() {
        QSet<QAbstractButton*> gedrueckt;
        while (m_window) {
            QAbstractButton* b = nullptr;
            for (QAbstractButton* k : m_window->findChildren<QAbstractButton*>())
                if (k->window() == m_window && k->isVisible() && k->isEnabled() && !k->isCheckable() &&
                    !gedrueckt.contains(k) && beginsOrShowsRecord(k)) {
                    b = k;
                    break;
                }
            if (!b) return;
            gedrueckt.insert(b);
            const QString wo = QStringLiteral("after \"%1\"").arg(testsupport::buttonCaption(b));
            // A button that asks for a file ("Hintergrundbild laden") is answered as a user who
            // cancels: no record comes from it.
            testsupport::chooser().reset();
            testsupport::chooser().answerCancel();
            {
                // What the looks before typed is not kept: "Nein" where the window asks first.
                windowkinds::DecliningPrompt nein;
                if (testsupport::buttonCaption(b).contains(QLatin1String("markiert"), Qt::CaseInsensitive))
                    markFirstRow();
                testsupport::click(b);
                QCoreApplication::processEvents();
            }
            if (!m_window || !m_window->isVisible()) return;
            m_done.clear();
            m_cellsDone.clear();
            look(wo);
            testsupport::everyPage(m_window, [&](const QString& where, const QWidget*) {
                look(wo + QStringLiteral(", ") + where);
            });
        }
    }

    // Shows, one after the other, the first, the second and the last record of every list of
    // records the window shows, as the user picks one by a click, and looks again at every box
    // each time (the record differs).
    void eachRecord() {
        if (!m_window) return;
        QList<QPointer<QAbstractItemView>> listen;
        for (QAbstractItemView* v : testsupport::recordLists(m_window))
            listen << v;
        for (const QPointer<QAbstractItemView>& v : std::as_const(listen)) {
            if (!m_window || !v || !v->isVisible()) continue;
            const int anzahl = int(testsupport::recordCells(v).size());
            for (int k = 0; k < anzahl; ++k) {
                if (!m_window || !v || !v->isVisible() || !v->isEnabled()) break;
                const QList<QModelIndex> zellen = testsupport::recordCells(v);
                if (k >= zellen.size()) break;
                const QString wo =
                    QStringLiteral("record %1 of %2 (row %3)")
                        .arg(k == 0 ? QStringLiteral("first")
                                    : (k + 1 == anzahl ? QStringLiteral("last") : QStringLiteral("second")),
                             nameOf(v))
                        .arg(zellen[k].row() + 1);
                {
                    // What the looks before typed is not kept: "Nein" where the window asks first.
                    windowkinds::DecliningPrompt nein;
                    testsupport::clickCell(v, zellen[k]);
                    QCoreApplication::processEvents();
                }
                if (!m_window || !m_window->isVisible()) return;
                m_done.clear();
                m_cellsDone.clear();
                look(wo);
                testsupport::everyPage(m_window, [&](const QString& where, const QWidget*) {
                    look(wo + QStringLiteral(", ") + where);
                });
            }
        }
    }

    QStringList trouble;

private:
    // A button for the marked record needs a mark: a click on the first row of the list shown.
    void markFirstRow() {
        for (QAbstractItemView* v : m_window->findChildren<QAbstractItemView*>()) {
            if (!v->isVisible() || !v->isEnabled() || v->window() != m_window || !v->model() ||
                v->model()->rowCount() == 0 || testsupport::insideComposite(v, m_window))
                continue;
            auto* t = qobject_cast<QTableView*>(v);
            int spalte = 0;
            while (t && spalte + 1 < v->model()->columnCount() && t->isColumnHidden(spalte))
                ++spalte;
            testsupport::clickCell(v, v->model()->index(0, spalte));
            QCoreApplication::processEvents();
            return;
        }
    }

    QLineEdit* editOf(QWidget* box) const {
        if (auto* le = qobject_cast<QLineEdit*>(box)) return le;
        if (auto* cb = qobject_cast<QComboBox*>(box)) return cb->lineEdit();
        return box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // Clears the status line, so that a sentence said again is seen.
    Said now() const {
        QStatusBar* bar = m_window ? ui::statusLine(m_window) : nullptr;
        if (bar) bar->clearMessage();
        return {QString(), m_prompt.asked.size()};
    }
    // The sentence said since `before`, or empty.
    QString saidSince(const Said& before) const {
        if (m_prompt.asked.size() > before.asked) return m_prompt.asked.last();
        QStatusBar* bar = m_window ? ui::statusLine(m_window) : nullptr;
        const QString s = bar ? bar->currentMessage() : QString();
        return s != before.status ? s : QString();
    }

    bool focus(QWidget* box) {
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        return m_window && box->isVisible() && QApplication::focusWidget() &&
               (QApplication::focusWidget() == box || box->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget()->focusProxy() == box);
    }

    // The walk's rule for a button that begins or shows a record, and "Spiel laden" too: here a
    // loaded record's boxes are what the battery is for.
    static bool beginsOrShowsRecord(const QAbstractButton* b) {
        const QStringList woerter = testsupport::buttonCaption(b).toLower().split(
            QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts);
        return testsupport::beginsOrShowsRecord(b) ||
               (woerter.contains(QLatin1String("laden")) && !woerter.contains(QLatin1String("speichern")) &&
                !woerter.contains(QLatin1String("löschen")));
    }

    static QStringList inputsFor(const QLineEdit* le) {
        const int grenze = le->maxLength() < 32767 ? le->maxLength() + 3 : 260;
        QString lang;
        while (lang.size() < grenze)
            lang += QStringLiteral("Langer Vereinsname ");
        lang = lang.left(grenze).trimmed();
        return {lang,
                QStringLiteral("999999999"),
                QStringLiteral("7q"),
                QStringLiteral("Adler 😀"),
                QStringLiteral("verlegt"),
                QStringLiteral("SV Blau"),
                QStringLiteral("Ölper SV")};
    }

    // How a box is left before the save: not at all (the save takes the box being typed in), by
    // Tab, by a click into another box.
    enum class Leave { None, Tab, Click };
    static QString leaveText(Leave l) {
        switch (l) {
        case Leave::Tab:
            return QStringLiteral(", left by Tab");
        case Leave::Click:
            return QStringLiteral(", left by a click into another box");
        case Leave::None:
            break;
        }
        return QString();
    }
    // Another box of the window to click into, away from `from`; null when there is none.
    QLineEdit* elsewhere(const QWidget* from) const {
        for (QLineEdit* e : m_window->findChildren<QLineEdit*>())
            if (e != from && !from->isAncestorOf(e) && !e->isAncestorOf(from) && e->isVisible() &&
                e->isEnabled() && !e->isReadOnly() && e->window() == m_window &&
                !qobject_cast<QComboBox*>(e->parentWidget()) && !testsupport::insideComposite(e, m_window))
                return e;
        return nullptr;
    }
    // Leaves the box that has the focus as `how` says; false when there is no other box to click.
    bool leave(Leave how) {
        QWidget* f = QApplication::focusWidget();
        if (!f || how == Leave::None) return how == Leave::None;
        if (how == Leave::Tab) {
            QTest::keyClick(f, Qt::Key_Tab);
        } else {
            QLineEdit* ziel = elsewhere(f);
            if (!ziel) return false;
            QTest::mouseClick(ziel, Qt::LeftButton, {}, ziel->rect().center());
        }
        QCoreApplication::processEvents();
        return true;
    }

    // One input by keys or by paste into the box `open` gives the focus to (nullptr: it can take
    // none now); `commit` ends the input as the user does before the save (for a cell: Enter),
    // else the box is left `how`. False when the box is gone.
    bool tryInput(const QString& input, bool paste, const QString& here,
                  const std::function<QLineEdit*()>& open, const std::function<QString(const Said&)>& commit,
                  Leave how = Leave::None) {
        // What was typed before is stored first, so that the save below stores this box.
        save();
        if (!m_window) return false;
        QLineEdit* le = open();
        if (!le || !m_window) return false;
        QPointer<QLineEdit> box(le);
        le->selectAll();
        const Said before = now();
        if (paste) {
            QApplication::clipboard()->setText(input);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        } else {
            tippen(input);
        }
        QCoreApplication::processEvents();
        if (!m_window) return false;
        QString shown = box ? box->text() : QString();
        // A masked box shows its separators: what was typed stands between them.
        if (box && !box->inputMask().isEmpty() &&
            shown.remove(QLatin1Char('.')).remove(QLatin1Char(':')).trimmed() ==
                QString(input).remove(QLatin1Char('.')))
            shown = input;
        QString said = saidSince(before);
        QString way = paste ? QStringLiteral("pasted") : QStringLiteral("typed");
        if (shown != input && said.isEmpty()) {
            trouble << QStringLiteral("%1: %2 \"%3\" shows \"%4\" without a word")
                           .arg(here, way, input.left(40), shown.left(40));
            return true;
        }
        // The files the program writes in Windows-1252 cannot hold it: it is refused where typed.
        if (input.contains(QStringLiteral("😀")) && shown.contains(QStringLiteral("😀"))) {
            trouble << QStringLiteral("%1: %2 \"%3\" is taken with a character the files cannot hold")
                           .arg(here, way, input);
            return true;
        }
        if (!said.isEmpty()) return true;
        if (!commit && how != Leave::None && box && leave(how)) {
            if (!m_window) return false;
            way += leaveText(how);
            if (!saidSince(before).isEmpty()) return true;
            QString danach = box ? box->text() : QString();
            if (box && !box->inputMask().isEmpty() &&
                danach.remove(QLatin1Char('.')).remove(QLatin1Char(':')).trimmed() ==
                    QString(input).remove(QLatin1Char('.')))
                danach = input;
            if (box && danach != input) {
                trouble << QStringLiteral("%1: %2 \"%3\", taken, shows \"%4\" without a word")
                               .arg(here, way, input.left(40), danach.left(40));
                return true;
            }
        }
        if (commit) {
            const QString danach = commit(before);
            if (!m_window) return false;
            if (!saidSince(before).isEmpty()) return true;
            if (danach != input) {
                trouble << QStringLiteral("%1: %2 \"%3\", taken, shows \"%4\" without a word")
                               .arg(here, way, input.left(40), danach.left(40));
                return true;
            }
        }
        saved(here, way, input, bool(commit));
        return true;
    }

    void battery(const QPointer<QWidget>& box, const QString& here) {
        QLineEdit* le = editOf(box);
        if (!le) return;
        const auto open = [this, box]() -> QLineEdit* {
            if (!box || !m_window || !box->isVisible() || !box->isEnabled()) return nullptr;
            QLineEdit* e = editOf(box);
            if (!e || e->isReadOnly() || !focus(box)) return nullptr;
            return editOf(box);
        };
        const QString vorher = le->text();
        // Each input is left another way, so that every box is left by each way.
        int n = 0;
        for (const QString& input : inputsFor(le))
            for (const bool paste : {false, true}) {
                const Leave how = Leave(n++ % 3);
                if (!tryInput(input, paste, here, open, {}, how)) return;
            }
        // The box gets back what it showed, as the user types it back, so that what it filters
        // or chooses holds for the boxes that follow.
        if (QLineEdit* e = open(); e && e->text() != vorher) {
            e->selectAll();
            if (vorher.isEmpty()) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            } else {
                QApplication::clipboard()->setText(vorher);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            }
            QCoreApplication::processEvents();
        }
    }

    // The editor the view has open, when the focus is in it.
    static QWidget* openEditor(const QAbstractItemView* view) {
        QWidget* f = QApplication::focusWidget();
        if (!f || !view->viewport()->isAncestorOf(f)) return nullptr;
        while (f->parentWidget() != view->viewport())
            f = f->parentWidget();
        return f;
    }

    // Opens the editor of cell `i` as the user does: a click on it, then F2, then a double click;
    // nullptr when the cell opens none.
    static QWidget* openCell(QAbstractItemView* view, const QModelIndex& i) {
        view->scrollTo(i);
        QCoreApplication::processEvents();
        const QRect r = view->visualRect(i);
        if (!r.isValid() || !view->viewport()->rect().contains(r.center())) return nullptr;
        QPointer<QAbstractItemView> v(view);
        for (int weg = 0; weg < 3 && v; ++weg) {
            if (weg == 0)
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
            else if (weg == 1)
                QTest::keyClick(view, Qt::Key_F2);
            else
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
            QCoreApplication::processEvents();
            if (!v) return nullptr;
            if (QWidget* e = openEditor(view)) return e;
        }
        return nullptr;
    }

    static QLineEdit* cellEdit(QWidget* editor) {
        if (auto* le = qobject_cast<QLineEdit*>(editor)) return le;
        if (auto* cb = qobject_cast<QComboBox*>(editor)) return cb->lineEdit();
        return editor->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // The first cell of each column that opens an editor gets the battery by keys and by paste
    // in its open editor, ended by Enter; a closed list there gets the typed pick.
    void cells(const QPointer<QAbstractItemView>& view, const QString& where) {
        QAbstractItemModel* m = view->model();
        auto* table = qobject_cast<QTableView*>(view.data());
        for (int c = 0; c < m->columnCount(); ++c) {
            if (!view || !m_window) return;
            if ((table && table->isColumnHidden(c)) || m_cellsDone.contains({view.data(), c})) continue;
            // A row that holds a record first: what is typed there has a row to be stored in.
            QList<int> zeilen, leere;
            for (int r = 0; r < m->rowCount(); ++r) {
                if ((table && table->isRowHidden(r)) || !(m->flags(m->index(r, c)) & Qt::ItemIsEditable))
                    continue;
                bool belegt = false;
                for (int k = 0; k < m->columnCount() && !belegt; ++k)
                    belegt = k != c && !m->index(r, k).data(Qt::DisplayRole).toString().trimmed().isEmpty();
                (belegt ? zeilen : leere) << r;
            }
            for (const int r : zeilen + leere) {
                if (!view || !m_window) return;
                const QModelIndex i = m->index(r, c);
                QWidget* editor = openCell(view, i);
                if (!editor) continue;
                m_cellsDone.insert({view.data(), c});
                const QString kopf = m->headerData(c, Qt::Horizontal).toString();
                const QString here =
                    (where.isEmpty() ? QString() : where + QStringLiteral(", ")) + nameOf(view) +
                    QStringLiteral(" cell (%1, column %2%3)")
                        .arg(r + 1)
                        .arg(c + 1)
                        .arg(kopf.isEmpty() ? QString() : QStringLiteral(" \"") + kopf + QLatin1Char('"'));
                if (auto* cb = qobject_cast<QComboBox*>(editor); cb && !cb->isEditable()) {
                    typedPick(cb, here);
                    break;
                }
                QLineEdit* le = cellEdit(editor);
                if (!le) break;
                const QPersistentModelIndex zelle(i);
                const auto open = [this, view, zelle]() -> QLineEdit* {
                    if (!view || !m_window || !zelle.isValid() || !view->isVisible()) return nullptr;
                    QWidget* e = openEditor(view);
                    if (!e || view->currentIndex() != zelle) e = openCell(view, zelle);
                    return e && view->currentIndex() == zelle ? cellEdit(e) : nullptr;
                };
                const auto commit = [this, view, zelle](const Said&) -> QString {
                    if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Return);
                    QCoreApplication::processEvents();
                    if (!view || !zelle.isValid()) return QString();
                    // Still open: the editor kept what was typed; else the cell shows it.
                    if (QWidget* e = openEditor(view); e && view->currentIndex() == zelle)
                        if (QLineEdit* le = cellEdit(e)) return le->text();
                    return zelle.data(Qt::DisplayRole).toString();
                };
                const QStringList inputs = inputsFor(le);
                bool weiter = true;
                for (const QString& input : inputs)
                    for (const bool paste : {false, true})
                        weiter = weiter && tryInput(input, paste, here, open, commit);
                break;
            }
        }
    }

    // The window's save call; where it has none, its "speichern" button as shown. False when there
    // is neither.
    bool save() {
        auto* w = qobject_cast<ui::Window*>(m_window.data());
        if (w && w->saveInput()) {
            QCoreApplication::processEvents();
            return true;
        }
        if (!m_window) return false;
        // A button that asks for a file to write ("Grafik speichern") is answered as a user who
        // cancels: it stores no input.
        testsupport::chooser().reset();
        testsupport::chooser().answerCancel();
        for (QAbstractButton* b : m_window->findChildren<QAbstractButton*>()) {
            const QString c = testsupport::plainCaption(b->text()).toLower();
            // "Als PDF speichern" writes a file the user names, it stores no input.
            if (b->isVisible() && b->isEnabled() && b->window() == m_window &&
                c.contains(QStringLiteral("speichern")) && !c.contains(QStringLiteral("als "))) {
                testsupport::click(b);
                QCoreApplication::processEvents();
                return true;
            }
        }
        return false;
    }

    // Saves as the window's save does; a table that changes holds what was typed, or a sentence said
    // why not.
    void saved(const QString& here, const QString& way, const QString& input, bool inCell) {
        const auto vorher = m_folder.fileHashes();
        const Said before = now();
        if (!save() || !m_window) return;
        const auto nachher = m_folder.fileHashes();
        if (!saidSince(before).isEmpty()) return;
        // A cell's text belongs to the row it stands in: a save that stores it nowhere loses it.
        if (nachher == vorher) {
            if (inCell)
                trouble << QStringLiteral("%1: %2 \"%3\", taken and saved, is stored nowhere without a word")
                               .arg(here, way, input.left(40));
            return;
        }
        for (const QString& datei : testsupport::changedFiles(vorher, nachher)) {
            QString rel = datei;
            for (const QString& ende : {QStringLiteral(" changed"), QStringLiteral(" is new")})
                if (rel.endsWith(ende)) rel.chop(ende.size());
            if (!rel.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive)) continue;
            const QFileInfo fi(m_folder.path() + QLatin1Char('/') + rel);
            if (!fi.exists()) continue;
            db::Query q({{fi.absolutePath() + QLatin1Char('/'), fi.completeBaseName()}},
                        QStringLiteral("SELECT * FROM %1").arg(fi.completeBaseName()));
            q.open();
            for (; !q.eof(); q.next())
                for (const QString& f : q.fieldNames())
                    if (q.asString(f) == input) return;
        }
        trouble << QStringLiteral("%1: %2 \"%3\", saved, is in no changed table as typed (%4)")
                       .arg(here, way, input.left(40),
                            testsupport::changedFiles(vorher, nachher).join(QStringLiteral("; ")));
    }

    void typedPick(QComboBox* box, const QString& here) {
        if (!focus(box)) return;
        const QPointer<QComboBox> liste(box);
        const int vorher = box->currentIndex();
        pick(liste, here);
        // The entry shown before comes back by the arrow keys, so that what the box filters or
        // chooses holds for the boxes that follow.
        if (!liste || !m_window || !liste->isVisible() || !focus(liste)) return;
        for (int n = 0; liste && m_window && liste->isVisible() && liste->hasFocus() &&
                        liste->currentIndex() != vorher && n < liste->count();
             ++n)
            QTest::keyClick(liste, liste->currentIndex() > vorher ? Qt::Key_Up : Qt::Key_Down);
        QCoreApplication::processEvents();
    }

    // The first, the second and the last entry picked by typing their beginnings, each pick left
    // another way; then a text that begins no entry.
    void pick(const QPointer<QComboBox>& box, const QString& here) {
        QList<int> ziele;
        for (int k : {0, 1, box->count() - 1})
            if (k >= 0 && k < box->count() && !ziele.contains(k)) ziele << k;
        int n = 0;
        QString zuletzt;
        for (int k : std::as_const(ziele)) {
            // Each pick is typed anew, as after a pause: the box is entered again.
            if (box && box->hasFocus()) box->clearFocus();
            if (!box || !m_window || !box->isVisible() || !box->isEnabled() || k >= box->count() ||
                !focus(box))
                return;
            const QString ziel = box->itemText(k).left(12);
            if (ziel.trimmed().isEmpty()) continue;
            zuletzt = ziel;
            int erwartet = -1;
            for (int i = 0; i < box->count() && erwartet < 0; ++i)
                if (box->itemText(i).startsWith(ziel, Qt::CaseInsensitive)) erwartet = i;
            const QString erwartetText = box->itemText(erwartet);
            tippen(ziel);
            QCoreApplication::processEvents();
            if (!m_window || !box || !box->isVisible()) return;
            if (box->currentIndex() != erwartet) {
                trouble << QStringLiteral(
                               "%1: typed \"%2\" shows \"%3\", not the first entry from the top that "
                               "begins with it, \"%4\"")
                               .arg(here, ziel, box->currentText(), erwartetText);
                continue;
            }
            const Leave how = Leave(n++ % 3);
            if (how == Leave::None) {
                // A save that says why it stores nothing has told the user.
                const Said vorSave = now();
                save();
                if (!saidSince(vorSave).isEmpty()) continue;
            } else if (!leave(how)) {
                continue;
            }
            if (!m_window || !box || !box->isVisible()) return;
            if (box->currentText() != erwartetText)
                trouble << QStringLiteral("%1: typed \"%2\", picked \"%3\"%4, shows \"%5\"")
                               .arg(here, ziel, erwartetText,
                                    how == Leave::None ? QStringLiteral(", saved") : leaveText(how),
                                    box->currentText());
        }
        if (box && box->hasFocus()) box->clearFocus();
        if (zuletzt.isEmpty() || !box || !m_window || !box->isVisible() || !focus(box)) return;
        const Said before = now();
        tippen(QStringLiteral("§§"));
        QCoreApplication::processEvents();
        if (!m_window) return;
        if (saidSince(before).isEmpty())
            trouble << QStringLiteral("%1: typed \"§§\", which begins no entry, without a word").arg(here);
    }

    QPointer<QWidget> m_window;
    testsupport::SeededFolder& m_folder;
    windowkinds::AcceptingPrompt& m_prompt;
    QSet<QWidget*> m_done;
    QSet<QPair<QAbstractItemView*, int>> m_cellsDone; // views and columns typed into
};

} // namespace

void typeIntoEveryBox(const QString& kind, testsupport::SeededFolder::Holding holding) {
    testsupport::SeededFolder folder(windowkinds::isCupWindow(kind) ? testsupport::SeededFolder::Cup
                                                                    : testsupport::SeededFolder::League,
                                     holding);
    windowkinds::AcceptingPrompt prompt;
    QStringList trouble;
    {
        std::unique_ptr<QWidget> w = windowkinds::create(kind);
        QVERIFY(w);
        testsupport::showWindow(w.get());
        if (!w->isVisible()) return;
        Guard guard(w.get(), folder, prompt);
        guard.look(QString());
        testsupport::everyPage(w.get(), [&](const QString& where, const QWidget*) { guard.look(where); });
        testsupport::everyPanel(w.get(), [&](const QString& where, const QWidget*) { guard.look(where); });
        guard.eachRecord();
        guard.afterEachNewRecord();
        trouble = guard.trouble;
        if (w->isVisible()) w->close();
    }
    QVERIFY2(trouble.isEmpty(), qPrintable(QLatin1Char('\n') + trouble.join(QLatin1Char('\n'))));
}

} // namespace inputguard
