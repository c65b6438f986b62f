/*
 * Edits the cup's name, one club's name and the match length, and stores all three in one call to
 * EditorLogik. ListeFuellen() loads the clubs, and picking another one moves m_index and
 * m_position along with the name box. m_offen compares the boxes with what was last marked as
 * shown, so each fill and each successful store must end with shown(). Changing the club or
 * closing goes through settle() first, and goes ahead only when that agrees.
 */
#include "cup/editor/names_dialog.h"

#include "core/competition/match_length.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "cup/editor/editor_logic.h"
#include "platform/ui/ui.h"
#include "platform/widgets/edits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPokalNamen::TPokalNamen(pokal::EditorLogik& logik, QWidget* parent) : ui::Window(parent), m_logik(logik) {
    setWindowTitle(QStringLiteral("Vereins- / Staffelnamen ändern"));
    setMinimumSize(420, 240);
    setHilfeKontext(this, 34);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(50);
    cmbVereine = new QComboBox(this);
    Edit2 = new QLineEdit(this);
    Edit2->setMaxLength(30);
    auto* dauer = new widgets::Edit(this);
    Edit3 = dauer;
    Edit3->setMaximumWidth(widgets::inputBoxWidth(Edit3, 10, 0));
    form->addRow(QStringLiteral("Pokalwettbewerb"), Edit1);
    form->addRow(QStringLiteral("alter Vereinsname"), cmbVereine);
    form->addRow(QStringLiteral("neuer Vereinsname"), Edit2);
    form->addRow(QStringLiteral("Spieldauer in Minuten - OHNE Halbzeitpause"), Edit3);
    lay->addLayout(form);
    auto* k = new QHBoxLayout;
    btnSpeichern = new QPushButton(ui::buttonIcon(ui::pic::Speichern), QStringLiteral("speichern"), this);
    btnEnde = new QPushButton(ui::buttonIcon(ui::pic::Beenden), QStringLiteral("beenden"), this);
    k->addStretch();
    k->addWidget(btnSpeichern);
    k->addWidget(btnEnde);
    lay->addLayout(k);
    dauer->setKeyPressHandler([](QChar& c) {
        // Besides digits, backspace (8) and Enter (13) pass; other characters are cleared.
        if (!(c == QChar(8) || c == QChar(13) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            c = QChar();
    });
    spieldauer::DauerBox(dauer);
    // An emptied box turns into 0 when it is left, the value an empty text is stored as too.
    connect(dauer, &widgets::Edit::exited, this, [this] {
        if (Edit3->text().isEmpty()) Edit3->setText(QStringLiteral("0"));
    });
    m_offen.setQuestion(ui::PendingEdits::unsaved(QStringLiteral("Die eingegebenen Namen")),
                        QStringLiteral("Daten speichern"));
    m_offen.watchTexts({Edit1, Edit2, Edit3});
    m_offen.answerSaveOf(this);
    // btnSpeichernClick() returns nothing, so success is read from m_offen: a refused store leaves
    // before shown() and the edits are still pending.
    m_offen.setStore([this] {
        btnSpeichernClick();
        return !m_offen.pending();
    });
    m_offen.watch(cmbVereine);
    // Until cmbVereineClick() runs, m_index and m_position still name the club shown before, so a
    // store made in between goes to that club and not to the one just picked.
    connect(cmbVereine, &QComboBox::activated, this, [this] {
        if (m_offen.settle(cmbVereine)) cmbVereineClick();
    });
    connect(btnSpeichern, &QPushButton::clicked, this, &TPokalNamen::btnSpeichernClick);
    connect(btnEnde, &QPushButton::clicked, this, &TPokalNamen::btnEndeClick);

    Edit1->setText(AktStaffelname);
    Edit2->clear();
    ListeFuellen();
}

void TPokalNamen::ListeFuellen() {
    Edit3->setText(QString::number(m_logik.Spieldauer()));
    cmbVereine->clear();
    lstVereine.clear();
    // lstVereine runs parallel to the combo box: entry i holds the position of the club in row i.
    for (const auto& [staffNr, name] : m_logik.StaffelVereine()) {
        cmbVereine->addItem(name);
        lstVereine << staffNr;
    }
    m_index = 0;
    if (cmbVereine->count() > 0) {
        cmbVereine->setCurrentIndex(0);
        Edit2->setText(cmbVereine->itemText(0));
        m_position = QString::number(lstVereine[0]);
    }
    // Called last, so that the texts just filled in count as the unchanged state.
    m_offen.shown();
}

void TPokalNamen::cmbVereineClick() {
    m_index = cmbVereine->currentIndex();
    if (m_index < 0 || m_index >= lstVereine.size()) return;
    Edit2->setText(cmbVereine->itemText(m_index));
    m_position = QString::number(lstVereine[m_index]);
    m_offen.shown();
}

void TPokalNamen::btnSpeichernClick() {
    const QString pokal = Edit1->text().trimmed();
    const QString verein = Edit2->text().trimmed();
    if (pokal.isEmpty()) {
        ui::ask(QStringLiteral("Geben Sie einen Namen für den Pokalwettbewerb ein."),
                QStringLiteral("Vereins- / Staffelnamen ändern"), ui::Icon::Warning);
        return;
    }
    if (cmbVereine->count() > 0 && verein.isEmpty()) {
        ui::ask(QStringLiteral("Ein Verein braucht einen Namen. Geben Sie den neuen Vereinsnamen ein."),
                QStringLiteral("Vereins- / Staffelnamen ändern"), ui::Icon::Warning);
        return;
    }
    const int dauer = Edit3->text().trimmed().isEmpty() ? 0 : Edit3->text().toInt();
    const bool mitVerein = cmbVereine->count() > 0;
    // Without clubs the position 0 is passed. If the logic refuses, the boxes stay pending and no
    // signal goes out.
    if (!m_logik.NamenSpeichern(pokal, dauer, mitVerein ? m_position.toInt() : 0, verein)) return;
    // The list entry takes the new name too, as cmbVereineClick() fills the name box from it.
    if (mitVerein) cmbVereine->setItemText(m_index, verein);
    m_offen.shown();
    VereineSpeichern();
}

void TPokalNamen::VereineSpeichern() {
    cmbVereine->setCurrentIndex(m_index);
    emit datenGeaendert();
}

void TPokalNamen::btnEndeClick() {
    close();
}

bool TPokalNamen::FormCloseQuery() {
    return m_offen.settle();
}
