/*
 * Shows the goals of one club in a six-column grid and prints the selection on display. The
 * constructor builds the widgets and ends with FormCreate, which takes plan, club and season from
 * torliste::uebergabe() and the league name from AktStaffelname, so both must be set before the
 * window is created. Each of the three selection buttons sets the heading, remembers its selection
 * for the print and reloads the grid through ToreAnzeigen. The print reads its texts back from the
 * heading labels.
 */
#include "matchreports/goalstats/goal_list_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/ui/ui.h"
#include "platform/widgets/grid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace torliste;

namespace {

// The text under the picture, which is the hint too.
ui::PictureButtonLook unterBild(const QString& text) {
    // Only the width has a lower limit, which gives short and long captions buttons of similar
    // size; the height of 0 sets no limit.
    return ui::PictureButtonLook()
        .labelled(text, Qt::ToolButtonTextUnderIcon)
        .focused(Qt::TabFocus)
        .atLeast(QSize(86, 0));
}

// A sunken, bold heading field. The parent owns the label, so the pointers kept in the window are
// never deleted by hand.
QLabel* tafel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMargin(4);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TTorStatTore::TTorStatTore(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("TorStatTore"));
    setWindowTitle(QStringLiteral("Tore"));
    setMinimumSize(800, 579);
    setHilfeKontext(this, 55);
    ui::setBackground(this, ui::kWindowColour);

    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    btnAlleTore = ui::pictureButton(this, ui::pic::Tore, QStringLiteral("alle Tore"),
                                    QStringLiteral("btnAlleTore"), unterBild(QStringLiteral("alle Tore")));
    btnHeimTore = ui::pictureButton(this, ui::pic::Ergebnisse, QStringLiteral("Heim-Tore"),
                                    QStringLiteral("btnHeimTore"), unterBild(QStringLiteral("Heim-Tore")));
    btnAuswTore =
        ui::pictureButton(this, ui::pic::SonstigeSpiele, QStringLiteral("Auswärts-Tore"),
                          QStringLiteral("btnAuswTore"), unterBild(QStringLiteral("Auswärts-Tore")));
    btnDruck = ui::pictureButton(this, ui::pic::Drucken, QStringLiteral("drucken"),
                                 QStringLiteral("btnDruck"), unterBild(QStringLiteral("drucken")));
    btnHilfe = ui::pictureButton(this, ui::pic::Hilfe, QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"),
                                 unterBild(QStringLiteral("Hilfe")));
    btnBeenden = ui::pictureButton(this, ui::pic::Beenden, QStringLiteral("beenden"),
                                   QStringLiteral("btnBeenden"), unterBild(QStringLiteral("beenden")));
    for (QToolButton* b : {btnAlleTore, btnHeimTore, btnAuswTore, btnDruck})
        leiste->addWidget(b);
    leiste->addStretch(1);
    leiste->addWidget(btnHilfe);
    leiste->addWidget(btnBeenden);
    haupt->addLayout(leiste);

    auto* kopf = new QHBoxLayout;
    lblTore = tafel(QStringLiteral("lblTore"), this);
    lblVerein = tafel(QStringLiteral("lblVerein"), this);
    lblStaffel = tafel(QStringLiteral("lblStaffel"), this);
    lblSaison = tafel(QStringLiteral("lblSaison"), this);
    kopf->addWidget(lblTore, 1);
    kopf->addWidget(lblVerein, 2);
    kopf->addWidget(lblStaffel, 2);
    kopf->addWidget(lblSaison, 1);
    haupt->addLayout(kopf);

    G = new widgets::Grid(this);
    G->setObjectName(QStringLiteral("G"));
    G->setColCount(6);
    // One fixed heading row plus one data row is the smallest grid used here; ToreAnzeigen keeps
    // to the same minimum.
    G->setRowCount(2);
    G->setFixedRows(1);
    G->setRowSelect(true);
    // Same order as the texts from torliste::Texte; a new column has to be added in both places,
    // in the widths below and in the column counts.
    const QStringList kopfzeile{QStringLiteral("Spieltag"),   QStringLiteral("Heim"),
                                QStringLiteral("Auswärts"),   QStringLiteral("Minute"),
                                QStringLiteral("Torschütze"), QStringLiteral("Torart")};
    G->setRowTexts(0, kopfzeile);
    const int breiten[] = {60, 180, 180, 60, 180, 90};
    for (int c = 0; c < 6; ++c)
        G->setColWidth(c, breiten[c]);
    G->setColAlignment(0, Qt::AlignCenter);
    G->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    haupt->addWidget(G, 1);

    connect(btnAlleTore, &QToolButton::clicked, this, &TTorStatTore::btnAlleToreClick);
    connect(btnHeimTore, &QToolButton::clicked, this, &TTorStatTore::btnHeimToreClick);
    connect(btnAuswTore, &QToolButton::clicked, this, &TTorStatTore::btnAuswToreClick);
    connect(btnDruck, &QToolButton::clicked, this, &TTorStatTore::btnDruckClick);
    connect(btnHilfe, &QToolButton::clicked, this, &TTorStatTore::btnHilfeClick);
    connect(btnBeenden, &QToolButton::clicked, this, &TTorStatTore::btnBeendenClick);

    // Must stay last: it writes to the labels and the grid created above.
    FormCreate();
}

// Copies the handover into members, so later changes to the shared variable do not affect an open
// window. A club number that is not numeric text becomes 0. The closing call loads the list with
// all goals.
void TTorStatTore::FormCreate() {
    const Uebergabe& u = uebergabe();
    m_planId = u.planId;
    m_staffNr = u.staffNr.toInt();
    lblSaison->setText(QStringLiteral("Spielzeit: ") + u.spielzeit);
    lblStaffel->setText(AktStaffelname);
    lblVerein->setText(u.verein);
    btnAlleToreClick();
}

// Without a valid plan no query is run and the list stays empty. Row 0 holds the headings, so row
// r shows goal r - 1: three goals give four rows, no goals give two.
void TTorStatTore::ToreAnzeigen(int anzeige) {
    const QVector<Tor> tore = m_planId > 0 ? ToreLesen(m_planId, m_staffNr, anzeige) : QVector<Tor>();
    G->setRowCount(std::max<int>(2, tore.size() + 1));
    // Rows without a goal get six empty texts; otherwise the single row kept for an empty list
    // would still show a goal of the previous selection.
    for (int r = 1; r < G->rowCount(); ++r)
        G->setRowTexts(r, r - 1 < tore.size() ? Texte(tore[r - 1]) : QStringList(6, QString()));
}

// Heading, print selection and grid are changed together, here and in the two handlers below, so
// that the print matches what is on the screen.
void TTorStatTore::btnAlleToreClick() {
    lblTore->setText(QStringLiteral("alle Tore"));
    m_druckAuswahl = Alle;
    ToreAnzeigen(Alle);
}

void TTorStatTore::btnHeimToreClick() {
    lblTore->setText(QStringLiteral("Heim-Tore"));
    m_druckAuswahl = Heim;
    ToreAnzeigen(Heim);
}

void TTorStatTore::btnAuswToreClick() {
    lblTore->setText(QStringLiteral("Auswärts-Tore"));
    m_druckAuswahl = Auswaerts;
    ToreAnzeigen(Auswaerts);
}

void TTorStatTore::btnDruckClick() {
    DruckAngaben a;
    a.planId = m_planId;
    a.staffNr = m_staffNr;
    a.anzeige = m_druckAuswahl;
    // The season label already carries its "Spielzeit: " prefix, so the report gets league name, "
    // - ", prefix and season in one text.
    a.liga = lblStaffel->text() + QStringLiteral(" - ") + lblSaison->text();
    a.verein = lblVerein->text();
    // The report belongs to this window, and the asker lets Drucken show its own message when the
    // template cannot be opened.
    Drucken(ui::asker(), a, this);
}

void TTorStatTore::btnHilfeClick() {
    HilfeAnzeigen(55);
}

void TTorStatTore::btnBeendenClick() {
    close();
}
