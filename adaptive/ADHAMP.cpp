/*
 * Runs one Hampel filter pass over a signal sample by sample and logs the ten class flags with
 * every output index. After a warm-up copy the pass object P goes through three loops: real-time
 * input, MAD end and smoothing end. Their order matters, because each later loop carries on from
 * the state P was left in.
 */
#include "adaptive/ADHAMP.h"

#include "adaptive/BUFFERS.h"
#include "adaptive/HAMPPASS.h"
#include "platform/checked.h"
#include "platform/numfmt.h"

namespace ADAPTIVE {

namespace {

constexpr int LOGCELL = 6;
constexpr const char* CLASSCAPTIONS[10] = {" vln1 ", " vln2 ", " ln1 ", " ln2 ", " mn1 ",
                                           " mn2 ",  " hn1 ",  " hn2 ", " vhn1 ", " vhn2 "};

}  // namespace

PASSFLAGLOG OPENFLAGLOG(const std::string& NAME, const std::string& FIRSTCELL) {
  PASSFLAGLOG LOG{platform::TextWriter(NAME, platform::TextWriter::Create), std::string()};
  // The header is built in LINE itself, the same string that later holds each data line.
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
  // Column c lands under CLASSCAPTIONS[c - 1]; the flag itself picks one of two preformatted
  // cells.
  for (int c = 1; c <= 10; ++c) line += CELL[MAIN::CLASSFLAG(ADHAMP, c)];
  line += "\r\n";
  LOG.F.write(line);
}

std::uint8_t MAXNSFAPERT(const MAIN::AHPARAM& ADHAMP) {
  const MAIN::AHPARAM& R = ADHAMP;
  const std::int16_t largest = MAXINT2(
      MAXINT(R.NSF01.SCANSZ, R.NSF02.SCANSZ), MAXINT(R.NSF11.SCANSZ, R.NSF12.SCANSZ),
      MAXINT(R.NSF21.SCANSZ, R.NSF22.SCANSZ),
      MAXINT2(R.NSF31.SCANSZ, R.NSF32.SCANSZ, R.NSF41.SCANSZ, R.NSF42.SCANSZ));
  return platform::toUint8(largest, "noise suppression window size");
}

void ADHAMP(const MAIN::ARRAYOFSIGNAL& T, const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& SIG,
            MAIN::ARRAYOFSIGNAL& YRES, MAIN::ARRAYOFSIGNAL& YRESF, MAIN::ARRAYOFSIGNAL& TH,
            MAIN::ARRAYOFSIGNAL& THF, MAIN::ARRAYOFSIGNAL& YF, MAIN::ARRAYOFAPERT& K,
            MAIN::AHPARAM ADHAMP, std::int16_t LSIGNAL) {
  (void)T;
  PASSFLAGLOG F1 = OPENFLAGLOG(FLAGLOG1NAME, "index ");

  const double THRESHOLD = ADHAMP.TH;
  const std::int16_t BUFSIZEPRF1 = ADHAMP.PRF.SCANSZ;
  const std::int16_t BUFSIZEPRF2 = ADHAMP.PRF2.SCANSZ;
  // MAXINT2 takes four values, so BUFSIZEPRF2 fills the spare place. With a widest window of 21
  // and NMAD 7, the copy below covers samples 1..24 (21 + 3).
  const std::uint8_t MAXAPERT = platform::toUint8(
      MAXINT2(MAXNSFAPERT(ADHAMP), BUFSIZEPRF1, BUFSIZEPRF2, BUFSIZEPRF2), "window size");

  // The warm-up copy may run past LSIGNAL: it copies what the input array holds.
  for (int I = 1; I <= MAXAPERT + ADHAMP.NMAD / 2; ++I) SIG[I] = X[I];

  AHPASS P;
  PASSOPEN(P, PASSARRAYS{&SIG, &YRES, &YRESF, &TH, &THF, &YF, &K}, ADHAMP, LSIGNAL);
  PASSWARMUP(P, THRESHOLD);

  for (int I = STARTFLT(ADHAMP, 0); I <= LSIGNAL; ++I) {
    PASSINPUT(P, X[I], platform::toInt16(I));
    // Index and flags are read from P as this step left them, so the line must be written before
    // the next step.
    WRITEFLAGLOGLINE(F1, P.OUTSIGINDEX, P.ADHAMP);
  }
  // PASSMADEND sits in the loop initialiser and so runs once, before the first end step.
  for (int J = PASSMADEND(P) + 1; J <= LSIGNAL; ++J) {
    PASSMADENDSTEP(P, platform::toInt16(J));
    WRITEFLAGLOGLINE(F1, P.OUTSIGINDEX, P.ADHAMP);
  }
  for (int O = PASSSMOOTHEND(P); O <= LSIGNAL; ++O) {
    PASSSMOOTHENDSTEP(P, platform::toInt16(O));
    WRITEFLAGLOGLINE(F1, P.OUTSIGINDEX, P.ADHAMP);
  }
  F1.F.close();
}

}  // namespace ADAPTIVE
