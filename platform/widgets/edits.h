#pragma once
// Edit fields for times, numbers and scores. Each is a QLineEdit with the original platform's
// two key hooks, so a window can filter keys as its handlers do:
//   ed->setKeyPressHandler([](QChar& c) { c = EingabeTestHeim(c); });   // QChar() swallows
//   ed->setKeyDownHandler([](int& key, Qt::KeyboardModifiers) { ... }); // key 0 swallows
// Key down runs first (every key), key press only for keys that type a character (and
// Backspace, as character 8).
#include <QLineEdit>
#include <QTime>
#include <functional>

namespace widgets {

class Edit : public QLineEdit {
    Q_OBJECT
public:
    using KeyPressHandler = std::function<void(QChar& key)>;
    using KeyDownHandler = std::function<void(int& key, Qt::KeyboardModifiers mods)>;

    explicit Edit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    void setKeyPressHandler(KeyPressHandler h) { m_keyPress = std::move(h); }
    void setKeyDownHandler(KeyDownHandler h) { m_keyDown = std::move(h); }

    // The tag of the original controls (e.g. the row of a row control).
    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }

    // Background colour (the controls' Color).
    void setColor(const QColor& c);
    QColor color() const;

signals:
    void entered(); // focus in (OnEnter)
    void exited();  // focus out (OnExit)

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    KeyPressHandler m_keyPress;
    KeyDownHandler m_keyDown;
    int m_tag = 0;
};

// Hours and minutes ("hh:mm"). The text is free (windows check it themselves); time() reads
// "h:mm", "hh:mm" and "hh.mm".
class TimeEdit : public Edit {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget* parent = nullptr);
    QTime time() const;           // invalid when the text is no time
    void setTime(const QTime& t); // invalid: empty
};

// Whole numbers (digits, a leading minus when negatives are allowed).
class NumberEdit : public Edit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);
    void setAllowNegative(bool on);
    bool isEmpty() const { return text().trimmed().isEmpty(); }
    int value(int whenEmpty = 0) const;
    void setValue(int v) { setText(QString::number(v)); }

private:
    void updateValidator();
    bool m_negative = false;
};

// A score box: centred, short, with the key hooks doing the filtering.
class ScoreEdit : public Edit {
    Q_OBJECT
public:
    explicit ScoreEdit(QWidget* parent = nullptr);
    // The number in the box, or -1 when it holds none.
    int goals() const;
};

} // namespace widgets
