#pragma once
// Positions and sizes of controls are given in twips, as the system places them: 15 twips a pixel.
#include <QRect>
class QWidget;

constexpr int TwipsPerPixel = 15;
inline int twipsToPixels(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }
inline int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }
QRect twipsRect(int left, int top, int width, int height);
// Places a control at (left, top) with (width, height), all in twips.
void placeTwips(QWidget* w, int left, int top, int width, int height);
