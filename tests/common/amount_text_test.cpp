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

// Every number form in one table. Amounts round half a cent upwards on the Double (ToCents: 0.125 -> 0.13,
// -12.125 -> -12.12, typed 1.005 -> 1.00); the inventory's fixed forms round the exact binary value half away
// from zero (-12.125 -> -12.13); quantities round to four decimals half upwards. A half rounded down fails.
TEST(NumberText, HalvesNegativesWidthsAndTheLargestValues) {
  using Form = QString (*)(double, int);
  const Form grouped = [](double x, int w) { return AmountText(x, w); };
  const Form plain = [](double x, int w) { return AmountText(x, w, AmountStyle::Plain); };
  const Form orBlank = [](double x, int w) { return AmountTextOrBlank(x, w); };
  const Form unlessZero = [](double x, int w) { return AmountTextUnlessZero(x, w); };
  const Form screen = [](double x, int w) { return ScreenBalanceText(x, w); };
  const Form printed = [](double x, int w) { return PrintedBalanceText(x, w); };
  const Form str = [](double x, int) { return printedNumber(x); };
  const Form quantity = [](double x, int w) { return quantityText(x, w); };
  const Form general = [](double x, int w) { return generalNumber(x, w); };
  const Form two = [](double x, int w) { return fixed2(x, w); };
  const Form four = [](double x, int w) { return fixed4(x, w); };
  const Form comma = [](double x, int w) { return commaMasked(x, w); };
  const Form ledger = [](double x, int w) { return ledgerAmount(x, w); };
  const Form price = [](double x, int w) { return ledgerPrice(x, w, false); };
  const Form priceByMagnitude = [](double x, int w) { return ledgerPrice(x, w, true); };
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    Form form;
    double value;
    int width;
    const char* text;
  } cases[] = {
      {grouped, 0.125, 0, "0.13"},
      {grouped, 0.005, 0, "0.01"},
      {grouped, -0.005, 6, "  0.00"},
      {grouped, -12.125, 14, "        -12.12"},
      {grouped, 1.005, 0, "1.00"},
      {grouped, 999.995, 0, "1,000.00"},
      {grouped, -1234.5, 14, "     -1,234.50"},
      {grouped, 9999999999999.99, 0, "9,999,999,999,999.99"},
      {grouped, 1e16, 14, "10,000,000,000,000,000.00"},
      {grouped, 9.3e16, 0, "93,000,000,000,000,000.00"},  // its cents would pass a long long
      {grouped, -1e17, 0, "-100,000,000,000,000,000.00"},
      {grouped, -inf, 6, "  -inf"},
      {plain, -999.995, 10, "   -999.99"},
      {plain, 1e20, 0, "100000000000000000000.00"},
      {orBlank, 0.004, 10, "          "},
      {orBlank, -0.005, 4, "    "},
      {orBlank, 0.125, 10, "      0.13"},
      {unlessZero, 0.004, 6, "  0.00"},
      {unlessZero, 0, 6, ""},
      {screen, -12.125, 14, "(贷)         12.13"},
      {screen, 0.125, 0, "(借)0.13"},
      {screen, 0, 14, ""},
      {printed, -0.004, 16, "            0.00(贷)"},
      {printed, 0.005, 16, "            0.01(借)"},
      {printed, -99999999.99, 10, "99,999,999.99(贷)"},
      {printed, 1e17, 16, "100,000,000,000,000,000.00(借)"},
      {str, 3, 0, " 3 "},
      {str, -3, 0, "-3 "},
      {str, 0, 0, " 0 "},
      {str, -0.0, 0, " 0 "},
      {str, 0.5, 0, " .5 "},
      {str, -0.125, 0, "-.125 "},
      {str, 0.1 + 0.2, 0, " .3 "},
      {str, 1.0 / 3, 0, " .333333333333333 "},
      {str, 123456789012345, 0, " 123456789012345 "},
      {str, 99999999999999.99, 0, " 100000000000000 "},
      {str, 100000000000000.5, 0, " 100000000000000 "},
      {str, 1e15, 0, " 1E+15 "},
      {str, -1e20, 0, "-1E+20 "},
      {str, 0.00005, 0, " 5E-05 "},
      {str, inf, 0, "inf "},
      {quantity, 0.00005, 0, "0.0001"},
      {quantity, -0.00005, 10, "         0"},
      {quantity, 0.00015, 0, "0.0001"},
      {quantity, 12.34567, 10, "   12.3457"},
      {quantity, -12.125, 0, "-12.125"},
      {quantity, 1.0 / 3, 0, "0.3333"},
      {quantity, -99999999.99, 10, "-99999999.99"},
      {quantity, 1e17, 10, "     1e+17"},
      {general, 0.1 + 0.2, 0, "0.3"},
      {general, -0.00005, 10, "  -0.00005"},
      {general, 1.0 / 3, 10, "0.333333333333333"},
      {general, 1e-7, 0, "0.0000001"},
      {general, 1e20, 0, "100000000000000000000"},
      {general, -0.0, 3, "  0"},
      {two, 0.125, 0, "0.13"},
      {two, -12.125, 10, "    -12.13"},
      {two, 1.005, 0, "1.00"},
      {two, 0.135, 0, "0.14"},
      {two, -0.004, 0, "0.00"},
      {two, 1e20, 0, "100000000000000000000.00"},
      {four, 0.00005, 0, "0.0001"},
      {four, -0.00005, 0, "-0.0001"},
      {four, -1234.5, 10, "-1234.5000"},
      {comma, 2500000, 10, "2500,000.00"},
      {comma, -99999999.99, 14, " -99999,999.99"},
      {comma, -999.995, 10, " -1,000.00"},
      {comma, 1e20, 0, "100000000000000000,000.00"},
      {comma, 999.99, 10, "    999.99"},
      {comma, -99.99, 10, "    -99.99"},
      {ledger, 999.995, 12, "     1000.00"},
      {ledger, 1000, 12, "    1,000.00"},
      {ledger, -1000, 12, "   -1,000.00"},
      {ledger, -1234.5, 12, "   -1,234.50"},
      {ledger, -0.001, 12, "        0.00"},
      {price, -1234.5, 0, "-1234.5000"},
      {price, 99999999.99, 9, "99999999.99"},
      {priceByMagnitude, -1234.5, 0, "-1234.50"},
      {priceByMagnitude, 999.995, 0, "999.9950"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " in " << c.width);
    EXPECT_EQ(c.form(c.value, c.width).toStdString(), c.text);
  }
}

// The numbers that the asset card (quantity, original value, residual rate), the voucher lines' amounts and the
// payroll definition (bases, days, tax bands) show in their boxes, typed or read back: the shortest form.
TEST(NumberText, BoxesShowTheShortestForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {3, "3"},
      {12.5, "12.5"},
      {0.05, "0.05"},
      {0.035, "0.035"},
      {1.0 / 3, "0.333333333333333"},
      {0.1 + 0.2, "0.3"},
      {0.01, "0.01"},
      {-12.12, "-12.12"},
      {-0.07, "-0.07"},
      {1234567.89, "1234567.89"},
      {800.8, "800.8"},
      {21.75, "21.75"},
      {3000, "3000"},
      {-3, "-3"},
      {0, "0"},
      {123456789012.34, "123456789012.34"},
      {9999999999999.99, "9999999999999.99"},  // 15 digits just below a power of ten keep their cents
  };
  for (const auto& c : cases) EXPECT_EQ(generalNumber(c.value).toStdString(), c.text) << c.value;
}

}  // namespace
