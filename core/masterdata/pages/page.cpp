/*
 * Gives the master-data pages their default behaviour: a heading above an empty body, plain table
 * calls for storing, inserting and closing, and delete texts picked by page number. A page that
 * wants an overview panel has UeberblickBauen build it once. After that a search or a clicked row
 * only moves the table, and the grid selection follows through the model's currentRowChanged.
 * Table, panel and model may each be null, so the methods test the pointers they use.
 */
#include "core/masterdata/pages/page.h"

#include "core/masterdata/data_module.h"
#include "core/masterdata/masterdata_window.h"
#include "platform/db/table.h"
#include "platform/db/table_model.h"
#include "platform/ui/hints.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

StammPage::StammPage(TStammStart* editor, TStammDatMod* dm, int seite, db::Table* table,
                     const QString& heading)
    : QWidget(nullptr), m_editor(editor), m_dm(dm), m_seite(seite), m_table(table) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_heading = new QLabel(heading, this);
    m_heading->setObjectName(QStringLiteral("Ueberschrift"));
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setFrameShape(QFrame::Panel);
    m_heading->setFrameShadow(QFrame::Raised);
    QFont f = m_heading->font();
    f.setBold(true);
    // The size grows from the inherited font, so a 9 point default gives a 13 point heading.
    f.setPointSize(f.pointSize() + 4);
    m_heading->setFont(f);
    l->addWidget(m_heading);
    m_body = new QWidget(this);
    // With stretch 1 against the heading's 0, the body takes the spare height of the page.
    l->addWidget(m_body, 1);
}

QString StammPage::neuHint() const {
    return QStringLiteral("neuer Datensatz");
}

int StammPage::anzahl() const {
    // A missing or closed table counts as 0 rather than -1, because -1 would leave the status
    // panel empty.
    return m_table && m_table->isOpen() ? m_table->recordCount() : 0;
}

void StammPage::Speichern() {
    // Only these two states hold a pending row; in any other state the call does nothing, so
    // callers need not check first.
    if (m_table && (m_table->state() == db::Table::Insert || m_table->state() == db::Table::Edit))
        m_table->post();
}

void StammPage::Neu() {
    if (m_table) m_table->append();
}

void StammPage::Schliessen() {
    if (!m_table) return;
    m_table->close();
}

QString StammPage::loeschText() const {
    // Pages 1 to 4 warn of data loss and page 5 has its own short question; any other number gets
    // the neutral one.
    switch (m_seite) {
    case 1:
        return QStringLiteral(
            "Vereine sollten Sie nur löschen, wenn Sie ganz sicher sind, daß der Verein noch nicht  in einer "
            " Staffel "
            "eingesetzt wurde. Sollten Sie den Verein dennoch löschen, ist ein Datenverlust nicht "
            "auszuschließen.\n"
            "Im Zweifelsfall ist es besser, die Markierung im Feld VEREIN AKTIV zu entfernen und die Daten "
            "beizubehalten!\n\nSoll der Verein gelöscht werden?");
    case 2:
        return QStringLiteral(
            "Spieler sollten Sie nur löschen, wenn Sie ganz sicher, daß der Spieler noch nicht in "
            "einer Staffel eingesetzt wurde,\nandernfalls sollten Sie besser die Markierung im Feld "
            "SPIELER AKTIV entfernen!\nBeim Löschen eines Spielers ist ein Datenverlust nicht "
            "auszuschließen!\n\nSoll der Spieler wirklich gelöscht werden ?");
    case 3:
        return QStringLiteral(
            "Schiedsrichter sollten Sie nur löschen, wenn Sie ganz sicher, daß der Schiedsrichter "
            "noch nicht in einer Staffel eingesetzt wurde.\nBeim Löschen eines Schiedsrichters ist "
            "ein Datenverlust nicht auszuschließen!\n\nSoll der Schiedsrichter wirklich gelöscht "
            "werden ?");
    case 4:
        return QStringLiteral(
            "Plätze sollten Sie nur löschen, wenn Sie ganz sicher, daß der Platz noch nicht in "
            "einer Staffel benutzt wurde.\nBeim Löschen eines Platzes ist ein Datenverlust nicht "
            "auszuschließen!\n\nSoll der Platz wirklich gelöscht werden ?");
    case 5:
        return QStringLiteral("Soll die Adresse wirklich gelöscht werden ?");
    default:
        return QStringLiteral("Soll der Datensatz wirklich gelöscht werden ?");
    }
}

QString StammPage::loeschCaption() const {
    // The cases go further than in loeschText: pages 6 and 7 have a caption of their own but share
    // the neutral question. Page 9, the kick-off schemes, ends in the default and is titled as a
    // category.
    switch (m_seite) {
    case 1:
        return QStringLiteral("Verein löschen");
    case 2:
        return QStringLiteral("Spieler löschen");
    case 3:
        return QStringLiteral("Schiedsrichter löschen");
    case 4:
        return QStringLiteral("Platz löschen");
    case 5:
        return QStringLiteral("Adresse löschen");
    case 6:
        return QStringLiteral("Verband löschen");
    case 7:
        return QStringLiteral("Kreis löschen");
    default:
        return QStringLiteral("Kategorie löschen");
    }
}

// The panel is a child of the page but in none of its layouts, so it floats over the body at a
// fixed place. A second call would build another panel and leave the first one behind.
void StammPage::UeberblickBauen(int left, int width, const QList<Spalte>& spalten) {
    m_ueberLeft = left;
    Ueberblick = new QFrame(this);
    Ueberblick->setObjectName(QStringLiteral("Ueberblick"));
    static_cast<QFrame*>(Ueberblick)->setFrameShape(QFrame::Panel);
    Ueberblick->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(Ueberblick);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("suchen"), Ueberblick));
    edSuchen = new QLineEdit(Ueberblick);
    edSuchen->setObjectName(QStringLiteral("edSuchen"));
    top->addWidget(edSuchen, 1);
    auto* zu = new QPushButton(QStringLiteral("X"), Ueberblick);
    zu->setObjectName(QStringLiteral("btnUeberZu"));
    zu->setFocusPolicy(Qt::NoFocus);
    ui::setHint(zu, QStringLiteral("schließen"));
    zu->setFixedWidth(zu->fontMetrics().horizontalAdvance(QStringLiteral("X")) +
                      16); // room for the search box
    top->addWidget(zu);
    l->addLayout(top);
    UeberGrid = new QTableView(Ueberblick);
    UeberGrid->setObjectName(QStringLiteral("UeberGrid"));
    UeberGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    UeberGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    UeberGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    UeberGrid->verticalHeader()->hide();
    UeberGrid->horizontalHeader()->setStretchLastSection(true); // the last column fills the panel
    l->addWidget(UeberGrid, 1);
    if (m_table) {
        QStringList fields, titles;
        for (const Spalte& s : spalten) {
            fields << s.feld;
            titles << s.titel;
        }
        m_gridModel = new db::TableModel(m_table, fields, Ueberblick);
        m_gridModel->setFields(fields, titles);
        UeberGrid->setModel(m_gridModel);
        // A width of 0 keeps the grid's default column width.
        for (int i = 0; i < spalten.size(); ++i)
            if (spalten[i].breite > 0) UeberGrid->setColumnWidth(i, spalten[i].breite);
        // This is the way from table to grid. selectRow does not emit clicked, so it cannot lead
        // back into GridClick; a negative row leaves the selection as it is.
        connect(m_gridModel, &db::TableModel::currentRowChanged, this, [this](int row) {
            if (row >= 0) UeberGrid->selectRow(row);
        });
    }
    Ueberblick->setGeometry(left, 0, width, 421);
    Ueberblick->hide();
    connect(zu, &QPushButton::clicked, Ueberblick, &QWidget::hide);
    connect(edSuchen, &QLineEdit::textChanged, this, &StammPage::SuchenChange);
    // GridClick is virtual, so the lambda reaches a page's override, as does the member pointer to
    // SuchenChange above.
    connect(UeberGrid, &QTableView::clicked, this, [this](const QModelIndex& i) { GridClick(i.row()); });
    connect(UeberGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        GridClick(i.row());
        Ueberblick->hide();
    });
}

void StammPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (Ueberblick) Ueberblick->raise();
}

void StammPage::UeberClick() {
    if (!Ueberblick) return;
    Ueberblick->setVisible(!Ueberblick->isVisible());
    if (Ueberblick->isVisible()) {
        Ueberblick->raise();
        // Selecting again on showing makes the panel open on the table's current row.
        if (m_gridModel && m_gridModel->currentRow() >= 0) UeberGrid->selectRow(m_gridModel->currentRow());
    }
}

void StammPage::SuchenChange(const QString& text) {
    // The search compares with the key of the current index, so without an index there is nothing
    // to look in.
    if (!m_table || m_table->indexFields().isEmpty()) return;
    m_table->findNearest({text});
}

void StammPage::GridClick(int row) {
    if (!m_table || row < 0) return;
    // The grid row is used directly as table position, which holds only while the grid shows
    // m_table itself. A page that puts another model into the grid must override this, as
    // SpielerSeite does.
    m_table->moveTo(row);
}
