// The profile tables of the eight programs: every adaptive Hampel profile
// names a driver and lends it exactly the arrays its description uses.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "adaptive/CHAIN.h"
#include "realtime/REALTIME.h"
#include "workbench/SETTINGS.h"

namespace {

using WORKBENCH::ALGORITHM;
using WORKBENCH::WORKARRAY;

// Walks each program's profile table by task code, keeps the entries run by a chain algorithm, and
// compares the arrays bound in BINDING with the needs stated in CHAIN.
TEST(Profiles, ChainProfilesLendWhatTheirDriversUse) {
  const std::pair<const char*, const WORKBENCH::PROGRAMSETTINGS*> programs[] = {
      {"trivelmoran", &WORKBENCH::TRIVELMORAN}, {"quessinot", &REALTIME::QUESSINOT},
      {"pelzor", &REALTIME::PELZOR},           {"dunvake", &REALTIME::DUNVAKE},
      {"sivorn", &REALTIME::SIVORN},           {"lomquil", &REALTIME::LOMQUIL},
      {"fendra", &REALTIME::FENDRA},           {"zelk", &REALTIME::ZELK}};
  int chains = 0;
  for (const auto& [name, settings] : programs) {
    for (int code = 0; code < WORKBENCH::TASKCODES; ++code) {
      const WORKBENCH::TASKPROFILE* p = settings->PROFILES[code];
      // A code may have no profile, so the null test must come before ALGO is read.
      if (p == nullptr || (p->ALGO != ALGORITHM::HAMPELCHAIN &&
                           p->ALGO != ALGORITHM::PREFILTEREDCHAIN))
        continue;
      ++chains;
      const std::string where = std::string(name) + " code " + std::to_string(code);
      // ASSERT ends the test here, because both pointers are dereferenced just below.
      ASSERT_NE(p->CHAIN, nullptr) << where;
      ASSERT_NE(p->BINDING, nullptr) << where;
      const ADAPTIVE::CHAINDESC& d = *p->CHAIN;
      const WORKBENCH::CHAINBINDING& b = *p->BINDING;
      EXPECT_EQ(b.PASSES, d.PASSES) << where;
      // Comparing two truth values catches both mistakes: a needed array left unbound and an array
      // bound without need.
      EXPECT_EQ(b.RAW != WORKARRAY::NONE, d.PREFILTER) << where;
      for (int k = 0; k < b.PASSES; ++k)
        EXPECT_EQ(b.PASS[k].FLAGS != WORKARRAY::NONE, d.STORECLASSES[k]) << where << " pass " << k + 1;
    }
  }
  // The total of 14 keeps the test from passing when profiles go missing and the loop checks too
  // few.
  EXPECT_EQ(chains, 6 + 7 + 1);  // the workbench's codes 4..9, code 4 of seven programs, zelk's 5
}

}  // namespace
