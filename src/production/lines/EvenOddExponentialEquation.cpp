// The level is truncated to a 32-bit integer, saturating, before its parity and power are taken.
#include "production/lines/EvenOddExponentialEquation.h"

#include <cmath>
#include <limits>

namespace bw {

double EvenOddExponentialEquation::Calc(const std::vector<double>& vars) const {
  const double v = vars.at(0);
  int32_t level = 0;
  if (std::isnan(v))
    level = 0;
  else if (v <= std::numeric_limits<int32_t>::min())
    level = std::numeric_limits<int32_t>::min();
  else if (v >= std::numeric_limits<int32_t>::max())
    level = std::numeric_limits<int32_t>::max();
  else
    level = static_cast<int32_t>(v);
  const double factor = level % 2 != 0 ? _oddBaseMultiplier : _evenBaseMultiplier;
  return factor * std::pow(_baseValue, level);
}

BW_REGISTER_TYPE(IEquation, EvenOddExponentialEquation, "EvenOddExponentialEquation");

}  // namespace bw
