/*
 * Lays out the one-page print of the graphic report as two bands and shows it in the preview. The
 * caller fills the public texts and the picture path first, since dokument() reads them at the
 * moment Preview builds the page.
 */
#include "matchreports/graphic/graphic_print.h"

#include "matchreports/graphic/graphic_logic.h"
#include "platform/report/form_builder.h"
#include "platform/report/preview.h"

report::Document TBerichtDruck::dokument() const {
    report::PageSetup seite; // A4 portrait, 15 mm on every side
    report::FormBuilder form(seite);
    const double breite = form.width();

    report::FormBand titel = form.band(22, QStringLiteral("Titel"));
    titel.label(0, 1, QRTitel, report::font(16, true, true));
    titel.label(0, 10, QRLblStaffel, report::font(14, true, true));
    titel.hline(18, 2, 0.4);
    form.add(titel);

    // The picture at its design size, scaled down to the body's width when wider.
    double bw = report::px(bericht::kGrafikFlaeche.width()),
           bh = report::px(bericht::kGrafikFlaeche.height());
    // The height must be scaled while bw still holds the old width; the other way round the factor
    // would be 1 and the stretched picture would lose its proportions. The band height below is
    // computed from the scaled bh.
    if (bw > breite) {
        bh *= breite / bw;
        bw = breite;
    }
    report::FormBand spiel = form.band(24 + bh + 2, QStringLiteral("Spiel"));
    spiel.label(0, 2, QRLblSpiel, report::font(10, true));
    spiel.label(0, 7, QRLblDatum, report::font(10, true));
    spiel.label(0, 13, QRLblVerein, report::font(14, true, true));
    spiel.picture(QRectF((breite - bw) / 2, 22, bw, bh), QRImage1, report::PictureFit::Stretch);
    form.add(spiel);
    return form.finish(QStringLiteral("Spielbericht"));
}

void TBerichtDruck::Preview(QWidget* opener) const {
    report::PreviewOptions o;
    o.title = QStringLiteral("Spielbericht");
    o.maximized = true;
    report::showPreview(dokument(), o, opener, QStringLiteral("TBerichtDruck"));
}
