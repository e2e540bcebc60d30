#include "assets/depreciation.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cmath>

namespace {

double depreciable(const DepreciationBasis& b) { return b.value - b.residualRate * b.value; }

// (1 - 2/L)^n, kept once computed for the lives and years cards have (a table takes it for every card).
double decliningPower(int life, int n) {
  constexpr int Most = 100;
  if (life < 1 || life > Most || n < 0 || n > Most) return std::pow(1 - 2.0 / life, n);
  thread_local std::array<std::array<double, Most + 1>, Most + 1> known = [] {
    std::array<std::array<double, Most + 1>, Most + 1> t;
    for (auto& row : t) row.fill(std::numeric_limits<double>::quiet_NaN());
    return t;
  }();
  double& p = known[size_t(life)][size_t(n)];
  if (std::isnan(p)) p = std::pow(1 - 2.0 / life, n);
  return p;
}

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

// The amounts with E = e months elapsed.
std::optional<double> monthAmount(const DepreciationBasis& b, int e) {
  if (e <= 0 || (b.status != 1 && b.status != 2) || e > 12 * b.life) return std::nullopt;
  const int L = b.life;
  const double a = depreciable(b);
  const int h = (e - 1) % 12;
  const int n = ((e - 1) - h) / 12;
  switch (b.method) {
    case 1: return (a / L) / 12;
    case 2: return ((L - n) / (L * (L + 1) / 2.0)) * a / 12;
    case 3: {
      if (L == 1) return a / 12;
      const DecliningYears years(b);
      if (L - n > 2) {
        double before = 0;
        return years.year(n, &before) / 12;
      }
      const double d = years.firstYears(L);
      return ((b.value - d) - b.residualRate * b.value) / 2 / 12;
    }
    default: return std::nullopt;
  }
}

std::optional<double> accumulatedAmount(const DepreciationBasis& b, int e) {
  // A life of 0 or less never depreciates (the card refuses it; an old card may still hold it).
  if (e > 12 * b.life || b.life <= 0) return std::nullopt;
  const int L = b.life;
  const double a = depreciable(b);
  const int h = e % 12;
  const int n = (e - h) / 12;
  switch (b.method) {
    case 1: return (a / L / 12) * e;
    case 2: {
      const int s = n > 1 ? n * (n - 1) / 2 : 0;
      const double t = L * (L + 1) / 2.0;
      return ((L - n) / t) * a / 12 * h + a * (n * L - s) / t;
    }
    case 3: {
      if (L == 1) return e > 0 ? a / 12 * e : 0.0;
      const DecliningYears years(b);
      if (L - n > 2) {
        double before = 0;
        const double current = years.year(n, &before);
        return current / 12 * h + before;
      }
      const double d = years.firstYears(L);
      const double share = ((b.value - d) - b.residualRate * b.value) / 2;
      return share / 12 * h + (share * (2 - (L - n)) + d);
    }
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<double> monthDepreciation(const DepreciationBasis& b) { return monthAmount(b, monthsElapsed(b)); }

std::optional<double> accumulatedDepreciation(const DepreciationBasis& b) {
  return accumulatedAmount(b, monthsElapsed(b));
}

DepreciationAmounts depreciationAmounts(const DepreciationBasis& b) {
  const int e = monthsElapsed(b);
  return {accumulatedAmount(b, e).value_or(0), monthAmount(b, e).value_or(0), e > 12 * b.life};
}
