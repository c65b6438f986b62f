/*
 * Shows the saved page in a text browser whose width follows a slider, and hands the same file to
 * the desktop's browser or to web::SeiteKopieren. The constructor builds the controls and loads
 * the page; the browser gets its size later, from firstShown and resizeEvent, since that depends
 * on the window's real size. Viewing, opening and saving each look the file up in HTMLVerz again
 * and share no page text held here.
 */
#include "publishing/web/preview_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "platform/text/cp1252.h"
#include "platform/text/file_names.h"
#include "platform/ui/ui.h"
#include "publishing/web/preview_logic.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// One opener for the whole process, created at first use. A replacement also serves windows opened
// later, until the next setOeffner.
THTMLVorschau::Oeffner& oeffner() {
    static THTMLVorschau::Oeffner o = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return o;
}

} // namespace

// The function must not be empty: opening a page through it would throw std::bad_function_call.
void THTMLVorschau::setOeffner(Oeffner o) {
    oeffner() = std::move(o);
}

THTMLVorschau::THTMLVorschau(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("HTMLVorschau"));
    setWindowTitle(QStringLiteral("Vorschau"));
    setMinimumSize(800, 579);
    setWindowState(windowState() | Qt::WindowMaximized);
    setHilfeKontext(this, 74);

    auto* l = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    btnSpeichern = ui::namedButton(QStringLiteral("HTML-Datei speichern unter ..."),
                                   QStringLiteral("btnSpeichern"), this);
    btnBrowser = ui::namedButton(QStringLiteral("im Browser öffnen"), QStringLiteral("btnBrowser"), this);
    ui::setHint(btnBrowser, QStringLiteral("Seite im Browser öffnen"));
    Label2 = new QLabel(QStringLiteral("Breite der Seite:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(40);
    btnHilfe = ui::namedButton(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), this);
    btnBeenden = ui::namedButton(QStringLiteral("beenden"), QStringLiteral("btnBeenden"), this);
    oben->addWidget(btnSpeichern);
    oben->addWidget(btnBrowser);
    oben->addSpacing(20);
    oben->addWidget(Label2);
    oben->addWidget(Label1);
    oben->addStretch(1);
    oben->addWidget(btnHilfe);
    oben->addWidget(btnBeenden);
    l->addLayout(oben);

    // The browser lies in a plain area and is given its width by hand, so the slider can narrow it.
    m_flaeche = new QWidget(this);
    WB = new QTextBrowser(m_flaeche);
    WB->setObjectName(QStringLiteral("WB"));
    WB->setOpenLinks(false);
    l->addWidget(m_flaeche, 1);
    TB1 = new QSlider(Qt::Horizontal, this);
    TB1->setObjectName(QStringLiteral("TB1"));
    TB1->setMinimum(100);
    l->addWidget(TB1);

    connect(btnSpeichern, &QPushButton::clicked, this, &THTMLVorschau::btnSpeichernClick);
    connect(btnBrowser, &QPushButton::clicked, this, &THTMLVorschau::btnBrowserClick);
    connect(btnHilfe, &QPushButton::clicked, this, &THTMLVorschau::btnHilfeClick);
    connect(btnBeenden, &QPushButton::clicked, this, &THTMLVorschau::btnBeendenClick);
    connect(TB1, &QSlider::valueChanged, this, &THTMLVorschau::TB1Change);

    SeiteLaden();
}

void THTMLVorschau::SeiteLaden() {
    // Read as the page declares it; the pictures are found beside it.
    QFile f(text::lookup(HTMLVerz, QStringLiteral("ABC.HTML")));
    // Has to precede setHtml, so that bare picture names resolve against the HTML folder.
    WB->setSearchPaths({QDir(HTMLVerz).absolutePath()});
    if (f.open(QIODevice::ReadOnly)) {
        // Browsers take "&nbsp" without its ";", the text browser does not; the file stays as written.
        static const QRegularExpression nbsp(QStringLiteral("&nbsp(?!;)"));
        // The lookahead skips entities that are already closed; without it they would gain a
        // second ";" that shows as text.
        WB->setHtml(text::fromCp1252(f.readAll()).replace(nbsp, QStringLiteral("&nbsp;")));
    }
    else
        WB->clear();
}

void THTMLVorschau::firstShown() {
    groessen();
}

void THTMLVorschau::resizeEvent(QResizeEvent* e) {
    ui::Window::resizeEvent(e);
    groessen();
}

// Fits the browser and the slider to the window. Each resize puts the slider back to its maximum,
// so a narrower width chosen before is lost.
void THTMLVorschau::groessen() {
    WB->setGeometry(0, 0, qMax(100, width() - 30), m_flaeche->height());
    // Without the blocker a changed slider value would reach TB1Change, which takes it as the
    // browser's width: in a window 1000 wide the browser would get 1000 instead of 970.
    const QSignalBlocker b(TB1);
    TB1->setMaximum(qMax(TB1->minimum(), width()));
    TB1->setValue(TB1->maximum());
    Label1->setNum(TB1->value());
}

void THTMLVorschau::TB1Change(int position) {
    WB->setGeometry(0, 0, position, m_flaeche->height());
    Label1->setNum(position);
}

void THTMLVorschau::btnSpeichernClick() {
    ui::FileRequest r;
    r.caption = QStringLiteral("HTML-Datei speichern unter ...");
    r.folder = HTMLSpeicherVerz;
    r.filters = ui::filtersFromPipes(QStringLiteral("HTML-Dateien (*.html)|*.HTML|HTM-Dateien (*.htm)|*.HTM"));
    r.defaultSuffix = QStringLiteral("HTML");
    const ui::FileChoice c = ui::fileChooser().saveFile(r);
    QStringList fehler;
    if (c.ok()) {
        const QString ordner = QFileInfo(c.path).absolutePath();
        // The folder is kept with a closing slash: "D:/Seiten" becomes "D:/Seiten/", while a root
        // such as "D:/" already has one.
        HTMLSpeicherVerz = ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
        fehler = web::SeiteKopieren(c.path, HTMLBildHG);
    }
    // Runs after a cancelled dialog too; fehler is then empty and no message follows.
    IniSpeichern();
    if (!fehler.isEmpty())
        ui::ask(web::KopierFehlerText(fehler), QStringLiteral("HTML-Datei speichern unter ..."), ui::Icon::Warning, ui::Ok);
}

void THTMLVorschau::btnBrowserClick() {
    const QString seite = text::lookup(HTMLVerz, QStringLiteral("ABC.HTML"));
    // The file test comes first, so the opener is not called for a missing page; both failures
    // give the same message.
    if (!QFileInfo(seite).isFile() || !oeffner()(seite))
        ui::ask(QStringLiteral("Die Seite \"ABC.HTML\" konnte nicht im Browser geöffnet werden.\nPrüfen Sie, ob auf "
                               "diesem Rechner ein Browser eingerichtet ist."),
                QStringLiteral("Vorschau"), ui::Icon::Error, ui::Ok);
}

void THTMLVorschau::btnHilfeClick() {
    HilfeAnzeigen(74);
}

void THTMLVorschau::btnBeendenClick() {
    close();
}
