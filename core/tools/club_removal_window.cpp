/*
 * Lets the user pick a position of the loaded league and, after a confirmation, has
 * vereinEntfernen remove it while the progress bar follows the reported steps. The combo box lists
 * the positions in order without leaving out nameless ones, so its index plus one is the position
 * that gets deleted. After a removal the box is filled again from the globals, which by then
 * describe the smaller league.
 */
#include "core/tools/club_removal_window.h"

#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/init.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "platform/ui/ui.h"

#include <QCollator>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Verein aus Staffel löschen");
} // namespace

TFrmVereinLoesch::TFrmVereinLoesch(QWidget* parent) : ui::Window(parent) {
    setWindowTitle(QStringLiteral("Verein aus Staffel löschen"));
    // The same help number is used by btnHilfeClick; the two have to change together.
    setHilfeKontext(this, 24);
    auto* l = new QVBoxLayout(this);
    VCombo = new QComboBox(this);
    VCombo->setObjectName(QStringLiteral("VCombo"));
    l->addWidget(VCombo);
    auto* titel = new QLabel(QStringLiteral("zu löschender Verein"), this);
    l->addWidget(titel);
    lblVerein = new QLabel(this);
    lblVerein->setObjectName(QStringLiteral("lblVerein"));
    lblVerein->setAlignment(Qt::AlignCenter);
    // Without the filled background the yellow set in the palette would not be painted.
    lblVerein->setAutoFillBackground(true);
    QPalette pal = lblVerein->palette();
    pal.setColor(QPalette::Window, ui::color(ui::clYellow));
    pal.setColor(QPalette::WindowText, ui::color(ui::clRed));
    lblVerein->setPalette(pal);
    QFont f = lblVerein->font();
    f.setBold(true);
    lblVerein->setFont(f);
    lblVerein->setMinimumHeight(28);
    l->addWidget(lblVerein);
    btnLoeschen = new QPushButton(QStringLiteral("Verein aus Staffel löschen"), this);
    btnLoeschen->setObjectName(QStringLiteral("btnLoeschen"));
    l->addWidget(btnLoeschen);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The upper end equals the last step vereinEntfernen reports; a change to the number of steps
    // has to be made here too.
    ProgressBar1->setRange(0, 14);
    ProgressBar1->setValue(0);
    l->addWidget(ProgressBar1);
    auto* knoepfe = new QHBoxLayout();
    btnBeenden = new QPushButton(QStringLiteral("beenden"), this);
    btnBeenden->setObjectName(QStringLiteral("btnBeenden"));
    btnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    btnHilfe->setObjectName(QStringLiteral("btnHilfe"));
    knoepfe->addStretch();
    knoepfe->addWidget(btnHilfe);
    knoepfe->addWidget(btnBeenden);
    l->addLayout(knoepfe);
    setMinimumWidth(360);

    connect(VCombo, &QComboBox::currentIndexChanged, this, &TFrmVereinLoesch::VComboChange);
    connect(btnLoeschen, &QPushButton::clicked, this, &TFrmVereinLoesch::btnLoeschenClick);
    connect(btnBeenden, &QPushButton::clicked, this, &TFrmVereinLoesch::close);
    connect(btnHilfe, &QPushButton::clicked, this, &TFrmVereinLoesch::btnHilfeClick);

    // Positions without a row are included with an empty name. Leaving them out would shift the
    // index and make the button delete another club.
    m_vereine = vereinloeschen::staffelVereine(AktPlanID, AktVereine);
    QStringList namen;
    for (const auto& v : std::as_const(m_vereine))
        namen << v.Name;
    comboFuellen(namen);
}

void TFrmVereinLoesch::comboFuellen(const QStringList& namen) {
    {
        // Clearing and filling would otherwise call VComboChange for passing states; it is called
        // once below, when the selection is final.
        const QSignalBlocker block(VCombo);
        VCombo->clear();
        VCombo->addItems(namen);
        // Index -1 stands for no selection, which btnLoeschenClick turns into position 0 and turns
        // away.
        VCombo->setCurrentIndex(namen.isEmpty() ? -1 : 0);
    }
    VComboChange();
    ProgressBar1->setValue(0);
}

void TFrmVereinLoesch::VComboChange() {
    lblVerein->setText(VCombo->currentText());
}

void TFrmVereinLoesch::btnLoeschenClick() {
    // The smallest league that can still lose a club has 4, which leaves 3.
    if (AktVereine <= 3) {
        ui::ask(QStringLiteral(
                    "In dieser Staffel spielen nur noch 3 Mannschaften.\n\nEs kann kein weiterer Verein "
                    "aus der Staffel gelöscht werden!"),
                kCaption, ui::Icon::Error, ui::Ok);
        return;
    }
    // The first entry has index 0 and stands for position 1. An empty box gives 0 and ends here
    // without a question.
    const int h = VCombo->currentIndex() + 1;
    if (h < 1 || h > AktVereine) return;
    // No is the preselected answer, so confirming by habit does not delete anything.
    if (ui::ask(QStringLiteral(
                    "VORSICHT: Das Löschen eines Vereins kann nicht rückgängig gemacht werden.\n\nAlle in "
                    "dieser Staffel erfaßten Daten dieses Vereins gehen verloren !\n\n\nSoll der Verein ") +
                    lblVerein->text().toUpper() + QStringLiteral(" aus der Staffel gelöscht werden ???"),
                kCaption, ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    {
        ui::Hourglass busy;
        // The window must not close while the removal runs, because the progress callback writes
        // to its progress bar.
        setCloseBlocked(true);
        try {
            vereinloeschen::vereinEntfernen(h, [this](int s) { ProgressBar1->setValue(s); });
        } catch (...) {
            // Closing has to be allowed again before the error goes on, or the user could not
            // leave the window.
            setCloseBlocked(false);
            ProgressBar1->setValue(0);
            throw;
        }
        setCloseBlocked(false);
    }
    m_vereine = vereinloeschen::staffelVereine(AktPlanID, AktVereine);
    QStringList namen;
    // AktVereine already holds the smaller count here, and vereinEntfernen has reloaded the list.
    // A position beyond the list still gets an empty entry, so that index and position stay in
    // step.
    for (int i = 1; i <= AktVereine; ++i)
        namen << (i < AktVereinListe.size() ? AktVereinListe[i].Name : QString());
    comboFuellen(namen);
    // comboFuellen has just set the bar to 0, so the full value is set after it and stays visible
    // behind the message.
    ProgressBar1->setValue(14);
    ui::ask(QStringLiteral(
                "Der Verein wurde vollständig aus der Staffel gelöscht.\n\nAlle Tabellen dieser Staffel "
                "wurden neu berechnet.\n\nHinweis: Führen Sie ein Komprimierung der Staffeldaten durch."),
            kCaption, ui::Icon::Information, ui::Ok);
}

void TFrmVereinLoesch::btnHilfeClick() {
    HilfeAnzeigen(24);
}
