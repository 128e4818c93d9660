/*
 * Hands out a task's work arrays from four pointer tables, one per element kind, all addressed
 * through one shared numbering. allocate fills the slots chosen by a bit set and must run before
 * the accessors, which stop the program on an empty slot. clear passes over empty slots, so it
 * works with any selection.
 */
#include "workbench/TASKSTATE.h"

#include <string>

#include "adaptive/BUFFERS.h"
#include "platform/checked.h"
#include "platform/rterror.h"

namespace WORKBENCH {

namespace {

// An array of kind KIND by its place among the arrays of that kind.
std::size_t placeOf(WORKARRAY a, ARRAYKIND kind) {
  // Relies on the arrays of one kind being numbered consecutively: if a kind began at position 12,
  // position 14 would get index 2.
  return static_cast<std::size_t>(POSITION(a) - POSITION(FIRSTOF(kind)));
}

[[noreturn]] void missing(WORKARRAY a, const char* kind) {
  platform::fail(platform::E_RANGE, "work array " + std::to_string(POSITION(a)) + " is no " +
                                        kind + " array of this program");
}

template <ARRAYKIND KIND, class A, std::size_t N>
A& element(const std::array<std::unique_ptr<A>, N>& arrays, WORKARRAY a, const char* name) {
  // The order matters: the kind is checked before placeOf, since a position below the kind's first
  // would wrap to a huge unsigned index.
  if (a == WORKARRAY::NONE || KINDOF(a) != KIND || !arrays[placeOf(a, KIND)]) missing(a, name);
  return *arrays[placeOf(a, KIND)];
}

template <ARRAYKIND KIND, class A, std::size_t N>
void allocateKind(std::array<std::unique_ptr<A>, N>& arrays, const ARRAYSET& which) {
  static_assert(N == COUNTOF(KIND));
  const int first = POSITION(FIRSTOF(KIND));
  for (std::size_t i = 0; i < N; ++i) {
    if (!which[first + i]) continue;
    // make_unique value-initializes the new array; naming follows because the name is tied to this
    // address.
    arrays[i] = std::make_unique<A>();
    platform::nameArray(arrays[i].get(), std::string("work array ") + WORKARRAYNAMES[first + i]);
  }
}

}  // namespace

void WORKARRAYS::allocate(const ARRAYSET& which) {
  // The names of an earlier task's arrays may stand for freed addresses.
  platform::forgetArrayNames();
  allocateKind<ARRAYKIND::SIGNAL>(signals_, which);
  allocateKind<ARRAYKIND::APERT>(aperts_, which);
  allocateKind<ARRAYKIND::INT>(ints_, which);
  allocateKind<ARRAYKIND::FLAGS>(flags_, which);
}

MAIN::ARRAYOFSIGNAL& WORKARRAYS::signal(WORKARRAY a) const {
  return element<ARRAYKIND::SIGNAL>(signals_, a, "signal");
}
MAIN::ARRAYOFAPERT& WORKARRAYS::apert(WORKARRAY a) const {
  return element<ARRAYKIND::APERT>(aperts_, a, "aperture");
}
MAIN::ARRAYOFINT& WORKARRAYS::ints(WORKARRAY a) const {
  return element<ARRAYKIND::INT>(ints_, a, "integer");
}
MAIN::ARRAYOFFLAGS& WORKARRAYS::flags(WORKARRAY a) const {
  return element<ARRAYKIND::FLAGS>(flags_, a, "flag");
}

// Const because only the elements change, not the pointers; elements beyond LSIGNAL are not
// covered.
void WORKARRAYS::clear(std::int16_t LSIGNAL) const {
  for (const auto& p : signals_)
    if (p) ADAPTIVE::SIGNALBUFERINIT(*p, 0.0, LSIGNAL);
  for (const auto& p : aperts_)
    if (p) ADAPTIVE::APERTBUFERINIT(*p, 0, LSIGNAL);
  for (const auto& p : ints_)
    if (p) ADAPTIVE::INTVALBUFERINIT(*p, 0, LSIGNAL);
  for (const auto& p : flags_)
    if (p) ADAPTIVE::FLAGSBUFERINIT(*p, false, LSIGNAL);
}

}  // namespace WORKBENCH
