// A filter record for tests. THRESH holds a value no filter and no writer
// may use, so a test sees it if one does.
#pragma once
#include <cstdint>

#include "library/MAIN.h"

inline MAIN::FILTERPARAM makeFilter(int type, int scan, int trim = 0, double p = 0.0) {
  MAIN::FILTERPARAM f;
  f.FLTTYPE = static_cast<std::int16_t>(type);
  f.SCANSZ = static_cast<std::int16_t>(scan);
  f.TRIM = static_cast<std::int16_t>(trim);
  f.P = p;
  f.THRESH = 1e9;
  return f;
}
