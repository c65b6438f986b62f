/*
 * Lays out one player's statistics as a printable report and returns the finished document.
 * statistikDruck queries nothing and takes all its content from the DruckDaten passed in. It fills
 * a title band with the selection, a detail band with the twelve figures and the charts, and a
 * footer for the last page, and hands each to the form builder before finish. The figures arrive
 * as finished texts, while the charts are built here from the counters in torstatistik.
 */
#include "matchreports/playerstats/stats_print.h"

#include "platform/report/form_builder.h"

#include <QChart>
#include <QFontMetricsF>

#include <memory>

namespace spielerstat {

namespace {
const QColor kAqua(0, 255, 255);
const QColor kLime(0, 255, 0);
// The value column: far enough right that "im Kader (nicht eingesetzt)" in bold 10 pt ends before it.
const double kWerte = 100.3;

// The title's size, or the largest half point below it at which `text` fits into `breiteMm`:
// a name of full length (30 + ", " + 20) is wider than its field at the title's size.
report::FontSpec passend(report::FontSpec f, const QString& text, double breiteMm) {
    // Measures at ten pixels per point, so that rounding to whole pixels costs little; dividing by
    // 10 and multiplying by 25.4 / 72 gives millimetres. An advance of 2000 at 16 pt is about 70.6
    // mm, so with 60 mm to fill the loop goes on to 15.5, 15 and so on. Starting from 16, it stops
    // at 6 pt at the latest and returns that size unmeasured.
    for (; f.size > 6; f.size -= 0.5) {
        QFont q(f.family);
        q.setPixelSize(qRound(f.size * 10));
        q.setBold(f.bold);
        q.setItalic(f.italic);
        if (QFontMetricsF(q).horizontalAdvance(text) * 25.4 / 72.0 / 10.0 <= breiteMm) break;
    }
    return f;
}
} // namespace

report::Document statistikDruck(const DruckDaten& d) {
    report::PageSetup page;
    page.left = page.top = page.right = page.bottom = 10;
    report::FormBuilder form(page);

    const report::FontSpec titel = report::font(16, true, true);
    const report::FontSpec fett12 = report::font(12, true);
    const report::FontSpec fett10 = report::font(10, true);

    report::FormBand kopf = form.band(50.5, QStringLiteral("titel"));
    kopf.label(0, 5.3, QStringLiteral("Spielerstatistik"), titel);
    // A millimetre spare for the page's rounding of font sizes.
    kopf.label(59.3, 5.3, d.spielername, passend(titel, d.spielername, kopf.width() - 59.3 - 1),
               Qt::AlignRight);
    kopf.hline(12.7, 4.5);
    const double zeilen[3] = {20.1, 28.0, 36.0};
    const QString captions[3] = {QStringLiteral("Spielzeit"), QStringLiteral("Liga"),
                                 QStringLiteral("Verein")};
    const QString texte[3] = {d.saison, d.liga, d.verein};
    for (int i = 0; i < 3; ++i) {
        kopf.label(42.3, zeilen[i], captions[i], fett12);
        kopf.label(kWerte, zeilen[i], texte[i], fett12);
    }
    kopf.label(kWerte, 41.3, d.sonstige ? QStringLiteral("mit \"sonstigen Spielen\"") : QString(),
               report::font(10));
    kopf.hline(44.5, 4.5);
    form.add(kopf);

    report::FormBand detail = form.band(211.1, QStringLiteral("statistik"));
    const double reihen[12] = {5.3, 10.6, 18.5, 23.8, 31.8, 37.0, 45.0, 50.3, 58.2, 63.5, 68.8, 74.1};
    const QString namen[12] = {QStringLiteral("Einsätze"),
                               QStringLiteral("im Kader (nicht eingesetzt)"),
                               QStringLiteral("Auswechslungen"),
                               QStringLiteral("Einwechslungen"),
                               QStringLiteral("Minuten gespielt"),
                               QStringLiteral("durchschnittlich"),
                               QStringLiteral("Tore"),
                               QStringLiteral("durchschnittlich"),
                               QStringLiteral("gelbe Karten"),
                               QStringLiteral("gelb-rote Karten"),
                               QStringLiteral("rote Karten"),
                               QStringLiteral("Zeitstrafen")};
    for (int i = 0; i < 12; ++i) {
        detail.label(42.3, reihen[i], namen[i], fett10);
        // Only the position ties a value to its caption, so namen must keep the order of
        // spielerstat::werteTexte. value(i) gives an empty text when the list is shorter than
        // twelve.
        detail.label(kWerte, reihen[i], d.werte.value(i), fett10);
    }
    detail.hline(83.6, 4.5);

    // With no goal the chart headings stay empty and so do the charts.
    const bool mitToren = d.tore > 0;
    const double breite = form.width();
    detail.label(0, 87.8, mitToren ? QStringLiteral("Tore") : QString(), fett12, Qt::AlignHCenter, breite);
    detail.label(0, 99.5, mitToren ? QStringLiteral("Torarten") : QString(), fett12, Qt::AlignHCenter, 104.0);
    detail.label(109.0, 99.5, mitToren ? QStringLiteral("1. / 2. Halbzeit") : QString(), fett12,
                 Qt::AlignHCenter, 78.6);
    detail.label(109.0, 154.5, mitToren ? QStringLiteral("Heim / Auswärts") : QString(), fett12,
                 Qt::AlignHCenter, 78.6);
    // The bands get plain pointers, so the charts are owned here. Declared outside the if block,
    // they live until the function returns, after form.finish has run.
    std::unique_ptr<QChart> arten, haelften, seiten;
    if (mitToren) {
        report::BarChartSpec a;
        // Entry 0 of the goal types is unused, so counting starts at 1. Types without a goal get
        // no bar.
        for (int i = 1; i < d.torstatistik.torarten.size(); ++i) {
            const Torart& t = d.torstatistik.torarten[i];
            if (t.Anzahl > 0) a.bars.append({t.Torart, double(t.Anzahl), kLime});
        }
        report::BarChartSpec h;
        // Both bars are given even when one is 0: three goals after the break print as 0 and 3.
        // The window's own charts leave the zero bar out.
        h.bars = {{QStringLiteral("1. Hz:"), double(d.torstatistik.hz1), kAqua},
                  {QStringLiteral("2. Hz:"), double(d.torstatistik.hz2), kLime}};
        report::BarChartSpec s;
        s.bars = {{QStringLiteral("Heim:"), double(d.torstatistik.heim), kAqua},
                  {QStringLiteral("Ausw:"), double(d.torstatistik.ausw), kLime}};
        arten.reset(report::makeBarChart(a));
        haelften.reset(report::makeBarChart(h));
        seiten.reset(report::makeBarChart(s));
        detail.chart(QRectF(1.1, 106.1, 102.9, 101.3), arten.get());
        detail.chart(QRectF(109.0, 105.8, 78.6, 47.6), haelften.get());
        detail.chart(QRectF(109.0, 159.8, 78.6, 47.6), seiten.get());
    }
    form.add(detail);

    report::FormBand fuss = form.band(14.8, QStringLiteral("fuss"));
    fuss.hline(0.5, 2.4);
    form.setPageFooter(fuss, report::FormBuilder::LastPage);
    return form.finish(QStringLiteral("Spielerstatistik"));
}

} // namespace spielerstat
