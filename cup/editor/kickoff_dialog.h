#pragma once
// "Anstoßzeiten für einen Verein ändern": one kick-off time for every home game of one club, in
// the open cup schedule editor's games (stored when the editor stores).
#include "platform/ui/window.h"

class QPushButton;
class TPokalBearbStart;
namespace widgets {
class ListBox;
class TimeEdit;
} // namespace widgets

class TPokalAnstoss : public ui::Window {
    Q_OBJECT
public:
    explicit TPokalAnstoss(TPokalBearbStart* editor, QWidget* parent = nullptr);

    widgets::ListBox* LstVereine = nullptr;
    widgets::TimeEdit* edZeit = nullptr;
    QPushButton* btnSpeichern = nullptr;
    QPushButton* btnEnde = nullptr;
    QString gewaehlt() const { return m_position; }

public slots:
    void LstVereineClick();
    void btnSpeichernClick();
    void btnEndeClick();

private:
    TPokalBearbStart* m_editor;
    QString m_position;
};
