#include "platform/checked.h"

#include <cmath>

namespace platform {

void indexError(long index, long lo, long hi) {
  fail(E_RANGE, "index " + std::to_string(index) + " outside " + std::to_string(lo) + ".." +
                    std::to_string(hi));
}

void narrowError(long long value, long long lo, long long hi, const char* what) {
  fail(E_RANGE, std::string(what) + " " + std::to_string(value) + " outside " +
                    std::to_string(lo) + ".." + std::to_string(hi));
}

std::int16_t roundToInt16(double v, const char* what) {
  const double r = std::nearbyint(v);
  // The comparisons are false for a NaN, so it fails here too.
  if (!(r >= -32768.0 && r <= 32767.0))
    fail(E_RANGE, std::string(what) + " " + std::to_string(v) + " outside -32768..32767");
  return static_cast<std::int16_t>(r);
}

}  // namespace platform
