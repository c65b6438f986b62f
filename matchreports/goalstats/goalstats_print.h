#pragma once
// The one-page print of the goal statistics: title, club, league and selection above the two
// charts "Tore" and "Gegentore", built with the report engine's form builder and shown in the
// preview (kind "TTorStatQRep").
#include "platform/report/render_model.h"

#include <QString>

class QWidget;

class TTorStatQRep {
public:
    QString QRTitel = QStringLiteral("Torstatistik");
    QString QRLblVerein, QRLblStaffel, QRLblAuswahl;
    // The picture files of the two charts; a missing file leaves its picture out.
    QString QRImage1, QRImage2;

    report::Document Dokument() const;
    // Shows the form in the preview; returns when the preview is closed.
    void Preview(QWidget* opener) const;
};
