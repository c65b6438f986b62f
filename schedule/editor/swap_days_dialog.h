#pragma once
// Exchanging all games of two match days of the loaded league.
#include "platform/ui/window.h"

class QComboBox;
class QPushButton;
class TPBStart;

class TPBTauschen : public ui::Window {
    Q_OBJECT
public:
    explicit TPBTauschen(TPBStart* editor, QWidget* parent = nullptr);

    QComboBox* cbSpTagVon = nullptr; // "Spieltag"
    QComboBox* cbSpTagBis = nullptr; // "tauschen mit"
    QPushButton* btnTauschen = nullptr;
    QPushButton* btnEnde = nullptr;

public slots:
    void btnTauschenClick();
    void btnEndeClick();

private:
    void FormCreate();
    TPBStart* m_editor;
};
