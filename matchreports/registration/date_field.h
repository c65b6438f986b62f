#pragma once
// A date typed without dots into the mask "  .  .    " ("01012000" for the 1st of January 2000),
// with a button that picks the date from a calendar.
#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace meldeliste {

class DatumFeld : public QWidget {
    Q_OBJECT
public:
    explicit DatumFeld(QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    // The text as shown, "dd.mm.yyyy"; empty while the mask is empty.
    QString text() const;
    void setText(const QString& text);
    void clear();
    bool isEmpty() const;
    // The typed date; invalid while empty or while the text is no date (31.02.2000, 1.1.20).
    QDate date() const;
    // Empty, or a date from 1900 to 2099.
    bool isValidOrEmpty() const;

public slots:
    void showCalendar();

signals:
    void edited();            // the user typed or erased something
    void acceptDate(QDate d); // a date picked in the calendar
    void left();              // the field lost the focus
    void enterPressed();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* m_edit;
    QToolButton* m_knopf;
};

} // namespace meldeliste
