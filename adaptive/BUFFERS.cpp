/*
 * Provides the array fills, sample stores and index arithmetic from which the filter passes are
 * built. It keeps no state: callers own the arrays and receive new indices through reference
 * parameters. Index results are computed in int and narrowed by a checked conversion.
 */
#include "adaptive/BUFFERS.h"

#include "platform/checked.h"

namespace ADAPTIVE {

using platform::toInt16;

void SIGNALBUFERINIT(MAIN::ARRAYOFSIGNAL& SIG, double X, std::int16_t LSIGNAL) {
  // The int counter lets the loop end even at LSIGNAL = 32767, which an int16 could not step past.
  for (int k = 1; k <= LSIGNAL; ++k) SIG[k] = X;
}

void APERTBUFERINIT(MAIN::ARRAYOFAPERT& SIGAPERT, std::uint8_t X, std::int16_t LSIGNAL) {
  for (int k = 1; k <= LSIGNAL; ++k) SIGAPERT[k] = X;
}

void INTVALBUFERINIT(MAIN::ARRAYOFINT& INTSIG, std::int16_t X, std::int16_t LSIGNAL) {
  for (int k = 1; k <= LSIGNAL; ++k) INTSIG[k] = X;
}

void FLAGSBUFERINIT(MAIN::ARRAYOFFLAGS& SIGFLAGS, bool FL, std::int16_t LSIGNAL) {
  for (int k = 1; k <= LSIGNAL; ++k) {
    MAIN::NOISELEVELS& f = SIGFLAGS[k];
    for (int c = 1; c <= 10; ++c) f[c] = FL;
  }
}

void SIGNALBUFER(MAIN::ARRAYOFSIGNAL& SIG, std::uint8_t BUFERSIZE, double X,
                 std::int16_t& SCANINDEX, std::int16_t SIGINDEX) {
  SIG[SIGINDEX] = X;
  // With BUFERSIZE 7 and SIGINDEX 10 this gives 7, the centre of samples 4..10.
  SCANINDEX = toInt16(SIGINDEX - BUFERSIZE / 2, "scan index");
}

void SLIDINGBUFER(MAIN::ARRAYOFSCAN& WBUF, std::uint8_t BUFERSIZE, double X,
                  std::int16_t& BUFERINDEX, std::int16_t SIGINDEX) {
  // Ascending order reads each slot before it is overwritten; with size 1 nothing moves and X
  // replaces slot 1.
  for (int k = 1; k <= BUFERSIZE - 1; ++k) WBUF[k] = WBUF[k + 1];
  WBUF[BUFERSIZE] = X;
  BUFERINDEX = toInt16(SIGINDEX - BUFERSIZE / 2, "window index");
}

void SHIFTINDEX(std::int16_t SIGINDEX, std::uint8_t WINDSIZE, std::int16_t& SHIFTINDEX) {
  SHIFTINDEX = toInt16(SIGINDEX - WINDSIZE / 2, "shifted index");
}

std::int16_t MAXINT(std::int16_t A, std::int16_t B) { return A > B ? A : B; }

std::int16_t MININT(std::int16_t A, std::int16_t B) { return A < B ? A : B; }

std::int16_t MININTINDEX(std::int16_t A, std::int16_t B) { return A < B ? A : B; }

std::int16_t MAXINT2(std::int16_t A, std::int16_t B, std::int16_t C, std::int16_t D) {
  return MAXINT(MAXINT(A, B), MAXINT(C, D));
}

void FILLINGSIGEND(MAIN::ARRAYOFSIGNAL& SIG, std::int16_t INDEX, std::int16_t LSIGNAL) {
  const std::int16_t K = toInt16(LSIGNAL - INDEX, "mirror length");
  // INDEX 97 and LSIGNAL 100 give K = 3: elements 98, 99, 100 take 96, 95, 94, and element 97
  // stays.
  for (int J = 1; J <= K; ++J) SIG[INDEX + J] = SIG[INDEX - J];
}

}  // namespace ADAPTIVE
