// The profile tables of the eight programs: every adaptive Hampel profile
// names a driver and lends it exactly the arrays its description uses.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "adaptive/CHAIN.h"
#include "realtime/REALTIME.h"
#include "workbench/PROFILES.h"
#include "workbench/SETTINGS.h"
#include "workbench/STATTASK.h"

namespace {

using WORKBENCH::ALGORITHM;
using WORKBENCH::WORKARRAY;

const std::pair<const char*, const WORKBENCH::PROGRAMSETTINGS*> PROGRAMS[] = {
    {"trivelmoran", &WORKBENCH::TRIVELMORAN}, {"quessinot", &REALTIME::QUESSINOT},
    {"pelzor", &REALTIME::PELZOR},           {"dunvake", &REALTIME::DUNVAKE},
    {"sivorn", &REALTIME::SIVORN},           {"lomquil", &REALTIME::LOMQUIL},
    {"fendra", &REALTIME::FENDRA},           {"zelk", &REALTIME::ZELK}};

TEST(Profiles, ChainProfilesLendWhatTheirDriversUse) {
  int chains = 0;
  for (const auto& [name, settings] : PROGRAMS) {
    for (int code = 0; code < WORKBENCH::TASKCODES; ++code) {
      const WORKBENCH::TASKPROFILE* p = settings->PROFILES[code];
      if (p == nullptr || (p->ALGO != ALGORITHM::HAMPELCHAIN &&
                           p->ALGO != ALGORITHM::PREFILTEREDCHAIN))
        continue;
      ++chains;
      const std::string where = std::string(name) + " code " + std::to_string(code);
      ASSERT_NE(p->CHAIN, nullptr) << where;
      ASSERT_NE(p->BINDING, nullptr) << where;
      const ADAPTIVE::CHAINDESC& d = *p->CHAIN;
      const WORKBENCH::CHAINBINDING& b = *p->BINDING;
      EXPECT_EQ(b.PASSES, d.PASSES) << where;
      EXPECT_EQ(b.RAW != WORKARRAY::NONE, d.PREFILTER) << where;
      for (int k = 0; k < b.PASSES; ++k)
        EXPECT_EQ(b.PASS[k].FLAGS != WORKARRAY::NONE, d.STORECLASSES[k]) << where << " pass " << k + 1;
    }
  }
  EXPECT_EQ(chains, 6 + 7 + 1);  // the workbench's codes 4..9, code 4 of seven programs, zelk's 5
}

// The table by code holds each profile under the code it is named with,
// whatever the order of the list, and nothing under the codes left out.
TEST(Profiles, TableByCodeKeepsEachProfileUnderItsCode) {
  using WORKBENCH::PROFILES::ECGAPPROX;
  using WORKBENCH::PROFILES::WINDOWFILTER;
  const WORKBENCH::PROFILETABLE table =
      WORKBENCH::PROFILESBYCODE({{9, &ECGAPPROX}, {0, &WINDOWFILTER}, {4, &ECGAPPROX}});
  for (int code = 0; code < WORKBENCH::TASKCODES; ++code) {
    const WORKBENCH::TASKPROFILE* expected =
        code == 0 ? &WINDOWFILTER : code == 4 || code == 9 ? &ECGAPPROX : nullptr;
    EXPECT_EQ(table[code], expected) << "code " << code;
  }
}

// Every run-list entry of every program runs a task code the program has a
// profile for: a profile filed under the wrong code stops the run list.
TEST(Profiles, EveryRunListEntryHasItsProfile) {
  for (const auto& [name, settings] : PROGRAMS) {
    for (const WORKBENCH::RUNENTRY& e : settings->RUNLIST) {
      const WORKBENCH::TASKPROFILE* p = settings->PROFILES[e.CODE];
      ASSERT_NE(p, nullptr) << name << " " << e.LABEL;
      EXPECT_NE(p->ALGO, ALGORITHM::NONE) << name << " " << e.LABEL;
      // Only the PLA-driven filter's entries set the PLA settings.
      EXPECT_EQ(e.PLASETTINGS, p->ALGO == ALGORITHM::PLA) << name << " " << e.LABEL;
    }
  }
}

// The edge margins of the real-time programs' own filters, computed by hand
// for PRF 5, PRF2 7, NMAD 5 (M = 12) and a robust prefilter of 5: 3 M, with
// the prefilter 3 M + 5, and sivorn's 2 M + 5 - 3.
TEST(Profiles, RealTimeMarginsFollowTheirTerms) {
  WORKBENCH::TASKPARAMS P;
  P.PRELFLT.SCANSZ = 5;
  P.ADHAMP1.PRF.SCANSZ = 5;
  P.ADHAMP1.PRF2.SCANSZ = 7;
  P.ADHAMP1.NMAD = 5;
  const struct {
    const WORKBENCH::PROGRAMSETTINGS* program;
    std::uint8_t code;
    int width;
  } cases[] = {{&REALTIME::QUESSINOT, 4, 41}, {&REALTIME::PELZOR, 4, 36},
               {&REALTIME::DUNVAKE, 4, 36},   {&REALTIME::SIVORN, 4, 26},
               {&REALTIME::LOMQUIL, 4, 36},   {&REALTIME::FENDRA, 4, 36},
               {&REALTIME::ZELK, 4, 36},      {&REALTIME::ZELK, 5, 36}};
  for (const auto& c : cases) {
    const std::string label(c.program->RUNLIST[0].LABEL);
    EXPECT_EQ(WORKBENCH::TASKWIDTH(WORKBENCH::PROFILEOF(*c.program, c.code).WIDTH, P), c.width)
        << label << " code " << int(c.code);
  }
}

}  // namespace
