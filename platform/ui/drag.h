#pragma once
// Floating panels that the user drags with the mouse. Such a panel is an absolutely positioned
// child of its window (above the layout: create it with the window as parent, no layout, and
// raise() it).
//
//   void TStartErgTab::Panel5MouseDown(QMouseEvent* e) {
//       if (e->button() == Qt::LeftButton) FensterZiehen(Panel3, e->globalPosition());
//   }
// or simply, without a handler of one's own:
//   ui::attachPanelDrag(Panel5, Panel3);
#include <QCursor>
#include <QPointF>

class QWidget;

// Lets the user drag `panel` from the current mouse press: the panel follows the mouse until the
// button is released, kept inside its parent.
void FensterZiehen(QWidget* panel, QPointF globalPressPosition = QCursor::pos());

namespace ui {
// A left-button press on `handle` (e.g. the caption label of the panel) starts FensterZiehen.
void attachPanelDrag(QWidget* handle, QWidget* panel);
// The panel moves up and down with `below` (the window's button row or its status line), keeping
// its distance: a status message that grows the status line, or a resized window, never slides
// a control under the panel. Where the window's first layout puts `below` under the panel, the
// panel is lifted above it.
void keepAbove(QWidget* panel, QWidget* below);

// A floating panel that opens for typing: each time it is shown the focus goes into `firstBox`,
// and when it is hidden with the focus inside it, the focus goes back to the window and the
// control that held it before the panel opened (a click elsewhere keeps the focus where it went).
// Call once, when the panel is built; every show and hide of the panel then keeps the rule.
void opensForTyping(QWidget* panel, QWidget* firstBox);
} // namespace ui
