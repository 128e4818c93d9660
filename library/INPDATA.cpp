/*
 * Writes the program's settings and signals as text. The parameter routines add lines to a writer
 * the caller has opened, so the order of their calls is the order of the text. Filter settings
 * pass through filterLine, which the larger blocks reach by way of SAVETOFILEFLT or SAVETOFILEPLA.
 * The signal dumps instead take a file name, create the file and hand writeDump a small function
 * that formats one line in place. An empty file name turns a dump, or the appended ECG result,
 * into a call that does nothing.
 */
#include "library/INPDATA.h"

#include "platform/checked.h"
#include "platform/numfmt.h"

namespace INPDATA {

namespace {

using platform::fmtBool;
using platform::fmtExp;
using platform::fmtFixed;
using platform::fmtInt;
using platform::TextWriter;

// table[index] as text; an index outside the table stops with 201 naming
// the field.
template <long LO, long HI>
std::string nameOf(const MAIN::CheckedArray<std::string_view, LO, HI>& table, long index,
                   const char* what) {
  // LO and HI are deduced from the table's own type, so the test cannot drift from the table's
  // bounds when entries are added.
  if (index < LO || index > HI) platform::narrowError(index, LO, HI, what);
  return std::string(table[index]);
}

// The reals of the adaptive Hampel block: shortest fixed form, 3 decimals.
std::string fix3(double v) { return fmtFixed(v, 0, 3); }

// Just the value 1 counts as on; 2 or 255 would print OFF.
std::string onOff(std::uint8_t v) { return v == 1 ? "ON" : "OFF"; }

// The text of one filter line without its line end.
std::string filterLine(const std::string& LEADSTR, const MAIN::FILTERPARAM& FLT) {
  std::string s = LEADSTR + "Filter: " + fmtInt(FLT.FLTTYPE) + " - " +
                  nameOf(MAIN::FILTERTYPESTR, FLT.FLTTYPE, "filter type");
  // Type 0 is written without a window size, and since no case below names it, its line ends after
  // the type's name.
  if (FLT.FLTTYPE != 0) s += "; Window: " + fmtInt(FLT.SCANSZ);
  // The same two fields mean different things by type: P is printed as p, K, b or a threshold, and
  // TRIM as a trim count or, for type 19, as the threshold beside K. A new type with a parameter
  // needs a case here, or its line ends after the window size.
  switch (FLT.FLTTYPE) {
    case 5:
    case 11: s += "; Trim: " + fmtInt(FLT.TRIM); break;
    case 12: s += "; p: " + fmtExp(FLT.P); break;
    case 13:
    case 14: s += "; K: " + fmtExp(FLT.P); break;
    case 15:
    case 16: s += "; b: " + fmtExp(FLT.P); break;
    case 18: s += "; threshold: " + fmtExp(FLT.P); break;
    case 19: s += "; K: " + fmtExp(FLT.P) + "; threshold: " + fmtInt(FLT.TRIM); break;
    default: break;
  }
  return s;
}

// Labels of the class thresholds TLN01..TVHN, each followed by its number.
constexpr const char* THRESHOLD_LABELS[9] = {
    "Threshold1 for very low noise:", "Threshold2 for very low noise:",
    "Threshold1 for low noise:",      "Threshold2 for low noise:",
    "Threshold1 for middle noise: ",  "Threshold2 for middle noise: ",
    "Threshold1 for high noise1: ",   "Threshold1 for high noise2: ",
    "Threshold1 for very high noise: ",
};

// Labels of the class flags LN01..VHN2.
constexpr const char* FLAG_LABELS[10] = {
    "Flag variables: ln01=", " ln02=", " ln1=", " ln2=", " mn1=",
    " mn2=",                 " hn1=",  " hn2=", " vhn1=", " vhn2=",
};

// Labels of the switching constants, one line per noise level (two each).
constexpr const char* SWITCH_LABELS[5] = {
    "Thresholds for recognize P,T-waves in very low noise level:",
    "Thresholds for recognize P,T-waves in low noise level:",
    "Thresholds for recognize P,T-waves in middle noise level:",
    "Thresholds for recognize P,T-waves in middle-high noise level:",
    "Thresholds for recognize P,T-waves in high-veryhigh noise level:",
};

// Leads of the 30 level filters in record order (NSF01 .. IF42).
constexpr const char* LEVEL_LEADS[30] = {
    "Noise supression filter 1 in case of very low noise - ",
    "Detail preserving filter 1 in case of very low noise - ",
    "Filter with intermediate properties 1 in case of very low noise - ",
    "Noise supression filter 2 in case of very low noise - ",
    "Detail preserving filter 2 in case of very low noise - ",
    "Filter with intermediate properties 2 in case of very low noise - ",
    "Noise supression filter 1 in case of low noise - ",
    "Detail preserving filter 1 in case of low noise - ",
    "Filter with intermediate properties 1 in case of low noise - ",
    "Noise supression filter 2 in case of low noise - ",
    "Detail preserving filter 2 in case of low noise - ",
    "Filter with intermediate properties 2 in case of low noise - ",
    "Noise supression filter 1 in case of middle level noise - ",
    "Detail preserving filter 1 in case of middle level noise - ",
    "Filter with intermediate properties 1 in case of middle noise - ",
    "Noise supression filter 2 in case of middle level noise - ",
    "Detail preserving filter 2 in case of middle level noise - ",
    "Filter with intermediate properties 2 in case of middle noise - ",
    "Noise supression filter 1 in case of high level noise - ",
    "Detail preserving filter 1 in case of high level noise - ",
    "Filter with intermediate properties 1 in case of high noise - ",
    "Noise supression filter 2 in case of high level noise - ",
    "Detail preserving filter 2 in case of high level noise - ",
    "Filter with intermediate properties 2 in case of high noise - ",
    "Noise supression filter 1 in case of very high level noise - ",
    "Detail preserving filter 1 in case of very high level noise - ",
    "Filter with intermediate properties 1 in case of very high noise - ",
    "Noise supression filter 2 in case of very high level noise - ",
    "Detail preserving filter 2 in case of very high level noise - ",
    "Filter with intermediate properties 2 in case of very high noise - ",
};

// Creates S (unless S is empty) and writes the count and the lines I1..I2,
// each put by putLine(at, i), at most maxLine characters.
template <class PutLine>
void writeDump(const std::string& S, std::int16_t I1, std::int16_t I2, std::size_t maxLine,
               PutLine putLine) {
  // Returning before the writer exists means that an empty name creates no file.
  if (S.empty()) return;
  TextWriter F(S, TextWriter::Create);
  // The count comes first and includes both ends: I1 = 5 and I2 = 8 give 4. It is computed from
  // the bounds, not from lines written, so putLine must yield exactly one line for each index.
  F.writeln(fmtInt(static_cast<long long>(I2) - I1 + 1));
  // putLine returns the position just past its last character, which tells how long the line is.
  // Its text must stay within maxLine, so a dump that gains a column must raise that figure too.
  platform::writeLines(F, I1, I2, maxLine, putLine);
  F.close();
}

// The aperture dumps' line: T[i]:12:5, one blank, K[i] in shortest form.
template <class Apertures>
void writeApertureDump(const std::string& S, const MAIN::ARRAYOFSIGNAL& T, const Apertures& K,
                       std::int16_t I1, std::int16_t I2) {
  // The room covers two number fields and the blank between them. K is a template parameter
  // because the two callers pass different array types.
  writeDump(S, I1, I2, 2 * platform::fmtRoom(12) + 1, [&](char* at, long i) {
    at = platform::putFixed(at, T[i], 12, 5);
    *at++ = ' ';
    return platform::putInt(at, K[i]);
  });
}

}  // namespace

void SAVETOFILESIGFUN(TextWriter& F, std::uint8_t SIGFUN) {
  // The whole string is built before writeln runs, so a type outside the table stops here with
  // nothing of this line written.
  F.writeln("Signal function: " + fmtInt(SIGFUN) + " - " +
            nameOf(MAIN::SIGFUNSTR, SIGFUN, "signal type"));
}

void SAVETOFILEFLT(TextWriter& F, const std::string& LEADSTR, const MAIN::FILTERPARAM& FLT) {
  F.writeln(filterLine(LEADSTR, FLT));
}

void SAVETOFILEPLA(TextWriter& F, const std::string& LEADSTR, const MAIN::PLAPARAM& PLA) {
  // The prefilter's line continues the PLA head; both are built before the
  // line is written, so a bad type leaves no half line behind.
  F.writeln(LEADSTR + " " + fmtInt(PLA.PLATYPE) + " - " +
            nameOf(MAIN::PLATYPESTR, PLA.PLATYPE, "PLA type") + "; Window: " +
            fmtInt(PLA.SCANSZ) + filterLine("; Prel-", PLA.PREL));
  // The second filter gets a line of its own, written after the head line is complete. A bad type
  // in SECD therefore stops with the head line already out.
  SAVETOFILEFLT(F, "  Secd-", PLA.SECD);
  // The two detection switches are written for PLA type 0 alone; other types end after the second
  // filter.
  if (PLA.PLATYPE == 0) {
    F.writeln("  Spike detection: " + onOff(PLA.SPDET));
    F.writeln("  Edge detection: " + onOff(PLA.EDDET));
  }
}

void SAVETOFILEMULNOISEVAR(TextWriter& F, double MV) {
  F.writeln("Multiplicative noise variance: " + fmtFixed(MV, 9, 4));
}

void SAVETOFILEADNOISEVAR(TextWriter& F, double AV) {
  F.writeln("Additive noise variance: " + fmtFixed(AV, 9, 4));
}

void SAVETOFILEIMPNOISEPAR(TextWriter& F, double PS, double AS) {
  // An equality test is quiet: a NaN PS takes the long form without a trap.
  if (PS == 0.0) {
    // Without spikes the amplitude is left out and the label is the shorter one. The test is on
    // the value, not on its printed form: PS = 0.00001 shows as 0.0000 and still takes the long
    // form.
    F.writeln("Probab. of spike occ.: " + fmtFixed(PS, 7, 4));
  } else {
    F.writeln("Probability of spike occ.: " + fmtFixed(PS, 7, 4) + " with amplitude: " +
              fmtFixed(AS, 9, 4));
  }
}

void SAVETOFILEADFLT(TextWriter& F, const MAIN::ADFILTERPARAM& AFLT) {
  F.writeln("Adaptive filter:");
  // FLAG selects which filters are listed: three for 0, one for 1, none for another value. The
  // heading, the PLA block and the thresholds are written in each case.
  switch (AFLT.FLAG) {
    case 0:
      SAVETOFILEFLT(F, "  NSF: ", AFLT.NSF);
      SAVETOFILEFLT(F, "  DPF: ", AFLT.DPF);
      SAVETOFILEFLT(F, "  DPF1:", AFLT.DPF1);
      break;
    case 1: SAVETOFILEFLT(F, "FLt1:", AFLT.FLT()); break;
    default: break;
  }
  SAVETOFILEPLA(F, "  PLA: ", AFLT.PLA);
  F.writeln("  Th=" + fmtFixed(AFLT.TH, 9, 4) + "  Th1=" + fmtFixed(AFLT.TH1, 9, 4));
}

void SAVETOFILEADAPPRECG(TextWriter& F, const MAIN::ADAPRECG& ADECG) {
  F.writeln("Adaptive approximation filter for ECG:");
  F.writeln("Nmax: " + fmtInt(ADECG.NMAX) + " Nmin1: " + fmtInt(ADECG.NMIN1) +
            " Nmin2: " + fmtInt(ADECG.NMIN2));
  F.writeln("xQ: " + fmtInt(ADECG.XQ) + " xS: " + fmtInt(ADECG.XS) + " xL: " + fmtInt(ADECG.XL));
  F.writeln("R_min " + fmtFixed(ADECG.RS, 0, 4));
  // An empty line closes the block, as it does after the dynamic approximation and adaptive Hampel
  // blocks.
  F.writeln();
}

void SAVETOFILEDYNAPPROX(TextWriter& F, const MAIN::DYNAPPROXPARAM& ADAPPR) {
  F.writeln("Dynamic approximation filter:");
  SAVETOFILEFLT(F, "Filter for preprocessing signal ", ADAPPR.PRELFLT);
  F.writeln("Scan for calculation Wings: " + fmtInt(ADAPPR.SCANWINGS));
  SAVETOFILEFLT(F, "Filter for smoothing Wings ", ADAPPR.FLTWINGS);
  F.writeln("Parameter nmax: " + fmtInt(ADAPPR.NMAX));
  F.writeln("Scan size for noise evaluation: " + fmtInt(ADAPPR.SCANNOISEEVAL));
  // No separator stands between SLOW and SHIGH; the field width of 9 sets them apart. With five
  // decimals 0.5 needs seven characters, which leaves two of padding.
  F.writeln("Constants for adaptation nmin: Slow, Shigh: " + fmtFixed(ADAPPR.SLOW, 9, 5) +
            fmtFixed(ADAPPR.SHIGH, 9, 5));
  F.writeln("Range for nmin: [nlow, nhigh]: [" + fmtInt(ADAPPR.NLOW) + "  " +
            fmtInt(ADAPPR.NHIGH) + "]");
  F.writeln("Shift from nmax for noise estimation " + fmtInt(ADAPPR.NSUB));
  F.writeln();
}

void SAVETOFILEAHPARAM(TextWriter& F, const MAIN::AHPARAM& ADHAMP) {
  F.writeln("Modified Adaptive Hampel filter");
  F.writeln("Scan for Mad and Med esimations " + fmtInt(ADHAMP.NMAD));
  F.writeln("Threshold: " + fix3(ADHAMP.TH));
  std::string line;
  // The accessors count from 1 and the label tables from 0, hence c - 1. All nine pairs go on one
  // line, each label directly followed by its value.
  for (int c = 1; c <= 9; ++c) line += THRESHOLD_LABELS[c - 1] + fix3(MAIN::CLASSTHRESHOLD(ADHAMP, c));
  F.writeln(line);
  // The string is used again for the flags; without clearing it the thresholds would be repeated
  // in front of them.
  line.clear();
  for (int c = 1; c <= 10; ++c) line += FLAG_LABELS[c - 1] + fmtBool(MAIN::CLASSFLAG(ADHAMP, c));
  F.writeln(line);
  for (int level = 1; level <= 5; ++level) {
    // Each noise level owns two neighbouring constants: level 3 takes numbers 5 and 6. They are
    // written without a gap, and the three decimals show where the first ends: 0.1 and 0.25 give
    // 0.1000.250.
    F.writeln(SWITCH_LABELS[level - 1] + fix3(MAIN::SWITCHCONST(ADHAMP, 2 * level - 1)) +
              fix3(MAIN::SWITCHCONST(ADHAMP, 2 * level)));
  }
  // The labels must stay in the order LEVELFILTER counts in, six to a noise level. k = 13 takes
  // LEVEL_LEADS[12], the first label for middle noise. Swapping labels would misname filters
  // without an error.
  for (int k = 1; k <= 30; ++k) SAVETOFILEFLT(F, LEVEL_LEADS[k - 1], MAIN::LEVELFILTER(ADHAMP, k));
  SAVETOFILEFLT(F, "Filter for processing Res (abs(xi-medi)) sig - ", ADHAMP.PRF);
  SAVETOFILEFLT(F, "Filter for processing Mad - ", ADHAMP.PRF2);
  F.writeln();
}

void SAVETOFILENUMOFR(TextWriter& F, std::int16_t NUMOFR) {
  F.writeln("Number of realizations: " + fmtInt(NUMOFR));
}

void SAVETOFILELSIGNAL(TextWriter& F, std::int16_t LSIGNAL) {
  F.writeln("Signal length: " + fmtInt(LSIGNAL));
}

void SAVETOFILEECGR_N(const std::string& FN, double R_IN_OUT, std::int16_t NAD) {
  if (FN.empty()) return;
  bool created = false;
  // Repeated calls with one name collect their results in one file, a line each. Whether the file
  // is new makes no difference, since no heading is written, so `created` goes unread.
  TextWriter F = TextWriter::appendOrCreate(FN, created);
  F.writeln(fmtFixed(R_IN_OUT, 0, 4) + " nad= " + fmtInt(NAD));
  F.close();
}

void SAVESIGNAL(const std::string& S, const MAIN::ARRAYOFSIGNAL& T, const MAIN::ARRAYOFSIGNAL& X,
                std::int16_t I1, std::int16_t I2) {
  // Time and sample share one format, 12 wide with 5 decimals. The room is two such fields and one
  // blank.
  writeDump(S, I1, I2, 2 * platform::fmtRoom(12) + 1, [&](char* at, long i) {
    at = platform::putFixed(at, T[i], 12, 5);
    *at++ = ' ';
    return platform::putFixed(at, X[i], 12, 5);
  });
}

void SAVEFLAGSSIGNAL(const std::string& S, const MAIN::ARRAYOFFLAGS& FL, std::int16_t I1,
                     std::int16_t I2) {
  // Eleven fields, the index and ten flags, need ten blanks between them, which gives the 11 and
  // the 10 in the room. Both change with the number of flags.
  writeDump(S, I1, I2, 11 * platform::fmtRoom(6) + 10, [&](char* at, long i) {
    const MAIN::NOISELEVELS& flags = FL[i];
    at = platform::putInt(at, i, 6);
    // The blank goes before each flag, so the line ends without one. Flags are counted from 1.
    for (int k = 1; k <= 10; ++k) {
      *at++ = ' ';
      at = platform::putBool(at, flags[k], 6);
    }
    return at;
  });
}

void SAVEAPPROXAPERT(const std::string& S, const MAIN::ARRAYOFSIGNAL& T,
                     const MAIN::ARRAYOFAPERT& K, std::int16_t I1, std::int16_t I2) {
  // Both aperture dumps share one line format, so a change to writeApertureDump alters the two
  // kinds of file together.
  writeApertureDump(S, T, K, I1, I2);
}

void SAVEINTAPPROXAPERT(const std::string& S, const MAIN::ARRAYOFSIGNAL& T,
                        const MAIN::ARRAYOFINT& K, std::int16_t I1, std::int16_t I2) {
  writeApertureDump(S, T, K, I1, I2);
}

}  // namespace INPDATA
