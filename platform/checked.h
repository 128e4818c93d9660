// Checked 1-based arrays and checked narrowing. Every per-sample array and
// filter window of the system is one of these: an index outside its bounds
// stops the program with run-time error 201, and a fresh array is zero-filled.
#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/rterror.h"

namespace platform {

// 201 for an index outside lo..hi of `array`, naming the array when a name
// was given to its address.
[[noreturn]] void indexError(long index, long lo, long hi, const void* array = nullptr);
[[noreturn]] void narrowError(long long value, long long lo, long long hi, const char* what);

// Names the array at `array` in index errors until forgetArrayNames(). The
// arrays are known by their address, so naming costs nothing where they are
// indexed; the names must be forgotten before the arrays are freed.
void nameArray(const void* array, std::string name);
void forgetArrayNames();

// T elements indexed LO..HI, value-initialised (zeros, false).
template <class T, long LO, long HI>
struct CheckedArray {
  static constexpr long LOW = LO;
  static constexpr long HIGH = HI;
  std::array<T, static_cast<std::size_t>(HI - LO + 1)> data{};

  T& operator[](long i) {
    if (i < LO || i > HI) indexError(i, LO, HI, this);
    return data[static_cast<std::size_t>(i - LO)];
  }
  const T& operator[](long i) const {
    if (i < LO || i > HI) indexError(i, LO, HI, this);
    return data[static_cast<std::size_t>(i - LO)];
  }
};

// Integer narrowing into a field of type To; out of range: 201 naming `what`.
template <class To, class From>
To narrow(From v, const char* what = "value") {
  static_assert(std::numeric_limits<To>::is_integer && std::numeric_limits<From>::is_integer);
  using L = long long;
  const L lo = static_cast<L>(std::numeric_limits<To>::min());
  const L hi = static_cast<L>(std::numeric_limits<To>::max());
  if (static_cast<L>(v) < lo || static_cast<L>(v) > hi) narrowError(static_cast<L>(v), lo, hi, what);
  return static_cast<To>(v);
}

inline std::int16_t toInt16(long long v, const char* what = "int16 value") {
  return narrow<std::int16_t>(v, what);
}
inline std::uint8_t toUint8(long long v, const char* what = "uint8 value") {
  return narrow<std::uint8_t>(v, what);
}

// A real rounded to the nearest int16, ties to even (std::nearbyint in the
// default rounding mode); a result outside int16, or a NaN, stops with 201
// naming `what`.
std::int16_t roundToInt16(double v, const char* what = "rounded value");

}  // namespace platform
