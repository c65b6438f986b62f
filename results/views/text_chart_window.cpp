/*
 * Adds a button to the table-position chart that copies the picture to the clipboard, inserts it
 * with line breaks into the open text document if there is one, and closes the window.
 */
#include "results/views/text_chart_window.h"

#include "platform/ui/pictures.h"
#include "platform/ui/text_insert.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QToolButton>

TTextEntwick::TTextEntwick(QWidget* parent) : TErgTabEntwick(Art::Text, parent) {
    setObjectName(QStringLiteral("TextEntwick"));
    btnTextGrafik = ui::pictureButton(this, ui::pic::Textmodul, QStringLiteral("Grafik in Text einfügen"));
    // Only a QBoxLayout can insert at a position, hence the cast; with another layout the button
    // stays unplaced.
    if (auto* leiste = qobject_cast<QBoxLayout*>(knopfLeiste())) leiste->insertWidget(4, btnTextGrafik);
    connect(btnTextGrafik, &QToolButton::clicked, this, &TTextEntwick::btnTextGrafikClick);
}

void TTextEntwick::btnTextGrafikClick() {
    const QImage b = bild();
    const QString umbruch = QStringLiteral("\n\r\n\r");
    ui::TextInsertTarget* ziel = ui::textInsertTarget();
    QApplication::clipboard()->setImage(b);
    if (ziel) ziel->insertPicture(b);
    // The clipboard keeps the line breaks, as pasting them left it.
    QApplication::clipboard()->setText(umbruch);
    if (ziel) ziel->insertText(umbruch);
    close();
}
