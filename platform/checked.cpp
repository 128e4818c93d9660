#include "platform/checked.h"

#include <cmath>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The named arrays of the running task: a few dozen, searched only when an
// index is already wrong.
std::vector<std::pair<const void*, std::string>>& arrayNames() {
  static std::vector<std::pair<const void*, std::string>> names;
  return names;
}

std::string arrayName(const void* array) {
  for (const auto& [address, name] : arrayNames())
    if (address == array) return " of " + name;
  return "";
}

}  // namespace

void indexError(long index, long lo, long hi, const void* array) {
  fail(E_RANGE, "index " + std::to_string(index) + " outside " + std::to_string(lo) + ".." +
                    std::to_string(hi) + arrayName(array));
}

void narrowError(long long value, long long lo, long long hi, const char* what) {
  fail(E_RANGE, std::string(what) + " " + std::to_string(value) + " outside " +
                    std::to_string(lo) + ".." + std::to_string(hi));
}

void nameArray(const void* array, std::string name) {
  arrayNames().emplace_back(array, std::move(name));
}

void forgetArrayNames() { arrayNames().clear(); }

std::int16_t roundToInt16(double v, const char* what) {
  constexpr int LO = std::numeric_limits<std::int16_t>::min();
  constexpr int HI = std::numeric_limits<std::int16_t>::max();
  const double r = std::nearbyint(v);
  // The comparisons are false for a NaN, so it fails here too.
  if (!(r >= LO && r <= HI))
    fail(E_RANGE, std::string(what) + " " + std::to_string(v) + " outside " + std::to_string(LO) +
                      ".." + std::to_string(HI));
  return static_cast<std::int16_t>(r);
}

}  // namespace platform
