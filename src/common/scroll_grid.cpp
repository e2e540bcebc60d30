#include "common/scroll_grid.h"

#include <algorithm>

ScrollGrid::ScrollGrid(QScrollBar* bar, int visibleRows, std::function<void(int firstLine)> refill)
    : bar_(bar), rows_(visibleRows), refill_(std::move(refill)) {
  bar_->setMinimum(0);
  bar_->setMaximum(0);
  bar_->setPageStep(rows_);
  QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this](int) { refill_(first()); });
}

void ScrollGrid::setLineCount(int lines) {
  lines_ = std::max(0, lines);
  bar_->setMaximum(std::max(0, lines_ - rows_));
  refill_(first());
}

