#pragma once
// "Vorschau": the page just built ("ABC.HTML" in the HTML folder), a slider that narrows it to try
// other widths, opening it in the desktop's browser, and saving it with its pictures elsewhere.
// Opened by the web-page window after each build.
#include "platform/ui/window.h"

#include <functional>

class QLabel;
class QPushButton;
class QSlider;
class QTextBrowser;

class THTMLVorschau : public ui::Window {
    Q_OBJECT
public:
    explicit THTMLVorschau(QWidget* parent = nullptr);

    QTextBrowser* WB;
    QSlider* TB1;
    QLabel *Label1, *Label2;
    QPushButton *btnSpeichern, *btnBrowser, *btnHilfe, *btnBeenden;

    // How a file is opened in the desktop's browser; tests put their own here.
    using Oeffner = std::function<bool(const QString& path)>;
    static void setOeffner(Oeffner o);

public slots:
    void btnSpeichernClick();
    void btnBrowserClick();
    void btnHilfeClick();
    void btnBeendenClick();
    void TB1Change(int position);
    void SeiteLaden();

protected:
    void firstShown() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void groessen();
    QWidget* m_flaeche;
};
