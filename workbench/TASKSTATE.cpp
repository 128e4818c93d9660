/*
 * Holds a task's work arrays in four tables, one per element kind, and hands them out by
 * identifier. A single numbering covers the four tables, so a slot is the identifier's index minus
 * that of its table's first member. allocate must run before the accessors, which refuse an empty
 * slot, while clear skips empty slots.
 */
#include "workbench/TASKSTATE.h"

#include <string>

#include "adaptive/BUFFERS.h"
#include "platform/checked.h"
#include "platform/rterror.h"

namespace WORKBENCH {

namespace {

int indexOf(WORKARRAY a) { return static_cast<int>(a); }

// The work arrays' names in WORKARRAY order, for index errors.
constexpr const char* NAMES[WORKARRAYCOUNT] = {
    "T",     "X",    "XNS",  "SIG",    "SIG2",   "SIG3",   "SIGPR", "YRESI", "YRES2I", "YRES3I",
    "YRESFI", "THI", "TH2I", "TH3I",   "THFI",   "YD",     "YN",    "Z",     "Z1",     "YPREL",
    "YPREL2", "YF",  "K",    "K2",     "K3",     "K1",     "KMIN",  "FLAGS", "FLAGS2", "FLAGS3",
};

[[noreturn]] void missing(WORKARRAY a, const char* kind) {
  platform::fail(platform::E_RANGE, "work array " + std::to_string(indexOf(a)) + " is no " +
                                        kind + " array of this program");
}

template <class A, std::size_t N>
A& element(const std::array<std::unique_ptr<A>, N>& arrays, WORKARRAY a, WORKARRAY first,
           ARRAYKIND kind, const char* name) {
  // The kind is tested before the subtraction, which keeps the slot inside its table: KMIN is 26
  // and K1 is 25, giving slot 1 of the integer arrays.
  if (a == WORKARRAY::NONE || KINDOF(a) != kind || !arrays[indexOf(a) - indexOf(first)])
    missing(a, name);
  return *arrays[indexOf(a) - indexOf(first)];
}

template <class A, std::size_t N>
void allocateKind(std::array<std::unique_ptr<A>, N>& arrays, const ARRAYSET& which,
                  WORKARRAY first) {
  for (std::size_t i = 0; i < N; ++i) {
    // An unselected slot is left as it was, so a repeated call does not release arrays allocated
    // earlier.
    if (!which[indexOf(first) + i]) continue;
    arrays[i] = std::make_unique<A>();
    // The name is tied to the array's address, so it can only be registered once the array exists.
    platform::nameArray(arrays[i].get(), std::string("work array ") + NAMES[indexOf(first) + i]);
  }
}

}  // namespace

void WORKARRAYS::allocate(const ARRAYSET& which) {
  // The names of an earlier task's arrays may stand for freed addresses.
  platform::forgetArrayNames();
  allocateKind(signals_, which, WORKARRAY::T);
  allocateKind(aperts_, which, WORKARRAY::K);
  allocateKind(ints_, which, WORKARRAY::K1);
  allocateKind(flags_, which, WORKARRAY::FLAGS);
}

MAIN::ARRAYOFSIGNAL& WORKARRAYS::signal(WORKARRAY a) const {
  return element(signals_, a, WORKARRAY::T, ARRAYKIND::SIGNAL, "signal");
}
MAIN::ARRAYOFAPERT& WORKARRAYS::apert(WORKARRAY a) const {
  return element(aperts_, a, WORKARRAY::K, ARRAYKIND::APERT, "aperture");
}
MAIN::ARRAYOFINT& WORKARRAYS::ints(WORKARRAY a) const {
  return element(ints_, a, WORKARRAY::K1, ARRAYKIND::INT, "integer");
}
MAIN::ARRAYOFFLAGS& WORKARRAYS::flags(WORKARRAY a) const {
  return element(flags_, a, WORKARRAY::FLAGS, ARRAYKIND::FLAGS, "flag");
}

// Can be const because a const unique_ptr still gives write access to its array.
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
