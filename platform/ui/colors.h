#pragma once
// Colours as the settings and tables store them: the original platform's 32-bit colour value,
// 0x00BBGGRR (so 255 is red and 16711680 is blue), or a system colour (0x80000000 + index).
//
//   QColor c = ui::color(StandardHintergrund);  ui::colorValue(c) == StandardHintergrund
//   cell.background == ui::color(ui::clAqua)    // flags held as cell colours
#include <QColor>
#include <QtGlobal>

class QWidget;

namespace ui {

using TColor = qint64;

// The named colours of the original platform.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
// System colours.
inline constexpr TColor clScrollBar = 0x80000000;
inline constexpr TColor clBackground = 0x80000001;
inline constexpr TColor clActiveCaption = 0x80000002;
inline constexpr TColor clInactiveCaption = 0x80000003;
inline constexpr TColor clMenu = 0x80000004;
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowFrame = 0x80000006;
inline constexpr TColor clMenuText = 0x80000007;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clCaptionText = 0x80000009;
inline constexpr TColor clHighlight = 0x8000000D;
inline constexpr TColor clHighlightText = 0x8000000E;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clBtnShadow = 0x80000010;
inline constexpr TColor clGrayText = 0x80000011;
inline constexpr TColor clBtnText = 0x80000012;
inline constexpr TColor clBtnHighlight = 0x80000014;
inline constexpr TColor cl3DDkShadow = 0x80000015;
inline constexpr TColor cl3DLight = 0x80000016;
inline constexpr TColor clInfoText = 0x80000017;
inline constexpr TColor clInfoBk = 0x80000018;

// The colour of a stored value. System colours get fixed values (the original platform's
// defaults), so that a colour compares equal wherever it is used. A stored value that is
// negative as a 32-bit integer is taken as its unsigned bit pattern.
QColor color(TColor value);
// Fills the widget's background with the colour (its window role, drawn by the widget itself).
void setBackground(QWidget* w, TColor value);
// The stored value of a colour: 0x00BBGGRR (alpha dropped).
TColor colorValue(const QColor& c);

// The colours that the windows of the program share.
inline constexpr TColor kWindowColour = 15400169; // window background, normal grid cells
inline constexpr TColor kPanelColour = 13102012;  // toolbar strips, fixed cells, option panels
inline constexpr TColor kTitleColour = 7646992;   // title strips of floating panels

} // namespace ui
