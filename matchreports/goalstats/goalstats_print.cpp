/*
 * Lays out the goal statistics as a single page and shows it in the preview. Dokument places a
 * title band and below it a band with both charts, whose pixel positions unterTitel converts to
 * millimetres. The caller fills the public texts and picture paths first.
 */
#include "matchreports/goalstats/goalstats_print.h"

#include "platform/report/form_builder.h"
#include "platform/report/preview.h"

using report::px;

namespace {
// The form is laid out in pixels of a 794 x 1123 page at 96 dpi; the margins are 15 mm.
constexpr double kRand = 15;
constexpr double kTitelHoehe = 30;
// A page position in pixels as millimetres below the title band.
double unterTitel(double y) {
    // Pixel 252 is 66.7 mm down the page, less 15 and 30 leaves 21.7 mm inside the band.
    return px(y) - kRand - kTitelHoehe;
}
} // namespace

report::Document TTorStatQRep::Dokument() const {
    report::PageSetup page;
    page.left = page.top = page.right = page.bottom = kRand;
    report::FormBuilder form(page);
    report::FormBand titel = form.band(kTitelHoehe, QStringLiteral("Titel"));
    const report::FontSpec gross = report::font(18, true, true, QStringLiteral("Arial"));
    titel.label(0, 2, QRTitel, gross);
    titel.label(0, 4, QRLblVerein, report::font(12, true, false, QStringLiteral("Arial")), Qt::AlignRight);
    titel.label(0, 14, QRLblStaffel, report::font(10, false, false, QStringLiteral("Arial")));
    titel.label(0, 14, QRLblAuswahl, report::font(10, true, false, QStringLiteral("Arial")), Qt::AlignRight);
    titel.hline(21, 2, 0.4);
    form.add(titel);

    // The second picture ends at pixel 680 + 230, so the band reaches 2 mm below it; moving that
    // picture means changing this height too.
    report::FormBand grafik = form.band(unterTitel(680 + 230) + 2, QStringLiteral("Grafiken"));
    const report::FontSpec fett = report::font(11, true, false, QStringLiteral("Arial"));
    const double x = px(172) - kRand, w = px(514), h = px(230);
    grafik.label(px(56) - kRand, unterTitel(252), QStringLiteral("Tore"), fett);
    grafik.picture(QRectF(x, unterTitel(304), w, h), QRImage1, report::PictureFit::KeepAspect);
    grafik.label(px(56) - kRand, unterTitel(632), QStringLiteral("Gegentore"), fett);
    grafik.picture(QRectF(x, unterTitel(680), w, h), QRImage2, report::PictureFit::KeepAspect);
    form.add(grafik);
    return form.finish(QStringLiteral("Torstatistik"));
}

void TTorStatQRep::Preview(QWidget* opener) const {
    report::PreviewOptions o;
    o.title = QStringLiteral("Torstatistik");
    // The document is built here, at the moment of the call, from the fields as they then stand.
    report::showPreview(Dokument(), o, opener, QStringLiteral("TTorStatQRep"));
}
