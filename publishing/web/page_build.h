#pragma once
// Putting a whole page together in the order of its kind, and saving it as "ABC.HTML" in the
// HTML folder.
#include "publishing/web/page_blocks.h"

#include <QString>
#include <QStringList>

namespace web {

struct Bauergebnis {
    bool ok = false;
    // When the range is wrong: the message and its caption.
    QString meldung, titel;
    QStringList zeilen;
};

// The lines of the page the options ask for; refuses a range whose "bis" day lies before its
// "von" day on the results and fixtures pages.
Bauergebnis SeiteBauen(const Wettbewerb& w, const Seitenoptionen& o);

// The page file "ABC.HTML" in the HTML folder.
QString SeitenDatei();

// Writes the page aside and then puts it in place of the previous one, which stays whole when
// anything fails; false then.
bool SeiteSchreiben(const QStringList& zeilen);

} // namespace web
