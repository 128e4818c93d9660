#include "library/NOISE.h"

#include <cmath>

#include "platform/fastpath.h"
#include "platform/rng.h"
#include "platform/rterror.h"

namespace NOISE {

namespace {

constexpr int DRAWSPERDEVIATE = 12;
// Samples whose draws the fast paths take from the source at once: a batch
// of 12 * 256 doubles stays in the first-level cache.
constexpr int BATCH = 256;

// The sum of twelve draws u[0..11], from 0 in draw order.
inline double twelveSum(const double* u) {
  double S = 0.0;
  for (int k = 0; k < DRAWSPERDEVIATE; ++k) S += u[k];
  return S;
}

// The deviate of mean MAT from the sum S of twelve draws and ROOT = sqrt(DIS).
inline double deviate(double S, double ROOT, double MAT) { return (S - 6.0) * ROOT + MAT; }

// Whether the fast path may run over 1..LSIGNAL: within the arrays, where
// the checked path would stop with 201 at the first index outside.
bool batchable(std::int16_t LSIGNAL) { return platform::fastPaths() && LSIGNAL <= MAIN::MAXSIGNAL; }

// Calls sample(i, u) for i = 1..LSIGNAL with u the next `per` draws of
// sample i, taking the draws from the source a batch at a time in the order
// that one sample after the other draws them. LSIGNAL <= MAXSIGNAL.
template <int PER, class Sample>
void inBatches(std::int16_t LSIGNAL, Sample sample) {
  double u[PER * BATCH];
  for (int first = 1; first <= LSIGNAL; first += BATCH) {
    const int count = LSIGNAL - first + 1 < BATCH ? LSIGNAL - first + 1 : BATCH;
    platform::uniforms(u, static_cast<std::size_t>(PER) * count);
    for (int k = 0; k < count; ++k) sample(first + k, u + PER * k);
  }
}

// X[i] := apply(R, X[i]) for i = 1..LSIGNAL, R the normal deviate of mean
// MAT and variance DIS > 0 from the sample's own twelve draws.
template <class Apply>
void deviates(std::int16_t LSIGNAL, double MAT, double DIS, MAIN::ARRAYOFSIGNAL& X, Apply apply) {
  if (!batchable(LSIGNAL)) {
    for (int i = 1; i <= LSIGNAL; ++i) X[i] = apply(BSH(MAT, DIS), X[i]);
    return;
  }
  const double ROOT = std::sqrt(DIS);
  double* x = X.data.data();  // x[i - 1] is X[i]
  inBatches<DRAWSPERDEVIATE>(LSIGNAL, [&](int i, const double* u) {
    x[i - 1] = apply(deviate(twelveSum(u), ROOT, MAT), x[i - 1]);
  });
}

}  // namespace

double BSH(double MAT, double DIS) {
  // Quiet comparison: a NaN variance must not raise the invalid-operation trap.
  if (!std::isgreater(DIS, 0.0)) return MAT;
  double u[DRAWSPERDEVIATE];
  platform::uniforms(u, DRAWSPERDEVIATE);
  return deviate(twelveSum(u), std::sqrt(DIS), MAT);
}

void ADDMULNOISE(std::int16_t LSIGNAL, double MV, MAIN::ARRAYOFSIGNAL& X) {
  const platform::RoutineScope ROUTINE("ADDMULNOISE");
  if (!std::isgreater(MV, 0.0)) return;
  deviates(LSIGNAL, 1.0, MV, X, [](double R, double x) {
    // A negative factor would flip the sample's sign; it may only vanish.
    if (R < 0.0) R = 0.0;
    return R * x;
  });
}

void ADDADNOISE(std::int16_t LSIGNAL, double AV, MAIN::ARRAYOFSIGNAL& X) {
  const platform::RoutineScope ROUTINE("ADDADNOISE");
  if (!std::isgreater(AV, 0.0)) return;
  deviates(LSIGNAL, 0.0, AV, X, [](double R, double x) { return R + x; });
}

void ADDIMPNOISE(std::int16_t LSIGNAL, double PS, double AS, MAIN::ARRAYOFSIGNAL& X,
                 MAIN::ARROFSP& SP) {
  const platform::RoutineScope ROUTINE("ADDIMPNOISE");
  for (int i = 1; i <= LSIGNAL; ++i) SP[i] = 0;
  if (!std::isgreater(PS, 0.0)) return;
  auto strike = [&](int i, double u) {
    if (u <= PS) {
      X[i] = AS + X[i];
      SP[i] = 1;
    } else {
      SP[i] = 0;
    }
  };
  if (!batchable(LSIGNAL)) {
    for (int i = 1; i <= LSIGNAL; ++i) strike(i, platform::uniform());
    return;
  }
  inBatches<1>(LSIGNAL, [&](int i, const double* u) { strike(i, *u); });
}

}  // namespace NOISE
