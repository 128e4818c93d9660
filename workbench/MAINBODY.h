// The main body every program runs: console dialog, the parameter file
// "filters.txt" with one task per filter-list line, the adaptive parameter
// records, and the program's run list.
#pragma once
#include <string>

#include "library/MAIN.h"
#include "platform/tokens.h"
#include "workbench/SETTINGS.h"
#include "workbench/TASKSTATE.h"

namespace WORKBENCH {

// The records that the parameter file fills after the filter list, and
// the lines their windows stand on.
struct ADAPTIVERECORDS {
  MAIN::FILTERPARAM PRELFLT1;
  MAIN::ADFILTERPARAM AFLT1;
  MAIN::DYNAPPROXPARAM ADAPROX1;
  MAIN::ADAPRECG ADECG1;
  MAIN::AHPARAM ADHAMP1, ADHAMP2, ADHAMP3;
  RECORDLINES LINES;
};

// Reads one filter line (FLTTYPE, SCANSZ, TRIM, P), after a label field
// when `labelled`, then skips the rest of the line; returns the line its
// FLTTYPE stood on.
int READFILTERLINE(platform::TokenReader& F, MAIN::FILTERPARAM& FLT, bool labelled);

// Reads everything after the "END-----" line: the adaptive head, the filter
// block of its FLAG (none, after a console notice, when FLAG is neither 0
// nor 1) and the 100 parameter lines, with the line of every record window
// into R.LINES.
void READADAPTIVE(platform::TokenReader& F, const PROGRAMSETTINGS& S, ADAPTIVERECORDS& R);

// The whole program after start-up: ends normally by returning.
void MAINBODY(const PROGRAMSETTINGS& S, const std::string& firstArgument);

// A program's main: starts the program (floating-point traps, SIGPIPE
// ignored, the terminal restored on SIGINT and SIGTERM), runs MAINBODY and
// returns its exit code: 0, a run-time error's number after its report, 203
// for a failed allocation, or the code of an orderly end. The console's last
// line is ended and the terminal restored on every way out.
int RUNPROGRAM(const PROGRAMSETTINGS& S, int argc, char** argv);

}  // namespace WORKBENCH
