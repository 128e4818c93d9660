// The vocabulary of the whole system: bounds, per-sample arrays and windows,
// parameter records, name tables, the program-wide variables that routines
// below the main body read, and five console and file helpers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/checked.h"

namespace MAIN {

constexpr int MAXSIGNAL = 27000;
constexpr int MINSIGNAL = 1;
constexpr int SIZEOFSCAN = 255;
constexpr double ABNORMTHRESHOLD = 0.5;
constexpr int TESTSIGLENGTH = 350;

using platform::CheckedArray;

// Per-sample arrays, indexed MINSIGNAL..MAXSIGNAL, zero-filled when made.
using ARRAYOFSIGNAL = CheckedArray<double, MINSIGNAL, MAXSIGNAL>;
using PARRAYOFSIGNAL = ARRAYOFSIGNAL*;
using ARRAYOFAPERT = CheckedArray<std::uint8_t, MINSIGNAL, MAXSIGNAL>;
using PARRAYOFAPERT = ARRAYOFAPERT*;
using ARRAYOFINT = CheckedArray<std::int16_t, MINSIGNAL, MAXSIGNAL>;
using PARRAYOFINT = ARRAYOFINT*;
using ARROFSP = CheckedArray<std::uint8_t, MINSIGNAL, MAXSIGNAL>;

// One flag per noise class: 1 VLN1, 2 VLN2, 3 LN1, 4 LN2, 5 MN1, 6 MN2,
// 7 HN1, 8 HN2, 9 VHN1, 10 VHN2.
using NOISELEVELS = CheckedArray<bool, 1, 10>;
using ARRAYOFFLAGS = CheckedArray<NOISELEVELS, MINSIGNAL, MAXSIGNAL>;
using PARRAYOFFLAGS = ARRAYOFFLAGS*;

// A filter window of size N occupies 1..N; its centre is N / 2 + 1.
using ARRAYOFSCAN = CheckedArray<double, 1, SIZEOFSCAN>;
using ARRAYOFKOEF = CheckedArray<double, 1, SIZEOFSCAN>;

using OUTPUTSTRING = CheckedArray<std::string, 1, 12>;

struct FILTERPARAM {
  std::int16_t FLTTYPE = 0;
  std::int16_t SCANSZ = 0;
  std::int16_t TRIM = 0;
  double P = 0.0;
  double THRESH = 0.0;
};

struct PLAPARAM {
  std::uint8_t PLATYPE = 0;
  std::uint8_t SPDET = 0;
  std::uint8_t EDDET = 0;
  std::int16_t SCANSZ = 0;
  FILTERPARAM PREL;
  FILTERPARAM SECD;
};

struct ADFILTERPARAM {
  PLAPARAM PLA;
  double TH = 0.0;
  double TH1 = 0.0;
  std::uint8_t FLAG = 0;
  FILTERPARAM DPF;
  FILTERPARAM NSF;
  FILTERPARAM DPF1;
  // Under FLAG 1 the single filter shares DPF's storage.
  FILTERPARAM& FLT() { return DPF; }
  const FILTERPARAM& FLT() const { return DPF; }
};

struct DYNAPPROXPARAM {
  FILTERPARAM PRELFLT;
  FILTERPARAM PRELFLT2;
  std::uint8_t SCANWINGS = 0;
  FILTERPARAM FLTWINGS;
  std::int16_t NMAX = 0;
  std::uint8_t SCANNOISEEVAL = 0;
  double SLOW = 0.0;
  double SHIGH = 0.0;
  std::int16_t NSUB = 0;
  std::int16_t NLOW = 0;
  std::int16_t NHIGH = 0;
};

struct ADAPRECG {
  std::uint8_t NMAX = 0;
  std::uint8_t NMIN1 = 0;
  std::uint8_t NMIN2 = 0;
  std::int16_t XQ = 0;
  std::int16_t XS = 0;
  std::int16_t XL = 0;
  double RS = 0.0;
};

struct SIGECGPARAM {
  std::int16_t SIGLENGTH = 0;
  std::int16_t STARTINDEX = 0;
  std::int16_t ENDINDEX = 0;
  std::int16_t QINDEX = 0;
  std::int16_t SINDEX = 0;
};

// One pass of the adaptive Hampel family.
struct AHPARAM {
  FILTERPARAM NSF01, DPF01, IF01, NSF02, DPF02, IF02;
  FILTERPARAM NSF11, DPF11, IF11, NSF12, DPF12, IF12;
  FILTERPARAM NSF21, DPF21, IF21, NSF22, DPF22, IF22;
  FILTERPARAM NSF31, DPF31, IF31, NSF32, DPF32, IF32;
  FILTERPARAM NSF41, DPF41, IF41, NSF42, DPF42, IF42;
  FILTERPARAM PRF, PRF2;
  std::uint8_t NMAD = 0;
  double TH = 0.0;
  double TLN01 = 0.0, TLN02 = 0.0, TLN1 = 0.0, TLN2 = 0.0, TMN1 = 0.0, TMN2 = 0.0, THN1 = 0.0,
         THN2 = 0.0, TVHN = 0.0;
  // The pass's current noise class: run-time state, never read from a file.
  bool LN01 = false, LN02 = false, LN1 = false, LN2 = false, MN1 = false, MN2 = false,
       HN1 = false, HN2 = false, VHN1 = false, VHN2 = false;
  double T11 = 0.0, T12 = 0.0, T21 = 0.0, T22 = 0.0, T31 = 0.0, T32 = 0.0, T41 = 0.0, T42 = 0.0,
         T51 = 0.0, T52 = 0.0;
};

// The 30 level filters of an AHPARAM in file order (k = 1..30:
// NSF01, DPF01, IF01, NSF02, ..., IF42); k outside: 201.
FILTERPARAM& LEVELFILTER(AHPARAM& p, int k);
const FILTERPARAM& LEVELFILTER(const AHPARAM& p, int k);

// Class flag c = 1..10 in NOISELEVELS order (LN01 = VLN1 .. VHN2); outside: 201.
bool& CLASSFLAG(AHPARAM& p, int c);
bool CLASSFLAG(const AHPARAM& p, int c);

// Class threshold c = 1..9 (TLN01 .. TVHN) and switching constant c = 1..10
// (T11 .. T52); outside: 201.
double CLASSTHRESHOLD(const AHPARAM& p, int c);
double& CLASSTHRESHOLD(AHPARAM& p, int c);
double SWITCHCONST(const AHPARAM& p, int c);
double& SWITCHCONST(AHPARAM& p, int c);

// Name tables; an index outside stops with 201.
extern const CheckedArray<std::string_view, 1, 5> TASKSTR;
extern const CheckedArray<std::string_view, 0, 6> SIGFUNSTR;
extern const CheckedArray<std::string_view, 0, 19> FILTERTYPESTR;
extern const CheckedArray<std::string_view, 0, 1> PLATYPESTR;

// The ArcTan model's abscissa step; 1.0 at program start.
extern double DT;

// Program-wide variables that only the main body writes: the task label, the
// signal type of the menu key and the signal file path.
extern std::string MASKA;
extern std::int16_t MYSIGFUN;
extern std::string SIGFILEPATH;

// The name of the current task's file with extension EXT: "RESULT\", the
// task label MASKA as it stands at the call, then EXT.
std::string taskFile(std::string_view EXT);

// Writes "Error: " + S without a line end and ends the program with code 0.
[[noreturn]] void ERRHANDLE(const std::string& S);

// Cursor to column X, row Y, clear to the end of the line, S and a line end.
// X, Y outside 1..255: 201.
void WRITEXY(int X, int Y, const std::string& S);

// Cursor to column X, row Y and clear to the end of the line; same bounds.
void DELLINEXY(int X, int Y);

// True when FILENAME is not empty and exists (after the RESULT mapping),
// whether or not it can be opened: the writers that accumulate append to it,
// and one they may not append to stops them with 5, its lines untouched.
bool FILEEXISTS(const std::string& FILENAME);

}  // namespace MAIN
