/*
 * Lets the user pick a club and a time and hands both to the editor's logic. The constructor
 * builds the controls and then fills the list; from there on m_staffNr holds the number of the
 * chosen club, and saving uses that number rather than the list's selection. The window stays open
 * after saving, so several clubs can be handled in turn.
 */
#include "schedule/editor/kickoff_dialog.h"

#include "core/help/help_viewer.h"
#include "platform/ui/ui.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/list_box.h"
#include "schedule/editor/editor_logic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TPBAnstoss::TPBAnstoss(pbearb::EditorLogik& logik, QWidget* parent) : ui::Window(parent), m_logik(logik) {
    setWindowTitle(QStringLiteral("Anstoßzeiten für einen Verein ändern"));
    setMinimumSize(380, 431); // room for the longest club name
    setHilfeKontext(this, 23);
    auto* l = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("Änderung der Anstoßzeiten für alle Heimspiele des gewählten Vereins"), this);
    text->setWordWrap(true);
    l->addWidget(text);
    LstVereine = new widgets::ListBox(this);
    LstVereine->setObjectName(QStringLiteral("LstVereine"));
    LstVereine->setSections({{QStringLiteral("Verein"), 260}, {QStringLiteral("Nr"), 40}});
    l->addWidget(LstVereine, 1);
    auto* z = new QHBoxLayout();
    z->addWidget(new QLabel(QStringLiteral("neue Anstoßzeit"), this));
    edZeit = new widgets::TimeEdit(this);
    edZeit->setObjectName(QStringLiteral("edZeit"));
    // Return and Enter save like the button; setting key to 0 marks the keystroke as used up.
    edZeit->setKeyDownHandler([this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            btnSpeichernClick();
        }
    });
    z->addWidget(edZeit);
    l->addLayout(z);
    auto* k = new QHBoxLayout();
    btnSpeichern = new QPushButton(QStringLiteral("speichern"), this);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    btnEnde = new QPushButton(QStringLiteral("beenden"), this);
    btnEnde->setObjectName(QStringLiteral("btnEnde"));
    k->addWidget(btnSpeichern);
    k->addWidget(btnEnde);
    l->addLayout(k);
    connect(LstVereine, &widgets::ListBox::entryClicked, this, &TPBAnstoss::LstVereineClick);
    connect(btnSpeichern, &QPushButton::clicked, this, &TPBAnstoss::btnSpeichernClick);
    connect(btnEnde, &QPushButton::clicked, this, &TPBAnstoss::btnEndeClick);
    // Must come last, since it fills the list and the time field created above.
    FormCreate();
}

void TPBAnstoss::FormCreate() {
    for (const QString& zeile : m_logik.vereinsZeilen())
        LstVereine->addItem(zeile);
    // The first club is preselected and its number taken over at once, so saving works without a
    // click. With an empty list m_staffNr stays 0.
    if (LstVereine->count() > 0) {
        LstVereine->setItemIndex(0);
        m_staffNr = LstVereine->part(0, 1).toInt();
    }
    edZeit->setText(QStringLiteral("15:00"));
}

void TPBAnstoss::LstVereineClick(int index) {
    // Part 1 is the second column, "Nr". A negative index, meaning no entry, leaves the previous
    // choice in place.
    if (index >= 0) m_staffNr = LstVereine->part(index, 1).toInt();
}

void TPBAnstoss::btnSpeichernClick() {
    // A time that fails the field's check stops here, before anything is written or signalled.
    if (!edZeit->checkInput()) return;
    LstVereine->setFocus();
    m_logik.AnstossSetzen(m_staffNr, edZeit->text());
    // Sent after the write, so a receiver that reads the games again finds the new time.
    emit datenGeaendert();
}

void TPBAnstoss::btnEndeClick() {
    close();
}
