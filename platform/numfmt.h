// The one number formatter of all text output (files and console).
#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

// v:w:d — fixed point with d decimals, right-aligned in w columns (wider when
// needed). The value's 17 significant digits are rounded at the d-th decimal,
// half away from zero; a text over 255 characters falls back to the exponent
// form with w - 7 significant digits (within 2..17), right-aligned in w.
std::string fmtFixed(double v, int w, int d);

// v alone — the 24-character exponent form " 1.2345678901234567E+000",
// the value correctly rounded to 17 significant digits.
std::string fmtExp(double v);

// v:w — the exponent form with w - 7 significant digits (within 2..17),
// right-aligned in w; the digits are the 17 of the value rounded like fmtFixed.
std::string fmtExp(double v, int w);

// Integer in at least w columns (w = 0: shortest form).
std::string fmtInt(long long v, int w = 0);
// The same appended to s, for lines built in a reused buffer.
void appendInt(std::string& s, long long v, int w = 0);

// Boolean as "TRUE"/"FALSE" in at least w columns.
std::string fmtBool(bool b, int w = 0);

// s right-aligned in at least w columns.
std::string padLeft(const std::string& s, int w);

// The same forms written into the caller's buffer at `at`, which must have
// room for fmtRoom(w) characters; each returns the end of its text and may
// have changed the room behind that end. Text built line by line into one
// reused buffer allocates nothing.
constexpr int FMTROOM = 255;  // the longest text of any form, before padding
constexpr std::size_t fmtRoom(int w) { return static_cast<std::size_t>(w > FMTROOM ? w : FMTROOM); }
char* putFixed(char* at, double v, int w, int d);
char* putExp(char* at, double v);
char* putExp(char* at, double v, int w);
char* putInt(char* at, long long v, int w = 0);
char* putBool(char* at, bool b, int w = 0);

// The literal s at `at` (s.size() characters of room); returns its end.
inline char* putText(char* at, std::string_view s) {
  std::memcpy(at, s.data(), s.size());
  return at + s.size();
}

}  // namespace platform
