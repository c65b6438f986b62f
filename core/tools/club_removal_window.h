/*
 * Declares a dialog whose widgets are created in the constructor as children of the window, so
 * that Qt deletes them along with it.
 */
#pragma once
// The window that removes one club from the loaded league.
#include "core/tools/club_removal_logic.h"
#include "platform/ui/window.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

class TFrmVereinLoesch : public ui::Window {
    Q_OBJECT
public:
    explicit TFrmVereinLoesch(QWidget* parent = nullptr);

    QComboBox* VCombo = nullptr;
    QLabel* lblVerein = nullptr;
    QPushButton* btnLoeschen = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btnBeenden = nullptr;
    QPushButton* btnHilfe = nullptr;

public slots:
    void VComboChange();
    void btnLoeschenClick();
    void btnHilfeClick();

private:
    void comboFuellen(const QStringList& namen);
    // Item i stands for position i + 1, the same order as the entries of VCombo.
    QVector<vereinloeschen::StaffelVerein> m_vereine;
};
