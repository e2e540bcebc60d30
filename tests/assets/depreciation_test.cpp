// Depreciation by the three methods against the worked example, the standard functions and their limits.
#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/asset_dates.h"
#include "assets/depreciation.h"
#include "common/numbers.h"

namespace {

// An asset started in month 0 of year 2000, looked at E months later.
DepreciationBasis asset(double v, double r, int life, int method, int e, int status = 1) {
  DepreciationBasis b;
  b.value = v;
  b.residualRate = r;
  b.life = life;
  b.method = method;
  b.status = status;
  b.startYear = 2000;
  b.startMonth = 1;
  b.year = 2000 + e / 12;
  b.month = 1 + e % 12;
  return b;
}

double cents(std::optional<double> x) { return x ? RoundToCents(*x) : -1; }

TEST(Depreciation, WorkedExampleToTheCent) {
  // E, then month and accumulated amounts of methods 1, 2, 3 (-1: none given).
  const struct {
    int e;
    double month[3], accumulated[3];
  } rows[] = {
      {0, {-1, -1, -1}, {0, 0, 0}},
      {1, {190, 316.67, 400}, {190, 316.67, 400}},
      {13, {190, 253.33, 240}, {2470, 4053.33, 5040}},
      {36, {190, 190, 144}, {6840, 9120, 9408}},
      {37, {190, 126.67, 83}, {7030, 9246.67, 9491}},
      {60, {190, 63.33, 83}, {11400, 11400, 11400}},
      {61, {-1, -1, -1}, {-1, -1, -1}},
  };
  for (const auto& row : rows)
    for (int m = 1; m <= 3; ++m) {
      const DepreciationBasis b = asset(12000, 0.05, 5, m, row.e);
      EXPECT_EQ(cents(monthDepreciation(b)), row.month[m - 1]) << "E " << row.e << " method " << m;
      EXPECT_EQ(cents(accumulatedDepreciation(b)), row.accumulated[m - 1]) << "E " << row.e << " method " << m;
    }
}

TEST(Depreciation, LastMonthOfTheLifeGivesExactlyTheDepreciableAmount) {
  for (int m = 1; m <= 3; ++m)
    for (int life : {1, 2, 3, 4, 7, 25})
      for (double r : {0.0, 0.03, 0.1}) {
        const DepreciationBasis b = asset(98765.43, r, life, m, 12 * life);
        EXPECT_NEAR(*accumulatedDepreciation(b), 98765.43 - r * 98765.43, 1e-6) << m << " " << life << " " << r;
        EXPECT_FALSE(lifeUsedUp(b));
        EXPECT_TRUE(lifeUsedUp(asset(98765.43, r, life, m, 12 * life + 1)));
      }
}

TEST(Depreciation, SumOfYearsAndDecliningBalanceExamples) {
  DepreciationBasis b = asset(6000, 0, 3, 2, 0);
  b.startYear = 2007, b.startMonth = 11, b.year = 2008, b.month = 12;  // E = 13
  EXPECT_EQ(cents(monthDepreciation(b)), 166.67);
  EXPECT_EQ(cents(accumulatedDepreciation(b)), 3166.67);

  const struct {
    int e;
    double month, accumulated;
  } declining[] = {{1, 333.33, 333.33}, {12, 333.33, 4000}, {13, 166.67, 4166.67}, {24, 166.67, 6000},
                   {25, 50, 6050},      {30, 50, 6300},     {48, 50, 7200}};
  for (const auto& d : declining) {
    const DepreciationBasis x = asset(8000, 0.1, 4, 3, d.e);
    EXPECT_EQ(cents(monthDepreciation(x)), d.month) << d.e;
    EXPECT_EQ(cents(accumulatedDepreciation(x)), d.accumulated) << d.e;
  }
}

TEST(Depreciation, StatusThreeAndUnknownMethods) {
  for (int m = 1; m <= 3; ++m) {
    const DepreciationBasis idle = asset(12000, 0.05, 5, m, 13, 3);
    EXPECT_FALSE(monthDepreciation(idle)) << m;
    EXPECT_EQ(*accumulatedDepreciation(idle), *accumulatedDepreciation(asset(12000, 0.05, 5, m, 13, 1))) << m;
  }
  for (int m : {0, 4, -1}) {
    EXPECT_FALSE(monthDepreciation(asset(12000, 0.05, 5, m, 13))) << m;
    EXPECT_FALSE(accumulatedDepreciation(asset(12000, 0.05, 5, m, 13))) << m;
  }
  EXPECT_FALSE(accumulatedDepreciation(asset(12000, 0.05, 0, 1, 0))) << "a life of 0 depreciates nothing";
}

// The standard double declining balance of one year: the balance times 2/L, never past the salvage value.
double standardDdb(double cost, double salvage, int life, int year) {
  double before = 0;
  for (int k = 1;; ++k) {
    const double d = std::min((cost - before) * 2.0 / life, std::max(0.0, cost - salvage - before));
    if (k == year) return d;
    before += d;
  }
}

TEST(Depreciation, DecliningBalanceIsTheStandardOneThenStraightLineOverTheLastTwoYears) {
  for (int life : {3, 4, 5, 8, 20, 50})
    for (double r : {0.0, 0.05, 0.3, 0.6, 0.95}) {
      const double v = 50000, a = v - r * v;
      double firstYears = 0;
      for (int y = 1; y <= life - 2; ++y) firstYears += standardDdb(v, r * v, life, y);
      double previous = 0;
      for (int e = 1; e <= 12 * life; ++e) {
        const int year = (e - 1) / 12 + 1;
        const double expected = year <= life - 2 ? standardDdb(v, r * v, life, year) / 12 : (a - firstYears) / 2 / 12;
        const double month = *monthDepreciation(asset(v, r, life, 3, e));
        EXPECT_NEAR(month, expected, 1e-7) << life << " " << r << " E " << e;
        EXPECT_GE(month, 0) << life << " " << r << " E " << e;
        const double accumulated = *accumulatedDepreciation(asset(v, r, life, 3, e));
        EXPECT_NEAR(accumulated, previous + month, 1e-6) << life << " " << r << " E " << e;
        EXPECT_LE(accumulated, a + 1e-6) << life << " " << r << " E " << e;
        previous = accumulated;
      }
    }
}

// The accumulated double declining balance as the rules state it, in doubles: the declining years' figures
// (1 - 2/L)^k · V · 2/L added one by one in order, then the months of the year in progress; in the last two
// years the share of what the first L - 2 left.
double statedAccumulated(double v, double r, int life, int e) {
  const int h = e % 12, n = (e - h) / 12;
  const double base = 1 - 2.0 / life;
  double d = 0;
  if (life - n > 2) {
    for (int k = 0; k <= n - 1; ++k) d += std::pow(base, k) * v * (2.0 / life);
    return std::pow(base, n) * v * (2.0 / life) / 12 * h + d;
  }
  for (int k = 0; k <= life - 3; ++k) d += std::pow(base, k) * v * (2.0 / life);
  const double share = ((v - d) - r * v) / 2;
  return share / 12 * h + (share * (2 - (life - n)) + d);
}

// Cards whose declining sum lies on a half cent: summed year by year it rounds to the cent given, where
// V - V·(1 - 2/L)^n (equal only in exact arithmetic) falls a cent apart.
TEST(Depreciation, DecliningYearsAreSummedOneByOne) {
  const struct {
    double value, rate;
    int life, e;
    double cents;  // -1: not a half cent, the stated sum alone
  } cards[] = {
      {387831242.50, 0.49, 20, 24, 73687936.08},
      {687431495.10, 0.03, 8, 12, 171857873.78},
      {475040651.20, 0.03, 8, 36, 274632876.47},
      {475040651.20, 0.03, 8, 41, -1},  // months into a declining year
      {687431495.10, 0.03, 8, 77, -1},  // the last two years
  };
  for (const auto& c : cards) {
    SCOPED_TRACE(c.e);
    const double stated = statedAccumulated(c.value, c.rate, c.life, c.e);
    if (c.cents >= 0) {
      EXPECT_EQ(RoundToCents(stated), c.cents);
    }
    EXPECT_EQ(*accumulatedDepreciation(asset(c.value, c.rate, c.life, 3, c.e)), stated);
  }
}

TEST(Depreciation, DecliningBalanceOverOneYearIsStraightLine) {
  EXPECT_FALSE(monthDepreciation(asset(1200, 0.1, 1, 3, 0)));
  EXPECT_EQ(*accumulatedDepreciation(asset(1200, 0.1, 1, 3, 0)), 0);
  for (int e = 1; e <= 12; ++e) {
    EXPECT_NEAR(*monthDepreciation(asset(1200, 0.1, 1, 3, e)), 90, 1e-9) << e;
    EXPECT_NEAR(*accumulatedDepreciation(asset(1200, 0.1, 1, 3, e)), 90.0 * e, 1e-9) << e;
  }
  // Two years: a twenty-fourth a month throughout.
  for (int e = 1; e <= 24; ++e) EXPECT_NEAR(*monthDepreciation(asset(2400, 0, 2, 3, e)), 100, 1e-9) << e;
}

// E counts months from the start month: the month number of a stored date (days since 1899-12-30, the
// fraction dropped) is the calendar's, on every day around and inside the table of days and far beyond it (from the year 1 on).
TEST(Depreciation, StartMonthsFollowTheCalendar) {
  const QDate zero(1899, 12, 30);
  const auto calendarMonth = [&](double day) {
    const QDate d = zero.addDays(qint64(std::floor(day)));
    return 12 * d.year() + d.month();
  };
  std::vector<double> dates;
  for (int day = -800; day < (1 << 17) + 800; ++day)
    for (double fraction : {0.0, 0.5, 0.999}) dates.push_back(day + fraction);
  for (int day = -690'000; day < 9'999'000; day += 9973) dates.push_back(day + 0.25);
  for (double date : {-1e-300, -0.0, 131071.99999, 131072.0, 131072.5}) dates.push_back(date);
  int wrong = 0;
  for (double date : dates)
    if (monthNumberOf(date) != calendarMonth(date) && ++wrong <= 5) ADD_FAILURE() << "date " << date;
  EXPECT_EQ(wrong, 0);
}

// The start dates as the printed register and the grid show them, year first; no date, or none that is a
// number, as the time zero.
TEST(Depreciation, DatesReadAsTheirTexts) {
  const struct {
    double date;
    const char* text;
  } dates[] = {{0.0, "0:00:00"},           {-0.0, "0:00:00"},          {39583.0, "2008-05-15"},
               {39583.75, "2008-05-15"},   {-5.0, "1899-12-25"},       {-657000.0, "0101-03-11"},
               {-693600.0, "-0001-12-25"}, {-700000.0, "-0018-06-18"}, {2958465.0, "9999-12-31"},
               {2958466.0, "10000-01-01"}, {1e9, "2739807-01-02"},     {-1e9, "-2736009-12-27"},
               {std::nan(""), "0:00:00"},  {double(INFINITY), "0:00:00"}};
  for (const auto& d : dates) EXPECT_EQ(dateText(d.date), QString::fromLatin1(d.text)) << d.date;
}

}  // namespace

