/*
 * Builds the invitations window and keeps its game list, recipient fields and print buttons in
 * step. Choosing a season, competition or club leads to SpieleAnzeigen, which queries the games,
 * refills the grid and drops the mark. Pressing a row sets or removes the mark in m_markiert, on
 * which the referee choice, the single prints and the saving of a referee depend. Events are
 * reported to m_regeln, and KnoepfeSetzen then copies its flags to the buttons. EinladungDrucken
 * finally collects the fields for the report.
 */
#include "publishing/invitations/invitations_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "platform/ui/ui.h"
#include "platform/widgets/grid.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returns the widget itself, so that it can be created, named and stored in one expression with
// its own type.
template <class T> T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The text under the picture.
ui::PictureButtonLook unterBild(const QString& text) {
    return ui::PictureButtonLook()
        .sized(28)
        .labelled(text, Qt::ToolButtonTextUnderIcon)
        .focused(Qt::TabFocus);
}

// The limit also cuts texts set by the program, so a longer value from the master data is
// shortened in the field and in the letter.
QLineEdit* feld(const char* name, QWidget* parent, int maxLen) {
    auto* e = named(new QLineEdit(parent), name);
    e->setMaxLength(maxLen);
    return e;
}

// Chooses an entry without firing the user's change handlers.
void zeige(QComboBox* c, int index) {
    // An index of -1 is allowed and leaves the combo box without a choice.
    const QSignalBlocker b(c);
    c->setCurrentIndex(index);
}

// One heading for each value of Spalte, in the same order. The last three are empty because their
// columns hold numbers for the program and get width 0.
const QStringList kKoepfe = {QStringLiteral("Staffel"),
                             QStringLiteral("Datum"),
                             QStringLiteral("Zeit"),
                             QStringLiteral("Heim"),
                             QStringLiteral("Auswärts"),
                             QStringLiteral("Platz"),
                             QString(),
                             QString(),
                             QString()};

// The row texts written in SpieleAnzeigen follow this order too, so a new column has to be added
// in the enum, the headings and there.
enum Spalte { cStaffel = 0, cDatum, cZeit, cHeim, cAusw, cPlatz, cSchiri, cPlanID, cSpielNr };

} // namespace

// Creates the widgets, connects them and calls FormCreate last, since that fills the combo boxes,
// the grid and the recipient fields and needs them to exist.
TEinladungenStart::TEinladungenStart(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("EinladungenStart"));
    setWindowTitle(QStringLiteral("ZELTRA 6 - Einladungen"));
    setMinimumSize(900, 640);
    ui::setBackground(this, ui::kWindowColour);
    setHilfeKontext(this, 62);

    auto* l = new QVBoxLayout(this);

    // Choice of the games and the buttons
    auto* oben = new QWidget(this);
    QPalette op = oben->palette();
    op.setColor(QPalette::Window, ui::color(ui::kPanelColour));
    oben->setPalette(op);
    oben->setAutoFillBackground(true);
    auto* ol = new QGridLayout(oben);
    cmbVereinHeim = named(new TQZComboBox(oben), "cmbVereinHeim");
    cmbVereinAusw = named(new TQZComboBox(oben), "cmbVereinAusw");
    cmbSaison = named(new QComboBox(oben), "cmbSaison");
    cmbStaffel = named(new TQZComboBox(oben), "cmbStaffel");
    for (QComboBox* c : {static_cast<QComboBox*>(cmbVereinHeim), static_cast<QComboBox*>(cmbVereinAusw),
                         static_cast<QComboBox*>(cmbStaffel)}) {
        c->setMinimumWidth(240);
        c->setMaxVisibleItems(20);
    }
    cmbSaison->setMinimumWidth(110);
    ol->addWidget(new QLabel(QStringLiteral("Einladung für Spiel(e) zwischen dem Verein"), oben), 0, 0);
    ol->addWidget(cmbVereinHeim, 1, 0);
    ol->addWidget(new QLabel(QStringLiteral("und dem Verein"), oben), 0, 1);
    ol->addWidget(cmbVereinAusw, 1, 1);
    ol->addWidget(new QLabel(QStringLiteral("in der Spielzeit"), oben), 0, 2);
    ol->addWidget(cmbSaison, 1, 2);
    ol->addWidget(new QLabel(QStringLiteral("Staffel"), oben), 0, 3);
    ol->addWidget(cmbStaffel, 1, 3);
    auto* knoepfe = new QHBoxLayout;
    btnDruck = ui::pictureButton(oben, ui::pic::Drucken,
                                 QStringLiteral("Sammel-Einladung für angezeigte Spiele drucken"),
                                 QStringLiteral("btnDruck"), unterBild(QStringLiteral("Sammel-Einladung")));
    btnEinzeldruck = ui::pictureButton(
        oben, ui::pic::Einladungen, QStringLiteral("Einladung für markiertes Spiel drucken"),
        QStringLiteral("btnEinzeldruck"), unterBild(QStringLiteral("Einzel-Einladung")));
    btnDruckSchiri = ui::pictureButton(
        oben, ui::pic::ErgebnisseDrucken, QStringLiteral("Einladungen für Schiedsrichter drucken"),
        QStringLiteral("btnDruckSchiri"), unterBild(QStringLiteral("Schiedsrichter")));
    btnSchiriSpeichern = ui::pictureButton(
        oben, ui::pic::Speichern, QStringLiteral("angezeigten Schiedsrichter in Spielplan speichern"),
        QStringLiteral("btnSchiriSpeichern"), unterBild(QStringLiteral("Schiri speichern")));
    btnHilfe = ui::pictureButton(oben, ui::pic::Hilfe, QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"),
                                 unterBild(QStringLiteral("Hilfe")));
    btnEnde = ui::pictureButton(oben, ui::pic::Beenden, QStringLiteral("beenden"), QStringLiteral("btnEnde"),
                                unterBild(QStringLiteral("beenden")));
    // The width is that of the caption plus 24 pixels, but at least 64: a caption 100 pixels wide
    // gives 124, one of 30 gives 64.
    for (QToolButton* b : {btnDruck, btnEinzeldruck, btnDruckSchiri, btnSchiriSpeichern, btnHilfe, btnEnde})
        b->setMinimumWidth(qMax(64, b->fontMetrics().horizontalAdvance(b->text()) + 24));
    for (QToolButton* b : {btnDruck, btnEinzeldruck, btnDruckSchiri, btnSchiriSpeichern})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnHilfe);
    knoepfe->addWidget(btnEnde);
    // The button row spans the four columns of choices and the empty fifth one, which takes up the
    // spare width.
    ol->addLayout(knoepfe, 2, 0, 1, 5);
    ol->setColumnStretch(4, 1);
    l->addWidget(oben);

    // The games
    lstSpiele = named(new widgets::Grid(this), "lstSpiele");
    lstSpiele->setColCount(9);
    // One heading row and one row for games; the latter stays even when there is no game to show.
    lstSpiele->setRowCount(2);
    lstSpiele->setFixedRows(1);
    lstSpiele->setRowTexts(0, kKoepfe);
    lstSpiele->setColor(ui::color(ui::clWindow));
    lstSpiele->setFixedColor(ui::color(ui::kPanelColour));
    lstSpiele->setRowSelect(true);
    // Widths of the first five columns; FormCreate sets the columns from cPlatz on to 0.
    const int breiten[] = {240, 90, 55, 240, 240};
    for (int c = 0; c < 5; ++c)
        lstSpiele->setColWidth(c, breiten[c]);
    lstSpiele->setMinimumHeight(160);
    lstSpiele->installEventFilter(this);
    l->addWidget(lstSpiele, 1);

    // Sender and recipient
    auto* unten = new QHBoxLayout;
    auto* abs = named(new QGroupBox(QStringLiteral("Absender"), this), "PnlAbsender");
    auto* al = new QGridLayout(abs);
    edAbsVorname = feld("edAbsVorname", abs, 20);
    edAbsName = feld("edAbsName", abs, 30);
    edAbsStrasse = feld("edAbsStrasse", abs, 30);
    edAbsPLZ = feld("edAbsPLZ", abs, 7);
    edAbsOrt = feld("edAbsOrt", abs, 30);
    edAbsVerein = feld("edAbsVerein", abs, 30);
    edAbsTelefon = feld("edAbsTelefon", abs, 30);
    edAbsFax = feld("edAbsFax", abs, 30);
    edAbsEMail = feld("edAbsEMail", abs, 60);
    edAbsMobil = feld("edAbsMobil", abs, 30);
    edAbsPLZ->setMaximumWidth(70);
    int r = 0;
    // Adds a label and one or two fields as the next grid row. The row counter r is captured by
    // reference, so each call moves on by one, and r has to be set back to 0 before the second
    // group is built.
    auto zeile = [&](QGridLayout* g, const QString& text, QWidget* a, QWidget* b = nullptr) {
        g->addWidget(new QLabel(text, g->parentWidget()), r, 0);
        if (b) {
            auto* h = new QHBoxLayout;
            h->addWidget(a);
            h->addWidget(b, 1);
            g->addLayout(h, r, 1);
        } else {
            g->addWidget(a, r, 1);
        }
        ++r;
    };
    zeile(al, QStringLiteral("Vorname"), edAbsVorname);
    zeile(al, QStringLiteral("Name"), edAbsName);
    zeile(al, QStringLiteral("Straße"), edAbsStrasse);
    zeile(al, QStringLiteral("PLZ / Ort"), edAbsPLZ, edAbsOrt);
    zeile(al, QStringLiteral("Verein"), edAbsVerein);
    zeile(al, QStringLiteral("Telefon"), edAbsTelefon);
    zeile(al, QStringLiteral("Fax"), edAbsFax);
    zeile(al, QStringLiteral("EMail"), edAbsEMail);
    zeile(al, QStringLiteral("Mobiltelefon"), edAbsMobil);
    unten->addWidget(abs, 1);

    auto* emp = named(new QGroupBox(QStringLiteral("Empfänger"), this), "PnlEmpfaenger");
    auto* el = new QGridLayout(emp);
    VereinCombo = named(new QComboBox(emp), "VereinCombo");
    VereinCombo->setMaxVisibleItems(20);
    chkVAnschrift = named(new QRadioButton(QStringLiteral("Vereinsanschrift"), emp), "chkVAnschrift");
    chkPAnschrift = named(new QRadioButton(QStringLiteral("Postanschrift"), emp), "chkPAnschrift");
    chkSchiri = named(new QRadioButton(QStringLiteral("Schiedsrichter"), emp), "chkSchiri");
    // Radio buttons of one parent exclude each other, so one of the three kinds of address is in
    // force from the start.
    chkVAnschrift->setChecked(true);
    cmbSchiri = named(new TQZComboBox(emp), "cmbSchiri");
    cmbSchiri->setMaxVisibleItems(20);
    // Never shown: the label stores the salutation word of the loaded address, from which the
    // salutation lines are built and which the print passes on.
    lblAnrede = named(new QLabel(emp), "lblAnrede");
    lblAnrede->hide();
    edEVorname = feld("edEVorname", emp, 20);
    edEName = feld("edEName", emp, 30);
    edEStrasse = feld("edEStrasse", emp, 30);
    edEPLZ = feld("edEPLZ", emp, 7);
    edEOrt = feld("edEOrt", emp, 30);
    edEVerein = feld("edEVerein", emp, 30);
    edEPLZ->setMaximumWidth(70);
    cmbAnrede = named(new QComboBox(emp), "cmbAnrede");
    // Editable, so that a salutation of the user's own can be typed; the print takes the current
    // text, not the index.
    cmbAnrede->setEditable(true);
    r = 0;
    zeile(el, QStringLiteral("Verein"), VereinCombo);
    auto* art = new QHBoxLayout;
    art->addWidget(chkVAnschrift);
    art->addWidget(chkPAnschrift);
    art->addWidget(chkSchiri);
    art->addStretch(1);
    // The radio buttons have no label, so this row is added by hand and has to advance r itself.
    el->addLayout(art, r++, 1);
    zeile(el, QStringLiteral("Schiedsrichter"), cmbSchiri);
    zeile(el, QStringLiteral("Vorname"), edEVorname);
    zeile(el, QStringLiteral("Name"), edEName);
    zeile(el, QStringLiteral("Straße"), edEStrasse);
    zeile(el, QStringLiteral("PLZ / Ort"), edEPLZ, edEOrt);
    zeile(el, QStringLiteral("Verein"), edEVerein);
    zeile(el, QStringLiteral("Anrede"), cmbAnrede);
    unten->addWidget(emp, 1);
    l->addLayout(unten);

    // activated reports just choices made by the user. The handlers below set other combo boxes,
    // partly in both directions, and would otherwise call one another.
    connect(cmbSaison, qOverload<int>(&QComboBox::activated), this, &TEinladungenStart::cmbSaisonChange);
    connect(cmbStaffel, qOverload<int>(&QComboBox::activated), this, &TEinladungenStart::cmbStaffelChange);
    connect(cmbVereinHeim, qOverload<int>(&QComboBox::activated), this,
            &TEinladungenStart::cmbVereinHeimChange);
    connect(cmbVereinAusw, qOverload<int>(&QComboBox::activated), this,
            &TEinladungenStart::cmbVereinAuswChange);
    connect(VereinCombo, qOverload<int>(&QComboBox::activated), this, &TEinladungenStart::VereinComboChange);
    connect(chkVAnschrift, &QRadioButton::clicked, this, &TEinladungenStart::AnschriftClick);
    connect(chkPAnschrift, &QRadioButton::clicked, this, &TEinladungenStart::AnschriftClick);
    connect(chkSchiri, &QRadioButton::clicked, this, &TEinladungenStart::chkSchiriClick);
    connect(cmbSchiri, qOverload<int>(&QComboBox::activated), this, &TEinladungenStart::cmbSchiriChange);
    // The view counts its rows differently from the grid, whose row 0 is the heading, so the index
    // is converted first.
    connect(lstSpiele, &QTableView::pressed, this, [this](const QModelIndex& i) {
        if (i.isValid()) lstSpieleMouseDown(i.column(), lstSpiele->gridRow(i.row()));
    });
    // The highlight colour depends on whether the current row is the marked one, so it is worked
    // out again on each move.
    connect(lstSpiele, &widgets::Grid::currentCellChanged, this, [this] { MarkeZeigen(); });
    // Unlike activated, textChanged also fires when the program sets the name. The referee button
    // depends on this: it is enabled when SchiriAnschrift fills in a name.
    connect(edEName, &QLineEdit::textChanged, this, &TEinladungenStart::edENameChange);
    connect(btnDruck, &QToolButton::clicked, this, &TEinladungenStart::btnDruckClick);
    connect(btnEinzeldruck, &QToolButton::clicked, this, &TEinladungenStart::btnEinzeldruckClick);
    connect(btnDruckSchiri, &QToolButton::clicked, this, &TEinladungenStart::btnDruckSchiriClick);
    connect(btnSchiriSpeichern, &QToolButton::clicked, this, &TEinladungenStart::btnSchiriSpeichernClick);
    connect(btnHilfe, &QToolButton::clicked, this, &TEinladungenStart::btnHilfeClick);
    connect(btnEnde, &QToolButton::clicked, this, &TEinladungenStart::btnEndeClick);

    FormCreate();
}

bool TEinladungenStart::eventFilter(QObject* o, QEvent* e) {
    // Leaving the grid parks its current cell in the game-number column.
    if (o == lstSpiele && e->type() == QEvent::FocusOut && lstSpiele->currentRow() > 0)
        lstSpiele->setCurrentCell(cSpielNr, lstSpiele->currentRow());
    return ui::Window::eventFilter(o, e);
}

// Loads the lists that do not depend on a choice, then runs two change handlers to fill the rest
// for the first entries.
void TEinladungenStart::FormCreate() {
    cmbStaffel->Clear();
    cmbStaffel->addItem(QStringLiteral("alle Staffeln"));
    // ValueList runs parallel to the entries, so each addItem needs its append; the value "0"
    // stands for every competition.
    cmbStaffel->ValueList().append(QStringLiteral("0"));
    zeige(cmbStaffel, 0);
    for (int c = cPlatz; c <= cSpielNr; ++c)
        lstSpiele->setColWidth(c, 0);

    const QList<einladung::Eintrag> vereine = einladung::Vereine();
    // The three club lists are filled in the same order, so an index in one names the same club in
    // the others. VereinCombo has no value list of its own; lstVStammNr takes that part.
    for (const einladung::Eintrag& v : vereine) {
        VereinCombo->addItem(v.text);
        lstVStammNr << QString::number(v.nummer);
        cmbVereinHeim->addItem(v.text);
        cmbVereinHeim->ValueList().append(QString::number(v.nummer));
        cmbVereinAusw->addItem(v.text);
        cmbVereinAusw->ValueList().append(QString::number(v.nummer));
    }
    if (vereine.isEmpty()) {
        VereinCombo->setEnabled(false);
        ui::ask(QStringLiteral("Keine Vereine in den Stammdaten gefunden !"), QStringLiteral("Einladungen"),
                ui::Icon::Error);
    } else {
        zeige(VereinCombo, 0);
        zeige(cmbVereinHeim, 0);
        zeige(cmbVereinAusw, 0);
    }

    const QList<einladung::Eintrag> schiris = einladung::Schiris();
    for (const einladung::Eintrag& s : schiris) {
        cmbSchiri->addItem(s.text);
        cmbSchiri->ValueList().append(QString::number(s.nummer));
    }
    // Qt selects the first entry when an empty combo box is filled, so the choice has to be taken
    // back explicitly.
    zeige(cmbSchiri, -1);
    cmbSchiri->setEnabled(!schiris.isEmpty());

    {
        const QSignalBlocker b(cmbSaison);
        cmbSaison->addItems(planlisten::Spielzeiten(planlisten::Plaene::MitPokalen));
        // Starts with the first season listed, or with none when there are no seasons.
        cmbSaison->setCurrentIndex(cmbSaison->count() > 0 ? 0 : -1);
    }
    KnoepfeSetzen();
    // The season comes first because it fills the competitions from which the games are taken. The
    // second call then loads the recipient for the first away club.
    cmbSaisonChange();
    cmbVereinAuswChange();
}

// Colours hidden columns too, which does no harm and keeps the row uniform.
void TEinladungenStart::ZeileFaerben(int row, bool markiert) {
    for (int c = 0; c < lstSpiele->colCount(); ++c)
        lstSpiele->setCellColor(c, row, markiert ? ui::color(ui::kPanelColour) : ui::color(ui::clWindow));
}

void TEinladungenStart::MarkeEntfernen() {
    // The old row is repainted before its number is lost. Row 0 is the heading and -1 means no
    // mark, so neither is painted.
    if (m_markiert > 0 && m_markiert < lstSpiele->rowCount()) ZeileFaerben(m_markiert, false);
    m_markiert = -1;
    m_regeln.markeEntfernt();
    KnoepfeSetzen();
    MarkeZeigen();
}

void TEinladungenStart::MarkeZeigen() {
    // The current row is drawn highlighted; on the marked row the highlight is a deeper shade of
    // the mark's colour, so that marking and unmarking the current row can be seen.
    QPalette p = lstSpiele->palette();
    // The test for a row above 0 keeps "no mark" (-1) from being taken for a match.
    const bool markiert = m_markiert > 0 && lstSpiele->currentRow() == m_markiert;
    p.setColor(QPalette::Highlight, markiert ? QColor(140, 205, 155) : QColor(190, 215, 240));
    p.setColor(QPalette::HighlightedText, Qt::black);
    lstSpiele->setPalette(p);
}

// To be called after each change to m_regeln, which knows nothing of the widgets. The button for
// saving a referee has no flag; its handler checks for itself whether it can act.
void TEinladungenStart::KnoepfeSetzen() {
    const einladung::Knoepfe& k = m_regeln.knoepfe();
    btnDruck->setEnabled(k.sammel);
    btnEinzeldruck->setEnabled(k.einzel);
    btnDruckSchiri->setEnabled(k.schiri);
}

// The mark goes first, while the grid still holds the row to repaint. The competition then falls
// back to "alle Staffeln", as the previous choice belongs to another season.
void TEinladungenStart::cmbSaisonChange() {
    MarkeEntfernen();
    cmbStaffel->Clear();
    cmbStaffel->addItem(QStringLiteral("alle Staffeln"));
    cmbStaffel->ValueList().append(QStringLiteral("0"));
    cmbStaffel->AddEntries(einladung::StaffelnDerSaison(cmbSaison->currentText()));
    zeige(cmbStaffel, 0);
    SpieleAnzeigen();
}

void TEinladungenStart::cmbStaffelChange() {
    MarkeEntfernen();
    SpieleAnzeigen();
}

// The home club is taken as the sender's club. The recipient does not change here, so the games
// are listed directly.
void TEinladungenStart::cmbVereinHeimChange() {
    MarkeEntfernen();
    edAbsVerein->setText(cmbVereinHeim->currentText());
    SpieleAnzeigen();
}

// The recipient follows the away club. The games are not listed here because Empfaenger does so at
// its end.
void TEinladungenStart::cmbVereinAuswChange() {
    MarkeEntfernen();
    zeige(VereinCombo, cmbVereinAusw->currentIndex());
    Empfaenger();
}

void TEinladungenStart::VereinComboChange() {
    Empfaenger();
}

// Serves both address buttons: Empfaenger reads from chkVAnschrift which of the two addresses is
// wanted.
void TEinladungenStart::AnschriftClick() {
    Empfaenger();
}

// Loads the club chosen in VereinCombo as recipient and makes it the away club as well, so the two
// combo boxes stay on the same club from whichever side the change came.
void TEinladungenStart::Empfaenger() {
    const int i = VereinCombo->currentIndex();
    zeige(cmbVereinAusw, i);
    edEVerein->setText(VereinCombo->currentText());
    einladung::Anschrift a;
    if (i >= 0 && i < lstVStammNr.size() &&
        einladung::VereinsAnschrift(lstVStammNr.at(i).toInt(), chkVAnschrift->isChecked(), a)) {
        lblAnrede->setText(a.anrede);
        edEVorname->setText(a.vorname);
        // Fires edENameChange, which may switch buttons off; the listing at the end of this method
        // sets the three flags anew.
        edEName->setText(a.name);
        edEStrasse->setText(a.strasse);
        edEPLZ->setText(a.plz);
        edEOrt->setText(a.ort);
    }
    cmbAnrede->clear();
    // With the neutral lines included the list is never empty, so index 0 is a valid choice.
    cmbAnrede->addItems(einladung::Anreden(lblAnrede->text(), edEName->text(), true));
    cmbAnrede->setCurrentIndex(0);
    SpieleAnzeigen();
}

// Queries the games for the current choices and rebuilds the grid. The mark is lost, since row
// numbers of the old list mean nothing in the new one.
void TEinladungenStart::SpieleAnzeigen() {
    QList<int> plaene;
    // A position above 0 names one competition. Position 0 is "alle Staffeln", so the numbers of
    // the entries after it are gathered: values "0", "4", "9" give the list 4, 9.
    if (cmbStaffel->currentIndex() > 0) {
        plaene << cmbStaffel->Actual().toInt();
    } else {
        for (int i = 1; i < cmbStaffel->ValueList().size(); ++i)
            plaene << cmbStaffel->ValueList().at(i).toInt();
        // A season without competitions passes the single number 0 instead of an empty list.
        if (plaene.isEmpty()) plaene << 0;
    }
    const QList<einladung::Spiel> spiele =
        einladung::Spiele(plaene, cmbVereinHeim->Actual().toInt(), cmbVereinAusw->Actual().toInt());

    m_markiert = -1;
    lstSpiele->setRowCount(2);
    lstSpiele->clearCells();
    lstSpiele->setRowTexts(0, kKoepfe);
    // One heading row plus at least one more: 0 games give 2 rows, 3 games give 4.
    lstSpiele->setRowCount(1 + qMax(1, int(spiele.size())));
    const QLocale de(QLocale::German, QLocale::Germany);
    for (int n = 0; n < spiele.size(); ++n) {
        const einladung::Spiel& s = spiele.at(n);
        // The order is that of Spalte. The date format is the one TerminText parses when the
        // marked game is printed.
        lstSpiele->setRowTexts(
            n + 1,
            {s.staffel, s.datum.isValid() ? de.toString(s.datum, QStringLiteral("dd.MM.yyyy")) : QString(),
             s.zeit, s.heim, s.ausw, s.platz, QString::number(s.schiriNr), QString::number(s.planId),
             QString::number(s.spielNr)});
    }
    lstSpiele->setCurrentCell(cStaffel, 1);
    m_regeln.spieleAngezeigt(int(spiele.size()));
    KnoepfeSetzen();
    // An empty cell counts as 0, so the referee choice is also cleared when the list is empty.
    if (lstSpiele->cell(cSchiri, 1).toInt() <= 0) zeige(cmbSchiri, -1);
}

// Pressing a row marks it, pressing the marked row again removes the mark. For a new mark the
// referee stored with the game is shown, and with a referee as recipient the address is loaded
// too.
void TEinladungenStart::lstSpieleMouseDown(int, int row) {
    if (row < 1) return;
    zeige(cmbSchiri, -1);
    if (row == m_markiert) {
        MarkeEntfernen();
    } else {
        // The mark moves: the prints of the marked game follow the new row.
        if (m_markiert > 0 && m_markiert < lstSpiele->rowCount()) ZeileFaerben(m_markiert, false);
        // Has to be set before SchiriAnschrift runs below: the change of name it causes enables
        // the referee button just when a row is marked.
        m_markiert = row;
        ZeileFaerben(row, true);
        MarkeZeigen();
        // The empty row of an empty list has no home club, so marking it does not enable the
        // single invitation.
        m_regeln.markiert(!lstSpiele->cell(cHeim, row).isEmpty(), chkSchiri->isChecked());
        KnoepfeSetzen();
        const int nr = lstSpiele->cell(cSchiri, row).toInt();
        if (cmbSchiri->Count() > 0 && nr > 0) {
            // A referee number missing from the list gives index -1, which leaves no referee
            // chosen.
            zeige(cmbSchiri, cmbSchiri->ValueList().indexOf(QString::number(nr)));
            if (chkSchiri->isChecked()) SchiriAnschrift();
        }
    }
    // Also covers the branch that removed the mark, where the rules were not told who the
    // recipient is.
    if (chkSchiri->isChecked()) m_regeln.empfaengerSchiedsrichter();
    KnoepfeSetzen();
}

void TEinladungenStart::chkSchiriClick() {
    m_regeln.empfaengerSchiedsrichter();
    KnoepfeSetzen();
    // Without a chosen referee the fields keep the address they hold until one is picked or a game
    // with a referee is marked.
    if (cmbSchiri->currentIndex() >= 0) SchiriAnschrift();
}

void TEinladungenStart::cmbSchiriChange() {
    // setChecked does not fire clicked, so chkSchiriClick does not run and the rule is applied
    // here. The button has to be set before the address is loaded, because edENameChange reads it.
    chkSchiri->setChecked(true);
    m_regeln.empfaengerSchiedsrichter();
    KnoepfeSetzen();
    SchiriAnschrift();
}

void TEinladungenStart::SchiriAnschrift() {
    lblAnrede->clear();
    // Clearing first means that a name set below counts as a change even if the same referee is
    // loaded again: the empty text switches the three flags off, then the name switches schiri on
    // if a row is marked. The club field stays empty for a referee.
    for (QLineEdit* e : {edEVorname, edEName, edEStrasse, edEPLZ, edEOrt, edEVerein})
        e->clear();
    einladung::Anschrift a;
    // The qualifier is needed: inside the class the bare name means this method, not the lookup.
    if (cmbSchiri->currentIndex() >= 0 && einladung::SchiriAnschrift(cmbSchiri->Actual().toInt(), a)) {
        lblAnrede->setText(a.anrede);
        edEVorname->setText(a.vorname);
        edEName->setText(a.name);
        edEStrasse->setText(a.strasse);
        edEPLZ->setText(a.plz);
        edEOrt->setText(a.ort);
    }
    cmbAnrede->clear();
    // Without the neutral lines the list is empty for a salutation word other than "Herr" or
    // "Frau"; then no entry is selected and the edit text is cleared, so the letter gets no
    // salutation unless one is typed.
    cmbAnrede->addItems(einladung::Anreden(lblAnrede->text(), edEName->text(), false));
    cmbAnrede->setCurrentIndex(!lblAnrede->text().isEmpty() && cmbAnrede->count() > 0 ? 0 : -1);
    if (cmbAnrede->currentIndex() < 0) cmbAnrede->setEditText(QString());
}

// Runs for typed names as well as for those set by the program.
void TEinladungenStart::edENameChange() {
    m_regeln.nameGeaendert(edEName->text(), m_markiert > 0, chkSchiri->isChecked());
    KnoepfeSetzen();
}

void TEinladungenStart::btnSchiriSpeichernClick() {
    // The button has no enabling rule, so a missing mark or referee is caught here and the click
    // does nothing.
    if (m_markiert < 1 || cmbSchiri->currentIndex() < 0) return;
    const QString plan = lstSpiele->cell(cPlanID, m_markiert);
    const QString spiel = lstSpiele->cell(cSpielNr, m_markiert);
    if (plan.isEmpty() || spiel.isEmpty()) return; // the empty row of an empty list holds no game
    const int nr = cmbSchiri->Actual().toInt();
    // The cell is updated just when the game was found and stored, so marking the row later shows
    // the new referee without another query.
    if (einladung::SchiriSpeichern(plan.toInt(), spiel.toInt(), nr))
        lstSpiele->setCell(cSchiri, m_markiert, QString::number(nr));
}

einladung::Einzelspiel TEinladungenStart::MarkiertesSpiel() const {
    // Without a mark the current row is used. This matters for the collective print, which gets a
    // game passed as well but does not read it.
    const int row = m_markiert > 0 ? m_markiert : lstSpiele->currentRow();
    einladung::Einzelspiel s;
    s.staffel = lstSpiele->cell(cStaffel, row);
    s.datum = lstSpiele->cell(cDatum, row);
    s.zeit = lstSpiele->cell(cZeit, row);
    s.heim = lstSpiele->cell(cHeim, row);
    s.ausw = lstSpiele->cell(cAusw, row);
    s.platz = lstSpiele->cell(cPlatz, row);
    return s;
}

// Collects the same data for each mode; the print function takes from it what the template needs.
// The sender and recipient are read from the fields, so changes typed by the user appear in the
// letter and not in the master data.
void TEinladungenStart::EinladungDrucken(int modus) {
    einladung::Auswahl w;
    w.staffel = cmbStaffel->Actual().toInt();
    w.heim = cmbVereinHeim->Actual().toInt();
    w.ausw = cmbVereinAusw->Actual().toInt();
    w.saison = cmbSaison->currentText();
    einladung::Absender a;
    a.vorname = edAbsVorname->text();
    a.name = edAbsName->text();
    a.strasse = edAbsStrasse->text();
    a.plz = edAbsPLZ->text();
    a.ort = edAbsOrt->text();
    a.verein = edAbsVerein->text();
    a.telefon = edAbsTelefon->text();
    a.fax = edAbsFax->text();
    a.email = edAbsEMail->text();
    a.mobil = edAbsMobil->text();
    einladung::Empfaenger e;
    e.anrede = lblAnrede->text();
    e.vorname = edEVorname->text();
    e.name = edEName->text();
    e.strasse = edEStrasse->text();
    e.plz = edEPLZ->text();
    e.ort = edEOrt->text();
    e.verein = edEVerein->text();
    e.anredeZeile = cmbAnrede->currentText();
    // The int becomes a Modus without a check; the three button handlers below pass enum values.
    einladung::EinladungDrucken(ui::asker(), einladung::Modus(modus), w, MarkiertesSpiel(), a, e, this);
}

// The report selects its games by competition, clubs and season, so it does not depend on the mark
// or the rows of the grid.
void TEinladungenStart::btnDruckClick() {
    EinladungDrucken(einladung::Sammel);
}

void TEinladungenStart::btnEinzeldruckClick() {
    EinladungDrucken(einladung::Einzel);
}

// Uses the template of the single invitation; the recipient fields hold the referee's address by
// then, since the button is enabled with the referee as recipient.
void TEinladungenStart::btnDruckSchiriClick() {
    EinladungDrucken(einladung::Schiedsrichter);
}

void TEinladungenStart::btnHilfeClick() {
    // The same help number as in the constructor's setHilfeKontext.
    HilfeAnzeigen(62);
}

void TEinladungenStart::btnEndeClick() {
    close();
}
