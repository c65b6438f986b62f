/*
 * Lists postal addresses from five master-data sources and prints labels for the complete
 * addresses or for marked rows. One table of column names drives both halves: it tells the list
 * which fields to read and the report which fields to put into its formulas. The index of the
 * chosen radio button selects the source in both. The window fills the list when it is first shown
 * and after a change of source. Marking rows writes their keys into a hidden label, from which the
 * print button passes them to the report's selection.
 */
#include "core/masterdata/labels_window.h"

#include "core/globals.h"
#include "core/print_open.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/db/table.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"
#include "platform/widgets/groups.h"
#include "platform/widgets/list_box.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace etikett {
namespace {
// Describes one address source by its column names. Something a source lacks is an empty text, not
// a null pointer, because the code tests the first character, as in *q.index.
struct Quelle {
    const char* tabelle;
    const char* index; // empty: key order
    const char* nr;
    const char* anrede; // empty: none
    const char* vorname;
    const char* name;
    const char* strasse;
    const char* plz;
    const char* ort;
    bool mitVerein;  // the "Verein" column shows the club's name
    bool nameNoetig; // the name is part of the filter
};

// The position is the source number. The radio buttons of the window and the alias list in Drucken
// follow the same order, so a new source needs an entry in each and a larger Quellen. The first
// two sources read the same table but take different address columns from it.
const Quelle kQuellen[Quellen] = {
    {"Vereine", "", "VLfdNr", "PAnrede", "PVorname", "PName", "PStrasse", "PPLZ", "POrt", false, false},
    {"Vereine", "IdxVereinName", "VLfdNr", "VAnrede", "VVorname", "VName", "VStrasse", "VPLZ", "VOrt", true,
     false},
    {"Adressen", "", "AdrLfdNr", "AdrAnrede", "AdrVorname", "AdrName", "AdrStrasse", "AdrPLZ", "AdrOrt",
     false, true},
    {"Schiri", "", "SRLfdNr", "SRAnrede", "SRVorname", "SRName", "SRStrasse", "SRPLZ", "SROrt", false, true},
    {"Platz", "", "PlLfdNr", "", "PlAVorname", "PlAName", "PlAStrasse", "PlAPLZ", "PlAOrt", false, true},
};

// Enough for the plain ASCII names in kQuellen; an umlaut stored as UTF-8 would come out as two
// characters.
QString s(const char* c) {
    return QString::fromLatin1(c);
}

// "a b", trimmed, as the list and the labels join first name and name, postcode and town.
QString paar(const QString& a, const QString& b) {
    // With one part empty, trimming removes the blank left over: "" and "Ort" give "Ort".
    return (a + QLatin1Char(' ') + b).trimmed();
}
} // namespace

// Opens the source's table in `t`, which the caller keeps, and returns one line for each address.
// A source number out of range returns an empty list and leaves `t` as it was.
QStringList Eintraege(int quelle, std::unique_ptr<db::Table>& t) {
    if (quelle < 0 || quelle >= Quellen) return {};
    const Quelle& q = kQuellen[quelle];
    if (t) t->close();
    t = std::make_unique<db::Table>(StammVerz, s(q.tabelle));
    t->open();
    if (*q.index) t->setIndex(s(q.index));
    QList<db::Filter> f;
    const QString gt = QStringLiteral(""); // not NULL: the filter compares with an empty text
    // Greater than the empty text means filled in. Salutation and first name are not tested and
    // may be missing from a listed address.
    if (q.nameNoetig) f << db::Filter{s(q.name), db::Filter::Gt, gt};
    f << db::Filter{s(q.strasse), db::Filter::Gt, gt} << db::Filter{s(q.plz), db::Filter::Gt, gt}
      << db::Filter{s(q.ort), db::Filter::Gt, gt};
    t->setFilter(f);
    QStringList zeilen;
    for (t->first(); !t->eof(); t->next()) {
        // The order is fixed: the window's columns follow it, and L1Click reads the key from part
        // 1. A missing club name or salutation therefore still takes its place. Example from
        // Adressen: ";17;;Vorname Name;Weg 1;12345 Ort", where 17 stays at position 1.
        const QStringList teile{
            q.mitVerein ? t->asString(QStringLiteral("VereinName")) : QString(),
            QString::number(t->asInt(s(q.nr))),
            *q.anrede ? t->asString(s(q.anrede)) : QString(),
            paar(t->asString(s(q.vorname)), t->asString(s(q.name))),
            t->asString(s(q.strasse)),
            paar(t->asString(s(q.plz)), t->asString(s(q.ort))),
        };
        zeilen << teile.join(QLatin1Char(';'));
    }
    return zeilen;
}

// Fills the label report for one source and runs it. `keys` counts only when `markierte` is true.
// If the report cannot be opened, nothing is printed.
void Drucken(int quelle, bool markierte, const QString& keys, bool vereinDrucken, QObject* owner) {
    if (quelle < 0 || quelle >= Quellen) return;
    static const char* const alias[Quellen] = {"Vereine", "Vereine", "Adressen", "Schiri", "Platz"};
    const QString a = s(alias[quelle]);
    const Quelle& q = kQuellen[quelle];
    // Gives a field in the report's notation: for source 2, "AdrOrt" becomes {Adressen.AdrOrt}.
    auto feld = [&](const char* f) {
        return QLatin1Char('{') + a + QLatin1Char('.') + s(f) + QLatin1Char('}');
    };

    report::Report r(owner);
    if (!druck::Oeffnen(r, QStringLiteral("ZT6_Etikett.RPT"), QStringLiteral("Adress-Etiketten"))) return;
    // Drops data stored in the report file, so that the labels come from the current tables.
    r.discardSavedData();
    const QStringList tabellen{QStringLiteral("Vereine.DB"), QStringLiteral("Adressen.DB"),
                               QStringLiteral("Schiri.DB"), QStringLiteral("Platz.DB")};
    // The report's tables are addressed by position, so this list has to keep their order in the
    // report file. The four are pointed to the master-data folder whichever source is printed.
    for (int i = 0; i < tabellen.size(); ++i) {
        r.table(i).setPath(StammVerz);
        r.table(i).setName(tabellen[i]);
    }

    // Example: source 3 with the keys "4, 9" selects {Schiri.SRLfdNr} IN [4, 9]. The list must not
    // be empty; btnDruckClick refuses to print before that can happen.
    if (markierte) {
        // The keys are numbers read from the table itself, never typed by the user.
        r.setSelection(feld(q.nr) + QStringLiteral(" IN [") + keys + QStringLiteral("]"));
    } else {
        // Example: source 0 gives NOT ISNULL({Vereine.PStrasse}) AND NOT ISNULL({Vereine.POrt}).
        // The postcode may be missing here, which the formula "Ort" below allows for.
        QStringList teile;
        if (q.nameNoetig) teile << feld(q.name);
        teile << feld(q.strasse) << feld(q.ort);
        for (QString& t : teile)
            t = QStringLiteral("NOT ISNULL(") + t + QLatin1Char(')');
        r.setSelection(teile.join(QStringLiteral(" AND ")));
    }

    // Platz has no salutation column. The formula then gets an empty text literal, since feld
    // would build a reference without a field name.
    r.setFormulaExpression(QStringLiteral("Anrede"), *q.anrede ? feld(q.anrede) : QStringLiteral("\"\""));
    // The test for NULL comes first, so that a missing first name leaves the name alone, without a
    // leading blank.
    r.setFormulaExpression(
        QStringLiteral("Name"),
        QStringLiteral("If Isnull(%1) Then %2 else %1 + \" \" + %2").arg(feld(q.vorname), feld(q.name)));
    // The check box decides this, not mitVerein, which concerns the list.
    r.setFormulaExpression(QStringLiteral("Verein"),
                           vereinDrucken ? QStringLiteral("{Vereine.VereinName}") : QString());
    r.setFormulaExpression(QStringLiteral("Strasse"), feld(q.strasse));
    r.setFormulaExpression(
        QStringLiteral("Ort"),
        QStringLiteral("If Isnull(%1) Then %2 else %1 + \" \" + %2").arg(feld(q.plz), feld(q.ort)));
    r.execute();
}
} // namespace etikett

// Builds the controls and connects them last: selecting the first radio button would otherwise
// call fuellen before L1 exists. No table is opened here.
TStammEtikett::TStammEtikett(QWidget* parent) : ui::Window(parent) {
    setWindowTitle(QStringLiteral("Adress-Etiketten"));
    setHilfeKontext(this, 15);
    resize(820, 520);
    auto* l = new QVBoxLayout(this);

    auto* oben = new QHBoxLayout;
    G1 = new widgets::RadioGroup(QStringLiteral("Auswahl Datenbank"),
                                 {QStringLiteral("Vereine Sp.-Aussch./Abt.-Lt."),
                                  QStringLiteral("Vereine Vereinsanschrift"), QStringLiteral("Adressen"),
                                  QStringLiteral("Schiedsrichter"), QStringLiteral("Plätze")},
                                 this);
    G1->setObjectName(QStringLiteral("G1"));
    G1->setItemIndex(0);
    oben->addWidget(G1);
    auto* mitte = new QVBoxLayout;
    G2 = new widgets::RadioGroup(QStringLiteral("Druck"),
                                 {QStringLiteral("alle"), QStringLiteral("markierte")}, this);
    G2->setObjectName(QStringLiteral("G2"));
    G2->setItemIndex(0);
    mitte->addWidget(G2);
    chkVerein = new QCheckBox(QStringLiteral("Verein drucken"), this);
    chkVerein->setObjectName(QStringLiteral("chkVerein"));
    chkVerein->setChecked(true);
    mitte->addWidget(chkVerein);
    mitte->addStretch(1);
    oben->addLayout(mitte);
    auto* hinweis = new QVBoxLayout;
    auto* h1 =
        new QLabel(QStringLiteral("Der Ausdruck ist für Etiketten der Größe 70 x 37 mm ausgelegt !"), this);
    h1->setWordWrap(true);
    QFont f = h1->font();
    f.setBold(true);
    h1->setFont(f);
    hinweis->addWidget(h1);
    hinweis->addWidget(new QLabel(QStringLiteral("z.B. Zweckform Nr. 3474"), this));
    Label1 = new QLabel(QStringLiteral("keine Einträge markiert"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();
    hinweis->addWidget(Label1);
    // Not placed in a layout and kept hidden: it holds the keys of the marked rows between L1Click
    // and btnDruckClick.
    lblKeys = new QLabel(this);
    lblKeys->setObjectName(QStringLiteral("lblKeys"));
    lblKeys->hide();
    hinweis->addStretch(1);
    oben->addLayout(hinweis, 1);
    l->addLayout(oben);

    L1 = new widgets::ListBox(this);
    L1->setObjectName(QStringLiteral("L1"));
    // Width 0 keeps the key column out of sight, while its text can still be read for the marked
    // rows.
    L1->setSections({{QStringLiteral("Verein"), 150},
                     {QStringLiteral("Nr"), 0},
                     {QStringLiteral("Anrede"), 50},
                     {QStringLiteral("Name"), 167},
                     {QStringLiteral("Straße"), 148},
                     {QStringLiteral("Ort"), 130}});
    L1->setMultiSelect(true);
    // Horizontal lines between the rows; the item rule needs its own selected colours.
    L1->setStyleSheet(QStringLiteral("QTreeView::item { border-bottom: 1px solid #d0d0d0; }"
                                     "QTreeView::item:selected { background: palette(highlight);"
                                     " color: palette(highlighted-text); }"));
    l->addWidget(L1, 1);

    auto* knoepfe = new QHBoxLayout;
    btnDruck = new QPushButton(QStringLiteral("drucken"), this);
    btnDruck->setObjectName(QStringLiteral("btnDruck"));
    btnEnde = new QPushButton(QStringLiteral("beenden"), this);
    btnEnde->setObjectName(QStringLiteral("btnEnde"));
    btnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    btnHilfe->setObjectName(QStringLiteral("btnHilfe"));
    knoepfe->addStretch(1);
    for (QPushButton* b : {btnDruck, btnEnde, btnHilfe})
        knoepfe->addWidget(b);
    l->addLayout(knoepfe);

    connect(G1, &widgets::RadioGroup::changed, this, &TStammEtikett::G1Click);
    connect(G2, &widgets::RadioGroup::changed, this, &TStammEtikett::G2Click);
    connect(L1, &QTreeWidget::itemSelectionChanged, this, &TStammEtikett::L1Click);
    connect(btnDruck, &QPushButton::clicked, this, &TStammEtikett::btnDruckClick);
    connect(btnEnde, &QPushButton::clicked, this, &TStammEtikett::btnEndeClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TStammEtikett::btnHilfeClick);
}

// The unique_ptr m_table needs the complete type db::Table to delete it, which this file includes.
TStammEtikett::~TStammEtikett() = default;

void TStammEtikett::firstShown() {
    fuellen();
}

// Rebuilds the list for the chosen source and forgets the marks. With no button chosen, a negative
// index becomes source 0.
void TStammEtikett::fuellen() {
    const int q = qMax(0, G1->itemIndex());
    // Emptying the list could report a changed selection and run L1Click in the middle of the
    // rebuild. With the signals blocked, the keys and the label have to be reset by hand below.
    const QSignalBlocker b(L1);
    L1->clearItems();
    // Source 1 is the one with mitVerein set; for the others the club column is empty and folded
    // away.
    L1->setSectionWidth(0, q == 1 ? 135 : 0);
    for (const QString& z : etikett::Eintraege(q, m_table))
        L1->addItem(z);
    lblKeys->clear();
    Label1->setText(QStringLiteral("keine Einträge markiert"));
    Label1->setStyleSheet(QString());
}

void TStammEtikett::G1Click() {
    fuellen();
}

// Switching to "alle" hides the count but keeps the marks, so they are still there on switching
// back.
void TStammEtikett::G2Click() {
    Label1->setVisible(G2->itemIndex() == 1);
}

int TStammEtikett::markiert() const {
    return int(L1->selectedItemIndexes().size());
}

void TStammEtikett::L1Click() {
    QList<int> rows = L1->selectedItemIndexes();
    // Sorted so that the keys follow the list from top to bottom, whatever the order of marking.
    // Rows 4 and 1 with the keys 5 and 17 give "17, 5", the form the report's IN list takes.
    std::sort(rows.begin(), rows.end());
    QStringList keys;
    for (int i : rows)
        keys << L1->part(i, 1);
    lblKeys->setText(keys.join(QStringLiteral(", ")));
    const int n = int(rows.size());
    Label1->setText(QStringLiteral("markierte Einträge: ") + QString::number(n));
    // Red stands for the same counts that btnDruckClick refuses, so both conditions have to change
    // together.
    Label1->setStyleSheet(n == 0 || n > etikett::MaxMarkiert ? QStringLiteral("color: red;")
                                                             : QStringLiteral("color: black;"));
}

void TStammEtikett::btnDruckClick() {
    const bool markierte = G2->itemIndex() == 1;
    const int n = markiert();
    // The limits apply to marked rows alone; printing "alle" ignores the marks. The message spells
    // out its 24, so it has to be changed along with MaxMarkiert.
    if (markierte && (n == 0 || n > etikett::MaxMarkiert)) {
        ui::ask(QStringLiteral("Es müssen zwischen 1 und 24 Listeneinträge markiert sein !"),
                QStringLiteral("markierte drucken"), ui::Icon::Error, ui::Ok);
        return;
    }
    etikett::Drucken(qMax(0, G1->itemIndex()), markierte, markierte ? lblKeys->text() : QString(),
                     chkVerein->isChecked(), this);
}

void TStammEtikett::btnEndeClick() {
    // The table stays open after the list is filled and is released here before the window closes.
    // It is null if the list was never filled.
    if (m_table) m_table->close();
    m_table.reset();
    close();
}

void TStammEtikett::btnHilfeClick() {
    // The same topic number as the constructor sets for the window; change both together.
    HilfeAnzeigen(15);
}
