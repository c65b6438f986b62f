/*
 * Runs the master-data prints from report templates and builds the panel on which the user sets
 * their options. Each report call opens its template, points the template's tables at the
 * master-data directory, sets a row selection and formulas where the print has them, and executes;
 * a template that does not open ends the call before that. The panel keeps no option structs
 * between prints: a click on the print button reads the controls of the tab in DruckSeite and
 * passes them to the matching call. Oeffnen fills the club lists, so it has to run before a print
 * for a single club can find a number.
 */
#include "core/masterdata/masterdata_print.h"

#include "core/globals.h"
#include "core/print_open.h"
#include "core/masterdata/data_module.h"
#include "core/masterdata/masterdata_window.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"
#include "platform/widgets/groups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace stammdruck {
namespace {
// False when the template is missing (the user has been told).
bool kopf(report::Report& r, const QString& vorlage, const QString& titel, const QStringList& tabellen) {
    if (!druck::Oeffnen(r, vorlage, titel)) return false;
    // Without this the rows saved in the template could be printed in place of the current ones.
    r.discardSavedData();
    r.setGroupTreeButton();
    // The list has to follow the table order inside the template, because entry i renames table i.
    // For the addresses, table 0 becomes VEREINE.DB and table 3 VERBAND.DB; swapping two names
    // would bind the wrong file.
    for (int i = 0; i < tabellen.size(); ++i) {
        r.table(i).setPath(StammVerz);
        r.table(i).setName(tabellen[i]);
    }
    return true;
}
} // namespace

// These pages have no options, so the page number alone selects the template. A case that succeeds
// breaks out to the shared execute at the end, while a number without a case, such as 8, returns
// without printing.
void Direkt(int seite, QObject* owner) {
    report::Report r(owner);
    switch (seite) {
    case 5:
        if (!kopf(r, QStringLiteral("ZT6_ADRESSEN.RPT"), QStringLiteral("Stammdaten Adressen"),
                 {QStringLiteral("VEREINE.DB"), QStringLiteral("ADRESSEN.DB"), QStringLiteral("KREISE.DB"),
                  QStringLiteral("VERBAND.DB")}))
            return;
        break;
    case 6:
        if (!kopf(r, QStringLiteral("ZT6_VERBAND.RPT"), QStringLiteral("Stammdaten Verbände"),
                 {QStringLiteral("VERBAND.DB")}))
            return;
        r.setFormulaText(QStringLiteral("Titel"), QStringLiteral("Verbände"));
        break;
    case 7:
        if (!kopf(r, QStringLiteral("ZT6_KREISE.RPT"), QStringLiteral("Stammdaten Kreise"),
                 {QStringLiteral("KREISE.DB")}))
            return;
        break;
    case 9:
        if (!kopf(r, QStringLiteral("ZT6_ANSTOSS.RPT"), QStringLiteral("Stammdaten Anstoßzeiten"),
                 {QStringLiteral("ANSTOSS.DB")}))
            return;
        r.setFormulaText(QStringLiteral("Titel"), QStringLiteral("Anstoßzeiten"));
        break;
    default:
        return;
    }
    r.execute();
}

// Writes to the club table before it prints: SortFeld is computed anew for each club, so the order
// of the last print does not carry over. The update is committed before the template is opened and
// therefore stays even if the template turns out to be missing.
void VereineDrucken(const Vereine& o, QObject* owner) {
    {
        // The sort key the template orders by; both updates commit together.
        const QList<db::TableRef> t{{StammVerz, QStringLiteral("Vereine")}};
        db::Transaction tr(t);
        // This changes Sortier itself, and it runs for both sort orders. The filler moves clubs
        // without a sort text behind those whose text sorts before 'ZZZ'.
        db::execSql(
            t, QStringLiteral("UPDATE Vereine SET Sortier = 'ZZZ' WHERE Sortier IS NULL OR Sortier = ''"));
        // Sort text "B" and name "Adler" give "BAdler", an empty sort text gives "ZZZAdler" after
        // the update above. COALESCE is needed because joining NULL to a text yields NULL in SQL,
        // which would lose the whole key.
        db::execSql(t, o.sortierfeld
                           ? QStringLiteral("UPDATE Vereine SET SortFeld = COALESCE(Sortier, '') || "
                                            "COALESCE(VereinName, '')")
                           : QStringLiteral("UPDATE Vereine SET SortFeld = VereinName"));
        tr.commit();
    }
    report::Report r(owner);
    if (!kopf(r, QStringLiteral("ZT6_VEREINE.RPT"), QStringLiteral("Stammdaten Vereine"),
             {QStringLiteral("VEREINE.DB")}))
        return;
    // The subreport has a table list of its own that kopf did not reach, so its saved data and its
    // table are set here again. The main report must be selected again afterwards, because the
    // selection and the formulas below are meant for it.
    r.selectSubreport(1);
    r.discardSavedData();
    r.table(0).setPath(StammVerz);
    r.table(0).setName(QStringLiteral("VEREINE2.DB"));
    r.selectMainReport();
    // An auswahl other than 1 or 2 sets no selection, so active and inactive clubs are both
    // printed.
    if (o.auswahl == 1) r.setSelection(QStringLiteral("{Vereine.Aktiv} = True"));
    if (o.auswahl == 2) r.setSelection(QStringLiteral("{Vereine.Aktiv} = False"));
    r.setFormulaNumber(QStringLiteral("VAnschrift"), o.vAnschrift ? 1 : 0);
    r.setFormulaNumber(QStringLiteral("PAnschrift"), o.pAnschrift ? 1 : 0);
    r.setFormulaText(QStringLiteral("AnschriftText"), o.anschriftText);
    r.execute();
}

// With art 2 the caller has to supply a club number, as `verein` goes into the selection
// unchecked; the panel turns -1 away before it calls. The alphabetical list (art 0) has a template
// of its own, the two other kinds share one.
void SpielerDrucken(const Personen& o, QObject* owner) {
    report::Report r(owner);
    if (!kopf(r, o.art == 0 ? QStringLiteral("ZT6_SPIELER1.RPT") : QStringLiteral("ZT6_SPIELER.RPT"),
             QStringLiteral("Stammdaten Spieler"), {QStringLiteral("VEREINE.DB"), QStringLiteral("SPIELER.DB")}))
        return;
    if (o.art == 2) {
        // Club 17 with auswahl 1 gives "({Vereine.VLfdNr} = 17) AND ({Spieler.Aktiv} = True)";
        // with auswahl 0 the club condition stands alone.
        QString s = QStringLiteral("({Vereine.VLfdNr} = ") + QString::number(o.verein) + QStringLiteral(")");
        if (o.auswahl == 1) s += QStringLiteral(" AND ({Spieler.Aktiv} = True)");
        if (o.auswahl == 2) s += QStringLiteral(" AND ({Spieler.Aktiv} = False)");
        r.setSelection(s);
    } else if (o.auswahl == 1) {
        r.setSelection(QStringLiteral("{Spieler.Aktiv} = True"));
    } else if (o.auswahl == 2) {
        r.setSelection(QStringLiteral("{Spieler.Aktiv} = False"));
    }
    // Paging concerns only the template of art 1 and 2. Grouped with seite 0 sets NeueSeite to 1,
    // grouped with seite 1 keeps the group together, and seite 2 or a single club switches both
    // off.
    if (o.art != 0) {
        r.setFormulaNumber(QStringLiteral("NeueSeite"), o.art == 1 && o.seite == 0 ? 1 : 0);
        r.group(0).setKeepTogether(o.art == 1 && o.seite == 1);
    }
    r.execute();
}

// The club check comes before the report is created, so a refused print opens no template. The
// message goes through `fragen`, which lets a caller answer it without a dialog. True means that
// execute was reached; its outcome is not looked at.
bool SchiriDrucken(const Personen& o, QObject* owner, const ui::Asker& fragen) {
    if (o.art == 2 && o.verein < 0) {
        ui::ask(fragen, QStringLiteral("Keine Daten für diese Auswahl vorhanden !"),
                QStringLiteral("Stammdaten Schiedsrichter"), ui::Icon::Warning, ui::Ok);
        return false;
    }
    report::Report r(owner);
    if (!kopf(r, o.art == 0 ? QStringLiteral("ZT6_SCHIRI1.RPT") : QStringLiteral("ZT6_SCHIRI.RPT"),
             QStringLiteral("Stammdaten Schiedsrichter"),
             {QStringLiteral("VEREINE.DB"), QStringLiteral("SCHIRI.DB"), QStringLiteral("KREISE.DB")}))
        return false;
    const QString aktiv[] = {QString(), QStringLiteral("{Schiri.SRAktiv}"),
                             QStringLiteral("NOT {Schiri.SRAktiv}")};
    // The value indexes two arrays of three entries, so it is forced into 0 to 2: -1 counts as
    // "all", 5 as "not active".
    const int a = qBound(0, o.auswahl, 2);
    // Club 17 with a = 2 gives "NOT {Schiri.SRAktiv} AND {Schiri.SRVerein} = 17". With a = 0 the
    // leading part and its AND are both left out, so the formula does not begin with an operator.
    if (o.art == 2)
        r.setSelection((a == 0 ? QString() : aktiv[a] + QStringLiteral(" AND ")) +
                       QStringLiteral("{Schiri.SRVerein} = ") + QString::number(o.verein));
    else
        r.setSelection(aktiv[a]);
    if (o.art != 0) {
        r.setFormulaNumber(QStringLiteral("NeueSeite"), o.art == 1 && o.seite == 0 ? 1 : 0);
        r.group(0).setKeepTogether(o.art == 1 && o.seite == 1);
    }
    const QString titel[] = {QStringLiteral("Schiedsrichter"), QStringLiteral("Schiedsrichter (aktiv)"),
                             QStringLiteral("Schiedsrichter (nicht aktiv)")};
    // The title is taken with the same clamped index as the filter, so the heading names the rows
    // that are printed.
    r.setFormulaText(QStringLiteral("Titel"), titel[a]);
    r.execute();
    return true;
}

// The two flags reach the template as 1 or 0 and no selection is set, so they do not limit which
// pitches are printed.
void PlatzDrucken(bool anschrift, bool ansprech, QObject* owner) {
    report::Report r(owner);
    if (!kopf(r, QStringLiteral("ZT6_PLATZ.RPT"), QStringLiteral("Stammdaten Plätze"),
             {QStringLiteral("VEREINE.DB"), QStringLiteral("PLATZ.DB")}))
        return;
    r.setFormulaText(QStringLiteral("Titel"), QStringLiteral("Plätze"));
    r.setFormulaNumber(QStringLiteral("Anschrift"), anschrift ? 1 : 0);
    r.setFormulaNumber(QStringLiteral("Ansprech"), ansprech ? 1 : 0);
    r.execute();
}
} // namespace stammdruck

namespace {
// The position of a text is the value of Personen::seite, so reordering the texts changes what the
// prints do.
QStringList seitenWahl() {
    return {QStringLiteral("neue Seite nach jedem Verein"), QStringLiteral("zusammenhalten"),
            QStringLiteral("nicht zusammenhalten")};
}
// `nur` changes the wording only. Both lists keep the order all, active, not active, because the
// item index is passed on as `auswahl`.
QStringList auswahl3(bool nur) {
    return nur ? QStringList{QStringLiteral("alle"), QStringLiteral("nur aktive"),
                             QStringLiteral("nur nicht aktive")}
               : QStringList{QStringLiteral("alle"), QStringLiteral("aktive"),
                             QStringLiteral("nicht aktive")};
}
} // namespace

// The pages must be added in the order of the tab captions, since zeigeTab shows stack page n - 1
// for tab n. The editor's AnschriftText has to be set before, as it becomes a caption here. The
// panel ends up hidden and its club lists stay empty until Oeffnen.
StammDruckPanel::StammDruckPanel(TStammStart* editor) : QFrame(editor), m_editor(editor) {
    setObjectName(QStringLiteral("PnlDruck"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Stammdaten drucken"), this);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    l->addWidget(titel);
    auto* tabs = new QHBoxLayout;
    const QStringList namen{QStringLiteral("Vereine"), QStringLiteral("Spieler"),
                            QStringLiteral("Schiedsrichter"), QStringLiteral("Plätze")};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(namen[i], this);
        b->setObjectName(QStringLiteral("Tab%1").arg(i + 1));
        b->setFlat(true);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        // Tabs are numbered from 1. The click has already toggled the checkable button; zeigeTab
        // sets the checks again, so a click on the open tab does not leave it unchecked.
        connect(b, &QPushButton::clicked, this, [this, i] { zeigeTab(i + 1); });
        tabs->addWidget(b);
        Tabs << b;
    }
    l->addLayout(tabs);
    Seiten = new QStackedWidget(this);
    l->addWidget(Seiten, 1);

    // Created without a parent: the stacked widget takes ownership when the page is added. The
    // other pages are handled the same way.
    auto* v = new QWidget;
    auto* vl = new QVBoxLayout(v);
    VACheck = new QCheckBox(QStringLiteral("Vereinsanschrift"), v);
    VACheck->setChecked(true);
    PACheck = new QCheckBox(editor->AnschriftText, v);
    PACheck->setChecked(true);
    chkVereinAktiv = new widgets::RadioGroup(QStringLiteral("Auswahl"), auswahl3(true), v);
    chkVereinAktiv->setItemIndex(1);
    chkSort = new widgets::RadioGroup(QStringLiteral("sortiert nach"),
                                      {QStringLiteral("Vereinsname"), QStringLiteral("Sortierfeld")}, v);
    chkSort->setItemIndex(0);
    chkZusatz = new QCheckBox(QStringLiteral("zusätzliche Vereinsanschriften"), v);
    chkZusatz->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(VACheck), static_cast<QWidget*>(PACheck),
                       static_cast<QWidget*>(chkVereinAktiv), static_cast<QWidget*>(chkSort),
                       static_cast<QWidget*>(chkZusatz)})
        vl->addWidget(w);
    Seiten->addWidget(v);

    // "alle Spieler aller Vereine alphabetisch", "alle Schiedsrichter alphabetisch".
    auto personen = [this](const QString& wer, const QString& alleText, QRadioButton*& alle, QRadioButton*& grupp,
                           QRadioButton*& eines, QComboBox*& combo, widgets::RadioGroup*& seite,
                           widgets::RadioGroup*& ausw, bool nur) {
        // The pointer parameters are references to the panel's members, so one lambda builds the
        // players and the referees page and leaves the controls where the print code finds them.
        auto* w = new QWidget;
        auto* wl = new QVBoxLayout(w);
        // Radio buttons with the same parent exclude each other in Qt. As each page has its own
        // `w`, a choice on the players page leaves the referees page alone.
        alle = new QRadioButton(alleText, w);
        grupp = new QRadioButton(
            QStringLiteral("alle ") + wer + QStringLiteral(", nach Vereinen gruppieren "), w);
        eines = new QRadioButton(wer + QStringLiteral(" eines Vereins"), w);
        combo = new QComboBox(w);
        seite =
            new widgets::RadioGroup(wer + QStringLiteral(" eines Vereins auf einer Seite"), seitenWahl(), w);
        seite->setItemIndex(0);
        ausw = new widgets::RadioGroup(QStringLiteral("Auswahl"), auswahl3(nur), w);
        for (QWidget* x :
             {static_cast<QWidget*>(alle), static_cast<QWidget*>(grupp), static_cast<QWidget*>(eines),
              static_cast<QWidget*>(combo), static_cast<QWidget*>(seite), static_cast<QWidget*>(ausw)})
            wl->addWidget(x);
        for (QRadioButton* r : {alle, grupp, eines})
            connect(r, &QRadioButton::toggled, this, &StammDruckPanel::umbruchFreigeben);
        Seiten->addWidget(w);
    };
    personen(QStringLiteral("Spieler"), QStringLiteral("alle Spieler aller Vereine alphabetisch"), AlleSpielerCheck, AlleSpielerGruppCheck, SpielerVereinCheck,
             VAuswahlCombo, SpSeite, chkSpAktiv, true);
    // The button is already connected while SRSeite is still null, so umbruchFreigeben returns at
    // once here. The call near the end of the constructor sets the state for both pages.
    AlleSpielerGruppCheck->setChecked(true);
    chkSpAktiv->setItemIndex(1);
    personen(QStringLiteral("Schiedsrichter"), QStringLiteral("alle Schiedsrichter alphabetisch"), AlleSchiriCheck, AlleSchiriGruppCheck, SchiriVereinCheck,
             V1AuswahlCombo, SRSeite, SRAuswahl, false);
    AlleSchiriCheck->setChecked(true);
    SRAuswahl->setItemIndex(0);
    // The referees' filter is kept in a global, which the print reads instead of the group. The
    // preset above comes before this connection, so it does not write to the global.
    connect(SRAuswahl, &widgets::RadioGroup::changed, this,
            [this] { SchiriDruckAuswahl = SRAuswahl->itemIndex(); });

    auto* p = new QWidget;
    auto* pl = new QVBoxLayout(p);
    PlAnschrift = new QCheckBox(QStringLiteral("Anschrift Platz"), p);
    PlAnschrift->setChecked(true);
    PlAnsprech = new QCheckBox(QStringLiteral("Anschrift Ansprechpartner"), p);
    PlAnsprech->setChecked(true);
    pl->addWidget(PlAnschrift);
    pl->addWidget(PlAnsprech);
    pl->addStretch(1);
    Seiten->addWidget(p);

    auto* knoepfe = new QHBoxLayout;
    btnStammDruck = new QPushButton(QStringLiteral("drucken"), this);
    btnStammDruck->setObjectName(QStringLiteral("btnStammDruck"));
    btnDruckEnde = new QPushButton(QStringLiteral("schließen"), this);
    btnDruckEnde->setObjectName(QStringLiteral("btnDruckEnde"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnStammDruck);
    knoepfe->addWidget(btnDruckEnde);
    l->addLayout(knoepfe);
    connect(btnStammDruck, &QPushButton::clicked, this, &StammDruckPanel::btnStammDruckClick);
    // Closing only hides the panel, so check boxes and radio choices are still there at the next
    // opening; the club choice is reset by Oeffnen.
    connect(btnDruckEnde, &QPushButton::clicked, this, &QWidget::hide);
    umbruchFreigeben();
    setGeometry(180, 88, 409, 259);
    setMinimumSize(409, 259);
    // Fits the panel to its layout; the minimum size set above keeps it from falling below 409 x
    // 259.
    adjustSize();
    move(180, 88);
    hide();
}

// Page breaks between clubs matter only to the grouped print. A disabled group keeps its index,
// which does no harm because the report calls check art as well.
void StammDruckPanel::umbruchFreigeben() {
    if (!SpSeite || !SRSeite) return; // buttons toggle while the panel is built
    SpSeite->setEnabled(AlleSpielerGruppCheck->isChecked());
    SRSeite->setEnabled(AlleSchiriGruppCheck->isChecked());
}

// Keeps three things in step: the number the print button evaluates, the visible page and the
// checked tab. n runs from 1 to 4.
void StammDruckPanel::zeigeTab(int n) {
    DruckSeite = n;
    Seiten->setCurrentIndex(n - 1);
    for (int i = 0; i < Tabs.size(); ++i)
        Tabs[i]->setChecked(i == n - 1);
}

// Each pass adds a club to a combo and its number to the matching list, so row i and entry i
// belong together. Looking a club up by row rather than by text keeps clubs of the same name
// apart. Clearing the combos without the lists would shift every number.
void StammDruckPanel::Oeffnen() {
    VAuswahlCombo->clear();
    V1AuswahlCombo->clear();
    VAuswahlNr.clear();
    V1AuswahlNr.clear();
    db::Table t(StammVerz, QStringLiteral("Vereine"));
    t.open();
    // The index gives the lists their order, by club name.
    t.setIndex(QStringLiteral("IdxVereinName"));
    for (t.first(); !t.eof(); t.next()) {
        const QString name = t.asString(QStringLiteral("VereinName"));
        const int nr = t.asInt(QStringLiteral("VLfdNr"));
        VAuswahlCombo->addItem(name);
        V1AuswahlCombo->addItem(name);
        VAuswahlNr << nr;
        V1AuswahlNr << nr;
    }
    t.close();
    // The first club is preselected. With no clubs the row is -1, which becomes club -1 at
    // printing and is refused.
    VAuswahlCombo->setCurrentIndex(VAuswahlNr.isEmpty() ? -1 : 0);
    V1AuswahlCombo->setCurrentIndex(V1AuswahlNr.isEmpty() ? -1 : 0);
    // Read again at each opening, because the editor's text may have changed since the panel was
    // built.
    PACheck->setText(m_editor->AnschriftText);
    // Editor pages 1 to 4 and the tabs share their numbers, so the panel opens on the tab of the
    // page being edited.
    DruckSeite = ::StammSeite;
    zeigeTab(DruckSeite);
    show();
    raise();
}

void StammDruckPanel::btnStammDruckClick() {
    auto personen = [](QRadioButton* alle, QRadioButton* eines, QComboBox* combo, const QList<int>& nr,
                       widgets::RadioGroup* seite, int auswahl) {
        stammdruck::Personen o;
        // The grouped button is not asked: art 1 is what remains when neither of the other two is
        // checked.
        o.art = alle->isChecked() ? 0 : eines->isChecked() ? 2 : 1;
        o.seite = seite->itemIndex();
        o.auswahl = auswahl;
        // A missing choice, or a row beyond the number list, ends as -1, the value that stands for
        // no club.
        o.verein = combo->currentIndex() >= 0 ? nr.value(combo->currentIndex(), -1) : -1;
        return o;
    };
    switch (DruckSeite) {
    case 1: {
        stammdruck::Vereine o;
        o.vAnschrift = VACheck->isChecked();
        o.pAnschrift = PACheck->isChecked();
        o.auswahl = chkVereinAktiv->itemIndex();
        o.sortierfeld = chkSort->itemIndex() == 1;
        o.anschriftText = m_editor->AnschriftText;
        stammdruck::VereineDrucken(o, m_editor);
        break;
    }
    case 2: {
        stammdruck::Personen o = personen(AlleSpielerCheck, SpielerVereinCheck, VAuswahlCombo, VAuswahlNr,
                                          SpSeite, chkSpAktiv->itemIndex());
        // No club to print for: refused as the referees print refuses it.
        if (o.art == 2 && o.verein < 0) {
            ui::ask(QStringLiteral("Keine Daten für diese Auswahl vorhanden !"),
                    QStringLiteral("Stammdaten Spieler"), ui::Icon::Warning, ui::Ok);
            break;
        }
        stammdruck::SpielerDrucken(o, m_editor);
        break;
    }
    case 3:
        // The result can be dropped because the user has already been told of a refusal or a
        // missing template.
        stammdruck::SchiriDrucken(personen(AlleSchiriCheck, SchiriVereinCheck, V1AuswahlCombo, V1AuswahlNr,
                                           SRSeite, SchiriDruckAuswahl),
                                  m_editor);
        break;
    case 4:
        stammdruck::PlatzDrucken(PlAnschrift->isChecked(), PlAnsprech->isChecked(), m_editor);
        break;
    }
}
