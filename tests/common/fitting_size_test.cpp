// The largest type size that fits: the first size on the grid of steps from the start down that holds the text,
// the floor when none above it does.
#include <gtest/gtest.h>

#include "common/fitting_size.h"

namespace {

TEST(FittingSize, TheLargestSizeOnTheGridOfStepsThatFitsElseTheFloor) {
  const struct {
    double start, floor, step, widest;  // a text fits at sizes up to `widest`
    double size;
  } cases[] = {
      {9, 7, 0.5, 12, 9},        // fits at the start
      {9, 7, 0.5, 8.7, 8.5},     // the next half point below what fits
      {9.3, 7, 0.5, 100, 9},     // a start off the grid goes down to it first
      {9, 7, 0.5, 6, 7},         // none fits: the floor
      {10.5, 9, 0.25, 9.8, 9.75},
      {10.5, 9, 0.25, 8, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.widest));
    EXPECT_DOUBLE_EQ(largestFittingSize(c.start, c.floor, c.step, [&](double s) { return s <= c.widest; }), c.size);
  }
}

}  // namespace
