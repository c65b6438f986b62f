/*
 * Builds the row of round buttons with its box, and the floating frame that carries the row in
 * some windows. RundenPanel keeps no round of its own: clicks only leave it as signals, and the
 * owner answers by calling zeigen with the round to show. setRundenZahl has to come before zeigen,
 * because a round without an entry leaves the box with no selection.
 */
#include "cup/round_panel.h"

#include "platform/ui/drag.h"
#include "platform/ui/ui.h"
#include "platform/widgets/labels.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace pokal {

RundenPanel::RundenPanel(Form form, QWidget* parent) : QWidget(parent) {
    ui::PictureButtonLook look;
    if (form == Form::Zeile) look.sized(22);
    erste = ui::pictureButton(this, ui::pic::Erster, QStringLiteral("erste Runde"), {}, look);
    zurueck = ui::pictureButton(this, ui::pic::Zurueck, QStringLiteral("eine Runde zurück"), {}, look);
    auswahl = new QComboBox(this);
    vor = ui::pictureButton(this, ui::pic::Vor, QStringLiteral("eine Runde vor"), {}, look);
    letzte = ui::pictureButton(this, ui::pic::Letzter, QStringLiteral("letzte Runde"), {}, look);
    if (form == Form::Schwebend) {
        runde = new QLabel(QStringLiteral("Runde"), this);
        // The fixed places must fit the fixed size set below: the last button starts at 218 and is
        // 34 wide, which ends exactly at 252.
        runde->setGeometry(0, 4, 44, 24);
        erste->setGeometry(44, 0, 34, 34);
        zurueck->setGeometry(80, 0, 34, 34);
        auswahl->setGeometry(118, 4, 60, 24);
        vor->setGeometry(182, 0, 34, 34);
        letzte->setGeometry(218, 0, 34, 34);
        setFixedSize(252, 34);
    } else {
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        // The list type is spelled out because the members are pointers to different widget
        // classes, from which a plain braced list could not deduce one type.
        for (QWidget* w : std::initializer_list<QWidget*>{erste, zurueck, auswahl, vor, letzte})
            l->addWidget(w);
        l->addStretch();
    }
    connect(erste, &QToolButton::clicked, this, &RundenPanel::ersteGewaehlt);
    connect(zurueck, &QToolButton::clicked, this, &RundenPanel::zurueckGewaehlt);
    connect(vor, &QToolButton::clicked, this, &RundenPanel::vorGewaehlt);
    connect(letzte, &QToolButton::clicked, this, &RundenPanel::letzteGewaehlt);
    // activated fires for the user's choice only, so setRundenZahl and zeigen can change the box
    // without raising rundeGewaehlt.
    connect(auswahl, &QComboBox::activated, this, &RundenPanel::rundeGewaehlt);
}

void RundenPanel::setRundenZahl(int n) {
    auswahl->clear();
    for (int r = 1; r <= n; ++r)
        auswahl->addItem(QString::number(r));
}

void RundenPanel::zeigen(int runde) {
    // Round 1 is index 0; round 0 gives -1, which clears the selection.
    auswahl->setCurrentIndex(runde - 1);
}

// The window owns the frame, and the frame owns the title and the chooser; the returned struct
// only points at them.
RundenRahmen rundenRahmen(QWidget* fenster, const QRect& geometrie, QWidget* ueber) {
    RundenRahmen r;
    r.rahmen = new QFrame(fenster);
    r.rahmen->setFrameShape(QFrame::Panel);
    r.rahmen->setFrameShadow(QFrame::Raised);
    ui::setBackground(r.rahmen, ui::kPanelColour);
    r.rahmen->setGeometry(geometrie);
    r.titel = new widgets::Panel(QStringLiteral("Pokalrunde"), r.rahmen);
    r.titel->setColor(ui::color(ui::kTitleColour));
    r.titel->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    r.titel->setGeometry(2, 2, geometrie.width() - 4, 19);
    ui::attachPanelDrag(r.titel, r.rahmen);
    r.runden = new RundenPanel(RundenPanel::Form::Schwebend, r.rahmen);
    r.runden->move(8, 26);
    if (ueber) ui::keepAbove(r.rahmen, ueber);
    return r;
}

} // namespace pokal
