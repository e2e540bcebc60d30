#include "assets/depreciation.h"

namespace depreciation_detail {

void DecliningPowers::make(int life) {
  for (int n = 0; n <= Lives; ++n) power[size_t(life)][size_t(n)] = std::pow(1 - 2.0 / life, n);
  made[size_t(life)] = true;
}

}  // namespace depreciation_detail
