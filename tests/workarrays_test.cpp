// The task's work arrays: each lives in a slot of its own in the storage of
// its kind, answers only the accessor of that kind, and names itself in an
// index error; a task gets only the arrays its program lists.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/rterror.h"
#include "tests/expect_run_error.h"
#include "workbench/TASKSTATE.h"

namespace {

using WORKBENCH::ARRAYKIND;
using WORKBENCH::ARRAYSET;
using WORKBENCH::WORKARRAY;
using WORKBENCH::WORKARRAYS;

constexpr ARRAYKIND KINDS[] = {ARRAYKIND::SIGNAL, ARRAYKIND::APERT, ARRAYKIND::INT,
                               ARRAYKIND::FLAGS};

// Element `index` of array `a` through the accessor of `kind`, as an address.
const void* elementOf(const WORKARRAYS& W, ARRAYKIND kind, WORKARRAY a, long index) {
  switch (kind) {
    case ARRAYKIND::SIGNAL: return &W.signal(a)[index];
    case ARRAYKIND::APERT: return &W.apert(a)[index];
    case ARRAYKIND::INT: return &W.ints(a)[index];
    case ARRAYKIND::FLAGS: return &W.flags(a)[index];
  }
  return nullptr;
}

std::string positionOf(WORKARRAY a) { return std::to_string(static_cast<int>(a)); }

// With every array allocated, each one answers the accessor of its own kind
// with storage no other array shares, and every other accessor refuses it.
TEST(WorkArrays, EachAnswersOnlyTheAccessorOfItsKindWithItsOwnStorage) {
  WORKARRAYS W;
  ARRAYSET all;
  all.set();
  W.allocate(all);
  std::set<const void*> storage;
  for (int i = 0; i < WORKBENCH::WORKARRAYCOUNT; ++i) {
    const auto a = static_cast<WORKARRAY>(i);
    const std::string name = WORKBENCH::WORKARRAYNAMES[i];
    for (ARRAYKIND kind : KINDS) {
      if (kind == WORKBENCH::KINDOF(a)) {
        EXPECT_TRUE(storage.insert(elementOf(W, kind, a, 1)).second) << name << " shares storage";
      } else {
        expectRunError(201, "work array " + positionOf(a) + " is no ",
                       [&] { (void)elementOf(W, kind, a, 1); });
      }
    }
  }
  EXPECT_EQ(storage.size(), static_cast<std::size_t>(WORKBENCH::WORKARRAYCOUNT));
}

// The first and the last array of each kind, where a slot counted from the
// wrong first array shows: allocated alone, it is the only array of the
// program, and its index error names it.
TEST(WorkArrays, AnArrayAllocatedAloneIsTheOnlyOneAndNamesItself) {
  const struct {
    WORKARRAY array;
    ARRAYKIND kind;
    const char* name;
  } cases[] = {
      {WORKARRAY::T, ARRAYKIND::SIGNAL, "T"},         {WORKARRAY::YF, ARRAYKIND::SIGNAL, "YF"},
      {WORKARRAY::K, ARRAYKIND::APERT, "K"},          {WORKARRAY::K3, ARRAYKIND::APERT, "K3"},
      {WORKARRAY::K1, ARRAYKIND::INT, "K1"},          {WORKARRAY::KMIN, ARRAYKIND::INT, "KMIN"},
      {WORKARRAY::FLAGS, ARRAYKIND::FLAGS, "FLAGS"},  {WORKARRAY::FLAGS3, ARRAYKIND::FLAGS, "FLAGS3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WORKARRAYS W;
    ARRAYSET one;
    one.set(static_cast<std::size_t>(c.array));
    W.allocate(one);
    EXPECT_NE(elementOf(W, c.kind, c.array, 1), nullptr);
    expectRunError(201, std::string("index 0 outside 1..27000 of work array ") + c.name,
                   [&] { (void)elementOf(W, c.kind, c.array, 0); });
    for (int i = 0; i < WORKBENCH::WORKARRAYCOUNT; ++i) {
      const auto other = static_cast<WORKARRAY>(i);
      if (other == c.array) continue;
      expectRunError(201, "work array " + positionOf(other) + " is no ",
                     [&] { (void)elementOf(W, WORKBENCH::KINDOF(other), other, 1); });
    }
  }
}

}  // namespace
