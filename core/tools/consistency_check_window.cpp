/*
 * Shows the result of the league check as a grid with one row per league and a numbered legend
 * below it. The button starts a run: all rows are first written with their expected values, then a
 * second pass enters the stored counts and colours them. Any mismatch sets one flag for the whole
 * run, which decides between the two closing messages. Header row, legend and row texts share one
 * column order and must be changed together.
 */
#include "core/tools/consistency_check_window.h"

#include "core/globals.h"
#include "platform/ui/ui.h"
#include "platform/widgets/grid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDatenTest::TDatenTest(QWidget* parent) : ui::Window(parent) {
    setWindowTitle(QStringLiteral("Überprüfung der Spielplan-, Tabellendatenbanken und Termindatenbanken"));
    setMinimumSize(900, 560);
    // It only reports and has no close button of its own: Esc closes it.
    setEscapeCloses(true);
    auto* l = new QVBoxLayout(this);
    btnStart = new QPushButton(QStringLiteral("Überprüfung starten"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    auto* oben = new QHBoxLayout();
    oben->addWidget(btnStart);
    oben->addStretch();
    l->addLayout(oben);

    Grid1 = new widgets::Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setColCount(11);
    Grid1->setRowCount(2);
    Grid1->setFixedRows(1);
    Grid1->setColor(ui::color(ui::clWhite));
    Grid1->setCell(0, 0, QStringLiteral("1"));
    Grid1->setCell(1, 0, QStringLiteral("Liga"));
    // The header shows bare column numbers because the legend below explains them as "Spalte 2" to
    // "Spalte 10".
    for (int c = 2; c <= 10; ++c) {
        Grid1->setCell(c, 0, QString::number(c));
        Grid1->setColWidth(c, 60);
    }
    // Column 0 carries the league's IDNr and is hidden by its zero width.
    Grid1->setColWidth(0, 0);
    Grid1->setColWidth(1, 200);
    l->addWidget(Grid1, 1);

    auto* legende = new QFormLayout();
    // Entry i describes grid column i + 2, so the order must follow the row texts set in
    // btnStartClick().
    const char* texte[] = {"Spielzeit",
                           "Anzahl Vereine",
                           "Anzahl Spieltage",
                           "erwartete Anzahl Spielplandatensätze",
                           "gespeicherte Anzahl Spielplandatensätze\r\nmuss Spalte 5 entsprechen",
                           "erwartete Anzahl Tabellendatensätze",
                           "gespeicherte Anzahl Tabellendatensätze\r\nmuss Spalte 7 entsprechen",
                           "gespeicherte Anzahl Termindatensätze\r\nmuss Spalte 4 entsprechen",
                           "Anzahl der Spiele pro Spieltag"};
    for (int i = 0; i < 9; ++i) {
        QString t = QString::fromUtf8(texte[i]);
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        legende->addRow(QStringLiteral("Spalte %1:").arg(i + 2), new QLabel(t, this));
    }
    l->addLayout(legende);

    connect(btnStart, &QPushButton::clicked, this, &TDatenTest::btnStartClick);
}

void TDatenTest::btnStartClick() {
    bool fehler = false;
    {
        // The inner block ends the Hourglass object's life before a message box opens.
        ui::Hourglass busy;
        // Back to the header and one blank row, with texts and colours of an earlier run removed.
        // If no league qualifies, this blank row is what remains.
        Grid1->setRowCount(2);
        Grid1->setRowTexts(1, {});
        for (int c = 0; c < Grid1->colCount(); ++c)
            Grid1->setCellColor(c, 1, QColor());
        const QList<datentest::PruefZeile> zeilen = datentest::pruefen();
        // One row more than leagues because of the header: 5 leagues need 6 rows, and league i
        // sits in row i + 1.
        if (!zeilen.isEmpty()) Grid1->setRowCount(int(zeilen.size()) + 1);
        for (int i = 0; i < zeilen.size(); ++i) {
            const datentest::PruefZeile& z = zeilen[i];
            const int r = i + 1;
            // Columns 6, 8, 9 and 10 stay empty in this pass; the expected values in 4, 5 and 7
            // must be in place before the comparison below reads them.
            Grid1->setRowTexts(r, {QString::number(z.IDNr), z.Bezeichnung, z.Spielzeit,
                                   QString::number(z.Vereine), QString::number(z.Spieltage),
                                   QString::number(z.SpieleErwartet), QString(),
                                   QString::number(z.TabellenErwartet), QString(), QString(), QString()});
            for (int c = 0; c < Grid1->colCount(); ++c)
                Grid1->setCellColor(c, r, QColor());
        }
        const QColor rot = ui::color(ui::clRed);
        const QColor weiss = ui::color(ui::clWhite);
        // Second pass: each league is scrolled into view while its stored counts are entered and
        // judged.
        for (int i = 0; i < zeilen.size(); ++i) {
            const datentest::PruefZeile& z = zeilen[i];
            const int r = i + 1;
            Grid1->scrollTo(Grid1->indexOf(1, r));
            // Compares the cell texts, not the numbers. That works because both cells are filled
            // through QString::number. For 18 clubs and 34 days column 5 holds "306"; a stored 305
            // in column 6 turns red and sets fehler.
            auto vergleich = [&](int col, int wert, int sollSpalte) {
                Grid1->setCell(col, r, QString::number(wert));
                const bool falsch = Grid1->cell(col, r) != Grid1->cell(sollSpalte, r);
                Grid1->setCellColor(col, r, falsch ? rot : weiss);
                fehler = fehler || falsch;
            };
            vergleich(6, z.Spiele, 5);
            vergleich(8, z.Tabellen, 7);
            vergleich(9, z.Termine, 4);
            // A faulty match day leaves the cell empty and red; the number of the day is not
            // shown. A league with zero match days gets neither "OK" nor a colour.
            if (z.FehlerSpieltag > 0) {
                Grid1->setCell(10, r, QString());
                Grid1->setCellColor(10, r, rot);
                fehler = true;
            } else if (z.Spieltage >= 1) {
                Grid1->setCell(10, r, QStringLiteral("OK"));
                Grid1->setCellColor(10, r, weiss);
            }
        }
        Grid1->scrollToTop();
    }
    // fehler covers all leagues of the run, so a single red cell is enough for the error message.
    // An empty league list leaves it false.
    if (fehler)
        ui::ask(QStringLiteral(
                    "In den Datenbanken wurde ein Fehler festgestellt.\n\nFühren Sie bitte sofort eine "
                    "Komplett-Datensicherung durch\nund senden Sie die Sicherungsdatei möglichst per "
                    "EMail-Anlage\nzur Überprüfung an die Fa. HALVERN."),
                QStringLiteral("Fehler in Datenbanken"), ui::Icon::Error, ui::Ok);
    else
        ui::ask(QStringLiteral("In den Datenbanken wurde kein Fehler festgestellt.\n\n"),
                QStringLiteral("Kein Fehler in Datenbanken"), ui::Icon::Information, ui::Ok);
}
