#pragma once
// Data shown in a label is plain text: a club named "Hertha <b>BSC</b>" shows its tags. The
// application object makes every label of the program's windows and message boxes plain text
// when the label is polished; the few labels that the program fills with markup of its own are
// made by markupLabel, which says so.
class QLabel;
class QString;
class QWidget;

namespace ui {

// A label whose text is the program's own markup, shown as rich text.
QLabel* markupLabel(const QString& markup, QWidget* parent);

// Whether the label was made by markupLabel.
bool isMarkupLabel(const QLabel* label);

// The rule the application object applies to each label as it is polished: a label that does
// not say how to read its text shows it as plain text.
void plainTextUnlessMarkup(QLabel* label);

// Whether Qt reads the label's text as rich text (tags interpreted, entities replaced).
bool readAsRichText(const QLabel* label);

} // namespace ui
