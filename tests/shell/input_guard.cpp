#include "input_guard.h"

#include "platform/db/sql.h"
#include "platform/ui/status_line.h"
#include "platform/ui/window.h"
#include "shell/window_table.h"
#include "tests/support/drive.h"
#include "tests/support/seeded_folder.h"
#include "tests/support/window_kinds.h"
#include "tests/support/window_walk.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QStatusBar>
#include <QTest>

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

    QStringList trouble;

private:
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

    void battery(const QPointer<QWidget>& box, const QString& here) {
        QLineEdit* le = editOf(box);
        if (!le) return;
        const int grenze = le->maxLength() < 32767 ? le->maxLength() + 3 : 260;
        QString lang;
        while (lang.size() < grenze)
            lang += QStringLiteral("Langer Vereinsname ");
        lang = lang.left(grenze).trimmed();
        const QStringList inputs{lang, QStringLiteral("999999999"), QStringLiteral("7q"),
                                 QStringLiteral("Adler 😀"), QStringLiteral("verlegt")};
        for (const QString& input : inputs) {
            for (const bool paste : {false, true}) {
                if (!box || !m_window || !box->isVisible() || !box->isEnabled()) return;
                le = editOf(box);
                if (!le || le->isReadOnly() || !focus(box)) return;
                // What was typed before is stored first, so that the save below stores this box.
                save();
                if (!box || !m_window || !focus(box)) return;
                le = editOf(box);
                if (!le) return;
                le->selectAll();
                const Said before = now();
                if (paste) {
                    QApplication::clipboard()->setText(input);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
                } else {
                    tippen(input);
                }
                QCoreApplication::processEvents();
                if (!box || !m_window) return;
                le = editOf(box);
                if (!le) return;
                QString shown = le->text();
                // A masked box shows its separators: what was typed stands between them.
                if (!le->inputMask().isEmpty() &&
                    shown.remove(QLatin1Char('.')).remove(QLatin1Char(':')).trimmed() ==
                        QString(input).remove(QLatin1Char('.')))
                    shown = input;
                const QString said = saidSince(before);
                const QString way = paste ? QStringLiteral("pasted") : QStringLiteral("typed");
                if (shown != input && said.isEmpty()) {
                    trouble << QStringLiteral("%1: %2 \"%3\" shows \"%4\" without a word")
                                   .arg(here, way, input.left(40), shown.left(40));
                    continue;
                }
                // The files the program writes in Windows-1252 cannot hold it: it is refused where typed.
                if (input.contains(QStringLiteral("😀")) && shown.contains(QStringLiteral("😀"))) {
                    trouble << QStringLiteral("%1: %2 \"%3\" is taken with a character the files cannot hold")
                                   .arg(here, way, input);
                    continue;
                }
                if (shown == input && said.isEmpty()) saved(here, way, input);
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
    void saved(const QString& here, const QString& way, const QString& input) {
        const auto vorher = m_folder.fileHashes();
        const Said before = now();
        if (!save() || !m_window) return;
        const auto nachher = m_folder.fileHashes();
        if (nachher == vorher || !saidSince(before).isEmpty()) return;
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
        const QString ziel = box->itemText(box->count() - 1).left(12);
        if (ziel.trimmed().isEmpty()) return;
        int erwartet = -1;
        for (int i = 0; i < box->count() && erwartet < 0; ++i)
            if (box->itemText(i).startsWith(ziel, Qt::CaseInsensitive)) erwartet = i;
        tippen(ziel);
        QCoreApplication::processEvents();
        if (!m_window || !box->isVisible()) return;
        if (box->currentIndex() != erwartet)
            trouble << QStringLiteral(
                           "%1: typed \"%2\" shows \"%3\", not the first entry from the top that begins "
                           "with it, \"%4\"")
                           .arg(here, ziel, box->currentText(), box->itemText(erwartet));
        const Said before = now();
        tippen(QStringLiteral("§§"));
        QCoreApplication::processEvents();
        if (!m_window) return;
        if (saidSince(before).isEmpty())
            trouble << QStringLiteral("%1: typed \"%2§§\", which begins no entry, without a word")
                           .arg(here, ziel);
    }

    QPointer<QWidget> m_window;
    testsupport::SeededFolder& m_folder;
    windowkinds::AcceptingPrompt& m_prompt;
    QSet<QWidget*> m_done;
};

} // namespace

void addKindRows(Part part) {
    shell::registerWindows();
    QTest::addColumn<QString>("kind");
    for (const QString& k : windowkinds::all())
        if (guardparts::partOf(k) == part) QTest::newRow(qPrintable(k)) << k;
}

void typeIntoEveryBox(const QString& kind) {
    testsupport::SeededFolder folder(windowkinds::isCupWindow(kind) ? testsupport::SeededFolder::Cup
                                                                    : testsupport::SeededFolder::League);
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
        trouble = guard.trouble;
        if (w->isVisible()) w->close();
    }
    QVERIFY2(trouble.isEmpty(), qPrintable(QLatin1Char('\n') + trouble.join(QLatin1Char('\n'))));
}

} // namespace inputguard
