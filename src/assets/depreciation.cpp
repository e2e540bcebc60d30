#include "assets/depreciation.h"

namespace depreciation_detail {

const DecliningPowers& decliningPowers() {
  static const DecliningPowers powers = [] {
    DecliningPowers p;
    for (int life = 1; life <= DecliningPowers::Lives; ++life) {
      for (int n = 0; n <= DecliningPowers::Lives; ++n) p.power[size_t(life)][size_t(n)] = std::pow(1 - 2.0 / life, n);
      p.rate[size_t(life)] = 2.0 / life;
    }
    return p;
  }();
  return powers;
}

DepreciationAmounts amountsAt(const DepreciationBasis& b, int e, bool month) {
  DepreciationAmounts x;
  x.lifeUsedUp = e > 12 * b.life;
  accumulatedAmount(b, e, &x.accumulated);
  if (month) monthAmount(b, e, &x.month);
  return x;
}

}  // namespace depreciation_detail
