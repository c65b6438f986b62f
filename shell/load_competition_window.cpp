/*
 * Lets the user pick a stored league or cup round by season and makes it the loaded competition.
 * The global LadeModus decides between the two kinds; it must be set before the window is
 * constructed and stay the same while it is open, because each refill of the grid reads it again.
 * The constructor fills the seasons, gridFuellen lists the plans of the chosen one, and a hidden
 * column carries each plan's number. StaffelLaden reads that number from the current row, hands it
 * to planLaden and closes the window if the loading succeeded.
 */
#include "shell/load_competition_window.h"

#include "core/competition/competition_loader.h"
#include "core/competition/plan_lists.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/init.h"
#include "core/settings/settings.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/ui/prompt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

// Loading treats every plan but a league as a cup round, so the cup mode lists a plan without kind.
planlisten::Plaene plaeneDesModus(QChar modus) {
    return modus == QLatin1Char('S') ? planlisten::Plaene::NurLigen : planlisten::Plaene::NurPokale;
}

} // namespace

QStringList ladeSpielzeiten(QChar modus) {
    // The plans without a season are listed under an empty one.
    return planlisten::Spielzeiten({.plaene = plaeneDesModus(modus), .mitLeerer = true});
}

// Archiv needs its own NULL test, as a comparison of NULL with 0 is not true in SQL and such plans
// would drop out of the list. SpielzeitBedingung receives `params` along with the season, so the
// SQL text must be complete before the query is given the parameters.
QList<PlanZeile> ladePlaene(QChar modus, const QString& spielzeit) {
    QVariantList params;
    const QString sql = QStringLiteral("SELECT Bezeichnung, Vereine, Spieltage, IDNr FROM PlanID WHERE "
                                       "(Archiv = 0 OR Archiv IS NULL) AND %1 AND %2 ORDER BY Bezeichnung")
                            .arg(planlisten::ArtBedingung(plaeneDesModus(modus)),
                                 planlisten::SpielzeitBedingung(spielzeit, params));
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}}, sql, params);
    q.open();
    QList<PlanZeile> rows;
    for (q.first(); !q.eof(); q.next())
        rows << PlanZeile{q.asString(QStringLiteral("Bezeichnung")), q.asInt(QStringLiteral("Vereine")),
                          q.asInt(QStringLiteral("Spieltage")), q.asInt(QStringLiteral("IDNr"))};
    return rows;
}

// The noted standings are caught up after the plan has been loaded; a plan that could not be
// loaded leaves them waiting. The result tells about the loading alone.
bool planLaden(int planId) {
    if (!StaffelLaden(planId, {.initialisieren = true})) return false;
    // Changes saved whose standings a crash kept from being computed.
    vorgemerkteNachholen();
    return true;
}

} // namespace shell

TFrmStaffelLaden::TFrmStaffelLaden(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("FrmStaffelLaden"));
    setMinimumSize(420, 330);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("Spielzeit"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(120);
    top->addWidget(lbl);
    top->addWidget(ComboBox1);
    top->addStretch(1);
    layout->addLayout(top);

    // Columns 0 to 2 show name, clubs and match days. Column 3 is hidden and holds the plan
    // number, which StaffelLaden and the search for the loaded plan read back as text.
    G = new QTableWidget(0, 4, this);
    G->setObjectName(QStringLiteral("G"));
    G->horizontalHeader()->hide();
    G->verticalHeader()->hide();
    G->setSelectionBehavior(QAbstractItemView::SelectRows);
    G->setSelectionMode(QAbstractItemView::SingleSelection);
    G->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G->setColumnWidth(0, 264);
    G->setColumnWidth(1, 58);
    G->setColumnWidth(2, 58);
    G->setColumnHidden(3, true);
    layout->addWidget(G, 1);

    auto* buttons = new QHBoxLayout;
    btnLaden = new QPushButton(QStringLiteral("laden"), this);
    btnLaden->setObjectName(QStringLiteral("btnLaden"));
    btnLaden->setEnabled(false);
    btnSchliessen = new QPushButton(QStringLiteral("schließen"), this);
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));
    buttons->addStretch(1);
    buttons->addWidget(btnLaden);
    buttons->addWidget(btnSchliessen);
    layout->addLayout(buttons);

    connect(btnLaden, &QPushButton::clicked, this, &TFrmStaffelLaden::StaffelLaden);
    connect(btnSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    // activated() reports a choice by the user, not the filling by code, so the constructor has to
    // call gridFuellen itself.
    connect(ComboBox1, &QComboBox::activated, this, &TFrmStaffelLaden::ComboBox1Change);
    // A click only highlights the row: the competition is loaded by "laden" or a double-click,
    // so that closing the window leaves the loaded one as it was.
    connect(G, &QTableWidget::cellDoubleClicked, this, &TFrmStaffelLaden::StaffelLaden);

    m_art = LadeModus == QLatin1Char('S') ? QStringLiteral("Liga") : QStringLiteral("Pokalrunde");
    setWindowTitle(LadeModus == QLatin1Char('S') ? QStringLiteral("Liga laden") : QStringLiteral("Pokalrunde laden"));

    const QStringList seasons = shell::ladeSpielzeiten(LadeModus);
    // Without seasons the box stays empty, which is how firstShown knows that it has to tell the
    // user.
    if (seasons.isEmpty()) {
        G->setEnabled(false);
        btnLaden->setEnabled(false);
        return;
    }
    ComboBox1->addItems(seasons);
    ComboBox1->setCurrentIndex(0);
    btnLaden->setEnabled(true);
    gridFuellen();
    // gridFuellen has highlighted the first row; this moves the highlight to the loaded plan if
    // the first season contains it. Otherwise the first row stays chosen.
    if (G->rowCount() > 0 && AktPlanID > 0) {
        for (int r = 0; r < G->rowCount(); ++r)
            if (G->item(r, 3) && G->item(r, 3)->text().toInt() == AktPlanID) {
                G->selectRow(r);
                // The current cell matters as well as the selection, since StaffelLaden goes by
                // currentRow().
                G->setCurrentCell(r, 0);
                break;
            }
    }
}

// The message waits for the first showing so that it does not appear from within the constructor.
// For a league it reads "Keine Liga gespeichert !".
void TFrmStaffelLaden::firstShown() {
    if (ComboBox1->count() == 0)
        ui::ask(QStringLiteral("Keine ") + m_art + QStringLiteral(" gespeichert !"), m_art + QStringLiteral(" laden"),
                ui::Icon::Error, ui::Ok);
}

// Replaces all rows by the plans of the season in the box. The table owns the items: clearContents
// deletes the old ones and setItem takes over the new ones. A season without plans leaves no
// current row, and StaffelLaden then does nothing.
void TFrmStaffelLaden::gridFuellen() {
    const QList<shell::PlanZeile> rows = shell::ladePlaene(LadeModus, ComboBox1->currentText());
    G->clearContents();
    G->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        G->setItem(r, 0, new QTableWidgetItem(rows[r].Bezeichnung));
        G->setItem(r, 1, new QTableWidgetItem(QString::number(rows[r].Vereine)));
        G->setItem(r, 2, new QTableWidgetItem(QString::number(rows[r].Spieltage)));
        G->setItem(r, 3, new QTableWidgetItem(QString::number(rows[r].IDNr)));
    }
    if (!rows.isEmpty()) {
        G->setCurrentCell(0, 0);
        G->selectRow(0);
    }
}

void TFrmStaffelLaden::ComboBox1Change() { gridFuellen(); }

void TFrmStaffelLaden::StaffelLaden() {
    // The highlighted row is what the user sees chosen, also when it was never clicked.
    const int r = G->currentRow();
    if (r < 0 || !G->item(r, 3))
        return;
    // toInt() gives 0 for text that is no number, so the check below catches that as well as an
    // invalid plan number.
    const int planId = G->item(r, 3)->text().toInt();
    if (planId <= 0) return;
    if (!shell::planLaden(planId)) {
        // The plan may have been deleted since the grid was filled. The window stays open so that
        // another one can be chosen.
        ui::ask(QStringLiteral("Die gewählte ") + m_art + QStringLiteral(" ist nicht mehr vorhanden."),
                m_art + QStringLiteral(" laden"), ui::Icon::Error, ui::Ok);
        return;
    }
    accept();
}
