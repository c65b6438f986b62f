/*
 * Delivers events so that an exception thrown by a handler ends in an error box and not in the end
 * of the program, and sets up language and fonts at the start. notify() hands a caught exception
 * to reportException(), which takes its text from messageOf() and detailsOf() and shows one box at
 * a time. prepareApplication() runs the start-up steps and needs the application object to exist
 * already.
 */
#include "platform/ui/application.h"

#include "platform/db/types.h"
#include "platform/ui/label_text.h"
#include "platform/ui/program_icon.h"
#include "platform/ui/prompt.h"
#include "platform/ui/window.h"

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTranslator>
#include <cstdio>

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    // Push buttons created after a window was shown follow the button rules too.
    if (event->type() == QEvent::Polish && receiver->isWidgetType()) {
        // In a QDialog push buttons are auto-default, so Enter could press one. Polish arrives
        // before the widget is first shown, so a default set while the window was built is undone
        // here as well.
        if (auto* b = qobject_cast<QPushButton*>(receiver)) {
            QWidget* w = b->window();
            if (dynamic_cast<Reactivatable*>(w)) {
                b->setAutoDefault(false);
                b->setDefault(false);
            }
        }
        // Every label, title and message text shows its text as it is.
        if (auto* l = qobject_cast<QLabel*>(receiver)) plainTextUnlessMarkup(l);
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportException(std::current_exception());
        // The event counts as handled; letting the exception travel on would take it through Qt's
        // event loop, which does not support that.
        return true;
    }
}

QString Application::messageOf(std::exception_ptr error) {
    try {
        // Rethrowing is the way to sort a stored exception by its type; the pointer must not be
        // null.
        std::rethrow_exception(error);
    } catch (const db::Error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

QString Application::detailsOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const db::Error& e) {
        return e.details();
    } catch (...) {
        return QString();
    }
}

void Application::reportException(std::exception_ptr error) {
    static bool showing = false;
    const QString text = messageOf(error);
    if (showing) { // an error while the error box is up: do not stack boxes
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    showing = true;
    // Clears the flag on every way out, also when errorBox() throws; otherwise later errors would
    // reach only stderr.
    struct Reset {
        ~Reset() { showing = false; }
    } reset;
    try {
        errorBox(text, detailsOf(error));
    } catch (...) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
}

bool installGermanTranslation(QCoreApplication& app) {
    const QLocale de(QLocale::German, QLocale::Germany);
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool any = false;
    for (const char* name : {"qtbase", "qt"}) {
        // installTranslator() takes no ownership; the application as parent keeps the translator
        // alive as long as it is used.
        auto* t = new QTranslator(&app);
        if (t->load(de, QString::fromLatin1(name), QStringLiteral("_"), dir)) {
            app.installTranslator(t);
            any = true;
        } else {
            delete t;
        }
    }
    return any;
}

void applyApplicationFont() {
    // Arimo, Tinos and Cousine are the same designs under the names of other distributions.
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")});
    // Verdana has no metric twin; DejaVu Sans is drawn after the same model.
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont f(QStringLiteral("Liberation Sans"));
    f.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    f.setPointSize(8);
    f.setStyleHint(QFont::SansSerif);
    QApplication::setFont(f);
}

void prepareApplication(QApplication& app, const QString& title) {
    // The default locale applies only to QLocale objects made afterwards, so it is set first.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    installGermanTranslation(app);
    applyApplicationFont();
    setApplicationTitle(title);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(programIcon(256))));
}

} // namespace ui
