/*
 * Edits club officials one row at a time: the input fields are tied to TV2 through the binder,
 * while TV only supplies the clubs for lcbVerein. The row on screen is held in edit state, so
 * speichern() has to settle it before the cursor moves, searches or appends: an untouched row is
 * dropped, a changed one is checked and posted. A refused check stops the action and leaves the
 * cursor on its row. Closing takes its own path in FormCloseQuery, which posts or cancels without
 * a message.
 */
#include "core/masterdata/officials_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/masterdata/lookup_box.h"
#include "core/shared_routines.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/ui/hints.h"
#include "platform/ui/prompt.h"
#include "platform/widgets/field_binder.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Gives 42 entries: the empty one, 11 fixed functions, 21 youth carers and 9 girls' trainers. The
// texts are data as well: LMDComboBox1Click copies the chosen one into the row's function field
// and looks for it with an exact comparison, so a changed spelling no longer matches rows stored
// under the old one.
QStringList TfrmVereine2::Funktionen() {
    QStringList f{QString(),
                  QStringLiteral("Vorstand"),
                  QStringLiteral("Vorstand 2"),
                  QStringLiteral("Vorstand 3"),
                  QStringLiteral("Trainer Aktivität 1"),
                  QStringLiteral("Trainer Aktivität 2"),
                  QStringLiteral("Spielleiter 1. Mannschaft"),
                  QStringLiteral("Spielleiter 1 b"),
                  QStringLiteral("Spielleiter 1 c"),
                  QStringLiteral("Spielleiter AH"),
                  QStringLiteral("Spielleiter Frauen"),
                  QStringLiteral("Jugendleiter")};
    // Letter and number are filled in by turn, so 'A' and 1 give "Jugendbetreuer A1". F2 is set
    // apart because its text has two blanks before the F.
    for (const char c : {'A', 'B', 'C', 'D', 'E', 'F', 'G'})
        for (int n = 1; n <= 3; ++n)
            f << (c == 'F' && n == 2
                      ? QStringLiteral("Jugendbetreuer  F2")
                      : QStringLiteral("Jugendbetreuer %1%2").arg(QChar::fromLatin1(c)).arg(n));
    for (int u : {12, 14, 16})
        for (int n = 1; n <= 3; ++n)
            f << QStringLiteral("Trainer Mädchen U%1 %2").arg(u).arg(n);
    return f;
}

TfrmVereine2::TfrmVereine2(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("frmVereine2"));
    setWindowTitle(QStringLiteral("Vereinsadressen"));
    setHilfeKontext(this, 12);
    TV2 = new db::Table(StammVerz, QStringLiteral("Vereine2"), this);
    // edSuchenChange passes a single text to findNearest and relies on this index being the active
    // one.
    TV2->setIndex(QStringLiteral("IdxName"));
    TV = new db::Table(StammVerz, QStringLiteral("Vereine"), this);
    TV->setIndex(QStringLiteral("IdxVereinname"));
    // Leaves out clubs numbered below 1, in line with TV2BeforePost, which accepts only a club key
    // above 0.
    TV->setFilter({db::Filter{QStringLiteral("VLfdNr"), db::Filter::Ge, 1}});
    TV->open();
    TV2->open();
    // Has to exist before the first feld() call, which binds through it.
    binder = new widgets::FieldBinder(TV2, this);
    LeerBeiNeu(binder);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Makes an edit field, names it and binds it to a TV2 column. Without a name the column is
    // used, so "PLZ" gives "edPLZ"; "VorName" passes its own name because it would otherwise
    // become "edVorName".
    auto feld = [this](const QString& field, const QString& name = {}) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name.isEmpty() ? QStringLiteral("ed") + field : name);
        binder->bind(e, field);
        return e;
    };
    // Shows the club's name, but the bound column VNr holds its number VLfdNr.
    lcbVerein = new StammLookup(TV, QStringLiteral("VLfdNr"), QStringLiteral("VereinName"), this);
    lcbVerein->setObjectName(QStringLiteral("lcbVerein"));
    binder->bind(lcbVerein, QStringLiteral("VNr"));
    cmbAnrede = new QComboBox(this);
    cmbAnrede->setObjectName(QStringLiteral("cmbAnrede"));
    cmbAnrede->addItems({QString(), QStringLiteral("Herr"), QStringLiteral("Frau"), QStringLiteral("Frl.")});
    binder->bind(cmbAnrede, QStringLiteral("Anrede"));
    edName = feld(QStringLiteral("Name"));
    edVorname = feld(QStringLiteral("VorName"), QStringLiteral("edVorname"));
    edFunktion = feld(QStringLiteral("Funktion"));
    form->addRow(QStringLiteral("Verein"), lcbVerein);
    form->addRow(QStringLiteral("Anrede"), cmbAnrede);
    form->addRow(QStringLiteral("Name"), edName);
    form->addRow(QStringLiteral("Vorname"), edVorname);
    form->addRow(QStringLiteral("Straße"), feld(QStringLiteral("Strasse")));
    auto* ort = new QHBoxLayout;
    ort->addWidget(feld(QStringLiteral("PLZ")), 1);
    ort->addWidget(feld(QStringLiteral("Ort")), 3);
    form->addRow(QStringLiteral("PLZ, Ort"), ort);
    form->addRow(QStringLiteral("Telefon geschäftlich"), feld(QStringLiteral("TelGesch")));
    form->addRow(QStringLiteral("Telefon privat"), feld(QStringLiteral("TelPriv")));
    form->addRow(QStringLiteral("Telefon mobil"), feld(QStringLiteral("TelMobil")));
    form->addRow(QStringLiteral("Telefax"), feld(QStringLiteral("TelFax")));
    form->addRow(QStringLiteral("EMail"), feld(QStringLiteral("EMail")));
    // Not bound to a column: a choice reaches the row only by way of edFunktion, which can also be
    // filled by hand with a function that is not in the list.
    LMDComboBox1 = new QComboBox(this);
    LMDComboBox1->setObjectName(QStringLiteral("LMDComboBox1"));
    LMDComboBox1->addItems(Funktionen());
    auto* funktion = new QHBoxLayout;
    funktion->addWidget(edFunktion, 1);
    funktion->addWidget(LMDComboBox1, 1);
    form->addRow(QStringLiteral("Funktion"), funktion);
    form->addRow(QStringLiteral("Funktion seit"), feld(QStringLiteral("FunktionSeit")));
    // Stays unbound, so that a search text never ends up in the row.
    edSuchen = new QLineEdit(this);
    edSuchen->setObjectName(QStringLiteral("edSuchen"));
    form->addRow(QStringLiteral("suchen"), edSuchen);
    layout->addLayout(form);

    // Captions and hints are read as UTF-8 because some hold umlauts, such as "Löschen"; the
    // object names are plain ASCII.
    auto button = [this](const char* name, const char* caption, const char* hint) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        ui::setHint(b, QString::fromUtf8(hint));
        return b;
    };
    btnNeu = button("btnNeu", "Neu", "neuer Datensatz");
    btnSpeichern = button("btnSpeichern", "Speichern", "speichern");
    btnLoeschen = button("btnLoeschen", "Löschen", "löschen");
    btnErster = button("btnErster", "|<", "erster Datensatz");
    btnPrevious = button("btnPrevious", "<", "einen Datensatz zurück");
    btnNext = button("btnNext", ">", "einen Datensatz vor");
    btnLetzter = button("btnLetzter", ">|", "letzter Datensatz");
    btnEnde = button("btnEnde", "Ende", "beenden");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnNeu, btnSpeichern, btnLoeschen, btnErster, btnPrevious, btnNext, btnLetzter})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnEnde);
    layout->addLayout(buttons);

    connect(btnNeu, &QPushButton::clicked, this, &TfrmVereine2::btnNeuClick);
    connect(btnSpeichern, &QPushButton::clicked, this, &TfrmVereine2::btnSpeichernClick);
    connect(btnLoeschen, &QPushButton::clicked, this, &TfrmVereine2::btnLoeschenClick);
    connect(btnErster, &QPushButton::clicked, this, &TfrmVereine2::btnErsterClick);
    connect(btnPrevious, &QPushButton::clicked, this, &TfrmVereine2::btnPreviousClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmVereine2::btnNextClick);
    connect(btnLetzter, &QPushButton::clicked, this, &TfrmVereine2::btnLetzterClick);
    connect(btnEnde, &QPushButton::clicked, this, &TfrmVereine2::btnEndeClick);
    connect(edSuchen, &QLineEdit::textChanged, this, &TfrmVereine2::edSuchenChange);
    // activated fires for a choice by the user only, so resetting the chooser in code does not
    // call the slot again.
    connect(LMDComboBox1, &QComboBox::activated, this, &TfrmVereine2::LMDComboBox1Click);
    // Comes last because it places the cursor and starts editing, when the fields are already
    // bound.
    FormCreate();
}

TfrmVereine2::~TfrmVereine2() {
    // A row that did not pass the close is not written by the cursor's own close.
    TV2->cancel();
}

void TfrmVereine2::FormCreate() {
    TV->first();
    TV2->first();
    TV2->edit();
}

// Checks what the widgets show, not the columns of the row. A name of blanks only counts as
// missing, and so does a club key of 0: "Maier" without a club is refused just like "  " with club
// 5.
bool TfrmVereine2::TV2BeforePost() {
    if (!edName->text().trimmed().isEmpty() && lcbVerein->key() > 0) return true;
    ui::ask(QStringLiteral(
                "Gegen Sie einen Namen und einen Verein ein!\n\nDer Datensatz wurde nicht gespeichert !"),
            QStringLiteral("speichern"), ui::Icon::Warning, ui::Ok);
    return false;
}

// True means the caller may leave the row, whether it was posted, dropped or not being edited at
// all. After false the row is still in edit state with its input, and the caller must not move the
// cursor.
bool TfrmVereine2::speichern() {
    if (TV2->state() != db::Table::Insert && TV2->state() != db::Table::Edit) return true;
    // A row nobody typed into is not stored: there is nothing to check.
    if (!binder->isModified()) {
        // Also discards a row that btnNeuClick appended and nobody filled in, so paging on from it
        // leaves no blank official behind.
        TV2->cancel();
        return true;
    }
    if (!TV2BeforePost()) return false;
    TV2->post();
    return true;
}

void TfrmVereine2::btnNeuClick() {
    if (!speichern()) return;
    TV2->append();
    edName->setFocus();
}

void TfrmVereine2::btnSpeichernClick() {
    // post() ends the edit state, so it is entered again for further typing. After a refusal the
    // row is still being edited.
    if (speichern()) TV2->edit();
}

// Does not go through speichern(): a row about to be deleted need not pass the check. Any answer
// but Ok leaves the row and its pending input alone.
void TfrmVereine2::btnLoeschenClick() {
    if (TV2->recordCount() == 0) return;
    if (ui::ask(QStringLiteral("Datensatz löschen?"), QStringLiteral("Bestätigung"), ui::Icon::Question,
                ui::Ok | ui::Cancel, ui::Cancel) != ui::Ok)
        return;
    TV2->remove();
    TV2->edit();
}

// Shared path of the four move buttons; schritt is the cursor method to call on TV2. The order
// matters: store first, then move, then edit the row arrived at. If the check refuses, no move
// takes place.
void TfrmVereine2::bewegen(void (db::Table::*schritt)()) {
    if (!speichern()) return;
    (TV2->*schritt)();
    TV2->edit();
}

void TfrmVereine2::btnErsterClick() {
    bewegen(&db::Table::first);
}
void TfrmVereine2::btnPreviousClick() {
    bewegen(&db::Table::prior);
}
void TfrmVereine2::btnNextClick() {
    bewegen(&db::Table::next);
}
void TfrmVereine2::btnLetzterClick() {
    bewegen(&db::Table::last);
}

void TfrmVereine2::btnEndeClick() {
    close();
}

// Runs on each change of the search text, not just at the end of the input. The first keystroke
// therefore already stores a changed row, and a refused check keeps the cursor from jumping.
void TfrmVereine2::edSuchenChange(const QString& text) {
    if (!speichern()) return;
    TV2->findNearest({text});
    TV2->edit();
}

void TfrmVereine2::LMDComboBox1Click() {
    const QString f = LMDComboBox1->currentText();
    // The empty entry is no choice; it does not clear a function already entered.
    if (f.isEmpty()) return;
    // Asks whether the club in the current row already has an official with this function. If club
    // 7 has no "Jugendleiter", the text goes into edFunktion; if it has one, the message names the
    // first person found and edFunktion keeps its text.
    db::Query q({{StammVerz, QStringLiteral("Vereine2")}},
                QStringLiteral("SELECT Name, VorName FROM Vereine2 WHERE VNr = ? AND Funktion = ?"),
                {TV2->asInt(QStringLiteral("VNr")), f});
    q.open();
    if (q.isEmpty()) {
        edFunktion->setText(f);
    } else {
        ui::ask(QStringLiteral("Es wurde bereits eine Anschrift für den Verein\n\n") +
                    lcbVerein->currentText() + QStringLiteral("\n\n") + QStringLiteral("mit der Funktion") +
                    QStringLiteral("\n\n") + f + QStringLiteral("\n\n") + QStringLiteral("gespeichert !  (") +
                    q.asString(QStringLiteral("Name")) + QStringLiteral(" ") +
                    q.asString(QStringLiteral("VorName")) + QStringLiteral(")"),
                QStringLiteral("Funktion"), ui::Icon::Warning, ui::Ok);
        LMDComboBox1->setCurrentIndex(0);
    }
    TV2->edit();
}

// Applies the same test as TV2BeforePost, but silently: a row with name and club is posted, any
// other is cancelled. It returns true either way, so an incomplete row cannot keep the window open
// and its input is lost.
bool TfrmVereine2::FormCloseQuery() {
    if (TV2->state() == db::Table::Insert || TV2->state() == db::Table::Edit) {
        if (!edName->text().trimmed().isEmpty() && lcbVerein->key() > 0)
            TV2->post();
        else
            TV2->cancel();
    }
    return true;
}
