#pragma once
// Pieces the pages of the schedule wizard share: the bold page heading, the chooser panel above a
// page and the explanation of the rename question.
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;
namespace widgets {
class ListBox;
}

namespace wizard {

// " wurde bereits in die Staffel übernommen! ...": follows the club's name in the rename question.
extern const QString kDoppeltErklaerung;

QLabel* titel(const QString& text, QWidget* parent);

// A hidden panel above the page with a heading, a list "Nr;Staffel" and the buttons "auswählen"
// and "abbrechen", named as given.
struct WahlNamen {
    QString panel, liste, auswaehlen, abbrechen;
};
QFrame* wahlPanel(const WahlNamen& namen, const QString& text, QWidget* parent, widgets::ListBox*& liste,
                  QPushButton*& ok, QPushButton*& abbrechen);

} // namespace wizard
