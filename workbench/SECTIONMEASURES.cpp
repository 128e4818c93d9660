/*
 * Sorts the program-wide signal type into Test, signal file or model and picks from that the
 * library routines that measure parts of a signal. CHECKSECTIONBOUNDS belongs before a task writes
 * anything, MEASURESECTIONS in each realization and AVERAGESECTIONS after the last. Running
 * results stay in the caller's ACCUMULATORS and finished text lines in its LINESETS, so nothing is
 * kept here between calls.
 */
#include "workbench/SECTIONMEASURES.h"

#include "library/ANALYSIS.h"
#include "library/ANALYSIS_PEAKS.h"
#include "library/ANALYSIS_SECTIONS.h"
#include "platform/console.h"

namespace WORKBENCH {

namespace {

namespace con = platform::console;

// The parts' error lines from `row` on, without their two joined lines.
void showSectionLines(int row, const LINESETS& L) {
  con::gotoXY(1, row);
  ANALYSIS::WRITEOUTPUT(L.OUTSTR1, static_cast<std::int16_t>(L.NOUT1 - 2));
}

}  // namespace

SIGKIND SIGNALKIND() {
  switch (MAIN::MYSIGFUN) {
    case 5: return SIGKIND::TEST;
    case 6: return SIGKIND::FILE;
    // A type other than 5 or 6 lands here, so a new type with parts of its own needs a case here
    // and one in MEASURESECTIONS.
    default: return SIGKIND::MODEL;
  }
}

void CHECKSECTIONBOUNDS(const MAIN::SIGECGPARAM& ECG) {
  if (SIGNALKIND() == SIGKIND::FILE) ANALYSIS::CHECKECGREGIONS(ECG);
}

void MEASURESECTIONS(std::int16_t NOFR, const MAIN::SIGECGPARAM& ECG, const MAIN::ARRAYOFSIGNAL& X,
                     const MAIN::ARRAYOFSIGNAL& YF, ACCUMULATORS& A, LINESETS& L) {
  switch (SIGNALKIND()) {
    case SIGKIND::TEST:
      ANALYSIS::GETADDITIONAL(NOFR, A.SECTIONS, X, YF, L.OUTSTR1, L.NOUT1);
      showSectionLines(11, L);
      ANALYSIS::GETADDSNR(NOFR, X, YF, A.SECTIONS, L.OUTPUTSTR2);
      ANALYSIS::GETCOORDMAX(NOFR, A.PEAKS, YF, MAIN::taskFile(".max"));
      break;
    case SIGKIND::FILE:
      ANALYSIS::GETADDITIONALECG(NOFR, ECG.STARTINDEX, ECG.QINDEX, ECG.SINDEX, ECG.ENDINDEX,
                                 A.REGIONS, X, YF, L.OUTSTR1, L.NOUT1);
      showSectionLines(12, L);
      ANALYSIS::GETADDSNRECG(NOFR, ECG.STARTINDEX, ECG.QINDEX, ECG.SINDEX, ECG.ENDINDEX, X, YF,
                             A.REGIONS, L.OUTPUTSTR2);
      break;
    case SIGKIND::MODEL: break;
  }
}

void AVERAGESECTIONS(const ACCUMULATORS& A, LINESETS& L) {
  // For the other kinds OUTSTRMAX and NOUTMAX stay as they were.
  if (SIGNALKIND() == SIGKIND::TEST) ANALYSIS::GETAVERCOORDMAX(L.OUTSTRMAX, L.NOUTMAX, A.PEAKS);
}

}  // namespace WORKBENCH
