#pragma once
// A grid of a fixed number of screen rows over a table kept in memory, moved by a vertical scroll bar.
// The window fills the rows itself in `refill(firstLine)`; the grid keeps the bar's range and value.
#include <QScrollBar>
#include <functional>

class ScrollGrid {
 public:
  ScrollGrid(QScrollBar* bar, int visibleRows, std::function<void(int firstLine)> refill);
  // The table now holds `lines` lines (1-based); the bar reaches the last screenful.
  void setLineCount(int lines);
  int lineCount() const { return lines_; }
  // The table line shown in screen row r (1-based).
  int lineOfRow(int row) const { return first() + row - 1; }
  int first() const { return bar_->value() + 1; }
  void refresh() { refill_(first()); }
  QScrollBar* bar() const { return bar_; }
  int visibleRows() const { return rows_; }

 private:
  QScrollBar* bar_;
  int rows_;
  int lines_ = 0;
  std::function<void(int)> refill_;
};
