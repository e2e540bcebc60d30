#pragma once
// Depreciation of one asset in the fixed-asset month in use, by its method:
//   1 年限平均法     straight line: (V - r·V) / L a year, a twelfth of it a month;
//   2 年数总和法     sum of the years' digits: year n (from 0) takes (L - n) / (L·(L + 1) / 2) of V - r·V;
//   3 双倍余额递减法 double declining balance on V (no residual in the base) for the first L - 2 years, the
//                    rest of V - r·V shared by the last two years. A declining year never takes more than
//                    is left of V - r·V, and a life of one year depreciates straight line.
// Depreciation starts in the month after the start month: with E months elapsed since it, E = 1 is the
// first month and E = 12·L the last. Nothing is stored: every table computes it afresh, card by card, by the
// two operations below. Amounts are full doubles, rounded only where they are
// shown or printed.
#include <algorithm>
#include <cmath>
#include <optional>

struct DepreciationBasis {
  double value = 0;         // V, 原值
  double residualRate = 0;  // r, 净残值率 as a fraction
  int life = 0;             // L, whole years
  int method = 0;           // 1, 2 or 3; any other method depreciates nothing
  int status = 0;           // 1 and 2 are depreciated in a month, 3 is not
  int startYear = 0, startMonth = 0;  // of the start date
  int year = 0, month = 0;            // the fixed-asset month in use
};

// E: months from the start month to the month in use.
inline int monthsElapsed(const DepreciationBasis& b) {
  return (12 * b.year + b.month) - (12 * b.startYear + b.startMonth);
}
// True once the life is used up (E > 12·L): the asset is fully depreciated and neither amount is given.
inline bool lifeUsedUp(const DepreciationBasis& b) { return monthsElapsed(b) > 12 * b.life; }

// This month's depreciation (本月折旧); none before the first month, after the last, for status 3 and for
// an unknown method.
std::optional<double> monthDepreciation(const DepreciationBasis& b);
// Depreciation accumulated up to and including this month (累计折旧), whatever the status; none once the
// life is used up (the callers then take V - r·V) and for an unknown method.
std::optional<double> accumulatedDepreciation(const DepreciationBasis& b);

// Both amounts of a card as the tables take them: 0 where the operations above give none.
struct DepreciationAmounts {
  double accumulated = 0, month = 0;
  bool lifeUsedUp = false;
};
DepreciationAmounts depreciationAmounts(const DepreciationBasis& b);
