#include "adaptive/CHAIN.h"

#include <algorithm>
#include <optional>
#include <string>

#include "adaptive/BUFFERS.h"
#include "adaptive/DISPATCH.h"
#include "adaptive/NOISECLASS.h"
#include "platform/checked.h"
#include "platform/numfmt.h"
#include "platform/rterror.h"

namespace ADAPTIVE {

using MAIN::AHPARAM;
using MAIN::ARRAYOFSIGNAL;
using MAIN::FILTERPARAM;
using platform::toInt16;
using platform::toUint8;

namespace {

// A description is consistent when a prefilter comes with its warm-up rule
// and every fallback has the earlier pass's classes to test.
constexpr bool consistent(const CHAINDESC& d) {
  if (d.PASSES < 1 || d.PASSES > MAXPASSES) return false;
  if (d.PREFILTER != (d.WARMUP == WARMUPCOPY::PREFILTERED)) return false;
  for (int k = 1; k < MAXPASSES; ++k) {
    if (d.LINK[k - 1] == FALLBACK::NONE) continue;
    if (k >= d.PASSES || !d.STORECLASSES[k - 1]) return false;
  }
  return true;
}
static_assert(consistent(CHAINS::ADHAMP) && consistent(CHAINS::ADHAMPTP) &&
              consistent(CHAINS::ADHAMPMODTP) && consistent(CHAINS::ROBADHAMPMOD) &&
              consistent(CHAINS::ADHAMPMODTHP) && consistent(CHAINS::ROBADHAMPMODTHP) &&
              consistent(CHAINS::LOMQUIL_ADHAMPMODTP) && consistent(CHAINS::FENDRA_ADHAMPTP) &&
              consistent(CHAINS::SIVORN_ROBADHAMPMOD) && consistent(CHAINS::PELZOR_ADHAMPMODTHP) &&
              consistent(CHAINS::DUNVAKE_ADHAMPMODTHP));

// Samples a window of SIZE needs inside the signal; a size outside 0..255
// is left to the routine that applies it.
int windowSpan(int size) { return size >= 0 && size <= MAIN::SIZEOFSCAN ? size : 0; }

// The reach of an end mirror about LSIGNAL - h, h = SIZE div 2: 2h + 1.
int mirrorSpan(int size) { return windowSpan(size) > 0 ? size / 2 * 2 + 1 : 0; }

// The shortest signal one pass's mirrors and level filters fit in.
int passMinLength(const AHPARAM& R) {
  int shortest = std::max({mirrorSpan(R.NMAD), mirrorSpan(R.PRF.SCANSZ), mirrorSpan(R.PRF2.SCANSZ)});
  for (int k = 1; k <= 30; ++k)
    if (k != UNUSEDLEVELFILTER) shortest = std::max(shortest, windowSpan(MAIN::LEVELFILTER(R, k).SCANSZ));
  return shortest;
}

// The prefilter's window size (0 without one); outside uint8: 201.
std::uint8_t prefilterSize(const CHAINDESC& D, const FILTERPARAM& PRELFLT) {
  return D.PREFILTER ? toUint8(PRELFLT.SCANSZ, "prefilter window size") : 0;
}

[[noreturn]] void arrayMissing(const char* what) {
  platform::fail(platform::E_RANGE, std::string("chain array missing: ") + what);
}

// An array the description needs; one the caller did not lend: 201.
template <class A>
inline A& lent(A* array, const char* what) {
  if (array == nullptr) [[unlikely]]
    arrayMissing(what);
  return *array;
}

// The logs in the order the drivers create them: pass 1's flags, then per
// later pass its flags and its link's choices.
void openLogs(CHAINSTATE& C) {
  for (int k = 0; k < C.D.PASSES; ++k) {
    const FLAGLOGDESC& f = C.D.FLAGLOG[k];
    C.FLAGLOG[k].emplace(OPENFLAGLOG(LOGFILENAME(f.NAME), f.FIRSTCELL));
    if (k == 0 || C.D.LINK[k - 1] == FALLBACK::NONE) continue;
    const CHOICELOGDESC& c = C.D.CHOICELOG[k - 1];
    C.CHOICELOG[k - 1].emplace(OPENCHOICELOG(LOGFILENAME(c.NAME), c.INDEXCAPTION,
                                             c.CHOICECAPTION, c.HEADERWIDTH, c.DATAWIDTH));
  }
}

void consoleRow(const CHAINSTATE& C, int row, const char* text) {
  if (C.D.CONSOLEROWS) MAIN::WRITEXY(1, row, text);
}

// The fallback of pass k (index 1 or 2) against pass k - 1 at output o,
// and its choice-log line.
void fallBack(CHAINSTATE& C, int k, std::int16_t o) {
  const FALLBACK kind = C.D.LINK[k - 1];
  if (kind == FALLBACK::NONE) return;
  const PASSARRAYS& early = C.PASS[k - 1].A;
  const PASSARRAYS& late = C.PASS[k].A;
  const MAIN::ARRAYOFFLAGS& classes = lent(C.A.FLAGS[k - 1], "earlier pass's classes");
  bool SECPASS = true;
  switch (kind) {
    case FALLBACK::NONE: break;
    case FALLBACK::WIDE:
      ALTSECPASSFLT(o, classes, *early.YF, *late.YF, *early.YRES, *early.YRESF, *early.TH,
                    *early.THF, *late.YRES, *late.YRESF, *late.TH, *late.THF, *early.K, *late.K,
                    SECPASS);
      break;
    case FALLBACK::NARROW:
      ALTSECPASSFLT(o, classes, *early.YF, *late.YF, *early.K, *late.K, SECPASS);
      break;
  }
  WRITECHOICELOGLINE(*C.CHOICELOG[k - 1], o, SECPASS);
}

void passOutput(CHAINSTATE& C, int k, std::int16_t o);

// Output o of pass k becomes pass k + 1's input sample o: stored while that
// pass waits for its warm-up, else one real-time step of it.
void feedNext(CHAINSTATE& C, int k, std::int16_t o) {
  if (k + 1 >= C.D.PASSES) return;
  const double v = (*C.PASS[k].A.YF)[o];
  AHPASS& next = C.PASS[k + 1];
  if (!C.STARTED[k + 1]) {
    (*next.A.SIG)[o] = v;
    return;
  }
  passOutput(C, k + 1, PASSINPUT(next, v, o));
}

// What follows every output o of pass k (index 0..2), wherever it was made:
// its class stored and logged, the fallback against the earlier pass, and
// the value handed on.
void passOutput(CHAINSTATE& C, int k, std::int16_t o) {
  const AHPASS& P = C.PASS[k];
  if (C.D.STORECLASSES[k]) WRITEFLAGS(o, P.ADHAMP, lent(C.A.FLAGS[k], "pass classes"));
  WRITEFLAGLOGLINE(*C.FLAGLOG[k], o, P.ADHAMP);
  if (k > 0) fallBack(C, k, o);
  feedNext(C, k, o);
}

// Input sample I of the signal into pass 1, behind the prefilter when there
// is one (its output index I - hP, then pass 1's scan index p - hM).
void firstPassInput(CHAINSTATE& C, std::int16_t I) {
  AHPASS& P = C.PASS[0];
  if (!C.D.PREFILTER) {
    passOutput(C, 0, PASSINPUT(P, C.X[I], I));
    return;
  }
  std::int16_t PRELSCANINDEX = 0;
  std::int16_t SCANINDEX = 0;
  SIGNALBUFER(*C.A.RAW, C.SCANPRELFLT, C.X[I], PRELSCANINDEX, I);
  PRELROBFILTERING(*C.A.RAW, *P.A.SIG, C.PRELFLT, PRELSCANINDEX, C.LSIGNAL);
  SHIFTINDEX(PRELSCANINDEX, P.ADHAMP.NMAD, SCANINDEX);
  passOutput(C, 0, PASSSCAN(P, SCANINDEX));
}

// The warm-up copy of the first input samples into pass 1's buffer (behind
// the prefilter: into the raw buffer, then prefiltered from it), then pass
// 1's warm-up. The copy may run past LSIGNAL: it copies what X holds there.
void startFirstPass(CHAINSTATE& C) {
  AHPASS& P = C.PASS[0];
  const AHPARAM& R = P.ADHAMP;
  const int hM = R.NMAD / 2;
  const int MAXAPERT =
      toUint8(MAXINT2(MAXNSFAPERT(R), R.PRF.SCANSZ, R.PRF2.SCANSZ, R.PRF2.SCANSZ), "window size");
  int copy = 0;
  int prefiltered = 0;
  switch (C.D.WARMUP) {
    case WARMUPCOPY::WIDEST: copy = MAXAPERT + hM; break;
    case WARMUPCOPY::WIDESTPLUSONE: copy = MAXAPERT + 1 + hM; break;
    case WARMUPCOPY::SMOOTHERPLUSONE:
      copy = toUint8(MAXINT(R.PRF.SCANSZ, R.PRF2.SCANSZ), "smoother window size") + 1 + hM;
      break;
    case WARMUPCOPY::PREFILTERED:
      prefiltered = MAXAPERT + hM;
      copy = prefiltered + C.SCANPRELFLT;
      break;
  }
  ARRAYOFSIGNAL& buffer = C.D.PREFILTER ? lent(C.A.RAW, "raw input buffer") : *P.A.SIG;
  for (int I = 1; I <= copy; ++I) buffer[I] = C.X[I];
  for (int I = 1; I <= prefiltered; ++I)
    PRELROBFILTERING(buffer, *P.A.SIG, C.PRELFLT, toInt16(I), C.LSIGNAL);
  PASSWARMUP(P, R.TH);
  C.STARTED[0] = true;
}

}  // namespace

std::uint8_t MAXNSFAPERT(const AHPARAM& ADHAMP) {
  const AHPARAM& R = ADHAMP;
  const std::int16_t largest = MAXINT2(
      MAXINT(R.NSF01.SCANSZ, R.NSF02.SCANSZ), MAXINT(R.NSF11.SCANSZ, R.NSF12.SCANSZ),
      MAXINT(R.NSF21.SCANSZ, R.NSF22.SCANSZ),
      MAXINT2(R.NSF31.SCANSZ, R.NSF32.SCANSZ, R.NSF41.SCANSZ, R.NSF42.SCANSZ));
  return toUint8(largest, "noise suppression window size");
}

int CHAINMINLENGTH(const CHAINDESC& D, const FILTERPARAM& PRELFLT, const AHPARAM& ADHAMP,
                   const AHPARAM& ADHAMPTP, const AHPARAM& ADHAMPTHP) {
  const AHPARAM* records[MAXPASSES] = {&ADHAMP, &ADHAMPTP, &ADHAMPTHP};
  const std::uint8_t SCANPRELFLT = prefilterSize(D, PRELFLT);
  const int S = STARTFLT(ADHAMP, SCANPRELFLT / 2);
  int shortest = D.PASSES * (S - 1) + 1;
  for (int k = 0; k < D.PASSES; ++k) shortest = std::max(shortest, passMinLength(*records[k]));
  if (D.PREFILTER && PRELFLT.FLTTYPE != static_cast<std::int16_t>(FILTERKIND::NIL))
    shortest = std::max(shortest, windowSpan(SCANPRELFLT));
  return shortest;
}

void CHECKCHAINLENGTH(const CHAINDESC& D, const FILTERPARAM& PRELFLT, const AHPARAM& ADHAMP,
                      const AHPARAM& ADHAMPTP, const AHPARAM& ADHAMPTHP, std::int16_t LSIGNAL) {
  const int shortest = CHAINMINLENGTH(D, PRELFLT, ADHAMP, ADHAMPTP, ADHAMPTHP);
  if (LSIGNAL >= shortest) return;
  platform::fail(platform::E_RANGE, std::string(D.NAME) + ": signal length " +
                                        platform::fmtInt(LSIGNAL) +
                                        " is below the shortest accepted length " +
                                        platform::fmtInt(shortest));
}

CHAINSTATE CHAINOPEN(const CHAINDESC& D, const ARRAYOFSIGNAL& X, const CHAINARRAYS& A,
                     const FILTERPARAM& PRELFLT, const AHPARAM& ADHAMP, const AHPARAM& ADHAMPTP,
                     const AHPARAM& ADHAMPTHP, std::int16_t LSIGNAL) {
  CHECKCHAINLENGTH(D, PRELFLT, ADHAMP, ADHAMPTP, ADHAMPTHP, LSIGNAL);
  CHAINSTATE C(D, X, A, PRELFLT, LSIGNAL);
  openLogs(C);
  consoleRow(C, 17, "The signal beginning processing ... ");
  const AHPARAM* records[MAXPASSES] = {&ADHAMP, &ADHAMPTP, &ADHAMPTHP};
  for (int k = 0; k < D.PASSES; ++k) PASSOPEN(C.PASS[k], A.PASS[k], *records[k], LSIGNAL);
  // A later pass's outputs that its fallback gives back need no value,
  // where the classes that decide it stay as they are until the fallback
  // (the pass does not store its own classes over them).
  for (int k = 1; k < D.PASSES; ++k)
    if (D.LINK[k - 1] != FALLBACK::NONE && A.FLAGS[k - 1] != A.FLAGS[k])
      C.PASS[k].GIVENBACK = &lent(A.FLAGS[k - 1], "earlier pass's classes");
  C.SCANPRELFLT = prefilterSize(D, PRELFLT);
  C.D1 = STARTFLT(ADHAMP, C.SCANPRELFLT / 2) - 1;
  startFirstPass(C);
  return C;
}

void CHAINLOOP(CHAINSTATE& C, int J) {
  const int last = J == C.D.PASSES ? C.LSIGNAL : (J + 1) * C.D1;
  for (int I = J * C.D1 + 1; I <= last; ++I) firstPassInput(C, toInt16(I));
  if (J == C.D.PASSES) return;
  // Every pass is primed with pass 1's factor.
  PASSWARMUP(C.PASS[J], C.PASS[0].ADHAMP.TH);
  C.STARTED[J] = true;
  if (J + 1 == C.D.PASSES) consoleRow(C, 18, "Processing in real time... ");
}

// Behind the prefilter, pass 1's last real-time step had the scan index
// LSIGNAL - hP - hM, and the MAD-end stage goes on from LSIGNAL - hM + 1:
// the hP scan indices between run through real-time steps of their own on
// the prefiltered tail, so that every output index from the first to
// LSIGNAL is produced, handed on and logged once, in order. Without a
// prefilter there are none.
void CHAINTAIL(CHAINSTATE& C) {
  consoleRow(C, 19, "The signals ends processing ... ");
  AHPASS& P = C.PASS[0];
  const std::int16_t L = C.LSIGNAL;
  if (C.D.PREFILTER)
    for (int I = L - C.SCANPRELFLT / 2 + 1; I <= L; ++I)
      PRELROBFILTERING(*C.A.RAW, *P.A.SIG, C.PRELFLT, toInt16(I), L);
  for (int S = P.SCANINDEX + 1; S <= L - P.ADHAMP.NMAD / 2; ++S)
    passOutput(C, 0, PASSSCAN(P, toInt16(S)));
}

void CHAINMADEND(CHAINSTATE& C, int K) {
  AHPASS& P = C.PASS[K - 1];
  for (int J = PASSMADEND(P) + 1; J <= C.LSIGNAL; ++J)
    passOutput(C, K - 1, PASSMADENDSTEP(P, toInt16(J)));
}

void CHAINSMOOTHEND(CHAINSTATE& C, int K) {
  AHPASS& P = C.PASS[K - 1];
  for (int O = PASSSMOOTHEND(P); O <= C.LSIGNAL; ++O) {
    PASSSMOOTHENDSTEP(P, toInt16(O));
    passOutput(C, K - 1, toInt16(O));
  }
}

void CHAINCLOSE(CHAINSTATE& C) {
  for (int k = 0; k < C.D.PASSES; ++k) {
    C.FLAGLOG[k]->F.close();
    if (k > 0 && C.CHOICELOG[k - 1]) C.CHOICELOG[k - 1]->F.close();
  }
}

void RUNCHAIN(const CHAINDESC& D, const ARRAYOFSIGNAL& X, const CHAINARRAYS& A,
              const FILTERPARAM& PRELFLT, const AHPARAM& ADHAMP, const AHPARAM& ADHAMPTP,
              const AHPARAM& ADHAMPTHP, std::int16_t LSIGNAL) {
  const platform::RoutineScope ROUTINE(D.NAME);
  CHAINSTATE C = CHAINOPEN(D, X, A, PRELFLT, ADHAMP, ADHAMPTP, ADHAMPTHP, LSIGNAL);
  for (int J = 1; J <= D.PASSES; ++J) CHAINLOOP(C, J);
  CHAINTAIL(C);
  for (int K = 1; K <= D.PASSES; ++K) {
    CHAINMADEND(C, K);
    CHAINSMOOTHEND(C, K);
  }
  CHAINCLOSE(C);
}

}  // namespace ADAPTIVE
