// Number tokens of all text input. The grammar is checked here character by
// character, because std::from_chars alone accepts forms the input must
// refuse (inf, nan, infinity, ...).
#include "platform/numparse.h"

#include <charconv>

namespace platform {

namespace {

constexpr long long kIntClamp = 1LL << 62;
constexpr long long kExpClamp = 1000000000000LL;  // far beyond any double's decade

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of decimal digits at the start of t.
std::size_t digitRun(std::string_view t) {
  std::size_t n = 0;
  while (n < t.size() && isDigit(t[n])) ++n;
  return n;
}

// Removes a leading '+' or '-' from t; true when it was '-'.
bool takeSign(std::string_view& t) {
  if (t.empty() || (t.front() != '+' && t.front() != '-')) return false;
  const bool neg = t.front() == '-';
  t.remove_prefix(1);
  return neg;
}

// Whether the unsigned real t ("12", "1.", "1.5", ".5", each with an optional
// exponent "e-3") holds a value below the smallest subnormal's decade, i.e.
// from_chars' out-of-range came from underflow, not overflow. t is valid.
bool isUnderflow(std::string_view t) {
  // Decimal exponent of the first nonzero digit, before the written exponent.
  long long lead = 0;
  std::size_t i = 0;
  const std::size_t intDigits = digitRun(t);
  while (i < intDigits && t[i] == '0') ++i;
  if (i < intDigits) {
    lead = static_cast<long long>(intDigits - i) - 1;
  } else {
    i = intDigits;
    if (i < t.size() && t[i] == '.') ++i;
    lead = -1;
    while (i < t.size() && t[i] == '0') {
      ++i;
      --lead;
    }
  }
  const std::size_t e = t.find_first_of("eE");
  if (e == std::string_view::npos) return lead < 0;
  std::string_view x = t.substr(e + 1);
  const bool neg = takeSign(x);
  long long v = 0;
  for (char c : x) v = v < kExpClamp ? v * 10 + (c - '0') : v;  // saturates
  return lead + (neg ? -v : v) < 0;
}

}  // namespace

std::optional<long long> parseInteger(std::string_view token) {
  const bool neg = takeSign(token);
  if (token.empty() || digitRun(token) != token.size()) return std::nullopt;
  long long v = 0;
  for (char c : token) {
    const int digit = c - '0';
    if (v > (kIntClamp - digit) / 10) {
      v = kIntClamp;
      break;
    }
    v = v * 10 + digit;
  }
  return neg ? -v : v;
}

std::optional<double> parseReal(std::string_view token) {
  const bool neg = takeSign(token);
  const std::string_view body = token;  // the unsigned number, from_chars' input

  // digits [ "." [digits] ] | "." digits
  const std::size_t intDigits = digitRun(token);
  token.remove_prefix(intDigits);
  std::size_t fracDigits = 0;
  if (!token.empty() && token.front() == '.') {
    token.remove_prefix(1);
    fracDigits = digitRun(token);
    token.remove_prefix(fracDigits);
  }
  if (intDigits == 0 && fracDigits == 0) return std::nullopt;
  // [ ("e" | "E") [sign] digits ]
  if (!token.empty() && (token.front() == 'e' || token.front() == 'E')) {
    token.remove_prefix(1);
    takeSign(token);
    const std::size_t expDigits = digitRun(token);
    if (expDigits == 0) return std::nullopt;
    token.remove_prefix(expDigits);
  }
  if (!token.empty()) return std::nullopt;

  double v = 0;
  const auto res = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    if (!isUnderflow(body)) return std::nullopt;
    v = 0.0;
  } else if (res.ec != std::errc() || res.ptr != body.data() + body.size()) {
    return std::nullopt;
  }
  return neg ? -v : v;
}

}  // namespace platform
