/*
 * Appends a finished task's results to text files under "RESULT\": a block in the protocol, then
 * rows in the error, SNR, spike and coordinate tables. The measures arrive as ready-formatted
 * lines in LINESETS; the code here picks lines by fixed index, and SIGNALKIND() decides which ones
 * and under which header. Each row starts with the label in MAIN::MASKA, and the protocol block
 * also reads MAIN::TASKSTR and MAIN::MYSIGFUN, so these globals must already describe the task.
 * WRITESPIKELIST stands apart and writes the per-sample spike maps to the task's own ".s" file.
 */
#include "workbench/RESULTS.h"

#include <string>
#include <string_view>

#include "library/ANALYSIS.h"
#include "library/INPDATA.h"
#include "platform/checked.h"
#include "platform/numfmt.h"
#include "platform/textfile.h"
#include "workbench/SECTIONMEASURES.h"

namespace WORKBENCH {

using platform::fmtFixed;
using platform::fmtInt;
using platform::TextWriter;

namespace {

constexpr const char* PROTNAME = "Prot.txt";
constexpr const char* SPIKENAME = "Spike.res";
constexpr const char* MSENAME = "mse.res";
constexpr const char* MAENAME = "mae.res";
constexpr const char* SNRNAME = "snr.res";
constexpr const char* COONAME = "coord.res";

std::string resultPath(const std::string& name) { return "RESULT\\" + name; }

// ASP may have either sign; PSP = 0.1 with ASP = 0 still counts as no impulses.
bool hasImpulses(const TASKPARAMS& P) { return P.PSP > 0 && P.ASP != 0; }

// Header line 1 of every table; "snr.res" lacks the blank before "Psp=".
std::string noiseHeader(const TASKPARAMS& P, bool snrTable) {
  return "  S^(n)=" + fmtFixed(P.AV, 9, 7) + " S^2(m)=" + fmtFixed(P.MV, 9, 7) +
         (snrTable ? "Psp=" : " Psp=") + fmtFixed(P.PSP, 5, 3) + " Asp=" + fmtFixed(P.ASP, 9, 4) +
         " NR=" + fmtInt(P.NOFR, 4);
}

// Pads to 8 characters but never cuts: "AB" gets six blanks, while a longer label shifts its row
// to the right. The size test also keeps the unsigned subtraction from wrapping.
std::string paddedLabel() {
  const std::string& label = MAIN::MASKA;
  return label.size() >= 8 ? label : label + std::string(8 - label.size(), ' ');
}

// Opens a table for appending; a new one gets header line 1 and `header2`
// (none when empty).
TextWriter openTable(const char* name, const std::string& header1, const std::string& header2) {
  bool created = false;
  TextWriter f = TextWriter::appendOrCreate(resultPath(name), created);
  if (created) {
    f.writeln(header1);
    if (!header2.empty()) f.writeln(header2);
  }
  return f;
}

void writeRow(const char* name, const TASKPARAMS& P, const std::string& header2,
              const std::string& row, bool snrTable = false) {
  // The table is opened and closed for this one row, so none stays open between rows or tasks.
  TextWriter f = openTable(name, noiseHeader(P, snrTable), header2);
  f.writeln(paddedLabel() + row);
  f.close();
}

void writeParameterLines(TextWriter& F, const TASKPROFILE& PROFILE, const TASKPARAMS& P) {
  // There is no default case, so a new ALGORITHM value needs its own case here or its parameters
  // go missing from the protocol.
  switch (PROFILE.ALGO) {
    case ALGORITHM::NONE: break;
    case ALGORITHM::WINDOWFILTER: INPDATA::SAVETOFILEFLT(F, " ", P.FLT); break;
    case ALGORITHM::PLA: INPDATA::SAVETOFILEADFLT(F, P.AFLT); break;
    case ALGORITHM::DYNAPPROX: INPDATA::SAVETOFILEDYNAPPROX(F, P.ADAPPROX); break;
    case ALGORITHM::ECGAPPROX: INPDATA::SAVETOFILEADAPPRECG(F, P.ADECG); break;
    // The multi-pass drivers write pass 1's record only.
    case ALGORITHM::HAMPELCHAIN:
    case ALGORITHM::PREFILTEREDCHAIN:
      if (PROFILE.PROTOCOLPRELFLT) INPDATA::SAVETOFILEFLT(F, " ", P.PRELFLT);
      INPDATA::SAVETOFILEAHPARAM(F, P.ADHAMP1);
      break;
  }
}

void writeProtocol(const TASKPROFILE& PROFILE, const TASKPARAMS& P, std::int16_t LSIGNAL,
                   const LINESETS& L) {
  // The flag is not used afterwards: the protocol has no file header, as each block brings its own
  // ">>>>>" title line.
  bool created = false;
  TextWriter F = TextWriter::appendOrCreate(resultPath(PROTNAME), created);
  F.writeln(">>>>> " + std::string(MAIN::TASKSTR[2]));
  F.writeln(DASHES);
  INPDATA::SAVETOFILELSIGNAL(F, LSIGNAL);
  INPDATA::SAVETOFILESIGFUN(F, platform::toUint8(MAIN::MYSIGFUN, "signal type"));
  INPDATA::SAVETOFILEMULNOISEVAR(F, P.MV);
  INPDATA::SAVETOFILEADNOISEVAR(F, P.AV);
  F.write("Positive/negative spikes: ");
  INPDATA::SAVETOFILEIMPNOISEPAR(F, P.PSP, P.ASP);
  INPDATA::SAVETOFILENUMOFR(F, P.NOFR);
  F.writeln(DASHES);
  writeParameterLines(F, PROFILE, P);
  F.writeln(DASHES);
  ANALYSIS::SAVETOFILEOUTPUT(F, L.OUTSTR, L.NUMOUT);
  // The general lines in OUTSTR are written for every signal kind; a model signal adds none, a
  // signal file adds OUTSTR1, and the test signal adds OUTSTR1 and then OUTSTRMAX.
  switch (SIGNALKIND()) {
    case SIGKIND::TEST:
      ANALYSIS::SAVETOFILEOUTPUT(F, L.OUTSTR1, L.NOUT1);
      ANALYSIS::SAVETOFILEOUTPUT(F, L.OUTSTRMAX, L.NOUTMAX);
      break;
    case SIGKIND::FILE: ANALYSIS::SAVETOFILEOUTPUT(F, L.OUTSTR1, L.NOUT1); break;
    case SIGKIND::MODEL: break;
  }
  F.close();
}

// "mse.res" and "mae.res" differ only in the measure's name, the lines of
// the line sets their rows take, and two header texts (the signal-file one
// of "mse.res" is the program's).
struct ERRORTABLE {
  const char* name;
  const char* measure;   // "MSE" or "MAE"
  int averageLine;       // OUTSTR line of the task's average
  int currentLine;       // OUTSTR line with current and average, models 0..4
  int testSectionLine;   // OUTSTR1 line of the test signal's sections
  int ecgSectionLine;    // OUTSTR1 line of the ECG sections
  std::string_view ecgHeader;
  const char* modelHeader;
};

// A function rather than a constant like MAETABLE, because the ECG header comes from the caller.
// The table only views that text, so it must not outlive it.
ERRORTABLE mseTable(std::string_view ecgHeader) {
  return {.name = MSENAME,
          .measure = "MSE",
          .averageLine = 7,
          .currentLine = 1,
          .testSectionLine = 10,
          .ecgSectionLine = 4,
          .ecgHeader = ecgHeader,
          .modelHeader = "Signal   ! MSE(GEN)  !  AverMSE(GEN)"};
}
// Each line index is one above its counterpart in mseTable (8 and 7, 2 and 1, 11 and 10, 5 and 4),
// so a change to the order of lines in the line sets must be followed in both tables.
const ERRORTABLE MAETABLE{
    .name = MAENAME,
    .measure = "MAE",
    .averageLine = 8,
    .currentLine = 2,
    .testSectionLine = 11,
    .ecgSectionLine = 5,
    .ecgHeader = "Signal   ! MAE(GEN) !Before QRS !QRS-complex !After QRS !",
    .modelHeader = "Signal   ! MAE(GEN) !"};

void writeErrorRow(const ERRORTABLE& t, const TASKPARAMS& P, const LINESETS& L) {
  // For the test signal, the MSE row is the label, OUTSTR[7] and OUTSTR1[10]. A model signal has
  // no section line, and its single OUTSTR[1] already carries both current and average.
  switch (SIGNALKIND()) {
    case SIGKIND::TEST:
      writeRow(t.name, P,
               std::string("Signal   ! ") + t.measure +
                   "(GEN) !Hom(10-40)!Edg(40-60)!H-S 90-110!SLT110-140!PIK140-160!"
                   "SLT160-190!S-H190-210!H-R240-260!RND265-285!",
               "  " + L.OUTSTR[t.averageLine] + "  " + L.OUTSTR1[t.testSectionLine]);
      break;
    case SIGKIND::FILE:
      writeRow(t.name, P, std::string(t.ecgHeader),
               "  " + L.OUTSTR[t.averageLine] + "  " + L.OUTSTR1[t.ecgSectionLine]);
      break;
    case SIGKIND::MODEL: writeRow(t.name, P, t.modelHeader, "  " + L.OUTSTR[t.currentLine]); break;
  }
}

void writeSnrRow(const TASKPARAMS& P, const LINESETS& L) {
  switch (SIGNALKIND()) {
    case SIGKIND::TEST:
      writeRow(SNRNAME, P,
               "Signal  !SNR(GEN)!AverSNR(Gen)!Hom10-40!Edg40-60!H_S90-110!SLT110-140!PIK140-160!"
               "SLT160-190!S_H190-210!H_R240-260!RN265-285!",
               " " + L.OUTPUTSTR[1] + " " + L.OUTPUTSTR[2] + " " + L.OUTPUTSTR2[10], true);
      break;
    case SIGKIND::FILE:
      writeRow(SNRNAME, P,
               "Signal ! SNR(GEN)! AverSNR(Gen)! P(cur)! P(av)! QRS(cur)! QRS(av)! T(cur)! T(av)",
               " " + L.OUTPUTSTR[1] + " " + L.OUTPUTSTR[2] + " " + L.OUTPUTSTR2[4], true);
      break;
    case SIGKIND::MODEL:
      writeRow(SNRNAME, P, "Signal  ! SNR(GEN) ! AverSNR(GEN) !",
               "  " + L.OUTPUTSTR[1] + "  " + L.OUTPUTSTR[2], true);
      break;
  }
}

void writeCoordRows(const TASKPARAMS& P, const LINESETS& L) {
  // The empty second header leaves the noise line as this table's only header. One opening serves
  // all four rows, which repeat the same label.
  TextWriter f = openTable(COONAME, noiseHeader(P, false), "");
  for (int i = 1; i <= 4; ++i) f.writeln(paddedLabel() + "  " + L.OUTSTRMAX[i]);
  f.close();
}

}  // namespace

void WRITESPIKELIST(const SPIKEMAPS& S, std::int16_t LSIGNAL) {
  bool created = false;
  TextWriter f = TextWriter::appendOrCreate(MAIN::taskFile(".s"), created);
  constexpr std::string_view NUM = "Num: ", SP = " Sp: ", POS = " Pos:", NEG = " Neg:";
  // Upper bound for one line: the four texts take 20 characters, and the numbers are one of width
  // 4 and three of width 2. The callback below writes through a bare pointer, so any text or field
  // added there must be counted here too.
  const std::size_t maxLine = NUM.size() + SP.size() + POS.size() + NEG.size() +
                              platform::fmtRoom(4) + 3 * platform::fmtRoom(2);
  // The sample number kk indexes the maps directly, without a shift to zero, and all three map
  // pointers must be set. Each put call returns the position where the next one continues.
  platform::writeLines(f, 1, LSIGNAL, maxLine, [&](char* at, long kk) {
    at = platform::putText(at, NUM);
    at = platform::putInt(at, kk, 4);
    at = platform::putText(at, SP);
    at = platform::putInt(at, (*S.SP)[kk], 2);
    at = platform::putText(at, POS);
    at = platform::putInt(at, (*S.SPPOS)[kk], 2);
    at = platform::putText(at, NEG);
    return platform::putInt(at, (*S.SPNEG)[kk], 2);
  });
  f.close();
}

void WRITETASKRESULTS(const TASKPROFILE& PROFILE, std::string_view MSEECGHEADER,
                      const TASKPARAMS& P, std::int16_t LSIGNAL, const LINESETS& L) {
  writeProtocol(PROFILE, P, LSIGNAL, L);
  // Without impulses OUTSTR[9] is not read, and "Spike.res" is neither created nor extended.
  if (hasImpulses(P)) {
    writeRow(SPIKENAME, P, "Signal   !Abn. !Abn.f.! Np  ! Nn  !Tru p!Fal p!Tru n!Fal n!",
             " " + L.OUTSTR[9]);
  }
  writeErrorRow(mseTable(MSEECGHEADER), P, L);
  writeErrorRow(MAETABLE, P, L);
  writeSnrRow(P, L);
  // The peak coordinates are only there when the test signal's peak
  // measures produced their lines.
  if (SIGNALKIND() == SIGKIND::TEST && L.NOUTMAX > 0) writeCoordRows(P, L);
}

}  // namespace WORKBENCH
