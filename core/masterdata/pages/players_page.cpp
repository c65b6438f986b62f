/*
 * Edits the players and chooses which of them the table shows: the bound boxes write into the
 * TSpieler row, while the club list and two check boxes set a filter on the same table. The
 * overview does not show that table but the data module's QSpieler rows, and a click or search hit
 * is carried back to the table by LfdNr. Filter changes, searches and grid clicks first pass
 * SpeichernPruefen, because they move the table. A new player who lacks a club or pass number is
 * also held up by m_halb before the next one is begun.
 */
#include "core/masterdata/pages/players_page.h"

#include "core/globals.h"
#include "core/masterdata/data_module.h"
#include "core/masterdata/lookup_box.h"
#include "core/masterdata/masterdata_window.h"
#include "platform/db/sql.h"
#include "platform/ui/colors.h"
#include "platform/ui/hints.h"
#include "platform/ui/prompt.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/field_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <memory>

namespace {
// Unlike the builder of the same name in page_fields.h, this one sets no maximum length from the
// field. Without a name the box is called "ed" plus the field, so PLZ gives edPLZ.
template <class E = widgets::Edit>
E* feld(widgets::FieldBinder* b, QWidget* parent, const QString& field, const QString& name = {}) {
    auto* e = new E(parent);
    e->setObjectName(name.isEmpty() ? QStringLiteral("ed") + field : name);
    b->bind(e, field);
    return e;
}

widgets::DateEdit* datum(widgets::FieldBinder* b, QWidget* parent, const QString& field) {
    auto* e = new widgets::DateEdit(parent);
    e->setObjectName(QStringLiteral("ed") + field);
    b->bind(e, field);
    return e;
}
} // namespace

SpielerSeite::SpielerSeite(TStammStart* editor, TStammDatMod* dm)
    : StammPage(editor, dm, 2, dm->TSpieler, QStringLiteral("S p i e l e r")) {
    binder = new widgets::FieldBinder(table(), this);
    // The callbacks read boxes that are created further down, so nothing may settle m_halb before
    // the constructor has finished.
    m_halb.setQuestion(
        [this] {
            QString name = edSpName->text().trimmed();
            if (!edSpVorname->text().trimmed().isEmpty())
                name += QStringLiteral(", ") + edSpVorname->text().trimmed();
            // Both values go into one arg call, which replaces them in a single pass, so a "%2"
            // typed into a name stays plain text. For Meier, Jan without club and pass number the
            // question reads "hat noch keinen Verein und keine Passnummer".
            return QStringLiteral(
                       "Der neue Spieler \"%1\" hat noch %2.\n\nJa speichert ihn so, Nein verwirft ihn, "
                       "Abbrechen kehrt zur Eingabe zurück.")
                .arg(name, fehlt().join(QStringLiteral(" und ")));
        },
        QStringLiteral("Stammdaten Spieler"));
    // Asking whether something is pending is not a pure query: fehlt writes the boxes into the
    // row.
    m_halb.setPending([this] { return !fehlt().isEmpty(); });
    // Speichern returns nothing, so success is read from the table state: only a row that is
    // really stored leaves the table in Browse.
    m_halb.setStore([this] {
        Speichern();
        return table()->state() == db::Table::Browse;
    });
    m_halb.setDiscard([this] { table()->cancel(); });
    LeerBeiNeu(binder);
    QWidget* b = body();
    auto* grid = new QGridLayout(b);

    auto* daten = new QFormLayout;
    edPassnummer =
        feld<widgets::Edit>(binder, b, QStringLiteral("Passnummer"), QStringLiteral("edPassnummer"));
    LCBVerein = new StammLookup(dm->TVereine, QStringLiteral("VLfdNr"), QStringLiteral("VereinName"), b);
    LCBVerein->setObjectName(QStringLiteral("LCBVerein"));
    binder->bind(LCBVerein, QStringLiteral("Verein"));
    btnVereinLoeschen = new QPushButton(QStringLiteral("X"), b);
    btnVereinLoeschen->setObjectName(QStringLiteral("btnVereinLoeschen"));
    // A click on this button leaves the focus where it is, so the box being typed in is not
    // exited. That is why VereinszuordnungLoeschen writes the boxes itself.
    btnVereinLoeschen->setFocusPolicy(Qt::NoFocus);
    btnVereinLoeschen->setFixedWidth(btnVereinLoeschen->fontMetrics().horizontalAdvance(QStringLiteral("X")) +
                                     20);
    ui::setHint(btnVereinLoeschen, QStringLiteral("Vereinszuordnung löschen"));
    auto* verein = new QHBoxLayout;
    verein->addWidget(LCBVerein, 1);
    verein->addWidget(btnVereinLoeschen);
    edSpName = feld(binder, b, QStringLiteral("Name"), QStringLiteral("edSpName"));
    edSpVorname = feld(binder, b, QStringLiteral("Vorname"), QStringLiteral("edSpVorname"));
    chkAktiv = new QCheckBox(QStringLiteral("Aktiv"), b);
    chkAktiv->setObjectName(QStringLiteral("chkAktiv"));
    binder->bind(chkAktiv, QStringLiteral("Aktiv"));
    edStrasse = feld(binder, b, QStringLiteral("Strasse"));
    daten->addRow(QStringLiteral("Passnummer"), edPassnummer);
    daten->addRow(QStringLiteral("Verein"), verein);
    daten->addRow(QStringLiteral("Name"), edSpName);
    daten->addRow(QStringLiteral("Vorname"), edSpVorname);
    daten->addRow(QStringLiteral("Geburtsdatum"), datum(binder, b, QStringLiteral("GebDat")));
    daten->addRow(QStringLiteral("Spielberechtigung Pflichtspiele"),
                  datum(binder, b, QStringLiteral("SpielBerPflicht")));
    daten->addRow(QStringLiteral("Spielberechtigung Freundschaftsspiele"),
                  datum(binder, b, QStringLiteral("SpielBerFreund")));
    daten->addRow(QStringLiteral("Ende der Spielberechtigung"),
                  datum(binder, b, QStringLiteral("SpBerEnde")));
    daten->addRow(QString(), chkAktiv);
    daten->addRow(QStringLiteral("Strasse"), edStrasse);
    auto* ort = new QHBoxLayout;
    ort->addWidget(feld(binder, b, QStringLiteral("PLZ")), 1);
    ort->addWidget(feld(binder, b, QStringLiteral("Ort")), 3);
    daten->addRow(QStringLiteral("PLZ / Ort"), ort);
    daten->addRow(QStringLiteral("Telefon privat"), feld(binder, b, QStringLiteral("Telefon1")));
    daten->addRow(QStringLiteral("Telefon gesch."), feld(binder, b, QStringLiteral("Telefon2")));
    daten->addRow(QStringLiteral("Telefon mobil"), feld(binder, b, QStringLiteral("TelMobil")));
    daten->addRow(QStringLiteral("Telefax"), feld(binder, b, QStringLiteral("Telefax")));
    daten->addRow(QStringLiteral("EMail"), feld(binder, b, QStringLiteral("EMail")));
    grid->addLayout(daten, 0, 0);

    auto* auswahl = new QGroupBox(QStringLiteral("Spielerauswahl"), b);
    auto* al = new QFormLayout(auswahl);
    VCombo = new QComboBox(auswahl);
    VCombo->setObjectName(QStringLiteral("VCombo"));
    btnAlle = new QPushButton(QStringLiteral("alle"), auswahl);
    btnAlle->setObjectName(QStringLiteral("btnAlle"));
    auto* vc = new QHBoxLayout;
    vc->addWidget(VCombo, 1);
    vc->addWidget(btnAlle);
    al->addRow(QStringLiteral("Verein"), vc);
    cbAlleSpieler = new QCheckBox(QStringLiteral("alle Spieler anzeigen"), auswahl);
    cbAlleSpieler->setObjectName(QStringLiteral("cbAlleSpieler"));
    cbAlleSpieler->setChecked(true);
    cbAktiv = new QCheckBox(QStringLiteral("nur aktive Spieler anzeigen"), auswahl);
    cbAktiv->setObjectName(QStringLiteral("cbAktiv"));
    al->addRow(cbAlleSpieler);
    al->addRow(cbAktiv);
    grid->addWidget(auswahl, 0, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1); // the player's data first: a club's name of full length

    UeberblickBauen(444, 340,
                    {{QStringLiteral("Name"), QStringLiteral("Name"), 104},
                     {QStringLiteral("Vorname"), QStringLiteral("Vorname"), 88},
                     {QStringLiteral("Verein"), QStringLiteral("Verein"), 112}});
    // The overview shows the players query, not the table.
    delete m_gridModel;
    // Deleting the model also ended its currentRowChanged connection, so the grid no longer
    // follows the table. The null tells the base class methods that there is no table model.
    m_gridModel = nullptr;
    // What the user sees is set from here on: a title or width changed only in the UeberblickBauen
    // call above has no effect. The column order must match QSpielerAnzeigen.
    QSpielerModel = new QStandardItemModel(0, 3, this);
    QSpielerModel->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Verein")});
    UeberGrid->setModel(QSpielerModel);
    UeberGrid->setColumnWidth(0, 104);
    UeberGrid->setColumnWidth(1, 88);
    UeberGrid->setColumnWidth(2, 112);

    connect(edPassnummer, &QLineEdit::textChanged, this, &SpielerSeite::edPassnummerChange);
    connect(edPassnummer, &widgets::Edit::exited, this, &SpielerSeite::edPassnummerExit);
    connect(btnVereinLoeschen, &QPushButton::clicked, this, &SpielerSeite::VereinszuordnungLoeschen);
    // activated and clicked are emitted for user actions only. The handlers can therefore reset
    // the boxes with setCurrentIndex or setChecked without calling themselves or each other again.
    connect(VCombo, &QComboBox::activated, this, &SpielerSeite::VComboChange);
    connect(btnAlle, &QPushButton::clicked, this, &SpielerSeite::btnAlleClick);
    connect(cbAlleSpieler, &QCheckBox::clicked, this, &SpielerSeite::cbAlleSpielerClick);
    connect(cbAktiv, &QCheckBox::clicked, this, &SpielerSeite::cbAktivClick);
    // The club of the player shown last, whichever page is active.
    auto merken = [this] {
        // A row without a club leaves the old number standing, so Neu can still offer the last
        // club seen.
        if (table()->isOpen() && !table()->isNull(QStringLiteral("Verein")))
            SpielerVereinNr = table()->asInt(QStringLiteral("Verein"));
    };
    connect(table(), &db::Table::rowChanged, this, merken);
    // rowChanged covers moving to another player; this one covers a new club chosen for the same
    // player.
    connect(table(), &db::Table::fieldChanged, this, [merken](const QString& f) {
        if (f.compare(QStringLiteral("Verein"), Qt::CaseInsensitive) == 0) merken();
    });
    // The table may already stand on a row, for which no signal would come any more.
    merken();
    // A player renamed here keeps one name: his register rows in the competitions take it in the
    // transaction that stores him.
    table()->setWritesWith({{SpielplanVerz, QStringLiteral("StSpieler")}});
    connect(table(), &db::Table::writing, this, [this] {
        // Only a changed player can have register rows: they are found by his LfdNr in StammNr,
        // and a player just being inserted has none yet.
        if (table()->state() != db::Table::Edit) return;
        db::execSql({{SpielplanVerz, QStringLiteral("StSpieler")}},
                    QStringLiteral("UPDATE StSpieler SET Name = ?, Vorname = ? WHERE StammNr = ?"),
                    {table()->asString(QStringLiteral("Name")), table()->asString(QStringLiteral("Vorname")),
                     table()->asInt(QStringLiteral("LfdNr"))});
    });
}

// Fills the combo and VComboWerte in step: the entry at index i belongs to the club number at
// index i, with "0" at index 0 for all clubs. Anything added to one list must be added to the
// other at the same place.
void SpielerSeite::VereinsauswahlFuellen() {
    VCombo->clear();
    VComboWerte.clear();
    VCombo->addItem(QStringLiteral("*** alle Vereine ***"));
    VComboWerte << QStringLiteral("0");
    // The second sort key keeps clubs of the same name in a fixed order.
    db::Query q({{StammVerz, QStringLiteral("Vereine")}},
                QStringLiteral("SELECT VLfdNr, VereinName FROM Vereine ORDER BY VereinName, VLfdNr"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        VCombo->addItem(q.asString(QStringLiteral("VereinName")));
        VComboWerte << QString::number(q.asInt(QStringLiteral("VLfdNr")));
    }
    VCombo->setCurrentIndex(0);
    // The remembered choice goes back with the combo. The table filter is not touched here, so it
    // still holds the earlier selection until Spielerauswahl runs.
    m_vereinGewaehlt = 0;
}

int SpielerSeite::anzahl() const {
    return table()->isOpen() ? table()->recordCount() : 0;
}

void SpielerSeite::aktiviert() {
    // textChanged comes only when the text changes, so the colour and the status notice are set
    // once by hand for the row already shown.
    edPassnummerChange();
    editor()->AnzahlZeigen();
    LCBVerein->setFocus();
}

// Turns the club list and cbAktiv into the table filter. If the chosen entry stands for club 17
// and cbAktiv is checked, the list holds Verein equal to 17 and Aktiv equal to true. With no entry
// chosen the index is -1, value gives an empty string and n becomes 0, which means all clubs.
void SpielerSeite::Spielerauswahl() {
    const int n = VComboWerte.value(VCombo->currentIndex()).toInt();
    QList<db::Filter> f;
    if (n > 0)
        f << db::Filter{QStringLiteral("Verein"), db::Filter::Eq, n};
    else
        f << db::Filter{QStringLiteral("Verein"), db::Filter::Gt, 0};
    if (cbAktiv->isChecked()) f << db::Filter{QStringLiteral("Aktiv"), db::Filter::Eq, true};
    table()->setFilter(f);
}

void SpielerSeite::VComboChange() {
    // A new filter moves the table, which would store the pending row.
    if (!SpeichernPruefen()) {
        // The combo already shows the new club when this runs, so a refusal puts back the last
        // accepted one.
        VCombo->setCurrentIndex(m_vereinGewaehlt);
        return;
    }
    m_vereinGewaehlt = VCombo->currentIndex();
    Spielerauswahl();
    editor()->setStatus(3, QString::number(table()->recordCount()) + QStringLiteral(" Datensätze"));
}

void SpielerSeite::btnAlleClick() {
    VCombo->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the handler is called directly. If it refuses,
    // it also restores the club chosen before.
    VComboChange();
}

void SpielerSeite::cbAlleSpielerClick() {
    if (!SpeichernPruefen()) {
        // clicked arrives after the box has toggled, so a refusal toggles it back.
        cbAlleSpieler->setChecked(!cbAlleSpieler->isChecked());
        return;
    }
    // The two boxes are kept opposite, as they start out in the constructor. UeberClick and
    // SuchenChange read cbAlleSpieler while Spielerauswahl reads cbAktiv, so table and overview
    // would differ if they ever agreed.
    cbAktiv->setChecked(!cbAlleSpieler->isChecked());
    Spielerauswahl();
}

void SpielerSeite::cbAktivClick() {
    if (!SpeichernPruefen()) {
        cbAktiv->setChecked(!cbAktiv->isChecked());
        return;
    }
    cbAlleSpieler->setChecked(!cbAktiv->isChecked());
    Spielerauswahl();
}

void SpielerSeite::edPassnummerChange() {
    const bool leer = edPassnummer->text().trimmed().isEmpty();
    edPassnummer->setColor(leer ? ui::color(ui::clYellow) : palette().color(QPalette::Base));
    // The text can also change while another page is active, and status panel 0 then belongs to
    // that page. A filled box sends an empty text, which clears the notice.
    if (StammSeite == 2)
        editor()->setStatus(
            0, leer ? QStringLiteral("Sie sollten für diesen Spieler eine Passnummer erfassen!") : QString());
}

void SpielerSeite::edPassnummerExit() {
    // Leaving the box because the page is being switched or hidden must not start the test.
    if (StammSeite != 2 || !isVisible()) return;
    if (table()->state() == db::Table::Insert || table()->state() == db::Table::Edit)
        binder->write(); // the hint's side effect sees the club chosen so far
    dm()->PassnummerTest(edPassnummer->text(), edSpName->text());
    // The focus goes where the user sent it (Tab to the next box, a click into another).
}

void SpielerSeite::VereinszuordnungLoeschen() {
    db::Table* t = table();
    // Noted before the check, because giving up the entry there ends in Browse too. Only a table
    // that was pending before and is in Browse afterwards shows that the entry was given up.
    const bool offen = t->state() == db::Table::Insert || t->state() == db::Table::Edit;
    // Given up, the entry is gone and the row shown is another one: nothing more to change.
    if (!SpeichernPruefen() || (offen && t->state() == db::Table::Browse)) return;
    t->edit();
    // The typed values go into the row first and club 1 after them, so the club still shown in
    // LCBVerein cannot replace it. The row is then posted directly, without the duplicate test of
    // Speichern.
    binder->write();
    t->setInt(QStringLiteral("Verein"), 1);
    t->post();
}

// A player is stored only with a name: without one the user types it, or gives up the entry, which
// puts the row back as stored (a new row goes).
bool SpielerSeite::SpeichernPruefen() {
    // True means the caller may go on: nothing was pending, a name is there, or the entry was
    // given up. After true the row may therefore no longer be the one typed. A name made of spaces
    // counts as missing.
    db::Table* t = table();
    if (!t || !t->isOpen() || (t->state() != db::Table::Insert && t->state() != db::Table::Edit)) return true;
    if (!edSpName->text().trimmed().isEmpty()) return true;
    if (ui::ask(QStringLiteral("Der Spieler hat keinen Namen. Erfassen Sie seinen Namen oder brechen Sie die "
                               "Erfassung ab!"),
                QStringLiteral("Stammdaten Spieler"), ui::Icon::Warning, ui::Ok | ui::Cancel) == ui::Cancel) {
        t->cancel();
        return true;
    }
    edSpName->setFocus();
    return false;
}

QStringList SpielerSeite::fehlt() {
    db::Table* t = table();
    // Only a new row with a name is examined; a nameless one is left to SpeichernPruefen, so the
    // user is not asked twice.
    if (!t || !t->isOpen() || t->state() != db::Table::Insert || edSpName->text().trimmed().isEmpty())
        return {};
    // The club is read from the row and not from its box, so the boxes must be written first. A
    // new player with club 1 and an empty pass number gives two entries; with club 5 and a pass
    // number the list stays empty and nothing is pending.
    binder->write();
    QStringList r;
    // Club 1 is the placeholder "keine Zuordnung".
    if (t->asInt(QStringLiteral("Verein")) <= 1) r << QStringLiteral("keinen Verein");
    if (edPassnummer->text().trimmed().isEmpty()) r << QStringLiteral("keine Passnummer");
    return r;
}

bool SpielerSeite::NeuVorpruefen() {
    // False keeps the half-finished player in the boxes and stops the new row.
    return m_halb.settle();
}

void SpielerSeite::Speichern() {
    db::Table* t = table();
    if (t->state() != db::Table::Insert && t->state() != db::Table::Edit) return;
    // The duplicate test needs both names and runs before the row is stored. No result is read
    // from it here, so it does not decide whether post is called.
    if (!edSpName->text().isEmpty() && !edSpVorname->text().isEmpty())
        dm()->SpielerDoppelTest(edSpName->text(), edSpVorname->text());
    t->post();
}

void SpielerSeite::Neu() {
    LCBVerein->setFocus();
    db::Table* t = table();
    t->append();
    // The defaults can be set only after append, as they belong to the new row. The club comes
    // from the player shown last, which makes entering a whole team quicker.
    t->setBool(QStringLiteral("Aktiv"), true);
    if (SpielerVereinNr > 0) {
        try {
            t->setInt(QStringLiteral("Verein"), SpielerVereinNr);
        } catch (const db::Error&) {
            // a club number the field does not take leaves the player without club
        }
    }
}

// Refuses as soon as one StSpieler row carries this player's number, since that row would
// otherwise point to a player who is gone. One hit is enough, hence LIMIT 1.
bool SpielerSeite::LoeschenPruefen() {
    db::Query q({{SpielplanVerz, QStringLiteral("StSpieler")}},
                QStringLiteral("SELECT 1 FROM StSpieler WHERE StammNr = ? LIMIT 1"),
                {table()->asInt(QStringLiteral("LfdNr"))});
    q.open();
    if (q.isEmpty()) return true;
    ui::ask(QStringLiteral("Dieser Spieler wurde bereits in eine oder mehrere Staffeln übernommen !\n\n"
                           "DER SPIELER KANN NICHT GELÖSCHT WERDEN !!!"),
            QStringLiteral("Spieler löschen"), ui::Icon::Error, ui::Ok);
    return false;
}

void SpielerSeite::QSpielerAnzeigen() {
    // Removing the rows keeps the column titles, which clear would drop. Row i of the model must
    // stay entry i of dm()->QSpieler, because GridClick uses the row as index into that list.
    QSpielerModel->removeRows(0, QSpielerModel->rowCount());
    for (const TStammDatMod::SpielerZeile& z : dm()->QSpieler)
        QSpielerModel->appendRow(
            {new QStandardItem(z.Name), new QStandardItem(z.Vorname), new QStandardItem(z.Verein)});
}

// Replaces the base version, because the list has to be queried afresh with the current club and
// check box each time it opens.
void SpielerSeite::UeberClick() {
    if (Ueberblick->isVisible()) {
        Ueberblick->hide();
        return;
    }
    // SuchenChange and GridClick look players up by LfdNr, so the table is put on that index
    // before the panel is first shown. The flag saves doing it again.
    if (!m_ordnungLfdNr) {
        table()->setIndex(QStringLiteral("IdxLfdNr"));
        m_ordnungLfdNr = true;
    }
    dm()->QSpielerOeffnen(VComboWerte.value(VCombo->currentIndex()).toInt(), !cbAlleSpieler->isChecked());
    QSpielerAnzeigen();
    Ueberblick->show();
    Ueberblick->raise();
}

void SpielerSeite::SuchenChange(const QString& text) {
    if (!SpeichernPruefen()) return; // the search moves the table
    dm()->QSpielerSchliessen();
    dm()->QSpielerOeffnen(VComboWerte.value(VCombo->currentIndex()).toInt(), !cbAlleSpieler->isChecked(),
                          text);
    QSpielerAnzeigen();
    // The table goes to the first hit; without a hit it stays on its row.
    if (!dm()->QSpieler.isEmpty()) table()->findKey({dm()->QSpieler.first().LfdNr});
}

void SpielerSeite::GridClick(int row) {
    // The range is tested first, so a click that leads nowhere does not bring up the question
    // about a missing name.
    if (row < 0 || row >= dm()->QSpieler.size() || !SpeichernPruefen()) return;
    // The list has its own order and selection, so the row number says nothing about the table
    // position and the player is found by key.
    table()->findKey({dm()->QSpieler[row].LfdNr});
}

StammPage* SpielerSeiteErzeugen(TStammStart* editor, TStammDatMod* dm) {
    return new SpielerSeite(editor, dm);
}
