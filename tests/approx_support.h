// Shared fixtures of the PLA and approximation tests: a scratch folder with
// RESULT as the current directory, the console captured into a string, the
// task label set for one test and restored after it, heap signals, and a
// reference edge-frozen window.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/MAIN.h"
#include "platform/console.h"
#include "platform/numfmt.h"
#include "tests/pass_support.h"

namespace approxtest {

using MAIN::ARRAYOFSIGNAL;
using passtest::crlfLines;
using passtest::readFile;

inline std::unique_ptr<ARRAYOFSIGNAL> signal() { return std::make_unique<ARRAYOFSIGNAL>(); }

// Everything a routine of these modules touches outside its arguments: the
// current folder (with RESULT), the console and the task label, each put
// back at the end.
class Workplace {
 public:
  explicit Workplace(const std::string& label = "tst") : oldLabel_(MAIN::MASKA) {
    MAIN::MASKA = label;
    platform::console::useStrings("");
  }
  ~Workplace() {
    platform::console::useStdio();
    MAIN::MASKA = oldLabel_;
  }
  Workplace(const Workplace&) = delete;
  Workplace& operator=(const Workplace&) = delete;

  // The console lines written since the last call (a pipe's view: one line
  // per row written).
  std::vector<std::string> consoleLines() {
    std::vector<std::string> out;
    const std::string text = platform::console::takeOutput();
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t end = text.find('\n', at);
      if (end == std::string::npos) {
        out.push_back(text.substr(at));
        break;
      }
      out.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return out;
  }

 private:
  passtest::ScratchDir dir_;
  std::string oldLabel_;
};

// The edge-frozen window of N samples of x[1..L] at sample i, built from
// its definition: centred inside, the first or last N samples near the ends.
inline std::vector<double> frozenWindow(const ARRAYOFSIGNAL& x, int L, int N, int i) {
  const int h = N / 2;
  int first = i - h;
  if (i <= h) first = 1;
  if (i >= L - h + 1) first = L - N + 1;
  std::vector<double> w;
  for (int k = 0; k < N; ++k) w.push_back(x[first + k]);
  return w;
}

// The signal dump of x[1..L] with abscissa t, line by line as the dump
// layout has it.
inline std::string signalDump(const ARRAYOFSIGNAL& t, const ARRAYOFSIGNAL& x, int L) {
  std::string s = std::to_string(L) + "\r\n";
  for (int i = 1; i <= L; ++i)
    s += platform::fmtFixed(t[i], 12, 5) + " " + platform::fmtFixed(x[i], 12, 5) + "\r\n";
  return s;
}

}  // namespace approxtest
