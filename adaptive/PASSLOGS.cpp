#include "adaptive/PASSLOGS.h"

#include <array>
#include <tuple>

#include "platform/numfmt.h"

namespace ADAPTIVE {

namespace {

constexpr int LOGCELL = 6;
constexpr const char* CLASSCAPTIONS[10] = {" vln1 ", " vln2 ", " ln1 ", " ln2 ", " mn1 ",
                                           " mn2 ",  " hn1 ",  " hn2 ", " vhn1 ", " vhn2 "};

// The ten flag cells of a line, each TRUE or FALSE right-aligned in 6.
constexpr std::size_t FLAGCELLS = 10 * LOGCELL;
// The longest data line: the index and the ten cells.
constexpr std::size_t FLAGLINE = platform::fmtRoom(LOGCELL) + FLAGCELLS;

// Puts the ten flag cells of a line at `at` and returns their end. A
// started pass is in exactly one class, so the ten texts of one class are
// made once; any other combination is put cell by cell.
char* putFlagCells(char* at, const bool (&flags)[10]) {
  // Copied as a block of 64 bytes (copyBlock).
  using CELLS = std::array<char, 64>;
  static_assert(FLAGCELLS <= std::tuple_size_v<CELLS>);
  static const std::array<CELLS, 10> ONECLASS = [] {
    std::array<CELLS, 10> texts{};
    for (int c = 0; c < 10; ++c)
      for (int k = 0; k < 10; ++k) platform::putBool(texts[c].data() + k * LOGCELL, k == c, LOGCELL);
    return texts;
  }();
  int set = 0;
  int first = 0;
  for (int k = 9; k >= 0; --k) {
    set += flags[k] ? 1 : 0;
    first = flags[k] ? k : first;
  }
  if (set == 1) {
    platform::copyBlock<sizeof(CELLS)>(at, ONECLASS[first].data());
    return at + FLAGCELLS;
  }
  for (bool f : flags) at = platform::putBool(at, f, LOGCELL);
  return at;
}

}  // namespace

std::string LOGFILENAME(const LOGNAME& NAME) {
  return std::string(NAME.PREFIX) + (NAME.LABELLED ? MAIN::MASKA : std::string()) + NAME.SUFFIX;
}

PASSFLAGLOG OPENFLAGLOG(const std::string& NAME, const std::string& FIRSTCELL) {
  PASSFLAGLOG LOG{platform::TextWriter(NAME, platform::TextWriter::Create),
                  platform::IntCounterText(LOGCELL)};
  std::string header = platform::padLeft(FIRSTCELL, LOGCELL);
  for (const char* caption : CLASSCAPTIONS) header += platform::padLeft(caption, LOGCELL);
  LOG.F.writeln(header);
  return LOG;
}

void WRITEFLAGLOGLINE(PASSFLAGLOG& LOG, std::int16_t INDEX, const MAIN::AHPARAM& ADHAMP) {
  const MAIN::AHPARAM& R = ADHAMP;
  const bool flags[10] = {R.LN01, R.LN02, R.LN1, R.LN2, R.MN1, R.MN2, R.HN1, R.HN2, R.VHN1, R.VHN2};
  char* at = LOG.F.lineAt(FLAGLINE);
  at = LOG.INDEX.put(at, INDEX);
  LOG.F.endLine(putFlagCells(at, flags));
}

PASSCHOICELOG OPENCHOICELOG(const std::string& NAME, const std::string& INDEXCAPTION,
                            const std::string& CHOICECAPTION, int HEADERWIDTH, int DATAWIDTH) {
  PASSCHOICELOG LOG{platform::TextWriter(NAME, platform::TextWriter::Create),
                    DATAWIDTH,
                    {platform::KeptText(platform::fmtBool(false, DATAWIDTH)),
                     platform::KeptText(platform::fmtBool(true, DATAWIDTH))},
                    platform::IntCounterText(DATAWIDTH)};
  LOG.F.writeln(platform::padLeft(INDEXCAPTION, HEADERWIDTH) +
                platform::padLeft(CHOICECAPTION, HEADERWIDTH));
  return LOG;
}

void WRITECHOICELOGLINE(PASSCHOICELOG& LOG, std::int16_t INDEX, bool SECPASS) {
  char* at = LOG.F.lineAt(platform::fmtRoom(LOG.DATAWIDTH) + LOG.CELL[SECPASS].length());
  at = LOG.INDEX.put(at, INDEX);
  LOG.F.endLine(LOG.CELL[SECPASS].put(at));
}

}  // namespace ADAPTIVE
