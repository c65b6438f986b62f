#pragma once
// Check and radio groups: a framed group of check boxes or radio buttons built from a list of
// captions, laid out in columns, addressed by index.
//
//   auto* g = new widgets::RadioGroup(" Stil ", {"Farbe (kein Bild)", "Farbe / Bild"}, this);
//   g->setItemIndex(0); connect(g, &widgets::RadioGroup::changed, ...);
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;

namespace widgets {

class ButtonGroupBase : public QGroupBox {
    Q_OBJECT
public:
    int count() const { return int(m_buttons.size()); }
    QStringList items() const;
    void setItems(const QStringList& captions);
    void setColumns(int columns);
    QAbstractButton* button(int index) const { return m_buttons.value(index); }
    void setItemEnabled(int index, bool on);

signals:
    void changed(int index); // the user or the program changed entry `index`

protected:
    ButtonGroupBase(const QString& caption, QWidget* parent);
    virtual QAbstractButton* makeButton(const QString& caption) = 0;
    void relayout();

    QList<QAbstractButton*> m_buttons;
    QButtonGroup* m_group;
    QGridLayout* m_layout;
    int m_columns = 1;
};

class CheckGroup : public ButtonGroupBase {
    Q_OBJECT
public:
    explicit CheckGroup(const QString& caption = QString(), const QStringList& items = {},
                        QWidget* parent = nullptr);
    bool isChecked(int index) const;
    void setChecked(int index, bool on);

protected:
    QAbstractButton* makeButton(const QString& caption) override;
};

class RadioGroup : public ButtonGroupBase {
    Q_OBJECT
public:
    explicit RadioGroup(const QString& caption = QString(), const QStringList& items = {},
                        QWidget* parent = nullptr);
    int itemIndex() const; // -1 when none is chosen
    void setItemIndex(int index);

protected:
    QAbstractButton* makeButton(const QString& caption) override;
};

} // namespace widgets
