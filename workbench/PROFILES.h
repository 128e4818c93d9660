// The task profiles and the pieces of profiles that several programs share:
// the bindings of the task arrays to the adaptive Hampel drivers, the dump
// lists, and the profiles of task codes 0 to 3.
#pragma once
#include <array>
#include <cstddef>

#include "workbench/PROFILE.h"

namespace WORKBENCH {

// Dump lists are joined from shared pieces at compile time, so that a list
// that two programs share, or that differs in one name, is written once.
template <std::size_t... N>
constexpr std::array<DUMP, (N + ...)> JOINDUMPS(const std::array<DUMP, N>&... parts) {
  std::array<DUMP, (N + ...)> all{};
  std::size_t at = 0;
  auto append = [&](const auto& part) {
    for (const DUMP& d : part) all[at++] = d;
  };
  (append(parts), ...);
  return all;
}

namespace PROFILES {

// The drivers' parameters bound to task arrays: one pass (code 4), two
// passes without and with stored pass-1 classes (codes 6 and 5), the robust
// two-pass drivers whose raw buffer is SIG (code 7) or SIGPR (sivorn), three
// passes (code 8) and the robust three-pass driver (code 9; raw SIGPR).
extern const CHAINBINDING ONEPASS;
extern const CHAINBINDING TWOPASS;
extern const CHAINBINDING TWOPASSCLASSES;
extern const CHAINBINDING TWOPASSROBUSTRAWSIG;
extern const CHAINBINDING TWOPASSROBUSTRAWSIGPR;
extern const CHAINBINDING THREEPASS;
extern const CHAINBINDING THREEPASSROBUST;

// Dumps of the one-pass filter's series (".sig" .. ".thf").
inline constexpr std::array<DUMP, 5> ONEPASSSERIES{{{WORKARRAY::SIG, ".sig"},
                                                    {WORKARRAY::Z, ".xm"},
                                                    {WORKARRAY::Z1, ".xmf"},
                                                    {WORKARRAY::YN, ".th"},
                                                    {WORKARRAY::YD, ".thf"}}};

// Dumps of the two-pass drivers after the input buffers, ".sg2" to ".pre".
inline constexpr std::array<DUMP, 10> TWOPASSSERIES{{{WORKARRAY::SIG2, ".sg2"},
                                                     {WORKARRAY::YRESI, ".m"},
                                                     {WORKARRAY::Z, ".mf"},
                                                     {WORKARRAY::YRES2I, ".m2"},
                                                     {WORKARRAY::Z1, ".m2f"},
                                                     {WORKARRAY::THI, ".t"},
                                                     {WORKARRAY::TH2I, ".t2"},
                                                     {WORKARRAY::YD, ".tf"},
                                                     {WORKARRAY::YN, ".t2f"},
                                                     {WORKARRAY::YPREL, ".pre"}}};

// Dumps of the three-pass drivers after the raw buffer, ".sg1" to ".fl3".
inline constexpr std::array<DUMP, 20> THREEPASSSERIES{{{WORKARRAY::SIG, ".sg1"},
                                                       {WORKARRAY::SIG2, ".sg2"},
                                                       {WORKARRAY::SIG3, ".sg3"},
                                                       {WORKARRAY::YRESI, ".m"},
                                                       {WORKARRAY::YRESFI, ".mf"},
                                                       {WORKARRAY::YRES2I, ".m2"},
                                                       {WORKARRAY::Z, ".m2f"},
                                                       {WORKARRAY::YRES3I, ".m3"},
                                                       {WORKARRAY::Z1, ".m3f"},
                                                       {WORKARRAY::THI, ".t"},
                                                       {WORKARRAY::TH2I, ".t2"},
                                                       {WORKARRAY::TH3I, ".t3"},
                                                       {WORKARRAY::THFI, ".tf"},
                                                       {WORKARRAY::YD, ".t2f"},
                                                       {WORKARRAY::YN, ".t3f"},
                                                       {WORKARRAY::YPREL, ".pr1"},
                                                       {WORKARRAY::YPREL2, ".pr2"},
                                                       {WORKARRAY::FLAGS, ".fl1"},
                                                       {WORKARRAY::FLAGS2, ".fl2"},
                                                       {WORKARRAY::FLAGS3, ".fl3"}}};

inline constexpr std::array<DUMP, 1> SG1{{{WORKARRAY::SIG, ".sg1"}}};
inline constexpr std::array<DUMP, 1> SGF{{{WORKARRAY::SIGPR, ".sgf"}}};

// The aperture dumps of a driver's passes under their fixed names.
constexpr std::array<DUMP, 1> APERTURES(const char* K) { return {{{WORKARRAY::K, K}}}; }
constexpr std::array<DUMP, 2> APERTURES(const char* K, const char* K2) {
  return {{{WORKARRAY::K, K}, {WORKARRAY::K2, K2}}};
}
constexpr std::array<DUMP, 3> APERTURES(const char* K, const char* K2, const char* K3) {
  return {{{WORKARRAY::K, K}, {WORKARRAY::K2, K2}, {WORKARRAY::K3, K3}}};
}

inline constexpr std::array<DUMP, 1> FLAGDUMP{{{WORKARRAY::FLAGS, ".fl"}}};

// The modified and the plain two-pass filter's dumps (workbench codes 5 and
// 6, the lomquil and fendra programs).
inline constexpr auto MODIFIEDTWOPASSDUMPS = JOINDUMPS(
    SG1, TWOPASSSERIES, FLAGDUMP, APERTURES("RESULT\\AHMWin1.int", "RESULT\\AHMWinAlt.int"));
inline constexpr auto TWOPASSDUMPS =
    JOINDUMPS(SG1, TWOPASSSERIES, APERTURES("RESULT\\AHTPWind1.int", "RESULT\\AHTPWind2.int"));

// The edge margin of an adaptive Hampel task, written as its terms, e.g.
// 2 M + PRELFLT.SCANSZ - 3 as {.TIMESM = 2, .TIMESPRELFLT = 1, .PLUS = -3}.
constexpr EDGEMARGIN HAMPELMARGIN(HAMPELTERMS TERMS) {
  return {.RULE = MARGINRULE::HAMPEL, .HAMPEL = TERMS};
}

// An adaptive Hampel driver's profile: HAMPELCHAIN, or PREFILTEREDCHAIN when
// the task's FLT filters the input first.
constexpr TASKPROFILE CHAINPROFILE(const ADAPTIVE::CHAINDESC* chain, const CHAINBINDING& binding,
                                   EDGEMARGIN width, std::span<const DUMP> dumps,
                                   bool protocolPrelflt = false,
                                   ALGORITHM algo = ALGORITHM::HAMPELCHAIN) {
  TASKPROFILE p;
  p.ALGO = algo;
  p.WIDTH = width;
  p.CHAIN = chain;
  p.BINDING = &binding;
  p.PROTOCOLPRELFLT = protocolPrelflt;
  p.DUMPS = dumps;
  return p;
}

// Task code 0: the filter-list line's window filter.
extern const TASKPROFILE WINDOWFILTER;
// Task code 1 by its edge margin rule and the name of its aperture dump.
extern const TASKPROFILE PLAMARGINDPF1;
extern const TASKPROFILE PLAMARGINNSF;
extern const TASKPROFILE PLAMARGINNSFADZAPERT;
// Task code 2 with the workbench's dump order (also zelk's), and with the
// other real-time programs' order, "FirstPass.yf1" fourth.
extern const TASKPROFILE DYNAPPROXWORKBENCHORDER;
extern const TASKPROFILE DYNAPPROXREALTIMEORDER;
// Task code 3.
extern const TASKPROFILE ECGAPPROX;

}  // namespace PROFILES

}  // namespace WORKBENCH
