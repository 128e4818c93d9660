// Runs a program of the family as a user would: in a fresh temporary folder
// holding "filters.txt" and RESULT/, answers piped to stdin, with a timeout;
// returns its exit code, its console text and every file it wrote.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace acceptance {

struct RUN {
  int exitCode = -1;  // -1: killed by the timeout
  bool timedOut = false;
  std::string out;
  std::string err;
  std::string dir;                            // the folder it ran in
  std::map<std::string, std::string> files;   // RESULT/ contents by file name
};

struct SETUP {
  SETUP(std::optional<std::string> filters_ = std::nullopt, std::string input_ = "")
      : filters(std::move(filters_)), input(std::move(input_)) {}
  std::optional<std::string> filters;  // content of filters.txt; none: no file
  std::string input;                   // piped to stdin
  std::vector<std::string> args;
  bool resultFolder = true;
  std::map<std::string, std::string> extraFiles;  // more files in the folder
  int timeoutSeconds = 120;
  std::string dir;  // run in this folder again instead of a new one
};

RUN run(const std::string& program, const SETUP& setup);

std::string readFile(const std::string& path);

// The shipped example parameter file.
std::string exampleFilters();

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
