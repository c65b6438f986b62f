#pragma once
// One kick-off time for all home games of one club of the loaded league, written through the
// schedule editor's logic; datenGeaendert() tells the editor to show its day again.
#include "platform/ui/window.h"

class QPushButton;
namespace pbearb {
class EditorLogik;
}
namespace widgets {
class ListBox;
class TimeEdit;
} // namespace widgets

class TPBAnstoss : public ui::Window {
    Q_OBJECT
public:
    explicit TPBAnstoss(pbearb::EditorLogik& logik, QWidget* parent = nullptr);

    widgets::ListBox* LstVereine = nullptr; // "Verein", "Nr"
    widgets::TimeEdit* edZeit = nullptr;
    QPushButton* btnSpeichern = nullptr;
    QPushButton* btnEnde = nullptr;

    int gewaehlterVerein() const { return m_staffNr; }

public slots:
    void LstVereineClick(int index);
    void btnSpeichernClick();
    void btnEndeClick();

signals:
    // The chosen club's home games took the time.
    void datenGeaendert();

private:
    void FormCreate();
    pbearb::EditorLogik& m_logik;
    int m_staffNr = 0;
};
