#pragma once
// Pieces the pages of the schedule wizard share: the caption of its messages, the bold page
// heading, the text colour of a label or button, the chooser panel above a page, the reset of the
// progress bars and the explanation of the rename question.
#include <QString>

#include <initializer_list>

class QColor;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
namespace widgets {
class ListBox;
}

namespace wizard {

// " wurde bereits in die Staffel übernommen! ...": follows the club's name in the rename question.
extern const QString kDoppeltErklaerung;

// "Spielplan erstellen": the caption of the league pages' messages.
extern const QString kCaption;

QLabel* titel(const QString& text, QWidget* parent);

// The text colour of a label, panel or button.
void setFarbe(QWidget* w, const QColor& text);

// The bars show no progress (empty, without a percentage) until the next save runs.
void balkenLeeren(std::initializer_list<QProgressBar*> balken);

// A hidden panel above the page with a heading, a list "Nr;Staffel" and the buttons "auswählen"
// and "abbrechen", named as given.
struct WahlNamen {
    QString panel, liste, auswaehlen, abbrechen;
};
QFrame* wahlPanel(const WahlNamen& namen, const QString& text, QWidget* parent, widgets::ListBox*& liste,
                  QPushButton*& ok, QPushButton*& abbrechen);

} // namespace wizard
