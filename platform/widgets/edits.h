#pragma once
// Edit fields for times, numbers and scores. Each is a QLineEdit with the original platform's
// two key hooks, so a window can filter keys as its handlers do:
//   ed->setKeyPressHandler([](QChar& c) { c = EingabeTestHeim(c); });   // QChar() swallows
//   ed->setKeyDownHandler([](int& key, Qt::KeyboardModifiers) { ... }); // key 0 swallows
// Key down runs first (every key), key press only for keys that type a character (and
// Backspace, as character 8). A box that filters what it takes (hooks, a paste rule) judges a
// paste (Ctrl+V, Shift+Insert, the context menu, a drop, the middle button) as the whole text it
// would then hold, in one routine (einfuegen): taken, the text goes through the hooks as if typed
// and stands in the box as pasted; refused, nothing changes and the window's status line says what
// the box takes. Every box applies the typing rule of platform/ui/typed_input.h itself: a key or a
// paste it cannot take (a character the files cannot hold, a text beyond its length, a key its
// hooks or its validator refuse) is refused with a sentence, never cut or dropped without a word.
#include <QHash>
#include <QLineEdit>
#include <QTime>
#include <functional>

namespace widgets {

class Edit : public QLineEdit {
    Q_OBJECT
public:
    using KeyPressHandler = std::function<void(QChar& key)>;
    using KeyDownHandler = std::function<void(int& key, Qt::KeyboardModifiers mods)>;

    explicit Edit(QWidget* parent = nullptr);

    void setKeyPressHandler(KeyPressHandler h) { m_keyPress = std::move(h); }
    void setKeyDownHandler(KeyDownHandler h) { m_keyDown = std::move(h); }
    // Whether a paste is taken: the pasted text and the text the box would hold with it.
    using PasteCheck = std::function<bool(const QString& pasted, const QString& result)>;
    // What a box takes as a whole; `says` names it in the refusal ("nur eine Zahl mit höchstens
    // sechs Ziffern"). A box with a key press hook and no rule takes no paste.
    struct PasteRule {
        PasteCheck takes;
        QString says;
    };
    void setPasteRule(PasteRule r);
    // A check that says its own word when it refuses (the window's logic words it).
    void setPasteCheck(PasteCheck c) { m_pasteCheck = std::move(c); }
    // A short form: `key` (either case) typed into an empty box fills `text`. It stands for that
    // one key only: the next key typed gives way to what is typed ("v", "e" gives "ve"), and a
    // paste is never read as short forms.
    void setShortForm(QChar key, const QString& text);

    // The tag of the original controls (e.g. the row of a row control).
    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }

    // Whether the text can be taken; a box that cannot take it refuses it (see refuseInput).
    virtual bool checkInput() { return true; }

    // Background colour (the controls' Color).
    void setColor(const QColor& c);
    QColor color() const;

    // Layouts give a box room for what its field holds: its maximum length, at most ten
    // characters of its font.
    QSize minimumSizeHint() const override;

    // From an exited() handler: the focus goes on to `next`, unless the user left the box by a
    // click into another control (what is typed then belongs there).
    void focusOnAfterExit(QWidget* next);

signals:
    void entered(); // focus in (OnEnter)
    void exited();  // focus out (OnExit)

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    // A paste: judged whole, then typed through the key hooks, one character at a time.
    void einfuegen(const QString& text);
    void durchTasten(const QString& text);
    // Puts `t` in at the cursor as a typed key would, or refuses it.
    void tippen(const QString& t);
    // Says a refusal (while a paste is typed through the hooks, its end says it instead).
    void sagen(const QString& satz);

    KeyPressHandler m_keyPress;
    KeyDownHandler m_keyDown;
    PasteCheck m_pasteCheck;
    PasteRule m_pasteRule;
    QHash<QChar, QString> m_kurzformen;
    QString m_kurzTaste;      // the key whose short form the box holds, until the next key
    QString m_taste;          // the character of the key being handled
    bool m_abgelehnt = false; // the key being handled was refused
    bool m_imEinfuegen = false;
    int m_tag = 0;
    Qt::FocusReason m_exitReason = Qt::OtherFocusReason;
};

// The rules of the boxes that take goals or numbers only.
// Goals: a number of at most three digits, or one of the letters "A", "V", "X" alone (which the
// box's keys turn into its entry).
Edit::PasteRule scorePaste();
// A number of at most `digits` digits (0: any number of them).
Edit::PasteRule digitsPaste(int digits);
// Holds `box` to whole numbers from `minimum` (0 or more) to `maximum`, digits only: a key or a
// paste that would leave it beyond them is refused as it comes, by the typing rule, naming the
// range. An empty box stays allowed; what it then means is the window's.
void limitToRange(QLineEdit* box, int minimum, int maximum);
// Any text (a box whose keys only note the change or complete a short form).
Edit::PasteRule anyTextPaste();
// The sentence that refuses a paste: what was pasted and what the box takes.
QString pasteRefusedText(const QString& pasted, const QString& takes);

// Refuses what a box cannot take: says so in a short message (once, after the event that
// caused it) and gives the box the focus back with its text selected, so the user corrects it.
void refuseInput(QLineEdit* edit, const QString& message);

// The width a box needs to show `chars` characters of its font, with `extra` px for buttons in it.
int inputBoxWidth(const QLineEdit* e, int chars, int extra);

// Hours and minutes ("hh:mm"); time() reads "h:mm", "hh:mm" and "hh.mm". Text that is no time
// from 00:00 to 23:59 is refused when the box is left (after exited(), whose handler may correct
// it); windows that store the time, on leaving or on a button, call checkInput() first.
class TimeEdit : public Edit {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget* parent = nullptr);
    QTime time() const;           // invalid when the text is no time
    void setTime(const QTime& t); // invalid: empty
    // Empty or a time from 00:00 to 23:59.
    bool hasValidInput() const;
    // hasValidInput(); otherwise the input is refused.
    bool checkInput() override;
    QSize minimumSizeHint() const override; // room for "hh:mm"

protected:
    void focusOutEvent(QFocusEvent* e) override;
};

// Whole numbers (digits, a leading minus when negatives are allowed), within a range when one is
// set: a number outside it is refused as a time is.
class NumberEdit : public Edit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);
    void setAllowNegative(bool on);
    void setRange(int minimum, int maximum);
    bool isEmpty() const { return text().trimmed().isEmpty(); }
    int value(int whenEmpty = 0) const;
    void setValue(int v) { setText(QString::number(v)); }
    // Empty or a number within the range.
    bool hasValidInput() const;
    bool checkInput() override;

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void updateValidator();
    bool m_negative = false;
    int m_min = -999999999;
    int m_max = 999999999;
};

// A score box: centred, short (3 characters unless the window gives it more room for texts such
// as "ausg."), with the key hooks doing the filtering.
class ScoreEdit : public Edit {
    Q_OBJECT
public:
    explicit ScoreEdit(QWidget* parent = nullptr);
    // The number in the box, or -1 when it holds none.
    int goals() const;
};

} // namespace widgets
