#pragma once
// One kick-off time for all home games of one club of the loaded league.
#include "platform/ui/window.h"

class QPushButton;
class TPBStart;
namespace widgets {
class ListBox;
class TimeEdit;
} // namespace widgets

class TPBAnstoss : public ui::Window {
    Q_OBJECT
public:
    explicit TPBAnstoss(TPBStart* editor, QWidget* parent = nullptr);

    widgets::ListBox* LstVereine = nullptr; // "Verein", "Nr"
    widgets::TimeEdit* edZeit = nullptr;
    QPushButton* btnSpeichern = nullptr;
    QPushButton* btnEnde = nullptr;

    int gewaehlterVerein() const { return m_staffNr; }

public slots:
    void LstVereineClick(int index);
    void btnSpeichernClick();
    void btnEndeClick();

private:
    void FormCreate();
    TPBStart* m_editor;
    int m_staffNr = 0;
};
