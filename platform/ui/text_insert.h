#pragma once
// The open text-module editor as a target for windows of other subsystems that put something
// into its document at the caret (the table-position chart inserts its picture). The text
// module registers its editor while its window is open; without one nothing is inserted.
//
//   if (ui::TextInsertTarget* t = ui::textInsertTarget()) { t->insertPicture(img); t->insertText("\n"); }
#include <QImage>
#include <QString>

namespace ui {

class TextInsertTarget {
public:
    virtual ~TextInsertTarget() = default;
    // Pastes the picture at the caret.
    virtual void insertPicture(const QImage& picture) = 0;
    // Pastes the text at the caret.
    virtual void insertText(const QString& text) = 0;
};

// Not owned; nullptr when no text-module window is open.
void setTextInsertTarget(TextInsertTarget* target);
TextInsertTarget* textInsertTarget();

} // namespace ui
