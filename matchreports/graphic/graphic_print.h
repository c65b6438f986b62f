#pragma once
// The one-page print of the graphic match report (TBerichtDruck): a title band with the league,
// the match, date and club, and the picture of the tiles, A4 portrait with 15 mm margins.
//
//   TBerichtDruck d;  d.QRLblStaffel = ...;  d.QRImage1 = TempVerz + "TEST.BMP";
//   d.Preview(this);   // opens the preview "TBerichtDruck" through the modal runner
#include "platform/report/render_model.h"

#include <QString>

class QWidget;

class TBerichtDruck {
public:
    QString QRTitel = QStringLiteral("Spielbericht");
    QString QRLblStaffel;
    QString QRLblSpiel;
    QString QRLblDatum;
    QString QRLblVerein;
    QString QRImage1; // picture file

    report::Document dokument() const;
    void Preview(QWidget* opener) const;
};
