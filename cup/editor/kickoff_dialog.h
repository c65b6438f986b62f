#pragma once
// "Anstoßzeiten für einen Verein ändern": one kick-off time for every home game of one club, in
// the open cup schedule editor's games (stored when the editor stores). It changes the games
// through the editor's logic and announces each change by datenGeaendert().
#include "platform/ui/window.h"

class QPushButton;
namespace pokal {
class EditorLogik;
}
namespace widgets {
class ListBox;
class TimeEdit;
} // namespace widgets

class TPokalAnstoss : public ui::Window {
    Q_OBJECT
public:
    explicit TPokalAnstoss(pokal::EditorLogik& logik, QWidget* parent = nullptr);

    widgets::ListBox* LstVereine = nullptr;
    widgets::TimeEdit* edZeit = nullptr;
    QPushButton* btnSpeichern = nullptr;
    QPushButton* btnEnde = nullptr;
    QString gewaehlt() const { return m_position; }

public slots:
    void LstVereineClick();
    void btnSpeichernClick();
    void btnEndeClick();

signals:
    // Home games of the chosen club took the new time.
    void datenGeaendert();

private:
    pokal::EditorLogik& m_logik;
    QString m_position;
};
