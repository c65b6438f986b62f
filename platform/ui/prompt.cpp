/*
 * Turns questions and messages into a PromptRequest, passes it on to be answered and returns the
 * chosen button. The plain functions go to the service that promptService() gives at that moment:
 * the installed one, or else a QMessageBox. The overloads with an Asker call that function
 * instead, and one made by asker() leads back to the same service. The service pointer, the title
 * and the count of prompts are shared by the whole process.
 */
#include "platform/ui/prompt.h"

#include "platform/ui/typed_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {
// Not owned: the installed service must outlive its use here, or be taken out with nullptr first.
PromptService* g_service = nullptr;
QString g_title = QStringLiteral("ZELTRA Version 6");

QMessageBox::StandardButton standard(Button b) {
    switch (b) {
    case Ok:
        return QMessageBox::Ok;
    case Cancel:
        return QMessageBox::Cancel;
    case Yes:
        return QMessageBox::Yes;
    case No:
        return QMessageBox::No;
    case Retry:
        return QMessageBox::Retry;
    case Abort:
        return QMessageBox::Abort;
    case Ignore:
        return QMessageBox::Ignore;
    case NoButton:
        break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The answer of a box closed without a choice.
Button escapeAnswer(Buttons buttons) {
    // Yes|No gives No. A set with none of these three gives its last button in display order, so
    // Abort|Retry|Ignore gives Ignore; an empty set gives Ok.
    for (Button b : {Cancel, No, Ok})
        if (buttons.testFlag(b)) return b;
    const auto order = buttonsInOrder(buttons);
    return order.isEmpty() ? Ok : order.last();
}
} // namespace

QString buttonText(Button b) {
    switch (b) {
    case Ok:
        return QStringLiteral("OK");
    case Cancel:
        return QStringLiteral("Abbrechen");
    case Yes:
        return QStringLiteral("Ja");
    case No:
        return QStringLiteral("Nein");
    case Retry:
        return QStringLiteral("Wiederholen");
    case Abort:
        return QStringLiteral("Abbrechen");
    case Ignore:
        return QStringLiteral("Ignorieren");
    case NoButton:
        break;
    }
    return QString();
}

QList<Button> buttonsInOrder(Buttons buttons) {
    QList<Button> out;
    for (Button b : {Yes, No, Ok, Cancel, Abort, Retry, Ignore})
        if (buttons.testFlag(b)) out << b;
    return out;
}

PromptService& promptService() {
    static MessageBoxPrompt production;
    return g_service ? *g_service : production;
}

void setPromptService(PromptService* service) {
    g_service = service;
}

QString applicationTitle() {
    return g_title;
}
void setApplicationTitle(const QString& title) {
    g_title = title;
}

namespace {
int g_gesagt = 0;
} // namespace

void noteSaid() {
    ++g_gesagt;
}

int saidCount() {
    return g_gesagt;
}

Button ask(const QString& text, const QString& caption, Icon icon, Buttons buttons, Button defaultButton,
           const QString& details) {
    PromptRequest r;
    r.details = details;
    r.text = text;
    r.caption = caption;
    r.icon = icon;
    r.buttons = buttons ? buttons : Buttons(Ok);
    r.defaultButton = defaultButton;
    // Counted before the box opens, so saidCount() already includes a box that is still waiting
    // for its answer.
    noteSaid();
    return promptService().ask(r);
}

Asker asker() {
    // The service is looked up at each call, not captured, so an Asker made earlier follows a
    // later setPromptService().
    return [](const PromptRequest& r) {
        noteSaid();
        return promptService().ask(r);
    };
}

Button ask(const Asker& a, const QString& text, const QString& caption, Icon icon, Buttons buttons,
           Button defaultButton) {
    PromptRequest r;
    r.text = text;
    r.caption = caption;
    r.icon = icon;
    r.buttons = buttons ? buttons : Buttons(Ok);
    r.defaultButton = defaultButton;
    // Nothing is counted here: an Asker from asker() counts for itself, and counting here too
    // would count that prompt twice.
    return a ? a(r) : escapeAnswer(r.buttons);
}

namespace {
PromptRequest plainMessage(const QString& text) {
    PromptRequest r;
    r.text = text;
    r.caption = applicationTitle();
    r.icon = Icon::None;
    r.buttons = Ok;
    r.defaultButton = Ok;
    r.plainMessage = true;
    return r;
}
} // namespace

void message(const QString& text) {
    noteSaid();
    promptService().ask(plainMessage(text));
}

void message(const Asker& a, const QString& text) {
    if (a) a(plainMessage(text));
}

void errorBox(const QString& text, const QString& details) {
    QString t = text;
    // Compares character codes: "Datei 5" becomes "Datei 5.", while text ending in ".", "!" or ")"
    // stays as it is. The empty check must come first, since back() needs a character.
    if (!t.isEmpty() && t.back() > QLatin1Char('.')) t += QLatin1Char('.');
    ask(t, applicationTitle(), Icon::Error, Ok, Ok, details);
}

Button MessageBoxPrompt::ask(const PromptRequest& request) {
    QMessageBox box(boxIcon(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    if (!request.details.isEmpty()) box.setDetailedText(request.details);
    QHash<QAbstractButton*, Button> answers;
    const auto order = buttonsInOrder(request.buttons);
    // Without a given default the first button shown takes its place, so Yes|No starts on Yes.
    const Button def =
        request.defaultButton != NoButton ? request.defaultButton : (order.isEmpty() ? Ok : order.first());
    for (Button b : order) {
        QAbstractButton* pb = box.addButton(standard(b));
        // Replaces the text Qt gives its standard button; the hash then leads from the button
        // object back to our value.
        pb->setText(buttonText(b));
        answers.insert(pb, b);
        if (b == def) box.setDefaultButton(static_cast<QPushButton*>(pb));
    }
    const Button esc = escapeAnswer(request.buttons);
    // Closing the window or pressing Esc then counts as this button, matching what ask() returns
    // for an empty Asker.
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        if (it.value() == esc) box.setEscapeButton(it.key());
    box.exec();
    // A clicked button missing from the hash, or none at all, also yields the escape answer.
    return answers.value(box.clickedButton(), esc);
}

} // namespace ui
