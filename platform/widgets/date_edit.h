#pragma once
// A date edit with an empty state: it shows nothing for an empty date (an invalid QDate, a NULL
// field or a day number not above 0), accepts "dd.mm.yyyy" typed in (also "d.m.yyyy"), and has a
// drop-down calendar. The value is the USER property `date`, so data binding finds it; every
// change of the value emits dateChanged().
//
// Typed text is taken when the edit loses the focus or Enter is pressed; text that is no date
// returns to the last valid value.
#include <QDate>
#include <QLineEdit>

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

    // Reads "dd.mm.yyyy" (or "d.m.yyyy"); an invalid QDate for anything else.
    static QDate parse(const QString& text);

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
    void commitText();
    void showValue();

    QDate m_date;
    QCalendarWidget* m_popup = nullptr;
};

} // namespace widgets
