// The seven real-time programs: each runs the workbench's main body and
// statistic task with its own settings, and differs from the others only in
// them and in the adaptive Hampel driver of its task code 4.
#pragma once
#include <span>
#include <string_view>

#include "workbench/PROFILES.h"
#include "workbench/SETTINGS.h"

namespace REALTIME {

extern const WORKBENCH::PROGRAMSETTINGS QUESSINOT;
extern const WORKBENCH::PROGRAMSETTINGS PELZOR;
extern const WORKBENCH::PROGRAMSETTINGS DUNVAKE;
extern const WORKBENCH::PROGRAMSETTINGS SIVORN;
extern const WORKBENCH::PROGRAMSETTINGS LOMQUIL;
extern const WORKBENCH::PROGRAMSETTINGS FENDRA;
extern const WORKBENCH::PROGRAMSETTINGS ZELK;

// The banners: only lomquil's lacks the blank before the colon.
inline constexpr std::string_view SPACEDBANNER = "Kelvorin : SIGNALS ANALYSER";
inline constexpr std::string_view BANNER = "Kelvorin: SIGNALS ANALYSER";

// What the real-time programs' settings differ in; the rest (console
// variant by pass count, the "mse.res" signal-file header, codes 0 and 3,
// one run-list entry of code 4) is common to all seven.
struct REALTIMEPARAMS {
  std::string_view BANNER;
  WORKBENCH::LENGTHPROMPT PROMPT;
  bool KEEPLINE100, COPYADHAMP2, COPYADHAMP3;
  std::span<const WORKBENCH::RUNENTRY> RUNLIST;  // the one entry of code 4
  bool THREEPASS;                                // console variant of the three-pass programs
  const WORKBENCH::TASKPROFILE* PLA;             // task code 1
  const WORKBENCH::TASKPROFILE* DYNAPPROX;       // task code 2
  const WORKBENCH::TASKPROFILE* OWNFILTER;       // task code 4
  const WORKBENCH::TASKPROFILE* PREFILTERED = nullptr;  // zelk's task code 5
};

WORKBENCH::PROGRAMSETTINGS REALTIMESETTINGS(const REALTIMEPARAMS& P);

}  // namespace REALTIME
