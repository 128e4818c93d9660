#include "workbench/MAINBODY.h"

#include <cstdint>

#include "platform/console.h"
#include "platform/numfmt.h"
#include "platform/program.h"
#include "platform/rterror.h"
#include "workbench/STATTASK.h"

namespace WORKBENCH {

namespace con = platform::console;
using MAIN::FILTERPARAM;

namespace {

constexpr const char* USAGE = "Louding for reading data from file: kelvorin <file.dat>";
constexpr const char* PARAMFILE = "filters.txt";
constexpr const char* ENDLABEL = "END-----";
constexpr const char* LABELWIDTH = "a task label takes exactly 8 characters, blanks included";

// The noise parameters and the number of realizations typed at the prompt.
struct NOISEINPUT {
  double AV1 = 0, MV1 = 0, PSP1 = 0, A1 = 0;
  std::int16_t NR = 0;
};

// The signal file's length, from the ECG line; outside 1..27000: 201.
std::int16_t fileSignalLength(const MAIN::SIGECGPARAM& ECG, int line) {
  // Called only for signal type 6, so a length outside the range in the ECG line does not stop a
  // run with another type here.
  if (ECG.SIGLENGTH < MAIN::MINSIGNAL || ECG.SIGLENGTH > MAIN::MAXSIGNAL)
    platform::fail(platform::E_RANGE,
                   "ECG signal length " + std::to_string(ECG.SIGLENGTH) + " outside " +
                       std::to_string(MAIN::MINSIGNAL) + ".." + std::to_string(MAIN::MAXSIGNAL) +
                       " in " + PARAMFILE + " line " + std::to_string(line));
  return ECG.SIGLENGTH;
}

void showStart(const PROGRAMSETTINGS& S, const std::string& path) {
  con::clearScreen();
  con::writeln(std::string(S.BANNER));
  con::textColor(14);
  con::writeln(USAGE);
  con::textColor(7);
  if (!path.empty()) {
    con::writeln("File name: " + path);
  } else {
    con::textColor(14);
    con::writeln("File name is not reading...");
    con::textColor(7);
  }
}

// The order of the reads is the order of typing: "0.01 0.001 0.05 2 3" gives AV1 0.01, MV1 0.001,
// PSP1 0.05, A1 2 and NR 3. NR must be at least 1.
NOISEINPUT askNoise() {
  con::write("Enter signal space - S^2(n),S^(m),Psp,Asp,NR: ");
  platform::TokenReader& in = con::input();
  NOISEINPUT n;
  n.AV1 = in.readDouble("additive noise variance");
  n.MV1 = in.readDouble("multiplicative noise variance");
  n.PSP1 = in.readDouble("spike probability");
  n.A1 = in.readDouble("spike amplitude");
  n.NR = in.readInt16("number of realizations", 1);
  con::writeln();
  return n;
}

// The signal-type menu; returns the digit of the first key 0..6.
std::int16_t askSignalType() {
  con::writeln(" Select signal type:");
  for (int code = 0; code <= 6; ++code)
    con::writeln(std::to_string(code) + " - " + std::string(MAIN::SIGFUNSTR[code]));
  int key = 0;
  // Other keys, such as a line end left over from the noise line, are dropped without a message.
  // The first digit in range decides at once: '3' gives 3, and of "6xy" the "xy" stays for
  // whatever reads keys next.
  do {
    key = con::readKey();
  } while (key < '0' || key > '6');
  con::writeln();
  return static_cast<std::int16_t>(key - '0');
}

std::int16_t askLength(const PROGRAMSETTINGS& S, std::int16_t sigfun) {
  const std::string name(MAIN::SIGFUNSTR[sigfun]);
  con::write(S.PROMPT == LENGTHPROMPT::NAMEFIRST ? "Enter " + name + " model signal length: "
                                                 : "Enter model " + name + " signal length: ");
  platform::TokenReader& in = con::input();
  const std::int16_t length = in.readInt16("signal length", MAIN::MINSIGNAL, MAIN::MAXSIGNAL);
  // The reader gives 0 for an integer past the end of the input; a 0 typed
  // is out of range there already, so only the end leaves one here.
  if (length < MAIN::MINSIGNAL)
    platform::fail(platform::E_RANGE,
                   "input ended where the signal length was expected (signal length 0 outside " +
                       std::to_string(MAIN::MINSIGNAL) + ".." + std::to_string(MAIN::MAXSIGNAL) +
                       ")");
  con::skipLine();
  return length;
}

// The five numbers of the ECG line; `lengthLine` is the line the first of
// them stood on.
MAIN::SIGECGPARAM readEcgLine(platform::TokenReader& F, int& lengthLine) {
  MAIN::SIGECGPARAM e;
  e.SIGLENGTH = F.readInt16("ECG signal length");
  // Taken before the next read, because the five numbers may be spread over several lines and
  // tokenLine() would then report a later one.
  lengthLine = F.tokenLine();
  e.STARTINDEX = F.readInt16("ECG start index");
  e.ENDINDEX = F.readInt16("ECG end index");
  e.QINDEX = F.readInt16("ECG Q index");
  e.SINDEX = F.readInt16("ECG S index");
  F.skipLine();
  return e;
}

// The label as a message shows it: control bytes as \xNN.
std::string shownLabel(const std::string& label) {
  static const char HEX[] = "0123456789ABCDEF";
  std::string shown;
  for (const char c : label) {
    // Plain char may be signed; without the cast a byte of 128 or more would count as negative,
    // pass the test below and index HEX out of range. Code 10 becomes \x0A: high half 0, low half
    // 10.
    const auto b = static_cast<unsigned char>(c);
    if (b < 32) {
      shown += std::string("\\x") + HEX[b >> 4] + HEX[b & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

// What makes a label unusable as the base of file names, or nothing: a
// separator would leave RESULT, a control byte (NUL above all, which cuts
// the name short) would send all the task's files to one wrong name.
std::string labelFault(const std::string& label) {
  // The first offending character decides the message. Blanks are accepted, since labels are
  // padded with them.
  for (const char c : label) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') return std::string("it holds '") + c + "'";
    if (b < 32) return "it holds a control byte (code " + std::to_string(b) + ")";
  }
  return "";
}

// Stops with 201 before the task of a label that cannot name files;
// `where` says where the label stands.
void checkLabel(const std::string& label, const std::string& where) {
  const std::string fault = labelFault(label);
  if (!fault.empty())
    platform::fail(platform::E_RANGE, "task label '" + shownLabel(label) + "' in " + where +
                                          " is not usable as a file name: " + fault);
}

// Everything a STATTASK call takes, as the main body holds it.
struct TASKINPUT {
  // The noise, length and ECG data are set once. FLT1 is overwritten by each filter-list line, and
  // R keeps its initial values until the list has ended.
  NOISEINPUT noise;
  std::int16_t SIGLEN = 0;
  MAIN::SIGECGPARAM ECG1;
  FILTERPARAM FLT1;
  ADAPTIVERECORDS R;
};

// One task under `label` (standing at `where`). While it runs, error
// reports name it; a failed allocation is error 203 of the task.
void runTask(const PROGRAMSETTINGS& S, std::uint8_t AD, const std::string& label,
             const std::string& where, const TASKINPUT& t) {
  checkLabel(label, where);
  MAIN::MASKA = label;
  const platform::TaskScope task(label);
  try {
    STATTASK(S, AD, t.FLT1, t.R.AFLT1, t.R.ADAPROX1, t.R.ADECG1, t.R.PRELFLT1, t.R.ADHAMP1,
             t.R.ADHAMP2, t.R.ADHAMP3, t.noise.AV1, t.noise.MV1, t.noise.PSP1, t.noise.A1,
             t.SIGLEN, t.ECG1, t.noise.NR, t.R.LINES);
  } catch (const std::bad_alloc&) {
    platform::outOfMemory();
  }
}

// Label field and the four numbers of a filter-list line; `where` is the
// line the label stands on. A label shorter than its field takes the first
// number into it and shifts the others, so a number that fails to read
// reminds of the field's width.
std::string readFilterListLine(platform::TokenReader& F, FILTERPARAM& FLT, std::string& where) {
  where = std::string(PARAMFILE) + " line " + std::to_string(F.line());
  std::string label = F.readLabel(8);
  try {
    READFILTERLINE(F, FLT, false);
  } catch (const platform::RunError& e) {
    if (e.code != platform::E_BAD_NUMBER) throw;
    throw platform::RunError(e.code, std::string(e.what()) + " (" + LABELWIDTH + ")");
  }
  return label;
}

// A skip at the start of a line drops that whole line; after a read it drops only the rest of the
// current one. The line counts in the readers below depend on this difference.
void skipLines(platform::TokenReader& F, int n) {
  for (int i = 0; i < n; ++i) F.skipLine();
}

// Parameter lines 1..28: PLA, dynamic approximation and ECG approximation.
void readApproximationLines(platform::TokenReader& F, ADAPTIVERECORDS& R) {
  skipLines(F, 2);
  R.AFLT1.PLA.SCANSZ = F.readInt16("PLA window");
  R.LINES.AFLT.SCANSZ = F.tokenLine();
  F.skipLine();
  skipLines(F, 3);
  R.LINES.AFLT.PREL = READFILTERLINE(F, R.AFLT1.PLA.PREL, false);
  skipLines(F, 1);
  R.LINES.AFLT.SECD = READFILTERLINE(F, R.AFLT1.PLA.SECD, false);
  skipLines(F, 1);
  R.AFLT1.TH = F.readDouble("PLA threshold TH");
  R.AFLT1.TH1 = F.readDouble("PLA threshold TH1");
  F.skipLine();
  skipLines(F, 2);
  R.LINES.ADAPPROX.PRELFLT = READFILTERLINE(F, R.ADAPROX1.PRELFLT, true);
  R.LINES.ADAPPROX.PRELFLT2 = READFILTERLINE(F, R.ADAPROX1.PRELFLT2, true);
  R.ADAPROX1.SCANWINGS = F.readUint8("SCANWINGS");
  F.skipLine();
  skipLines(F, 1);
  R.LINES.ADAPPROX.FLTWINGS = READFILTERLINE(F, R.ADAPROX1.FLTWINGS, true);
  R.ADAPROX1.NMAX = F.readInt16("NMAX");
  F.skipLine();
  R.ADAPROX1.NSUB = F.readInt16("NSUB");
  F.skipLine();
  R.ADAPROX1.SCANNOISEEVAL = F.readUint8("SCANNOISEEVAL");
  F.skipLine();
  R.ADAPROX1.SLOW = F.readDouble("SLOW");
  R.ADAPROX1.SHIGH = F.readDouble("SHIGH");
  F.skipLine();
  R.ADAPROX1.NLOW = F.readInt16("NLOW");
  R.ADAPROX1.NHIGH = F.readInt16("NHIGH");
  F.skipLine();
  skipLines(F, 1);
  R.ADECG1.NMAX = F.readUint8("ECG NMAX");
  R.ADECG1.NMIN1 = F.readUint8("ECG NMIN1");
  R.ADECG1.NMIN2 = F.readUint8("ECG NMIN2");
  F.skipLine();
  R.ADECG1.XQ = F.readInt16("ECG XQ");
  R.ADECG1.XS = F.readInt16("ECG XS");
  R.ADECG1.XL = F.readInt16("ECG XL");
  F.skipLine();
  R.ADECG1.RS = F.readDouble("ECG RS");
  F.skipLine();
  skipLines(F, 1);
}

// Parameter lines 29..98: the first adaptive Hampel pass.
void readHampelLines(platform::TokenReader& F, MAIN::AHPARAM& A, HAMPELLINES& lines) {
  A.NMAD = F.readUint8("NMAD");
  F.skipLine();
  for (int k = 1; k <= 30; ++k) {
    F.skipLine();
    lines.LEVEL[k - 1] = READFILTERLINE(F, MAIN::LEVELFILTER(A, k), false);
  }
  skipLines(F, 1);
  for (int c = 1; c <= 9; ++c) MAIN::CLASSTHRESHOLD(A, c) = F.readDouble("class threshold");
  F.skipLine();
  skipLines(F, 1);
  for (int c = 1; c <= 10; ++c) MAIN::SWITCHCONST(A, c) = F.readDouble("switching constant");
  F.skipLine();
  skipLines(F, 1);
  lines.PRF = READFILTERLINE(F, A.PRF, false);
  skipLines(F, 1);
  lines.PRF2 = READFILTERLINE(F, A.PRF2, false);
  A.TH = F.readDouble("Hampel threshold TH");
  F.skipLine();
}

// Parameter line 100: FLTTYPE, SCANSZ, THRESH, P; TRIM stays as it was.
// Returns the line FLTTYPE stood on.
int readRobustPrefilter(platform::TokenReader& F, FILTERPARAM& P) {
  P.FLTTYPE = F.readInt16("prefilter type");
  const int line = F.tokenLine();
  P.SCANSZ = F.readInt16("prefilter window");
  P.THRESH = F.readDouble("prefilter THRESH");
  P.P = F.readDouble("prefilter P");
  F.skipLine();
  return line;
}

// With a FLAG other than 0 or 1 only the ALWAYS entries run.
bool entryRuns(const RUNENTRY& e, std::uint8_t flag) {
  switch (e.COND) {
    case RUNCOND::ALWAYS: return true;
    case RUNCOND::FLAG0: return flag == 0;
    case RUNCOND::FLAG1: return flag == 1;
  }
  return false;
}

}  // namespace

int READFILTERLINE(platform::TokenReader& F, FILTERPARAM& FLT, bool labelled) {
  if (labelled) F.readLabel(8);
  FLT.FLTTYPE = F.readInt16("filter type");
  const int line = F.tokenLine();
  FLT.SCANSZ = F.readInt16("window size");
  FLT.TRIM = F.readInt16("TRIM");
  FLT.P = F.readDouble("P");
  F.skipLine();
  return line;
}

void READADAPTIVE(platform::TokenReader& F, const PROGRAMSETTINGS& S, ADAPTIVERECORDS& R) {
  F.skipLine();
  F.readLabel(8);
  R.AFLT1.FLAG = F.readUint8("FLAG");
  F.skipLine();
  switch (R.AFLT1.FLAG) {
    case 0:
      F.skipLine();
      R.LINES.AFLT.NSF = READFILTERLINE(F, R.AFLT1.NSF, false);
      F.skipLine();
      R.LINES.AFLT.DPF = READFILTERLINE(F, R.AFLT1.DPF, false);
      F.skipLine();
      R.LINES.AFLT.DPF1 = READFILTERLINE(F, R.AFLT1.DPF1, false);
      break;
    case 1:
      F.skipLine();
      R.AFLT1.FLT().FLTTYPE = F.readInt16("filter type");
      R.LINES.AFLT.DPF = F.tokenLine();
      R.AFLT1.FLT().SCANSZ = F.readInt16("window size");
      F.skipLine();
      break;
    default:
      con::writeln("error: read data from file");
      break;
  }
  readApproximationLines(F, R);
  readHampelLines(F, R.ADHAMP1, R.LINES.ADHAMP1);
  if (S.COPYADHAMP2) {
    R.ADHAMP2 = R.ADHAMP1;
    R.LINES.ADHAMP2 = R.LINES.ADHAMP1;
  }
  if (S.COPYADHAMP3) {
    R.ADHAMP3 = R.ADHAMP1;
    R.LINES.ADHAMP3 = R.LINES.ADHAMP1;
  }
  F.skipLine();
  FILTERPARAM line100;
  const int prefilterLine = readRobustPrefilter(F, line100);
  if (S.KEEPLINE100) {
    R.PRELFLT1 = line100;
    R.LINES.PRELFLT = prefilterLine;
  }
}

void MAINBODY(const PROGRAMSETTINGS& S, const std::string& firstArgument) {
  MAIN::SIGFILEPATH = firstArgument;
  showStart(S, firstArgument);
  TASKINPUT t;
  t.noise = askNoise();
  MAIN::MYSIGFUN = askSignalType();

  platform::FileTokenReader F(PARAMFILE);
  F.skipLine();
  int lengthLine = 0;
  t.ECG1 = readEcgLine(F, lengthLine);
  switch (MAIN::MYSIGFUN) {
    case 6: t.SIGLEN = fileSignalLength(t.ECG1, lengthLine); break;
    case 5: t.SIGLEN = MAIN::TESTSIGLENGTH; break;
    default: t.SIGLEN = askLength(S, MAIN::MYSIGFUN); break;
  }
  F.skipLine();

  for (;;) {
    std::string where;
    const std::string label = readFilterListLine(F, t.FLT1, where);
    if (label == ENDLABEL) break;
    runTask(S, 0, label, where, t);
  }

  READADAPTIVE(F, S, t.R);
  for (const RUNENTRY& e : S.RUNLIST) {
    if (!entryRuns(e, t.R.AFLT1.FLAG)) continue;
    if (e.PLASETTINGS) {
      t.R.AFLT1.PLA.PLATYPE = 0;
      t.R.AFLT1.PLA.SPDET = 0;
      t.R.AFLT1.PLA.EDDET = 1;
      t.R.AFLT1.PLA.SECD.FLTTYPE = e.SECDTYPE;
    }
    runTask(S, e.CODE, std::string(e.LABEL), "the run list", t);
  }
}

int RUNPROGRAM(const PROGRAMSETTINGS& S, int argc, char** argv) {
  platform::startProgram();
  // Further arguments are ignored. Without one the path is empty and the dialog still goes on.
  const std::string firstArgument = argc > 1 ? std::string(argv[1]) : std::string();
  return platform::runProgram([&] { MAINBODY(S, firstArgument); });
}

}  // namespace WORKBENCH
