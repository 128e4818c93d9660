// Runs a program of the family as a user would: in a fresh temporary folder
// holding "filters.txt" and RESULT/, answers piped to stdin, with a timeout;
// returns its exit code, its console text and every file it wrote.
#pragma once
#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace acceptance {

struct RUN {
  int exitCode = -1;  // -1: killed by the timeout or a signal
  int signal = 0;     // the signal that ended it, 0 when it exited
  bool timedOut = false;
  std::string out;
  std::string err;
  std::string dir;                            // the folder it ran in
  std::map<std::string, std::string> files;   // RESULT/ contents by file name
  std::vector<std::string> outside;           // what it left in its folder outside RESULT/
  bool terminalRestored = false;              // runOnTerminal: echo and line mode back
};

struct SETUP {
  SETUP(std::optional<std::string> filters_ = std::nullopt, std::string input_ = "")
      : filters(std::move(filters_)), input(std::move(input_)) {}
  std::optional<std::string> filters;  // content of filters.txt; none: no file
  std::string input;                   // piped to stdin
  std::vector<std::string> args;
  bool resultFolder = true;
  std::map<std::string, std::string> extraFiles;  // more files in the folder
  std::map<std::string, unsigned> modes;          // their modes, set last
  int timeoutSeconds = 120;
  std::string dir;  // run in this folder again instead of a new one
  // stdout into a pipe whose reader closes it after this many bytes, as
  // `| head -c N` does; -1: into a file.
  long stdoutLimit = -1;
  // Run as the user "nobody" (the folder handed over to it) when the test
  // runs as root; as the test's own user otherwise.
  bool unprivileged = false;
  long memoryLimitBytes = 0;  // address-space limit of the program; 0: none
  long fileSizeLimitBytes = 0;  // the largest file it may write; 0: no limit
  // Sends `stopSignal` this many milliseconds after the start, when the
  // program still runs; 0: never.
  int stopAfterMs = 0;
  int stopSignal = SIGTERM;
  // false: RESULT's files are listed in RUN::files with empty texts (a long
  // run writes hundreds of megabytes).
  bool readResults = true;
};

RUN run(const std::string& program, const SETUP& setup);

// Whether run() with `unprivileged` can really take away the right to
// ignore file modes: not root, or root able to become "nobody".
bool canRunUnprivileged();

// Runs the program on a pseudo-terminal: types setup.input, waits until
// `prompt` is on the screen and, with `atKey`, the program reads a key (the
// terminal is raw), then sends `signal` (0: none, the program runs on to its
// end). terminalRestored tells whether echo and line mode were back when it
// had ended.
RUN runOnTerminal(const std::string& program, const SETUP& setup, const std::string& prompt,
                  int signal, bool atKey = true);

std::string readFile(const std::string& path);

// The shipped example parameter file.
std::string exampleFilters();

// A signal file of `length` samples as the loader reads it: a slow wave
// with a peak of 4 every 50 samples.
std::string waveSignalFile(int length);

// The example file with its filter list replaced by `list`.
std::string withFilterList(const std::string& list);

// The first `n` CR LF lines of `text`.
std::string firstLines(const std::string& text, int n);

// The CR LF lines of `text` without their ends (an unended last line is
// left out).
std::vector<std::string> lines(const std::string& text);

// The value column of a dump's sample lines, indexed 1..count (element 0
// is empty): the text after the abscissa and its blank.
std::vector<std::string> dumpValues(const std::string& dump);

}  // namespace acceptance
