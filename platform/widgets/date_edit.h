#pragma once
// A date edit with an empty state: it shows nothing for an empty date (an invalid QDate, a NULL
// field or a day number not above 0), accepts "dd.mm.yyyy" typed in (also "d.m.yyyy"), and has a
// drop-down calendar. The value is the USER property `date`, so data binding finds it; every
// change of the value emits dateChanged().
//
// Typed text is taken when the edit loses the focus or Enter is pressed; text that is no date is
// refused with a message, the focus goes back to the edit and the value stays the last valid one.
#include <QDate>
#include <QLineEdit>
#include <QStringList>

class QCalendarWidget;
class QToolButton;

namespace widgets {

class DateEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged USER true)
public:
    explicit DateEdit(QWidget* parent = nullptr);

    QDate date() const { return m_date; }
    bool isEmpty() const { return !m_date.isValid(); }
    // The day number of the original platform (days since 30.12.1899); 0 when empty.
    double dayNumber() const;
    void setDayNumber(double dayNumber);

    // Gives the drop-down calendar a title line and, below the month, four buttons (a year back,
    // a month back, a month on, a year on) with these texts instead of its own navigation bar.
    void setCalendarCaption(const QString& title, const QStringList& navigation);
    // The drop-down calendar (created when first shown) and the window it opens in.
    QCalendarWidget* calendar() const { return m_popup; }
    QWidget* calendarWindow() const { return m_window; }

    // Reads "dd.mm.yyyy" (or "d.m.yyyy"); an invalid QDate for anything else.
    static QDate parse(const QString& text);
    // Takes the typed text; false (and the input refused) when it is no date.
    bool checkInput();

    QSize minimumSizeHint() const override; // room for "dd.mm.yyyy" and the calendar button

public slots:
    void setDate(const QDate& date); // an invalid date empties the edit
    void clearDate() { setDate(QDate()); }
    void showCalendar();

signals:
    void dateChanged(const QDate& date);

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool commitText();
    void showValue();
    void buildCalendar();

    QDate m_date;
    QCalendarWidget* m_popup = nullptr;
    QWidget* m_window = nullptr; // the popup: the calendar itself, or the frame with its title
    QString m_title;
    QStringList m_navigation;
};

} // namespace widgets
