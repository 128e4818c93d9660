#include "library/NOISE.h"

#include <cmath>

#include "platform/rng.h"
#include "platform/rterror.h"

namespace NOISE {

double BSH(double MAT, double DIS) {
  // Quiet comparison: a NaN variance must not raise the invalid-operation trap.
  if (!std::isgreater(DIS, 0.0)) return MAT;
  double S = 0.0;
  for (int k = 1; k <= 12; ++k) S += platform::uniform();
  return (S - 6.0) * std::sqrt(DIS) + MAT;
}

void ADDMULNOISE(std::int16_t LSIGNAL, double MV, MAIN::ARRAYOFSIGNAL& X) {
  const platform::RoutineScope ROUTINE("ADDMULNOISE");
  if (!std::isgreater(MV, 0.0)) return;
  for (int i = 1; i <= LSIGNAL; ++i) {
    double R = BSH(1.0, MV);
    // A negative factor would flip the sample's sign; it may only vanish.
    if (R < 0.0) R = 0.0;
    X[i] = R * X[i];
  }
}

void ADDADNOISE(std::int16_t LSIGNAL, double AV, MAIN::ARRAYOFSIGNAL& X) {
  const platform::RoutineScope ROUTINE("ADDADNOISE");
  if (!std::isgreater(AV, 0.0)) return;
  for (int i = 1; i <= LSIGNAL; ++i) X[i] = BSH(0.0, AV) + X[i];
}

void ADDIMPNOISE(std::int16_t LSIGNAL, double PS, double AS, MAIN::ARRAYOFSIGNAL& X,
                 MAIN::ARROFSP& SP) {
  const platform::RoutineScope ROUTINE("ADDIMPNOISE");
  for (int i = 1; i <= LSIGNAL; ++i) SP[i] = 0;
  if (!std::isgreater(PS, 0.0)) return;
  for (int i = 1; i <= LSIGNAL; ++i) {
    if (platform::uniform() <= PS) {
      X[i] = AS + X[i];
      SP[i] = 1;
    } else {
      SP[i] = 0;
    }
  }
}

}  // namespace NOISE
