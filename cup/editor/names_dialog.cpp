#include "cup/editor/names_dialog.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/settings/settings.h"
#include "cup/editor/editor_window.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"
#include "platform/widgets/edits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPokalNamen::TPokalNamen(TPokalBearbStart* editor, QWidget* parent) : ui::Window(parent), m_editor(editor) {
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
    Edit3->setMaximumWidth(60);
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
        if (!(c == QChar(8) || c == QChar(13) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))) c = QChar();
    });
    connect(dauer, &widgets::Edit::exited, this, [this] {
        if (Edit3->text().isEmpty()) Edit3->setText(QStringLiteral("0"));
    });
    connect(cmbVereine, &QComboBox::activated, this, &TPokalNamen::cmbVereineClick);
    connect(btnSpeichern, &QPushButton::clicked, this, &TPokalNamen::btnSpeichernClick);
    connect(btnEnde, &QPushButton::clicked, this, &TPokalNamen::btnEndeClick);

    Edit1->setText(AktStaffelname);
    Edit2->clear();
    ListeFuellen();
}

void TPokalNamen::ListeFuellen() {
    db::Query p({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT Spieldauer FROM PlanID WHERE IDNr = ?"), {AktPlanID});
    p.open();
    m_spieldauer = p.asInt(QStringLiteral("Spieldauer"));
    Edit3->setText(QString::number(m_spieldauer));
    cmbVereine->clear();
    lstVereine.clear();
    db::Query v({{SpielplanVerz, QStringLiteral("StVereine")}},
                QStringLiteral("SELECT StaffNr, Name FROM StVereine WHERE PlanID = ? ORDER BY rowid"), {AktPlanID});
    for (v.open(); !v.eof(); v.next()) {
        cmbVereine->addItem(v.asString(QStringLiteral("Name")));
        lstVereine << v.asInt(QStringLiteral("StaffNr"));
    }
    m_index = 0;
    if (cmbVereine->count() > 0) {
        cmbVereine->setCurrentIndex(0);
        Edit2->setText(cmbVereine->itemText(0));
        m_position = QString::number(lstVereine[0]);
    }
}

void TPokalNamen::cmbVereineClick() {
    m_index = cmbVereine->currentIndex();
    if (m_index < 0 || m_index >= lstVereine.size()) return;
    Edit2->setText(cmbVereine->itemText(m_index));
    m_position = QString::number(lstVereine[m_index]);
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
    {
        db::Transaction tr({{SpielplanVerz, QStringLiteral("PlanID")}, {SpielplanVerz, QStringLiteral("StVereine")}});
        if (pokal != AktStaffelname || dauer != m_spieldauer)
            db::execSql({{SpielplanVerz, QStringLiteral("PlanID")}},
                        QStringLiteral("UPDATE PlanID SET Bezeichnung = ?, Spieldauer = ? WHERE IDNr = ?"),
                        {pokal, dauer, AktPlanID});
        if (cmbVereine->count() > 0 && verein != cmbVereine->itemText(m_index))
            db::execSql({{SpielplanVerz, QStringLiteral("StVereine")}},
                        QStringLiteral("UPDATE StVereine SET Name = ? WHERE PlanID = ? AND StaffNr = ?"),
                        {verein, AktPlanID, m_position.toInt()});
        tr.commit();
    }
    // The main window shows the new cup name once the settings know it.
    const bool neuerName = pokal != AktStaffelname;
    AktStaffelname = pokal;
    m_spieldauer = dauer;
    if (neuerName) IniSpeichern();
    if (m_editor) m_editor->Label1->setText(m_editor->logik().titel());
    if (cmbVereine->count() > 0) cmbVereine->setItemText(m_index, verein);
    VereineSpeichern();
}

void TPokalNamen::VereineSpeichern() {
    const int pos = m_position.toInt();
    if (pos > 0 && pos < AktVereinListe.size()) AktVereinListe[pos].Name = cmbVereine->itemText(m_index);
    cmbVereine->setCurrentIndex(m_index);
    if (m_editor) {
        m_editor->logik().PokalplanLaden();
        m_editor->RundeZeigen();
        m_editor->SuchboxenFuellen();
    }
}

void TPokalNamen::btnEndeClick() {
    close();
}
