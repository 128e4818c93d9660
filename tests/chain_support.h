// Fixtures of the chain driver tests: the task arrays of up to three passes,
// the prefilter's raw buffer and the class arrays, and a run of a chain
// stage by stage that records which output indices each stage produced.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adaptive/CHAIN.h"
#include "pass_support.h"

namespace chaintest {

using ADAPTIVE::CHAINDESC;
using MAIN::AHPARAM;
using MAIN::ARRAYOFSIGNAL;
using MAIN::FILTERPARAM;
using passtest::APERT_SENTINEL;
using passtest::SENTINEL;

struct PassRig {
  std::unique_ptr<ARRAYOFSIGNAL> SIG, YRES, YRESF, TH, THF, YF;
  std::unique_ptr<MAIN::ARRAYOFAPERT> K;
  std::unique_ptr<MAIN::ARRAYOFFLAGS> FLAGS;
  PassRig() {
    for (auto* p : {&SIG, &YRES, &YRESF, &TH, &THF, &YF}) *p = std::make_unique<ARRAYOFSIGNAL>();
    K = std::make_unique<MAIN::ARRAYOFAPERT>();
    FLAGS = std::make_unique<MAIN::ARRAYOFFLAGS>();
  }
  ADAPTIVE::PASSARRAYS arrays() const { return passtest::passArrays(*this); }
};

// Zero-filled like a task's arrays in its first realization.
struct ChainRig {
  std::unique_ptr<ARRAYOFSIGNAL> X = std::make_unique<ARRAYOFSIGNAL>();
  std::unique_ptr<ARRAYOFSIGNAL> RAW = std::make_unique<ARRAYOFSIGNAL>();
  PassRig P[3];

  // The arrays a description uses: class arrays only where it stores them,
  // the raw buffer only behind a prefilter.
  ADAPTIVE::CHAINARRAYS arrays(const CHAINDESC& d) const {
    ADAPTIVE::CHAINARRAYS a;
    for (int k = 0; k < d.PASSES; ++k) {
      a.PASS[k] = P[k].arrays();
      if (d.STORECLASSES[k]) a.FLAGS[k] = P[k].FLAGS.get();
    }
    if (d.PREFILTER) a.RAW = RAW.get();
    return a;
  }
  // Outputs, apertures and the first class flag of every pass := sentinels.
  void fillOutputs() {
    for (PassRig& p : P)
      for (int i = 1; i <= MAIN::MAXSIGNAL; ++i) {
        (*p.YF)[i] = SENTINEL;
        (*p.K)[i] = APERT_SENTINEL;
        (*p.FLAGS)[i][1] = true;
        (*p.FLAGS)[i][10] = true;
      }
  }
  void run(const CHAINDESC& d, const AHPARAM& r, int L, const FILTERPARAM& prel = {}) {
    const ADAPTIVE::CHAINARRAYS a = arrays(d);
    ADAPTIVE::RUNCHAIN(d, *X, a, prel, r, r, r, std::int16_t(L));
  }
  const ARRAYOFSIGNAL& out(int pass) const { return *P[pass - 1].YF; }
};

// The output indices each pass produced in one stage, in increasing order.
struct STAGE {
  std::string name;
  std::vector<int> produced[3];
};

// Runs the chain stage by stage over sentinel-filled outputs and records,
// after each stage, the outputs of each pass that left the sentinel.
inline std::vector<STAGE> runByStages(ChainRig& rig, const CHAINDESC& d, const AHPARAM& r, int L,
                                      const FILTERPARAM& prel = {}) {
  rig.fillOutputs();
  const ADAPTIVE::CHAINARRAYS a = rig.arrays(d);
  std::vector<bool> seen[3];
  for (auto& s : seen) s.assign(L + 1, false);
  std::vector<STAGE> stages;
  auto record = [&](const std::string& name) {
    STAGE s{name, {}};
    for (int k = 0; k < d.PASSES; ++k)
      for (int o = 1; o <= L; ++o)
        if (!seen[k][o] && rig.out(k + 1)[o] != SENTINEL) {
          seen[k][o] = true;
          s.produced[k].push_back(o);
        }
    stages.push_back(s);
  };
  ADAPTIVE::CHAINSTATE C = ADAPTIVE::CHAINOPEN(d, *rig.X, a, prel, r, r, r, std::int16_t(L));
  for (int j = 1; j <= d.PASSES; ++j) {
    ADAPTIVE::CHAINLOOP(C, j);
    record("loop " + std::to_string(j));
  }
  ADAPTIVE::CHAINTAIL(C);
  record("tail");
  for (int k = 1; k <= d.PASSES; ++k) {
    ADAPTIVE::CHAINMADEND(C, k);
    record("pass " + std::to_string(k) + " MAD end");
    ADAPTIVE::CHAINSMOOTHEND(C, k);
    record("pass " + std::to_string(k) + " smoothing end");
  }
  ADAPTIVE::CHAINCLOSE(C);
  return stages;
}

// The file a log name stands for, "RESULT\\" or "Result\\" mapped to RESULT/.
inline std::string resultFile(const ADAPTIVE::LOGNAME& name) {
  return "RESULT/" + ADAPTIVE::LOGFILENAME(name).substr(7);
}

// first..last as a list; empty when last < first.
inline std::vector<int> range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

}  // namespace chaintest
