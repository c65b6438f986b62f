/*
 * Lets the user choose two match days and has the editor logic exchange them. The constructor
 * builds the window and fills both lists; btnTauschenClick then does the whole job in one pass,
 * from the check for results to the signal, and closes the window whatever the outcome.
 */
#include "schedule/editor/swap_days_dialog.h"

#include "core/globals.h"
#include "platform/ui/ui.h"
#include "schedule/editor/editor_logic.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TPBTauschen::TPBTauschen(pbearb::EditorLogik& logik, QWidget* parent) : ui::Window(parent), m_logik(logik) {
    setWindowTitle(QStringLiteral("Spieltag tauschen"));
    // Asks for a title bar without a close button, which leaves the two push buttons as the
    // visible ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(242, 148);
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Spieltag"), this), 0, 0);
    cbSpTagVon = new QComboBox(this);
    cbSpTagVon->setObjectName(QStringLiteral("cbSpTagVon"));
    l->addWidget(cbSpTagVon, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("tauschen mit"), this), 1, 0);
    cbSpTagBis = new QComboBox(this);
    cbSpTagBis->setObjectName(QStringLiteral("cbSpTagBis"));
    l->addWidget(cbSpTagBis, 1, 1);
    auto* k = new QHBoxLayout();
    btnTauschen = new QPushButton(QStringLiteral("tauschen"), this);
    btnTauschen->setObjectName(QStringLiteral("btnTauschen"));
    btnEnde = new QPushButton(QStringLiteral("abbrechen"), this);
    btnEnde->setObjectName(QStringLiteral("btnEnde"));
    k->addWidget(btnTauschen);
    k->addWidget(btnEnde);
    l->addLayout(k, 2, 0, 1, 2);
    connect(btnTauschen, &QPushButton::clicked, this, &TPBTauschen::btnTauschenClick);
    connect(btnEnde, &QPushButton::clicked, this, &TPBTauschen::btnEndeClick);
    FormCreate();
}

void TPBTauschen::FormCreate() {
    // Fills the lists only while they are empty, so no day appears twice. Entry i sits at index i
    // - 1.
    if (cbSpTagVon->count() == 0)
        for (int i = 1; i <= AktSpieltage; ++i) {
            cbSpTagVon->addItem(QString::number(i));
            cbSpTagBis->addItem(QString::number(i));
        }
    // Preselects the editor's current day: day 5 is index 4.
    cbSpTagVon->setCurrentIndex(m_logik.tag() - 1);
    cbSpTagBis->setCurrentIndex(cbSpTagBis->count() > 0 ? 0 : -1);
}

void TPBTauschen::btnTauschenClick() {
    const int a = cbSpTagVon->currentText().toInt();
    const int b = cbSpTagBis->currentText().toInt();
    // The same day twice changes nothing and keeps the window open. Empty lists end here too,
    // since both texts convert to 0.
    if (a == b) return;
    hide();
    // Lets the hiding take effect on screen before the work or a message box starts.
    QCoreApplication::processEvents();
    if (m_logik.tageHabenErgebnisse(a, b)) {
        ui::ask(QStringLiteral(
                    "Es wurden bereits Ergebnisse erfaßt!\nSpieltage können nicht getauscht werden !!!"),
                QStringLiteral("Spieltag tauschen"), ui::Icon::Error, ui::Ok);
    } else {
        ui::Hourglass busy;
        m_logik.TageTauschen(a, b);
        ui::ask(QStringLiteral(
                    "Die Spieltage wurden getauscht !\n\nÄndern Sie gegebenenfalls das Spieltagdatum und "
                    "die Spieltermine des betreffenden Spieltage !"),
                QStringLiteral("Spieltage tauschen"), ui::Icon::Information, ui::Ok);
        // The byes depend on the games of a day, so they are updated before datenGeaendert() makes
        // listeners read the data.
        m_logik.Spielfrei();
        emit datenGeaendert();
    }
    close();
}

void TPBTauschen::btnEndeClick() {
    close();
}
