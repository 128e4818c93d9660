// What makes one program of the family out of the shared main body: the
// banner, the length prompt, what parameter line 100 feeds, the copies of
// the first pass's record, and the run list after the filter list.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace WORKBENCH {

enum class LENGTHPROMPT { NAMEFIRST, MODELFIRST };  // "Enter Edge model ..." / "Enter model Edge ..."

// When a run-list entry runs, by the PLA-driven filter's FLAG.
enum class RUNCOND { ALWAYS, FLAG0, FLAG1 };

struct RUNENTRY {
  std::uint8_t CODE;
  std::string_view LABEL;
  RUNCOND COND;
  // Entries of task code 1 first set the PLA settings; SECDTYPE is the
  // secondary filter's type they set.
  bool PLASETTINGS;
  std::int16_t SECDTYPE;
};

struct PROGRAMSETTINGS {
  std::string_view BANNER;
  LENGTHPROMPT PROMPT;
  bool KEEPLINE100;  // parameter line 100 becomes PRELFLT1, else it is read and dropped
  bool COPYADHAMP2;  // ADHAMP2 := ADHAMP1 after parameter line 98
  bool COPYADHAMP3;  // ADHAMP3 := ADHAMP1 after parameter line 98
  std::vector<RUNENTRY> RUNLIST;
};

extern const PROGRAMSETTINGS TRIVELMORAN;

}  // namespace WORKBENCH
