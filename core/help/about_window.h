#pragma once
// The about window "Info": product name, version and date of the program file.
#include "platform/ui/window.h"

class QLabel;
class QPushButton;

class TAboutBox : public ui::Window {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Datum = nullptr;
    QPushButton* OKButton = nullptr;
};
