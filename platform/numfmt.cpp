// Placeholder until the exact formatter lands.
#include "platform/numfmt.h"

#include <cstdio>

namespace platform {

std::string padLeft(const std::string& s, int w) {
  return static_cast<int>(s.size()) >= w ? s : std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

std::string fmtFixed(double v, int w, int d) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%*.*f", w, d, v);
  return buf;
}

std::string fmtExp(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "% .16E", v);
  return buf;
}

std::string fmtInt(long long v, int w) { return padLeft(std::to_string(v), w); }

std::string fmtBool(bool b, int w) { return padLeft(b ? "TRUE" : "FALSE", w); }

}  // namespace platform
