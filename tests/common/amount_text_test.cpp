// Amount texts: two decimals, grouping, alignment, balance marks and blank when zero.
#include <gtest/gtest.h>

#include <limits>

#include "common/amount_text.h"

namespace {

TEST(AmountText, GroupedAndPlainAlignedToTheWidth) {
  const struct {
    double amount;
    int width;
    AmountStyle style;
    const char* text;
  } cases[] = {
      {1234567.5, 13, AmountStyle::Grouped, " 1,234,567.50"},
      {1234567.5, 13, AmountStyle::Plain, "   1234567.50"},
      {-1234567.5, 0, AmountStyle::Grouped, "-1,234,567.50"},
      {-1234567.5, 0, AmountStyle::Plain, "-1234567.50"},
      {100, 13, AmountStyle::Grouped, "       100.00"},
      {99.99, 13, AmountStyle::Grouped, "        99.99"},
      {999.995, 0, AmountStyle::Grouped, "1,000.00"},
      {123456.78, 0, AmountStyle::Grouped, "123,456.78"},
      {-123.4, 8, AmountStyle::Grouped, " -123.40"},
      {-0.5, 0, AmountStyle::Grouped, "-0.50"},
      {0.3, 0, AmountStyle::Grouped, "0.30"},
      {0, 6, AmountStyle::Grouped, "  0.00"},
      {0.005, 0, AmountStyle::Grouped, "0.01"},   // rounded to the cent before it is written
      {-0.001, 0, AmountStyle::Grouped, "0.00"},  // never "-0.00"
      {-0.005, 0, AmountStyle::Grouped, "0.00"},  // a half cent rounds upwards
      {-12.125, 0, AmountStyle::Grouped, "-12.12"},
      {1.005, 0, AmountStyle::Plain, "1.00"},
      {9999999999999.99, 0, AmountStyle::Grouped, "9,999,999,999,999.99"},
      {12345678901.23, 13, AmountStyle::Grouped, "12,345,678,901.23"},  // longer than the width: whole
      {1e17, 0, AmountStyle::Grouped, "100,000,000,000,000,000.00"},
      {-1e17, 30, AmountStyle::Plain, "        -100000000000000000.00"},
      {1234.5, 12, AmountStyle::Grouped, "    1,234.50"},  // blanks of a multiple of four
      {-1234.5, 13, AmountStyle::Grouped, "    -1,234.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(AmountText(c.amount, c.width, c.style).toStdString(), c.text);
  }
}

TEST(AmountText, BlankWhenZeroToTheCent) {
  EXPECT_EQ(AmountTextOrBlank(0, 10), QString(10, QLatin1Char(' ')));
  EXPECT_EQ(AmountTextOrBlank(0.004, 10), QString(10, QLatin1Char(' ')));
  EXPECT_EQ(AmountTextOrBlank(-0.004, 10, AmountStyle::Plain), QString(10, QLatin1Char(' ')));
  EXPECT_EQ(AmountTextOrBlank(0.005, 10), QStringLiteral("      0.01"));
  EXPECT_EQ(AmountTextOrBlank(-1000, 10), QStringLiteral(" -1,000.00"));
  EXPECT_EQ(AmountText(0, 0, AmountStyle::Grouped, ZeroAmount::Blank), QString());
}

TEST(BalanceText, MagnitudeFollowedByTheMarkOfItsSide) {
  const struct {
    double balance;
    int width;
    ZeroAmount zero;
    const char* text;
  } cases[] = {
      {1234.5, 10, ZeroAmount::Shown, "  1,234.50(借)"},
      {-1234.5, 10, ZeroAmount::Shown, "  1,234.50(贷)"},
      {-0.01, 0, ZeroAmount::Shown, "0.01(贷)"},
      {0, 8, ZeroAmount::Shown, "    0.00"},
      {0.004, 8, ZeroAmount::Shown, "    0.00"},
      {-0.005, 8, ZeroAmount::Shown, "    0.00"},  // rounds to zero: no mark, no figure of a cent
      {-0.004, 8, ZeroAmount::Blank, "        "},
      {-12.125, 0, ZeroAmount::Shown, "12.12(贷)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance);
    EXPECT_EQ(BalanceText(c.balance, c.width, AmountStyle::Grouped, c.zero).toStdString(), c.text);
  }
  EXPECT_EQ(BalanceText(-1234.5, 0, AmountStyle::Plain), QStringLiteral("1234.50(贷)"));
}

TEST(PrintedBalanceText, AlwaysShownWithTheSideOfTheExactValue) {
  const struct {
    double balance;
    const char* text;
  } cases[] = {
      {0, "            0.00(借)"},
      {-1234.5, "        1,234.50(贷)"},
      {-0.004, "            0.00(贷)"},
      {0.004, "            0.00(借)"},
      {12345678901234.5, "12,345,678,901,234.50(借)"},  // longer than its places: shown whole
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance);
    EXPECT_EQ(PrintedBalanceText(c.balance).toStdString(), c.text);
  }
}

TEST(BalanceText, MarkIsDecidedToTheCent) {
  EXPECT_EQ(BalanceMark(0.005), QStringLiteral("(借)"));
  EXPECT_EQ(BalanceMark(0.004), QString());
  EXPECT_EQ(BalanceMark(-0.005), QString());
  EXPECT_EQ(BalanceMark(-0.006), QStringLiteral("(贷)"));
  EXPECT_EQ(BalanceMark(-1e300), QStringLiteral("(贷)"));
  EXPECT_EQ(BalanceMark(std::numeric_limits<double>::quiet_NaN()), QString());
}

}  // namespace
