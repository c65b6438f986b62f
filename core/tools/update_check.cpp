/*
 * Compares a list of current program files, downloaded from the server, with the local files and
 * hands the outdated ones to a separate updater program. UpdatePruefung downloads and evaluates
 * the list; TIUpdate shows the outcome, asks the user, writes Update.CSV, starts the updater and
 * ends this program. A file in the temp directory tells when the updater is ready. The position of
 * a row in the list carries meaning: rows 0 to 2 have fixed local names, later rows are report
 * files, so no row may be dropped on the way.
 */
#include "core/tools/update_check.h"

#include "core/globals.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "core/store/upgrade.h"
#include "platform/net/http.h"
#include "platform/net/update_list.h"
#include "platform/text/file_names.h"
#include "platform/ui/cursor.h"
#include "platform/ui/pictures.h"
#include "platform/ui/prompt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

const QString kCaption = QStringLiteral("Internet-Updates installieren");

// A program with the update check also carries the upgrade of an earlier database, which
// installs itself into the start-up initialisation when it is linked.
[[gnu::used]] void (*const kUpgradeLinked)() = &DatenbankUpdate;

// Holds the replaceable start function in a local static; the returned reference lets
// setUpdaterStarter() assign a new one. The default starts the program detached, so it outlives
// this process, with its own folder as working directory.
std::function<bool(const QString&)>& starter() {
    static std::function<bool(const QString&)> s = [](const QString& program) {
        return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
    };
    return s;
}

// Same pattern as starter(), for the final step that ends the program.
std::function<void()>& ende() {
    static std::function<void()> e = [] { QCoreApplication::exit(0); };
    return e;
}

int& wartezeit() {
    static int ms = 15000;
    return ms;
}

// Aborts the evaluation by exception. pruefen() does not catch it, so one malformed row discards
// the whole check instead of being skipped.
[[noreturn]] void listenFehler(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

QDateTime serverDatum(const QString& text) {
    const auto d = net::parseListDateTime(text);
    if (!d) listenFehler(QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
    return *d;
}

// An empty size is allowed and counts as 0; any other text that cannot be parsed aborts the check.
qint64 serverGroesse(const QString& text) {
    if (text.trimmed().isEmpty()) return 0;
    const auto s = net::parseListSize(text);
    if (!s) listenFehler(QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert").arg(text));
    return *s;
}

// The local date column ("dd.mm.yyyy") against the server's date and time; a missing local file
// is always older.
bool aelter(const QString& lokal, const QDateTime& server) {
    const QDate d = QDate::fromString(lokal, QStringLiteral("dd.MM.yyyy"));
    // The local column has no time, so midnight is assumed. A file dated the same day as a server
    // entry of 08:30 therefore counts as older, while against an entry of 00:00 it does not.
    return !d.isValid() || QDateTime(d, QTime(0, 0)) < server;
}

// An invalid time gives an empty text, which aelter() in turn treats as older.
QString tag(const QDateTime& dt) {
    return dt.isValid() ? dt.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The fixed local names of rows 0 to 2 (the executable, the manual, the help bundle).
const char* const kFesteNamen[] = {"Zeltra6.exe", "ZELTRA6_Handbuch.pdf", "ZELTRA6.chm"};

} // namespace

// Runs when the window is created, when the user declines the installation and on closing, unless
// the updater has taken over the list.
void UpdateListenLoeschen() {
    text::removeAll(TempVerz, QStringLiteral("Test.CSV"));
    text::removeAll(TempVerz, QStringLiteral("Update.CSV"));
}

void setUpdaterStarter(std::function<bool(const QString&)> s) {
    starter() = std::move(s);
}
void setProgrammEnde(std::function<void()> e) {
    ende() = std::move(e);
}
// Zero or a negative value restores the default of 15 seconds.
void setUpdaterWartezeit(int ms) {
    wartezeit() = ms > 0 ? ms : 15000;
}

// Waits up to ms milliseconds for the updater's ready file and returns whether it exists. A local
// event loop keeps timers and repainting alive, while user input is held back until it ends.
bool aufUpdaterWarten(int ms) {
    const auto bereit = [] { return text::exists(TempVerz, QString::fromLatin1(net::kUpdateReadyFile)); };
    if (bereit()) return true;
    QEventLoop loop;
    QTimer poll, limit;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (bereit()) loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Looks for the file every 50 ms; the single-shot timer ends the loop if it does not turn up.
    poll.start(50);
    limit.setSingleShot(true);
    limit.start(ms);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Asks once more, because the file may have appeared between the last poll and the time limit.
    return bereit();
}

// Resets the object, fetches the list and fills zeilen and faellig in step, with anzahl and summe
// covering the due rows only. It can be called repeatedly, but throws on a malformed row, leaving
// the rows handled so far in place.
UpdatePruefung::Ergebnis UpdatePruefung::pruefen() {
    zeilen.clear();
    faellig.clear();
    anzahl = 0;
    summe = 0;

    const QString liste = text::forCreate(TempVerz, QStringLiteral("TEST.CSV"));
    // The list names a few files: anything past a megabyte is no list of ours.
    net::DownloadOptions opt;
    opt.maxSize = 1024 * 1024;
    const net::Download d =
        net::download(net::updateFileUrl(ProgVerz, QStringLiteral("TEST.CSV")), liste, opt);
    // A list that cannot be stored, or is missing despite a successful download, is reported as no
    // list; every other failure counts as an aborted download.
    if (d.status == net::Download::CannotWrite || (d.ok() && !QFileInfo::exists(liste))) return KeineListe;
    if (!d.ok()) return DownloadAbgebrochen;

    const QList<QStringList> server = net::readTabList(liste);
    if (server.isEmpty()) return KeineListe;

    for (int i = 0; i < server.size(); ++i) {
        // Columns 0 to 3 come from the server (name, size, date, version), 4 to 7 hold the local
        // side (label, size, date, version). Shorter lines are padded with empty texts, so indexes
        // up to 7 are valid below.
        QStringList z = server[i].mid(0, 4);
        while (z.size() < 8)
            z << QString();
        const QString name = z[0].trimmed();
        bool due = false;
        // Row 0 is the program itself; its local path is fixed and the name in the list is not
        // used. A missing executable gives size -1 and an empty date, which makes the row due.
        if (i == 0) {
            const QString exe = ProgrammDateiPfad(ProgVerz + QStringLiteral("ZELTRA6.EXE"));
            const QFileInfo fi(exe);
            z[4] = QStringLiteral("ZELTRA 6.0");
            z[5] = QString::number(fi.isFile() ? fi.size() : -1);
            z[6] = fi.isFile() ? tag(DateiDatum(exe)) : QString();
            z[7] = DateiVersion(exe);
            // The result is dropped on purpose: the call only makes a malformed size abort the
            // check, even if the row turns out not to be due.
            serverGroesse(z[1]);
            const QDateTime stand = serverDatum(z[2]);
            // Versions compare as numbers: 6.0.0.12 is newer than 6.0.0.9.
            due = net::versionNewer(z[3], z[7]) || aelter(z[6], stand);
        } else if (!name.isEmpty()) {
            // For report files this name later becomes part of the target path, so it must pass
            // safeFileName() unchanged. From row 3 on it must also fit the report pattern:
            // "zt6_liste.rpt" matches, "Liste.rpt" aborts the check.
            if (text::safeFileName(name) != name ||
                (i >= 3 && !QRegularExpression(QStringLiteral("^ZT6_.+\\.RPT$"),
                                               QRegularExpression::CaseInsensitiveOption)
                                .match(name)
                                .hasMatch()))
                listenFehler(QStringLiteral("Die Update-Liste nennt eine unzulässige Datei: %1").arg(name));
            serverGroesse(z[1]);
            const QDateTime stand = serverDatum(z[2]);
            // Rows 1 and 2 are looked up in the program directory, all later ones in the report
            // directory.
            const QFileInfo fi(text::lookup(i <= 2 ? ProgVerz : BerichteVerz, name));
            if (!fi.isFile()) {
                due = true;
            } else {
                z[5] = QString::number(fi.size());
                z[6] = tag(fi.lastModified());
                due = aelter(z[6], stand);
            }
        }
        // Rows without a name are kept too, as not due. Leaving them out would shift the following
        // indexes, by which updateListe() chooses names and directories.
        zeilen << z;
        faellig << due;
        if (due) {
            ++anzahl;
            summe += serverGroesse(z[1]);
        }
    }
    return anzahl ? UpdatesVorhanden : KeineUpdates;
}

// Builds the updater's work list from the due rows, each with local name, full target path, server
// size and server date. It relies on zeilen still having the row order of the downloaded list.
QList<QStringList> UpdatePruefung::updateListe() const {
    QList<QStringList> r;
    for (int i = 0; i < zeilen.size(); ++i) {
        if (!faellig.value(i)) continue;
        const QStringList& z = zeilen[i];
        QString name, ziel;
        // The first three rows take their local name from kFesteNamen, whatever the server calls
        // them; only report files keep the server's name.
        if (i <= 2) {
            name = QString::fromLatin1(kFesteNamen[i]);
            ziel = i == 0 ? ProgrammDateiPfad(ProgVerz + name) : ProgVerz + name;
        } else {
            name = z[0].trimmed();
            ziel = BerichteVerz + name;
        }
        r << QStringList{name, ziel, z[1], z[2]};
    }
    return r;
}

bool UpdatePruefung::updateListeSchreiben(QString* error) const {
    return net::writeTabList(text::forCreate(TempVerz, QStringLiteral("Update.CSV")), updateListe(), error);
}

// ---- Window ----

TIUpdate::TIUpdate(QWidget* parent) : ui::Window(parent) {
    setWindowTitle(QStringLiteral("Internet-Updates überprüfen und installieren"));
    setMinimumSize(420, 160);
    auto* l = new QVBoxLayout(this);
    btnPruefen = new QPushButton(QStringLiteral("auf Updates prüfen"), this);
    btnPruefen->setObjectName(QStringLiteral("btnPruefen"));
    lblVerbindung = new QLabel(QStringLiteral("es muss eine Verbindung zum Internet bestehen"), this);
    lblVerbindung->setObjectName(QStringLiteral("lblVerbindung"));
    lblVerbindung->setStyleSheet(QStringLiteral("color: red;"));
    lblVerbindung->setAlignment(Qt::AlignCenter);
    btnHilfe = new QPushButton(ui::buttonIcon(ui::pic::Hilfe), QStringLiteral("Hilfe"), this);
    btnHilfe->setObjectName(QStringLiteral("btnHilfe"));
    btnEnde = new QPushButton(ui::buttonIcon(ui::pic::Beenden), QStringLiteral("beenden"), this);
    btnEnde->setObjectName(QStringLiteral("btnEnde"));
    // Eight columns match the padded rows of UpdatePruefung. The grid is filled after a check but
    // stays hidden.
    Grid1 = new QTableWidget(0, 8, this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setVisible(false);

    l->addWidget(btnPruefen, 0, Qt::AlignHCenter);
    l->addWidget(lblVerbindung);
    l->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(btnHilfe);
    unten->addWidget(btnEnde);
    l->addLayout(unten);
    l->addWidget(Grid1);

    connect(btnPruefen, &QPushButton::clicked, this, &TIUpdate::btnPruefenClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TIUpdate::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    // Removes lists left over from an earlier run before a new check can start.
    UpdateListenLoeschen();
}

void TIUpdate::btnHilfeClick() {
    HilfeAnzeigen(67);
}

void TIUpdate::FormClose() {
    // After the updater took over the list stays for it.
    if (!m_beendet) UpdateListenLoeschen();
}

// Copies all rows, due or not, and marks the due ones red. The table takes ownership of the items
// passed to setItem().
void TIUpdate::gridFuellen(const UpdatePruefung& p) {
    Grid1->setRowCount(int(p.zeilen.size()));
    for (int r = 0; r < p.zeilen.size(); ++r)
        for (int c = 0; c < 8; ++c) {
            auto* item = new QTableWidgetItem(p.zeilen[r].value(c));
            if (p.faellig.value(r)) item->setBackground(Qt::red);
            Grid1->setItem(r, c, item);
        }
}

void TIUpdate::btnPruefenClick() {
    UpdatePruefung p;
    UpdatePruefung::Ergebnis e;
    {
        // The window waits for the download and cannot be closed meanwhile.
        ui::Hourglass busy;
        setCloseBlocked(true);
        btnPruefen->setEnabled(false);
        // Unlocks in the destructor, so the window can be closed and the button used again even
        // when pruefen() throws.
        struct Freigabe {
            TIUpdate* w;
            ~Freigabe() {
                w->setCloseBlocked(false);
                w->btnPruefen->setEnabled(true);
            }
        } freigabe{this};
        Grid1->setRowCount(0);
        e = p.pruefen();
    }
    switch (e) {
    case UpdatePruefung::DownloadAbgebrochen:
        ui::message(QStringLiteral("Download abgebrochen"));
        return;
    case UpdatePruefung::KeineListe:
        ui::ask(QStringLiteral(
                    "Keine Update-Informationen gefunden oder es besteht keine Verbindung zum Internet !"),
                QStringLiteral("Internet-Updates"), ui::Icon::Error, ui::Ok);
        return;
    case UpdatePruefung::KeineUpdates:
        gridFuellen(p);
        ui::ask(QStringLiteral(
                    "Im Internet stehen keine Updates zum Download zur Verfügung.\n\nIhr Programmsystem ist "
                    "aktuell."),
                kCaption, ui::Icon::Information, ui::Ok);
        close();
        return;
    case UpdatePruefung::UpdatesVorhanden:
        gridFuellen(p);
        installieren(p);
        return;
    }
}

// Asks twice, then prepares and starts the updater and ends the program. Each early return leaves
// the program running. Declining the first question deletes the lists at once; cancelling the
// second leaves them until the window closes.
void TIUpdate::installieren(const UpdatePruefung& p) {
    const QString frage = QStringLiteral("Im Internet stehen ") + QString::number(p.anzahl) +
                          QStringLiteral(" neue Versionen zum Download zur Verfügung.") +
                          QStringLiteral("\n") + QStringLiteral("Gesamtgröße der Downloaddateien: ") +
                          QString::number(p.summe) + QStringLiteral(" Bytes.") + QStringLiteral("\n\n") +
                          QStringLiteral("Sollen die neuen Versionen installiert werden ?");
    if (ui::ask(frage, kCaption, ui::Icon::Question, ui::Yes | ui::No) != ui::Yes) {
        UpdateListenLoeschen();
        return;
    }
    if (ui::ask(QStringLiteral("Zur Installation der neuen Dateiversionen wird ZELTRA 6.0 jetzt beendet."),
                kCaption, ui::Icon::Warning, ui::Ok | ui::Cancel) != ui::Ok)
        return;
    QString fehler;
    // The list has to be on disk before the updater is started, since it is the updater's work
    // order.
    if (!p.updateListeSchreiben(&fehler)) {
        ui::errorBox(QStringLiteral("Die Update-Liste kann nicht geschrieben werden: %1").arg(fehler));
        return;
    }
    IniSpeichern();
    // A ready file from an earlier run must go before the start, otherwise aufUpdaterWarten()
    // would return true immediately.
    text::removeAll(TempVerz, QString::fromLatin1(net::kUpdateReadyFile));
    const QString updater = ProgrammDateiPfad(ProgVerz + QStringLiteral("ZT6_Update2.exe"));
    // The starter is not called when the file is missing; both cases end in the same message.
    if (!QFileInfo(updater).isFile() || !starter()(updater)) {
        ui::errorBox(QStringLiteral("Das Programm \"%1\" kann nicht gestartet werden").arg(updater));
        return;
    }
    // The waiting loop still delivers events other than user input, so closing stays blocked until
    // it has ended.
    setCloseBlocked(true);
    const bool gemeldet = aufUpdaterWarten(wartezeit());
    setCloseBlocked(false);
    // A missing answer only adds a notice; the program ends either way.
    if (!gemeldet)
        ui::ask(QStringLiteral("Das Update-Programm hat sich nicht gemeldet.\n\nZELTRA 6.0 wird trotzdem beendet. "
                               "Erscheint das Fenster \"ZELTRA 6.0 - Internet-Updates installieren\" nicht, starten "
                               "Sie ZELTRA 6.0 neu und suchen Sie erneut nach Updates."),
                kCaption, ui::Icon::Warning, ui::Ok);
    // Must be set before close(), because FormClose() would otherwise delete Update.CSV, which the
    // updater still needs.
    m_beendet = true;
    close();
    ende()();
}
