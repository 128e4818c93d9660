// The adaptive Hampel drivers as data. A driver is a chain of one to three
// real-time passes (HAMPPASS.h): pass 1 reads the noisy input, optionally
// behind a robust prefilter that also runs sample by sample, and every
// output of pass k is pass k + 1's next input sample. After each output of
// a later pass a very-low-noise fallback may give the index back to the
// earlier pass's result. At the end of the signal the chain drains: the
// stages of each pass in order, every output of a draining pass handed on
// as in the main loop.
//
// What differs between the drivers of the workbench and of the real-time
// programs is a CHAINDESC: passes, prefilter, fallback per link, which
// passes store their classes, the warm-up copy, the logs with their names,
// captions and widths, and the console rows. RUNCHAIN runs any of them.
//
// With S the first real-time input index (pass 1's STARTFLT, prefilter half
// included) and D1 = S - 1, the main loop j = 1 .. PASSES runs the inputs
// j D1 + 1 .. (j + 1) D1 (the last one up to LSIGNAL) with passes 1 .. j;
// pass j + 1 is warmed up after loop j, when pass j has produced the
// outputs its warm-up reads. A later pass's warm-up reads its buffer beyond
// those outputs (what the task array holds), as the one-pass filter's level
// filters read ahead of its input.
#pragma once
#include <cstdint>
#include <optional>

#include "adaptive/HAMPPASS.h"
#include "adaptive/PASSLOGS.h"
#include "library/MAIN.h"

namespace ADAPTIVE {

inline constexpr int MAXPASSES = 3;

// The very-low-noise fallback of a later pass against the earlier one:
// none, all six values of the index handed back (output, four statistics,
// aperture), or only the output and the aperture.
enum class FALLBACK : std::uint8_t { NONE, WIDE, NARROW };

// How many input samples pass 1's buffer gets before its warm-up (hM the
// half of pass 1's NMAD; MAXAPERT the widest of the noise suppression
// windows and both smoothers; MAXBUFSIZE the wider smoother).
enum class WARMUPCOPY : std::uint8_t {
  WIDEST,           // MAXAPERT + hM
  WIDESTPLUSONE,    // MAXAPERT + 1 + hM
  SMOOTHERPLUSONE,  // MAXBUFSIZE + 1 + hM
  // Behind the prefilter: the raw buffer MAXAPERT + hM + the prefilter's
  // size, the prefiltered one MAXAPERT + hM.
  PREFILTERED,
};

// A pass flag log: its file and the first cell of its header.
struct FLAGLOGDESC {
  LOGNAME NAME;
  const char* FIRSTCELL = "";
};

// A pass choice log: its file, the two header captions, the width of the
// header cells and of the data cells.
struct CHOICELOGDESC {
  LOGNAME NAME;
  const char* INDEXCAPTION = "";
  const char* CHOICECAPTION = "";
  std::uint8_t HEADERWIDTH = 10;
  std::uint8_t DATAWIDTH = 10;
};

// One driver. LINK[k - 2] and CHOICELOG[k - 2] belong to pass k (2 or 3)
// against pass k - 1; a link with a fallback needs the earlier pass's
// classes stored and has a choice log. Every pass has a flag log.
struct CHAINDESC {
  const char* NAME = "";
  std::uint8_t PASSES = 1;
  bool PREFILTER = false;
  FALLBACK LINK[MAXPASSES - 1] = {FALLBACK::NONE, FALLBACK::NONE};
  bool STORECLASSES[MAXPASSES] = {false, false, false};
  WARMUPCOPY WARMUP = WARMUPCOPY::WIDEST;
  FLAGLOGDESC FLAGLOG[MAXPASSES];
  CHOICELOGDESC CHOICELOG[MAXPASSES - 1];
  // Rows 17, 18 and 19 of the console: at the start, before the loop of all
  // passes, before the drain.
  bool CONSOLEROWS = false;
};

// The task arrays a chain is lent. PASS[k] for each pass (behind the
// prefilter pass 1's SIG is the prefiltered input); FLAGS[k] where the
// description stores pass k's classes; RAW the prefilter's raw input buffer.
struct CHAINARRAYS {
  PASSARRAYS PASS[MAXPASSES];
  MAIN::PARRAYOFFLAGS FLAGS[MAXPASSES] = {nullptr, nullptr, nullptr};
  MAIN::PARRAYOFSIGNAL RAW = nullptr;
};

// The shortest signal the chain runs over without an index error: every
// pass takes part in at least one main-loop step (PASSES D1 + 1), the end
// mirrors of every pass reach no further back than element 1 (2h + 1 for
// the halves of NMAD, PRF.SCANSZ, PRF2.SCANSZ), and no level filter window
// nor the prefilter's window is longer than the signal. Window sizes outside
// 0..255 are left to the routines that use them.
int CHAINMINLENGTH(const CHAINDESC& D, const MAIN::FILTERPARAM& PRELFLT,
                   const MAIN::AHPARAM& ADHAMP, const MAIN::AHPARAM& ADHAMPTP,
                   const MAIN::AHPARAM& ADHAMPTHP);

// Stops with 201, naming the driver, LSIGNAL and the shortest length, when
// LSIGNAL is below CHAINMINLENGTH. A prefilter size outside uint8: 201.
void CHECKCHAINLENGTH(const CHAINDESC& D, const MAIN::FILTERPARAM& PRELFLT,
                      const MAIN::AHPARAM& ADHAMP, const MAIN::AHPARAM& ADHAMPTP,
                      const MAIN::AHPARAM& ADHAMPTHP, std::int16_t LSIGNAL);

// The largest window of the ten noise suppression filters NSF01 .. NSF42;
// above 255: 201.
std::uint8_t MAXNSFAPERT(const MAIN::AHPARAM& ADHAMP);

// A driver call in progress: what the description, the input, the lent
// arrays and the prefilter are, the passes with their windows and records,
// which passes are warmed up, and the open logs.
struct CHAINSTATE {
  CHAINSTATE(const CHAINDESC& D_, const MAIN::ARRAYOFSIGNAL& X_, const CHAINARRAYS& A_,
             const MAIN::FILTERPARAM& PRELFLT_, std::int16_t LSIGNAL_)
      : D(D_), X(X_), A(A_), PRELFLT(PRELFLT_), LSIGNAL(LSIGNAL_) {}

  const CHAINDESC& D;
  const MAIN::ARRAYOFSIGNAL& X;
  const CHAINARRAYS& A;
  const MAIN::FILTERPARAM& PRELFLT;
  std::int16_t LSIGNAL;
  std::uint8_t SCANPRELFLT = 0;
  int D1 = 0;  // pass 1's delay, STARTFLT - 1, the prefilter's half included
  AHPASS PASS[MAXPASSES];
  bool STARTED[MAXPASSES] = {false, false, false};
  std::optional<PASSFLAGLOG> FLAGLOG[MAXPASSES];
  std::optional<PASSCHOICELOG> CHOICELOG[MAXPASSES - 1];
};

// Runs the driver D over one noisy realization X[1..LSIGNAL] with the
// records of passes 1..3 (each pass works on its own copy, whose class
// starts at VLN1; records of passes the chain lacks are not read) and, in
// front of pass 1, PRELFLT. Every pass writes its arrays for its produced
// outputs, in output order, with one line per output in its flag log and,
// after a fallback, in the link's choice log; the logs are created anew and
// closed at the end. A signal shorter than CHAINMINLENGTH stops with 201
// before any file is created. RUNCHAIN is the stages below in this order.
void RUNCHAIN(const CHAINDESC& D, const MAIN::ARRAYOFSIGNAL& X, const CHAINARRAYS& A,
              const MAIN::FILTERPARAM& PRELFLT, const MAIN::AHPARAM& ADHAMP,
              const MAIN::AHPARAM& ADHAMPTP, const MAIN::AHPARAM& ADHAMPTHP,
              std::int16_t LSIGNAL);

// The length check, the logs, console row 17, the warm-up copy (and the
// prefiltered start) and pass 1's warm-up. X, A and PRELFLT must outlive
// the state.
CHAINSTATE CHAINOPEN(const CHAINDESC& D, const MAIN::ARRAYOFSIGNAL& X, const CHAINARRAYS& A,
                     const MAIN::FILTERPARAM& PRELFLT, const MAIN::AHPARAM& ADHAMP,
                     const MAIN::AHPARAM& ADHAMPTP, const MAIN::AHPARAM& ADHAMPTHP,
                     std::int16_t LSIGNAL);
// Main loop J (1..PASSES), then, unless it is the last, pass J + 1's
// warm-up (console row 18 before the last loop).
void CHAINLOOP(CHAINSTATE& C, int J);
// Console row 19, then behind the prefilter its last outputs and pass 1's
// real-time steps for the scan indices its delay kept back.
void CHAINTAIL(CHAINSTATE& C);
// Pass K's (1..PASSES) MAD-end and smoothing-end stages, every output
// handed on to the later passes as in the main loop.
void CHAINMADEND(CHAINSTATE& C, int K);
void CHAINSMOOTHEND(CHAINSTATE& C, int K);
// Closes the logs in the order they were created.
void CHAINCLOSE(CHAINSTATE& C);

// The drivers of the system, one constant each.
namespace CHAINS {

namespace detail {

constexpr FLAGLOGDESC labelledFlags(const char* prefix, const char* suffix, const char* firstCell) {
  return {.NAME = {.PREFIX = prefix, .LABELLED = true, .SUFFIX = suffix}, .FIRSTCELL = firstCell};
}

// The pass flag logs of passes 1, 2, 3: prefix, label, suffix.
constexpr FLAGLOGDESC pass1Flags(const char* prefix, const char* suffix) {
  return labelledFlags(prefix, suffix, "index ");
}
constexpr FLAGLOGDESC pass2Flags(const char* prefix, const char* suffix) {
  return labelledFlags(prefix, suffix, "indTP");
}
constexpr FLAGLOGDESC pass3Flags(const char* prefix, const char* suffix) {
  return labelledFlags(prefix, suffix, "indThP");
}

// The modified two-pass driver; its variants change names and widths.
constexpr CHAINDESC modifiedTwoPass(const char* name, FLAGLOGDESC fl1, FLAGLOGDESC fl2,
                                    CHOICELOGDESC choice) {
  CHAINDESC d;
  d.NAME = name;
  d.PASSES = 2;
  d.LINK[0] = FALLBACK::WIDE;
  d.STORECLASSES[0] = true;
  d.WARMUP = WARMUPCOPY::WIDESTPLUSONE;
  d.FLAGLOG[0] = fl1;
  d.FLAGLOG[1] = fl2;
  d.CHOICELOG[0] = choice;
  return d;
}

constexpr CHAINDESC plainTwoPass(const char* name, FLAGLOGDESC fl1, FLAGLOGDESC fl2) {
  CHAINDESC d = modifiedTwoPass(name, fl1, fl2, CHOICELOGDESC{});
  d.LINK[0] = FALLBACK::NONE;
  d.STORECLASSES[0] = false;
  d.WARMUP = WARMUPCOPY::SMOOTHERPLUSONE;
  return d;
}

constexpr CHAINDESC robustTwoPass(CHAINDESC d, FALLBACK fallback) {
  d.PREFILTER = true;
  d.LINK[0] = fallback;
  d.WARMUP = WARMUPCOPY::PREFILTERED;
  d.CONSOLEROWS = false;
  return d;
}

// The names of a modified three-pass driver's logs: the prefix before the
// label, the suffixes in the order the driver creates the logs, and the
// caption of the second pass's choices.
struct THREEPASSLOGS {
  const char* PREFIX;
  const char* FL1;
  const char* FL2;
  const char* SECPASS;
  const char* SECCAPTION;
  const char* FL3;
  const char* THIRDPASS;
};

// The modified three-pass driver: all classes stored, both links wide.
constexpr CHAINDESC modifiedThreePass(const char* name, const THREEPASSLOGS& L) {
  CHAINDESC d;
  d.NAME = name;
  d.PASSES = 3;
  d.LINK[0] = d.LINK[1] = FALLBACK::WIDE;
  d.STORECLASSES[0] = d.STORECLASSES[1] = d.STORECLASSES[2] = true;
  d.WARMUP = WARMUPCOPY::SMOOTHERPLUSONE;
  d.FLAGLOG[0] = pass1Flags(L.PREFIX, L.FL1);
  d.FLAGLOG[1] = pass2Flags(L.PREFIX, L.FL2);
  d.FLAGLOG[2] = pass3Flags(L.PREFIX, L.FL3);
  d.CHOICELOG[0] = {.NAME = {.PREFIX = L.PREFIX, .LABELLED = true, .SUFFIX = L.SECPASS},
                    .INDEXCAPTION = "indTP",
                    .CHOICECAPTION = L.SECCAPTION,
                    .HEADERWIDTH = 12,
                    .DATAWIDTH = 12};
  d.CHOICELOG[1] = {.NAME = {.PREFIX = L.PREFIX, .LABELLED = true, .SUFFIX = L.THIRDPASS},
                    .INDEXCAPTION = "indThP",
                    .CHOICECAPTION = "Third pass",
                    .HEADERWIDTH = 12,
                    .DATAWIDTH = 12};
  return d;
}

// The three-pass logs with the label followed directly by the suffix
// (the robust driver, the pelzor and dunvake programs).
constexpr CHAINDESC unseparatedThreePass(const char* name) {
  return modifiedThreePass(name, {.PREFIX = "Result\\",
                                  .FL1 = "fl1.txt",
                                  .FL2 = "fl2.txt",
                                  .SECPASS = "SecPass.txt",
                                  .SECCAPTION = "Sec pass",
                                  .FL3 = "fl3.txt",
                                  .THIRDPASS = "ThreePass.txt"});
}

constexpr CHAINDESC robustThreePass(CHAINDESC d) {
  d.PREFILTER = true;
  d.WARMUP = WARMUPCOPY::PREFILTERED;
  return d;
}

constexpr CHAINDESC withoutFallback(CHAINDESC d) {
  d.LINK[0] = d.LINK[1] = FALLBACK::NONE;
  d.CHOICELOG[0] = d.CHOICELOG[1] = CHOICELOGDESC{};
  return d;
}

}  // namespace detail

// The one-pass filter: workbench task code 4 and zelk's ADHAMPMOD.
inline constexpr CHAINDESC ADHAMP = [] {
  CHAINDESC d;
  d.NAME = "ADHAMP";
  d.FLAGLOG[0] = {.NAME = {.PREFIX = "Result\\", .SUFFIX = "flag1.txt"}, .FIRSTCELL = "index "};
  return d;
}();
inline constexpr const CHAINDESC& ZELK_ADHAMPMOD = ADHAMP;

// The workbench's two-pass drivers: codes 6, 5 and 7.
inline constexpr CHAINDESC ADHAMPTP =
    detail::plainTwoPass("ADHAMPTP", detail::pass1Flags("RESULT\\", "_fl1.txt"),
                         detail::pass2Flags("RESULT\\", "_fl2.txt"));
inline constexpr CHAINDESC ADHAMPMODTP = [] {
  CHAINDESC d = detail::modifiedTwoPass(
      "ADHAMPMODTP", detail::pass1Flags("RESULT\\", "_fl1.txt"),
      detail::pass2Flags("RESULT\\", "_fl2.txt"),
      {.NAME = {.PREFIX = "RESULT\\", .LABELLED = true, .SUFFIX = "_SecPass.txt"},
       .INDEXCAPTION = "indexTP",
       .CHOICECAPTION = "Sec pass",
       .HEADERWIDTH = 10,
       .DATAWIDTH = 10});
  d.CONSOLEROWS = true;
  return d;
}();
inline constexpr CHAINDESC ROBADHAMPMOD = [] {
  CHAINDESC d = detail::robustTwoPass(ADHAMPMODTP, FALLBACK::WIDE);
  d.NAME = "ROBADHAMPMOD";
  d.CHOICELOG[0].HEADERWIDTH = 12;
  return d;
}();

// The workbench's three-pass drivers: codes 8 and 9 (quessinot's is code 9's).
inline constexpr CHAINDESC ADHAMPMODTHP =
    detail::modifiedThreePass("ADHAMPMODTHP", {.PREFIX = "RESULT\\",
                                               .FL1 = "_fl1.txt",
                                               .FL2 = "_fl2.txt",
                                               .SECPASS = "_SecPass.txt",
                                               .SECCAPTION = "_Sec pass",
                                               .FL3 = "_fl3.txt",
                                               .THIRDPASS = "_ThrPass.txt"});
inline constexpr CHAINDESC ROBADHAMPMODTHP =
    detail::robustThreePass(detail::unseparatedThreePass("ROBADHAMPMODTHP"));
inline constexpr const CHAINDESC& QUESSINOT_ROBADHAMPMODTHP = ROBADHAMPMODTHP;

// The real-time programs' variants.
inline constexpr CHAINDESC LOMQUIL_ADHAMPMODTP = detail::modifiedTwoPass(
    "ADHAMPMODTP", detail::pass1Flags("Result\\", ".fl1"), detail::pass2Flags("Result\\", ".fl2"),
    {.NAME = {.PREFIX = "Result\\", .LABELLED = true, .SUFFIX = "SecPass.txt"},
     .INDEXCAPTION = "indexTP",
     .CHOICECAPTION = "Sec pass",
     .HEADERWIDTH = 10,
     .DATAWIDTH = 10});
inline constexpr CHAINDESC FENDRA_ADHAMPTP =
    detail::plainTwoPass("ADHAMPTP",
                         {.NAME = {.PREFIX = "Result\\", .SUFFIX = "flags1.txt"},
                          .FIRSTCELL = "index "},
                         {.NAME = {.PREFIX = "Result\\", .SUFFIX = "flags2.txt"},
                          .FIRSTCELL = "indTP"});
inline constexpr CHAINDESC SIVORN_ROBADHAMPMOD = detail::robustTwoPass(
    detail::modifiedTwoPass(
        "ROBADHAMPMOD", detail::pass1Flags("Result\\", "fl1.txt"),
        detail::pass2Flags("Result\\", "fl2.txt"),
        {.NAME = {.PREFIX = "Result\\", .LABELLED = true, .SUFFIX = "SecPass.txt"},
         .INDEXCAPTION = "indexTP",
         .CHOICECAPTION = "Sec pass",
         .HEADERWIDTH = 12,
         .DATAWIDTH = 10}),
    FALLBACK::NARROW);
inline constexpr CHAINDESC PELZOR_ADHAMPMODTHP = detail::unseparatedThreePass("ADHAMPMODTHP");
inline constexpr CHAINDESC DUNVAKE_ADHAMPMODTHP = detail::withoutFallback(PELZOR_ADHAMPMODTHP);

}  // namespace CHAINS

}  // namespace ADAPTIVE
