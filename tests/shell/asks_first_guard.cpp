#include "asks_first_guard.h"

#include "platform/db/sql.h"
#include "platform/ui/chooser.h"
#include "platform/ui/prompt.h"
#include "platform/ui/window.h"
#include "tests/support/drive.h"
#include "tests/support/seeded_folder.h"
#include "tests/support/window_kinds.h"
#include "tests/support/window_walk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <memory>

namespace asksfirst {
namespace {

// Answers every prompt as the step of the guard needs and keeps what was asked.
class TrialPrompt : public ui::PromptService {
public:
    enum Answer {
        Stay,    // "Abbrechen" where offered, else "Nein"
        Store,   // "Ja" or "OK"
        Discard, // "Nein" where offered, else "Abbrechen"
    };
    struct Asked {
        QString text;
        ui::Buttons buttons;
        ui::Button answer;
        // A question offers a choice; a message with one button only tells.
        bool question() const { return ui::buttonsInOrder(buttons).size() > 1; }
    };

    TrialPrompt() : m_before(&ui::promptService()) { ui::setPromptService(this); }
    ~TrialPrompt() override { ui::setPromptService(m_before); }
    TrialPrompt(const TrialPrompt&) = delete;
    TrialPrompt& operator=(const TrialPrompt&) = delete;

    ui::Button ask(const ui::PromptRequest& r) override {
        const ui::Button a = pick(r);
        asked << Asked{r.text, r.buttons, a};
        return a;
    }
    // The first question asked since `from`, or null.
    const Asked* questionSince(qsizetype from) const {
        for (qsizetype i = from; i < asked.size(); ++i)
            if (asked[i].question()) return &asked[i];
        return nullptr;
    }

    Answer answer = Store;
    QList<Asked> asked;

private:
    ui::Button pick(const ui::PromptRequest& r) const {
        QList<ui::Button> order;
        switch (answer) {
        case Stay:
            order = {ui::Cancel, ui::No};
            break;
        case Store:
            order = {ui::Yes, ui::Ok};
            break;
        case Discard:
            order = {ui::No, ui::Cancel};
            break;
        }
        for (ui::Button b : order)
            if (r.buttons & b) return b;
        if (r.defaultButton != ui::NoButton) return r.defaultButton;
        const QList<ui::Button> b = ui::buttonsInOrder(r.buttons);
        return b.isEmpty() ? ui::Ok : b.first();
    }
    ui::PromptService* m_before;
};

// While it lives, every file or folder dialog is cancelled, as by a user who only saves input.
class CancellingChooser : public ui::FileChooser {
public:
    CancellingChooser() : m_before(&ui::fileChooser()) { ui::setFileChooser(this); }
    ~CancellingChooser() override { ui::setFileChooser(m_before); }
    CancellingChooser(const CancellingChooser&) = delete;
    CancellingChooser& operator=(const CancellingChooser&) = delete;
    ui::FileChoice openFile(const ui::FileRequest&) override { return {}; }
    ui::FileChoice saveFile(const ui::FileRequest&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }

private:
    ui::FileChooser* m_before;
};

// A control of a window, found again in a fresh window of the same kind by its path from the
// window: at each step the class, the name and the place among the siblings of that class and
// name (a list's popup, made when it first opens, moves no other control's place).
struct Ref {
    struct Step {
        QByteArray cls;
        QString name;
        int nth = 0;
    };
    QList<Step> steps;
    // The path as one text, to tell two refs apart.
    QString key() const {
        QStringList k;
        for (const Step& s : steps)
            k << QString::fromLatin1(s.cls) + QLatin1Char('/') + s.name + QLatin1Char('/') +
                     QString::number(s.nth);
        return k.join(QLatin1Char('|'));
    }
    QString name() const {
        if (steps.isEmpty()) return QString();
        return steps.last().name.isEmpty() ? QString::fromLatin1(steps.last().cls) : steps.last().name;
    }
};

bool sameStep(const QObject* o, const Ref::Step& s) {
    return o->isWidgetType() && o->metaObject()->className() == s.cls && o->objectName() == s.name;
}

Ref refOf(QWidget* w, QWidget* window) {
    Ref r;
    for (QWidget* c = w; c && c != window; c = c->parentWidget()) {
        Ref::Step s{c->metaObject()->className(), c->objectName(), 0};
        if (QObject* p = c->parent())
            for (QObject* sib : p->children()) {
                if (sib == c) break;
                if (sameStep(sib, s)) ++s.nth;
            }
        r.steps.prepend(s);
    }
    return r;
}

QWidget* find(const Ref& r, QWidget* window) {
    QObject* at = window;
    for (const Ref::Step& s : r.steps) {
        QObject* next = nullptr;
        int n = 0;
        for (QObject* c : at->children())
            if (sameStep(c, s) && n++ == s.nth) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == window ? nullptr : static_cast<QWidget*>(at);
}

QString nameOf(const QWidget* w) {
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    return n;
}

bool usable(const QWidget* w, const QWidget* window) {
    return w && w->isVisible() && w->isEnabled() && w->window() == window;
}

// The boxes that take typing, as the user sees them: a line edit, or the spin or selection box it
// is the edit of.
QList<QWidget*> boxesIn(QWidget* window) {
    QList<QWidget*> boxes;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        auto* le = qobject_cast<QLineEdit*>(c);
        if (!le || le->isReadOnly() || !usable(le, window)) continue;
        QWidget* p = le->parentWidget();
        QWidget* box = nullptr;
        if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p))
            box = p;
        else if (!testsupport::insideComposite(le, window))
            box = le;
        if (box && !boxes.contains(box)) boxes << box;
    }
    return boxes;
}

QLineEdit* editOf(QWidget* box) {
    if (auto* le = qobject_cast<QLineEdit*>(box)) return le;
    if (auto* cb = qobject_cast<QComboBox*>(box)) return cb->lineEdit();
    return box ? box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// What the box shows as its value (a spin box without its prefix and suffix).
QString textOf(QWidget* box) {
    if (auto* sb = qobject_cast<QSpinBox*>(box)) return sb->cleanText();
    if (auto* ds = qobject_cast<QDoubleSpinBox*>(box)) return ds->cleanText();
    const QLineEdit* le = editOf(box);
    return le ? le->text() : QString();
}

QString bare(QString s) {
    return s.remove(QLatin1Char('.')).remove(QLatin1Char(':')).remove(QLatin1Char(' '));
}

bool masked(QWidget* box) {
    const QLineEdit* le = editOf(box);
    return le && !le->inputMask().isEmpty();
}

bool shows(QWidget* box, const QString& v) {
    if (!box) return false;
    const QString t = textOf(box);
    return t == v || (masked(box) && bare(t) == bare(v));
}

// Values that differ from `text` by its last character, so that no other record holds them: a
// number first grows by a digit, a text ends in "x" (a digit or a letter next to the last one
// could be a neighbour's: "PAdler3" after "PAdler2").
QStringList changedValues(const QString& text) {
    if (text.trimmed().isEmpty()) return {QStringLiteral("17"), QStringLiteral("Q")};
    QStringList r;
    static const QRegularExpression zahl(QStringLiteral("^[1-9][0-9]*$"));
    const bool istZahl = zahl.match(text).hasMatch();
    if (istZahl) r << text + QLatin1Char('7');
    const QString kopf = text.chopped(1);
    if (!istZahl) r << kopf + QLatin1Char('x') << kopf + QLatin1Char('q');
    const QChar c = text.back();
    if (c.isDigit()) {
        if (c.digitValue() < 9) r << kopf + QChar(u'0' + c.digitValue() + 1);
        if (c.digitValue() > 0) r << kopf + QChar(u'0' + c.digitValue() - 1);
    }
    r.removeAll(text);
    return r;
}

// What the user does to bring a record's boxes up: a button pressed, or in a list the first
// record's row marked by a click or opened by a double-click.
struct Step {
    enum Kind { Press, Mark, OpenRow } kind;
    Ref ref;
};
using Route = QList<Step>;

struct Reached {};

class Run {
public:
    Run(QString kind, testsupport::SeededFolder& folder, TrialPrompt& prompt)
        : m_kind(std::move(kind)), m_folder(folder), m_prompt(prompt) {}
    ~Run() { shut(); }

    void survey();
    void trials();
    QStringList trouble;

private:
    struct Box {
        QString where;
        Ref ref;
        Route nach; // what begins or shows the record the box is enabled for, if anything
    };
    struct Trigger {
        enum Kind { Pick, Press, Esc, TitleBar } kind;
        Ref ref;
        QString label;
    };

    // A fresh window, on the page the walk shows the box on (a window may open on the page it
    // showed last); false when the box is not there to type into.
    bool open(const Box& box);
    // The window as opened afresh at the box when it still stands so untouched, else open(box).
    bool at(const Box& box);
    void shut();
    bool up() const { return m_w && m_w->isVisible(); }
    QList<Trigger> triggersIn() const;
    // Types a changed value into the box as the user does and returns it; empty when the box
    // shows none of them.
    QString typeChanged(QWidget* box);
    // Takes the step in the window; false when its control is not there to use.
    bool go(const Step& s);
    // Uses the trigger; returns the entry the list showed before a pick (-2 when the control is
    // not there).
    int fire(const Trigger& t);
    // Saves as the window's save does and tells whether the box then shows `v` when the window
    // opens again.
    bool savedAs(const Box& b, const QString& v);
    // Whether the box shows `v` in a window opened afresh: what is stored.
    bool stored(const Box& b, const QString& v);
    void trial(const Box& b);

    QString m_kind;
    testsupport::SeededFolder& m_folder;
    TrialPrompt& m_prompt;
    std::unique_ptr<QWidget> m_w;
    QList<Box> m_boxes;
    bool m_frisch = false; // nothing typed or used since the window opened
};

bool Run::open(const Box& b) {
    shut();
    m_prompt.answer = TrialPrompt::Store;
    m_w = windowkinds::create(m_kind);
    if (!m_w) return false;
    testsupport::showWindow(m_w.get());
    if (!up()) return false;
    m_frisch = true;
    for (const Step& s : b.nach)
        if (!go(s) || !up()) return false;
    const Ref& box = b.ref;
    if (box.steps.isEmpty() || usable(find(box, m_w.get()), m_w.get())) return true;
    try {
        testsupport::everyPage(m_w.get(), [&](const QString&, const QWidget*) {
            if (usable(find(box, m_w.get()), m_w.get())) throw Reached{};
        });
    } catch (const Reached&) {
        return up();
    }
    return false;
}

bool Run::at(const Box& box) {
    if (m_frisch && box.nach.isEmpty() && up() && usable(find(box.ref, m_w.get()), m_w.get())) return true;
    return open(box);
}

void Run::shut() {
    if (!m_w) return;
    m_prompt.answer = TrialPrompt::Discard;
    if (m_w->isVisible()) testsupport::closeByTitleBar(m_w.get());
    m_w.reset();
    QCoreApplication::processEvents();
}

QList<Run::Trigger> Run::triggersIn() const {
    // Buttons that close the window or show another record, by name or caption.
    static const QRegularExpression closeName(
        QStringLiteral("^(btn|sb)(Ende\\d*|Beenden|Schliessen|Abbrechen)$"));
    static const QRegularExpression closeCaption(
        QStringLiteral("^((.* )?(beenden|schließen|ende)|ok|abbrechen)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression another(
        QStringLiteral("^(<<|<|>|>>|erster Spieltag|letzter Spieltag|einen Spieltag (vor|zurück)|laden)$"),
        QRegularExpression::CaseInsensitiveOption);
    QList<Trigger> r;
    QWidget* w = m_w.get();
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!usable(c, w) || testsupport::insideComposite(c, w)) continue;
        if (auto* cb = qobject_cast<QComboBox*>(c); cb && !cb->isEditable() && cb->count() > 1)
            r << Trigger{Trigger::Pick, refOf(cb, w), QStringLiteral("a pick in %1").arg(nameOf(cb))};
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            const QString caption = testsupport::buttonCaption(b);
            if (closeName.match(b->objectName()).hasMatch() || closeCaption.match(caption).hasMatch() ||
                another.match(caption).hasMatch() || testsupport::loadsRecords(b) ||
                (!b->isCheckable() && testsupport::beginsOrShowsRecord(b)))
                r << Trigger{Trigger::Press, refOf(b, w), QStringLiteral("\"%1\"").arg(caption)};
        }
    }
    r << Trigger{Trigger::Esc, {}, QStringLiteral("Esc")}
      << Trigger{Trigger::TitleBar, {}, QStringLiteral("the title bar's close button")};
    return r;
}

QString Run::typeChanged(QWidget* box) {
    m_frisch = false;
    QPointer<QWidget> b(box);
    const QString vorher = textOf(box);
    for (const QString& v : changedValues(vorher)) {
        if (!b || !up() || !b->isVisible() || !b->isEnabled()) return {};
        b->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QWidget* f = QApplication::focusWidget();
        QWidget* ziel = f && (f == b || b->isAncestorOf(f)) ? f : b.data();
        // Typed over the text, all of it selected, as the user changes a value (a Delete first
        // would be a key of its own: in a score box it clears the whole result).
        QTest::keyClick(ziel, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : masked(b) ? bare(v) : v) {
            if (!b) return {};
            if (c.unicode() < 128)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ziel,
                                c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click,
                                    QApplication::focusWidget() ? QApplication::focusWidget() : ziel,
                                    Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QCoreApplication::processEvents();
        if (b && up() && shows(b, v)) return v;
    }
    return {};
}

bool Run::go(const Step& s) {
    QWidget* w = find(s.ref, m_w.get());
    if (!usable(w, m_w.get())) return false;
    if (s.kind == Step::Press) {
        auto* k = qobject_cast<QAbstractButton*>(w);
        if (!k) return false;
        testsupport::click(k);
    } else {
        auto* view = qobject_cast<QAbstractItemView*>(w);
        const QModelIndex i = view ? testsupport::firstRecordCell(view) : QModelIndex();
        if (!i.isValid()) return false;
        if (s.kind == Step::Mark)
            testsupport::clickCell(view, i);
        else
            testsupport::doubleClickCell(view, i);
    }
    QCoreApplication::processEvents();
    return true;
}

int Run::fire(const Trigger& t) {
    int vorher = -1;
    switch (t.kind) {
    case Trigger::Pick: {
        auto* cb = qobject_cast<QComboBox*>(find(t.ref, m_w.get()));
        if (!usable(cb, m_w.get())) return -2;
        vorher = cb->currentIndex();
        const int ziel = vorher < 0 ? 0 : (vorher + 1) % cb->count();
        // As the user picks: the list opened, the arrow keys, Enter.
        cb->showPopup();
        QAbstractItemView* view = cb->view();
        int row = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
        if (row < 0) {
            QTest::keyClick(view, Qt::Key_Down);
            row = view->currentIndex().row();
        }
        for (; row < ziel; ++row)
            QTest::keyClick(view, Qt::Key_Down);
        for (; row > ziel; --row)
            QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
        break;
    }
    case Trigger::Press: {
        auto* b = qobject_cast<QAbstractButton*>(find(t.ref, m_w.get()));
        if (!usable(b, m_w.get())) return -2;
        testsupport::click(b);
        break;
    }
    case Trigger::Esc: {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && f->window() == m_w.get() ? f : m_w.get(), Qt::Key_Escape);
        break;
    }
    case Trigger::TitleBar:
        testsupport::closeByTitleBar(m_w.get());
        break;
    }
    QCoreApplication::processEvents();
    return vorher;
}

bool Run::stored(const Box& b, const QString& v) {
    if (!open(b)) return false;
    // The window stays, fresh, for what is tried next.
    return shows(find(b.ref, m_w.get()), v);
}

bool Run::savedAs(const Box& b, const QString& v) {
    m_prompt.answer = TrialPrompt::Store;
    if (auto* w = qobject_cast<ui::Window*>(m_w.get())) {
        if (w->saveInput()) {
            QCoreApplication::processEvents();
            return stored(b, v);
        }
    }
    // "Als PDF speichern" and "speichern unter" write a file the user names: no input.
    static const QRegularExpression save(QStringLiteral("speichern"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression file(QStringLiteral("\\bals\\b|\\bunter\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<QPointer<QAbstractButton>> knoepfe;
    for (QAbstractButton* b : m_w->findChildren<QAbstractButton*>())
        if (usable(b, m_w.get()) && save.match(testsupport::buttonCaption(b)).hasMatch() &&
            !file.match(testsupport::buttonCaption(b)).hasMatch())
            knoepfe << b;
    // The first of them that stores.
    const auto vorher = m_folder.fileHashes();
    for (const QPointer<QAbstractButton>& k : knoepfe) {
        if (!up() || !usable(k, m_w.get())) continue;
        testsupport::click(k);
        QCoreApplication::processEvents();
        if (m_folder.fileHashes() != vorher) return stored(b, v);
    }
    return false;
}

void Run::survey() {
    // The boxes of every page, each once (a box outside the pages shows on each of them), as the
    // window opens, then after each button that begins or shows a record, then once more as a
    // stored record shown from a list.
    if (!open(Box{})) return;
    QList<Box> boxen;
    QSet<QString> seen;
    const auto sammeln = [&](const QString& where, const Route& nach) {
        // A stored record shown from a list is another record than the window's own or a new one.
        const bool ausListe =
            std::any_of(nach.begin(), nach.end(), [](const Step& s) { return s.kind != Step::Press; });
        const QString weg = ausListe ? QStringLiteral("list>") : QString();
        for (QWidget* b : boxesIn(m_w.get())) {
            const Ref r = refOf(b, m_w.get());
            if (seen.contains(weg + r.key())) continue;
            seen.insert(weg + r.key());
            boxen << Box{where, r, nach};
        }
    };
    const auto ueberall = [&](const QString& wo, const Route& nach) {
        sammeln(wo, nach);
        testsupport::everyPage(m_w.get(), [&](const QString& here, const QWidget*) {
            sammeln(wo.isEmpty() ? here : wo + QStringLiteral(", ") + here, nach);
        });
    };
    ueberall(QString(), {});
    QList<QPair<Ref, QString>> knoepfe, lader;
    QSet<QString> gleich; // the buttons usable as the window opens
    for (QAbstractButton* k : m_w->findChildren<QAbstractButton*>()) {
        if (k->window() != m_w.get() || k->isCheckable()) continue;
        if (testsupport::beginsOrShowsRecord(k))
            knoepfe.append({refOf(k, m_w.get()), testsupport::buttonCaption(k)});
        if (testsupport::loadsRecords(k)) lader.append({refOf(k, m_w.get()), testsupport::buttonCaption(k)});
        if (usable(k, m_w.get())) gleich.insert(refOf(k, m_w.get()).key());
    }
    for (const auto& [k, text] : std::as_const(knoepfe))
        if (open(Box{QString(), {}, {Step{Step::Press, k}}}))
            ueberall(QStringLiteral("after \"%1\"").arg(text), {Step{Step::Press, k}});
    // A stored record shown from the window's list: the list loaded, the first record's row
    // marked, then a button that shows the marked record where one is usable only now, else a
    // double-click on the row.
    for (const auto& [l, ladeText] : std::as_const(lader)) {
        if (!open(Box{QString(), {}, {Step{Step::Press, l}}})) continue;
        QList<Ref> listen;
        for (QAbstractItemView* v : m_w->findChildren<QAbstractItemView*>())
            if (usable(v, m_w.get()) && !testsupport::insideComposite(v, m_w.get()) &&
                testsupport::firstRecordCell(v).isValid())
                listen << refOf(v, m_w.get());
        for (const Ref& v : std::as_const(listen)) {
            const Route markiert{Step{Step::Press, l}, Step{Step::Mark, v}};
            if (!open(Box{QString(), {}, markiert})) continue;
            QList<QPair<Ref, QString>> zeigen;
            for (const auto& [k, text] : std::as_const(knoepfe))
                if (!gleich.contains(k.key()) && usable(find(k, m_w.get()), m_w.get()))
                    zeigen.append({k, text});
            const QString wo = QStringLiteral("after \"%1\", a row marked in %2").arg(ladeText, v.name());
            for (const auto& [k, text] : std::as_const(zeigen)) {
                const Route weg = markiert + Route{Step{Step::Press, k}};
                if (open(Box{QString(), {}, weg})) ueberall(wo + QStringLiteral(", \"%1\"").arg(text), weg);
            }
            if (zeigen.isEmpty()) {
                const Route weg{Step{Step::Press, l}, Step{Step::OpenRow, v}};
                if (open(Box{QString(), {}, weg}))
                    ueberall(wo + QStringLiteral(", opened by a double-click"), weg);
            }
        }
    }
    // Each box alone in a fresh window, as the trials type it, on the first way where what is
    // typed there is stored (a new record's box shows the stored value only as its record).
    QSet<QString> geprueft;
    for (const Box& b : std::as_const(boxen)) {
        if (geprueft.contains(b.ref.key()) || !at(b)) continue;
        const QString v = typeChanged(find(b.ref, m_w.get()));
        if (v.isEmpty() || !savedAs(b, v)) continue;
        m_boxes << b;
        geprueft.insert(b.ref.key());
    }
    shut();
}

void Run::trial(const Box& b) {
    const QString box = (b.where.isEmpty() ? QString() : b.where + QStringLiteral(", ")) + b.ref.name();
    const Trigger* fragt = nullptr;
    bool offen = false;
    QPointer<QWidget> feld;
    QString v;
    QList<Trigger> triggers;
    // Opens afresh and types; false when the box takes no changed value there.
    auto bereit = [&] {
        if (offen) return true;
        if (!at(b)) return false;
        // The controls shown with the box, as the window opens.
        if (triggers.isEmpty()) triggers = triggersIn();
        feld = find(b.ref, m_w.get());
        if (!usable(feld, m_w.get())) return false;
        v = typeChanged(feld);
        offen = !v.isEmpty();
        return offen;
    };
    if (!bereit()) {
        shut();
        return;
    }
    for (const Trigger& t : std::as_const(triggers)) {
        if (!bereit()) continue;
        const qsizetype n = m_prompt.asked.size();
        m_prompt.answer = TrialPrompt::Stay;
        const int liste = fire(t);
        if (liste == -2) {
            trouble << QStringLiteral("%1: %2 is not there to use once \"%3\" is typed").arg(box, t.label, v);
            continue;
        }
        const bool steht = up() && feld && shows(feld, v);
        const TrialPrompt::Asked* q = m_prompt.questionSince(n);
        offen = false;
        if (!q) {
            if (steht)
                offen = true; // the box still holds what was typed: the next control is tried on it
            else if (!stored(b, v))
                trouble << QStringLiteral("%1: typed \"%2\", then %3: lost without a question")
                               .arg(box, v, t.label);
            continue;
        }
        if (!fragt) fragt = &t;
        if (q->answer != ui::Cancel) continue;
        if (!steht) {
            trouble << QStringLiteral(
                           "%1: typed \"%2\", then %3, asked \"%4\", answered Abbrechen: the value is gone")
                           .arg(box, v, t.label, q->text.left(60));
            continue;
        }
        if (t.kind == Trigger::Pick) {
            auto* cb = qobject_cast<QComboBox*>(find(t.ref, m_w.get()));
            if (cb && cb->currentIndex() != liste) {
                trouble << QStringLiteral(
                               "%1: typed \"%2\", then %3, answered Abbrechen: the list shows \"%4\", "
                               "not what it showed before")
                               .arg(box, v, t.label, cb->currentText());
                continue;
            }
        }
        offen = true; // the window stands as before the control was used
    }
    // "Ja" stores what was typed.
    if (fragt) {
        offen = false;
        if (bereit()) {
            const qsizetype n = m_prompt.asked.size();
            m_prompt.answer = TrialPrompt::Store;
            if (fire(*fragt) != -2) {
                const TrialPrompt::Asked* q = m_prompt.questionSince(n);
                const bool steht = up() && feld && shows(feld, v);
                if (q && (q->answer == ui::Yes || q->answer == ui::Ok) && !steht && !stored(b, v))
                    trouble << QStringLiteral(
                                   "%1: typed \"%2\", then %3, answered Ja: the value is not stored")
                                   .arg(box, v, fragt->label);
            }
        }
    }
    if (!m_frisch) shut();
}

void Run::trials() {
    for (const Box& b : std::as_const(m_boxes))
        trial(b);
}

} // namespace

void everyTypedValueAsksFirst(const QString& kind, testsupport::SeededFolder::Holding holding) {
    testsupport::SeededFolder folder(windowkinds::isCupWindow(kind) ? testsupport::SeededFolder::Cup
                                                                    : testsupport::SeededFolder::League,
                                     holding);
    TrialPrompt prompt;
    CancellingChooser chooser;
    QStringList trouble;
    {
        Run run(kind, folder, prompt);
        run.survey();
        run.trials();
        trouble = run.trouble;
    }
    QCoreApplication::processEvents();
    for (const QString& t : std::as_const(trouble))
        qInfo().noquote() << kind + QStringLiteral(", ") + t;
    QVERIFY2(trouble.isEmpty(), qPrintable(QLatin1Char('\n') + trouble.join(QLatin1Char('\n'))));
}

} // namespace asksfirst
