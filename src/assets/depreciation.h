#pragma once
// Depreciation of one asset in the fixed-asset month in use, by its method:
//   1 年限平均法     straight line: (V - r·V) / L a year, a twelfth of it a month;
//   2 年数总和法     sum of the years' digits: year n (from 0) takes (L - n) / (L·(L + 1) / 2) of V - r·V;
//   3 双倍余额递减法 double declining balance on V (no residual in the base) for the first L - 2 years, the
//                    rest of V - r·V shared by the last two years. A declining year never takes more than
//                    is left of V - r·V, and a life of one year depreciates straight line.
// Depreciation starts in the month after the start month: with E months elapsed since it, E = 1 is the
// first month and E = 12·L the last. Nothing is stored: every table computes it afresh. Amounts are full
// doubles, rounded only where they are shown or printed.
//
// The tables compute it for every card of the month, so the formulas are inline here and take the
// declining powers and rates from a table made once.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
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

namespace depreciation_detail {

// (1 - 2/L)^n for lives 1 .. Lives and years 0 .. Lives, and 2/L, made once when first asked for.
struct DecliningPowers {
  static constexpr int Lives = 100;
  std::array<std::array<double, Lives + 1>, Lives + 1> power;
  std::array<double, Lives + 1> rate;
};
const DecliningPowers& decliningPowers();

inline double decliningPower(int life, int n) {
  if (life < 1 || life > DecliningPowers::Lives || n < 0 || n > DecliningPowers::Lives)
    return std::pow(1 - 2.0 / life, n);
  return decliningPowers().power[size_t(life)][size_t(n)];
}

// Method 3 with a life L of two years or more, n whole years after the start month: the amount is
// x / 12 · h + y with h months of year n elapsed. The double declining balance years (n < L - 2): year k
// takes (1 - 2/L)^k · V · 2/L, capped at what is left of V - r·V so that the sum never passes it and no
// year is negative; the years before year n take V · (1 - (1 - 2/L)^n) together (or all that is left once
// the cap was reached): x is year n's amount, y the years before. The last two years share what the
// first L - 2 left (d): x is the share of a year, y what was taken before year n. Both are worked out
// from the one power (1 - 2/L)^min(n, L - 2), given as `power`, `rate` 2/L and `residual` r·V.
struct DecliningParts {
  double x, y;
};
// std::min and std::max of two amounts (the same results, NaN and signed zeros included), taken by value so
// that they stay in registers.
inline double lesserOf(double a, double b) { return b < a ? b : a; }
inline double greaterOf(double a, double b) { return a < b ? b : a; }
inline DecliningParts decliningParts(double value, double residual, int life, int n, double power, double rate) {
  const double left = value - residual;
  const double powerOfValue = power * value;
  const double sum = value - powerOfValue;
  // A sum of declining years stops at what there is to depreciate (a negative value has no such stop).
  const double before = value >= 0 ? lesserOf(sum, greaterOf(0.0, left)) : sum;
  const double current = lesserOf(powerOfValue * rate, greaterOf(0.0, left - before));
  const double share = ((value - before) - residual) / 2;
  const bool declining = life - n > 2;
  return {declining ? current : share, declining ? before : share * (2 - (life - n)) + before};
}
inline DecliningParts decliningParts(const DepreciationBasis& b, int n) {
  return decliningParts(b.value, b.residualRate * b.value, b.life, n, decliningPower(b.life, std::min(n, b.life - 2)),
                        2.0 / b.life);
}

inline double depreciable(const DepreciationBasis& b) { return b.value - b.residualRate * b.value; }

// This month's amount with E = e months elapsed; false when none is given.
inline bool monthAmount(const DepreciationBasis& b, int e, double* amount) {
  if (e <= 0 || (b.status != 1 && b.status != 2) || e > 12 * b.life) return false;
  const int L = b.life;
  const double a = depreciable(b);
  const int h = (e - 1) % 12;
  const int n = ((e - 1) - h) / 12;
  switch (b.method) {
    case 1: *amount = (a / L) / 12; return true;
    case 2: *amount = ((L - n) / (L * (L + 1) / 2.0)) * a / 12; return true;
    case 3:
      *amount = L == 1 ? a / 12 : decliningParts(b, n).x / 12;
      return true;
    default: return false;
  }
}

// The amount accumulated with E = e months elapsed; false when none is given.
inline bool accumulatedAmount(const DepreciationBasis& b, int e, double* amount) {
  // A life of 0 or less never depreciates (the card refuses it; an old card may still hold it).
  if (e > 12 * b.life || b.life <= 0) return false;
  const int L = b.life;
  const double a = depreciable(b);
  const int h = e % 12;
  const int n = (e - h) / 12;
  switch (b.method) {
    case 1: *amount = (a / L / 12) * e; return true;
    case 2: {
      const int s = n > 1 ? n * (n - 1) / 2 : 0;
      const double t = L * (L + 1) / 2.0;
      *amount = ((L - n) / t) * a / 12 * h + a * (n * L - s) / t;
      return true;
    }
    case 3: {
      if (L == 1) {
        *amount = e > 0 ? a / 12 * e : 0.0;
        return true;
      }
      const DecliningParts parts = decliningParts(b, n);
      *amount = parts.x / 12 * h + parts.y;
      return true;
    }
    default: return false;
  }
}

}  // namespace depreciation_detail

// This month's depreciation (本月折旧); none before the first month, after the last, for status 3 and for
// an unknown method.
inline std::optional<double> monthDepreciation(const DepreciationBasis& b) {
  double amount = 0;
  if (!depreciation_detail::monthAmount(b, monthsElapsed(b), &amount)) return std::nullopt;
  return amount;
}
// Depreciation accumulated up to and including this month (累计折旧), whatever the status; none once the
// life is used up (the callers then take V - r·V) and for an unknown method.
inline std::optional<double> accumulatedDepreciation(const DepreciationBasis& b) {
  double amount = 0;
  if (!depreciation_detail::accumulatedAmount(b, monthsElapsed(b), &amount)) return std::nullopt;
  return amount;
}

// Both amounts at once: 0 where the functions above give none.
struct DepreciationAmounts {
  double accumulated = 0, month = 0;
  bool lifeUsedUp = false;
};

namespace depreciation_detail {
// Both amounts with E = e months elapsed by the formulas above, this month's when `month` (out of line: the
// tables take it only for the cards outside the common case below).
DepreciationAmounts amountsAt(const DepreciationBasis& b, int e, bool month);

// The common case of the tables is double declining balance with a life L in the table of powers (2 to
// DecliningPowers::Lives) and E > -12. A card stores the method and the life side by side, the method in the
// low 16 bits of the word: the word's place among the lives of the common case, 0 .. Lives - 2 for that case
// only (any other method or life gives a larger number).
inline uint32_t decliningLifeIndex(uint32_t methodAndLife) {
  return std::rotl(methodAndLife - (3u | 2u << 16), 16);
}
}  // namespace depreciation_detail

// The common case within the life, -12 < e <= 12·L (a start month up to 11 months after the month in use
// is year 0 as the formulas take it): `x` takes the accumulated amount, and this month's when `Month` (for
// status 1 and 2), both from one power looked up in `powers` (decliningPowers()): the results of the
// formulas above.
template <bool Month>
[[gnu::always_inline]] inline void decliningWithinLife(double value, double residual, int life, int status,
                                                       int e, const depreciation_detail::DecliningPowers& powers,
                                                       DepreciationAmounts& x) {
  using namespace depreciation_detail;
  const int L = life;
  const auto& power = powers.power[size_t(L)];
  const double rate = powers.rate[size_t(L)];
  const int n = int(unsigned(std::max(e, 0)) / 12), h = e - 12 * n;
  const DecliningParts parts = decliningParts(value, residual, L, n, power[size_t(std::min(n, L - 2))], rate);
  const double share = parts.x / 12;
  x.accumulated = share * h + parts.y;
  if constexpr (Month) {
    // This month is month h of year n, or the last of year n - 1 when h is 0.
    double month = share;
    if (h == 0 && n > 0)
      month = decliningParts(value, residual, L, n - 1, power[size_t(std::min(n - 1, L - 2))], rate).x / 12;
    x.month = e > 0 && (status == 1 || status == 2) ? month : 0.0;
  }
}

// Accumulated depreciation as the asset list, the card and the registers show it: V - r·V once the life
// is used up, whatever the status.
inline double listedAccumulated(const DepreciationBasis& b) {
  const DepreciationAmounts a = depreciation_detail::amountsAt(b, monthsElapsed(b), false);
  return a.lifeUsedUp ? b.value - b.value * b.residualRate : a.accumulated;
}
