/*
 * Edits the data of one division together with the names and flags of its clubs. The controls are
 * filled from m_logik.staffeldaten() and the global AktVereinListe. Club changes go into
 * AktVereinListe at once, while the other values stay in their controls until btnSpeichernClick
 * collects them. m_geaendert marks unsaved changes for m_offen, which asks about them on closing;
 * m_tabelle marks those changes after which a save must also recompute the tables. The constructor
 * has to create and connect the controls before FormCreate fills them.
 */
#include "schedule/editor/names_dialog.h"

#include "core/globals.h"
#include "core/competition/match_length.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/ui/ui.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/field_binder.h"
#include "schedule/editor/editor_logic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// These texts are both the list entries and the values btnSpeichernClick compares with, so a
// choice is recognised only while both places use the same constants.
const QString kDrei = QStringLiteral("Dreipunktewertung");
const QString kZwei = QStringLiteral("Zweipunktewertung");
const QString kDiff = QStringLiteral("Tordifferenz");
const QString kQuot = QStringLiteral("Torquotient");
// Becomes part of the stored club name; chkAKClick appends it and later finds it again by this
// exact text.
const QString kAK = QStringLiteral(" (AK)");
} // namespace

TPBNamen::TPBNamen(pbearb::EditorLogik& logik, QWidget* parent) : ui::Window(parent), m_logik(logik) {
    setWindowTitle(QStringLiteral("Vereins- / Staffeldaten ändern"));
    setMinimumSize(330, 483);
    setHilfeKontext(this, 79);
    auto* l = new QVBoxLayout(this);
    // Stacks a label and its control in the layout, so the order of the calls is the order on
    // screen.
    const auto feld = [&](const QString& text, QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        l->addWidget(new QLabel(text, this));
        l->addWidget(w);
    };
    Edit1 = new QLineEdit(this);
    widgets::limitToField(Edit1, SpielplanVerz, QStringLiteral("PlanID"), QStringLiteral("Bezeichnung"));
    feld(QStringLiteral("Staffelname"), Edit1, "Edit1");
    cmbVereine = new QComboBox(this);
    feld(QStringLiteral("alter Vereinsname"), cmbVereine, "cmbVereine");
    Edit2 = new widgets::Edit(this);
    widgets::limitToField(Edit2, SpielplanVerz, QStringLiteral("StVereine"), QStringLiteral("Name"));
    feld(QStringLiteral("neuer Vereinsname"), Edit2, "Edit2");
    chkAK = new QCheckBox(QStringLiteral("ausser Konkurrenz"), this);
    chkAK->setObjectName(QStringLiteral("chkAK"));
    l->addWidget(chkAK);
    Edit3 = new widgets::Edit(this);
    feld(QStringLiteral("Spieldauer in Minuten - ohne Halbzeitpause"), Edit3, "Edit3");

    auto* zahlen = new QGridLayout();
    // Takes the member pointer by reference because it creates the box itself. Each logical row
    // needs two grid rows, label above box: row 1 uses grid rows 2 and 3. activated fires for a
    // choice by the user only, so filling the boxes in ListeFuellen does not count as a change.
    const auto box = [&](const QString& text, QComboBox*& b, const char* name, int row, int col) {
        b = new QComboBox(this);
        b->setObjectName(QString::fromLatin1(name));
        zahlen->addWidget(new QLabel(text, this), row * 2, col);
        zahlen->addWidget(b, row * 2 + 1, col);
        connect(b, &QComboBox::activated, this, &TPBNamen::cmbAufClick);
    };
    box(QStringLiteral("Aufsteiger"), cmbAuf, "cmbAuf", 0, 0);
    box(QStringLiteral("Absteiger"), cmbAb, "cmbAb", 0, 1);
    box(QStringLiteral("Relegation (Aufstieg)"), cmbRelegation, "cmbRelegation", 1, 0);
    box(QStringLiteral("Relegation (Abstieg)"), cmbRelegationAbstieg, "cmbRelegationAbstieg", 1, 1);
    l->addLayout(zahlen);

    auto* gruppe = new QGroupBox(QStringLiteral("Tabellenberechnung"), this);
    auto* lg = new QVBoxLayout(gruppe);
    cmbPunktewertung = new QComboBox(gruppe);
    cmbPunktewertung->setObjectName(QStringLiteral("cmbPunktewertung"));
    // ListeFuellen selects by position, so the three-point entry must stay at index 0; the same
    // holds for the goal difference below.
    cmbPunktewertung->addItems({kDrei, kZwei});
    cmbTorWertung = new QComboBox(gruppe);
    cmbTorWertung->setObjectName(QStringLiteral("cmbTorWertung"));
    cmbTorWertung->addItems({kDiff, kQuot});
    lg->addWidget(cmbPunktewertung);
    lg->addWidget(cmbTorWertung);
    l->addWidget(gruppe);

    auto* k = new QHBoxLayout();
    btnSpeichern = new QPushButton(QStringLiteral("speichern"), this);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    btnEnde = new QPushButton(QStringLiteral("beenden"), this);
    btnEnde->setObjectName(QStringLiteral("btnEnde"));
    btnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    btnHilfe->setObjectName(QStringLiteral("btnHilfe"));
    k->addWidget(btnSpeichern);
    k->addWidget(btnEnde);
    k->addWidget(btnHilfe);
    l->addLayout(k);

    m_offen.setQuestion(
        QStringLiteral("Die geänderten Daten wurden noch nicht gepeichert.\n\nJetzt speichern ?"),
        QStringLiteral("Speichern"));
    m_offen.setPending([this] { return m_geaendert; });
    // The club's new name is kept per club as typed; the league's name and the match length are
    // edits while they show other than stored.
    m_offen.watchTexts({Edit1, Edit3});
    m_offen.answerSaveOf(this);
    // btnSpeichernClick returns nothing, so success is read from the pending state: a refused save
    // leaves m_geaendert set and the answer is false.
    m_offen.setStore([this] {
        btnSpeichernClick();
        return !m_offen.pending();
    });
    m_offen.setDiscard([this] { m_geaendert = false; });
    connect(cmbVereine, &QComboBox::activated, this, &TPBNamen::cmbVereineClick);
    Edit2->setKeyPressHandler([this](QChar&) { m_geaendert = true; });
    Edit2->setPasteRule(widgets::anyTextPaste());
    // textEdited does not fire for setText, so showing another club in vereinZeigen writes nothing
    // back to the list.
    connect(Edit2, &QLineEdit::textEdited, this, &TPBNamen::Edit2KeyUp);
    connect(Edit2, &widgets::Edit::exited, this, &TPBNamen::Edit2Exit);
    // Lets through the digits 0 to 9, backspace (8) and return (13) and replaces other characters
    // with a null one. isDigit alone would also accept digits of other scripts, hence the limit of
    // 128.
    Edit3->setKeyPressHandler([this](QChar& c) {
        m_geaendert = true;
        if (!(c.isDigit() && c.unicode() < 128) && c != QChar(8) && c != QChar(13)) c = QChar();
    });
    spieldauer::DauerBox(Edit3);
    connect(Edit3, &widgets::Edit::exited, this, &TPBNamen::Edit3Exit);
    connect(chkAK, &QCheckBox::clicked, this, &TPBNamen::chkAKClick);
    connect(cmbPunktewertung, &QComboBox::activated, this, &TPBNamen::cmbPunktewertungClick);
    connect(cmbTorWertung, &QComboBox::activated, this, &TPBNamen::cmbTorWertungClick);
    connect(btnSpeichern, &QPushButton::clicked, this, &TPBNamen::btnSpeichernClick);
    connect(btnEnde, &QPushButton::clicked, this, &TPBNamen::btnEndeClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TPBNamen::btnHilfeClick);
    FormCreate();
}

// Sets the division name before ListeFuellen, which ends with m_offen.shown(), so both watched
// fields are filled by then.
void TPBNamen::FormCreate() {
    Edit1->setText(AktStaffelname);
    Edit2->clear();
    ListeFuellen();
}

// Refills everything but the division name and goes back to the first club.
void TPBNamen::ListeFuellen() {
    const pbearb::EditorLogik::Staffeldaten d = m_logik.staffeldaten();
    Edit3->setText(QString::number(d.spieldauer));
    // Offers 0 up to the number of clubs, which makes the index equal to the number;
    // btnSpeichernClick relies on this when it stores currentIndex(). With 18 clubs there are 19
    // entries, and a stored 20 or a negative value is shown as 0.
    const auto zahl = [&d](QComboBox* b, int n) {
        b->clear();
        for (int i = 0; i <= d.vereine; ++i)
            b->addItem(QString::number(i));
        b->setCurrentIndex(n > 0 && n <= d.vereine ? n : 0);
    };
    zahl(cmbAuf, d.aufsteiger);
    zahl(cmbAb, d.absteiger);
    zahl(cmbRelegation, d.relegation);
    zahl(cmbRelegationAbstieg, d.relegationAbstieg);
    cmbPunktewertung->setCurrentIndex(d.dreipunkte ? 0 : 1);
    cmbTorWertung->setCurrentIndex(d.torDifferenz ? 0 : 1);

    cmbVereine->clear();
    // Club numbers start at 1, so entry 0 of the list is passed over and box index 0 stands for
    // list entry 1. The second condition stops the loop if the list is shorter than AktVereine
    // says.
    for (int i = 1; i <= AktVereine && i < AktVereinListe.size(); ++i)
        cmbVereine->addItem(AktVereinListe[i].Name);
    m_verein = 0;
    cmbVereine->setCurrentIndex(cmbVereine->count() > 0 ? 0 : -1);
    // setCurrentIndex does not emit activated, so the first club has to be shown by a direct call.
    vereinZeigen();
    m_offen.shown();
}

// Leaves both controls as they are when the chosen club has no entry, as with an empty list.
void TPBNamen::vereinZeigen() {
    const int nr = m_verein + 1;
    if (nr < 1 || nr >= AktVereinListe.size()) return;
    Edit2->setText(AktVereinListe[nr].Name);
    chkAK->setChecked(AktVereinListe[nr].AusserKon);
}

void TPBNamen::cmbVereineClick() {
    // Without a selection the index is -1; m_verein then keeps its last value.
    if (cmbVereine->currentIndex() < 0) return;
    m_verein = cmbVereine->currentIndex();
    vereinZeigen();
}

// Stores the text after each edit, so changing to another club needs no separate step to keep the
// name.
void TPBNamen::Edit2KeyUp() {
    const int nr = m_verein + 1;
    if (nr >= 1 && nr < AktVereinListe.size()) AktVereinListe[nr].Name = Edit2->text();
}

// Brings the box in line with the name only when the field is left. m_verein still names the
// edited club here, because only cmbVereineClick and ListeFuellen change it.
void TPBNamen::Edit2Exit() {
    if (m_verein >= 0 && m_verein < cmbVereine->count()) {
        cmbVereine->setItemText(m_verein, Edit2->text());
        cmbVereine->setCurrentIndex(m_verein);
    }
}

void TPBNamen::Edit3Exit() {
    // An empty field would be stored as 0 by toInt(), so the field shows that value.
    if (Edit3->text().isEmpty()) Edit3->setText(QStringLiteral("0"));
}

void TPBNamen::chkAKClick() {
    const int nr = m_verein + 1;
    if (nr < 1 || nr >= AktVereinListe.size()) return;
    Vereine& v = AktVereinListe[nr];
    v.AusserKon = chkAK->isChecked();
    if (v.AusserKon) {
        // The suffix must fit the 30 characters of the stored name.
        if (v.Name.size() > 25) v.Name = v.Name.left(25);
        // The suffix has 5 characters: a name of 28 is cut to 25 and ends up with 30. Clearing the
        // flag later removes the suffix but does not bring the cut characters back.
        v.Name += kAK;
    } else if (v.Name.endsWith(kAK)) {
        v.Name.chop(kAK.size());
    }
    // Only updates the display, since v already refers to the list entry.
    Edit2->setText(v.Name);
    m_geaendert = true;
    m_tabelle = true;
}

// Serves all four number boxes. These counts are stored but do not set m_tabelle, so they cause no
// recomputation.
void TPBNamen::cmbAufClick() {
    m_geaendert = true;
}

void TPBNamen::cmbPunktewertungClick() {
    m_geaendert = true;
    m_tabelle = true;
}

void TPBNamen::cmbTorWertungClick() {
    m_geaendert = true;
    m_tabelle = true;
}

void TPBNamen::VereineSpeichern() {
    m_logik.VereineSpeichern();
}

void TPBNamen::btnSpeichernClick() {
    pbearb::EditorLogik::Staffeldaten d;
    d.spieldauer = Edit3->text().toInt();
    d.aufsteiger = cmbAuf->currentIndex();
    d.absteiger = cmbAb->currentIndex();
    d.relegation = cmbRelegation->currentIndex();
    d.relegationAbstieg = cmbRelegationAbstieg->currentIndex();
    d.dreipunkte = cmbPunktewertung->currentText() == kDrei;
    d.torDifferenz = cmbTorWertung->currentText() == kDiff;
    // On a refusal both flags stay set and no signal goes out, so the changes remain pending.
    if (!m_logik.StaffeldatenSpeichern(Edit1->text().trimmed(), d)) return;
    m_geaendert = false;
    m_offen.shown();
    emit datenGeaendert();

    // The message has only an OK button: it announces the recomputation and offers no choice.
    if (!m_tabelle) return;
    ui::ask(QStringLiteral(
                "Sie haben die Tabellenrechnung betreffende Änderungen vorgenommen.\n\nDie Tabellen für die "
                "Staffel  \"") +
                AktStaffelname + QStringLiteral("\"  werden neu berechnet."),
            QStringLiteral("Tabellen berechnen"), ui::Icon::Information, ui::Ok);
    ui::Hourglass busy;
    m_tabelle = false;
    // Passes the points for a win, 3 or 2, and reports completion only if the call returns true.
    if (m_logik.TabellenNeuBerechnen(d.dreipunkte ? 3 : 2))
        ui::ask(QStringLiteral("Die Tabellen wurden neu berechnet."), QStringLiteral("Tabellen berechnen"),
                ui::Icon::Information, ui::Ok);
}

bool TPBNamen::FormCloseQuery() {
    return m_offen.settle();
}

void TPBNamen::btnHilfeClick() {
    HilfeAnzeigen(79);
}

void TPBNamen::btnEndeClick() {
    close();
}
