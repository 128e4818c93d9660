// The one number formatter of all text output. Every real goes through the
// same 17 significant digits, so the console, the protocols and the dumps
// agree to the last digit.
#include "platform/numfmt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

constexpr int kSig = 17;            // significant digits kept of every double
constexpr int kMaxFixedText = 255;  // longer fixed texts fall back to the exponent form
constexpr int kBareExpWidth = 24;   // width of the bare exponent form
static_assert(kMaxFixedText <= FMTROOM && kBareExpWidth <= FMTROOM);

// The 17 significant digits of a finite |v|: digit[0] stands at 10^exp.
// Zero gives seventeen zeros with exp = 0.
struct Digits {
  char digit[kSig];
  int exp;
};

// Correctly rounded 17 significant digits of |v|; v finite (zero gives E+000).
Digits digitsOf(double v) {
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, kSig - 1);
  // buf holds "d.dddddddddddddddde[+-]xx[x]".
  Digits out;
  out.digit[0] = buf[0];
  std::memcpy(out.digit + 1, buf + 2, kSig - 1);
  int e = 0;
  for (const char* p = buf + kSig + 3; p < res.ptr; ++p) e = e * 10 + (*p - '0');
  out.exp = buf[kSig + 2] == '-' ? -e : e;
  return out;
}

// Whether dropping digit[keep..16] rounds the kept digits up: a first dropped
// digit of 5 or more does, and so does a 4 followed only by nines up to a
// 16th digit of 8 or 9 (2.6749999999999998 keeps 2.68). keep in 0..16.
bool roundsUp(const Digits& g, int keep) {
  const char first = g.digit[keep];
  if (first >= '5') return true;
  if (first != '4' || keep > kSig - 3) return false;
  for (int i = keep + 1; i < kSig - 2; ++i)
    if (g.digit[i] != '9') return false;
  return g.digit[kSig - 2] >= '8';
}

// Keeps the first `keep` digits of g (keep in 0..17), rounded half away from
// zero, in out[0..keep). Returns true when the rounding carried out of the
// first digit (out then reads 000..., meaning 1 followed by keep zeros).
bool roundDigits(const Digits& g, int keep, char* out) {
  std::memcpy(out, g.digit, static_cast<std::size_t>(keep));
  if (keep >= kSig || !roundsUp(g, keep)) return false;
  for (int i = keep - 1; i >= 0; --i) {
    if (out[i] != '9') {
      ++out[i];
      return false;
    }
    out[i] = '0';
  }
  return true;
}

// text[0..len) right-aligned in w columns at `at`; returns the end.
char* putPadded(char* at, const char* text, std::size_t len, int w) {
  const std::size_t width = w > 0 ? static_cast<std::size_t>(w) : 0;
  const std::size_t pad = width > len ? width - len : 0;
  std::memset(at, ' ', pad);
  std::memcpy(at + pad, text, len);
  return at + pad + len;
}

// "+Inf", "-Inf" or "Nan" right-aligned in w; v not finite.
char* putNonFinite(char* at, double v, int w) {
  const char* text = std::isnan(v) ? "Nan" : (v > 0 ? "+Inf" : "-Inf");
  return putPadded(at, text, std::strlen(text), w);
}

// Longest exponent text: sign, 17 digits, point, "E", sign, three digits.
constexpr int kMaxExpText = kSig + 7;

// Exponent form of a finite v with n significant digits (n in 2..17), right-
// aligned in w: sign or blank, d.ddd, "E", exponent sign, three digits.
char* putExpText(char* at, double v, int n, int w) {
  const Digits g = digitsOf(v);
  char mant[kSig];
  int e = g.exp;
  if (n == kSig) {
    std::memcpy(mant, g.digit, kSig);
  } else if (roundDigits(g, n, mant)) {
    mant[0] = '1';
    ++e;
  }

  const int len = n + 7;
  char text[kMaxExpText];
  char* p = text;
  *p++ = std::signbit(v) ? '-' : ' ';
  *p++ = mant[0];
  *p++ = '.';
  std::memcpy(p, mant + 1, static_cast<std::size_t>(n - 1));
  p += n - 1;
  *p++ = 'E';
  *p++ = e < 0 ? '-' : '+';
  const int a = std::abs(e);
  *p++ = static_cast<char>('0' + a / 100);
  *p++ = static_cast<char>('0' + a / 10 % 10);
  *p = static_cast<char>('0' + a % 10);
  return putPadded(at, text, static_cast<std::size_t>(len), w);
}

// Significant digits of the x:w exponent form: w - 7, within 2..17.
int expDigitsForWidth(int w) { return std::clamp(w - 7, 2, kSig); }

}  // namespace

std::string padLeft(const std::string& s, int w) {
  return static_cast<int>(s.size()) >= w ? s : std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

char* putFixed(char* at, double v, int w, int d) {
  if (!std::isfinite(v)) return putNonFinite(at, v, w);
  d = std::clamp(d, 0, kMaxFixedText);  // any d above the limit falls back anyway
  const Digits g = digitsOf(v);
  const bool neg = std::signbit(v);

  // The rounded magnitude is N * 10^-d. N is the first `keep` digits of g
  // rounded (zeros beyond the 17th), with a leading 1 when rounding carried;
  // keep = 0 leaves only a possible carry, keep < 0 (or zero) nothing.
  const int keep = g.digit[0] == '0' ? -1 : g.exp + 1 + d;
  char n[kSig + 1];
  int nLen = 0;  // digits of N held in n
  int total = 0;  // all digits of N
  if (keep >= 0) {
    const int k = std::min(keep, kSig);
    const bool carry = roundDigits(g, k, n + 1);
    n[0] = '1';
    nLen = k + (carry ? 1 : 0);
    total = keep + (carry ? 1 : 0);
    if (!carry) std::memmove(n, n + 1, static_cast<std::size_t>(k));
  }
  const int intLen = std::max(total - d, 1);
  const int len = (neg ? 1 : 0) + intLen + (d > 0 ? d + 1 : 0);
  if (len > kMaxFixedText) return putExpText(at, v, expDigitsForWidth(w), w);

  // Digit places intLen + d: zeros in front of N, N, zeros beyond the 17th.
  char text[kMaxFixedText];
  char* p = text;
  if (neg) *p++ = '-';
  const int places = intLen + d;
  const int lead = places - total;
  for (int pos = 0; pos < places; ++pos) {
    if (pos == intLen) *p++ = '.';
    const int i = pos - lead;
    *p++ = i >= 0 && i < nLen ? n[i] : '0';
  }
  return putPadded(at, text, static_cast<std::size_t>(len), w);
}

char* putExp(char* at, double v) {
  if (!std::isfinite(v)) return putNonFinite(at, v, kBareExpWidth);
  return putExpText(at, v, kSig, 0);
}

char* putExp(char* at, double v, int w) {
  if (!std::isfinite(v)) return putNonFinite(at, v, w);
  return putExpText(at, v, expDigitsForWidth(w), w);
}

// Blanks that putInt lays down at once: a constant-size store, where a
// variable count would be a library call for a few bytes.
constexpr int kBlankRun = 16;
static_assert(kBlankRun <= FMTROOM);

// The decimal places of u, tested from the fewest: the branches follow the
// magnitudes a writer puts one after another.
int decimalLength(unsigned long long u) {
  int n = 1;
  for (; u >= 10000; u /= 10000) n += 4;
  return n + (u >= 10 ? 1 : 0) + (u >= 100 ? 1 : 0) + (u >= 1000 ? 1 : 0);
}

// The texts "00" to "99" one after another.
constexpr std::array<char, 200> DIGITPAIRS = [] {
  std::array<char, 200> d{};
  for (int i = 0; i < 100; ++i) {
    d[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    d[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return d;
}();

char* putInt(char* at, long long v, int w) {
  unsigned long long u =
      v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  const int len = decimalLength(u) + (v < 0 ? 1 : 0);
  const int pad = w > len ? w - len : 0;
  if (pad <= kBlankRun)
    std::memset(at, ' ', kBlankRun);
  else
    std::memset(at, ' ', static_cast<std::size_t>(pad));
  // The digits from the last, two at a time.
  char* const end = at + pad + len;
  char* p = end;
  for (; u >= 100; u /= 100) {
    p -= 2;
    std::memcpy(p, &DIGITPAIRS[static_cast<std::size_t>(2 * (u % 100))], 2);
  }
  if (u >= 10) {
    p -= 2;
    std::memcpy(p, &DIGITPAIRS[static_cast<std::size_t>(2 * u)], 2);
  } else {
    *--p = static_cast<char>('0' + u);
  }
  if (v < 0) *--p = '-';
  return end;
}

char* putBool(char* at, bool b, int w) { return putPadded(at, b ? "TRUE" : "FALSE", b ? 4 : 5, w); }

namespace {

// The string form of any of the put formatters: on the stack for the usual
// widths, on the heap for wider ones.
template <class Put>
std::string formatted(int w, Put put) {
  char text[FMTROOM];
  if (w <= FMTROOM) return std::string(text, put(text));
  std::string s(fmtRoom(w), ' ');
  s.resize(static_cast<std::size_t>(put(s.data()) - s.data()));
  return s;
}

}  // namespace

std::string fmtFixed(double v, int w, int d) {
  return formatted(w, [&](char* at) { return putFixed(at, v, w, d); });
}

std::string fmtExp(double v) {
  return formatted(0, [&](char* at) { return putExp(at, v); });
}

std::string fmtExp(double v, int w) {
  return formatted(w, [&](char* at) { return putExp(at, v, w); });
}

std::string fmtInt(long long v, int w) {
  return formatted(w, [&](char* at) { return putInt(at, v, w); });
}

void appendInt(std::string& s, long long v, int w) {
  if (w > FMTROOM) {
    s += fmtInt(v, w);
    return;
  }
  char text[FMTROOM];
  s.append(text, putInt(text, v, w));
}

std::string fmtBool(bool b, int w) {
  return formatted(w, [&](char* at) { return putBool(at, b, w); });
}

}  // namespace platform
