#pragma once
// What the two printed reports of the fixed-asset window share: the heading of their pages and the way they
// place texts and rules at computed positions (twips) on the print device.
#include <QString>

class PrintDevice;

// What the page header of both reports shows.
struct ReportHeading {
  QString unitName;
  int year = 0, month = 0;
};

// Opens a page with two blank lines and sets the title font: "宋体", upright, solid lines of width 1.
void beginAssetPage(PrintDevice& p);
// The text at (x, y), or at x on the current line.
void textAt(PrintDevice& p, double x, double y, QString text);
void textAt(PrintDevice& p, double x, QString text);
// Vertical rules at the `count` positions `xs` from top to bottom.
void rules(PrintDevice& p, const int* xs, int count, double top, double bottom);
