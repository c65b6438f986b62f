/*
 * Builds the standings window once, then lets its slots change the match day (m_tag), the view
 * (m_ansicht) or the colour box and redraw. Each redraw ends in anzeigen, which gets finished
 * lines from tabelle::TabelleLesen and copies them into a fixed set of row labels. The constructor
 * leaves the table empty: the first showing runs FormActivate, which fills the day list and draws
 * the latest day. The landscape prints follow neither the shown day nor the chosen view, and
 * closing the window removes the temporary table they leave behind.
 */
#include "results/views/standings_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/ui/ui.h"
#include "platform/widgets/labels.h"
#include "results/entry/entry_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using tabelle::Ansicht;

namespace {

// The number of rows built in advance. It also caps the copy loop in anzeigen, so a longer result
// is cut off instead of running past m_zeilen.
constexpr int kZeilen = 24;

// A letter or word beside the picture, or alone on a button without one.
ui::PictureButtonLook mitText(const QString& text, bool bild) {
    // The minimum size keeps a button that shows just one letter from shrinking to the width of
    // its text.
    return ui::PictureButtonLook()
        .labelled(text, bild ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly)
        .atLeast(QSize(32, 32));
}

// A 13 x 12 triangle on a transparent background.
QPixmap dreieck(const QColor& c, bool hoch) {
    QPixmap p(13, 12);
    // A new QPixmap has undefined content, so it must be cleared before painting; otherwise the
    // corners around the triangle would show garbage.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(c);
    const QPolygonF spitze = hoch ? QPolygonF{QPointF(6.5, 0), QPointF(13, 12), QPointF(0, 12)}
                                  : QPolygonF{QPointF(0, 0), QPointF(13, 0), QPointF(6.5, 12)};
    g.drawPolygon(spitze);
    return p;
}

// Makes one column label of a row, placed by hand and owned by the row through its parent. The
// translucent background lets the colour that anzeigen gives the row's panel show through.
QLabel* spalte(QWidget* zeile, int left, int width, Qt::Alignment align = Qt::AlignRight) {
    auto* l = new QLabel(zeile);
    l->setGeometry(left, 0, width, 15);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

} // namespace

// Creates all widgets first and calls FormCreate last, because FormCreate sets texts, positions
// and heights on the header labels and on PnlTabelle.
TErgTabTab::TErgTabTab(QWidget* parent) : ui::Window(parent) {
    setMinimumSize(800, 579);
    resize(800, 579);
    setHilfeKontext(this, 36);
    ui::setBackground(this, ui::kWindowColour);
    m_hoch = dreieck(QColor(0, 153, 0), true);
    m_runter = dreieck(QColor(255, 0, 0), false);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 4, 0, 4);
    lay->setSpacing(4);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 0, 6, 0);
    bar->setSpacing(2);
    btnDrucken = ui::pictureButton(this, ui::pic::Drucken, QStringLiteral("Tabelle drucken"));
    btnGesTab = ui::pictureButton(this, -1, QStringLiteral("aktuelle Tabelle - komplett - Querformat"), {},
                                  mitText(QStringLiteral("G"), false));
    btnHeimTab = ui::pictureButton(this, -1, QStringLiteral("aktuelle Heimtabelle - Querformat"), {},
                                   mitText(QStringLiteral("H"), false));
    btnAuswTab = ui::pictureButton(this, -1, QStringLiteral("aktuelle Auswärtstabelle - Querformat"), {},
                                   mitText(QStringLiteral("A"), false));
    btnEntwick = ui::pictureButton(this, ui::pic::Grafik, QStringLiteral("Tabellenentwicklung"));
    btnGesamt = ui::pictureButton(this, ui::pic::Tabelle, QStringLiteral("Gesamt-Tabelle"), {},
                                  mitText(QStringLiteral("Gesamt"), true));
    btnHeim = ui::pictureButton(this, ui::pic::Tabelle, QStringLiteral("Heim-Tabelle"), {},
                                mitText(QStringLiteral("Heim"), true));
    btnAusw = ui::pictureButton(this, ui::pic::Tabelle, QStringLiteral("Auswärts-Tabelle"), {},
                                mitText(QStringLiteral("Auswärts"), true));
    btnEwigeTabelle = ui::pictureButton(this, ui::pic::Ranglisten, QStringLiteral("Ewige Tabelle"));
    btnHilfe = ui::pictureButton(this, ui::pic::Hilfe, QStringLiteral("Hilfe"));
    btnEnde = ui::pictureButton(this, ui::pic::Beenden, QStringLiteral("beenden"));
    // The exclusive group keeps one of the three view buttons pressed at a time, so the bar shows
    // which view is on screen. The print buttons G, H and A stay outside it.
    auto* gruppe = new QButtonGroup(this);
    gruppe->setExclusive(true);
    for (QToolButton* b : {btnGesamt, btnHeim, btnAusw}) {
        b->setCheckable(true);
        gruppe->addButton(b);
    }
    btnGesamt->setChecked(true);
    // The order of this list is the order of the buttons from left to right. The loop below both
    // places and connects them, so a new button needs an entry here to appear in the bar and
    // react.
    const QList<QPair<QToolButton*, void (TErgTabTab::*)()>> knoepfe = {
        {btnDrucken, &TErgTabTab::btnDruckenClick},
        {btnGesTab, &TErgTabTab::btnGesTabClick},
        {btnHeimTab, &TErgTabTab::btnHeimTabClick},
        {btnAuswTab, &TErgTabTab::btnAuswTabClick},
        {btnEntwick, &TErgTabTab::btnEntwickClick},
        {btnGesamt, &TErgTabTab::btnGesamtClick},
        {btnHeim, &TErgTabTab::btnHeimClick},
        {btnAusw, &TErgTabTab::btnAuswClick},
        {btnEwigeTabelle, &TErgTabTab::btnEwigeTabelleClick},
        {btnHilfe, &TErgTabTab::btnHilfeClick},
        {btnEnde, &TErgTabTab::btnEndeClick}};
    for (const auto& [b, slot] : knoepfe) {
        bar->addWidget(b);
        // A gap after these two buttons separates the print group, the view group and the rest.
        if (b == btnEntwick || b == btnAusw) bar->addSpacing(12);
        connect(b, &QToolButton::clicked, this, slot);
    }
    bar->addStretch();
    lay->addLayout(bar);

    lblTitel = new QLabel(this);
    QFont fett = font();
    fett.setBold(true);
    fett.setPointSize(fett.pointSize() + 3);
    lblTitel->setFont(fett);
    lblTitel->setContentsMargins(20, 0, 0, 0);
    lay->addWidget(lblTitel);

    // The header strip over the columns.
    auto* kopf = new QWidget(this);
    kopf->setFixedSize(800, 18);
    // Right-aligned over the right edge of their column.
    auto kopfText = [&](const QString& text, int left, int width) {
        auto* l = new QLabel(text, kopf);
        l->setGeometry(left, 0, width, 18);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    kopfText(QStringLiteral("Spiele"), 340, 50);
    kopfText(QStringLiteral("Gew."), 410, 40);
    kopfText(QStringLiteral("Unent."), 450, 40);
    kopfText(QStringLiteral("Verl."), 490, 40);
    kopfText(QStringLiteral("Tore"), 560, 40);
    // Left empty here because the heading depends on the plan's rules, which FormCreate reads.
    lblDifferenz = kopfText(QString(), 650, 50);
    lblPunkte = kopfText(QStringLiteral("Punkte"), 708, 60);
    lblPunkte->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lay->addWidget(kopf);

    PnlTabelle = new QWidget(this);
    // The height is provisional; FormCreate sets the real one from the number of clubs.
    PnlTabelle->setFixedSize(800, 1);
    lay->addWidget(PnlTabelle);

    chkFarbe = new QCheckBox(QStringLiteral("Farben anzeigen"), this);
    chkFarbe->setChecked(true);
    chkFarbe->setContentsMargins(20, 0, 0, 0);
    // The clicked signal is sent for user clicks and not for setChecked, so the line above does
    // not start a redraw before the window is ready.
    connect(chkFarbe, &QCheckBox::clicked, this, &TErgTabTab::chkFarbeClick);
    auto* unten = new QHBoxLayout;
    unten->setContentsMargins(20, 0, 0, 0);
    unten->addWidget(chkFarbe);
    unten->addStretch();
    lay->addLayout(unten);
    lay->addStretch();

    // The floating match-day panel.
    auto* rahmen = new QFrame(this);
    rahmen->setFrameShape(QFrame::Panel);
    rahmen->setFrameShadow(QFrame::Raised);
    rahmen->setAutoFillBackground(true);
    Panel3 = rahmen;
    Panel3->setGeometry(540, 500, 240, 66);
    auto* titel = new widgets::Panel(QStringLiteral("Spieltag"), Panel3);
    titel->setColor(ui::color(ui::clNavy));
    titel->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    titel->setGeometry(2, 2, 236, 18);
    ui::attachPanelDrag(titel, Panel3);
    btnErsterSpTag = ui::pictureButton(Panel3, ui::pic::Erster, QStringLiteral("erster Spieltag"));
    btnSpTagZurueck = ui::pictureButton(Panel3, ui::pic::Zurueck, QStringLiteral("einen Spieltag zurück"));
    btnSpTagVor = ui::pictureButton(Panel3, ui::pic::Vor, QStringLiteral("einen Spieltag vor"));
    btnLetzterSpTag = ui::pictureButton(Panel3, ui::pic::Letzter, QStringLiteral("letzter Spieltag"));
    btnErsterSpTag->setGeometry(8, 26, 34, 34);
    btnSpTagZurueck->setGeometry(44, 26, 34, 34);
    SpTagCombo = new QComboBox(Panel3);
    SpTagCombo->setGeometry(84, 30, 70, 24);
    btnSpTagVor->setGeometry(160, 26, 34, 34);
    btnLetzterSpTag->setGeometry(196, 26, 34, 34);
    connect(btnErsterSpTag, &QToolButton::clicked, this, &TErgTabTab::btnErsterSpTagClick);
    connect(btnSpTagZurueck, &QToolButton::clicked, this, &TErgTabTab::btnSpTagZurueckClick);
    connect(btnSpTagVor, &QToolButton::clicked, this, &TErgTabTab::btnSpTagVorClick);
    connect(btnLetzterSpTag, &QToolButton::clicked, this, &TErgTabTab::btnLetzterSpTagClick);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. That is why
    // FormActivate and tagSetzen can move the list without causing a second redraw.
    connect(SpTagCombo, &QComboBox::activated, this, &TErgTabTab::SpTagComboChange);
    Panel3->raise();

    FormCreate();
}

// Fills m_zeilen so that the index equals the row number; entry 0 keeps its null pointers and must
// not be used. The left edges and widths here have to fit the header texts placed in the
// constructor.
void TErgTabTab::TabellenZeilenErzeugen() {
    m_zeilen.resize(kZeilen + 1);
    for (int i = 1; i <= kZeilen; ++i) {
        Zeile& z = m_zeilen[i];
        z.panel = new widgets::Panel(PnlTabelle);
        // Rows are 15 pixels high on a 16 pixel grid, which leaves a one pixel line between them.
        // Row 1 starts at 1, row 2 at 17, row 18 at 273.
        z.panel->setGeometry(0, 1 + (i - 1) * 16, 800, 15);
        z.panel->setColor(ui::color(tabelle::kGrund));
        z.platz = spalte(z.panel, 20, 30);
        z.platzVor = spalte(z.panel, 50, 20);
        z.pfeil = spalte(z.panel, 80, 16, Qt::AlignCenter);
        z.name = spalte(z.panel, 110, 210, Qt::AlignLeft);
        z.spiele = spalte(z.panel, 360, 30);
        z.gew = spalte(z.panel, 420, 30);
        z.unent = spalte(z.panel, 460, 30);
        z.verl = spalte(z.panel, 500, 30);
        z.tore = spalte(z.panel, 560, 40);
        z.gegen = spalte(z.panel, 600, 24);
        z.diff = spalte(z.panel, 660, 40);
        z.punkte = spalte(z.panel, 710, 40);
        z.minus = spalte(z.panel, 750, 24);
        // Visibility is settled here once from the number of clubs; anzeigen changes texts and
        // colours but does not show or hide rows.
        z.panel->setVisible(i <= AktVereine);
    }
}

// Takes over what depends on the loaded competition: rules, title, headings and table height. It
// runs once from the constructor, so a league loaded later would not be reflected in an open
// window.
void TErgTabTab::FormCreate() {
    m_aktiviert = false;
    m_regeln = {true, true};
    TabellenZeilenErzeugen();
    m_regeln = tabelle::RegelnLesen(AktPlanID);
    setWindowTitle(QStringLiteral("T A B E L L E  -  ") + AktStaffelname);
    // The rule decides between goal difference and goal quotient. With the quotient, the points
    // heading also moves 20 pixels to the right, from 708 to 728; its height in the strip stays
    // the same.
    if (m_regeln.differenz) {
        lblDifferenz->setText(QStringLiteral("Diff."));
        lblPunkte->move(708, lblPunkte->y());
    } else {
        lblDifferenz->setText(QStringLiteral("Quot."));
        lblPunkte->move(728, lblPunkte->y());
    }
    // Fits the row grid exactly: 18 clubs give 289 pixels, with row 18 ending at 288 and one pixel
    // left as the lower border.
    PnlTabelle->setFixedHeight(AktVereine * 16 + 1);
}

void TErgTabTab::firstShown() {
    FormActivate();
}

// Sets the starting state just once. Later calls return at once, so the day and view the user has
// chosen are kept.
void TErgTabTab::FormActivate() {
    if (m_aktiviert) return;
    SpTagCombo->clear();
    // Entry d sits at index d - 1; tagSetzen and SpTagComboChange rely on this. With no match day
    // the list stays empty and the index set below becomes -1, which means no selection.
    for (int d = 1; d <= LetzterErgSpieltag; ++d)
        SpTagCombo->addItem(QString::number(d));
    SpTagCombo->setCurrentIndex(SpTagCombo->count() - 1);
    m_tag = LetzterErgSpieltag;
    m_ansicht = Ansicht::Gesamt;
    TabelleAnzeigen();
    m_aktiviert = true;
}

// Draws view `a` for m_tag without touching m_ansicht. The title is set before the data is read,
// so it changes even when no lines come back.
void TErgTabTab::anzeigen(Ansicht a) {
    switch (a) {
    case Ansicht::Gesamt:
        lblTitel->setText(QStringLiteral("TABELLE - ") + QString::number(m_tag) +
                          QStringLiteral(".Spieltag"));
        break;
    case Ansicht::Heim:
        lblTitel->setText(QStringLiteral("HEIMTABELLE - ") + QString::number(m_tag) +
                          QStringLiteral(".Spieltag"));
        break;
    case Ansicht::Ausw:
        lblTitel->setText(QStringLiteral("AUSWÄRTSTABELLE - ") + QString::number(m_tag) +
                          QStringLiteral(".Spieltag"));
        break;
    }
    const tabelle::Anzeige d = tabelle::TabelleLesen(a, m_tag, m_regeln, chkFarbe->isChecked());
    // Nothing is stored yet: the user is told, and the rows keep what they showed before.
    if (d.keineTabellen) {
        ui::ask(
            QStringLiteral("Es wurden noch keine Tabellen gespeichert.\nDie Tabellenausgabe ist noch nicht "
                           "möglich!"),
            QStringLiteral("Tabellenausgabe"), ui::Icon::Error);
        return;
    }
    for (int k = 0; k < d.zeilen.size() && k < kZeilen; ++k) {
        const tabelle::Zeile& q = d.zeilen[k];
        Zeile& z = m_zeilen[k + 1];
        z.panel->setColor(ui::color(q.farbe));
        z.platz->setText(q.platz);
        z.platzVor->setText(q.platzVor);
        z.name->setText(q.name);
        z.spiele->setText(q.spiele);
        z.gew->setText(q.gew);
        z.unent->setText(q.unent);
        z.verl->setText(q.verl);
        z.tore->setText(q.tore);
        z.gegen->setText(q.gegen);
        z.diff->setText(q.diff);
        z.punkte->setText(q.punkte);
        z.minus->setText(q.minus);
        // The labels are reused for every day and view, so the case without an arrow must clear
        // explicitly; otherwise the arrow of the previous table would remain.
        switch (q.pfeil) {
        case tabelle::Pfeil::Hoch:
            z.pfeil->setPixmap(m_hoch);
            break;
        case tabelle::Pfeil::Runter:
            z.pfeil->setPixmap(m_runter);
            break;
        case tabelle::Pfeil::Kein:
            z.pfeil->clear();
            break;
        }
    }
}

// This and the next two methods draw one fixed view and leave m_ansicht alone. Called on their
// own, they last until the next aktuelleAnzeigen, which returns to the chosen view.
void TErgTabTab::TabelleAnzeigen() {
    anzeigen(Ansicht::Gesamt);
}
void TErgTabTab::HeimTabelleAnzeigen() {
    anzeigen(Ansicht::Heim);
}
void TErgTabTab::AuswTabelleAnzeigen() {
    anzeigen(Ansicht::Ausw);
}

void TErgTabTab::aktuelleAnzeigen() {
    anzeigen(m_ansicht);
}

// The common path of the four day buttons. It does not check the range: the callers make sure that
// tag lies between 1 and LetzterErgSpieltag. m_tag has to be set before the redraw, which reads
// it.
void TErgTabTab::tagSetzen(int tag) {
    m_tag = tag;
    SpTagCombo->setCurrentIndex(tag - 1);
    aktuelleAnzeigen();
}

// On day 1, or with no day at all, there is nothing earlier, so the click has no effect and no
// redraw takes place.
void TErgTabTab::btnErsterSpTagClick() {
    if (m_tag >= 2) tagSetzen(1);
}
void TErgTabTab::btnSpTagZurueckClick() {
    if (m_tag >= 2) tagSetzen(m_tag - 1);
}
// With LetzterErgSpieltag at 17, day 16 moves on to 17 and day 17 stays.
void TErgTabTab::btnSpTagVorClick() {
    if (m_tag < LetzterErgSpieltag) tagSetzen(m_tag + 1);
}
void TErgTabTab::btnLetzterSpTagClick() {
    if (m_tag < LetzterErgSpieltag) tagSetzen(LetzterErgSpieltag);
}

// The list already shows the new day, so just m_tag is brought into line: index 0 is day 1.
void TErgTabTab::SpTagComboChange() {
    m_tag = SpTagCombo->currentIndex() + 1;
    aktuelleAnzeigen();
}

// The box's state is not stored separately; anzeigen asks for it at each redraw.
void TErgTabTab::chkFarbeClick() {
    aktuelleAnzeigen();
}

// Setting the button as well keeps it in step when the slot is called directly and not by a click.
// m_ansicht must be recorded so that later day changes stay in this view.
void TErgTabTab::btnGesamtClick() {
    btnGesamt->setChecked(true);
    m_ansicht = Ansicht::Gesamt;
    TabelleAnzeigen();
}
void TErgTabTab::btnHeimClick() {
    btnHeim->setChecked(true);
    m_ansicht = Ansicht::Heim;
    HeimTabelleAnzeigen();
}
void TErgTabTab::btnAuswClick() {
    btnAusw->setChecked(true);
    m_ansicht = Ansicht::Ausw;
    AuswTabelleAnzeigen();
}

// The kind comes from the print button and not from m_ansicht, and the table printed is that of
// LetzterErgSpieltag even while an earlier day is shown. The result can be ignored, since
// Querformat reports a refusal itself.
void TErgTabTab::TabelleDrucken(Ansicht kind) {
    m_druckArt = QChar::fromLatin1(char(kind));
    tabelle::Querformat(ui::asker(), kind, m_regeln, this);
}

void TErgTabTab::btnGesTabClick() {
    TabelleDrucken(Ansicht::Gesamt);
}
void TErgTabTab::btnHeimTabClick() {
    TabelleDrucken(Ansicht::Heim);
}
void TErgTabTab::btnAuswTabClick() {
    TabelleDrucken(Ansicht::Ausw);
}

void TErgTabTab::btnDruckenClick() {
    // The window is requested by its kind name, so its class need not be known here.
    ui::runWindow(QStringLiteral("TErgTabDruck"), this);
}
void TErgTabTab::btnEntwickClick() {
    ui::runWindow(QStringLiteral("TErgTabEntwick"), this);
}
void TErgTabTab::btnEwigeTabelleClick() {
    ui::runWindow(QStringLiteral("TErgTabEwig"), this);
}
void TErgTabTab::btnHilfeClick() {
    HilfeAnzeigen(35);
}
void TErgTabTab::btnEndeClick() {
    close();
}

// Runs on closing whether or not anything was printed; TempTabLoeschen copes with a table that
// does not exist. Closing is never refused.
bool TErgTabTab::FormCloseQuery() {
    tabelle::TempTabLoeschen();
    return true;
}
