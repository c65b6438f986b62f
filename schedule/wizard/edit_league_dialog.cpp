/*
 * Lets the user pick a stored league and extra master clubs, and reads a stored league's games and
 * day list back from the database. In the dialog each choice leads to the next: a season fills the
 * league box, and a league fills the labels, the rules, the club list and the number of free
 * places. These values go straight into the caller's BearbeitAuswahl, long before the user
 * confirms, so they count only if BearbeitenAbgebrochen is still false after closing. Clicked
 * master clubs stay a mere selection in the list until btnWeiterClick appends them.
 */
#include "schedule/wizard/edit_league_dialog.h"

#include "core/competition/game_row.h"
#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/ui/colors.h"
#include "platform/ui/drag.h"
#include "platform/ui/hints.h"
#include "platform/ui/prompt.h"
#include "platform/widgets/field_binder.h"
#include "platform/widgets/list_box.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* wert(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// Goes through the plan's games once and lets Spielstand decide from the two goal columns whether
// a game counts as played. Three games with one counted result give {3, 1}; a plan without games
// gives {0, 0}.
QPair<int, int> LigaSpielZahlen(int planId) {
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT ToreV1, ToreV2 FROM Spielplan WHERE PlanID = ?"), {planId});
    q.open();
    int alle = 0, ausgetragen = 0;
    for (; !q.eof(); q.next()) {
        ++alle;
        if (Spielstand::lesen(q).gezaehlt()) ++ausgetragen;
    }
    return {alle, ausgetragen};
}

GespeicherteLiga GespeicherteLigaLaden(int planId, const QVector<EVereine>& vereine) {
    GespeicherteLiga l;
    // StaffNr counts from 1 and the vector from 0: with 18 clubs, number 18 reads vereine[17].
    // Numbers outside the list, 0 included, give an empty name, not an access out of range. It
    // goes by position alone, so `vereine` has to be in StaffNr order without gaps.
    auto name = [&](int staffNr) {
        return staffNr >= 1 && staffNr <= vereine.size() ? vereine[staffNr - 1].Name : QString();
    };
    {
        db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("SELECT * FROM Spielplan WHERE PlanID = ? ORDER BY Spieltag, SpielNr"),
                    {planId});
        q.open();
        for (; !q.eof(); q.next()) {
            PlanZeile z;
            z.SpielNr = q.asInt(QStringLiteral("SpielNr"));
            z.Verein1 = q.asInt(QStringLiteral("Verein1"));
            z.Verein2 = q.asInt(QStringLiteral("Verein2"));
            z.Name1 = name(z.Verein1);
            z.Name2 = name(z.Verein2);
            z.Stamm1 = q.asInt(QStringLiteral("Verein1Stamm"));
            z.Stamm2 = q.asInt(QStringLiteral("Verein2Stamm"));
            z.Spieltag = q.asInt(QStringLiteral("Spieltag"));
            z.gespielt = Spielstand::lesen(q).gezaehlt();
            l.zeilen << z;
        }
        // The rows are sorted by match day, so the last one carries the highest. This is the
        // number of the last day, not a count of the different days. Without games it stays 0.
        if (!l.zeilen.isEmpty()) l.anzSpieltage = l.zeilen.last().Spieltag;
    }
    db::Query t({{SpielplanVerz, QStringLiteral("Termine")}},
                QStringLiteral("SELECT * FROM Termine WHERE PlanID = ? ORDER BY Spieltag"), {planId});
    t.open();
    for (; !t.eof(); t.next()) {
        TerminZeile z;
        z.name = t.asString(QStringLiteral("Bezeichnung"));
        const QDate d = t.asDate(QStringLiteral("Datum"));
        // The time is taken over only together with a valid date. A day without a date still gets
        // its line with its name, so the day list keeps its length and order.
        if (d.isValid()) {
            z.datum = d;
            z.zeit = t.asString(QStringLiteral("Zeit"));
        }
        l.termine << z;
    }
    return l;
}

// The dialog keeps the pointer and writes through it without a null check, so `ergebnis` must be
// valid and outlive the window. The first writes already happen in here, when the first season is
// selected at the end.
TfrmErstellenBearbeiten::TfrmErstellenBearbeiten(BearbeitAuswahl* ergebnis, QWidget* parent)
    : ui::Window(parent), m_erg(ergebnis) {
    setWindowTitle(QStringLiteral("vorhandenen Spielplan bearbeiten"));
    setHilfeKontext(this, 21);
    auto* l = new QVBoxLayout(this);
    auto* mitte = new QHBoxLayout;

    m_auswahl = new QFrame(this);
    m_auswahl->setFrameShape(QFrame::StyledPanel);
    auto* la = new QGridLayout(m_auswahl);
    la->addWidget(new QLabel(QStringLiteral("Liga auswählen"), m_auswahl), 0, 0, 1, 2);
    la->addWidget(new QLabel(QStringLiteral("Spielzeit"), m_auswahl), 1, 0);
    cmbSpielzeit = new QComboBox(m_auswahl);
    cmbSpielzeit->setObjectName(QStringLiteral("cmbSpielzeit"));
    la->addWidget(cmbSpielzeit, 1, 1);
    la->addWidget(new QLabel(QStringLiteral("Liga"), m_auswahl), 2, 0);
    cmbLiga = new TQZComboBox(m_auswahl);
    cmbLiga->setObjectName(QStringLiteral("cmbLiga"));
    la->addWidget(cmbLiga, 2, 1);
    int zeile = 3;
    // Puts a caption and its bold value label into the next grid row and moves `zeile` on. The six
    // calls fill rows 3 to 8, which leaves row 9 for the red notice and row 10 for the stretch. A
    // new line therefore needs no renumbering below it.
    auto info = [&](const QString& text, QLabel*& lbl, const QString& name) {
        la->addWidget(new QLabel(text, m_auswahl), zeile, 0);
        lbl = wert(name, m_auswahl);
        la->addWidget(lbl, zeile++, 1);
    };
    info(QStringLiteral("Liga"), lblLigaName, QStringLiteral("lblLigaName"));
    info(QStringLiteral("Vereine"), lblAnzVereine, QStringLiteral("lblAnzVereine"));
    info(QStringLiteral("Art des Spielplans"), lblStaffelTyp, QStringLiteral("lblStaffelTyp"));
    info(QStringLiteral("Erfassungskontrolle"), lblKontrolle, QStringLiteral("lblKontrolle"));
    info(QStringLiteral("Spiele"), lblSpiele, QStringLiteral("lblSpiele"));
    info(QStringLiteral("bereits ausgetragen"), lblAusgetragen, QStringLiteral("lblAusgetragen"));
    lblSpieleAusgetragen =
        new QLabel(QStringLiteral("Für diese Liga wurden bereits Ergebnisse erfasst. Diese "
                                  "Spiele können nicht gelöscht oder verändert werden !"),
                   m_auswahl);
    lblSpieleAusgetragen->setObjectName(QStringLiteral("lblSpieleAusgetragen"));
    lblSpieleAusgetragen->setWordWrap(true);
    QPalette rot = lblSpieleAusgetragen->palette();
    rot.setColor(QPalette::WindowText, ui::color(ui::clRed));
    lblSpieleAusgetragen->setPalette(rot);
    // Hidden until cmbLigaChange finds at least one played game in the chosen league.
    lblSpieleAusgetragen->hide();
    la->addWidget(lblSpieleAusgetragen, zeile++, 0, 1, 2);
    la->setRowStretch(zeile, 1);
    mitte->addWidget(m_auswahl, 1);

    m_hinzu = new QFrame(this);
    m_hinzu->setFrameShape(QFrame::StyledPanel);
    auto* lh = new QVBoxLayout(m_hinzu);
    lh->addWidget(new QLabel(QStringLiteral("Dieser Liga Vereine hinzufügen"), m_hinzu));
    LstStammVerein = new widgets::ListBox(m_hinzu);
    LstStammVerein->setObjectName(QStringLiteral("LstStammVerein"));
    LstStammVerein->setSections({{QStringLiteral("Verein"), 260}});
    LstStammVerein->setShowHeader(false);
    LstStammVerein->setMultiSelect(true);
    lh->addWidget(LstStammVerein, 1);
    LblMax = new QLabel(m_hinzu);
    LblMax->setObjectName(QStringLiteral("LblMax"));
    lh->addWidget(LblMax);
    mitte->addWidget(m_hinzu, 1);
    l->addLayout(mitte, 1);

    auto* k = new QHBoxLayout;
    btnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    btnAbbrechen = new QPushButton(QStringLiteral("abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    btnWeiter = new QPushButton(QStringLiteral("weiter"), this);
    btnWeiter->setObjectName(QStringLiteral("btnWeiter"));
    ui::setHint(btnWeiter, QStringLiteral("weiter zur Spielplanerfassung"));
    k->addWidget(btnHilfe);
    k->addStretch(1);
    k->addWidget(btnAbbrechen);
    k->addWidget(btnWeiter);
    l->addLayout(k);

    // "Verein bereits vorhanden": a panel above the dialog.
    PnlVereinVorhanden = new QFrame(this);
    PnlVereinVorhanden->setObjectName(QStringLiteral("PnlVereinVorhanden"));
    PnlVereinVorhanden->setFrameShape(QFrame::Panel);
    PnlVereinVorhanden->setAutoFillBackground(true);
    auto* lp = new QVBoxLayout(PnlVereinVorhanden);
    lp->addWidget(new QLabel(QStringLiteral("Verein bereits vorhanden"), PnlVereinVorhanden));
    lp->addWidget(new QLabel(QStringLiteral("Der Verein"), PnlVereinVorhanden));
    lblVorhandenName = wert(QStringLiteral("lblVorhandenName"), PnlVereinVorhanden);
    lp->addWidget(lblVorhandenName);
    lp->addWidget(new QLabel(QStringLiteral("wurde bereits in die Liga übernommen."), PnlVereinVorhanden));
    lp->addWidget(new QLabel(QStringLiteral("Ändern Sie bitte den Vereinsnamen durch einen Zusatz (z.B. "
                                            "\"Reserve\")."),
                             PnlVereinVorhanden));
    edNeuerName = new QLineEdit(PnlVereinVorhanden);
    edNeuerName->setObjectName(QStringLiteral("edNeuerName"));
    widgets::limitToField(edNeuerName, SpielplanVerz, QStringLiteral("StVereine"), QStringLiteral("Name"));
    lp->addWidget(edNeuerName);
    auto* lk = new QHBoxLayout;
    btnNichtUebernehmen = new QPushButton(QStringLiteral("Verein NICHT übernehmen"), PnlVereinVorhanden);
    btnNichtUebernehmen->setObjectName(QStringLiteral("btnNichtUebernehmen"));
    btnOK = new QPushButton(QStringLiteral("OK"), PnlVereinVorhanden);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    lk->addWidget(btnNichtUebernehmen);
    lk->addWidget(btnOK);
    lp->addLayout(lk);
    // The panel belongs to no layout, so it needs a fixed place and lies over the two frames. It
    // reaches from x 120 to 540 and from y 60 to 300, which fits into the minimum size of 680 by
    // 420.
    PnlVereinVorhanden->setGeometry(120, 60, 420, 240);
    PnlVereinVorhanden->hide();
    ui::opensForTyping(PnlVereinVorhanden, edNeuerName);
    setMinimumSize(680, 420);

    // The activated signal comes only from the user's choice, not from setCurrentIndex. Code that
    // selects an entry itself must call the handler as well, as the end of this constructor and
    // LigenLaden do.
    connect(cmbSpielzeit, qOverload<int>(&QComboBox::activated), this,
            &TfrmErstellenBearbeiten::cmbSpielzeitChange);
    connect(cmbLiga, qOverload<int>(&QComboBox::activated), this, &TfrmErstellenBearbeiten::cmbLigaChange);
    connect(LstStammVerein, &widgets::ListBox::entryClicked, this,
            &TfrmErstellenBearbeiten::LstStammVereinClick);
    connect(btnNichtUebernehmen, &QPushButton::clicked, this,
            &TfrmErstellenBearbeiten::btnNichtUebernehmenClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmErstellenBearbeiten::btnOKClick);
    connect(btnWeiter, &QPushButton::clicked, this, &TfrmErstellenBearbeiten::btnWeiterClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, &TfrmErstellenBearbeiten::btnAbbrechenClick);
    connect(btnHilfe, &QPushButton::clicked, this, [] { HilfeAnzeigen(21); });

    // Creation: the seasons newest first, all master clubs by name.
    cmbSpielzeit->addItems(planlisten::Spielzeiten(planlisten::Plaene::MitPokalen));
    {
        db::Query q({{StammVerz, QStringLiteral("Vereine")}},
                    QStringLiteral("SELECT VLfdNr, VereinName FROM Vereine ORDER BY VereinName"));
        q.open();
        for (; !q.eof(); q.next()) {
            // List and number list are filled in step: entry i of LstStammVerein belongs to
            // lstStammNr[i]. btnWeiterClick relies on this, so neither may be sorted or shortened
            // alone.
            LstStammVerein->addItem(q.asString(QStringLiteral("VereinName")));
            lstStammNr << QString::number(q.asInt(QStringLiteral("VLfdNr")));
        }
    }
    cmbLiga->setEnabled(false);
    // Without a season both boxes stay disabled and the league box stays empty, which
    // btnWeiterClick treats as a cancel.
    if (cmbSpielzeit->count() == 0) {
        cmbSpielzeit->setEnabled(false);
    } else {
        cmbSpielzeit->setCurrentIndex(0);
        cmbSpielzeitChange(0);
    }
}

void TfrmErstellenBearbeiten::cmbSpielzeitChange(int index) {
    if (index < 0) return;
    m_erg->ErstSpielzeit = cmbSpielzeit->currentText();
    LigenLaden();
}

// Refills the league box for the current season. Text and plan number are appended in pairs, since
// cmbLigaChange takes the plan number from the value that belongs to the chosen entry. If the
// season has leagues, the first one is selected and loaded at once.
void TfrmErstellenBearbeiten::LigenLaden() {
    cmbLiga->Clear();
    cmbLiga->setEnabled(false);
    for (const planlisten::Eintrag& e :
         planlisten::Staffeln(cmbSpielzeit->currentText(), planlisten::Plaene::NurLigen)) {
        cmbLiga->addItem(e.text);
        cmbLiga->ValueList().append(QString::number(e.nummer));
    }
    if (cmbLiga->count() > 0) {
        cmbLiga->setEnabled(true);
        cmbLiga->setCurrentIndex(0);
        cmbLigaChange(0);
    }
}

// Loads everything about the chosen league and replaces what an earlier choice left in the result.
// The plan number comes from the box's value list, not from the visible text.
void TfrmErstellenBearbeiten::cmbLigaChange(int index) {
    if (index < 0) return;
    lblLigaName->setText(cmbLiga->currentText());
    const int plan = cmbLiga->Actual().toInt();
    m_erg->BearbeitPlanID = plan;
    db::Query p({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT * FROM PlanID WHERE IDNr = ?"), {plan});
    p.open();
    m_erg->ErstAnzVereine = p.asInt(QStringLiteral("Vereine"));
    m_erg->ErstBezeichnung = p.asString(QStringLiteral("Bezeichnung"));
    lblAnzVereine->setText(QString::number(m_erg->ErstAnzVereine));
    // The places left for additional clubs: a league of 18 leaves 24 - 18 = 6. LstStammVereinClick
    // enforces this limit.
    m_frei = MaxVereine - m_erg->ErstAnzVereine;
    LblMax->setText(QStringLiteral("Maximal ") + QString::number(m_frei) +
                    QStringLiteral(" Vereine möglich."));
    const QString typ = p.asString(QStringLiteral("StaffelTyp"));
    // An unknown type code leaves the label empty.
    lblStaffelTyp->setText(typ == QLatin1String("S")   ? QStringLiteral("Standard-Spielplan")
                           : typ == QLatin1String("D") ? QStringLiteral("Doppelrunde")
                           : typ == QLatin1String("E") ? QStringLiteral("Einfache Runde")
                                                       : QString());
    lblKontrolle->setText(p.asBool(QStringLiteral("Kontrolle")) ? QStringLiteral("ja")
                                                                : QStringLiteral("nein"));
    BearbeitPlanWerte& w = m_erg->Werte;
    w.Dreipunkte = p.asBool(QStringLiteral("Dreipunkte"));
    w.Tordifferenz = p.asBool(QStringLiteral("Tordifferenz"));
    w.Aufsteiger = p.asInt(QStringLiteral("Aufsteiger"));
    w.Absteiger = p.asInt(QStringLiteral("Absteiger"));
    w.Relegation = p.asInt(QStringLiteral("Relegation"));
    w.RelegationAbstieg = p.asInt(QStringLiteral("RelegationAbstieg"));
    w.Spieldauer = p.asInt(QStringLiteral("Spieldauer"));
    // Played games are only pointed out here; a league that has some can still be chosen.
    const auto [alle, ausgetragen] = LigaSpielZahlen(plan);
    lblSpiele->setText(QString::number(alle));
    lblAusgetragen->setText(QString::number(ausgetragen));
    lblSpieleAusgetragen->setVisible(ausgetragen > 0);

    // The order by StaffNr makes the position in the list match the number, with StaffNr 1 at
    // index 0. GespeicherteLigaLaden finds names by that position, and LstStammVereinClick checks
    // new clubs against this list.
    m_erg->ErstVereinListe.clear();
    db::Query v(
        {{SpielplanVerz, QStringLiteral("StVereine")}},
        QStringLiteral("SELECT StammNr, StaffNr, Name FROM StVereine WHERE PlanID = ? ORDER BY StaffNr"),
        {plan});
    v.open();
    for (; !v.eof(); v.next())
        m_erg->ErstVereinListe << EVereine{v.asInt(QStringLiteral("StaffNr")),
                                           v.asInt(QStringLiteral("StammNr")),
                                           v.asString(QStringLiteral("Name")), 0};
    // Clubs chosen for another league do not carry over, nor do free places it had.
    for (int i = 0; i < LstStammVerein->count(); ++i)
        LstStammVerein->setSelected(i, false);
}

// Locks the controls one by one instead of disabling the window, because a disabled parent would
// take the rename panel, its child, with it. While locked, the panel's two buttons are the way on,
// and both unlock again.
void TfrmErstellenBearbeiten::sperren(bool gesperrt) {
    for (QWidget* w : std::initializer_list<QWidget*>{m_auswahl, m_hinzu, btnAbbrechen, btnWeiter, btnHilfe})
        w->setEnabled(!gesperrt);
}

void TfrmErstellenBearbeiten::LstStammVereinClick(int index) {
    if (index < 0 || index >= LstStammVerein->count()) return;
    // The clicked entry is already part of the selection here, so one too many is taken back. With
    // two free places the third club makes the size 3 and is deselected at once; with none left,
    // no club can be chosen.
    if (LstStammVerein->selectedItemIndexes().size() > m_frei) {
        LstStammVerein->setSelected(index, false);
        return;
    }
    // A click that took a club out of the selection needs no name check.
    if (!LstStammVerein->isSelected(index)) return;
    const QString name = LstStammVerein->item(index);
    for (const EVereine& v : m_erg->ErstVereinListe) {
        if (v.Name != name) continue;
        // The panel does not block: this handler returns as soon as it is shown. The index is kept
        // so that btnOKClick or btnNichtUebernehmenClick can finish the job for the right entry.
        m_geklickt = index;
        sperren(true);
        lblVorhandenName->setText(name);
        edNeuerName->setText(name);
        PnlVereinVorhanden->raise();
        PnlVereinVorhanden->show();
        return;
    }
}

void TfrmErstellenBearbeiten::btnNichtUebernehmenClick() {
    // Declining takes back the selection that opened the panel, so the club is not appended later.
    if (m_geklickt >= 0) LstStammVerein->setSelected(m_geklickt, false);
    m_geklickt = -1;
    sperren(false);
    PnlVereinVorhanden->hide();
}

void TfrmErstellenBearbeiten::btnOKClick() {
    const QString neu = edNeuerName->text().trimmed();
    // An unchanged name, apart from spaces at the ends, is turned down with a message. The panel
    // stays open and the rest locked, so the user can try again or decline.
    if (neu == lblVorhandenName->text()) {
        ui::ask(QStringLiteral("Ändern Sie den Vereinsnamen !"), QStringLiteral("Verein in Liga übernehmen"),
                ui::Icon::Warning, ui::Ok);
        return;
    }
    if (m_geklickt >= 0) {
        // The new name goes into the list entry itself, because btnWeiterClick reads the club's
        // name from there. The master number stays right, as the row does not move.
        LstStammVerein->setItem(m_geklickt, neu);
        LstStammVerein->setSelected(m_geklickt, true);
    }
    m_geklickt = -1;
    sperren(false);
    PnlVereinVorhanden->hide();
}

void TfrmErstellenBearbeiten::btnWeiterClick() {
    if (cmbLiga->count() == 0) {
        // No stored league to take up: as if cancelled.
        btnAbbrechenClick();
        return;
    }
    // Numbering goes on from the clubs really loaded, not from the stored count. With 16 clubs in
    // the list, two selected ones get StaffNr 17 and 18 and the league ends up with 18. The loop
    // runs in list order, so the clubs are numbered in that order, not in the order of the clicks.
    int n = int(m_erg->ErstVereinListe.size());
    for (int i = 0; i < LstStammVerein->count(); ++i) {
        if (!LstStammVerein->isSelected(i)) continue;
        ++n;
        m_erg->ErstVereinListe << EVereine{n, lstStammNr.value(i).toInt(), LstStammVerein->item(i), 0};
    }
    m_erg->ErstAnzVereine = n;
    m_erg->ErstBezeichnung = cmbLiga->currentText();
    m_erg->ErstSpielzeit = cmbSpielzeit->currentText();
    // Has to be set before close(), or FormClose would mark the choice as cancelled.
    m_weiter = true;
    close();
}

void TfrmErstellenBearbeiten::btnAbbrechenClick() {
    m_erg->BearbeitenAbgebrochen = true;
    close();
}

// Closing by any way other than btnWeiterClick counts as a cancel, the window's own close box
// included.
void TfrmErstellenBearbeiten::FormClose() {
    if (!m_weiter) m_erg->BearbeitenAbgebrochen = true;
}
