/*
 * Marks the labels made for markup with a dynamic property, which plainTextUnlessMarkup reads to
 * leave them as they are.
 */
#include "platform/ui/label_text.h"

#include <QLabel>
#include <QTextDocument>

namespace ui {

namespace {
const char* const kMarkup = "zeltraMarkup";
}

QLabel* markupLabel(const QString& markup, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setProperty(kMarkup, true);
    l->setTextFormat(Qt::RichText);
    l->setText(markup);
    return l;
}

bool isMarkupLabel(const QLabel* label) {
    // A label without the property yields an invalid QVariant, which reads as false.
    return label->property(kMarkup).toBool();
}

void plainTextUnlessMarkup(QLabel* label) {
    if (!isMarkupLabel(label)) label->setTextFormat(Qt::PlainText);
}

bool readAsRichText(const QLabel* label) {
    switch (label->textFormat()) {
    case Qt::RichText:
    case Qt::MarkdownText:
        return true;
    case Qt::AutoText:
        // Qt judges by the text itself, so the answer can change with the next setText().
        return Qt::mightBeRichText(label->text());
    case Qt::PlainText:
        break;
    }
    return false;
}

} // namespace ui
