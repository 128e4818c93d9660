// What makes one program of the family out of the shared main body and
// statistic task: the banner, the length prompt, what parameter line 100
// feeds, the copies of the first pass's record, the run list after the
// filter list, the console variant, one table header, and the task profile
// of every task code the program runs.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "adaptive/CONSOLEVARIANT.h"
#include "workbench/PROFILE.h"

namespace WORKBENCH {

enum class LENGTHPROMPT { NAMEFIRST, MODELFIRST };  // "Enter Edge model ..." / "Enter model Edge ..."

// When a run-list entry runs, by the PLA-driven filter's FLAG.
enum class RUNCOND { ALWAYS, FLAG0, FLAG1 };

struct RUNENTRY {
  std::uint8_t CODE;
  std::string_view LABEL;
  RUNCOND COND = RUNCOND::ALWAYS;
  // Entries of task code 1 first set the PLA settings; SECDTYPE is the
  // secondary filter's type they set.
  bool PLASETTINGS = false;
  std::int16_t SECDTYPE = 0;
};

// Task codes 0..9; a program runs those whose profile it lists.
inline constexpr int TASKCODES = 10;

using PROFILETABLE = std::array<const TASKPROFILE*, TASKCODES>;

// One task code and its profile.
struct CODEPROFILE {
  std::uint8_t CODE;
  const TASKPROFILE* PROFILE;
};

// The table by task code of the codes in LIST (each 0..9, at most once);
// the codes not in it stay nullptr. Each entry names its code, so that the
// table does not depend on the order it is written in.
constexpr PROFILETABLE PROFILESBYCODE(std::initializer_list<CODEPROFILE> LIST) {
  PROFILETABLE table{};
  for (const CODEPROFILE& e : LIST) table[e.CODE] = e.PROFILE;
  return table;
}

struct PROGRAMSETTINGS {
  std::string_view BANNER;
  LENGTHPROMPT PROMPT;
  bool KEEPLINE100;  // parameter line 100 becomes PRELFLT1, else it is read and dropped
  bool COPYADHAMP2;  // ADHAMP2 := ADHAMP1 after parameter line 98
  bool COPYADHAMP3;  // ADHAMP3 := ADHAMP1 after parameter line 98
  std::span<const RUNENTRY> RUNLIST;
  ADAPTIVE::CONSOLEVARIANT CONSOLE;
  // Second header line of "mse.res" when a signal-file task creates it.
  std::string_view MSEECGHEADER;
  // By task code; nullptr where the program has no such code.
  PROFILETABLE PROFILES;
};

extern const PROGRAMSETTINGS TRIVELMORAN;

// The profile of task code CODE; a code the program lacks stops with 201.
const TASKPROFILE& PROFILEOF(const PROGRAMSETTINGS& S, std::uint8_t CODE);

}  // namespace WORKBENCH
