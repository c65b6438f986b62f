/*
 * Runs the window for backing up, restoring and compacting the tables: it holds the controls and
 * the user's choices, while the functions in sicherung do the file work. For a backup, the chosen
 * drive and kind together form m_ziel, and the kind fills m_liste; the run then hands both to the
 * archive component. For a restore, the folder browser keeps m_ordner, and the selected archive is
 * read from there. BackupFile1 serves both directions, so m_modusBackup has to be set before a run
 * starts, because needDisk() picks its question by it. Long work is bracketed by arbeit(true) and
 * arbeit(false).
 */
#include "core/backup/backup_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "platform/db/connection.h"
#include "platform/db/table_files.h"
#include "platform/sys/program_folder.h"
#include "platform/text/file_names.h"
#include "platform/ui/ui.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using sicherung::Art;

namespace {

// The compaction grid's marker column, after "Datenbank", "vorher", "nachher", "Differenz".
constexpr int kMarke = 4;

// An empty path stays empty instead of turning into "/", which would name a root folder. "D:/Alt"
// becomes "D:/Alt/", and a path that already ends in a slash is returned unchanged.
QString withSlash(QString s) {
    if (!s.isEmpty() && !s.endsWith(QLatin1Char('/'))) s += QLatin1Char('/');
    return s;
}

// The parent owns the button, so the caller keeps only a plain pointer. The object name repeats
// the member's name, which lets the control be found by name.
QToolButton* pictureButton(QWidget* parent, const char* name, int picture, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(ui::buttonIcon(picture));
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    ui::setHint(b, hint);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The size is scaled from the label's own font, so headings follow the application font: 10 points
// become 13.
QLabel* title(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    l->setFont(f);
    return l;
}

// Replaces the whole style sheet of the button, so any other style set on it is lost. `bold`
// counts only together with `red`; the black state is always in normal weight.
void colourCaption(QPushButton* b, bool red, bool bold = false) {
    b->setStyleSheet(
        red ? QStringLiteral("color: red;%1").arg(bold ? QStringLiteral(" font-weight: bold;") : QString())
            : QStringLiteral("color: black;"));
}

// With ItemIsEnabled as its only flag, the cell is drawn normally but can be neither selected nor
// edited. The grid takes ownership once the item is set.
QTableWidgetItem* cell(const QString& text) {
    auto* i = new QTableWidgetItem(text);
    i->setFlags(Qt::ItemIsEnabled);
    return i;
}

// The folder shown for a drive in the restore lists: its backup folder when that exists.
QString startOrdner(QChar letter) {
    // zielOrdner() only computes a path, so the folder may not exist yet on a drive that has never
    // held a backup. In that case the drive's root is shown, and an unknown letter gives an empty
    // string.
    const QString z = sicherung::zielOrdner(letter);
    if (!z.isEmpty() && QFileInfo(z).isDir()) return z;
    const auto v = sys::volumeByLetter(letter);
    return v ? v->root : QString();
}

} // namespace

// The controls are built first, then the signals and the archive handlers are connected, and
// FormCreate() comes last because it already fills the lists, labels and grid. Child widgets are
// owned through their Qt parents.
TSicherStart::TSicherStart(QWidget* parent) : ui::Window(parent) {
    setHilfeKontext(this, 65);
    setObjectName(QStringLiteral("SicherStart"));
    setWindowTitle(QStringLiteral("ZELTRA 6 - Daten sichern / komprimieren"));
    setMinimumSize(640, 520);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    sbBeenden = pictureButton(this, "sbBeenden", ui::pic::Beenden, QStringLiteral("beenden"));
    sbHilfe = pictureButton(this, "sbHilfe", ui::pic::Hilfe, QStringLiteral("Hilfe"));
    sbKomprimieren =
        pictureButton(this, "sbKomprimieren", ui::pic::Komprimieren, QStringLiteral("Daten komprimieren"));
    sbSichern = pictureButton(this, "sbSichern", ui::pic::Sichern, QStringLiteral("Daten sichern"));
    sbWiederherstellen = pictureButton(this, "sbWiederherstellen", ui::pic::Wiederherstellen,
                                       QStringLiteral("Daten wiederherstellen"));
    sbLoeschen =
        pictureButton(this, "sbLoeschen", ui::pic::Loeschen, QStringLiteral("Sicherungsdatei löschen"));
    for (QToolButton* b : {sbBeenden, sbHilfe, sbKomprimieren, sbSichern, sbWiederherstellen, sbLoeschen})
        top->addWidget(b);
    top->addStretch(1);
    layout->addLayout(top);

    Seiten = new QStackedWidget(this);
    Seiten->setObjectName(QStringLiteral("Seiten"));
    layout->addWidget(Seiten, 1);

    // Backup page.
    pageSichern = new QWidget(Seiten);
    pageSichern->setObjectName(QStringLiteral("pageSichern"));
    {
        auto* l = new QVBoxLayout(pageSichern);
        l->addWidget(title(pageSichern, QStringLiteral("Datensicherung")));
        auto* kinds = new QHBoxLayout;
        btnKomplett =
            button(pageSichern, "btnKomplett", QStringLiteral("Komplettsicherung (Stamm- und Staffeldaten)"));
        btnStamm = button(pageSichern, "btnStamm", QStringLiteral("Stammdaten"));
        btnStaffel = button(pageSichern, "btnStaffel", QStringLiteral("Staffeldaten"));
        kinds->addWidget(btnKomplett);
        kinds->addWidget(btnStamm);
        kinds->addWidget(btnStaffel);
        l->addLayout(kinds);
        lblBeschreibung = new QLabel(pageSichern);
        lblBeschreibung->setObjectName(QStringLiteral("lblBeschreibung"));
        lblBeschreibung->setWordWrap(true);
        lblBeschreibung->setStyleSheet(QStringLiteral("color: red;"));
        l->addWidget(lblBeschreibung);
        l->addWidget(new QLabel(QStringLiteral("zu sichernde Dateien"), pageSichern));
        lstDateien = new QListWidget(pageSichern);
        lstDateien->setObjectName(QStringLiteral("lstDateien"));
        l->addWidget(lstDateien, 1);
        auto* size = new QHBoxLayout;
        size->addWidget(new QLabel(QStringLiteral("Gesamtgröße der zu sichernden Dateien:"), pageSichern));
        lblGroesse = new QLabel(pageSichern);
        lblGroesse->setObjectName(QStringLiteral("lblGroesse"));
        size->addWidget(lblGroesse);
        size->addStretch(1);
        l->addLayout(size);
        l->addWidget(new QLabel(QStringLiteral("Laufwerk für Datensicherung auswählen"), pageSichern));
        cbLaufwerk = new QComboBox(pageSichern);
        cbLaufwerk->setObjectName(QStringLiteral("cbLaufwerk"));
        l->addWidget(cbLaufwerk);
        l->addWidget(new QLabel(QStringLiteral("Die Datensicherung wird gespeichert unter:"), pageSichern));
        lblZiel = new QLabel(pageSichern);
        lblZiel->setObjectName(QStringLiteral("lblZiel"));
        lblZiel->setStyleSheet(QStringLiteral("color: blue;"));
        l->addWidget(lblZiel);
        auto* run = new QHBoxLayout;
        btnAusfuehren = button(pageSichern, "btnAusfuehren", QStringLiteral("Datensicherung ausführen"));
        btnAbbrechen = button(pageSichern, "btnAbbrechen", QStringLiteral("abbrechen"));
        // Enabled only for the length of a backup run. btnAusfuehrenClick() switches it itself,
        // because arbeit() leaves this button alone.
        btnAbbrechen->setEnabled(false);
        run->addWidget(btnAusfuehren);
        run->addWidget(btnAbbrechen);
        run->addStretch(1);
        l->addLayout(run);
    }
    Seiten->addWidget(pageSichern);

    // Restore page.
    pageZurueck = new QWidget(Seiten);
    pageZurueck->setObjectName(QStringLiteral("pageZurueck"));
    {
        auto* l = new QVBoxLayout(pageZurueck);
        l->addWidget(title(pageZurueck, QStringLiteral("Datensicherung zurück")));
        l->addWidget(
            new QLabel(QStringLiteral("L e t z t e   S i c h e r u n g   w i e d e r h e r s t e l l e n"),
                       pageZurueck));
        auto* last = new QHBoxLayout;
        btnLetzteKomplett = button(pageZurueck, "btnLetzteKomplett", QStringLiteral("KOMPLETT - Sicherung"));
        btnLetzteStamm = button(pageZurueck, "btnLetzteStamm", QStringLiteral("STAMMDATEN"));
        btnLetzteStaffel = button(pageZurueck, "btnLetzteStaffel", QStringLiteral("STAFFELDATEN"));
        last->addWidget(btnLetzteKomplett);
        last->addWidget(btnLetzteStamm);
        last->addWidget(btnLetzteStaffel);
        l->addLayout(last);
        l->addWidget(new QLabel(
            QStringLiteral("A u s g e w ä h l t e   S i c h e r u n g   w i e d e r h e r s t e l l e n"),
            pageZurueck));
        auto* grid = new QGridLayout;
        cbRLaufwerk = new QComboBox(pageZurueck);
        cbRLaufwerk->setObjectName(QStringLiteral("cbRLaufwerk"));
        lblOrdner = new QLabel(pageZurueck);
        lblOrdner->setObjectName(QStringLiteral("lblOrdner"));
        lstOrdner = new QListWidget(pageZurueck);
        lstOrdner->setObjectName(QStringLiteral("lstOrdner"));
        lstSicherungen = new QListWidget(pageZurueck);
        lstSicherungen->setObjectName(QStringLiteral("lstSicherungen"));
        grid->addWidget(cbRLaufwerk, 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("Sicherungsdateien"), pageZurueck), 0, 1);
        grid->addWidget(lblOrdner, 1, 0);
        grid->addWidget(lstOrdner, 2, 0);
        grid->addWidget(lstSicherungen, 1, 1, 2, 1);
        l->addLayout(grid, 1);
        edtInfo = new QLineEdit(pageZurueck);
        edtInfo->setObjectName(QStringLiteral("edtInfo"));
        edtInfo->setReadOnly(true);
        edtTitel = new QLineEdit(pageZurueck);
        edtTitel->setObjectName(QStringLiteral("edtTitel"));
        edtTitel->setReadOnly(true);
        memDateien = new QPlainTextEdit(pageZurueck);
        memDateien->setObjectName(QStringLiteral("memDateien"));
        memDateien->setReadOnly(true);
        l->addWidget(edtInfo);
        l->addWidget(edtTitel);
        l->addWidget(memDateien, 1);
        btnRestore = button(pageZurueck, "btnRestore", QStringLiteral("Daten wiederherstellen"));
        // dateienFuellen() enables the button as soon as the folder holds an archive, even when
        // none is selected yet; btnRestoreClick() checks the selection.
        btnRestore->setEnabled(false);
        l->addWidget(btnRestore, 0, Qt::AlignLeft);
    }
    Seiten->addWidget(pageZurueck);

    // Compaction page.
    pageKomprimieren = new QWidget(Seiten);
    pageKomprimieren->setObjectName(QStringLiteral("pageKomprimieren"));
    {
        auto* l = new QVBoxLayout(pageKomprimieren);
        l->addWidget(title(pageKomprimieren, QStringLiteral("Daten komprimieren")));
        auto* lists = new QHBoxLayout;
        btnKStaffel = button(pageKomprimieren, "btnKStaffel", QStringLiteral("Staffeldaten"));
        btnKStamm = button(pageKomprimieren, "btnKStamm", QStringLiteral("Stammdaten"));
        lists->addWidget(btnKStaffel);
        lists->addWidget(btnKStamm);
        lists->addStretch(1);
        l->addLayout(lists);
        // One narrow marker column turns green as its table is packed; the program marks no other.
        Grid = new QTableWidget(0, kMarke + 1, pageKomprimieren);
        Grid->setObjectName(QStringLiteral("Grid"));
        Grid->setHorizontalHeaderLabels({QStringLiteral("Datenbank"), QStringLiteral("vorher"),
                                         QStringLiteral("nachher"), QStringLiteral("Differenz"), QString()});
        Grid->horizontalHeader()->setStretchLastSection(false);
        Grid->verticalHeader()->hide();
        Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Grid->setSelectionMode(QAbstractItemView::NoSelection);
        Grid->setColumnWidth(0, 160);
        Grid->setColumnWidth(kMarke, 12);
        l->addWidget(Grid, 1);
        auto* bottom = new QHBoxLayout;
        btnKomprimieren = button(pageKomprimieren, "btnKomprimieren", QStringLiteral("komprimieren"));
        lblStatus = new QLabel(pageKomprimieren);
        lblStatus->setObjectName(QStringLiteral("lblStatus"));
        lblStatus->setStyleSheet(QStringLiteral("color: red;"));
        bottom->addWidget(btnKomprimieren);
        bottom->addWidget(lblStatus, 1);
        l->addLayout(bottom);
    }
    Seiten->addWidget(pageKomprimieren);

    // Sits below the page stack and not inside a page, so backup and restore share the one bar.
    // The range 0 to 100 matches the percentage that OnProgress delivers.
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);

    connect(sbBeenden, &QToolButton::clicked, this, &TSicherStart::sbBeendenClick);
    connect(sbHilfe, &QToolButton::clicked, this, &TSicherStart::sbHilfeClick);
    connect(sbKomprimieren, &QToolButton::clicked, this, &TSicherStart::sbKomprimierenClick);
    connect(sbSichern, &QToolButton::clicked, this, &TSicherStart::sbSichernClick);
    connect(sbWiederherstellen, &QToolButton::clicked, this, &TSicherStart::sbWiederherstellenClick);
    connect(sbLoeschen, &QToolButton::clicked, this, &TSicherStart::sbLoeschenClick);
    connect(btnKomplett, &QPushButton::clicked, this, &TSicherStart::btnKomplettClick);
    connect(btnStamm, &QPushButton::clicked, this, &TSicherStart::btnStammClick);
    connect(btnStaffel, &QPushButton::clicked, this, &TSicherStart::btnStaffelClick);
    // QComboBox::activated is emitted for a choice by the user only. Code that sets the index
    // itself therefore has to call laufwerkWahl() directly, as aktivieren() does.
    connect(cbLaufwerk, &QComboBox::activated, this, &TSicherStart::cbLaufwerkChange);
    connect(btnAusfuehren, &QPushButton::clicked, this, &TSicherStart::btnAusfuehrenClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, &TSicherStart::btnAbbrechenClick);
    connect(btnLetzteKomplett, &QPushButton::clicked, this, &TSicherStart::btnLetzteKomplettClick);
    connect(btnLetzteStamm, &QPushButton::clicked, this, &TSicherStart::btnLetzteStammClick);
    connect(btnLetzteStaffel, &QPushButton::clicked, this, &TSicherStart::btnLetzteStaffelClick);
    connect(cbRLaufwerk, &QComboBox::activated, this, &TSicherStart::cbRLaufwerkChange);
    connect(lstOrdner, &QListWidget::itemActivated, this, &TSicherStart::lstOrdnerClick);
    connect(lstOrdner, &QListWidget::itemDoubleClicked, this, &TSicherStart::lstOrdnerClick);
    // Unlike the combo box signal above, currentRowChanged also fires when code changes the
    // selection or empties the list. Methods that rebuild or shorten this list block its signals
    // for that reason.
    connect(lstSicherungen, &QListWidget::currentRowChanged, this, &TSicherStart::lstSicherungenClick);
    connect(btnRestore, &QPushButton::clicked, this, &TSicherStart::btnRestoreClick);
    connect(btnKStaffel, &QPushButton::clicked, this, &TSicherStart::btnKStaffelClick);
    connect(btnKStamm, &QPushButton::clicked, this, &TSicherStart::btnKStammClick);
    connect(btnKomprimieren, &QPushButton::clicked, this, &TSicherStart::btnKomprimierenClick);

    BackupFile1.setBackupMode(bmAll);
    BackupFile1.setCompressionLevel(clFastest);
    BackupFile1.setRestoreMode(rmAll);
    BackupFile1.setSetArchiveFlag(true);
    // The flag in the last parameter is left untouched, so progress reports never stop a run from
    // here. Cancelling goes through BackupFile1.Cancel() in btnAbbrechenClick().
    BackupFile1.OnProgress = [this](TBackupFile&, const QString&, TPercentage percent, bool&) {
        ProgressBar1->setValue(percent);
    };
    BackupFile1.OnNeedDisk = [this](TBackupFile&, quint16 diskId, bool& cont) { needDisk(diskId, cont); };
    // The user reads the German sentence built from the code, file and cause; the component's own
    // text is passed along as the detail of the box.
    BackupFile1.OnError = [](TBackupFile& bf, int code, const QString& text) {
        ui::ask(sicherung::archivFehlerText(code, bf.ErrorFile(), bf.ErrorCause()), ui::applicationTitle(),
                ui::Icon::Error, ui::Ok, ui::NoButton, text);
    };

    FormCreate();
}

TSicherStart::~TSicherStart() = default;

// Runs before the window has been activated, so m_laufwerk is still null and artWaehlen() falls
// back to SicherungVerz for the target. The folder is created before ordnerSetzen() lists it. The
// delete button stays hidden because it acts on the archive list of the restore page, and the
// window opens on compaction.
void TSicherStart::FormCreate() {
    sicherung::restTabellenLoeschen();
    if (!QFileInfo(SicherungVerz).isDir()) QDir().mkpath(SicherungVerz);
    ordnerSetzen(SicherungVerz);
    sbLoeschen->hide();
    artWaehlen(Art::Komplett);
    listeZeigen(true);
    Seiten->setCurrentWidget(pageKomprimieren);
}

// Refuses to close while the archive component is working. The block set by arbeit() covers the
// whole bracketed work, including compaction, which does not use BackupFile1.
bool TSicherStart::FormCloseQuery() {
    return !BackupFile1.Busy();
}

void TSicherStart::firstShown() {
    aktivieren();
}

// The drives are read again each time the window comes back to the front, since a medium may have
// been connected or removed in the meantime.
void TSicherStart::reactivated() {
    aktivieren();
}

// ---- Activation and drives ----------------------------------------------------------------

void TSicherStart::laufwerkeFuellen(QComboBox* box) {
    // Clearing and refilling changes the current index several times; the blocker keeps those
    // intermediate states from reaching listeners.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(sicherung::laufwerkListe());
}

// Resets more than the drive lists: the target goes back to the program's own drive, the restore
// folder follows it, and the compaction grid shows the Staffel tables with fresh sizes. With "C -
// [Festplatte]" and "D - [Wechseldatenträger]" listed and the program on D, the loop stops at
// index 1. If no entry matches, index 0 is used.
void TSicherStart::aktivieren() {
    laufwerkeFuellen(cbLaufwerk);
    laufwerkeFuellen(cbRLaufwerk);
    const QChar own = sicherung::programmLaufwerk();
    int index = 0;
    for (int i = 0; i < cbLaufwerk->count(); ++i)
        if (cbLaufwerk->itemText(i).startsWith(own)) {
            index = i;
            break;
        }
    {
        const QSignalBlocker block(cbLaufwerk);
        cbLaufwerk->setCurrentIndex(index);
    }
    // Called explicitly because setting the index in code does not emit activated. This call is
    // what sets m_laufwerk, m_ziel and the volume size to match the entry shown.
    laufwerkWahl(index);
    listeZeigen(true);
}

// Makes the restore page follow the backup drive, so that a freshly written archive is found in
// the folder on display. The opposite does not hold: choosing a drive on the restore page leaves
// the backup target as it is.
void TSicherStart::laufwerkOrdner(QChar letter) {
    {
        const QSignalBlocker block(cbRLaufwerk);
        for (int i = 0; i < cbRLaufwerk->count(); ++i)
            if (cbRLaufwerk->itemText(i).startsWith(letter)) cbRLaufwerk->setCurrentIndex(i);
    }
    ordnerSetzen(startOrdner(letter));
}

void TSicherStart::cbLaufwerkChange(int index) {
    laufwerkWahl(index);
}

// Turns a drive entry into the volume size, the restore folder and the target path. For the
// diskette entry, 1,500,000 free bytes or more mean one undivided archive. With 1,400,000 free
// bytes, or -1 for no medium, mediumAnfordern() asks until a medium is accepted or the user
// cancels.
void TSicherStart::laufwerkWahl(int index) {
    // aktivieren() passes 0 even when no drive was found; the check against count() catches that
    // empty list, and the earlier drive and target stay in place.
    if (index < 0 || index >= cbLaufwerk->count()) return;
    QString item = cbLaufwerk->itemText(index);
    bool accepted = true;
    if (sicherung::istDiskettenEintrag(item)) {
        const qint64 frei = sicherung::freierPlatz(QLatin1Char('A'));
        if (sicherung::mediumGenuegt(frei)) {
            BackupFile1.setMaxSize(0);
        } else {
            const auto size = sicherung::mediumAnfordern(
                ui::asker(), QStringLiteral("Legen Sie eine (möglichst) leere, formatierte Diskette ein !"),
                QStringLiteral("Datensicherung"));
            if (size)
                BackupFile1.setMaxSize(*size);
            else
                accepted = false;
        }
    } else {
        // A maximum size of 0 means no splitting into volumes. It has to be set again here because
        // a diskette chosen earlier may have left its own limit in BackupFile1.
        BackupFile1.setMaxSize(0);
    }
    // Drive A is the only diskette entry and the list is in letter order, so it stands at index 0
    // and index 1 is the next drive. After a cancelled request the choice moves there. If A is the
    // only entry, it stays selected.
    if (!accepted && cbLaufwerk->count() > 1) {
        const QSignalBlocker block(cbLaufwerk);
        cbLaufwerk->setCurrentIndex(1);
        item = cbLaufwerk->itemText(1);
        BackupFile1.setMaxSize(0);
    }
    // Every entry begins with its drive letter, so the first character is enough to identify the
    // drive.
    m_laufwerk = item.isEmpty() ? QChar() : item.at(0);
    laufwerkOrdner(m_laufwerk);
    // Works by plain joining because zielOrdner() ends its folder with a slash. A drive other than
    // A and the program's own gives its root, then "ZELTRA6_SICHERUNG/", then a name such as
    // "Staffel_15122026.SBK".
    m_ziel = sicherung::zielOrdner(m_laufwerk) + sicherung::dateiName(m_art, QDate::currentDate());
    lblZiel->setText(m_ziel);
}

// ---- Page buttons ------------------------------------------------------------------------

void TSicherStart::sbBeendenClick() {
    close();
}

void TSicherStart::sbHilfeClick() {
    HilfeAnzeigen(65);
}

void TSicherStart::sbKomprimierenClick() {
    sbLoeschen->hide();
    listeZeigen(true);
    Seiten->setCurrentWidget(pageKomprimieren);
}

// Opening the page always selects Staffel, whichever kind was chosen before. It also reads the
// list of files again, so the names and the total size are current.
void TSicherStart::sbSichernClick() {
    sbLoeschen->hide();
    artWaehlen(Art::Staffel);
    Seiten->setCurrentWidget(pageSichern);
}

// A button for the last backup is usable only if its setting holds a path and the file exists at
// this moment. Setting m_ordner to itself lists the folder again, which brings in archives written
// since the last visit.
void TSicherStart::sbWiederherstellenClick() {
    sbLoeschen->show();
    auto exists = [](const QString& p) { return !p.isEmpty() && QFileInfo(text::lookup(p)).isFile(); };
    btnLetzteKomplett->setEnabled(exists(SicherungKomplettDatei));
    btnLetzteStamm->setEnabled(exists(SicherungStammDatei));
    btnLetzteStaffel->setEnabled(exists(SicherungStaffelDatei));
    ordnerSetzen(m_ordner);
    Seiten->setCurrentWidget(pageZurueck);
}

// ---- Backup ------------------------------------------------------------------------------

void TSicherStart::btnKomplettClick() {
    artWaehlen(Art::Komplett);
}
void TSicherStart::btnStammClick() {
    artWaehlen(Art::Stamm);
}
void TSicherStart::btnStaffelClick() {
    artWaehlen(Art::Staffel);
}

// The kind decides both the file name in m_ziel and the files in m_liste, so the two are renewed
// together. m_liste is a snapshot taken here, and btnAusfuehrenClick() passes exactly this list to
// sichern(). After tables have been added or changed, the method must run again to refresh names
// and sizes.
void TSicherStart::artWaehlen(Art art) {
    m_art = art;
    colourCaption(btnKomplett, art == Art::Komplett);
    colourCaption(btnStamm, art == Art::Stamm);
    colourCaption(btnStaffel, art == Art::Staffel);
    lblBeschreibung->setText(sicherung::beschreibung(art));
    // m_laufwerk is null until a drive has been chosen for the first time, and zielOrdner() needs
    // a real letter. The same rule for the path is used in laufwerkWahl(); both must agree, or the
    // target would depend on which choice came last.
    const QString folder = m_laufwerk.isNull() ? withSlash(SicherungVerz) : sicherung::zielOrdner(m_laufwerk);
    m_ziel = folder + sicherung::dateiName(art, QDate::currentDate());
    lblZiel->setText(m_ziel);
    m_liste = sicherung::zuSicherndeDateien(art);
    lstDateien->clear();
    lstDateien->addItems(m_liste.namen);
    lblGroesse->setText(QString::number(m_liste.gesamt) + QStringLiteral(" Bytes"));
}

// Locks the window while events are still being handled, so that a click cannot start a second run
// on the same files. btnAbbrechen is left out on purpose to keep a backup cancellable, which is
// why pageSichern is not disabled as a whole. pageZurueck is; when it is enabled again, a child
// that was disabled on its own, such as btnRestore, stays disabled.
void TSicherStart::arbeit(bool laeuft) {
    setCloseBlocked(laeuft);
    for (QWidget* w :
         std::initializer_list<QWidget*>{sbBeenden, sbHilfe, sbKomprimieren, sbSichern, sbWiederherstellen,
                                         sbLoeschen, btnKomplett, btnStamm, btnStaffel, cbLaufwerk,
                                         btnAusfuehren, pageZurueck, btnKStaffel, btnKStamm, btnKomprimieren})
        w->setEnabled(!laeuft);
}

void TSicherStart::btnAusfuehrenClick() {
    btnAbbrechen->setEnabled(true);
    BackupFile1.setBackupTitle(m_ziel);
    BackupFile1.setBackupMode(bmAll);
    BackupFile1.setCompressionLevel(clFastest);
    BackupFile1.setSaveFileID(true);
    // Makes needDisk() ask for another empty diskette instead of searching for the next volume of
    // an existing archive.
    m_modusBackup = true;

    const QString folder = QFileInfo(m_ziel).path();
    // A backup on the volume of the program folder would be lost together with the data if that
    // disk failed, so the user has to confirm it, and No is the default answer.
    if (sys::sameVolume(folder, ProgVerz)) {
        const QString letter(m_laufwerk);
        if (ui::ask(QStringLiteral(
                        "Die Datensicherung sollte möglichst nicht auf das gleiche Laufwerk durchgeführt "
                        "werden, auf dem die Originaldaten liegen (Laufwerk ") +
                        letter + QStringLiteral(").") + QStringLiteral("\n\n") +
                        QStringLiteral("Soll die Datensicherung auf Laufwerk ") + letter +
                        QStringLiteral(" erfolgen ?"),
                    QStringLiteral("Datensicherung"), ui::Icon::Question, ui::Yes | ui::No,
                    ui::No) == ui::No) {
            // The guard that resets this button is created further down, so this early exit has to
            // do it by hand.
            btnAbbrechen->setEnabled(false);
            return;
        }
    }

    // Both results are declared outside the block so that the messages appear after the guard has
    // unlocked the window and the hourglass has ended.
    bool ok = false;
    QString fehler;
    {
        ui::Hourglass busy;
        // The destructor unlocks the window on every way out of the block, an exception included.
        // As `ende` is declared after `busy`, it is destroyed first, so the controls are usable
        // again before the hourglass goes.
        struct Ende {
            TSicherStart* w;
            ~Ende() {
                w->arbeit(false);
                w->btnAbbrechen->setEnabled(false);
            }
        } ende{this};
        arbeit(true);
        const QString name = QFileInfo(m_ziel).fileName();
        m_basis = name.left(name.size() - 3);
        m_archivOrdner = folder;
        const auto vol = sys::volumeOf(folder);
        // The root of a volume always exists and cannot be created, so mkdir is skipped for it.
        // The slash is added before comparing because vol->root carries one. mkdir creates a
        // single level, which is enough for the backup folder directly below a root.
        const bool root = vol && withSlash(QDir::cleanPath(folder)) == vol->root;
        if (!root && !QFileInfo(folder).isDir()) QDir().mkdir(folder);
        ok = sicherung::sichern(BackupFile1, m_liste, m_ziel, &fehler);
        // Date and path are stored only after success, so the buttons for the last backup never
        // point to a run that was broken off. A failed run leaves the previous entry in force.
        if (ok) sicherung::sicherungMerken(m_art, m_ziel, QDate::currentDate());
    }
    if (!fehler.isEmpty()) ui::ask(fehler, QStringLiteral("Datensicherung"), ui::Icon::Warning, ui::Ok);
    if (ok)
        ui::message(QStringLiteral("Die Datensicherung wurde erfolgreich durchgeführt !"));
    else
        ui::message(QStringLiteral("Die Datensicherung wurde nicht vollständig durchgeführt !"));
    // aktivieren() returns the target to the program's own drive and removes any volume limit of
    // the run. artWaehlen() then shows the same kind again with newly read files.
    const Art art = m_art;
    aktivieren();
    artWaehlen(art);
    ProgressBar1->setValue(0);
}

// Handled while the backup is still running, which is why Busy() is checked first. Only an
// explicit Yes cancels; closing the question in another way lets the run go on.
void TSicherStart::btnAbbrechenClick() {
    if (BackupFile1.Busy()) {
        if (ui::ask(QStringLiteral("Möchten Sie Datensicherung wirklich abbrechen ?"),
                    QStringLiteral("Bestätigen"), ui::Icon::Question, ui::Yes | ui::No) == ui::Yes)
            BackupFile1.Cancel();
    } else {
        close();
    }
}

// Called by the archive component in the middle of a run. `cont` is written only to stop, so
// returning without touching it means carry on.
void TSicherStart::needDisk(quint16 diskId, bool& cont) {
    if (m_modusBackup) {
        const auto size = sicherung::mediumAnfordern(
            ui::asker(),
            QStringLiteral("Legen Sie eine weitere (möglichst) leere, formatierte Diskette ein !"),
            QStringLiteral("Datensicherung - Diskette Nr. ") + QString::number(diskId));
        if (!size) {
            cont = false;
            return;
        }
        // The next volume is cut to the space on the new medium, which may differ from that of the
        // one before.
        BackupFile1.setMaxSize(*size);
        return;
    }
    // Volume names end in a three-digit number: disk 2 gives "002". m_basis keeps the dot, so
    // "Stamm_15122026.SBK" leads to "Stamm_15122026.002".
    const QString nnn = QStringLiteral("%1").arg(diskId, 3, 10, QLatin1Char('0'));
    for (;;) {
        if (ui::ask(QStringLiteral("Legen Sie die nächste Sicherungsdiskette mit der Datei ") + m_basis +
                        nnn + QStringLiteral(" ein!"),
                    QStringLiteral("Daten wiederherstellen"), ui::Icon::Warning,
                    ui::Ok | ui::Cancel) != ui::Ok) {
            ui::ask(QStringLiteral("Abbruch durch den Benutzer !\n\nDie Daten wurden nicht vollständig "
                                   "wiederhergstellt !"),
                    QStringLiteral("Daten wiederherstellen"), ui::Icon::Warning, ui::Ok);
            cont = false;
            return;
        }
        // The answer OK is not enough; the volume must really be in the archive's folder. With the
        // wrong diskette inserted, the loop asks again until the file is there or the user
        // cancels.
        if (text::exists(m_archivOrdner, m_basis + nnn)) return;
    }
}

// ---- Restore -----------------------------------------------------------------------------

void TSicherStart::cbRLaufwerkChange(int index) {
    const QString item = cbRLaufwerk->itemText(index);
    if (!item.isEmpty()) ordnerSetzen(startOrdner(item.at(0)));
}

// `ordner` may be m_ordner itself, so it is read completely before the assignment. Cleaning and
// then adding the slash gives one fixed form: "D:/Daten/../Alt" becomes "D:/Alt/". The comparison
// with the volume root and the joining with file names both rely on it.
void TSicherStart::ordnerSetzen(const QString& ordner) {
    m_ordner = withSlash(QDir::cleanPath(ordner));
    lblOrdner->setText(m_ordner);
    lstOrdner->clear();
    const auto vol = sys::volumeOf(m_ordner);
    // The entry for the parent folder is left out at the root of a volume, where there is nothing
    // above. If the volume cannot be determined, it is offered anyway so that the user can leave
    // the folder.
    if (!vol || vol->root != m_ordner) lstOrdner->addItem(QStringLiteral(".."));
    lstOrdner->addItems(
        QDir(m_ordner).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    dateienFuellen();
}

void TSicherStart::lstOrdnerClick() {
    QListWidgetItem* item = lstOrdner->currentItem();
    // Refilling the list leaves it without a current item, so if one double click delivers both
    // connected signals, the second ends here and does not go down another level.
    if (!item) return;
    // cleanPath removes the closing slash first: "D:/A/B/" becomes "D:/A/B", whose path() is
    // "D:/A". With the slash left on, path() would return "D:/A/B" and the folder would not
    // change.
    if (item->text() == QLatin1String(".."))
        ordnerSetzen(QFileInfo(QDir::cleanPath(m_ordner)).path());
    else
        ordnerSetzen(m_ordner + item->text());
}

// Lists the .sbk files in any spelling of the extension. Numbered volumes such as ".002" do not
// appear, because a restore starts from the .sbk file and asks for the others through needDisk().
// When no archive is left, the details of the last one are cleared too.
void TSicherStart::dateienFuellen() {
    const QSignalBlocker block(lstSicherungen);
    lstSicherungen->clear();
    const QStringList files = QDir(m_ordner).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& f : files)
        if (f.endsWith(QLatin1String(".sbk"), Qt::CaseInsensitive)) lstSicherungen->addItem(f);
    btnRestore->setEnabled(lstSicherungen->count() > 0);
    if (lstSicherungen->count() == 0) {
        edtInfo->clear();
        edtTitel->clear();
        memDateien->clear();
    }
}

void TSicherStart::lstSicherungenClick() {
    infoZeigen();
}

// ReadInfo() has to come first, since FileCount() and TotalSize() describe the archive it has just
// read. An empty title counts as nothing to show, and the other fields are cleared so that they do
// not keep the data of another archive.
void TSicherStart::infoZeigen() {
    QListWidgetItem* item = lstSicherungen->currentItem();
    if (!item) return;
    QStringList ids;
    const QString t = BackupFile1.ReadInfo(m_ordner + item->text(), &ids);
    edtTitel->setText(t);
    if (t.isEmpty()) {
        edtInfo->clear();
        memDateien->clear();
        return;
    }
    edtInfo->setText(sicherung::zusammenfassung(BackupFile1.FileCount(), BackupFile1.TotalSize()));
    QStringList lines;
    for (const QString& id : ids)
        lines << sicherung::dateiZeile(id);
    memDateien->setPlainText(lines.join(QLatin1Char('\n')));
}

void TSicherStart::btnLetzteKomplettClick() {
    letzteSicherung(Art::Komplett);
}
void TSicherStart::btnLetzteStammClick() {
    letzteSicherung(Art::Stamm);
}
void TSicherStart::btnLetzteStaffelClick() {
    letzteSicherung(Art::Staffel);
}

// Only finds and selects the last backup of the kind; the restore itself still needs btnRestore
// and its confirmation. An empty setting is reported, while a file missing from a fixed drive just
// disables the button.
void TSicherStart::letzteSicherung(Art art) {
    const QString wort = sicherung::artWort(art);
    const QString datei = text::lookup(text::normalizeSeparators(sicherung::dateiSetting(art)));
    if (sicherung::dateiSetting(art).isEmpty()) {
        ui::ask(QStringLiteral("Es wurde noch keine Datensicherung der ") + wort +
                    QStringLiteral("daten durchgeführt!"),
                QStringLiteral("Daten wiederherstellen"), ui::Icon::Error, ui::Ok);
        btnRestore->setEnabled(false);
        return;
    }
    const auto vol = sys::volumeOf(datei);
    const QChar letter = vol ? vol->letter : QChar();
    // For a diskette drive a missing file usually means that the medium is not inserted, so the
    // request repeats until the file is found or the user cancels.
    if (letter == QLatin1Char('A') || letter == QLatin1Char('B')) {
        do {
            if (ui::ask(QStringLiteral("Die letzte Sicherung der ") + wort +
                            QStringLiteral("daten wurde auf Diskette vorgenommen !") +
                            QStringLiteral("\n\n") +
                            QStringLiteral("Legen Sie die Sicherungsdiskette in Laufwerk ") +
                            QString(letter) + QStringLiteral(" ein."),
                        QStringLiteral("Daten wiederherstellen"), ui::Icon::None,
                        ui::Ok | ui::Cancel) != ui::Ok) {
                btnRestore->setEnabled(false);
                return;
            }
        } while (!QFileInfo(text::lookup(datei)).isFile());
    } else if (!QFileInfo(datei).isFile()) {
        btnRestore->setEnabled(false);
        return;
    }
    // Looked up a second time because, for a diskette, the first lookup ran before the medium was
    // inserted. The file name found here is also the one compared exactly with the list entries
    // below.
    const QString found = text::lookup(datei);
    if (!letter.isNull()) {
        const QSignalBlocker block(cbRLaufwerk);
        for (int i = 0; i < cbRLaufwerk->count(); ++i)
            if (cbRLaufwerk->itemText(i).startsWith(letter)) cbRLaufwerk->setCurrentIndex(i);
    }
    ordnerSetzen(QFileInfo(found).path());
    btnRestore->setEnabled(true);
    const QList<QListWidgetItem*> hit =
        lstSicherungen->findItems(QFileInfo(found).fileName(), Qt::MatchExactly);
    if (!hit.isEmpty()) {
        lstSicherungen->setCurrentItem(hit.first());
        infoZeigen();
    }
}

void TSicherStart::btnRestoreClick() {
    QListWidgetItem* item = lstSicherungen->currentItem();
    if (!item) {
        ui::ask(QStringLiteral("Markieren Sie eine Sicherungsdatei."), QStringLiteral("Datensicherung"),
                ui::Icon::Warning, ui::Ok);
        return;
    }
    // Anything stored in the archive replaces the live tables, so this question stands before the
    // first change of state; No leaves the method with nothing touched.
    if (ui::ask(QStringLiteral(
                    "VORSICHT: bestehende Daten werden überschrieben !\n\nSind Sie sicher, daß Sie die in "
                    "der Datensicherung gespeicherten Daten wiederherstellen möchten ?"),
                QStringLiteral("Daten wiederherstellen"), ui::Icon::Question, ui::Yes | ui::No) == ui::No)
        return;
    const QString archiv = m_ordner + item->text();
    // Further volumes are looked for beside the chosen archive, under its name.
    m_basis = item->text().left(item->text().size() - 3);
    m_archivOrdner = m_ordner;
    // Switches needDisk() to looking for the next volume. It has to be set before
    // wiederherstellen(), since an earlier backup in this window leaves the flag true.
    m_modusBackup = false;
    sicherung::WiederherstellErgebnis r;
    {
        ui::Hourglass busy;
        struct Ende {
            TSicherStart* w;
            ~Ende() { w->arbeit(false); }
        } ende{this};
        arbeit(true);
        r = sicherung::wiederherstellen(BackupFile1, archiv);
        // Later saves of the settings in this window must not write the old ones back.
        if (r.ok) IniLaden();
    }
    // Shown in addition to one of the three outcomes below. It is empty when there was no such
    // failure, so a problem already reported through OnError does not bring up a second error box.
    if (!r.fehler.isEmpty())
        ui::ask(r.fehler, ui::applicationTitle(), ui::Icon::Error, ui::Ok, ui::NoButton, r.fehlerDetails);
    if (r.ok)
        ui::message(QStringLiteral("Die Daten wurden erfolgreich wiederhergestellt, ") +
                    QString::number(r.dateien) + QStringLiteral(" Dateien von ") + QString::number(r.gesamt) +
                    QStringLiteral(" wiederhergestellt."));
    else if (!r.meldung.isEmpty())
        ui::ask(r.meldung, QStringLiteral("Daten wiederherstellen"), ui::Icon::Error, ui::Ok);
    else
        ui::message(QStringLiteral(
            "Die Wiederherstellung der Daten war fehlerhaft oder wurde vom Benutzer abgebrochen!"));
    ProgressBar1->setValue(0);
}

// Deletes the selected archive from the disk first and from the list only if that worked, so the
// list keeps showing a file that could not be removed.
void TSicherStart::sbLoeschenClick() {
    QListWidgetItem* item = lstSicherungen->currentItem();
    if (!item) return;
    // Only the file name is compared with the three stored backups, not the folder. A copy of a
    // current backup in another folder is therefore refused as well.
    if (sicherung::istAktuelleSicherung(item->text())) {
        ui::ask(QStringLiteral("Eine aktuelle Sicherungsdatei kann nicht gelöscht werden !"),
                QStringLiteral("Sicherungsdatei löschen"), ui::Icon::Error, ui::Ok);
        return;
    }
    if (ui::ask(QStringLiteral("Soll die markierte Sicherungsdatei gelöscht werden ?"),
                QStringLiteral("Sicherungsdatei löschen"), ui::Icon::Question, ui::Yes | ui::No) != ui::Yes)
        return;
    const QString name = text::safeFileName(item->text());
    if (name.isEmpty() || !QFile::remove(m_ordner + name)) return;
    {
        // Removing the row moves the selection, which would make infoZeigen() read an archive
        // halfway through. takeItem() gives up ownership, so the item has to be deleted here.
        const QSignalBlocker block(lstSicherungen);
        delete lstSicherungen->takeItem(lstSicherungen->row(item));
    }
    if (lstSicherungen->count() > 0) {
        // After the first row was deleted, its successor may already be current at row 0, and
        // setCurrentRow(0) then emits no signal. infoZeigen() is called directly so that the
        // details change in that case too.
        lstSicherungen->setCurrentRow(0);
        infoZeigen();
    } else {
        btnRestore->setEnabled(false);
        edtInfo->clear();
        edtTitel->clear();
        memDateien->clear();
    }
}

// ---- Compaction --------------------------------------------------------------------------

void TSicherStart::btnKStaffelClick() {
    listeZeigen(true);
}
void TSicherStart::btnKStammClick() {
    listeZeigen(false);
}

// Table names and folder must come from the same flag: true pairs the 21 plan tables with
// SpielplanVerz, false the 13 master tables with StammVerz. The flag is kept in m_staffelListe,
// from which btnKomprimierenClick() derives the folder again. A missing table file shows -1 as its
// size.
void TSicherStart::listeZeigen(bool staffel) {
    m_staffelListe = staffel;
    colourCaption(btnKStaffel, staffel, true);
    colourCaption(btnKStamm, !staffel, true);
    Grid->clearContents();
    const QStringList names = sicherung::komprimierListe(staffel);
    const QString folder = staffel ? SpielplanVerz : StammVerz;
    Grid->setRowCount(int(names.size()));
    for (int r = 0; r < names.size(); ++r) {
        Grid->setItem(r, 0, cell(names[r]));
        Grid->setItem(r, 1, cell(QString::number(sicherung::tabellenGroesse(folder, names[r]))));
        // The empty cells are required: btnKomprimierenClick() uses Grid->item() for these columns
        // without a null check.
        for (int c = 2; c <= kMarke; ++c)
            Grid->setItem(r, c, cell(QString()));
    }
}

// Works in three passes over the grid: clear the old results, pack every table, then measure all
// of them. The locking guard works as in the backup, and the closing message comes after the
// window is usable again.
void TSicherStart::btnKomprimierenClick() {
    {
        ui::Hourglass busy;
        struct Ende {
            TSicherStart* w;
            ~Ende() { w->arbeit(false); }
        } ende{this};
        arbeit(true);
        const QString folder = m_staffelListe ? SpielplanVerz : StammVerz;
        for (int r = 0; r < Grid->rowCount(); ++r)
            for (int c = 3; c <= kMarke; ++c) {
                Grid->item(r, c)->setText(QString());
                Grid->item(r, c)->setBackground(QBrush());
            }
        for (int r = 0; r < Grid->rowCount(); ++r) {
            const QString name = Grid->item(r, 0)->text();
            if (name.isEmpty()) continue;
            // VACUUM attaches a scratch database of its own, so it needs a free attach slot.
            db::Connection::instance().releaseAll();
            db::packTable(folder, name);
            ProgressBar1->setValue(0);
            Grid->item(r, kMarke)->setBackground(QColor(Qt::green));
            // Lets the green marker be painted before the next table blocks the window. Clicks are
            // handled here as well, which is harmless to the loop only because arbeit(true) has
            // disabled the buttons that would refill the grid.
            QCoreApplication::processEvents();
        }
        for (int r = 0; r < Grid->rowCount(); ++r) {
            const QString name = Grid->item(r, 0)->text();
            if (name.isEmpty()) continue;
            // The size before is read back from the grid, so it dates from the last listeZeigen().
            // A second run without refilling the list still shows the difference from that earlier
            // size.
            const qint64 vorher = Grid->item(r, 1)->text().toLongLong();
            const qint64 nachher = sicherung::tabellenGroesse(folder, name);
            const qint64 diff = vorher - nachher;
            Grid->item(r, 2)->setText(QString::number(nachher));
            Grid->item(r, 3)->setText(QString::number(diff));
            // Green means smaller, yellow unchanged, red grown. 40960 before and 28672 after give
            // 12288 and green; 8192 before and 12288 after give -4096 and red. A file missing both
            // times gives -1 - (-1) = 0 and yellow.
            Grid->item(r, 3)->setBackground(QColor(diff < 0 ? Qt::red : diff == 0 ? Qt::yellow : Qt::green));
        }
        lblStatus->clear();
    }
    ui::ask(QStringLiteral("Komprimierung beendet"), QStringLiteral("Daten komprimieren"),
            ui::Icon::Information, ui::Ok);
}
