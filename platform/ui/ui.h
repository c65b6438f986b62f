#pragma once
// The window layer. Include this header in a window.
//
// Building a window
//   class TStammStart : public ui::Window {            // one window class per file pair
//       Q_OBJECT
//   public:
//       explicit TStammStart(QWidget* parent = nullptr) : ui::Window(parent) {
//           setWindowTitle("ZELTRA 6 - Stammdaten"); setMinimumSize(800, 579);
//           auto* l = new QVBoxLayout(this);  ... controls named as the window's controls ...
//           connect(btnSpeichern, &QPushButton::clicked, this, &TStammStart::btnSpeichernClick);
//           ui::setHint(btnSpeichern, "speichern|Daten speichern");
//           FormCreate();                                // plain code, in the constructor
//       }
//   protected:
//       bool FormCloseQuery() override;   // every way of closing asks here (may refuse)
//       void FormClose() override;        // then this runs
//       void firstShown() override;       // opening work that needs the window on screen
//       void reactivated() override;      // a window this one opened has closed
//   };
//   Esc does nothing (setEscapeCloses(true) where the window closes on Esc); no button is a
//   default button; setEnterMovesFocus(true) where Enter acts as Tab. Keep the logic in plain
//   classes that tests drive without the window; the window stays thin.
//
// Opening a window: always through the modal runner, from the opener:
//   ui::runModal<TStammStart>(this);
//   ui::runModal("TDruck", [] { return new TDruck(); }, this);
//   TPBStart* open = ui::openWindow<TPBStart>();          // the open window of a class, or null
//
// Asking and telling: ui::ask(text, caption, icon, buttons, default) returns the button;
//   ui::message(text) is the plain message window; exceptions that leave a slot are shown in
//   the error box by ui::Application (RAII rolls back). File dialogs: ui::fileChooser().
//   Long work: { ui::Hourglass busy; ... }.
//
// Testing offscreen (tests/support): ZELTRA_TEST_MAIN installs a scripted prompt, a recording
//   runner and a scripted file chooser.
//     testsupport::prompts().expect("Soll die Staffel", ui::Yes);   // answer the next prompt
//     testsupport::runner().onOpen("TDruck", [](QDialog* w) { ... drive w ... });
//     testsupport::click(window.btnSpeichern);                       // through the event loop
//     QCOMPARE(testsupport::runner().opened(), QStringList{"TDruck"});
//   An unexpected prompt fails the test.
#include "platform/ui/application.h"
#include "platform/ui/chooser.h"
#include "platform/ui/colors.h"
#include "platform/ui/cursor.h"
#include "platform/ui/drag.h"
#include "platform/ui/hints.h"
#include "platform/ui/pictures.h"
#include "platform/ui/prompt.h"
#include "platform/ui/runner.h"
#include "platform/ui/window.h"
