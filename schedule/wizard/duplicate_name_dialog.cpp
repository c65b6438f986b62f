/*
 * Asks in a small modal window for a different club name and hands the answer back as a string.
 * VereinsnameErfragen creates the dialog, fills it through setzen and copies NeuerVereinsname out
 * when the dialog finishes. In between, key releases in the edit decide whether the accept button
 * can be used, and both buttons just set NeuerVereinsname and close. As setzen empties that field
 * first, closing without accepting gives an empty answer.
 */
#include "schedule/wizard/duplicate_name_dialog.h"

#include "core/globals.h"
#include "core/shared_routines.h"
#include "platform/ui/runner.h"
#include "platform/widgets/field_binder.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmErstellenVorh::TFrmErstellenVorh(QWidget* parent) : ui::Window(parent) {
    setWindowTitle(QStringLiteral("Spielplan erstellen"));
    // Always on top and without a close box: the user answers with one of the two buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    auto* l = new QVBoxLayout(this);
    lblVerein = new QLabel(QStringLiteral("Der Verein"), this);
    lblAlterName = new QLabel(this);
    lblAlterName->setObjectName(QStringLiteral("lblAlterName"));
    QFont f = lblAlterName->font();
    f.setBold(true);
    lblAlterName->setFont(f);
    lblErklaerung = new QLabel(this);
    lblErklaerung->setObjectName(QStringLiteral("lblErklaerung"));
    lblErklaerung->setWordWrap(true);
    edNeuerName = new QLineEdit(this);
    edNeuerName->setObjectName(QStringLiteral("edNeuerName"));
    widgets::limitToField(edNeuerName, SpielplanVerz, QStringLiteral("StVereine"), QStringLiteral("Name"));
    edNeuerName->installEventFilter(this);
    l->addWidget(lblVerein);
    l->addWidget(lblAlterName);
    l->addWidget(lblErklaerung);
    l->addWidget(edNeuerName);
    auto* k = new QHBoxLayout;
    btnUebernehmen = new QPushButton(QStringLiteral("übernehmen"), this);
    btnUebernehmen->setObjectName(QStringLiteral("btnUebernehmen"));
    btnNichtUebernehmen = new QPushButton(QStringLiteral("nicht übernehmen"), this);
    btnNichtUebernehmen->setObjectName(QStringLiteral("btnNichtUebernehmen"));
    k->addWidget(btnUebernehmen);
    k->addStretch(1);
    k->addWidget(btnNichtUebernehmen);
    l->addLayout(k);
    setMinimumWidth(420);
    btnUebernehmen->setEnabled(false);
    connect(btnUebernehmen, &QPushButton::clicked, this, &TFrmErstellenVorh::btnUebernehmenClick);
    connect(btnNichtUebernehmen, &QPushButton::clicked, this, &TFrmErstellenVorh::btnNichtUebernehmenClick);
}

// Has to run before the dialog is shown: edNeuerNameKeyUp compares the edit with AlterName, which
// is empty until then.
void TFrmErstellenVorh::setzen(const QString& alterName, const QString& erklaerung) {
    AlterName = alterName;
    NeuerVereinsname.clear();
    lblAlterName->setText(alterName);
    lblErklaerung->setText(erklaerung);
    edNeuerName->setText(alterName);
    btnUebernehmen->setEnabled(false);
}

bool TFrmErstellenVorh::event(QEvent* e) {
    // Each activation locks the button again, even if the edit already holds another name; the
    // next key release there checks the text anew.
    if (e->type() == QEvent::WindowActivate) btnUebernehmen->setEnabled(false);
    return ui::Window::event(e);
}

void TFrmErstellenVorh::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        HilfeAnzeigen(17);
        return;
    }
    ui::Window::keyPressEvent(e);
}

bool TFrmErstellenVorh::eventFilter(QObject* o, QEvent* e) {
    // The release is used, not the press: by then the edit has taken the key and text() holds the
    // new content.
    if (o == edNeuerName && e->type() == QEvent::KeyRelease) edNeuerNameKeyUp();
    return ui::Window::eventFilter(o, e);
}

void TFrmErstellenVorh::edNeuerNameKeyUp() {
    // Spaces at the ends do not count: with the old name "Adler", "Adler " leaves the button off
    // and "Adler II" turns it on.
    btnUebernehmen->setEnabled(edNeuerName->text().trimmed() != AlterName);
}

void TFrmErstellenVorh::btnUebernehmenClick() {
    NeuerVereinsname = edNeuerName->text().trimmed();
    close();
}

void TFrmErstellenVorh::btnNichtUebernehmenClick() {
    NeuerVereinsname.clear();
    close();
}

QString VereinsnameErfragen(QWidget* opener, const QString& name, const QString& erklaerung) {
    // The finished handler writes into this local by reference, so runModal must not return before
    // the dialog has closed.
    QString antwort;
    ui::runModal(
        QStringLiteral("TFrmErstellenVorh"),
        [&]() -> QDialog* {
            auto* d = new TFrmErstellenVorh;
            d->setzen(name, erklaerung);
            // The answer is read while the dialog still lives, however it closes.
            QObject::connect(d, &QDialog::finished, d, [d, &antwort] { antwort = d->NeuerVereinsname; });
            return d;
        },
        opener);
    return antwort;
}
