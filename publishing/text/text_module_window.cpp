/*
 * Runs the text module's window, where the user picks a competition and match days and collects
 * results, tables and pictures in a rich-text editor. Choosing a competition loads m_staffel and
 * the match-day list. The insert commands turn the selected rows into blocks, which the ausgeben
 * overloads put at the editor's cursor or replace with a warning. The option boxes determine the
 * line widths kept in m_breiten, and the global mode flags carry over from one command to the
 * next. The finished text is saved as RTF and opened in the configured word processor, after which
 * it counts as handed over.
 */
#include "publishing/text/text_module_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "platform/sys/word_processor.h"
#include "platform/text/file_names.h"
#include "platform/text/rtf_writer.h"
#include "platform/ui/typed_input.h"
#include "platform/ui/ui.h"
#include "platform/widgets/list_box.h"
#include "publishing/text/half_season_tables.h"
#include "publishing/text/word_processor_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace textmodul;

namespace {

const QString kKeineTextverarbeitung = QStringLiteral("keine Textverarbeitung konfiguriert !!!");
const QString kDokument = QStringLiteral("TEST.RTF");
constexpr ui::TColor kLeiste = 13102012;

constexpr auto knopf = &ui::namedButton;

QToolButton* symbol(int bild, const QString& hint, const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(ui::buttonIcon(bild));
    b->setIconSize(QSize(28, 28));
    b->setAutoRaise(true);
    ui::setHint(b, hint);
    return b;
}

QCheckBox* box(const QString& text, const QString& name, QWidget* parent) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

} // namespace

// Builds the widgets, then connects them, then lets FormCreate fill them. This order matters
// because FormCreate uses the option boxes, the status labels and m_wahl, and any selection signal
// it causes needs its slot connected.
TTextStart::TTextStart(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("TextStart"));
    setWindowTitle(QStringLiteral("Textmodul"));
    setMinimumSize(900, 600);
    ui::setBackground(this, ui::kWindowColour);
    setHilfeKontext(this, 69);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    // Tool strip: choice of season and competition, the picture commands.
    auto* leiste = new QFrame(this);
    leiste->setAutoFillBackground(true);
    QPalette lp = leiste->palette();
    lp.setColor(QPalette::Window, ui::color(kLeiste));
    leiste->setPalette(lp);
    auto* ll = new QGridLayout(leiste);
    SaisonCombo = new QComboBox(leiste);
    SaisonCombo->setObjectName(QStringLiteral("SaisonCombo"));
    StaffelCombo = new TQZComboBox(leiste);
    StaffelCombo->setObjectName(QStringLiteral("StaffelCombo"));
    StaffelCombo->setMinimumWidth(260);
    ll->addWidget(new QLabel(QStringLiteral("Spielzeit"), leiste), 0, 0);
    ll->addWidget(SaisonCombo, 1, 0);
    ll->addWidget(new QLabel(QStringLiteral("Staffel / Pokal"), leiste), 0, 1);
    ll->addWidget(StaffelCombo, 1, 1);
    auto* symbole = new QHBoxLayout;
    btnBild =
        symbol(ui::pic::BildEinfuegen, QStringLiteral("Bild einfügen"), QStringLiteral("btnBild"), leiste);
    btnEntwicklung = symbol(ui::pic::Grafik, QStringLiteral("Grafik \"Tabellenentwicklung\" einfügen"),
                            QStringLiteral("btnEntwicklung"), leiste);
    btnLoesch =
        symbol(ui::pic::Loeschen, QStringLiteral("Text löschen"), QStringLiteral("btnLoesch"), leiste);
    btnTextverarbeitung = symbol(ui::pic::Textmodul, QStringLiteral("Textprogramm aufrufen"),
                                 QStringLiteral("btnTextverarbeitung"), leiste);
    btnEinstellungen = symbol(ui::pic::Suchen, QStringLiteral("Textverarbeitung manuell konfigurieren"),
                              QStringLiteral("btnEinstellungen"), leiste);
    btnSetup = symbol(ui::pic::OptionenEinAus, QStringLiteral("Einstellungen ein- / ausblenden"),
                      QStringLiteral("btnSetup"), leiste);
    btnHilfe = symbol(ui::pic::Hilfe, QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), leiste);
    btnBeenden = symbol(ui::pic::Beenden, QStringLiteral("beenden"), QStringLiteral("btnBeenden"), leiste);
    // Help and close are missing from this loop because they are added behind the stretch and so
    // sit at the right edge.
    for (QToolButton* b :
         {btnBild, btnEntwicklung, btnLoesch, btnTextverarbeitung, btnEinstellungen, btnSetup})
        symbole->addWidget(b);
    symbole->addStretch(1);
    symbole->addWidget(btnHilfe);
    symbole->addWidget(btnBeenden);
    ll->addLayout(symbole, 0, 2, 2, 1);
    ll->setColumnStretch(2, 1);
    l->addWidget(leiste);

    auto* mitte = new QHBoxLayout;
    mitte->setContentsMargins(6, 6, 6, 6);
    // "Daten einfügen": the match days and the commands.
    auto* daten = new QGroupBox(QStringLiteral("Daten einfügen"), this);
    daten->setFixedWidth(320); // the longest command buttons keep their whole caption
    auto* dl = new QVBoxLayout(daten);
    PlanListe = new widgets::ListBox(daten);
    PlanListe->setObjectName(QStringLiteral("PlanListe"));
    PlanListe->setSections({{QStringLiteral("Spieltag"), 70}, {QStringLiteral("Datum"), 110}});
    // The match-day commands work through the whole selection, so several match days can be
    // inserted with one click.
    PlanListe->setMultiSelect(true);
    dl->addWidget(PlanListe, 1);
    btnErgebnisse = knopf(QStringLiteral("Ergebnisse"), QStringLiteral("btnErgebnisse"), daten);
    btnSpielplan = knopf(QStringLiteral("Spielplan"), QStringLiteral("btnSpielplan"), daten);
    btnTabelle = knopf(QStringLiteral("Tabelle"), QStringLiteral("btnTabelle"), daten);
    btnHeimTabelle = knopf(QStringLiteral("Heimtabelle"), QStringLiteral("btnHeimTabelle"), daten);
    btnAuswaertstabelle =
        knopf(QStringLiteral("Auswärtstabelle"), QStringLiteral("btnAuswaertstabelle"), daten);
    btnVorrunde = knopf(QStringLiteral("Vorrundentabelle"), QStringLiteral("btnVorrunde"), daten);
    btnRueckrunde = knopf(QStringLiteral("Rückrundentabelle"), QStringLiteral("btnRueckrunde"), daten);
    btnErgTab = knopf(QStringLiteral("Ergebnisse und Tabellen"), QStringLiteral("btnErgTab"), daten);
    btnErgTabSpiele = knopf(QStringLiteral("Ergebnisse / Tabellen und\nSpiele des folgenden Spieltags"),
                            QStringLiteral("btnErgTabSpiele"), daten);
    btnBezeichnung =
        knopf(QStringLiteral("Staffel - / Pokal - Bezeichnung"), QStringLiteral("btnBezeichnung"), daten);
    btnSpielzeit = knopf(QStringLiteral("Spielzeit"), QStringLiteral("btnSpielzeit"), daten);
    btnLinie = knopf(QStringLiteral("Trennlinie"), QStringLiteral("btnLinie"), daten);
    auto* kg = new QGridLayout;
    kg->addWidget(btnErgebnisse, 0, 0);
    kg->addWidget(btnSpielplan, 0, 1);
    kg->addWidget(btnTabelle, 1, 0);
    kg->addWidget(btnHeimTabelle, 1, 1);
    kg->addWidget(btnAuswaertstabelle, 2, 0);
    kg->addWidget(btnVorrunde, 2, 1);
    kg->addWidget(btnRueckrunde, 3, 0);
    kg->addWidget(btnErgTab, 3, 1);
    kg->addWidget(btnErgTabSpiele, 4, 0, 1, 2);
    kg->addWidget(btnBezeichnung, 5, 0, 1, 2);
    kg->addWidget(btnSpielzeit, 6, 0);
    kg->addWidget(btnLinie, 6, 1);
    dl->addLayout(kg);
    mitte->addWidget(daten);

    RE1 = new QTextEdit(this);
    RE1->setObjectName(QStringLiteral("RE1"));
    RE1->setAcceptRichText(true);
    // Its text is saved as RTF, which holds every character: the typing rule's limit to the
    // characters of the table files does not apply.
    RE1->setProperty(ui::ownInputRuleProperty, true);
    // The blocks rely on fixed columns, so a wrapped line would destroy the layout. With
    // 30-character names and all options a result line has 60 + 15 + 8 + 12 + 8 = 103 characters.
    RE1->setLineWrapMode(QTextEdit::NoWrap);
    QFont courier(QString::fromLatin1(kEditorSchrift), 8);
    // If Courier New is not installed, the hint makes Qt look for another typewriter font, which
    // keeps the columns aligned.
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    RE1->setFont(courier);
    RE1->document()->setDefaultFont(courier);
    RE1->setContextMenuPolicy(Qt::CustomContextMenu);
    mitte->addWidget(RE1, 1);
    l->addLayout(mitte, 1);

    // The options panel floats over the editor, centred in it.
    ErgPanel = new QFrame(this);
    // The panel is a child of the window but belongs to no layout, so nothing moves it when the
    // window changes size; panelZentrieren has to do that.
    ErgPanel->setObjectName(QStringLiteral("ErgPanel"));
    ErgPanel->setFrameShape(QFrame::Box);
    ErgPanel->setAutoFillBackground(true);
    QPalette ep = ErgPanel->palette();
    ep.setColor(QPalette::Window, ui::color(kLeiste));
    ErgPanel->setPalette(ep);
    auto* el = new QVBoxLayout(ErgPanel);
    auto* g1 = new QGroupBox(QStringLiteral("Ergebnisse / Spielplan"), ErgPanel);
    auto* g1l = new QVBoxLayout(g1);
    C1 = box(QStringLiteral("Spielnummer"), QStringLiteral("C1"), g1);
    C2 = box(QStringLiteral("Datum"), QStringLiteral("C2"), g1);
    C3 = box(QStringLiteral("Anstoßzeit"), QStringLiteral("C3"), g1);
    C7 = box(QStringLiteral("Spielplan mit Schiedsr."), QStringLiteral("C7"), g1);
    for (QCheckBox* c : {C1, C2, C3, C7})
        g1l->addWidget(c);
    auto* g2 = new QGroupBox(QStringLiteral("Tabellen"), ErgPanel);
    auto* g2l = new QVBoxLayout(g2);
    C4 = box(QStringLiteral("Platz Vorspieltag"), QStringLiteral("C4"), g2);
    C5 = box(QStringLiteral("G U V"), QStringLiteral("C5"), g2);
    C6 = box(QStringLiteral("Tordifferenz / - quotient"), QStringLiteral("C6"), g2);
    for (QCheckBox* c : {C4, C5, C6})
        g2l->addWidget(c);
    auto* gruppen = new QHBoxLayout;
    gruppen->addWidget(g1);
    gruppen->addWidget(g2);
    el->addLayout(gruppen);
    auto* laenge = new QHBoxLayout;
    laenge->addWidget(new QLabel(QStringLiteral("Länge für Vereinsnamen"), ErgPanel));
    cmbLaenge = new QComboBox(ErgPanel);
    cmbLaenge->setObjectName(QStringLiteral("cmbLaenge"));
    // The entries must run from 20 upwards without gaps because the list index is used as the
    // length offset: index 4 shows "24", and TextOptionen::L() computes 20 + 4.
    for (int i = 20; i <= 30; ++i)
        cmbLaenge->addItem(QString::number(i));
    laenge->addWidget(cmbLaenge);
    laenge->addWidget(new QLabel(QStringLiteral("Zeichen"), ErgPanel));
    laenge->addStretch(1);
    el->addLayout(laenge);
    btnSpeichern = knopf(QStringLiteral("Einstellungen speichern"), QStringLiteral("btnSpeichern"), ErgPanel);
    el->addWidget(btnSpeichern);
    ErgPanel->adjustSize();
    ErgPanel->hide();

    lblSpieltag = new QLabel(this);
    lblSpieltag->setObjectName(QStringLiteral("lblSpieltag"));
    lblTextverarbeitung = new QLabel(this);
    lblTextverarbeitung->setObjectName(QStringLiteral("lblTextverarbeitung"));
    lblTextverarbeitung->setAlignment(Qt::AlignCenter);
    QFont rot = lblTextverarbeitung->font();
    rot.setBold(true);
    lblTextverarbeitung->setFont(rot);
    QPalette rp = lblTextverarbeitung->palette();
    rp.setColor(QPalette::WindowText, QColor(Qt::red));
    lblTextverarbeitung->setPalette(rp);
    statusBar()->addWidget(lblSpieltag);
    statusBar()->addWidget(lblTextverarbeitung, 1);

    StaffelAuswahl::Optionen optionen;
    optionen.plaene = planlisten::Plaene::MitPokalen;
    m_wahl = new StaffelAuswahl(SaisonCombo, StaffelCombo, nullptr, optionen, this);
    connect(m_wahl, &StaffelAuswahl::spielzeitGewaehlt, this, &TTextStart::Staffelnladen);
    connect(m_wahl, &StaffelAuswahl::staffelGewaehlt, this, &TTextStart::StaffelComboClick);
    // C7 is left out because the referee option enters neither width formula. The clicked signal
    // comes from the user's clicks and not from setChecked, so loading the settings does not
    // trigger these slots.
    for (QCheckBox* c : {C1, C2, C3})
        connect(c, &QCheckBox::clicked, this, &TTextStart::ErgLaengeBerechnen);
    for (QCheckBox* c : {C4, C5, C6})
        connect(c, &QCheckBox::clicked, this, &TTextStart::TabLaengeBerechnen);
    connect(cmbLaenge, qOverload<int>(&QComboBox::activated), this, &TTextStart::cmbLaengeChange);
    connect(btnErgebnisse, &QPushButton::clicked, this, &TTextStart::btnErgebnisseClick);
    connect(btnSpielplan, &QPushButton::clicked, this, &TTextStart::btnSpielplanClick);
    connect(btnTabelle, &QPushButton::clicked, this, &TTextStart::btnTabelleClick);
    connect(btnHeimTabelle, &QPushButton::clicked, this, &TTextStart::btnHeimTabelleClick);
    connect(btnAuswaertstabelle, &QPushButton::clicked, this, &TTextStart::btnAuswaertstabelleClick);
    connect(btnVorrunde, &QPushButton::clicked, this, &TTextStart::btnVorrundeClick);
    connect(btnRueckrunde, &QPushButton::clicked, this, &TTextStart::btnRueckrundeClick);
    connect(btnErgTab, &QPushButton::clicked, this, &TTextStart::btnErgTabClick);
    connect(btnErgTabSpiele, &QPushButton::clicked, this, &TTextStart::btnErgTabSpieleClick);
    connect(btnBezeichnung, &QPushButton::clicked, this, &TTextStart::btnBezeichnungClick);
    connect(btnSpielzeit, &QPushButton::clicked, this, &TTextStart::btnSpielzeitClick);
    connect(btnLinie, &QPushButton::clicked, this, &TTextStart::btnLinieClick);
    connect(btnBild, &QToolButton::clicked, this, &TTextStart::btnBildClick);
    connect(btnEntwicklung, &QToolButton::clicked, this, &TTextStart::btnEntwicklungClick);
    connect(btnLoesch, &QToolButton::clicked, this, &TTextStart::btnLoeschClick);
    connect(btnTextverarbeitung, &QToolButton::clicked, this, &TTextStart::btnTextverarbeitungClick);
    connect(btnEinstellungen, &QToolButton::clicked, this, &TTextStart::btnEinstellungenClick);
    connect(btnSetup, &QToolButton::clicked, this, &TTextStart::btnSetupClick);
    connect(btnSpeichern, &QPushButton::clicked, this, &TTextStart::btnSpeichernClick);
    connect(btnHilfe, &QToolButton::clicked, this, &TTextStart::btnHilfeClick);
    connect(btnBeenden, &QToolButton::clicked, this, &TTextStart::btnBeendenClick);
    // A right click in the editor toggles the options panel, just as the toolbar button does.
    connect(RE1, &QTextEdit::customContextMenuRequested, this, &TTextStart::btnSetupClick);
    // Inserting by button leaves the focus on that button; this returns it to the editor so the
    // user can type on at once. The check skips the editor while it is hidden or disabled.
    connect(RE1, &QTextEdit::textChanged, this, [this] {
        if (RE1->isEnabled() && RE1->isVisible()) RE1->setFocus();
    });

    // Has to follow the connections above, since it fills the selection lists.
    FormCreate();
    ui::setTextInsertTarget(this);
}

TTextStart::~TTextStart() {
    // Another window may have registered itself as the target in the meantime, and its
    // registration must survive. Without this reset the pointer would outlive the window.
    if (ui::textInsertTarget() == this) ui::setTextInsertTarget(nullptr);
}

void TTextStart::FormCreate() {
    ErgPanel->hide();
    // Start values only: cmbLaengeChange below replaces both widths with those of the loaded
    // options.
    m_breiten = Breiten();
    C1->setChecked(TextSpielNr);
    C2->setChecked(TextDatum);
    C3->setChecked(TextAnstoss);
    C4->setChecked(TextPlatzVor);
    C5->setChecked(TextGUV);
    C6->setChecked(TextTorDifferenz);
    C7->setChecked(TextSchiri);
    // A stored index outside the list is moved to its nearest end: 12 becomes 10, which means
    // names of 30 characters.
    cmbLaenge->setCurrentIndex(qBound(0, int(TextLIndex), 10));
    // A configured program that is gone stays configured: emptied it would mean "the desktop's
    // default" and hand the text elsewhere without a word. The status line and the setup say so.
    TextverarbeitungAnzeigen(StandardTextverarbeitung);
    // Called directly because setting the boxes and the index in code does not run the slots
    // connected above. Without it the widths would stay at their start values until the user's
    // first click.
    cmbLaengeChange();
    // Comes last, so that options and widths are ready when a competition is selected.
    m_wahl->fuellen();
}

// The check of the word processor also covers an empty path, since that is no file either. The
// setup therefore opens both when nothing is configured and when the configured program is gone.
void TTextStart::firstShown() {
    panelZentrieren();
    // Only at opening: asking again each time the setup closes would never let the user out.
    if (!QFileInfo(m_textverarbeitung).isFile()) btnEinstellungenClick();
}

void TTextStart::resizeEvent(QResizeEvent* e) {
    ui::Window::resizeEvent(e);
    panelZentrieren();
}

// Editor and panel have the same parent, so the editor's geometry can be used directly for move().
// With the centre at (600, 350) and a panel of 300 x 200 the top left corner lands at (450, 250).
// Raising it keeps the panel above the editor.
void TTextStart::panelZentrieren() {
    ErgPanel->adjustSize();
    const QRect r = RE1->geometry();
    ErgPanel->move(r.center() - QPoint(ErgPanel->width() / 2, ErgPanel->height() / 2));
    ErgPanel->raise();
}

// ---- lists ----------------------------------------------------------------------------------

void TTextStart::Staffelnladen() {
    // Lets the drop-down show the whole list without scrolling; the lower limit of 1 covers an
    // empty list.
    StaffelCombo->setMaxVisibleItems(qMax(1, StaffelCombo->count()));
    StaffelComboClick();
    SpieltageLaden();
}

// Makes the chosen plan the current competition and brings everything that depends on it up to
// date: the enabled commands, the number of match days, the status line and the list. The plan is
// read into a local copy first, so m_staffel changes only after a successful read.
void TTextStart::StaffelComboClick() {
    const int plan = StaffelCombo->Actual().toInt();
    TextStaffel st;
    if (plan > 0 && StaffelLesen(plan, st)) m_staffel = st;
    // Plans of any other type, or with an empty type field, lose the table commands and the
    // development chart. Results, fixture list, captions and separator line stay available.
    const bool liga = m_staffel.PlanTyp == QLatin1Char('S');
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnTabelle, btnHeimTabelle, btnAuswaertstabelle, btnVorrunde,
                                         btnRueckrunde, btnErgTab, btnErgTabSpiele, btnEntwicklung})
        w->setEnabled(liga);
    // Must precede SpieltageLaden, which replaces this number when the list has entries. With 34
    // stored in the plan and 30 entries listed, m_spieltage ends up as 30; with an empty list it
    // stays 34.
    m_spieltage = m_staffel.Spieltage;
    m_letzter = LetzterSpieltag(m_staffel.IDNr);
    lblSpieltag->setText(QStringLiteral("Aktueller Spieltag: ") + QString::number(m_letzter));
    SpieltageLaden();
}

void TTextStart::SpieltageLaden() {
    // List rows and m_eintraege are rebuilt together and in the same order. The insert commands
    // use a selected row number directly as an index into m_eintraege, so neither may be sorted,
    // filtered or extended alone.
    PlanListe->clearItems();
    m_eintraege = m_staffel.IDNr > 0 ? Spieltage(m_staffel.IDNr) : QList<SpieltagEintrag>();
    for (const SpieltagEintrag& e : m_eintraege)
        PlanListe->addItem(QString::number(e.Spieltag) + QLatin1Char(';') + e.Datum);
    if (!m_eintraege.isEmpty()) m_spieltage = int(m_eintraege.size());
}

// ---- options and widths ---------------------------------------------------------------------

void TTextStart::optionenLesen(TextOptionen& o) const {
    // The values come from the boxes and not from the saved settings, so a change takes effect at
    // once, even if the user never saves it.
    o.SpielNr = C1->isChecked();
    o.Datum = C2->isChecked();
    o.Anstoss = C3->isChecked();
    o.Schiri = C7->isChecked();
    o.PlatzVor = C4->isChecked();
    o.GUV = C5->isChecked();
    o.TorDifferenz = C6->isChecked();
    // A combo box without a selection reports -1, which is read here as index 0, a length of 20.
    o.LIndex = qMax(0, cmbLaenge->currentIndex());
}

// Returns a snapshot with its own copy of the widths. The blocks built from it therefore cannot
// change m_breiten.
Layout TTextStart::layout() const {
    Layout lay;
    optionenLesen(lay.opt);
    lay.breiten = m_breiten;
    return lay;
}

void TTextStart::ErgLaengeBerechnen() {
    // The namespace is needed because the member function of the same name hides the free function
    // inside this class.
    textmodul::ErgLaengeBerechnen(layout().opt, m_breiten);
}
void TTextStart::TabLaengeBerechnen() {
    textmodul::TabLaengeBerechnen(layout().opt, m_breiten);
}
void TTextStart::cmbLaengeChange() {
    // The name length enters both formulas, twice for a result line and once for a table line, so
    // both widths have to be renewed.
    BeideLaengenBerechnen(layout().opt, m_breiten);
}

// ---- insertion ------------------------------------------------------------------------------

QList<int> TTextStart::markiert() const {
    QList<int> m = PlanListe->selectedItemIndexes();
    // Sorted by row, so the blocks appear in the order of the list, whatever order the selection
    // is reported in.
    std::sort(m.begin(), m.end());
    return m;
}

void TTextStart::ausgeben(const Stueck& s) {
    // textCursor() returns a copy, so the moved cursor has to be set again afterwards. That also
    // hands the row attributes to the editor, and what the user types next looks like a row and
    // not like a blue heading. Selected text is replaced by the insertion.
    QTextCursor c = RE1->textCursor();
    einfuegen(c, s);
    RE1->setTextCursor(c);
}

void TTextStart::ausgeben(const Block& b) {
    // A block with a warning inserts nothing, but the calling loop continues with the next
    // selected match day once the message is closed.
    if (!b.warnung.isEmpty()) {
        ui::ask(b.warnung, b.caption, ui::Icon::Warning, ui::Ok);
        return;
    }
    QTextCursor c = RE1->textCursor();
    einfuegen(c, b.stuecke);
    RE1->setTextCursor(c);
}

void TTextStart::btnErgebnisseClick() {
    // The mode stays set after the command, because the flag is global and no command here
    // restores it.
    ErgebnisModus = true;
    for (int i : markiert())
        ausgeben(SpieltagBlock(m_staffel, layout(), m_eintraege[i], ErgebnisModus));
}

void TTextStart::btnSpielplanClick() {
    ErgebnisModus = false;
    for (int i : markiert())
        ausgeben(SpieltagBlock(m_staffel, layout(), m_eintraege[i], ErgebnisModus));
}

void TTextStart::btnTabelleClick() {
    // Returns to tables with headings after a combined command. The half-season commands read the
    // same flag, so this click also decides how they write next.
    KombiModus = false;
    C4->setEnabled(true);
    for (int i : markiert())
        ausgeben(TabellenBlock(m_staffel, layout(), m_eintraege[i], KombiModus));
}

void TTextStart::btnHeimTabelleClick() {
    // Only the box is locked. Its tick stays, so optionenLesen still reports the option and the
    // table width still counts its 6 characters. "Tabelle" and the combined commands unlock it
    // again.
    C4->setEnabled(false);
    for (int i : markiert())
        ausgeben(HeimAuswaertsBlock(m_staffel, layout(), m_eintraege[i], false));
}

void TTextStart::btnAuswaertstabelleClick() {
    C4->setEnabled(false);
    for (int i : markiert())
        ausgeben(HeimAuswaertsBlock(m_staffel, layout(), m_eintraege[i], true));
}

void TTextStart::RundentabelleEinfuegen(bool rueckrunde) {
    ui::Hourglass busy;
    // KombiModus is whatever the last command left: after "Ergebnisse und Tabellen" it is true,
    // after "Tabelle" false. The table covers the competition as a whole, so the selection in the
    // list plays no part.
    const Block b = RundentabelleBlock(m_staffel, layout(), m_spieltage, rueckrunde, KombiModus);
    ausgeben(b);
}

void TTextStart::btnVorrundeClick() {
    RundentabelleEinfuegen(false);
}
void TTextStart::btnRueckrundeClick() {
    RundentabelleEinfuegen(true);
}

void TTextStart::btnErgTabClick() {
    C4->setEnabled(true);
    ErgebnisModus = true;
    KombiModus = true;
    // Each match day's results are followed directly by its table: with days 3 and 4 selected the
    // text holds results 3, table 3, results 4, table 4.
    for (int i : markiert()) {
        ausgeben(SpieltagBlock(m_staffel, layout(), m_eintraege[i], ErgebnisModus));
        ausgeben(TabellenBlock(m_staffel, layout(), m_eintraege[i], KombiModus));
    }
}

void TTextStart::btnErgTabSpieleClick() {
    C4->setEnabled(true);
    // The whole selection goes over in a single call, with one layout for all its blocks. The
    // lambda receives the blocks one at a time and treats warnings like the other commands do.
    FolgetagBefehl(m_staffel, layout(), m_eintraege, markiert(), m_spieltage,
                   [this](const Block& b) { ausgeben(b); });
}

void TTextStart::btnBezeichnungClick() {
    // The pair "\n\r" ends one paragraph, so the next insertion starts on the line directly below.
    ausgeben(Stueck{Textart::Name, StaffelCombo->currentText() + QStringLiteral("\n\r")});
}

void TTextStart::btnSpielzeitClick() {
    ausgeben(Stueck{Textart::Name,
                    QStringLiteral("Spielzeit ") + SaisonCombo->currentText() + QStringLiteral("\n\r")});
}

void TTextStart::btnLinieClick() {
    // Trennlinie writes the recomputed widths back, so it gets m_breiten itself and not the copy
    // from layout(). With widths of 75 and 69 the line has 75 dashes.
    TextOptionen o;
    optionenLesen(o);
    ausgeben(Trennlinie(o, m_breiten));
}

void TTextStart::GrafikEinfuegen(const QImage& bild) {
    if (bild.isNull()) return;
    insertPicture(bild);
    // Two pairs make two paragraph ends: the first closes the picture's line, the second leaves an
    // empty line below it.
    insertText(QStringLiteral("\n\r\n\r"));
}

void TTextStart::insertPicture(const QImage& picture) {
    if (picture.isNull()) return;
    QTextCursor c = RE1->textCursor();
    // The document keeps pictures as resources under their names, and a repeated name would
    // replace the earlier picture. The counter is raised first, so the names start with "bild1",
    // and btnBildClick draws on the same counter.
    c.insertImage(picture, QStringLiteral("bild%1").arg(++m_bilder));
    RE1->setTextCursor(c);
}

void TTextStart::insertText(const QString& text) {
    ausgeben(Stueck{Textart::Zeilen, text});
}

void TTextStart::btnBildClick() {
    ui::FileRequest r;
    r.caption = QStringLiteral("Bild einfügen");
    r.folder = ProgVerz;
    // Windows metafiles cannot be read here, so the filter leaves them out.
    r.filters = ui::filtersFromPipes(QStringLiteral(
        "Alle Bilddateien (*.jpg;*.jpeg;*.gif;*.bmp;*.png)|*.jpg;*.jpeg;*.gif;*.bmp;*.png|"
        "JPEG Bilddatei (*.jpg)|*.jpg;*.jpeg|GIF Bilddatei (*.gif)|*.gif|Bitmaps (*.bmp)|*.bmp|"
        "PNG Bilddatei (*.png)|*.png"));
    const ui::FileChoice c = ui::fileChooser().openFile(r);
    // Cancelling the dialog, or a path that is not an existing file, ends the command without a
    // message.
    if (!c.ok() || !QFileInfo(c.path).isFile()) return;
    QImageReader reader(c.path);
    // Applies the orientation stored in the image file, so photos taken upright do not lie on
    // their side. It has to be set before read().
    reader.setAutoTransform(true);
    const QImage bild = reader.read();
    if (bild.isNull()) {
        ui::ask(QStringLiteral("Die Datei \"%1\" konnte nicht als Bild gelesen werden.\n\n"
                               "Wählen Sie eine JPEG-, GIF-, BMP- oder PNG-Datei.")
                    .arg(QFileInfo(c.path).fileName()),
                QStringLiteral("Bild einfügen"), ui::Icon::Error, ui::Ok);
        return;
    }
    QTextCursor cur = RE1->textCursor();
    cur.insertImage(bild, QStringLiteral("bild%1").arg(++m_bilder));
    // Uses the cursor that has just inserted the picture, so the line end falls directly behind
    // it.
    einfuegen(cur, Stueck{Textart::Zeilen, QStringLiteral("\n\r")});
    RE1->setTextCursor(cur);
}

void TTextStart::btnEntwicklungClick() {
    // The chart window is opened by name without arguments, so the plan number has to be in this
    // global before the call.
    BerichtPlanID = m_staffel.IDNr;
    ui::runWindow(QStringLiteral("TTextEntwick"), this);
}

void TTextStart::btnLoeschClick() {
    if (RE1->document()->isEmpty()) return;
    // "No" is the preselected answer because clear() also discards the undo history, so the text
    // could not be brought back. The picture counter continues, which keeps later names distinct.
    if (ui::ask(QStringLiteral("Soll der gesamte Text gelöscht werden ?"), QStringLiteral("Text löschen"),
                ui::Icon::Question, ui::Yes | ui::No, ui::No) == ui::Yes)
        RE1->clear();
}

// ---- hand-off and settings ------------------------------------------------------------------

void TTextStart::TextverarbeitungAnzeigen(const QString& pfad) {
    // The path is remembered even if the file is missing. firstShown uses it to decide whether to
    // open the setup, and btnSpeichernClick writes it to the settings.
    m_textverarbeitung = pfad;
    if (pfad.isEmpty())
        lblTextverarbeitung->setText(kKeineTextverarbeitung);
    else if (!QFileInfo(pfad).isFile())
        lblTextverarbeitung->setText(QStringLiteral("Textverarbeitung nicht gefunden: ") + pfad);
    else
        lblTextverarbeitung->setText(pfad);
}

void TTextStart::btnTextverarbeitungClick() {
    const QString caption = QString::fromUtf16(sys::kWordProcessorMissingCaption);
    // Checked before anything is written, so without a usable program no document file is
    // produced. The check and the later call both use the saved setting, not the path shown in the
    // status line.
    const QString fehlt = sys::wordProcessorMissingMessage(StandardTextverarbeitung);
    if (!fehlt.isEmpty()) {
        ui::ask(fehlt, caption, ui::Icon::Error, ui::Ok);
        return;
    }
    const QString pfad = text::forWrite(ProgVerz, kDokument);
    QString fehler;
    if (!text::saveRtf(text::rtfFromDocument(*RE1->document()), pfad, &fehler)) {
        ui::ask(fehler, QStringLiteral("Textprogramm aufrufen"), ui::Icon::Error, ui::Ok);
        return;
    }
    fehler = sys::openInWordProcessor(StandardTextverarbeitung, pfad);
    if (!fehler.isEmpty()) {
        ui::ask(fehler, caption, ui::Icon::Error, ui::Ok);
        return;
    }
    // Reached only when saving and opening both succeeded. After a failure the text stays marked
    // as modified, and FormCloseQuery still asks before it is lost; the next edit sets the mark
    // again.
    RE1->document()->setModified(false);
}

void TTextStart::btnEinstellungenClick() {
    ui::runModal<TTextEinstell>(this);
}

void TTextStart::btnSetupClick() {
    ErgPanel->setVisible(!ErgPanel->isVisible());
    // Centred on showing, because its size and the editor's position are taken fresh at that
    // moment.
    if (ErgPanel->isVisible()) panelZentrieren();
}

void TTextStart::btnSpeichernClick() {
    TextSpielNr = C1->isChecked();
    TextDatum = C2->isChecked();
    TextAnstoss = C3->isChecked();
    TextPlatzVor = C4->isChecked();
    TextGUV = C5->isChecked();
    TextTorDifferenz = C6->isChecked();
    TextSchiri = C7->isChecked();
    // Stores the list index, not the length: 24 characters are kept as 4, and FormCreate reads the
    // value back as an index.
    TextLIndex = SettingByte(qMax(0, cmbLaenge->currentIndex()));
    // A program that was not found keeps its setting until the user configures another.
    if (!m_textverarbeitung.isEmpty()) StandardTextverarbeitung = m_textverarbeitung;
    // Has to come after all the assignments, which so far have changed only the variables in
    // memory.
    IniSpeichern();
    ErgPanel->hide();
}

void TTextStart::btnHilfeClick() {
    HilfeAnzeigen(69);
}
void TTextStart::btnBeendenClick() {
    close();
}

bool TTextStart::FormCloseQuery() {
    // Closing needs no question when there is no text or when nothing was changed since the last
    // successful hand-off. Otherwise only an explicit "Yes" lets the window close, and "No" is
    // preselected.
    if (RE1->document()->isEmpty() || !RE1->document()->isModified()) return true;
    return ui::ask(QStringLiteral("Der Text wurde noch nicht an die Textverarbeitung übergeben und geht beim "
                                  "Beenden verloren.\n\nSoll das Textmodul trotzdem beendet werden ?"),
                   QStringLiteral("Textmodul beenden"), ui::Icon::Question, ui::Yes | ui::No,
                   ui::No) == ui::Yes;
}

void TTextStart::FormClose() {
    RundentabelleLoeschen();
}
