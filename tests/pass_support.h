// Shared fixtures of the adaptive Hampel pass tests: the task arrays of one
// pass, records built from a few sizes, test signals and a scratch folder
// with a RESULT subfolder as the current directory.
#pragma once
#include "tests/filter_fixture.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "adaptive/ADHAMP.h"
#include "adaptive/HAMPPASS.h"
#include "library/MAIN.h"

namespace passtest {

using MAIN::AHPARAM;
using MAIN::ARRAYOFSIGNAL;
using MAIN::FILTERPARAM;

constexpr double SENTINEL = -12345.0;
constexpr std::uint8_t APERT_SENTINEL = 255;

// The pass arrays of a rig R that owns them under their names.
template <class R>
ADAPTIVE::PASSARRAYS passArrays(const R& r) {
  return {.SIG = r.SIG.get(),
          .YRES = r.YRES.get(),
          .YRESF = r.YRESF.get(),
          .TH = r.TH.get(),
          .THF = r.THF.get(),
          .YF = r.YF.get(),
          .K = r.K.get()};
}

// The arrays one pass writes, plus its input; every one prefilled.
struct Rig {
  std::unique_ptr<ARRAYOFSIGNAL> T, X, SIG, YRES, YRESF, TH, THF, YF;
  std::unique_ptr<MAIN::ARRAYOFAPERT> K;
  Rig() {
    for (auto* p : {&T, &X, &SIG, &YRES, &YRESF, &TH, &THF, &YF}) *p = std::make_unique<ARRAYOFSIGNAL>();
    K = std::make_unique<MAIN::ARRAYOFAPERT>();
  }
  void prefillOutputs() {
    for (int i = 1; i <= MAIN::MAXSIGNAL; ++i) {
      (*YF)[i] = SENTINEL;
      (*K)[i] = APERT_SENTINEL;
    }
  }
  ADAPTIVE::PASSARRAYS arrays() const { return passArrays(*this); }
  void run(const AHPARAM& r, std::int16_t L) {
    ADAPTIVE::ADHAMP(*T, *X, *SIG, *YRES, *YRESF, *TH, *THF, *YF, *K, r, L);
  }
};

inline FILTERPARAM filt(int type, int size) { return makeFilter(type, size); }

// A record with the given MAD window and smoothers, every level filter
// `level`, class thresholds 0.05 .. 3 and switching constants 0.3.
inline AHPARAM record(int nmad, FILTERPARAM prf, FILTERPARAM prf2, FILTERPARAM level) {
  AHPARAM r;
  for (int k = 1; k <= 30; ++k) MAIN::LEVELFILTER(r, k) = level;
  r.PRF = prf;
  r.PRF2 = prf2;
  r.NMAD = std::uint8_t(nmad);
  r.TH = 3.0;
  const double limits[9] = {0.05, 0.1, 0.2, 0.3, 0.5, 0.8, 1.2, 2.0, 3.0};
  for (int c = 1; c <= 9; ++c) MAIN::CLASSTHRESHOLD(r, c) = limits[c - 1];
  for (int c = 1; c <= 10; ++c) MAIN::SWITCHCONST(r, c) = 0.3;
  return r;
}

// Noise of spread 0.3 around a slow wave, with spikes of 2 to 5 at about
// one sample in twenty: every noise class gets visited.
inline void noisySignal(ARRAYOFSIGNAL& x, int L, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int i = 1; i <= L; ++i) {
    double v = 0.3 * u(gen) + ((i / 40) % 2 ? 1.0 : 0.0);
    if (gen() % 20 == 0) v += 2.0 + 1.5 * (u(gen) + 1.0);
    x[i] = v;
  }
}

// The current directory becomes a fresh folder with RESULT in it.
class ScratchDir {
 public:
  ScratchDir() {
    old_ = std::filesystem::current_path();
    std::string tmpl = (std::filesystem::temp_directory_path() / "adhamp_XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    std::filesystem::current_path(dir_);
    std::filesystem::create_directory("RESULT");
  }
  ~ScratchDir() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path old_, dir_;
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a CR LF file, without their ends; a line end other than
// CR LF makes the test fail.
inline std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    EXPECT_NE(end, std::string::npos) << "unterminated last line";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(pos, end - pos));
    EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos);
    pos = end + 2;
  }
  return lines;
}

}  // namespace passtest
