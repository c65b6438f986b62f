#pragma once
// The rounded shape button: a picture above the caption, a shadow, and three colours (normal,
// under the mouse, pressed) plus the caption colour. Checkable like any button (toggle pairs).
//
//   auto* b = new widgets::ShapeButton("Liga laden", this);
//   b->setPicture(ui::buttonPicture(ui::pic::LigaLaden));
//   b->setColors(ui::color(StandardSchaltFarbe), ui::color(StandardSchaltMaus),
//                ui::color(StandardSchaltDruck));
//   b->setCaptionColor(ui::color(StandardSchaltSchrift));
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace widgets {

class ShapeButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ShapeButton(const QString& caption = QString(), QWidget* parent = nullptr);

    void setPicture(const QPixmap& p);
    QPixmap picture() const { return m_picture; }
    void setColors(const QColor& normal, const QColor& hover, const QColor& pressed);
    QColor normalColor() const { return m_normal; }
    QColor hoverColor() const { return m_hover; }
    QColor pressedColor() const { return m_pressed; }
    void setCaptionColor(const QColor& c);
    QColor captionColor() const { return m_caption; }
    void setShadow(bool on);
    void setCornerRadius(int r);

    // The colour the button is drawn in now.
    QColor currentColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QPixmap m_picture;
    QColor m_normal = QColor(85, 255, 85);
    QColor m_hover = QColor(149, 255, 149);
    QColor m_pressed = QColor(225, 255, 225);
    QColor m_caption = Qt::black;
    bool m_shadow = true;
    bool m_hovered = false;
    int m_radius = 10;
};

} // namespace widgets
