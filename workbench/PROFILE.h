// What one task code does in one program, as data: the algorithm, the task
// arrays it is lent, the edge margin of its measures, its protocol lines and
// the dumps of its last realization. The statistic task reads a profile and
// holds no program-specific branch; the eight programs differ only in the
// profiles their settings list.
#pragma once
#include <cstdint>
#include <iterator>
#include <span>

#include "adaptive/CHAIN.h"

namespace WORKBENCH {

// The task's 30 work arrays, in the order the task allocates them, as one
// table: each ROW(NAME) makes the enumerator WORKARRAY::NAME and the name
// "NAME" that the array's index errors show. The kinds follow one another
// in ARRAYKIND order, each from the array FIRSTOF gives.
#define WORKBENCH_WORKARRAYS(ROW)                                                            \
  /* signals (ARRAYOFSIGNAL) */                                                              \
  ROW(T) ROW(X) ROW(XNS) ROW(SIG) ROW(SIG2) ROW(SIG3) ROW(SIGPR) ROW(YRESI) ROW(YRES2I)       \
  ROW(YRES3I) ROW(YRESFI) ROW(THI) ROW(TH2I) ROW(TH3I) ROW(THFI) ROW(YD) ROW(YN) ROW(Z)      \
  ROW(Z1) ROW(YPREL) ROW(YPREL2) ROW(YF)                                                     \
  /* apertures (ARRAYOFAPERT) */                                                             \
  ROW(K) ROW(K2) ROW(K3)                                                                     \
  /* int16 series (ARRAYOFINT) */                                                            \
  ROW(K1) ROW(KMIN)                                                                          \
  /* noise classes (ARRAYOFFLAGS) */                                                         \
  ROW(FLAGS) ROW(FLAGS2) ROW(FLAGS3)

enum class WORKARRAY : std::uint8_t {
#define WORKBENCH_ENUMERATOR(NAME) NAME,
  WORKBENCH_WORKARRAYS(WORKBENCH_ENUMERATOR)
#undef WORKBENCH_ENUMERATOR
  NONE
};

inline constexpr const char* WORKARRAYNAMES[] = {
#define WORKBENCH_NAME(NAME) #NAME,
    WORKBENCH_WORKARRAYS(WORKBENCH_NAME)
#undef WORKBENCH_NAME
};

constexpr int POSITION(WORKARRAY a) { return static_cast<int>(a); }

inline constexpr int WORKARRAYCOUNT = POSITION(WORKARRAY::NONE);
static_assert(WORKARRAYCOUNT == 30);
static_assert(std::size(WORKARRAYNAMES) == WORKARRAYCOUNT);

enum class ARRAYKIND : std::uint8_t { SIGNAL, APERT, INT, FLAGS };

// The first array of kind k; the kind's arrays run up to the first of the
// next kind (the last up to NONE).
constexpr WORKARRAY FIRSTOF(ARRAYKIND k) {
  switch (k) {
    case ARRAYKIND::SIGNAL: return WORKARRAY::T;
    case ARRAYKIND::APERT: return WORKARRAY::K;
    case ARRAYKIND::INT: return WORKARRAY::K1;
    case ARRAYKIND::FLAGS: return WORKARRAY::FLAGS;
  }
  return WORKARRAY::NONE;
}

constexpr WORKARRAY ENDOF(ARRAYKIND k) {
  return k == ARRAYKIND::FLAGS ? WORKARRAY::NONE
                               : FIRSTOF(static_cast<ARRAYKIND>(static_cast<int>(k) + 1));
}

// How many work arrays are of kind k.
constexpr int COUNTOF(ARRAYKIND k) { return POSITION(ENDOF(k)) - POSITION(FIRSTOF(k)); }

constexpr ARRAYKIND KINDOF(WORKARRAY a) {
  if (a < FIRSTOF(ARRAYKIND::APERT)) return ARRAYKIND::SIGNAL;
  if (a < FIRSTOF(ARRAYKIND::INT)) return ARRAYKIND::APERT;
  if (a < FIRSTOF(ARRAYKIND::FLAGS)) return ARRAYKIND::INT;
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
  PASSBINDING PASS[ADAPTIVE::MAXPASSES];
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
