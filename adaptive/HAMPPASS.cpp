/*
 * Runs an adaptive Hampel pass one sample at a time, from the statistics of a sample to its
 * filtered output. PASSOPEN comes first, then PASSWARMUP, then PASSINPUT or PASSSCAN for each
 * sample, and finally the two end stages, MAD end before smoothing end. Each real-time step
 * computes residual and threshold, slides them through the smoothing windows and filters the
 * output both smoothed series have reached. An AHPASS carries the windows, the noise class and the
 * last indices between steps, so a step depends on those before it and indices must ascend without
 * gaps.
 */
#include "adaptive/HAMPPASS.h"

#include <cmath>
#include <cstdlib>

#include "adaptive/BUFFERS.h"
#include "adaptive/DISPATCH.h"
#include "adaptive/NOISECLASS.h"
#include "library/FLTSCAN.h"
#include "library/FLTSCAN_NETWORK.h"
#include "platform/checked.h"
#include "platform/fastpath.h"

namespace ADAPTIVE {

using platform::toInt16;
using platform::toUint8;

namespace {

// The MAD window of the sample being computed, reused for every sample
// (clearing a fresh one cost more than the statistics): APER fills every
// slot the median and the deviation read, so nothing carries over.
MAIN::ARRAYOFSCAN MADWINDOW;

// CALCHAMPPARAM by the median network, on the samples where they stand in
// the buffer; false, with nothing written, where the straightforward path
// must run. The sign of a zero median never shows: |x - (+0)| and
// |x - (-0)| are the same number for every x. The deviations are taken in
// the window's order, as MAD2 takes them, so an overflow stops the program
// at the same one.
bool hampelParamsByNetwork(const MAIN::ARRAYOFSIGNAL& SIG, std::uint8_t SCANMAD,
                           std::int16_t INDEX, std::int16_t LSIGNAL, double THRESHOLD,
                           double& YRESI, double& THI) {
  if (!platform::fastPaths()) return false;
  const double* w = FLTSCAN::APERSAMPLES(SIG, SCANMAD, INDEX, LSIGNAL);
  double MEDI = 0.0;
  if (w == nullptr || !FLTSCAN::NETMEDIAN(w, SCANMAD, MEDI)) return false;
  double D[FLTSCAN::NETWORKMAX];
  // D has NETWORKMAX slots, so this loop relies on the first NETMEDIAN call having refused a
  // larger SCANMAD.
  for (int I = 0; I < SCANMAD; ++I) D[I] = std::fabs(w[I] - MEDI);
  double DMED = 0.0;
  if (!FLTSCAN::NETMEDIAN(D, SCANMAD, DMED)) return false;
  const double SI = DMED * FLTSCAN::MADSCALE;
  YRESI = std::fabs(SIG[INDEX] - MEDI);
  THI = SI * THRESHOLD;
  return true;
}

}  // namespace

void CALCHAMPPARAM(const MAIN::ARRAYOFSIGNAL& SIG, std::uint8_t SCANMAD, std::int16_t INDEX,
                   std::int16_t LSIGNAL, double THRESHOLD, double& YRESI, double& THI) {
  if (hampelParamsByNetwork(SIG, SCANMAD, INDEX, LSIGNAL, THRESHOLD, YRESI, THI)) return;
  MAIN::ARRAYOFSCAN& W = MADWINDOW;
  FLTSCAN::APER(W, SIG, SCANMAD, INDEX, LSIGNAL);
  const double MEDI = FLTSCAN::MED(W, SCANMAD);
  const double SI = FLTSCAN::MAD2(W, MEDI, SCANMAD);
  // For the window 1, 9, 2 around a sample of 9 the median is 2 and YRESI is 7; the deviations 1,
  // 7, 0 have the median 1, so THI is MADSCALE times THRESHOLD.
  YRESI = std::fabs(SIG[INDEX] - MEDI);
  THI = SI * THRESHOLD;
}

void FLTHAMPPARAM(const MAIN::ARRAYOFSIGNAL& YRES, MAIN::ARRAYOFSIGNAL& YRESF,
                  const MAIN::ARRAYOFSIGNAL& TH, MAIN::ARRAYOFSIGNAL& THF,
                  MAIN::ARRAYOFSCAN& WBUFPRF1, MAIN::ARRAYOFSCAN& WBUFPRF2,
                  const MAIN::AHPARAM& ADHAMP, std::int16_t SCANINDEX, std::int16_t& OUTSIGINDEX) {
  const std::uint8_t BUFSIZEPRF1 = toUint8(ADHAMP.PRF.SCANSZ, "residual smoother size");
  const std::uint8_t BUFSIZEPRF2 = toUint8(ADHAMP.PRF2.SCANSZ, "threshold smoother size");
  std::int16_t BUFPRF1INDEX = 0;
  std::int16_t BUFPRF2INDEX = 0;
  SLIDINGBUFER(WBUFPRF1, BUFSIZEPRF1, YRES[SCANINDEX], BUFPRF1INDEX, SCANINDEX);
  SLIDINGBUFER(WBUFPRF2, BUFSIZEPRF2, TH[SCANINDEX], BUFPRF2INDEX, SCANINDEX);
  YRESF[BUFPRF1INDEX] = FILTER(WBUFPRF1, ADHAMP.PRF);
  THF[BUFPRF2INDEX] = FILTER(WBUFPRF2, ADHAMP.PRF2);
  // The smaller index is the newest one with both values known. With sizes 5 and 9, scan index 20
  // writes YRESF[18] and THF[16]; output 16 can be filtered because YRESF[16] was written two
  // slides earlier.
  OUTSIGINDEX = MININTINDEX(BUFPRF1INDEX, BUFPRF2INDEX);
}

void FIRSTFILLINGBUFERS(const MAIN::ARRAYOFSIGNAL& SIG, MAIN::ARRAYOFSIGNAL& YRES,
                        MAIN::ARRAYOFSIGNAL& TH, MAIN::ARRAYOFSCAN& WBUFPRF1,
                        MAIN::ARRAYOFSCAN& WBUFPRF2, double THRESHOLD, std::int16_t SCANMAD,
                        std::int16_t BUFSIZEPRF1, std::int16_t BUFSIZEPRF2, std::int16_t LSIGNAL) {
  const std::uint8_t scan = toUint8(SCANMAD, "MAD window size");
  const int common = MININT(BUFSIZEPRF1, BUFSIZEPRF2);
  const int longest = MAXINT(BUFSIZEPRF1, BUFSIZEPRF2);
  // Both statistics are computed up to the longer size, but past the shorter size only the longer
  // window is filled: sizes 5 and 9 put TH[6..9] into WBUFPRF2 and leave WBUFPRF1 at five values.
  for (int I = 1; I <= longest; ++I) {
    CALCHAMPPARAM(SIG, scan, toInt16(I), LSIGNAL, THRESHOLD, YRES[I], TH[I]);
    if (I <= common || BUFSIZEPRF1 > BUFSIZEPRF2) WBUFPRF1[I] = YRES[I];
    if (I <= common || BUFSIZEPRF2 > BUFSIZEPRF1) WBUFPRF2[I] = TH[I];
  }
}

void FILLFLTBUFINDSHIFT(const MAIN::ARRAYOFSIGNAL& YRES, const MAIN::ARRAYOFSIGNAL& TH,
                        MAIN::ARRAYOFSIGNAL& YRESF, MAIN::ARRAYOFSIGNAL& THF,
                        std::int16_t BUFSIZEPRF1, std::int16_t BUFSIZEPRF2) {
  // Each size is halved before subtracting, to match the window centres: sizes 5 and 8 give |2 -
  // 4| = 2, where halving the difference would give 1. Equal halves copy nothing.
  const int k = std::abs(BUFSIZEPRF1 / 2 - BUFSIZEPRF2 / 2);
  for (int I = 1; I <= k; ++I) {
    if (BUFSIZEPRF1 < BUFSIZEPRF2)
      YRESF[I] = YRES[I];
    else
      THF[I] = TH[I];
  }
}

void ADHAMPFLT(const MAIN::ARRAYOFSIGNAL& SIG, MAIN::ARRAYOFSIGNAL& YRES,
               MAIN::ARRAYOFSIGNAL& YRESF, MAIN::ARRAYOFSIGNAL& TH, MAIN::ARRAYOFSIGNAL& THF,
               MAIN::ARRAYOFSIGNAL& YF, MAIN::ARRAYOFAPERT& K, MAIN::ARRAYOFSCAN& WBUFPRF1,
               MAIN::ARRAYOFSCAN& WBUFPRF2, MAIN::AHPARAM& ADHAMP, std::int16_t SCANINDEX,
               std::int16_t& OUTSIGINDEX, std::int16_t LSIGNAL,
               const MAIN::ARRAYOFFLAGS* GIVENBACK) {
  const std::uint8_t SCANMAD = ADHAMP.NMAD;
  // The steps take the factor from the pass's own record, whereas the warm-up uses the one handed
  // to PASSWARMUP, so the two may differ.
  const double THRESHOLD = ADHAMP.TH;
  CALCHAMPPARAM(SIG, SCANMAD, SCANINDEX, LSIGNAL, THRESHOLD, YRES[SCANINDEX], TH[SCANINDEX]);
  // The slide reads the statistics just stored at SCANINDEX and sets OUTSIGINDEX, which the filter
  // call below needs; the three calls cannot be reordered.
  FLTHAMPPARAM(YRES, YRESF, TH, THF, WBUFPRF1, WBUFPRF2, ADHAMP, SCANINDEX, OUTSIGINDEX);
  NOISEDEPENDFILTECG(SIG, YF, YRESF, THF, K, ADHAMP, OUTSIGINDEX, LSIGNAL,
                     outputUsed(GIVENBACK, OUTSIGINDEX));
}

bool outputUsed(const MAIN::ARRAYOFFLAGS* GIVENBACK, std::int16_t o) {
  if (GIVENBACK == nullptr || !platform::fastPaths()) return true;
  // The earlier pass must have stored its classes at o by now. This test mirrors the one in
  // ALTSECPASSFLT and has to change with it, or an output left uncomputed would never be replaced.
  const MAIN::NOISELEVELS& f = (*GIVENBACK)[o];
  return !(f[1] || f[2]);
}

std::int16_t PASSDELAY(const MAIN::AHPARAM& ADHAMP) {
  // With NMAD 11 and smoother sizes 5 and 9 the delay is 5 + 4 = 9, so input 20 yields output 11.
  return toInt16(ADHAMP.NMAD / 2 + MAXINT(ADHAMP.PRF.SCANSZ / 2, ADHAMP.PRF2.SCANSZ / 2),
                 "pass delay");
}

std::int16_t STARTFLT(const MAIN::AHPARAM& ADHAMP, std::int16_t PRELHALF) {
  const int STARTFLT1 = ADHAMP.PRF.SCANSZ / 2 + 1 + PRELHALF;
  const int STARTFLT2 = ADHAMP.PRF2.SCANSZ / 2 + 1 + PRELHALF;
  // Without a prefilter this is the pass delay plus one, so the first step produces output 1: NMAD
  // 11 with sizes 5 and 9 starts at input 10.
  return toInt16((STARTFLT1 > STARTFLT2 ? STARTFLT1 : STARTFLT2) + ADHAMP.NMAD / 2,
                 "first real-time index");
}

void PASSOPEN(AHPASS& P, const PASSARRAYS& A, const MAIN::AHPARAM& ADHAMP, std::int16_t LSIGNAL) {
  P.A = A;
  P.ADHAMP = ADHAMP;
  P.WBUFPRF1 = MAIN::ARRAYOFSCAN{};
  P.WBUFPRF2 = MAIN::ARRAYOFSCAN{};
  // A caller that wants the fallback shortcut has to set this after opening, since opening clears
  // it.
  P.GIVENBACK = nullptr;
  P.LSIGNAL = LSIGNAL;
  P.SCANINDEX = 0;
  P.OUTSIGINDEX = 0;
}

void PASSWARMUP(AHPASS& P, double THRESHOLD) {
  const MAIN::AHPARAM& R = P.ADHAMP;
  FIRSTFILLINGBUFERS(*P.A.SIG, *P.A.YRES, *P.A.TH, P.WBUFPRF1, P.WBUFPRF2, THRESHOLD, R.NMAD,
                     R.PRF.SCANSZ, R.PRF2.SCANSZ, P.LSIGNAL);
  // Needs the raw statistics filled just above. With sizes 5 and 9 the first step, at scan index
  // 5, writes YRESF[3] and THF[1], so outputs 1 and 2 depend on the copies made here.
  FILLFLTBUFINDSHIFT(*P.A.YRES, *P.A.TH, *P.A.YRESF, *P.A.THF, R.PRF.SCANSZ, R.PRF2.SCANSZ);
  // A class must be set before the first step, because a sample that is no outlier is filtered by
  // the current class and gets no output without one.
  ADHAMPFLAGSTART(P.ADHAMP);
}

std::int16_t PASSINPUT(AHPASS& P, double X, std::int16_t SIGINDEX) {
  std::int16_t scan = 0;
  // The sample is stored first because the MAD window centred on the returned scan index reaches
  // up to it.
  SIGNALBUFER(*P.A.SIG, P.ADHAMP.NMAD, X, scan, SIGINDEX);
  return PASSSCAN(P, scan);
}

std::int16_t PASSSCAN(AHPASS& P, std::int16_t SCANINDEX) {
  P.SCANINDEX = SCANINDEX;
  ADHAMPFLT(*P.A.SIG, *P.A.YRES, *P.A.YRESF, *P.A.TH, *P.A.THF, *P.A.YF, *P.A.K, P.WBUFPRF1,
            P.WBUFPRF2, P.ADHAMP, SCANINDEX, P.OUTSIGINDEX, P.LSIGNAL, P.GIVENBACK);
  return P.OUTSIGINDEX;
}

std::int16_t PASSMADEND(AHPASS& P) {
  // Later scan indices would need inputs beyond the signal. With LSIGNAL 100 and NMAD 11 this is
  // 95, leaving steps 96 to 100 to run on mirrored values.
  const std::int16_t last = toInt16(P.LSIGNAL - P.ADHAMP.NMAD / 2, "last scan index");
  FILLINGSIGEND(*P.A.YRES, last, P.LSIGNAL);
  FILLINGSIGEND(*P.A.TH, last, P.LSIGNAL);
  return last;
}

std::int16_t PASSMADENDSTEP(AHPASS& P, std::int16_t SCANINDEX) {
  P.SCANINDEX = SCANINDEX;
  // The statistics are not recomputed here, as that would overwrite the mirrored values this stage
  // depends on.
  FLTHAMPPARAM(*P.A.YRES, *P.A.YRESF, *P.A.TH, *P.A.THF, P.WBUFPRF1, P.WBUFPRF2, P.ADHAMP,
               SCANINDEX, P.OUTSIGINDEX);
  NOISEDEPENDFILTECG(*P.A.SIG, *P.A.YF, *P.A.YRESF, *P.A.THF, *P.A.K, P.ADHAMP, P.OUTSIGINDEX,
                     P.LSIGNAL, outputUsed(P.GIVENBACK, P.OUTSIGINDEX));
  return P.OUTSIGINDEX;
}

std::int16_t PASSSMOOTHEND(AHPASS& P) {
  // The MAD-end steps must be finished, since they write the smoothed values mirrored here. With
  // LSIGNAL 100 and sizes 5 and 9, YRESF is known to 98 and THF to 96, so the remaining outputs
  // are 97 to 100.
  FILLINGSIGEND(*P.A.YRESF, toInt16(P.LSIGNAL - P.ADHAMP.PRF.SCANSZ / 2), P.LSIGNAL);
  FILLINGSIGEND(*P.A.THF, toInt16(P.LSIGNAL - P.ADHAMP.PRF2.SCANSZ / 2), P.LSIGNAL);
  // Continue after the last output produced, also when the MAD-end stage
  // had no step (NMAD below 2) and so set no index of its own.
  return toInt16(P.OUTSIGINDEX + 1);
}

void PASSSMOOTHENDSTEP(AHPASS& P, std::int16_t OUTSIGINDEX) {
  // No window slides any more, but an outlier can still change the class used by later outputs, so
  // the order of the steps matters here too.
  NOISEDEPENDFILTECG(*P.A.SIG, *P.A.YF, *P.A.YRESF, *P.A.THF, *P.A.K, P.ADHAMP, OUTSIGINDEX,
                     P.LSIGNAL, outputUsed(P.GIVENBACK, OUTSIGINDEX));
  P.OUTSIGINDEX = OUTSIGINDEX;
}

}  // namespace ADAPTIVE
