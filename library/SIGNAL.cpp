#include "library/SIGNAL.h"

#include <cmath>
#include <string>

#include "platform/console.h"
#include "platform/numfmt.h"
#include "platform/rterror.h"
#include "platform/tokens.h"

namespace SIGNAL {

namespace {

using MAIN::ARRAYOFSIGNAL;

enum class Model { Const, Edge, Slant, Parabola, ArcTan };

// The model's value at abscissa x.
double modelValue(Model m, double x) {
  switch (m) {
    case Model::Const: return 1.0;
    case Model::Edge: return x <= 0.0 ? 0.0 : 1.0;
    case Model::Slant: return x <= 0.0 ? 0.0 : x;
    case Model::Parabola: return x * x;
    case Model::ArcTan: return std::atan(x);
  }
  return 0.0;
}

// X[i] = step * (i - L / 2), then Y[i] from X[i], both over 1..L; the
// abscissa is complete before the first value is set.
void fillModel(ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, std::int16_t L, double step, Model m) {
  const int half = L / 2;
  for (int i = 1; i <= L; ++i) X[i] = step * static_cast<double>(i - half);
  for (int i = 1; i <= L; ++i) Y[i] = modelValue(m, X[i]);
}

// Y[i] = v over samples first..last.
void level(ARRAYOFSIGNAL& Y, int first, int last, double v) {
  for (int i = first; i <= last; ++i) Y[i] = v;
}

// No usable signal file: the user acknowledges with a key and a line end,
// then the program stops (a failure must not report success).
[[noreturn]] void invalidFileName(const std::string& PATH) {
  namespace con = platform::console;
  con::textColor(4);
  con::writeln("Invalid file name ");
  con::readKey();
  con::waitForLineEnd();
  platform::fail(platform::E_FILE_MISSING, "cannot read signal file '" + PATH + "'");
}

// The file holds another count than expected: keys are read until one is
// Y/y (go on, still in red) or N/n (colour back to grey, orderly end).
void askToContinue(std::int16_t expected) {
  namespace con = platform::console;
  con::textColor(4);
  con::writeln("Signal file does not contain " + platform::fmtInt(expected) + " samples!");
  con::writeln("Continue? (Y/N");
  for (;;) {
    const int key = con::readKey();
    if (key == 'Y' || key == 'y') return;
    if (key == 'N' || key == 'n') {
      con::textColor(7);
      platform::endProgram(0);
    }
  }
}

}  // namespace

void GENERATECONST(ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, std::int16_t LSIGNAL) {
  fillModel(X, Y, LSIGNAL, 1.0, Model::Const);
}

void GENERATEEDGE(ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, std::int16_t LSIGNAL) {
  fillModel(X, Y, LSIGNAL, 1.0, Model::Edge);
}

void GENERATESLANT(ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, std::int16_t LSIGNAL) {
  fillModel(X, Y, LSIGNAL, 1.0, Model::Slant);
}

void GENERATEPARABOLA(ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, std::int16_t LSIGNAL) {
  fillModel(X, Y, LSIGNAL, 1.0, Model::Parabola);
}

void GENERATEARCTAN(ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, std::int16_t LSIGNAL) {
  MAIN::DT = 0.16;
  fillModel(X, Y, LSIGNAL, MAIN::DT, Model::ArcTan);
}

void GENERATETEST(ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, std::int16_t LSIGNAL) {
  if (LSIGNAL != MAIN::TESTSIGLENGTH)
    MAIN::ERRHANDLE("You must enter " + std::to_string(MAIN::TESTSIGLENGTH) + " test signal length");
  for (int i = 1; i <= MAIN::TESTSIGLENGTH; ++i) X[i] = i;
  // Sections in this order: a later one overwrites a shared end sample.
  level(Y, 1, 50, 1.0);
  level(Y, 51, 100, 2.0);
  for (int i = 100; i <= 150; ++i) Y[i] = 2.0 + 0.04 * (i - 100);
  for (int i = 150; i <= 200; ++i) Y[i] = 4.0 - 0.06 * (i - 150);
  level(Y, 201, 250, 1.0);
  for (int i = 251; i <= 300; ++i) {
    const int d = i - 275;
    Y[i] = 1.0 + 3.0 * std::sqrt(1.0 - static_cast<double>(d * d) / 625.0);
  }
  level(Y, 301, 350, 1.0);
}

void GENERATEFROMFILE(ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, std::int16_t& LSIGNAL,
                      const std::string& PATH) {
  std::string content;
  if (PATH.empty() || !platform::tryReadFile(PATH, content)) invalidFileName(PATH);
  auto F = platform::FileTokenReader::fromString(std::move(content), PATH);
  std::int16_t count = F.readInt16("sample count");
  F.skipLine();
  if (count != LSIGNAL) askToContinue(LSIGNAL);
  if (count > MAIN::MAXSIGNAL) count = MAIN::MAXSIGNAL;
  LSIGNAL = count;
  for (int i = 1; i <= count; ++i) {
    X[i] = F.readDouble("abscissa");
    Y[i] = F.readDouble("value");
    F.skipLine();
  }
}

}  // namespace SIGNAL
