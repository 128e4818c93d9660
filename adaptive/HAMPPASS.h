// One pass of the adaptive Hampel filter in real-time form.
//
// For every input sample a pass stores the sample in its signal buffer,
// computes the residual (distance from the local median) and the MAD-based
// threshold of the newest index whose MAD window is complete, smooths both
// series through two sliding windows, and filters the output sample whose
// two smoothed values are now both known (noise class choice, NOISECLASS.h).
// With hM, h1, h2 the integer halves of NMAD, PRF.SCANSZ and PRF2.SCANSZ,
// the input index i gives scan index s = i - hM and output o = i - D, where
// D = hM + max(h1, h2) is the pass delay. After the last input the MAD-end
// stage (residuals and thresholds mirrored about the last scan index) and
// the smoothing-end stage (smoothed series mirrored) produce the last D
// outputs.
//
// The smoothers filter the sliding windows in place: a reordering smoother
// leaves its window reordered, and the next slide drops whatever then sits
// in slot 1. Filters reach into the buffer as far as their windows go, also
// to elements not stored yet in this realization (they hold what the task
// array held); both are relied upon.
#pragma once
#include <cstdint>

#include "library/MAIN.h"

namespace ADAPTIVE {

// Residual YRESI = |SIG[INDEX] - median| and threshold THI = THRESHOLD times
// the scaled MAD, over the SCANMAD-sample edge-frozen window of SIG at INDEX.
void CALCHAMPPARAM(const MAIN::ARRAYOFSIGNAL& SIG, std::uint8_t SCANMAD, std::int16_t INDEX,
                   std::int16_t LSIGNAL, double THRESHOLD, double& YRESI, double& THI);

// One slide of both windows with YRES[SCANINDEX] and TH[SCANINDEX], the
// smoothed values written at the window centres (YRESF[SCANINDEX - h1],
// THF[SCANINDEX - h2]); OUTSIGINDEX := the smaller of the two indices.
// Smoother sizes outside 1..255: 201.
void FLTHAMPPARAM(const MAIN::ARRAYOFSIGNAL& YRES, MAIN::ARRAYOFSIGNAL& YRESF,
                  const MAIN::ARRAYOFSIGNAL& TH, MAIN::ARRAYOFSIGNAL& THF,
                  MAIN::ARRAYOFSCAN& WBUFPRF1, MAIN::ARRAYOFSCAN& WBUFPRF2,
                  const MAIN::AHPARAM& ADHAMP, std::int16_t SCANINDEX, std::int16_t& OUTSIGINDEX);

// Warm-up of the statistics: YRES, TH over 1..max(B1, B2) from the buffer
// as it stands; WBUFPRF1 := YRES[1..B1], WBUFPRF2 := TH[1..B2] in index
// order. Sizes outside uint8: 201.
void FIRSTFILLINGBUFERS(const MAIN::ARRAYOFSIGNAL& SIG, MAIN::ARRAYOFSIGNAL& YRES,
                        MAIN::ARRAYOFSIGNAL& TH, MAIN::ARRAYOFSCAN& WBUFPRF1,
                        MAIN::ARRAYOFSCAN& WBUFPRF2, double THRESHOLD, std::int16_t SCANMAD,
                        std::int16_t BUFSIZEPRF1, std::int16_t BUFSIZEPRF2, std::int16_t LSIGNAL);

// The smoothed values of outputs 1..k, k = |B1 div 2 - B2 div 2|, of the
// window with the smaller half, which its slides never write: copies of
// the raw series (YRESF when B1 < B2, else THF).
void FILLFLTBUFINDSHIFT(const MAIN::ARRAYOFSIGNAL& YRES, const MAIN::ARRAYOFSIGNAL& TH,
                        MAIN::ARRAYOFSIGNAL& YRESF, MAIN::ARRAYOFSIGNAL& THF,
                        std::int16_t BUFSIZEPRF1, std::int16_t BUFSIZEPRF2);

// One real-time step for the scan index SCANINDEX of the newest input (the
// sample already stored in SIG): statistics of SCANINDEX, one slide, and the
// output OUTSIGINDEX into YF and K, which may reclassify ADHAMP. GIVENBACK,
// where given, are the classes that make the caller give an output back to
// an earlier pass (outputUsed): the value of such an output may be left.
void ADHAMPFLT(const MAIN::ARRAYOFSIGNAL& SIG, MAIN::ARRAYOFSIGNAL& YRES,
               MAIN::ARRAYOFSIGNAL& YRESF, MAIN::ARRAYOFSIGNAL& TH, MAIN::ARRAYOFSIGNAL& THF,
               MAIN::ARRAYOFSIGNAL& YF, MAIN::ARRAYOFAPERT& K, MAIN::ARRAYOFSCAN& WBUFPRF1,
               MAIN::ARRAYOFSCAN& WBUFPRF2, MAIN::AHPARAM& ADHAMP, std::int16_t SCANINDEX,
               std::int16_t& OUTSIGINDEX, std::int16_t LSIGNAL,
               const MAIN::ARRAYOFFLAGS* GIVENBACK = nullptr);

// Whether output o's value is used: not on the fast path where GIVENBACK,
// an earlier pass's stored classes, holds VLN1 or VLN2 at o, for then the
// very-low-noise fallback puts that pass's output in its place.
bool outputUsed(const MAIN::ARRAYOFFLAGS* GIVENBACK, std::int16_t o);

// The task arrays a pass writes (lent, never owned): its signal buffer, its
// four statistic series, its output and its apertures.
struct PASSARRAYS {
  MAIN::PARRAYOFSIGNAL SIG = nullptr;
  MAIN::PARRAYOFSIGNAL YRES = nullptr;
  MAIN::PARRAYOFSIGNAL YRESF = nullptr;
  MAIN::PARRAYOFSIGNAL TH = nullptr;
  MAIN::PARRAYOFSIGNAL THF = nullptr;
  MAIN::PARRAYOFSIGNAL YF = nullptr;
  MAIN::PARRAYOFAPERT K = nullptr;
};

// One pass: its arrays, its own record copy (which holds its current noise
// class), its two sliding windows and the indices of its latest step. The
// drivers chain passes by handing every output of one to the next as its
// next input sample.
struct AHPASS {
  PASSARRAYS A;
  MAIN::AHPARAM ADHAMP;
  MAIN::ARRAYOFSCAN WBUFPRF1;
  MAIN::ARRAYOFSCAN WBUFPRF2;
  // The earlier pass's classes where a fallback gives this pass's outputs
  // back to it, else none (ADHAMPFLT).
  const MAIN::ARRAYOFFLAGS* GIVENBACK = nullptr;
  std::int16_t LSIGNAL = 0;
  std::int16_t SCANINDEX = 0;    // scan index of the latest step
  std::int16_t OUTSIGINDEX = 0;  // latest output produced, 0 before the first
};

// The pass delay hM + max(h1, h2) of a record.
std::int16_t PASSDELAY(const MAIN::AHPARAM& ADHAMP);
// The first input index of the real-time steps, max(h1, h2) + 1 + hM, with
// PRELHALF (the half of a prefilter in front of the pass, else 0) added.
std::int16_t STARTFLT(const MAIN::AHPARAM& ADHAMP, std::int16_t PRELHALF);

// Binds a pass to its arrays and takes its own copy of the record; every
// index starts at 0, the windows are cleared, no outputs are given back.
void PASSOPEN(AHPASS& P, const PASSARRAYS& A, const MAIN::AHPARAM& ADHAMP, std::int16_t LSIGNAL);

// Warm-up, once before the first step: the start of the buffer must already
// hold the pass's first inputs. Statistics and windows are primed from it
// with the factor THRESHOLD (a driver gives every pass pass 1's), the
// smoothed series aligned, and the class set to VLN1.
void PASSWARMUP(AHPASS& P, double THRESHOLD);

// Input sample X with index SIGINDEX: stored, then one real-time step.
// Returns the output index produced.
std::int16_t PASSINPUT(AHPASS& P, double X, std::int16_t SIGINDEX);

// One real-time step at a scan index the caller obtained itself (behind a
// prefilter). Returns the output index produced.
std::int16_t PASSSCAN(AHPASS& P, std::int16_t SCANINDEX);

// MAD-end stage, after the last input: mirrors YRES and TH about the last
// scan index LSIGNAL - hM and returns it; the stage's steps are the scan
// indices after it up to LSIGNAL, each given to PASSMADENDSTEP in order.
std::int16_t PASSMADEND(AHPASS& P);
// One slide over the mirrored statistics and its output; returns the index.
std::int16_t PASSMADENDSTEP(AHPASS& P, std::int16_t SCANINDEX);

// Smoothing-end stage, after the MAD-end stage: mirrors YRESF about
// LSIGNAL - h1 and THF about LSIGNAL - h2 and returns the first output not
// yet produced; every output from there to LSIGNAL goes to
// PASSSMOOTHENDSTEP in order.
std::int16_t PASSSMOOTHEND(AHPASS& P);
// The output step of index OUTSIGINDEX.
void PASSSMOOTHENDSTEP(AHPASS& P, std::int16_t OUTSIGINDEX);

}  // namespace ADAPTIVE
