#include "workbench/TASKCHECK.h"

#include "adaptive/CHAIN.h"
#include "adaptive/DISPATCH.h"
#include "adaptive/DYNAPPROX.h"
#include "adaptive/ECGAPPROX.h"
#include "adaptive/NOISECLASS.h"
#include "adaptive/PLA.h"
#include "platform/checked.h"
#include "platform/rterror.h"
#include "workbench/STATTASK.h"

namespace WORKBENCH {

namespace {

using MAIN::FILTERPARAM;

// A filter whose window size its routine takes as uint8 whatever the type
// (a level filter's aperture, the robust prefilter's size, a PLA choice's
// aperture): the limits of its type, type 0 included.
void anyTypeLimits(const FILTERPARAM& FLT) { ADAPTIVE::CHECKFILTERLIMITS(FLT); }

// A pass's smoother slides a window of 1..255 samples, whatever its type.
void smootherLimits(const FILTERPARAM& FLT) {
  ADAPTIVE::CHECKFILTERLIMITS(FLT);
  if (FLT.SCANSZ < 1)
    platform::fail(platform::E_RANGE, "filter " + std::string(MAIN::FILTERTYPESTR[FLT.FLTTYPE]) +
                                          " of window " + std::to_string(FLT.SCANSZ) +
                                          ": a smoother's window holds at least 1 sample");
}

// Runs CHECK on the record field FIELD read from filters.txt line LINE (0:
// not read from the file); a refusal keeps its number and reason, with the
// field and its line in front.
template <class CHECK>
void checkField(const std::string& FIELD, int LINE, CHECK check) {
  try {
    check();
  } catch (const platform::RunError& e) {
    const std::string place =
        LINE > 0 ? FIELD + ", filters.txt line " + std::to_string(LINE) : FIELD;
    throw platform::RunError(e.code, place + ": " + e.what());
  }
}

// Level filter k (1..30, LEVELFILTER order) by its field and class.
std::string levelFilterName(int k) {
  static const char* const KINDS[3] = {"noise suppression filter NSF",
                                       "detail preserving filter DPF",
                                       "filter with intermediate properties IF"};
  static const char* const DIGITS[10] = {"01", "02", "11", "12", "21",
                                         "22", "31", "32", "41", "42"};
  static const char* const CLASSES[10] = {"VLN1", "VLN2", "LN1", "LN2", "MN1",
                                          "MN2",  "HN1",  "HN2", "VHN1", "VHN2"};
  const int c = (k - 1) / 3;
  return std::string(KINDS[(k - 1) % 3]) + DIGITS[c] + " of class " + CLASSES[c];
}

// One pass's record R (pass 1..3), in file order: the level filters that a
// class may apply, chosen by the noise or not, then both smoothers. NMAD is
// a uint8 field whose every value the pass takes.
void checkHampelRecord(const MAIN::AHPARAM& R, const HAMPELLINES& L, int pass) {
  const std::string of = pass > 1 ? " (pass " + std::to_string(pass) + ")" : "";
  for (int k = 1; k <= 30; ++k) {
    if (k == ADAPTIVE::UNUSEDLEVELFILTER) continue;
    checkField(levelFilterName(k) + of, L.LEVEL[k - 1],
               [&] { anyTypeLimits(MAIN::LEVELFILTER(R, k)); });
  }
  checkField("smoother of the Hampel residuals PRF" + of, L.PRF, [&] { smootherLimits(R.PRF); });
  checkField("smoother of the thresholds PRF2" + of, L.PRF2, [&] { smootherLimits(R.PRF2); });
}

// The records of a chain's passes, then its robust prefilter.
void checkChainRecords(const ADAPTIVE::CHAINDESC& D, const TASKPARAMS& P) {
  const MAIN::AHPARAM* records[ADAPTIVE::MAXPASSES] = {&P.ADHAMP1, &P.ADHAMP2, &P.ADHAMP3};
  const HAMPELLINES* lines[ADAPTIVE::MAXPASSES] = {&P.LINES.ADHAMP1, &P.LINES.ADHAMP2,
                                                   &P.LINES.ADHAMP3};
  for (int k = 0; k < D.PASSES; ++k) checkHampelRecord(*records[k], *lines[k], k + 1);
  if (D.PREFILTER)
    checkField("robust prefilter", P.LINES.PRELFLT, [&] { anyTypeLimits(P.PRELFLT); });
}

// The PLA-driven filter, in file order: the filters of its FLAG, the
// Z-parameter window, the prefilter and the secondary filter.
void checkPlaRecord(const MAIN::ADFILTERPARAM& A, const PLALINES& L) {
  switch (A.FLAG) {
    case 0:
      checkField("noise suppression filter NSF of the PLA-driven filter", L.NSF,
                 [&] { anyTypeLimits(A.NSF); });
      checkField("detail preserving filter DPF of the PLA-driven filter", L.DPF,
                 [&] { anyTypeLimits(A.DPF); });
      checkField("second detail preserving filter DPF1 of the PLA-driven filter", L.DPF1,
                 [&] { anyTypeLimits(A.DPF1); });
      break;
    case 1:
      checkField("adaptive FOSH window of the PLA-driven filter", L.DPF,
                 [&] { anyTypeLimits(ADAPTIVE::PLAFOSH(A)); });
      break;
    default: break;
  }
  checkField("window of the Z-parameter SCANSZ", L.SCANSZ,
             [&] { platform::toUint8(A.PLA.SCANSZ, "window"); });
  checkField("preliminary filter PREL of the PLA", L.PREL,
             [&] { ADAPTIVE::CHECKFILTERING(A.PLA.PREL); });
  checkField("secondary filter SECD of the PLA", L.SECD,
             [&] { ADAPTIVE::CHECKFILTERING(A.PLA.SECD); });
}

// The dynamic approximation's prefilters and wing smoother.
void checkDynApproxRecord(const MAIN::DYNAPPROXPARAM& D, const DYNAPPROXLINES& L) {
  checkField("prefilter PRELFLT of the dynamic approximation", L.PRELFLT,
             [&] { ADAPTIVE::CHECKFILTERING(D.PRELFLT); });
  checkField("second prefilter PRELFLT2 of the dynamic approximation", L.PRELFLT2,
             [&] { ADAPTIVE::CHECKFILTERING(D.PRELFLT2); });
  checkField("smoother of the wing series FLTWINGS", L.FLTWINGS,
             [&] { ADAPTIVE::CHECKFILTERING(D.FLTWINGS); });
}

// An adaptive Hampel driver: its passes' loops, end mirrors and level
// filters, and its prefilter (ADAPTIVE::CHAINMINLENGTH).
LENGTHNEED chainNeed(const TASKPROFILE& PROFILE, const TASKPARAMS& P) {
  const ADAPTIVE::CHAINDESC& D = *PROFILE.CHAIN;
  return {ADAPTIVE::CHAINMINLENGTH(D, P.PRELFLT, P.ADHAMP1, P.ADHAMP2, P.ADHAMP3),
          "the passes of " + std::string(D.NAME)};
}

}  // namespace

LENGTHNEED ALGORITHMNEED(const TASKPROFILE& PROFILE, const TASKPARAMS& P) {
  switch (PROFILE.ALGO) {
    case ALGORITHM::WINDOWFILTER: return ADAPTIVE::FILTERNEED(P.FLT);
    case ALGORITHM::PREFILTEREDCHAIN:
      return LONGER(ADAPTIVE::FILTERNEED(P.FLT), chainNeed(PROFILE, P));
    case ALGORITHM::HAMPELCHAIN: return chainNeed(PROFILE, P);
    case ALGORITHM::PLA: return ADAPTIVE::PLAMINLENGTH(P.AFLT);
    case ALGORITHM::DYNAPPROX: return ADAPTIVE::DYNAPPROXMINLENGTH(P.ADAPPROX);
    case ALGORITHM::ECGAPPROX: return ADAPTIVE::ECGAPPROXMINLENGTH(P.ADECG);
    case ALGORITHM::NONE: break;
  }
  return {};
}

void CHECKRECORDWINDOWS(const TASKPROFILE& PROFILE, const TASKPARAMS& P) {
  switch (PROFILE.ALGO) {
    case ALGORITHM::HAMPELCHAIN:
    case ALGORITHM::PREFILTEREDCHAIN: checkChainRecords(*PROFILE.CHAIN, P); break;
    case ALGORITHM::PLA: checkPlaRecord(P.AFLT, P.LINES.AFLT); break;
    case ALGORITHM::DYNAPPROX: checkDynApproxRecord(P.ADAPPROX, P.LINES.ADAPPROX); break;
    case ALGORITHM::WINDOWFILTER:
    case ALGORITHM::ECGAPPROX:
    case ALGORITHM::NONE: break;
  }
}

LENGTHNEED MEASURENEED(const TASKPROFILE& PROFILE, const TASKPARAMS& P) {
  const std::int16_t WIDTH = TASKWIDTH(PROFILE.WIDTH, P);
  const int half = WIDTH / 2;
  if (half < 0)
    platform::fail(platform::E_RANGE, "edge margin WIDTH " + std::to_string(WIDTH) +
                                          " would measure from sample " +
                                          std::to_string(half + 1));
  // The measured range half + 1 .. LSIGNAL - half must hold a sample.
  return {2 * half + 1, "the edge margin " + std::to_string(WIDTH) + " of the measures"};
}

void CHECKTASKSTART(const TASKPROFILE& PROFILE, const TASKPARAMS& P, std::int16_t LSIGNAL) {
  CHECKRECORDWINDOWS(PROFILE, P);
  const LENGTHNEED need = LONGER(ALGORITHMNEED(PROFILE, P), MEASURENEED(PROFILE, P));
  if (LSIGNAL < need.LENGTH)
    platform::fail(platform::E_RANGE, "signal length " + std::to_string(LSIGNAL) +
                                          " is below the shortest accepted length " +
                                          std::to_string(need.LENGTH) + " (" + need.WHAT + ")");
}

}  // namespace WORKBENCH
