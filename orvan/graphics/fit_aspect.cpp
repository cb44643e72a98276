/*
 * MulDiv works in 64 bits and reports failure as -1, which FitAspect takes as too wide, so it then
 * fits the width instead of the height.
 */
#include "orvan/graphics/fit_aspect.h"

#include <cstdlib>

namespace orvan {

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t product = int64_t(a) * int64_t(b);
  const int64_t half = std::llabs(int64_t(c)) / 2;
  const bool negative = (product < 0) != (c < 0);
  const int64_t magnitude = (std::llabs(product) + half) / std::llabs(int64_t(c));
  const int64_t result = negative ? -magnitude : magnitude;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return int32_t(result);
}

void FitAspect(int32_t boxW, int32_t boxH, int32_t& w, int32_t& h) {
  const int32_t t = MulDiv(w, boxH, h);
  // 400 x 300 in 100 x 100: t is 133, past 100, so the result is 100 x 75.
  if (t < 0 || t > boxW) {
    h = MulDiv(h, boxW, w);
    w = boxW;
  } else {
    w = t;
    h = boxH;
  }
  if (std::abs(int64_t(w) - boxW) == 1) w = boxW;
  if (std::abs(int64_t(h) - boxH) == 1) h = boxH;
}

}  // namespace orvan
