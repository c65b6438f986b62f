/*
 * Lets the user pick one club and give its home games a single kick-off time. Each list row
 * carries the club's position in AktVereinListe as a second column, and the position of the chosen
 * row is kept as text in m_position. Storing checks the time first, then hands position and time
 * to the shared EditorLogik and announces it by datenGeaendert(). The logic is held by reference,
 * so it must outlive this window.
 */
#include "cup/editor/kickoff_dialog.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "cup/editor/editor_logic.h"
#include "platform/ui/ui.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/list_box.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TPokalAnstoss::TPokalAnstoss(pokal::EditorLogik& logik, QWidget* parent)
    : ui::Window(parent), m_logik(logik) {
    setWindowTitle(QStringLiteral("Anstoßzeiten für einen Verein ändern"));
    setMinimumSize(380, 420);
    setHilfeKontext(this, 23);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Änderung der Anstoßzeiten für alle Heimspiele des gewählten Vereins"), this));
    LstVereine = new widgets::ListBox(this);
    LstVereine->setSections({{QStringLiteral("Verein"), 260}, {QStringLiteral("Nr"), 40}});
    lay->addWidget(LstVereine, 1);
    auto* zeit = new QHBoxLayout;
    zeit->addWidget(new QLabel(QStringLiteral("neue Anstoßzeit"), this));
    edZeit = new widgets::TimeEdit(this);
    edZeit->setMaxLength(5);
    edZeit->setMaximumWidth(60);
    zeit->addWidget(edZeit);
    zeit->addStretch();
    lay->addLayout(zeit);
    auto* k = new QHBoxLayout;
    btnSpeichern = new QPushButton(ui::buttonIcon(ui::pic::Speichern), QStringLiteral("speichern"), this);
    btnEnde = new QPushButton(ui::buttonIcon(ui::pic::Beenden), QStringLiteral("beenden"), this);
    k->addStretch();
    k->addWidget(btnSpeichern);
    k->addWidget(btnEnde);
    lay->addLayout(k);

    // The clubs in name order.
    QList<QPair<QString, int>> vereine;
    // Club positions count from 1, so entry 0 is left out. The second bound keeps the loop inside
    // the list when it is shorter than AktVereine.
    for (int i = 1; i <= AktVereine && i < AktVereinListe.size(); ++i)
        vereine.append({AktVereinListe[i].Name, i});
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    // The sort is stable, so clubs whose names compare equal stay in the order of their positions.
    std::stable_sort(vereine.begin(), vereine.end(), [&c](const auto& a, const auto& b) { return c.compare(a.first, b.first) < 0; });
    // After sorting, the row number says nothing about the club, so the position travels with the
    // name in the row.
    for (const auto& [name, pos] : vereine)
        LstVereine->addItem(name + QLatin1Char(';') + QString::number(pos));
    if (LstVereine->count() > 0) {
        // The first club is taken over here so that a time can be stored without a click in the
        // list. With no clubs m_position stays empty and is later read as 0.
        LstVereine->setItemIndex(0);
        m_position = LstVereine->part(0, 1);
    }
    edZeit->setText(QStringLiteral("15:00"));
    // Enter in the time box applies it, as the button does; leaving the box does not.
    edZeit->setKeyDownHandler([this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            btnSpeichernClick();
        }
    });
    connect(LstVereine, &widgets::ListBox::entryClicked, this, [this](int) { LstVereineClick(); });
    connect(btnSpeichern, &QPushButton::clicked, this, &TPokalAnstoss::btnSpeichernClick);
    connect(btnEnde, &QPushButton::clicked, this, &TPokalAnstoss::btnEndeClick);
}

void TPokalAnstoss::LstVereineClick() {
    const int i = LstVereine->itemIndex();
    if (i >= 0) m_position = LstVereine->part(i, 1);
}

void TPokalAnstoss::btnSpeichernClick() {
    LstVereine->setFocus();
    const QString zeit = edZeit->text().trimmed();
    // A time that fails the check changes no game and sends no signal; the window stays open with
    // the text as typed.
    if (!pokal::EditorLogik::ZeitGueltig(zeit)) {
        ui::ask(QStringLiteral("\"%1\" ist keine gültige Anstoßzeit. Geben Sie die Zeit als hh:mm zwischen 00:00 und "
                               "23:59 ein.")
                    .arg(zeit),
                QStringLiteral("Anstoßzeit"), ui::Icon::Warning);
        return;
    }
    m_logik.AnstossSetzen(m_position.toInt(), zeit);
    emit datenGeaendert();
}

void TPokalAnstoss::btnEndeClick() {
    close();
}
