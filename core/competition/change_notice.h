#pragma once
// The notice a window gives when it changed the loaded competition, so that the main window and
// the open views refresh themselves instead of a window reaching into them. One object for the
// program; listeners connect to its signals.
//
//   connect(&aenderungen::melder(), &aenderungen::Melder::geladeneGeaendert, this, &TMy::anzeigen);
//   aenderungen::geladeneStaffelGeaendert(); // after AktPlanID and the other globals are set
#include <QObject>

namespace aenderungen {

class Melder : public QObject {
    Q_OBJECT
signals:
    // The loaded competition (AktPlanID and the globals around it) is another one or none.
    void geladeneGeaendert();
};

Melder& melder();

void geladeneStaffelGeaendert();

} // namespace aenderungen
