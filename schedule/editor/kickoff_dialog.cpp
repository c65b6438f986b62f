#include "schedule/editor/kickoff_dialog.h"

#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/ui/ui.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/list_box.h"
#include "schedule/editor/editor_logic.h"
#include "schedule/editor/editor_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TPBAnstoss::TPBAnstoss(TPBStart* editor, QWidget* parent) : ui::Window(parent), m_editor(editor) {
    setWindowTitle(QStringLiteral("Anstoßzeiten für einen Verein ändern"));
    setMinimumSize(257, 431);
    auto* l = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("Änderung der Anstoßzeiten für alle Heimspiele des gewählten Vereins"), this);
    text->setWordWrap(true);
    l->addWidget(text);
    LstVereine = new widgets::ListBox(this);
    LstVereine->setObjectName(QStringLiteral("LstVereine"));
    LstVereine->setSections({{QStringLiteral("Verein"), 170}, {QStringLiteral("Nr"), 40}});
    l->addWidget(LstVereine, 1);
    auto* z = new QHBoxLayout();
    z->addWidget(new QLabel(QStringLiteral("neue Anstoßzeit"), this));
    edZeit = new widgets::TimeEdit(this);
    edZeit->setObjectName(QStringLiteral("edZeit"));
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
    FormCreate();
}

void TPBAnstoss::FormCreate() {
    db::Query q({{SpielplanVerz, QStringLiteral("StVereine")}},
                QStringLiteral("SELECT Name, StaffNr FROM StVereine WHERE PlanID = ? ORDER BY Name, StaffNr"),
                {AktPlanID});
    q.open();
    for (; !q.eof(); q.next())
        LstVereine->addItem(q.asString(QStringLiteral("Name")).replace(QLatin1Char(';'), QLatin1Char(',')) +
                            QLatin1Char(';') + QString::number(q.asInt(QStringLiteral("StaffNr"))));
    if (LstVereine->count() > 0) {
        LstVereine->setItemIndex(0);
        m_staffNr = LstVereine->part(0, 1).toInt();
    }
    edZeit->setText(QStringLiteral("15:00"));
}

void TPBAnstoss::LstVereineClick(int index) {
    if (index >= 0) m_staffNr = LstVereine->part(index, 1).toInt();
}

void TPBAnstoss::btnSpeichernClick() {
    if (!edZeit->checkInput()) return;
    LstVereine->setFocus();
    pbearb::anstossVerein(AktPlanID, m_staffNr, edZeit->text());
    if (m_editor) m_editor->TagAnzeigen();
}

void TPBAnstoss::btnEndeClick() {
    close();
}
