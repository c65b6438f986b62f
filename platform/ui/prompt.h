#pragma once
// The one way the program asks or tells the user something in a message box.
//
//   if (ui::ask("Soll ... wirklich gelöscht werden ?", "Staffel löschen", ui::Icon::Question,
//               ui::Yes | ui::No, ui::No) == ui::No)
//       return;
//   ui::message("Markieren Sie ein Spiel!");   // plain message window, caption = application title
//
// Production shows a QMessageBox with exactly the caption, icon, buttons and default given, with
// German button texts. Tests install a scripted fake (tests/support/fakes.h) that records every
// prompt and answers from a queue.
#include <QFlags>
#include <QList>
#include <QString>

#include <functional>

namespace ui {

enum Button : int {
    NoButton = 0,
    Ok = 0x01,
    Cancel = 0x02,
    Yes = 0x04,
    No = 0x08,
    Retry = 0x10,
    Abort = 0x20,
    Ignore = 0x40,
};
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

enum class Icon { None, Information, Warning, Error, Question };

// One message box as the program asks for it.
struct PromptRequest {
    QString text;
    QString caption;
    Icon icon = Icon::None;
    Buttons buttons = Ok;
    Button defaultButton = NoButton; // NoButton: the first of the buttons
    bool plainMessage = false;       // from message(): the ShowMessage-style window
    QString details;                 // shown behind the box's "Details" button when not empty
};

// The German text of a button ("Ja", "Nein", "OK", "Abbrechen", "Wiederholen", ...).
QString buttonText(Button b);
// The buttons of a set in the order they are shown (Yes, No, Ok, Cancel, Abort, Retry, Ignore).
QList<Button> buttonsInOrder(Buttons buttons);

class PromptService {
public:
    virtual ~PromptService() = default;
    // Shows the box and returns the button the user chose. Closing the box without a choice
    // returns Cancel, No or Ok, whichever the box has (in that order).
    virtual Button ask(const PromptRequest& request) = 0;
};

// The service in use. Without an installed one the production message box is used.
PromptService& promptService();
// Installs a service (not owned); nullptr returns to the production message box.
void setPromptService(PromptService* service);

// The application title: caption of plain messages and of the default error box.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// Asks through the service.
Button ask(const QString& text, const QString& caption, Icon icon, Buttons buttons = Ok,
           Button defaultButton = NoButton, const QString& details = QString());
// How a plain logic object asks or tells the user something: the window hands it asker() (the
// service), a test its own answers. The logic builds the request; the window decides who shows it.
using Asker = std::function<Button(const PromptRequest&)>;
// Asks through the service.
Asker asker();
// Asks through `a`; an empty one answers as a box closed without a choice (Cancel, No or Ok).
Button ask(const Asker& a, const QString& text, const QString& caption, Icon icon, Buttons buttons = Ok,
           Button defaultButton = NoButton);
// A plain message window with an OK button and no icon; the caption is the application title.
void message(const QString& text);
// The same through `a` (nothing shown when it is empty).
void message(const Asker& a, const QString& text);
// The application's default error box for an exception message: caption the application title,
// error icon, OK; a "." is added when the last character sorts above "." (letters, digits, "?"),
// as the original platform's default error box does.
void errorBox(const QString& text, const QString& details = QString());

// The production service: a QMessageBox.
class MessageBoxPrompt : public PromptService {
public:
    Button ask(const PromptRequest& request) override;
};

} // namespace ui
