#pragma once
// Exchanging all games of two match days of the loaded league through the schedule editor's
// logic; datenGeaendert() tells the editor that the days were exchanged.
#include "platform/ui/window.h"

class QComboBox;
class QPushButton;
namespace pbearb {
class EditorLogik;
}

class TPBTauschen : public ui::Window {
    Q_OBJECT
public:
    explicit TPBTauschen(pbearb::EditorLogik& logik, QWidget* parent = nullptr);

    QComboBox* cbSpTagVon = nullptr; // "Spieltag"
    QComboBox* cbSpTagBis = nullptr; // "tauschen mit"
    QPushButton* btnTauschen = nullptr;
    QPushButton* btnEnde = nullptr;

public slots:
    void btnTauschenClick();
    void btnEndeClick();

signals:
    // The games of the two days were exchanged and the bye lists recomputed.
    void datenGeaendert();

private:
    void FormCreate();
    pbearb::EditorLogik& m_logik;
};
