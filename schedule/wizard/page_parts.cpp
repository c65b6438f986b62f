/*
 * Supplies the small building blocks from which the wizard's pages are put together, along with
 * two shared message texts. The functions keep no state: they create widgets under a given parent,
 * which then owns them, or change the widgets passed in. The chooser panel uses the heading
 * function for its own title.
 */
#include "schedule/wizard/page_parts.h"

#include "platform/ui/window.h"
#include "platform/widgets/list_box.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace wizard {

const QString kDoppeltErklaerung = QStringLiteral(
    " wurde bereits in die Staffel übernommen!\nSoll der Verein ein weiteres Mal in die Staffel übernommen "
    "werden,\nmüssen Sie den Vereinsnamen ändern (z.B. durch einen Zusatz wie \"Reserve\" oder \"II\").");

const QString kCaption = QStringLiteral("Spielplan erstellen");

QLabel* titel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    // The size is relative to the font the label starts with, so headings follow the application's
    // font.
    f.setPointSize(f.pointSize() + 3);
    l->setFont(f);
    return l;
}

void setFarbe(QWidget* w, const QColor& text) {
    QPalette p = w->palette();
    // Labels draw their text with WindowText and push buttons with ButtonText, so setting both
    // covers either kind.
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    w->setPalette(p);
}

void balkenLeeren(std::initializer_list<QProgressBar*> balken) {
    for (QProgressBar* b : balken)
        b->reset();
}

// The list and both buttons are handed back through the reference parameters, and connecting them
// is left to the caller.
QFrame* wahlPanel(const WahlNamen& namen, const QString& text, QWidget* parent, widgets::ListBox*& liste,
                  QPushButton*& ok, QPushButton*& abbrechen) {
    auto* p = new QFrame(parent);
    p->setObjectName(namen.panel);
    p->setFrameShape(QFrame::Panel);
    p->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(p);
    l->addWidget(titel(text, p));
    liste = new widgets::ListBox(p);
    liste->setObjectName(namen.liste);
    liste->setSections({{QStringLiteral("Nr"), 0}, {QStringLiteral("Staffel"), 300}});
    l->addWidget(liste);
    auto* k = new QHBoxLayout;
    ok = ui::namedButton(QStringLiteral("auswählen"), namen.auswaehlen, p);
    abbrechen = ui::namedButton(QStringLiteral("abbrechen"), namen.abbrechen, p);
    k->addWidget(ok);
    k->addWidget(abbrechen);
    l->addLayout(k);
    p->setGeometry(150, 80, 400, 300);
    p->hide();
    return p;
}

} // namespace wizard
