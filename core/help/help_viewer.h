#pragma once
// The help: one HTML page per topic number, packed into the bundle "ZELTRA6.CHM" in the program
// folder (a Qt binary resource built from resources/help), shown by number with contents and a
// keyword index.
//
// The program calls HilfeEinrichten() once at start; from then on HilfeAnzeigen(n) shows topic n
// and F1 shows the topic of the window that has the focus:
//   setHilfeKontext(this, 8);          // in the window's constructor
// A missing bundle shows nothing and reports nothing.
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;

namespace help {

struct Topic {
    int number = 0;
    QString title;
    QStringList keywords;
};

// The title and the keywords (meta "keywords", separated by commas or semicolons) of a page.
Topic parsePage(int number, const QString& html);

// The pages of one bundle file, registered as a resource while loaded.
class HelpBundle {
public:
    HelpBundle() = default;
    ~HelpBundle();
    HelpBundle(const HelpBundle&) = delete;
    HelpBundle& operator=(const HelpBundle&) = delete;

    // Loads the bundle; false (and nothing loaded) when the file is missing, no bundle or
    // damaged. The file is read and checked whole first; Qt is handed the checked copy only. A
    // file replaced since the last load (by the update) is loaded again.
    bool load(const QString& path);
    // True when the last load found no whole bundle in the file: cut short, offsets out of place,
    // zero-filled or another kind of file.
    bool damaged() const { return m_damaged; }
    void unload();
    bool isLoaded() const { return !m_path.isEmpty(); }
    // Counts the loads, so that a window can tell that its lists are stale.
    int generation() const { return m_generation; }

    // The topics by number.
    const QList<Topic>& topics() const { return m_topics; }
    bool hasTopic(int number) const;
    QString title(int number) const;
    // The page's address inside the bundle ("qrc:/zeltra_help/8.html").
    static QString pageUrl(int number);
    // Every keyword with the topic it leads to, sorted by keyword.
    QList<QPair<QString, int>> index() const;

private:
    QString m_path;
    QByteArray m_data; // the registered bytes; Qt reads them while they are registered
    bool m_damaged = false;
    int m_generation = 0;
    QList<Topic> m_topics;
};

// The help window: contents and index on the left, the page on the right.
class THilfeFenster : public QWidget {
    Q_OBJECT
public:
    explicit THilfeFenster(const HelpBundle& bundle, QWidget* parent = nullptr);
    // Shows topic n; the first topic when the bundle has no page n.
    void showTopic(int number);
    int currentTopic() const { return m_current; }
    // Fills contents and index again from the bundle.
    void refill();

    QTabWidget* Seiten = nullptr;
    QListWidget* lstInhalt = nullptr;
    QLineEdit* edtIndex = nullptr;
    QListWidget* lstIndex = nullptr;
    QTextBrowser* Anzeige = nullptr;

private:
    void indexTextChanged(const QString& text);
    void sourceChanged(const QUrl& url);
    const HelpBundle& m_bundle;
    int m_current = 0;
};

// True when `bytes` are a whole bundle: a Qt binary resource whose every node, name and page lies
// inside the bytes and whose packed pages unpack. A bundle that fails this is never handed to Qt,
// which reads its offsets unchecked.
bool bundleIntact(const QByteArray& bytes);
// The message for a damaged help file.
QString damagedText(const QString& path);
// The message for a help file that is not there or cannot be read.
QString missingText(const QString& path);

// The bundle of the program folder and the window showing it.
HelpBundle& bundle();
// The open help window, or nullptr.
THilfeFenster* helpWindow();
// What HilfeAnzeigen does: loads ProgVerz + "ZELTRA6.CHM" and shows topic n; without a bundle it
// says why no help can be shown and how to get it back.
void showHelp(int number);

} // namespace help

// Installs the help viewer as the help service behind HilfeAnzeigen and F1 (platform/ui/help.h).
void HilfeEinrichten();
// The help topic of a window (F1 and its help button show it).
void setHilfeKontext(QWidget* window, int topic);
int hilfeKontext(const QWidget* window);
