#include "common/fitting_size.h"

#include <algorithm>
#include <cmath>

double largestFittingSize(double start, double floor, double step, const std::function<bool(double)>& fits) {
  double size = std::floor(start / step + 1e-9) * step;
  while (size > floor && !fits(size)) size -= step;
  return std::max(size, floor);
}
