#include "adaptive/NOISECLASS.h"

#include <cmath>

#include "adaptive/DISPATCH.h"
#include "platform/checked.h"

namespace ADAPTIVE {

namespace {

constexpr int NCLASSES = 10;

// The window of the output sample being filtered where FILTERAT fills one,
// reused for every sample: APER fills every slot a filter reads.
MAIN::ARRAYOFSCAN LEVELWINDOW;

// The level filters of class c (1..10) in the record's file order.
const MAIN::FILTERPARAM& NSF(const MAIN::AHPARAM& R, int c) { return MAIN::LEVELFILTER(R, 3 * c - 2); }
const MAIN::FILTERPARAM& DPF(const MAIN::AHPARAM& R, int c) { return MAIN::LEVELFILTER(R, 3 * c - 1); }
const MAIN::FILTERPARAM& IF(const MAIN::AHPARAM& R, int c) { return MAIN::LEVELFILTER(R, 3 * c); }

// The first set class flag of R, 0 when none is set.
int FIRSTCLASS(const MAIN::AHPARAM& R) {
  for (int c = 1; c <= NCLASSES; ++c)
    if (MAIN::CLASSFLAG(R, c)) return c;
  return 0;
}

// The ten flags := the ten values; helper of NOISELEVELESTIMATION.
void SETFLAGVAL(bool& VLN1, bool& VLN2, bool& LN1, bool& LN2, bool& MN1, bool& MN2, bool& HN1,
                bool& HN2, bool& VHN1, bool& VHN2, int chosen) {
  VLN1 = chosen == 1;
  VLN2 = chosen == 2;
  LN1 = chosen == 3;
  LN2 = chosen == 4;
  MN1 = chosen == 5;
  MN2 = chosen == 6;
  HN1 = chosen == 7;
  HN2 = chosen == 8;
  VHN1 = chosen == 9;
  VHN2 = chosen == 10;
}

// YF[o] := FLT over the edge-frozen window of X at o; K[o] := its size.
// The window is a copy, so the buffer is never touched. A value the caller
// does not use is left where taking it cannot stop the program.
void FLTINPSIG(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& YF, MAIN::ARRAYOFAPERT& K,
               const MAIN::FILTERPARAM& FLT, std::int16_t OUTSIGINDEX, std::int16_t LSIGNAL,
               bool VALUEUSED) {
  const std::uint8_t SCAN = platform::toUint8(FLT.SCANSZ, "level filter window size");
  if (VALUEUSED || !FILTERATQUIET(X, FLT, OUTSIGINDEX, LSIGNAL))
    YF[OUTSIGINDEX] = FILTERAT(X, LEVELWINDOW, FLT, OUTSIGINDEX, LSIGNAL);
  K[OUTSIGINDEX] = SCAN;
}

// The sample passes unfiltered, aperture 0.
void NONEFLTINPSIG(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& YF, MAIN::ARRAYOFAPERT& K,
                   std::int16_t OUTSIGINDEX) {
  YF[OUTSIGINDEX] = X[OUTSIGINDEX];
  K[OUTSIGINDEX] = 0;
}

// The lowest class: FLT below the switching constant, else pass-through.
void DYNECGNONQRSFLT(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& YF,
                     MAIN::ARRAYOFAPERT& K, double DYNECGEST, double THRESH,
                     const MAIN::FILTERPARAM& FLT, std::int16_t OUTSIGINDEX,
                     std::int16_t LSIGNAL, bool VALUEUSED) {
  if (std::isless(DYNECGEST, THRESH))
    FLTINPSIG(X, YF, K, FLT, OUTSIGINDEX, LSIGNAL, VALUEUSED);
  else
    NONEFLTINPSIG(X, YF, K, OUTSIGINDEX);
}

// Every other class: FLT1 below the switching constant, else FLT2 (NaN: FLT2).
void DYNECGFLT(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& YF, MAIN::ARRAYOFAPERT& K,
               double DYNECGEST, double THRESH, const MAIN::FILTERPARAM& FLT1,
               const MAIN::FILTERPARAM& FLT2, std::int16_t OUTSIGINDEX, std::int16_t LSIGNAL,
               bool VALUEUSED) {
  FLTINPSIG(X, YF, K, std::isless(DYNECGEST, THRESH) ? FLT1 : FLT2, OUTSIGINDEX, LSIGNAL,
            VALUEUSED);
}

}  // namespace

void NOISELEVELESTIMATION(double NOISEEST, double TLN01, double TLN02, double TLN1, double TLN2,
                          double TMN1, double TMN2, double THN1, double THN2, double TVHN,
                          bool& VLN1, bool& VLN2, bool& LN1, bool& LN2, bool& MN1, bool& MN2,
                          bool& HN1, bool& HN2, bool& VHN1, bool& VHN2) {
  const double limits[NCLASSES - 1] = {TLN01, TLN02, TLN1, TLN2, TMN1, TMN2, THN1, THN2, TVHN};
  SETFLAGVAL(VLN1, VLN2, LN1, LN2, MN1, MN2, HN1, HN2, VHN1, VHN2, 1);
  // Quiet comparisons: a NaN fails every test without raising a fault.
  int chosen = NCLASSES;
  for (int c = 1; c < NCLASSES; ++c) {
    if (std::isless(NOISEEST, limits[c - 1])) {
      chosen = c;
      break;
    }
  }
  SETFLAGVAL(VLN1, VLN2, LN1, LN2, MN1, MN2, HN1, HN2, VHN1, VHN2, chosen);
}

void NOISEDEPENDFILTECG(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& YF,
                        const MAIN::ARRAYOFSIGNAL& YRESF, const MAIN::ARRAYOFSIGNAL& THF,
                        MAIN::ARRAYOFAPERT& K, MAIN::AHPARAM& ADHAMP, std::int16_t OUTSIGINDEX,
                        std::int16_t LSIGNAL, bool VALUEUSED) {
  MAIN::AHPARAM& R = ADHAMP;
  const double yresf = YRESF[OUTSIGINDEX];
  const double thf = THF[OUTSIGINDEX];
  if (std::isgreater(yresf, thf)) {
    NOISELEVELESTIMATION(yresf, R.TLN01, R.TLN02, R.TLN1, R.TLN2, R.TMN1, R.TMN2, R.THN1, R.THN2,
                         R.TVHN, R.LN01, R.LN02, R.LN1, R.LN2, R.MN1, R.MN2, R.HN1, R.HN2, R.VHN1,
                         R.VHN2);
    // The estimate sets one flag; class VHN2 takes NSF42 as the last entry.
    FLTINPSIG(X, YF, K, NSF(R, FIRSTCLASS(R)), OUTSIGINDEX, LSIGNAL, VALUEUSED);
    return;
  }
  const int c = FIRSTCLASS(R);
  switch (c) {
    case 0:  // no class set: a pass never gets here, nothing is written
      break;
    case 1:
      DYNECGNONQRSFLT(X, YF, K, thf, R.T11, R.IF01, OUTSIGINDEX, LSIGNAL, VALUEUSED);
      break;
    default:
      DYNECGFLT(X, YF, K, thf, MAIN::SWITCHCONST(R, c), IF(R, c), DPF(R, c), OUTSIGINDEX, LSIGNAL,
                VALUEUSED);
      break;
  }
}

void ADHAMPFLAGINIT(MAIN::AHPARAM& ADHAMP, bool VLN1, bool VLN2, bool LN1, bool LN2, bool MN1,
                    bool MN2, bool HN1, bool HN2, bool VHN1, bool VHN2) {
  ADHAMP.LN01 = VLN1;
  ADHAMP.LN02 = VLN2;
  ADHAMP.LN1 = LN1;
  ADHAMP.LN2 = LN2;
  ADHAMP.MN1 = MN1;
  ADHAMP.MN2 = MN2;
  ADHAMP.HN1 = HN1;
  ADHAMP.HN2 = HN2;
  ADHAMP.VHN1 = VHN1;
  ADHAMP.VHN2 = VHN2;
}

void ADHAMPFLAGSTART(MAIN::AHPARAM& ADHAMP) {
  ADHAMPFLAGINIT(ADHAMP, true, false, false, false, false, false, false, false, false, false);
}

void WRITEFLAGS(std::int16_t SIGINDEX, bool VLN1, bool VLN2, bool LN1, bool LN2, bool MN1,
                bool MN2, bool HN1, bool HN2, bool VHN1, bool VHN2, MAIN::ARRAYOFFLAGS& ARROFFLAGS) {
  MAIN::NOISELEVELS& f = ARROFFLAGS[SIGINDEX];
  f[1] = VLN1;
  f[2] = VLN2;
  f[3] = LN1;
  f[4] = LN2;
  f[5] = MN1;
  f[6] = MN2;
  f[7] = HN1;
  f[8] = HN2;
  f[9] = VHN1;
  f[10] = VHN2;
}

void WRITEFLAGS(std::int16_t SIGINDEX, const MAIN::AHPARAM& ADHAMP, MAIN::ARRAYOFFLAGS& ARROFFLAGS) {
  const MAIN::AHPARAM& R = ADHAMP;
  WRITEFLAGS(SIGINDEX, R.LN01, R.LN02, R.LN1, R.LN2, R.MN1, R.MN2, R.HN1, R.HN2, R.VHN1, R.VHN2,
             ARROFFLAGS);
}

void ALTSECPASSFLT(std::int16_t SIGINDEX, const MAIN::ARRAYOFFLAGS& FLAGS,
                   const MAIN::ARRAYOFSIGNAL& YF1, MAIN::ARRAYOFSIGNAL& YF2,
                   const MAIN::ARRAYOFSIGNAL& YRES, const MAIN::ARRAYOFSIGNAL& YRESF,
                   const MAIN::ARRAYOFSIGNAL& TH, const MAIN::ARRAYOFSIGNAL& THF,
                   MAIN::ARRAYOFSIGNAL& YRES2, MAIN::ARRAYOFSIGNAL& YRESF2,
                   MAIN::ARRAYOFSIGNAL& TH2, MAIN::ARRAYOFSIGNAL& THF2,
                   const MAIN::ARRAYOFAPERT& K1, MAIN::ARRAYOFAPERT& K2, bool& SECPASS) {
  ALTSECPASSFLT(SIGINDEX, FLAGS, YF1, YF2, K1, K2, SECPASS);
  if (SECPASS) return;  // the later pass keeps its own statistics too
  const std::int16_t i = SIGINDEX;
  YRES2[i] = YRES[i];
  YRESF2[i] = YRESF[i];
  TH2[i] = TH[i];
  THF2[i] = THF[i];
}

void ALTSECPASSFLT(std::int16_t SIGINDEX, const MAIN::ARRAYOFFLAGS& FLAGS,
                   const MAIN::ARRAYOFSIGNAL& YF1, MAIN::ARRAYOFSIGNAL& YF2,
                   const MAIN::ARRAYOFAPERT& K1, MAIN::ARRAYOFAPERT& K2, bool& SECPASS) {
  const MAIN::NOISELEVELS& f = FLAGS[SIGINDEX];
  SECPASS = !(f[1] || f[2]);
  if (SECPASS) return;  // the later pass keeps its own output and aperture
  YF2[SIGINDEX] = YF1[SIGINDEX];
  K2[SIGINDEX] = K1[SIGINDEX];
}

}  // namespace ADAPTIVE
