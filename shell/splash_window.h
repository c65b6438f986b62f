#pragma once
// The splash window shown while the main window is created and the data store is initialised.
#include <QLabel>
#include <QWidget>

class TSpForm : public QWidget {
    Q_OBJECT
public:
    explicit TSpForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // "wird geladen"
    QLabel* lblMeld = nullptr; // message line of the database upgrade, hidden until used

    // Shows a message in the message line and paints it at once.
    void Meldung(const QString& text);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The splash while it exists (the upgrade shows its message there), else nullptr.
extern TSpForm* SpForm;

// The picture that fills the splash window.
QPixmap splashPicture(const QSize& size);
