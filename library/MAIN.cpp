/*
 * Holds the shared name tables and program-wide variables, gives numbered access to the named
 * fields of AHPARAM, and provides small console and file helpers. Constant tables of member
 * pointers turn a number counted from 1 into a field, and the accessors pass that number through
 * checkedIndex before they touch a table. The screen helpers check a position before the cursor
 * moves.
 */
#include "library/MAIN.h"

#include <limits>

#include "platform/console.h"
#include "platform/textfile.h"

namespace MAIN {

const CheckedArray<std::string_view, 1, 5> TASKSTR{{
    "1 - Deterministic analysis of filters",
    "2 - Statistic analysis of filters",
    "3 - 1-D Signal Analysis",
    "4 - Draw plots",
    "5 - Quit",
}};

const CheckedArray<std::string_view, 0, 6> SIGFUNSTR{{
    "Edge", "Slant", "Parab", "ArcTan", "Const", "Test", "Load from file",
}};

// The position is the filter's type code, 2 for "Med" and 18 for "Ham", so reordering entries
// would rename types.
const CheckedArray<std::string_view, 0, 19> FILTERTYPESTR{{
    "Nil", "Lin", "Med", "Wil", "H-Lm", "A-tr", "CWM", "FIR-MH", "FMH", "CWFMH",
    "SWFMH", "FAH", "FOSH", "MYR1", "MYR2", "AdMyr1", "AdMyr2", "SG", "Ham", "HamMyr",
}};

const CheckedArray<std::string_view, 0, 1> PLATYPESTR{{"Z-par", "+/- Z-par"}};

double DT = 1.0;
std::string MASKA;
std::int16_t MYSIGFUN = 0;
std::string SIGFILEPATH;

// No dot is added, so EXT must bring its own: label "A1" with ".txt" gives RESULT\A1.txt.
std::string taskFile(std::string_view EXT) {
  std::string name = "RESULT\\" + MASKA;
  name += EXT;
  return name;
}

namespace {

using Filter = FILTERPARAM AHPARAM::*;
// Six filters per level, three for each half: k = 15 reads element 14, IF21. PRF and PRF2 are not
// reachable by number.
constexpr Filter LEVEL_FILTERS[30] = {
    &AHPARAM::NSF01, &AHPARAM::DPF01, &AHPARAM::IF01, &AHPARAM::NSF02, &AHPARAM::DPF02,
    &AHPARAM::IF02,  &AHPARAM::NSF11, &AHPARAM::DPF11, &AHPARAM::IF11, &AHPARAM::NSF12,
    &AHPARAM::DPF12, &AHPARAM::IF12,  &AHPARAM::NSF21, &AHPARAM::DPF21, &AHPARAM::IF21,
    &AHPARAM::NSF22, &AHPARAM::DPF22, &AHPARAM::IF22,  &AHPARAM::NSF31, &AHPARAM::DPF31,
    &AHPARAM::IF31,  &AHPARAM::NSF32, &AHPARAM::DPF32, &AHPARAM::IF32,  &AHPARAM::NSF41,
    &AHPARAM::DPF41, &AHPARAM::IF41,  &AHPARAM::NSF42, &AHPARAM::DPF42, &AHPARAM::IF42,
};

using Flag = bool AHPARAM::*;
constexpr Flag CLASS_FLAGS[10] = {
    &AHPARAM::LN01, &AHPARAM::LN02, &AHPARAM::LN1, &AHPARAM::LN2,  &AHPARAM::MN1,
    &AHPARAM::MN2,  &AHPARAM::HN1,  &AHPARAM::HN2, &AHPARAM::VHN1, &AHPARAM::VHN2,
};

using Real = double AHPARAM::*;
// One entry fewer than the class flags, because VHN1 and VHN2 have the single threshold TVHN; c =
// 10 is refused here.
constexpr Real THRESHOLDS[9] = {
    &AHPARAM::TLN01, &AHPARAM::TLN02, &AHPARAM::TLN1, &AHPARAM::TLN2, &AHPARAM::TMN1,
    &AHPARAM::TMN2,  &AHPARAM::THN1,  &AHPARAM::THN2, &AHPARAM::TVHN,
};
// Txy sits at c = 2 * (x - 1) + y, so T32 is c = 6.
constexpr Real SWITCHES[10] = {
    &AHPARAM::T11, &AHPARAM::T12, &AHPARAM::T21, &AHPARAM::T22, &AHPARAM::T31,
    &AHPARAM::T32, &AHPARAM::T41, &AHPARAM::T42, &AHPARAM::T51, &AHPARAM::T52,
};

// The tables are plain arrays without a bounds check of their own, so hi must equal the length of
// the table being indexed.
int checkedIndex(int k, int hi) {
  if (k < 1 || k > hi) platform::indexError(k, 1, hi);
  return k - 1;
}

// Screen positions are uint8, counted from 1.
constexpr int LASTSCREENPOS = std::numeric_limits<std::uint8_t>::max();

// Taking int lets 0 or 256 be reported instead of wrapping in a uint8.
void checkScreenPos(int X, int Y) {
  if (X < 1 || X > LASTSCREENPOS) platform::narrowError(X, 1, LASTSCREENPOS, "screen column");
  if (Y < 1 || Y > LASTSCREENPOS) platform::narrowError(Y, 1, LASTSCREENPOS, "screen row");
}

}  // namespace

FILTERPARAM& LEVELFILTER(AHPARAM& p, int k) { return p.*LEVEL_FILTERS[checkedIndex(k, 30)]; }
const FILTERPARAM& LEVELFILTER(const AHPARAM& p, int k) {
  return p.*LEVEL_FILTERS[checkedIndex(k, 30)];
}
bool& CLASSFLAG(AHPARAM& p, int c) { return p.*CLASS_FLAGS[checkedIndex(c, 10)]; }
bool CLASSFLAG(const AHPARAM& p, int c) { return p.*CLASS_FLAGS[checkedIndex(c, 10)]; }
double CLASSTHRESHOLD(const AHPARAM& p, int c) { return p.*THRESHOLDS[checkedIndex(c, 9)]; }
double& CLASSTHRESHOLD(AHPARAM& p, int c) { return p.*THRESHOLDS[checkedIndex(c, 9)]; }
double SWITCHCONST(const AHPARAM& p, int c) { return p.*SWITCHES[checkedIndex(c, 10)]; }
double& SWITCHCONST(AHPARAM& p, int c) { return p.*SWITCHES[checkedIndex(c, 10)]; }

void ERRHANDLE(const std::string& S) {
  platform::console::write("Error: " + S);
  platform::endProgram(0);
}

void DELLINEXY(int X, int Y) {
  checkScreenPos(X, Y);
  platform::console::gotoXY(X, Y);
  platform::console::clearEol();
}

// DELLINEXY checks the position and leaves the cursor at X, where S then starts; text left of X
// stays.
void WRITEXY(int X, int Y, const std::string& S) {
  DELLINEXY(X, Y);
  platform::console::writeln(S);
}

bool FILEEXISTS(const std::string& FILENAME) { return platform::fileExists(FILENAME); }

}  // namespace MAIN
