// The small building blocks of the real-time passes: the clearing of a
// task's work arrays, the store of one incoming sample, the sliding window of
// a smoother, the index helpers that turn the newest input index into the
// index whose window is now complete, and the mirror fill that stands in for
// samples after the end of the signal. Every index is an int16 sample
// number; a result outside int16 or an element outside its array stops with
// run-time error 201.
#pragma once
#include <cstdint>

#include "library/MAIN.h"

namespace ADAPTIVE {

// SIG[1..LSIGNAL] := X; nothing when LSIGNAL < 1.
void SIGNALBUFERINIT(MAIN::ARRAYOFSIGNAL& SIG, double X, std::int16_t LSIGNAL);
// SIGAPERT[1..LSIGNAL] := X.
void APERTBUFERINIT(MAIN::ARRAYOFAPERT& SIGAPERT, std::uint8_t X, std::int16_t LSIGNAL);
// INTSIG[1..LSIGNAL] := X.
void INTVALBUFERINIT(MAIN::ARRAYOFINT& INTSIG, std::int16_t X, std::int16_t LSIGNAL);
// All ten class flags of SIGFLAGS[1..LSIGNAL] := FL.
void FLAGSBUFERINIT(MAIN::ARRAYOFFLAGS& SIGFLAGS, bool FL, std::int16_t LSIGNAL);

// Stores the newest input sample X at SIGINDEX and returns in SCANINDEX the
// newest index whose centred window of BUFERSIZE samples is now complete
// (SIGINDEX - BUFERSIZE div 2; may be below 1 near the start).
void SIGNALBUFER(MAIN::ARRAYOFSIGNAL& SIG, std::uint8_t BUFERSIZE, double X,
                 std::int16_t& SCANINDEX, std::int16_t SIGINDEX);

// Drops slot 1 of the window WBUF[1..BUFERSIZE] (whatever a smoother left
// there, not necessarily the oldest value), moves slots 2..BUFERSIZE down and
// puts X into the last slot; BUFERINDEX := the window centre's sample index
// when X is sample SIGINDEX. Slots above BUFERSIZE stay; size 0: 201.
void SLIDINGBUFER(MAIN::ARRAYOFSCAN& WBUF, std::uint8_t BUFERSIZE, double X,
                  std::int16_t& BUFERINDEX, std::int16_t SIGINDEX);

// SHIFTINDEX := SIGINDEX - WINDSIZE div 2 (the index step of SIGNALBUFER
// without the store).
void SHIFTINDEX(std::int16_t SIGINDEX, std::uint8_t WINDSIZE, std::int16_t& SHIFTINDEX);

std::int16_t MAXINT(std::int16_t A, std::int16_t B);
std::int16_t MININT(std::int16_t A, std::int16_t B);
// The output index of a pass: the smaller of the two smoothed indices.
std::int16_t MININTINDEX(std::int16_t A, std::int16_t B);
// The largest of four.
std::int16_t MAXINT2(std::int16_t A, std::int16_t B, std::int16_t C, std::int16_t D);

// Reflects SIG about INDEX over INDEX + 1..LSIGNAL: SIG[INDEX + J] :=
// SIG[INDEX - J]. Nothing when INDEX >= LSIGNAL; a reach below element 1
// (LSIGNAL - INDEX >= INDEX) stops with 201.
void FILLINGSIGEND(MAIN::ARRAYOFSIGNAL& SIG, std::int16_t INDEX, std::int16_t LSIGNAL);

}  // namespace ADAPTIVE
