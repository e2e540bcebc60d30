#pragma once
// Builders of the reports window's screens: the big title, the header line with the unit, year and month,
// grid cells and column heads, placed in twips.
#include <QLabel>
#include <QScrollBar>
#include <QString>

namespace report_parts {

// A title in 16-point bold near the top of a frame.
QLabel* title(QWidget* parent, const QString& text, int left, int width);

// The header line "unit  2008年5月  单位：元 " of a screen, its labels named as given.
struct HeaderLabels {
  QLabel* unit;
  QLabel* year;
  QLabel* month;
  QLabel* monthMark;  // "月"
};
HeaderLabels header(QWidget* parent, const QString& money, const char* unit, const char* year, const char* month);

// A boxed grid cell named `name` ("bq3(5)"), its text a pixel clear of the box; an amount cell right-aligned.
// A column whose widest text does not fit its cells at the window's type takes a narrower type (narrowToFit).
QLabel* cell(QWidget* parent, const QString& name, int left, int top, int width, int height, bool amount = false);
// A boxed column head, its text centred and wrapped.
QLabel* head(QWidget* parent, const QString& text, int left, int top, int width, int height = 480);

// The vertical scroll bar `name` beside a grid of `rows` lines: placed in twips, its range and page step
// the rows (a grid that is not scrolled yet).
QScrollBar* gridScrollBar(QWidget* parent, const char* name, int left, int top, int height, int rows);

// Sets a scroll bar's range and puts it at its minimum, from the program: its change event does not run.
void setScroll(QScrollBar* bar, int min, int max);

}  // namespace report_parts
