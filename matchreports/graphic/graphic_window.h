#pragma once
// The graphic match report (TBerichtGrafik): the players of one side of a match as name tiles
// on a pitch picture with their card, substitution and goal marks. The user drags the tiles
// into a formation and colours them; places and colours are kept in the report rows. The
// picture is exported as JPEG and printed on one page.
//
// Opened by the match report with BerichtPlanID and BerichtSpielNr set.
#include "matchreports/graphic/graphic_logic.h"
#include "platform/ui/ui.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QVector>
#include <functional>

class QSlider;
class QToolButton;

namespace widgets {
class ColourCombo;
class Grid;
} // namespace widgets

namespace bericht {

// The picture area: the background stretched to its size, the tiles and marks as children.
class GrafikFlaeche : public QWidget {
    Q_OBJECT
public:
    explicit GrafikFlaeche(QWidget* parent = nullptr);
    void setBild(const QImage& bild);
    const QImage& bild() const { return m_bild; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage m_bild;
};

// One mark below a tile.
class KachelMarke : public QWidget {
    Q_OBJECT
public:
    enum Art { Gelb, Rot, GelbRot, Aus, Ein, Tore };
    KachelMarke(Art art, QWidget* parent);
    Art art() const { return m_art; }
    void setTore(int tore);
    QString text() const { return m_text; } // goals mark: "3 "
    // Offset from the tile's top left corner, and size.
    static QRect geometrie(Art art);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Art m_art;
    QString m_text;
};

// A name tile. The window handles its mouse (KachelMouseDown).
class Kachel : public QLabel {
    Q_OBJECT
public:
    Kachel(int nr, QWidget* parent);
    int nr() const { return m_nr; } // its tag: 1..n in the loaded order
    // The player's name, shown smaller or on two lines when it is wider than the tile.
    void setName(const QString& name);
    QString name() const { return m_name; }
    void setFarben(ui::TColor farbe, ui::TColor schrift);
    ui::TColor farbe() const { return m_farbe; }
    ui::TColor schriftFarbe() const { return m_schrift; }

signals:
    void gedrueckt(Kachel* k, QMouseEvent* e);
    void gezogen(Kachel* k, QMouseEvent* e);
    void losgelassen(Kachel* k, QMouseEvent* e);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int m_nr;
    QString m_name;
    ui::TColor m_farbe = ui::clBlue, m_schrift = ui::clWhite;
};

} // namespace bericht

class TBerichtGrafik : public ui::Window {
    Q_OBJECT
public:
    explicit TBerichtGrafik(QWidget* parent = nullptr);
    ~TBerichtGrafik() override;

    // The colour dialog of a right click on a tile; tests answer it.
    using FarbWahl = std::function<QColor(const QColor& initial, QWidget* parent)>;
    static void setFarbWahl(FarbWahl wahl);

    // Header bar.
    QToolButton *btnSpiel, *btnSpeichern, *btnBildSpeichern, *btnHGBildLaden, *btnLabelEinAus, *btnDruck,
        *btnHilfe, *btnEnde;
    QLabel *lblHeim, *lblAusw;
    widgets::ColourCombo *CDHG, *CDSchrift;
    QSlider* LMDTrackBar1;
    QLabel* lblKomp;
    QLabel *lblStaffel, *lblSaison, *lblDatum, *lblSpieltag;
    widgets::Grid* PlanGrid;
    // The picture area and its information labels (match, league, season, date).
    bericht::GrafikFlaeche* PnlGrafik;
    QLabel *lblInfoSpiel, *lblInfoStaffel, *lblInfoSaison, *lblInfoDatum;

    // The tiles shown, in the loaded order, with their records.
    QVector<bericht::Kachel*> kacheln() const { return m_kacheln; }
    const QVector<bericht::TSpieler>& spieler() const { return m_spieler; }
    QVector<bericht::KachelMarke*> marken(int kachel) const; // the six marks of tile 1..n
    bool heimGezeigt() const { return m_heimGezeigt; }
    int gezeigteSeite() const { return m_seite.verein; }
    int spielNr() const { return m_seite.spielNr; }
    // The picture area as it shows now.
    QImage grafik() const;

    void PositionenSpeichern();
    void KachelnEntfernen();
    void GrafikAufbauen();
    void BildExportieren();

public slots:
    void btnSpielClick();
    void btnSpeichernClick();
    void btnBildSpeichernClick();
    void btnHGBildLadenClick();
    void btnLabelEinAusClick();
    void btnDruckClick();
    void btnHilfeClick();
    void btnEndeClick();
    void lblHeimClick();
    void lblAuswClick();
    void PlanGridClick(int col, int row);
    void CDHGChange();
    void CDSchriftChange();
    void LMDTrackBar1Change(int value);

protected:
    void firstShown() override;
    bool FormCloseQuery() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    void KachelMouseDown(bericht::Kachel* k, QMouseEvent* e);
    void kachelZiehen(bericht::Kachel* k, QMouseEvent* e);
    void kachelLoslassen(bericht::Kachel* k, QMouseEvent* e);
    void markenSetzen(int i, bool zeigen);
    void seiteWaehlen(bool heim);
    void labelFarben(bool heim);
    bool hintergrundLaden(const QString& pfad);
    void kachelnAuslesen();

    bericht::GrafikSeite m_seite;
    bericht::GrafikPlan m_plan;
    QVector<bericht::GrafikSpiel> m_spiele;
    int m_zeile = -1; // index into m_spiele of the match shown
    bool m_heimGezeigt = true;
    // Entries 1 and 2 of the plan of other matches: home and away master numbers and names.
    int m_sonstigeHeim = 0, m_sonstigeAusw = 0;
    QVector<bericht::TSpieler> m_spieler;
    QVector<bericht::Kachel*> m_kacheln;
    QVector<QVector<bericht::KachelMarke*>> m_marken;
    QString m_oeffnungsMeldung;
    QPoint m_zugVersatz;
    QPointer<bericht::Kachel> m_zug;
};
