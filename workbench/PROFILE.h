// What one task code does in one program, as data: the algorithm, the task
// arrays it is lent, the edge margin of its measures, its protocol lines and
// the dumps of its last realization. The statistic task reads a profile and
// holds no program-specific branch; the eight programs differ only in the
// profiles their settings list.
#pragma once
#include <cstdint>
#include <span>

namespace WORKBENCH {

// The task's 30 work arrays, in the order the task allocates them.
enum class WORKARRAY : std::uint8_t {
  // signals (ARRAYOFSIGNAL)
  T, X, XNS, SIG, SIG2, SIG3, SIGPR, YRESI, YRES2I, YRES3I, YRESFI, THI, TH2I, TH3I, THFI, YD,
  YN, Z, Z1, YPREL, YPREL2, YF,
  // apertures (ARRAYOFAPERT)
  K, K2, K3,
  // int16 series (ARRAYOFINT)
  K1, KMIN,
  // noise classes (ARRAYOFFLAGS)
  FLAGS, FLAGS2, FLAGS3,
  NONE
};

inline constexpr int WORKARRAYCOUNT = static_cast<int>(WORKARRAY::NONE);
inline constexpr int SIGNALARRAYCOUNT = static_cast<int>(WORKARRAY::K);

enum class ARRAYKIND : std::uint8_t { SIGNAL, APERT, INT, FLAGS };

constexpr ARRAYKIND KINDOF(WORKARRAY a) {
  if (a < WORKARRAY::K) return ARRAYKIND::SIGNAL;
  if (a < WORKARRAY::K1) return ARRAYKIND::APERT;
  if (a < WORKARRAY::FLAGS) return ARRAYKIND::INT;
  return ARRAYKIND::FLAGS;
}

// One dump of the last realization: the array, written by the writer of its
// kind, under NAME. A NAME starting with '.' is an extension after
// "RESULT\" + task label; any other NAME is a whole file name.
struct DUMP {
  WORKARRAY ARRAY;
  const char* NAME;
};

// What the task code runs; one `switch` in the statistic task dispatches it.
enum class ALGORITHM : std::uint8_t {
  NONE,              // no such task code in the program
  WINDOWFILTER,      // FILTERING with the task's FLT
  PLA,               // INDSPIKE when spike detection is on, then ADFILTERING
  DYNAPPROX,         // DYNAPPROXIMATION
  ECGAPPROX,         // ADAPROXECG
  HAMPELCHAIN,       // an adaptive Hampel driver on the noisy input
  PREFILTEREDCHAIN,  // FILTERING with FLT into YPREL, then the driver on YPREL
};

// The arrays one adaptive Hampel pass is lent; FLAGS is NONE for a pass that
// stores no classes.
struct PASSBINDING {
  WORKARRAY SIG, YRES, YRESF, TH, THF, YF, K, FLAGS;
};

// The arrays of a whole driver: its passes and, behind a prefilter, the raw
// input buffer (pass 1's SIG is then the prefiltered one).
struct CHAINBINDING {
  std::uint8_t PASSES;
  PASSBINDING PASS[3];
  WORKARRAY RAW;
};

// The edge margin WIDTH that the measures leave out.
enum class MARGINRULE : std::uint8_t {
  FLTSIZE,       // FLT.SCANSZ
  PLADPF1,       // FLAG 0: the larger of DPF1.SCANSZ and DPF.SCANSZ; else DPF.SCANSZ
  PLANSF,        // FLAG 0: the larger of DPF.SCANSZ and NSF.SCANSZ; else DPF.SCANSZ
  SCANWINGS,     // ADAPPROX.SCANWINGS
  ECGNMAX,       // ADECG.NMAX
  HAMPEL,        // HAMPELTERMS over M = max(PRF, PRF2 sizes) + NMAD of ADHAMP1
};

// The HAMPEL rule's margin, TIMESM * M + TIMESPRELFLT * PRELFLT.SCANSZ + PLUS.
struct HAMPELTERMS {
  std::int8_t TIMESM = 0;
  std::int8_t TIMESPRELFLT = 0;
  std::int8_t PLUS = 0;
};

struct EDGEMARGIN {
  MARGINRULE RULE;
  HAMPELTERMS HAMPEL{};  // HAMPEL rule only
};

}  // namespace WORKBENCH

namespace ADAPTIVE {
struct CHAINDESC;
}

namespace WORKBENCH {

struct TASKPROFILE {
  ALGORITHM ALGO = ALGORITHM::NONE;
  EDGEMARGIN WIDTH{MARGINRULE::FLTSIZE};
  // The chain's description and the arrays it is lent (chains only).
  const ADAPTIVE::CHAINDESC* CHAIN = nullptr;
  const CHAINBINDING* BINDING = nullptr;
  // The protocol block writes the robust prefilter's line before ADHAMP1's.
  bool PROTOCOLPRELFLT = false;
  // Dumps after spike detection (PLA only, when it is on), then after the
  // algorithm; the common ".yf" follows them.
  std::span<const DUMP> SPIKEDUMPS;
  std::span<const DUMP> DUMPS;
};

}  // namespace WORKBENCH
