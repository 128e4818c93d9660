// Protocol line writers and dump writers: exact text read back from the file.
#include <gtest/gtest.h>

#include "tests/filter_fixture.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "library/INPDATA.h"
#include "library/MAIN.h"
#include "platform/numfmt.h"
#include "platform/rterror.h"
#include "platform/textfile.h"
#include "testfiles.h"

namespace {

using platform::TextWriter;
using testfiles::crlf;



// Both inner filters and the window of 9 are fixed, so the expected PLA texts share "Window: 9",
// "Med; Window: 5" and "Lin; Window: 3", and a case varies just the type and the two detection
// settings. Those three are narrowed to one unsigned byte: a value outside 0..255 would wrap
// before the writer sees it.
MAIN::PLAPARAM pla(int type, int spdet, int eddet) {
  MAIN::PLAPARAM p;
  p.PLATYPE = static_cast<std::uint8_t>(type);
  p.SPDET = static_cast<std::uint8_t>(spdet);
  p.EDDET = static_cast<std::uint8_t>(eddet);
  p.SCANSZ = 9;
  p.PREL = makeFilter(2, 5);
  p.SECD = makeFilter(1, 3);
  return p;
}

// Gives the three filters different types, so a swapped line shows in the text. FLAG picks what is
// printed: 0 gives the NSF, DPF and DPF1 lines, 1 gives a single FLt1 line holding DPF (type 3,
// window 5), and 2 gives no filter line at all. The PLA lines and both thresholds follow in all
// three cases. DPF1 carries a trim of 2 that its type does not print.
MAIN::ADFILTERPARAM adaptive(int flag) {
  MAIN::ADFILTERPARAM a;
  a.PLA = pla(1, 0, 0);
  a.TH = 1.5;
  a.TH1 = -0.25;
  a.FLAG = static_cast<std::uint8_t>(flag);
  a.NSF = makeFilter(2, 9);
  a.DPF = makeFilter(3, 5);
  a.DPF1 = makeFilter(6, 3, 2);
  return a;
}

// One row of the table: a writer call and the exact bytes it must leave in the file. The name
// becomes part of the test's name, so it must be unique and hold nothing but letters, digits and
// underscores.
struct WriterCase {
  const char* name;
  std::function<void(TextWriter&)> write;
  std::string expected;
};

// GoogleTest finds this through the argument's namespace and uses it when it prints a parameter.
// Without it the listing would show the raw bytes of the struct.
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class ProtocolLine : public ::testing::TestWithParam<WriterCase> {};

// The file is closed before it is read back, so the comparison sees the finished text. It compares
// the whole file, so a missing line end or a stray blank fails too.
TEST_P(ProtocolLine, ExactText) {
  const WriterCase& c = GetParam();
  testfiles::ScratchDir dir;
  const std::string path = dir.path("Prot.txt");
  TextWriter F(path, TextWriter::Create);
  c.write(F);
  F.close();
  EXPECT_EQ(testfiles::readAll(path), c.expected);
}

// Numbers sit in fixed-width fields that grow when the value needs more room: 0.01 is padded on
// the left to "   0.0100", while 123456.5 comes out in full as "123456.5000". The filter rows show
// that type decides which parameters are printed: type 2 drops the trim and P it is given, type 5
// adds the trim, and type 12 adds P with 16 decimals and a three-digit exponent.
const WriterCase PROTOCOL_CASES[] = {
    {"SignalFunctionTest", [](TextWriter& F) { INPDATA::SAVETOFILESIGFUN(F, 5); },
     crlf({"Signal function: 5 - Test"})},
    {"SignalFunctionFile", [](TextWriter& F) { INPDATA::SAVETOFILESIGFUN(F, 6); },
     crlf({"Signal function: 6 - Load from file"})},
    {"MultiplicativeVariance", [](TextWriter& F) { INPDATA::SAVETOFILEMULNOISEVAR(F, 0.01); },
     crlf({"Multiplicative noise variance:    0.0100"})},
    {"AdditiveVarianceWide", [](TextWriter& F) { INPDATA::SAVETOFILEADNOISEVAR(F, 123456.5); },
     crlf({"Additive noise variance: 123456.5000"})},
    {"NoSpikes",
     [](TextWriter& F) {
       // The case writes the heading itself, because the writer continues an open line and does
       // not say which spikes it describes. With probability 0 the short wording is used and the
       // amplitude 5.0 is left out.
       F.write("Positive/negative spikes: ");
       INPDATA::SAVETOFILEIMPNOISEPAR(F, 0.0, 5.0);
     },
     crlf({"Positive/negative spikes: Probab. of spike occ.:  0.0000"})},
    {"Spikes",
     [](TextWriter& F) {
       // A probability other than 0 selects the longer wording and adds the amplitude, whose minus
       // sign must be kept.
       F.write("Positive/negative spikes: ");
       INPDATA::SAVETOFILEIMPNOISEPAR(F, 0.05, -2.0);
     },
     crlf({"Positive/negative spikes: Probability of spike occ.:  0.0500 with amplitude:   "
           "-2.0000"})},
    {"Realizations", [](TextWriter& F) { INPDATA::SAVETOFILENUMOFR(F, 100); },
     crlf({"Number of realizations: 100"})},
    {"Length", [](TextWriter& F) { INPDATA::SAVETOFILELSIGNAL(F, -5); },
     crlf({"Signal length: -5"})},
    {"FilterNil", [](TextWriter& F) { INPDATA::SAVETOFILEFLT(F, " ", makeFilter(0, 7, 3, 2.0)); },
     crlf({" Filter: 0 - Nil"})},
    {"FilterMed", [](TextWriter& F) { INPDATA::SAVETOFILEFLT(F, " ", makeFilter(2, 5, 3, 2.0)); },
     crlf({" Filter: 2 - Med; Window: 5"})},
    {"FilterTrimmed", [](TextWriter& F) { INPDATA::SAVETOFILEFLT(F, "", makeFilter(5, 9, 2)); },
     crlf({"Filter: 5 - A-tr; Window: 9; Trim: 2"})},
    {"FilterCwmWindowOnly", [](TextWriter& F) { INPDATA::SAVETOFILEFLT(F, "", makeFilter(6, 7, 3)); },
     crlf({"Filter: 6 - CWM; Window: 7"})},
    {"FilterFah", [](TextWriter& F) { INPDATA::SAVETOFILEFLT(F, "", makeFilter(11, 5, 1)); },
     crlf({"Filter: 11 - FAH; Window: 5; Trim: 1"})},
    {"FilterSgWindowOnly", [](TextWriter& F) { INPDATA::SAVETOFILEFLT(F, "", makeFilter(17, 11, 4, 1.0)); },
     crlf({"Filter: 17 - SG; Window: 11"})},
    {"FilterFosh", [](TextWriter& F) { INPDATA::SAVETOFILEFLT(F, "", makeFilter(12, 5, 0, 0.5)); },
     crlf({"Filter: 12 - FOSH; Window: 5; p:  5.0000000000000000E-001"})},
    {"FilterMyriad", [](TextWriter& F) { INPDATA::SAVETOFILEFLT(F, "", makeFilter(14, 5, 0, 0.1)); },
     crlf({"Filter: 14 - MYR2; Window: 5; K:  1.0000000000000001E-001"})},
    {"FilterAdaptiveMyriad", [](TextWriter& F) { INPDATA::SAVETOFILEFLT(F, "", makeFilter(15, 5, 0, -2.5)); },
     crlf({"Filter: 15 - AdMyr1; Window: 5; b: -2.5000000000000000E+000"})},
    {"FilterHampel",
     [](TextWriter& F) {
       // The label goes in front of the filter text unchanged, so its spelling must match the
       // expected string. Type 18 prints P as the threshold; type 19 in the next case prints P as
       // K and takes its threshold from the trim value.
       INPDATA::SAVETOFILEFLT(F, "Noise supression filter 1 in case of very low noise - ",
                              makeFilter(18, 7, 0, 3.0));
     },
     crlf({"Noise supression filter 1 in case of very low noise - Filter: 18 - Ham; Window: 7; "
           "threshold:  3.0000000000000000E+000"})},
    {"FilterHampelMyriad", [](TextWriter& F) { INPDATA::SAVETOFILEFLT(F, "", makeFilter(19, 9, 3, 0.5)); },
     crlf({"Filter: 19 - HamMyr; Window: 9; K:  5.0000000000000000E-001; threshold: 3"})},
    {"PlaTypeZeroWithDetection",
     [](TextWriter& F) { INPDATA::SAVETOFILEPLA(F, "  PLA: ", pla(0, 1, 2)); },
     crlf({"  PLA:  0 - Z-par; Window: 9; Prel-Filter: 2 - Med; Window: 5",
           "  Secd-Filter: 1 - Lin; Window: 3", "  Spike detection: ON",
           "  Edge detection: OFF"})},
    {"PlaTypeOneNoDetectionLines",
     [](TextWriter& F) { INPDATA::SAVETOFILEPLA(F, "X", pla(1, 1, 1)); },
     crlf({"X 1 - +/- Z-par; Window: 9; Prel-Filter: 2 - Med; Window: 5",
           "  Secd-Filter: 1 - Lin; Window: 3"})},
    {"AdaptiveFlagZero", [](TextWriter& F) { INPDATA::SAVETOFILEADFLT(F, adaptive(0)); },
     crlf({"Adaptive filter:", "  NSF: Filter: 2 - Med; Window: 9",
           "  DPF: Filter: 3 - Wil; Window: 5", "  DPF1:Filter: 6 - CWM; Window: 3",
           "  PLA:  1 - +/- Z-par; Window: 9; Prel-Filter: 2 - Med; Window: 5",
           "  Secd-Filter: 1 - Lin; Window: 3", "  Th=   1.5000  Th1=  -0.2500"})},
    {"AdaptiveFlagOne", [](TextWriter& F) { INPDATA::SAVETOFILEADFLT(F, adaptive(1)); },
     crlf({"Adaptive filter:", "FLt1:Filter: 3 - Wil; Window: 5",
           "  PLA:  1 - +/- Z-par; Window: 9; Prel-Filter: 2 - Med; Window: 5",
           "  Secd-Filter: 1 - Lin; Window: 3", "  Th=   1.5000  Th1=  -0.2500"})},
    {"AdaptiveOtherFlag", [](TextWriter& F) { INPDATA::SAVETOFILEADFLT(F, adaptive(2)); },
     crlf({"Adaptive filter:",
           "  PLA:  1 - +/- Z-par; Window: 9; Prel-Filter: 2 - Med; Window: 5",
           "  Secd-Filter: 1 - Lin; Window: 3", "  Th=   1.5000  Th1=  -0.2500"})},
    {"EcgApproximation",
     [](TextWriter& F) {
       // All seven fields get different values, so two swapped fields would change the text. The
       // empty last entry of the expected list stands for a blank line that closes the block.
       MAIN::ADAPRECG e;
       e.NMAX = 10;
       e.NMIN1 = 2;
       e.NMIN2 = 6;
       e.XQ = 100;
       e.XS = 130;
       e.XL = -250;
       e.RS = 0.5;
       INPDATA::SAVETOFILEADAPPRECG(F, e);
     },
     crlf({"Adaptive approximation filter for ECG:", "Nmax: 10 Nmin1: 2 Nmin2: 6",
           "xQ: 100 xS: 130 xL: -250", "R_min 0.5000", ""})},
    {"DynamicApproximation",
     [](TextWriter& F) {
       // The writer's order is not the order of the assignments: NSUB comes last, after the range
       // built from NLOW and NHIGH, so the 4 follows "[2  12]". The block ends with a blank line.
       MAIN::DYNAPPROXPARAM d;
       d.PRELFLT = makeFilter(2, 5);
       d.PRELFLT2 = makeFilter(1, 99);  // not written
       d.SCANWINGS = 7;
       d.FLTWINGS = makeFilter(1, 3);
       d.NMAX = 20;
       d.SCANNOISEEVAL = 15;
       d.SLOW = 0.5;
       d.SHIGH = -1.25;
       d.NSUB = 4;
       d.NLOW = 2;
       d.NHIGH = 12;
       INPDATA::SAVETOFILEDYNAPPROX(F, d);
     },
     crlf({"Dynamic approximation filter:",
           "Filter for preprocessing signal Filter: 2 - Med; Window: 5",
           "Scan for calculation Wings: 7", "Filter for smoothing Wings Filter: 1 - Lin; Window: 3",
           "Parameter nmax: 20", "Scan size for noise evaluation: 15",
           "Constants for adaptation nmin: Slow, Shigh:   0.50000 -1.25000",
           "Range for nmin: [nlow, nhigh]: [2  12]", "Shift from nmax for noise estimation 4",
           ""})},
};

// The table must be defined above this point, since ValuesIn reads it here. The tests get names
// such as Writers/ProtocolLine.ExactText/NoSpikes; the prefix keeps this suite apart from the
// plain ProtocolLine tests below, which use another fixture class and could not share one suite
// with it.
INSTANTIATE_TEST_SUITE_P(Writers, ProtocolLine, ::testing::ValuesIn(PROTOCOL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// NaN compares unequal to 0, so it must take the long wording, "Probability" and not "Probab.".
// The test pins the start of the line and leaves open how the number itself is printed.
TEST(ProtocolLine, LongSpikeFormForNotANumber) {
  testfiles::ScratchDir dir;
  const std::string path = dir.path("Prot.txt");
  TextWriter F(path, TextWriter::Create);
  INPDATA::SAVETOFILEIMPNOISEPAR(F, std::numeric_limits<double>::quiet_NaN(), 1.0);
  F.close();
  // With a start position of 0, rfind can match at the first character or not at all, which makes
  // this a starts-with check.
  EXPECT_EQ(testfiles::readAll(path).rfind("Probability of spike occ.: ", 0), 0u);
}

// An index outside a name table stops with 201 and leaves no half line.
TEST(ProtocolLine, NameOutsideTableStopsWith201) {
  // The values lie just past the tables' ends where possible: signal function 7 after the last
  // name 6, filter types 20 and -1 around 0..19, PLA type 2 after 1. The last case hides the bad
  // type in an inner filter, after the PLA type itself has been accepted.
  const std::function<void(TextWriter&)> faults[] = {
      [](TextWriter& F) { INPDATA::SAVETOFILESIGFUN(F, 7); },
      [](TextWriter& F) { INPDATA::SAVETOFILEFLT(F, " ", makeFilter(20, 5)); },
      [](TextWriter& F) { INPDATA::SAVETOFILEFLT(F, " ", makeFilter(-1, 5)); },
      [](TextWriter& F) { INPDATA::SAVETOFILEPLA(F, " ", pla(2, 0, 0)); },
      [](TextWriter& F) {
        // pla() sets a valid inner filter, so the type is overwritten afterwards.
        MAIN::PLAPARAM p = pla(0, 0, 0);
        p.PREL.FLTTYPE = 25;
        INPDATA::SAVETOFILEPLA(F, " ", p);
      },
  };
  testfiles::ScratchDir dir;
  const std::string path = dir.path("Prot.txt");
  for (const auto& fault : faults) {
    // The rounds share one path. Opening with Create starts the file anew, so text from one fault
    // cannot be mistaken for text of the next.
    TextWriter F(path, TextWriter::Create);
    try {
      fault(F);
      ADD_FAILURE() << "no error";
    } catch (const platform::RunError& e) {
      EXPECT_EQ(e.code, 201);
    }
    F.close();
    EXPECT_EQ(testfiles::readAll(path), "");
  }
}

// A pass record with a distinct value in every field.
MAIN::AHPARAM hampelRecord() {
  // Windows follow k % 7 + 3, so they run from 3 to 9 and neighbouring entries differ: k = 6 gives
  // 9, k = 7 gives 3. Entries whose number is a multiple of 3 are type 2, the others type 1. An
  // entry printed in its neighbour's place therefore shows.
  MAIN::AHPARAM a;
  for (int k = 1; k <= 30; ++k) MAIN::LEVELFILTER(a, k) = makeFilter(k % 3 == 0 ? 2 : 1, k % 7 + 3);
  // Must come after the loop, which would otherwise overwrite it with type 1 and window 4. Type 18
  // brings a P value into the block.
  MAIN::LEVELFILTER(a, 1) = makeFilter(18, 7, 0, 3.0);
  a.PRF = makeFilter(2, 5);
  a.PRF2 = makeFilter(5, 7, 1);
  a.NMAD = 11;
  a.TH = -0.1;
  for (int c = 1; c <= 9; ++c) MAIN::CLASSTHRESHOLD(a, c) = 0.5 * c;
  // Replaces the 0.5 from the loop, so the thresholds start 2.5, 1.0, 1.5 and do not ascend. That
  // is enough for a writer that prints them in order, but not a sensible input for the filter
  // pass.
  MAIN::CLASSTHRESHOLD(a, 1) = 2.5;
  a.LN1 = true;
  a.VHN2 = true;
  // Runs from -0.75 to 1.5 and is 0 at c = 4, so negative, zero and positive values all pass
  // through the number format.
  for (int c = 1; c <= 10; ++c) MAIN::SWITCHCONST(a, c) = 0.25 * c - 1.0;
  return a;
}

// The whole block against a hand-written copy; stored with LF line ends.
TEST(ProtocolBlock, AdaptiveHampelBlock) {
  testfiles::ScratchDir dir;
  const std::string path = dir.path("Prot.txt");
  TextWriter F(path, TextWriter::Create);
  INPDATA::SAVETOFILEAHPARAM(F, hampelRecord());
  F.close();
  std::string text = testfiles::readAll(path);
  std::string lf;
  int lines = 0;
  // Turns CRLF into LF while checking it. The CR has already been copied when its LF arrives, so
  // the LF overwrites it through back(). The assertion guarantees that there is such a character,
  // and a CR without an LF stays in the text and fails the comparison.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
      lf.back() = '\n';
      ++lines;
    } else {
      lf.push_back(text[i]);
    }
  }
  EXPECT_EQ(lines, 43);
  EXPECT_EQ(lf, testfiles::readAll(std::string(KELVORIN_TEST_DATA) + "/protocol-ahparam.txt"));
}

// Dumps, each written into a fresh folder and read back whole.
class Dump : public ::testing::Test {
 protected:
  // Must stay the first member: name is built from it, and members are initialized in the order of
  // their declaration.
  testfiles::ScratchDir dir;
  // On the heap because the arrays take indices up to 27000, which is at least 216,000 bytes of
  // doubles each. Tests that dump elements they did not set expect 0.00000 from them.
  std::unique_ptr<MAIN::ARRAYOFSIGNAL> t = std::make_unique<MAIN::ARRAYOFSIGNAL>();
  std::unique_ptr<MAIN::ARRAYOFSIGNAL> x = std::make_unique<MAIN::ARRAYOFSIGNAL>();
  const std::string name = dir.path("task.x");
};

// Both -0.0 and -0.000004 must come out as "-0.00000": rounding to five decimals does not drop the
// sign.
TEST_F(Dump, SignalDumpFields) {
  const double tv[] = {1, 2, 3, 4, 5};
  const double xv[] = {0.5, -1.25, 2, -0.0, -0.000004};
  for (int i = 1; i <= 5; ++i) {
    (*t)[i] = tv[i - 1];
    (*x)[i] = xv[i - 1];
  }
  INPDATA::SAVESIGNAL(name, *t, *x, 1, 5);
  EXPECT_EQ(testfiles::readAll(name),
            crlf({"5", "     1.00000      0.50000", "     2.00000     -1.25000",
                  "     3.00000      2.00000", "     4.00000     -0.00000",
                  "     5.00000     -0.00000"}));
}

// 1234567.50000 needs 13 characters and -9876543.25000 needs 14, more than the usual 12. The field
// grows, and the blank between the columns remains.
TEST_F(Dump, WideValuesWidenTheirField) {
  (*t)[1] = 1.0;
  (*x)[1] = 1234567.5;
  (*t)[2] = -9876543.25;
  (*x)[2] = 0.0;
  INPDATA::SAVESIGNAL(name, *t, *x, 1, 2);
  EXPECT_EQ(testfiles::readAll(name),
            crlf({"2", "     1.00000 1234567.50000", "-9876543.25000      0.00000"}));
}

// The first line is last - first + 1, not limited to 0: the range 3..4 gives 2, and 5..3 gives -1
// with no sample lines after it.
TEST_F(Dump, PartialRangeAndEmptyRange) {
  for (int i = 1; i <= 4; ++i) (*t)[i] = (*x)[i] = i;
  INPDATA::SAVESIGNAL(name, *t, *x, 3, 4);
  EXPECT_EQ(testfiles::readAll(name), crlf({"2", "     3.00000      3.00000",
                                            "     4.00000      4.00000"}));
  INPDATA::SAVESIGNAL(name, *t, *x, 5, 3);
  EXPECT_EQ(testfiles::readAll(name), crlf({"-1"})) << "created anew, count only";
}

// The flags set are the first of row 7 and the last of row 8, so a row shifted by one column shows
// at either end.
TEST_F(Dump, FlagDumpLinesAre76Characters) {
  auto fl = std::make_unique<MAIN::ARRAYOFFLAGS>();
  (*fl)[7][1] = true;
  (*fl)[8][10] = true;
  INPDATA::SAVEFLAGSSIGNAL(name, *fl, 7, 8);
  // One blank, then the flag right-aligned in 6 columns.
  const std::string f = "  FALSE";
  const std::string line7 = "     7   TRUE" + f + f + f + f + f + f + f + f + f;
  const std::string line8 = "     8" + f + f + f + f + f + f + f + f + f + "   TRUE";
  // Guards the hand-built text: 6 columns for the index plus ten flags of 7 make 76.
  ASSERT_EQ(line7.size(), 76u);
  EXPECT_EQ(testfiles::readAll(name), crlf({"2", line7, line8}));
}

// 255 and 32767 are the largest values of an unsigned byte and a signed 16-bit integer. They must
// appear as plain decimal numbers after one blank, not as a character or a negative value.
TEST_F(Dump, ApertureDumps) {
  auto k = std::make_unique<MAIN::ARRAYOFAPERT>();
  auto ki = std::make_unique<MAIN::ARRAYOFINT>();
  (*t)[12] = 12.0;
  (*k)[12] = 9;
  (*t)[13] = 13.5;
  (*k)[13] = 255;
  (*ki)[12] = -3;
  (*ki)[13] = 32767;
  INPDATA::SAVEAPPROXAPERT(name, *t, *k, 12, 13);
  EXPECT_EQ(testfiles::readAll(name), crlf({"2", "    12.00000 9", "    13.50000 255"}));
  INPDATA::SAVEINTAPPROXAPERT(name, *t, *ki, 12, 13);
  EXPECT_EQ(testfiles::readAll(name), crlf({"2", "    12.00000 -3", "    13.50000 32767"}));
}

TEST_F(Dump, EmptyNameWritesNothing) {
  auto fl = std::make_unique<MAIN::ARRAYOFFLAGS>();
  auto k = std::make_unique<MAIN::ARRAYOFAPERT>();
  auto ki = std::make_unique<MAIN::ARRAYOFINT>();
  INPDATA::SAVESIGNAL("", *t, *x, 1, 3);
  INPDATA::SAVEFLAGSSIGNAL("", *fl, 1, 3);
  INPDATA::SAVEAPPROXAPERT("", *t, *k, 1, 3);
  INPDATA::SAVEINTAPPROXAPERT("", *t, *ki, 1, 3);
  EXPECT_TRUE(std::filesystem::is_empty(dir.dir()));
}

// The old file has 45 bytes and the new dump 30, so a writer that did not truncate would leave a
// visible tail.
TEST_F(Dump, ReplacesEarlierFile) {
  testfiles::writeAll(name, "old content that is longer than the dump\r\n2\r\n");
  INPDATA::SAVESIGNAL(name, *t, *x, 1, 1);
  EXPECT_EQ(testfiles::readAll(name), crlf({"1", "     0.00000      0.00000"}));
}

// The count is written before the samples, so the file says 3 although just 26999 and 27000 could
// be written before index 27001 stopped the dump.
TEST_F(Dump, IndexOutsideStopsWith201KeepingCompleteLines) {
  try {
    INPDATA::SAVESIGNAL(name, *t, *x, 26999, 27001);
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.code, 201);
  }
  EXPECT_EQ(testfiles::readAll(name), crlf({"3", "     0.00000      0.00000",
                                            "     0.00000      0.00000"}));
}

// The writer does not create folders; opening the file fails with code 3.
TEST_F(Dump, MissingFolderStopsWith3) {
  try {
    INPDATA::SAVESIGNAL(dir.path("no-such-folder/task.x"), *t, *x, 1, 1);
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.code, 3);
  }
}

}  // namespace
