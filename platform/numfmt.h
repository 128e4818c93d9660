// The one number formatter of all text output (files and console).
#pragma once
#include <string>

namespace platform {

// v:w:d — fixed point with d decimals, right-aligned in w columns (wider when
// needed). The value's 17 significant digits are rounded at the d-th decimal,
// half away from zero; a text over 255 characters falls back to the exponent
// form with max(2, w - 7) significant digits.
std::string fmtFixed(double v, int w, int d);

// v alone — the 24-character exponent form " 1.2345678901234567E+000",
// the value correctly rounded to 17 significant digits.
std::string fmtExp(double v);

// Integer in at least w columns (w = 0: shortest form).
std::string fmtInt(long long v, int w = 0);

// Boolean as "TRUE"/"FALSE" in at least w columns.
std::string fmtBool(bool b, int w = 0);

// s right-aligned in at least w columns.
std::string padLeft(const std::string& s, int w);

}  // namespace platform
