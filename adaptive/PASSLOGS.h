// The text logs of the adaptive Hampel drivers: the pass flag log (the class
// of every output of one pass) and the pass choice log (the decision of the
// very-low-noise fallback at every output of a later pass). Both are created
// anew by every driver call, so the last realization's logs remain; lines
// end CR LF.
#pragma once
#include <cstdint>
#include <string>

#include "library/MAIN.h"
#include "platform/numfmt.h"
#include "platform/textfile.h"

namespace ADAPTIVE {

// A log's file name: PREFIX ("RESULT\" or "Result\"), then the task label
// MASKA when LABELLED, then SUFFIX.
struct LOGNAME {
  const char* PREFIX = "";
  bool LABELLED = false;
  const char* SUFFIX = "";
};

// The name as it stands at the call (MASKA read then).
std::string LOGFILENAME(const LOGNAME& NAME);

// An open pass flag log: its lines are put straight into the file's line
// block, the index column by a counter.
struct PASSFLAGLOG {
  platform::TextWriter F;
  platform::IntCounterText INDEX;
};

// Creates the log NAME (emptied when it exists) and writes its header:
// FIRSTCELL ("index ", "indTP", "indThP") and the ten class captions, each
// right-aligned in 6 columns. A missing folder stops with 3.
PASSFLAGLOG OPENFLAGLOG(const std::string& NAME, const std::string& FIRSTCELL);

// One data line: INDEX right-aligned in 6, then the ten class flags of the
// pass record in class order, each TRUE or FALSE right-aligned in 6.
void WRITEFLAGLOGLINE(PASSFLAGLOG& LOG, std::int16_t INDEX, const MAIN::AHPARAM& ADHAMP);

// An open pass choice log: the file, the width of its data cells, their
// two Boolean texts in that width and the counter of the index column.
struct PASSCHOICELOG {
  platform::TextWriter F;
  int DATAWIDTH = 10;
  platform::KeptText CELL[2];  // FALSE, TRUE
  platform::IntCounterText INDEX{DATAWIDTH};
};

// Creates the log NAME and writes its header: the two captions, each
// right-aligned in HEADERWIDTH columns. A missing folder stops with 3.
PASSCHOICELOG OPENCHOICELOG(const std::string& NAME, const std::string& INDEXCAPTION,
                            const std::string& CHOICECAPTION, int HEADERWIDTH, int DATAWIDTH);

// One data line: INDEX, then SECPASS as TRUE (the later pass kept its own
// result) or FALSE (given back to the earlier pass), each right-aligned in
// the log's data width.
void WRITECHOICELOGLINE(PASSCHOICELOG& LOG, std::int16_t INDEX, bool SECPASS);

}  // namespace ADAPTIVE
