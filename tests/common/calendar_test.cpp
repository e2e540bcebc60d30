#include <gtest/gtest.h>

#include "common/calendar.h"

TEST(Calendar, LastDayOfMonthFollowsTheGregorianRules) {
  struct Case { int year, month, last; } cases[] = {
      {2008, 2, 29}, {2009, 2, 28}, {2100, 2, 28}, {2000, 2, 29}, {2009, 4, 30}, {2009, 12, 31}, {2009, 1, 31}};
  for (auto c : cases) EXPECT_EQ(lastDayOfMonth(c.year, c.month), c.last) << c.year << "." << c.month;
}
