#pragma once
// What a text box takes from the keys and the clipboard: the one rule for every line edit of the
// program's windows (plain ones, the project's own edits, editable selection boxes, spin boxes,
// the editors of grid cells) and every multi-line box (QPlainTextEdit, QTextEdit). A text is taken as typed
// or refused with a sentence that quotes it and names what the box takes; nothing is cut or changed without a
// word:
// - a character the program's files cannot hold (outside Windows-1252) is refused, naming it;
// - a text longer than the box's maximum length is refused, naming the length;
// - a text the box's validator does not allow is refused, naming what the box takes (its
//   `takesProperty`, a spin box's range, a number validator's range);
// - a spin box left with a text it cannot take (empty, out of range) says so before it shows its
//   value again.
// - a box whose value is taken as a whole (a number, a date, a pattern: one with a mask, a
//   validator or a takesProperty) that refuses a key goes back to what it held before the keys
//   typed into it began ("150" over "5" leaves "5", not "15"); the keys typed after go to it;
// - the sentence stands in the window's status line, which a dialog without one gets at its
//   foot; no message box takes the keys typed after the refused one;
// - a masked box takes a character as the mask does, over what it shows too.
// The project's own edits (widgets::Edit) apply it themselves, around their key hooks; every
// other box gets it from an application-wide filter that the window bases install.
#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

// The name of the property that says what a box takes ("nur eine Zahl mit höchstens zwei
// Ziffern"), for the refusals of its validator or its key hooks.
inline constexpr const char* takesProperty = "zeltraTakes";
// The most characters a multi-line box (QPlainTextEdit, QTextEdit) takes; none when not set.
inline constexpr const char* maxLengthProperty = "zeltraMaxLength";
// Set (true) on a box that applies the rule itself; the filter leaves it alone.
inline constexpr const char* ownInputRuleProperty = "zeltraOwnInputRule";

// What `box` takes, for a refusal: its takesProperty, a spin box's or a number validator's
// range; empty when nothing names it.
QString boxTakes(const QLineEdit* box);

// The sentence that refuses `what` (typed or pasted into `box`, which would then hold `result`),
// or an empty text when the box can take it. Checks the characters, the length and the validator.
QString inputRefusal(const QLineEdit* box, const QString& what, const QString& result, bool pasted);

// The sentence that refuses `what` typed or pasted into the multi-line box `memo` at its cursor,
// or an empty text: the characters and the box's maxLengthProperty.
QString textRefusal(const QWidget* memo, const QString& what, bool pasted);

// The sentence for a typed or pasted text that a box's own rule refuses; `takes` may be empty.
QString refusedText(const QString& what, bool pasted, const QString& takes);

// `text` as `box` would hold it with `inserted` typed or pasted at its cursor (over its selection).
QString textWithInsert(const QLineEdit* box, const QString& inserted);

// The typed text of a box, for a refusal that puts back what the box held before it began.
// `typedBegins` before a character key goes to `box` (it goes on while the box holds what the last
// key left), `typedTaken` after the box took it (`now` is what it holds then); a focus change, a
// click or a key that types nothing ends it (the filter sees these for every box).
void typedBegins(QLineEdit* box);
void typedTaken(QLineEdit* box, const QString& typed, const QString& now);
void typedEnds(const QLineEdit* box);
// Says `sentence` for the refused key(s) `typed`; a box whose value is taken as a whole first goes
// back to what it held before the typed text began.
void refuseTyped(QLineEdit* box, const QString& sentence, const QString& typed);

// How many sentences the program has said (boxes asked through the prompt service, status-line
// messages), so that a rule that speaks last can tell whether a window already said why.
int saidCount();
void noteSaid();

namespace detail {
// Installs the rule for the boxes of the program's windows (once; the window bases call it).
void installTypedInput();
} // namespace detail

} // namespace ui
