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
// declining powers from a table kept once made.
#include <algorithm>
#include <array>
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

namespace depreciation_detail {

// (1 - 2/L)^n for lives 1 .. Lives and years 0 .. Lives, each life's row made when first asked for.
struct DecliningPowers {
  static constexpr int Lives = 100;
  std::array<std::array<double, Lives + 1>, Lives + 1> power;
  std::array<bool, Lives + 1> made;

  const std::array<double, Lives + 1>& of(int life) {
    if (!made[size_t(life)]) make(life);
    return power[size_t(life)];
  }
  void make(int life);
};
constinit inline thread_local DecliningPowers powers{};

inline double decliningPower(int life, int n) {
  if (life < 1 || life > DecliningPowers::Lives || n < 0 || n > DecliningPowers::Lives)
    return std::pow(1 - 2.0 / life, n);
  return powers.of(life)[size_t(n)];
}

inline double depreciable(const DepreciationBasis& b) { return b.value - b.residualRate * b.value; }

// The double declining balance years of method 3: year k (from 0) takes (1 - 2/L)^k · V · 2/L, capped at
// what is left of V - r·V, so the sum never passes it and no year is negative. The years before year n
// take V · (1 - (1 - 2/L)^n) together, or all that is left once the cap was reached.
class DecliningYears {
 public:
  explicit DecliningYears(const DepreciationBasis& b)
      : life_(b.life), rate_(2.0 / b.life), value_(b.value), left_(depreciable(b)) {}

  // The declining amount of year `n` (n < L - 2); `before` receives the sum of years 0 .. n - 1.
  double year(int n, double* before) const {
    const double power = decliningPower(life_, n);
    *before = capped(value_ - power * value_);
    return std::min(power * value_ * rate_, std::max(0.0, left_ - *before));
  }
  // The sum of the first L - 2 years.
  double firstYears(int life) const { return life > 2 ? capped(value_ - decliningPower(life, life - 2) * value_) : 0; }

 private:
  // A sum of declining years stops at what there is to depreciate (a negative value has no such stop).
  double capped(double sum) const { return value_ >= 0 ? std::min(sum, std::max(0.0, left_)) : sum; }
  int life_;
  double rate_, value_, left_;
};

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
    case 3: {
      if (L == 1) {
        *amount = a / 12;
        return true;
      }
      const DecliningYears years(b);
      if (L - n > 2) {
        double before = 0;
        *amount = years.year(n, &before) / 12;
        return true;
      }
      const double d = years.firstYears(L);
      *amount = ((b.value - d) - b.residualRate * b.value) / 2 / 12;
      return true;
    }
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
      const DecliningYears years(b);
      if (L - n > 2) {
        double before = 0;
        const double current = years.year(n, &before);
        *amount = current / 12 * h + before;
        return true;
      }
      const double d = years.firstYears(L);
      const double share = ((b.value - d) - b.residualRate * b.value) / 2;
      *amount = share / 12 * h + (share * (2 - (L - n)) + d);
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

// The amounts the tables take for every card: the accumulated amount, and this month's when `Month`.
template <bool Month>
inline DepreciationAmounts amountsOf(const DepreciationBasis& b) {
  const int e = monthsElapsed(b);
  DepreciationAmounts x;
  x.lifeUsedUp = e > 12 * b.life;
  depreciation_detail::accumulatedAmount(b, e, &x.accumulated);
  if constexpr (Month) depreciation_detail::monthAmount(b, e, &x.month);
  return x;
}

// Accumulated depreciation as the asset list, the card and the registers show it: V - r·V once the life
// is used up, whatever the status.
inline double listedAccumulated(const DepreciationBasis& b) {
  const DepreciationAmounts a = amountsOf<false>(b);
  return a.lifeUsedUp ? b.value - b.value * b.residualRate : a.accumulated;
}
inline DepreciationAmounts depreciationAmounts(const DepreciationBasis& b) { return amountsOf<true>(b); }
