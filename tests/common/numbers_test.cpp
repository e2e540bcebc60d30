// Rounding to the cent, lenient reading of numbers stored as text, the reading of a typed figure, the figures a field
// keeps, whole numbers and trimming.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/numbers.h"

namespace {

struct RoundCase {
  double input;
  double cents;  // RoundToCents
  long long whole;  // ToCents
};

TEST(RoundToCents, RoundsHalfCentsUpwardInBinaryDoubles) {
  const RoundCase cases[] = {
      {1.005, 1.00, 100},       // 1.005 is slightly below in binary
      {2.675, 2.68, 268},       // the product rounds to exactly 267.5
      {-12.125, -12.12, -1212}, // a half cent rounds upwards for negatives too
      {-0.005, 0.00, 0},
      {12.345, 12.35, 1235},
      {-12.345, -12.34, -1234},
      {0.005, 0.01, 1},
      {-0.001, 0.00, 0},
      {-0.006, -0.01, -1},
      {0.0, 0.0, 0},
      {1234567.5, 1234567.5, 123456750},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.input);
    const double rounded = RoundToCents(c.input);
    EXPECT_EQ(rounded, c.cents);
    if (rounded == 0.0) {
      EXPECT_FALSE(std::signbit(rounded)) << "negative zero";
    }
    EXPECT_EQ(ToCents(c.input), c.whole);
  }
}

TEST(RoundToCents, NegativesHugeValuesAndNonFiniteValues) {
  const struct {
    double input, cents;
  } cases[] = {
      {-0.0, 0.0},
      {-5e-324, 0.0},
      {-0.995, -0.99},  // -99.5 just above: upwards
      {0.995, 1.00},
      {-0.625, -0.62},
      {-1.5, -1.5},
      {45035996273704.955, 45035996273704.961},  // around 2^52 cents
      {-45035996273704.955, -45035996273704.953},
      {1e20, 1e20},  // beyond 2^52 cents every amount is whole
      {-1e20, -1e20},
      {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const double rounded = RoundToCents(c.input);
    EXPECT_EQ(rounded, c.cents);
    EXPECT_EQ(std::signbit(rounded), std::signbit(c.cents));
  }
  EXPECT_TRUE(std::isnan(RoundToCents(std::numeric_limits<double>::quiet_NaN())));
}

TEST(ToCents, NeverOverflowsOnHugeOrNonFiniteValues) {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  EXPECT_EQ(ToCents(1e300), kMax);
  EXPECT_EQ(ToCents(-1e300), kMin);
  EXPECT_EQ(ToCents(std::numeric_limits<double>::infinity()), kMax);
  EXPECT_EQ(ToCents(-std::numeric_limits<double>::infinity()), kMin);
  EXPECT_EQ(ToCents(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(ToCents(9.2e16), 9200000000000000000LL);
  EXPECT_EQ(ToCents(9.3e16), kMax);
  EXPECT_TRUE(std::isinf(RoundToCents(std::numeric_limits<double>::infinity())));
  EXPECT_EQ(RoundToCents(1e307), 1e307);  // x * 100 overflows: left as it is
}

TEST(ToCents, AmountsCompareToTheCent) {
  EXPECT_TRUE(IsZeroAmount(0.004));
  EXPECT_FALSE(IsZeroAmount(0.005));
}

TEST(Val, TakesTheNumberAtTheStartOfTheText) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12abc", 12},      {"  -3.5e2x", -350}, {"abc", 0},        {"", 0},
      {".5", 0.5},        {"1,000", 1},        {"+7", 7},         {"-.25", -0.25},
      {"1.5D2", 150},     {"2d-1", 0.2},       {"3E+2", 300},     {"12e", 12},
      {"12e+", 12},       {"4.", 4},           {".", 0},          {"-", 0},
      {"- 5", 0},         {"1 2", 1},          {"\t 8", 8},       {"0012.50", 12.5},
      {"1.2.3", 1.2},     {"5e-400", 0},       {"0e999", 0},      {"x12", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Val(QString::fromUtf8(c.text)), c.value);
  }
}

// A box for a number counts the figures before the point of what Val will read, where an exponent puts them.
TEST(WholeFigures, CountsTheFiguresBeforeThePointOfTheNumberValReads) {
  const struct {
    const char* text;
    int whole;
  } cases[] = {
      {"", 0},          {"-", 0},        {"abc", 0},       {"-999999999.99", 9}, {" 99999999.99", 8}, {".5", 0},
      {"0.5", 1},       {"0012.5", 4},   {"12abc", 2},     {"1,000", 1},         {"1.5E3", 4},        {"15E-3", 0},
      {"2d+2", 3},      {"1e400", 401},  {"0e999", 1},     {"12e", 2},           {"1.2.3", 1},        {"- 5", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(wholeFigures(QString::fromUtf8(c.text)), c.whole);
  }
}

// A number kept to a field's decimals has a figure more before the point where rounding carries into it, as the
// field stores it: to the cent as RoundToCents, a whole number half away from zero as half to the even one there.
TEST(WholeFigures, CountsAFigureMoreWhereRoundingToTheFieldsDecimalsCarriesIntoIt) {
  const struct {
    const char* text;
    int decimals;
    int whole;
  } cases[] = {
      {"999999999.99", 2, 9},  {"999999999.994", 2, 9},    {"999999999.995", 2, 10},    {"999999999.999", 2, 10},
      {"-999999999.995", 2, 9}, {"0.995", 2, 1},           {"0.994", 2, 1},             {"99.5", 0, 3},
      {"-99.5", 0, 3},          {"98.5", 0, 2},            {"99999999.9999999", 7, 8},  {"99999999.99999999", 7, 9},
      {"0012.5", 2, 4},         {"1e400", 2, 401},         {"abc", 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(keptWholeFigures(QString::fromUtf8(c.text), c.decimals), c.whole);
  }
}

TEST(Val, FullWidthDigitsAndChineseTextCountAsNoNumber) {
  EXPECT_EQ(Val(QStringLiteral("１２")), 0);
  EXPECT_EQ(Val(QStringLiteral("12元")), 12);
}

// A figure typed into a box is read as the user reads it: separators in their places, full-width forms as half-width
// ones; anything else is no figure, never a smaller one.
TEST(ReadTypedFigure, ReadsTheFigureTheUserReadsOrSaysWhyNot) {
  using F = TypedFigure;
  const struct {
    const char* text;
    F::Fault fault;
    double value;
    const char* plain;
  } cases[] = {
      {"1,234.56", F::None, 1234.56, "1234.56"},
      {"-999,999,999.99", F::None, -999999999.99, "-999999999.99"},
      {"１２", F::None, 12, "12"},
      {"－１，２３４．５", F::None, -1234.5, "-1234.5"},
      {"＋7", F::None, 7, "7"},
      {"\u22123", F::None, -3, "-3"},
      {" \u300012\t ", F::None, 12, "12"},
      {"", F::None, 0, ""},
      {"   ", F::None, 0, ""},
      {".5", F::None, 0.5, ".5"},
      {"5.", F::None, 5, "5."},
      {"12,34", F::Separators, 0, ""},
      {"1,2345", F::Separators, 0, ""},
      {"1234,567", F::Separators, 0, ""},
      {",123", F::Separators, 0, ""},
      {"1,234,56", F::Separators, 0, ""},
      {"1.234,5", F::Separators, 0, ""},
      {"1,", F::Separators, 0, ""},
      {"abc", F::NoFigure, 0, ""},
      {"12abc", F::NoFigure, 0, ""},
      {"12元", F::NoFigure, 0, ""},
      {"1.2.3", F::NoFigure, 0, ""},
      {"1e5", F::NoFigure, 0, ""},
      {"-", F::NoFigure, 0, ""},
      {".", F::NoFigure, 0, ""},
      {"1 2", F::NoFigure, 0, ""},
      {"--1", F::NoFigure, 0, ""},
      {"12-", F::NoFigure, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedFigure read = readTypedFigure(QString::fromUtf8(c.text));
    EXPECT_EQ(read.fault, c.fault);
    EXPECT_EQ(read.value, c.value);
    EXPECT_EQ(read.plain, QString::fromUtf8(c.plain));
  }
  EXPECT_FALSE(std::signbit(readTypedFigure(QStringLiteral("-0")).value));
}

// While it is typed, a figure may still lack its last group of figures after a comma, its decimals, or all its figures.
TEST(ReadTypedFigure, TextsOnTheWayToAFigureAreToldFromTextsNoTypingMends) {
  using F = TypedFigure;
  const struct {
    const char* text;
    F::Fault fault;
  } cases[] = {
      {"-", F::None},          {".", F::None},          {"1,", F::None},        {"1,23", F::None},
      {"12.", F::None},        {"1,234.", F::None},     {"１，２", F::None},      {"", F::None},
      {"12,34.", F::Separators}, {"1,2345", F::Separators}, {",", F::Separators}, {"1.2,", F::Separators},
      {"a", F::NoFigure},      {"1.2.", F::NoFigure},   {"1e", F::NoFigure},    {"1-", F::NoFigure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(figureOnTheWay(QString::fromUtf8(c.text)), c.fault);
  }
  QString plain;
  figureOnTheWay(QStringLiteral("－１，２３"), &plain);
  EXPECT_EQ(plain, QStringLiteral("-123"));
}

// A field keeps a figure as it rounds it, within its figures and the range its window takes.
TEST(Figures, KeepTheirFiguresWithinTheirRange) {
  const Figures years = Figures{3, 0}.from(1).upTo(180), coefficient = Figures{1, 2}.above(0).upTo(3);
  const Figures rate = unroundedFigures(1).from(0).below(1);
  const struct {
    const char* what;
    Figures figures;
    double typed, kept;
    bool keeps;
  } cases[] = {
      {"a half year to the even one", years, 36.5, 36, true},
      {"and up", years, 37.5, 38, true},
      {"the most", years, 180.5, 180, true},
      {"above the most", years, 180.6, 181, false},
      {"below the least", years, 0.5, 0, false},
      {"a coefficient of its most", coefficient, 3, 3, true},
      {"one rounded to its most", coefficient, 3.004, 3, true},
      {"one of none", coefficient, 0.004, 0, false},
      {"a rate below 1", rate, 0.99999999999999, 0.99999999999999, true},
      {"a rate of 1", rate, 1, 1, false},
      {"a negative rate", rate, -0.01, -0.01, false},
      {"the widest amount", BookAmount, -999999999.994, -999999999.99, true},
      {"a figure more", BookAmount, 999999999.995, 1000000000, false},
      {"a balance refused its sign", BookBalance.from(0), -0.01, -0.01, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.figures.kept(c.typed), c.kept);
    EXPECT_EQ(c.figures.keeps(c.figures.kept(c.typed)), c.keeps);
  }
  EXPECT_EQ(years.characters(), 3);
  EXPECT_EQ(BookAmount.characters(), 13);
  EXPECT_EQ(BookBalance.from(0).characters(), 14);
}

TEST(Val, NeverGivesNegativeZeroOrInfinity) {
  EXPECT_FALSE(std::signbit(Val(QStringLiteral("-0"))));
  EXPECT_FALSE(std::signbit(Val(QStringLiteral("-0.000"))));
  EXPECT_EQ(Val(QStringLiteral("1e400")), std::numeric_limits<double>::max());
  EXPECT_EQ(Val(QStringLiteral("-0.001e99999999999999999999")), -std::numeric_limits<double>::max());
  EXPECT_EQ(Val(QStringLiteral("1000e-402")), 0);  // underflow although the mantissa is large
}

TEST(RoundHalfEven, HalvesGoToTheEvenNumber) {
  const struct {
    double input;
    int whole;
  } cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
      {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {-0.6, -1}, {12.0, 12}, {2147483646.5, 2147483646},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(RoundHalfEven(c.input), c.whole);
    EXPECT_EQ(WholeNumber(c.input), c.whole);
  }
}

TEST(RoundHalfEven, ValuesBeyondTheFieldAreClamped) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  EXPECT_EQ(WholeNumber(1e20), kMax);
  EXPECT_EQ(WholeNumber(-1e20), kMin);
  EXPECT_EQ(WholeNumber(2147483647.4), kMax);
  EXPECT_EQ(WholeNumber(2147483647.6), kMax);
  EXPECT_EQ(WholeNumber(std::numeric_limits<double>::infinity()), kMax);
  EXPECT_EQ(WholeNumber(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(WholeNumber(Val(QStringLiteral("9e99"))), kMax);

  EXPECT_EQ(WholeNumber16(32767.4), 32767);
  EXPECT_EQ(WholeNumber16(32767.5), 32767);
  EXPECT_EQ(WholeNumber16(40000), 32767);
  EXPECT_EQ(WholeNumber16(-32768.5), -32768);
  EXPECT_EQ(WholeNumber16(-1e30), -32768);
  EXPECT_EQ(WholeNumber16(6.5), 6);
  EXPECT_EQ(ClampToInt16(32768), 32767);
  EXPECT_EQ(ClampToInt16(-40000), -32768);
  EXPECT_EQ(ClampToInt16(1800), 1800);
}

TEST(Trim, RemovesBlanksOnly) {
  const QString nul(3, QChar(u'\0'));
  EXPECT_EQ(Trim(QStringLiteral("  现金 科目  ")), QStringLiteral("现金 科目"));
  EXPECT_EQ(Trim(QStringLiteral("    ")), QString());
  EXPECT_EQ(Trim(nul), nul);
  EXPECT_NE(Trim(nul), Trim(QStringLiteral("   ")));
  EXPECT_EQ(Trim(QStringLiteral(" a") + nul + QStringLiteral(" ")), QStringLiteral("a") + nul);
  EXPECT_EQ(Trim(QStringLiteral("\tx\t")), QStringLiteral("\tx\t"));
  EXPECT_EQ(Trim(QStringLiteral("\u3000x")), QStringLiteral("\u3000x"));  // a full-width blank stays
  EXPECT_EQ(LTrim(QStringLiteral("  x  ")), QStringLiteral("x  "));
  EXPECT_EQ(RTrim(QStringLiteral("  x  ")), QStringLiteral("  x"));
}

}  // namespace
