#include "assets/depreciation.h"

#include <unordered_map>
#include <vector>

namespace {

double depreciable(const DepreciationBasis& b) { return b.value - b.residualRate * b.value; }

// Method 3 with a life L of two years or more, n whole years after the start month: the amount is
// x / 12 · h + y with h months of year n elapsed. The double declining balance years (n < L - 2): year k
// takes (1 - 2/L)^k · V · 2/L, capped at what is left of V - r·V so that the sum never passes it and no
// year is negative; the years before year n take the sum of their figures, each year's added in order (or all
// that is left once the cap was reached): x is year n's amount, y the years before. The last two years share
// what the first L - 2 left (d): x is the share of a year, y what was taken before year n.
struct DecliningParts {
  double x, y;
};

// (1 - 2/L)^k for k = 0 .. L - 2, each a real power of 1 minus 2 divided by L: made once for a life, which the
// cards of a table share.
const std::vector<double>& decliningPowers(int life) {
  static std::unordered_map<int, std::vector<double>> made;
  auto [it, added] = made.try_emplace(life);
  if (added)
    for (int k = 0; k <= life - 2; ++k) it->second.push_back(std::pow(1 - 2.0 / life, k));
  return it->second;
}

DecliningParts decliningParts(const DepreciationBasis& b, int n) {
  const int life = b.life;
  const double value = b.value, residual = b.residualRate * b.value;
  const double rate = 2.0 / life;
  const int years = std::min(n, life - 2);
  const std::vector<double>& powers = decliningPowers(life);
  double sum = 0;
  for (int k = 0; k < years; ++k) sum += powers[size_t(k)] * value * rate;
  const double left = value - residual;
  // Before the start month the power's exponent is negative.
  const double powerOfValue = (years >= 0 ? powers[size_t(years)] : std::pow(1 - 2.0 / life, years)) * value;
  // A sum of declining years stops at what there is to depreciate (a negative value has no such stop).
  const double before = value >= 0 ? std::min(sum, std::max(0.0, left)) : sum;
  const double current = std::min(powerOfValue * rate, std::max(0.0, left - before));
  const double share = ((value - before) - residual) / 2;
  const bool declining = life - n > 2;
  return {declining ? current : share, declining ? before : share * (2 - (life - n)) + before};
}

}  // namespace

std::optional<double> monthDepreciation(const DepreciationBasis& b) {
  const int e = monthsElapsed(b);
  if (e <= 0 || (b.status != 1 && b.status != 2) || e > 12 * b.life) return std::nullopt;
  const int L = b.life;
  const double a = depreciable(b);
  const int h = (e - 1) % 12;
  const int n = ((e - 1) - h) / 12;
  switch (b.method) {
    case 1: return (a / L) / 12;
    case 2: return ((L - n) / (L * (L + 1) / 2.0)) * a / 12;
    case 3: return L == 1 ? a / 12 : decliningParts(b, n).x / 12;
    default: return std::nullopt;
  }
}

std::optional<double> accumulatedDepreciation(const DepreciationBasis& b) {
  const int e = monthsElapsed(b);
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
      const DecliningParts parts = decliningParts(b, n);
      return parts.x / 12 * h + parts.y;
    }
    default: return std::nullopt;
  }
}

DepreciationAmounts depreciationAmounts(const DepreciationBasis& b) {
  DepreciationAmounts x;
  x.lifeUsedUp = lifeUsedUp(b);
  x.accumulated = accumulatedDepreciation(b).value_or(0.0);
  x.month = monthDepreciation(b).value_or(0.0);
  return x;
}
