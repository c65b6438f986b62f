/*
 * Paints a striped pitch with the program title and puts two labels over it as a borderless
 * window. Meldung fills the second label and forces it onto the screen while the caller is still
 * busy. Nothing in the class sets or clears SpForm, so its creator has to.
 */
#include "shell/splash_window.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

TSpForm* SpForm = nullptr;

QPixmap splashPicture(const QSize& size) {
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A pitch seen from above, in stripes.
    const int stripes = 8;
    for (int i = 0; i < stripes; ++i) {
        // The extra pixel covers integer division: at width 274, stripe 3 starts at 102 and stripe
        // 4 at 137, but 274 / 8 is 34. Without it column 136 would keep the uninitialised content
        // of the pixmap.
        const QRect r(i * size.width() / stripes, 0, size.width() / stripes + 1, size.height());
        p.fillRect(r, i % 2 ? QColor(46, 139, 60) : QColor(56, 156, 70));
    }
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    const QRect field = pm.rect().adjusted(8, 8, -9, -9);
    p.drawRect(field);
    p.drawLine(field.center().x(), field.top(), field.center().x(), field.bottom());
    p.drawEllipse(field.center(), 22, 22);
    p.drawRect(QRect(field.left(), field.center().y() - 30, 28, 60));
    p.drawRect(QRect(field.right() - 28, field.center().y() - 30, 28, 60));
    QFont f(QStringLiteral("DejaVu Sans"), 20, QFont::Bold);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 230));
    p.drawText(QRect(0, 14, size.width(), 40), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("ZELTRA 6"));
    return pm;
}

TSpForm::TSpForm(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SpForm"));
    setFixedSize(274, 176);
    auto* layout = new QVBoxLayout(this);
    // The top margin of 60 keeps the labels below the title, which is drawn between y = 14 and 54.
    layout->setContentsMargins(6, 60, 6, 6);
    Label1 = new QLabel(QStringLiteral("wird geladen"), this);
    Label1->setAlignment(Qt::AlignCenter);
    QFont lf(QStringLiteral("DejaVu Sans"), 16, QFont::Bold);
    Label1->setFont(lf);
    Label1->setStyleSheet(QStringLiteral("color: #800000; background: transparent;"));
    lblMeld = new QLabel(this);
    lblMeld->setWordWrap(true);
    lblMeld->setAlignment(Qt::AlignCenter);
    QFont mf(QStringLiteral("DejaVu Sans"), 8, QFont::Bold);
    lblMeld->setFont(mf);
    lblMeld->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    lblMeld->hide();
    layout->addWidget(Label1);
    layout->addWidget(lblMeld, 1);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

void TSpForm::Meldung(const QString& text) {
    lblMeld->setText(text);
    lblMeld->show();
    // The caller does not return to the event loop during its work, so painting is forced here;
    // processEvents then handles the pending layout change, but may run other handlers too.
    repaint();
    QCoreApplication::processEvents();
}

void TSpForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, splashPicture(size()));
}
