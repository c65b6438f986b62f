#pragma once
// Labels and panels of the original component sets.
//
// Panel: a label-like panel with a background colour, a lowered bevel if wanted, a tag and a
// click signal (row panels that mark a row, caption bars of floating panels).
//   auto* p = new widgets::Panel(Panel2); p->setTag(r); p->setColor(ui::color(ui::clInfoBk));
//   connect(p, &widgets::Panel::clicked, this, [this, p] { Markieren(p->tag()); });
//
// BlinkLabel: a label that can blink (reminders such as "Ergebnisse speichern").
//   Label2->setBlinking(true);   // shown and blinking; hide() stops it
#include <QLabel>
#include <QTimer>

namespace widgets {

class Panel : public QLabel {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);
    explicit Panel(const QString& caption, QWidget* parent = nullptr);

    void setColor(const QColor& c);
    QColor color() const { return m_color; }
    void setLowered(bool on);
    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }

signals:
    void clicked();
    void pressed(Qt::MouseButton button, QPointF globalPosition);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QColor m_color;
    int m_tag = 0;
    bool m_down = false;
};

class BlinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit BlinkLabel(const QString& text = QString(), QWidget* parent = nullptr);
    // On: the label is shown and its text blinks; off: steady text.
    void setBlinking(bool on);
    bool isBlinking() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QTimer m_timer;
    bool m_phase = true;
};

} // namespace widgets
