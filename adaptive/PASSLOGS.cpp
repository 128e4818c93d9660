#include "adaptive/PASSLOGS.h"

#include "platform/numfmt.h"

namespace ADAPTIVE {

namespace {

constexpr int LOGCELL = 6;
constexpr const char* CLASSCAPTIONS[10] = {" vln1 ", " vln2 ", " ln1 ", " ln2 ", " mn1 ",
                                           " mn2 ",  " hn1 ",  " hn2 ", " vhn1 ", " vhn2 "};

}  // namespace

std::string LOGFILENAME(const LOGNAME& NAME) {
  return std::string(NAME.PREFIX) + (NAME.LABELLED ? MAIN::MASKA : std::string()) + NAME.SUFFIX;
}

PASSFLAGLOG OPENFLAGLOG(const std::string& NAME, const std::string& FIRSTCELL) {
  PASSFLAGLOG LOG{platform::TextWriter(NAME, platform::TextWriter::Create), std::string()};
  LOG.LINE = platform::padLeft(FIRSTCELL, LOGCELL);
  for (const char* caption : CLASSCAPTIONS) LOG.LINE += platform::padLeft(caption, LOGCELL);
  LOG.F.writeln(LOG.LINE);
  return LOG;
}

void WRITEFLAGLOGLINE(PASSFLAGLOG& LOG, std::int16_t INDEX, const MAIN::AHPARAM& ADHAMP) {
  static const std::string CELL[2] = {platform::fmtBool(false, LOGCELL),
                                      platform::fmtBool(true, LOGCELL)};
  std::string& line = LOG.LINE;
  line.assign(platform::fmtInt(INDEX, LOGCELL));
  for (int c = 1; c <= 10; ++c) line += CELL[MAIN::CLASSFLAG(ADHAMP, c)];
  line += "\r\n";
  LOG.F.write(line);
}

PASSCHOICELOG OPENCHOICELOG(const std::string& NAME, const std::string& INDEXCAPTION,
                            const std::string& CHOICECAPTION, int HEADERWIDTH, int DATAWIDTH) {
  PASSCHOICELOG LOG{platform::TextWriter(NAME, platform::TextWriter::Create), std::string(),
                    DATAWIDTH,
                    {platform::fmtBool(false, DATAWIDTH), platform::fmtBool(true, DATAWIDTH)}};
  LOG.F.writeln(platform::padLeft(INDEXCAPTION, HEADERWIDTH) +
                platform::padLeft(CHOICECAPTION, HEADERWIDTH));
  return LOG;
}

void WRITECHOICELOGLINE(PASSCHOICELOG& LOG, std::int16_t INDEX, bool SECPASS) {
  std::string& line = LOG.LINE;
  line.assign(platform::fmtInt(INDEX, LOG.DATAWIDTH));
  line += LOG.CELL[SECPASS];
  line += "\r\n";
  LOG.F.write(line);
}

}  // namespace ADAPTIVE
