// Text files of the results folder: CR LF line ends, create or append, and the
// mapping of the "RESULT\" / "Result\" prefixes to the folder RESULT/.
#pragma once
#include <cstdio>
#include <string>

namespace platform {

// "RESULT\x" and "Result\x" become "RESULT/x"; other names stay as they are.
std::string mapPath(const std::string& name);

// True when `name` is not empty and names an existing entry of the file
// system (after the RESULT mapping), whether or not it can be opened.
// Never fails.
bool fileExists(const std::string& name);

class TextWriter {
 public:
  enum Mode { Create, Append };
  // Opens the mapped `name`; a missing folder stops with 3, no access with 5,
  // anything else with 101.
  TextWriter(const std::string& name, Mode mode);
  // Opens for appending when fileExists(name), else creates.
  static TextWriter appendOrCreate(const std::string& name, bool& created);
  TextWriter(TextWriter&& other) noexcept;
  TextWriter& operator=(TextWriter&&) = delete;
  TextWriter(const TextWriter&) = delete;
  ~TextWriter();

  void write(const std::string& s);
  void writeln(const std::string& s = "");  // s, then CR LF
  void close();                              // flushes; a failure is 101

  const std::string& name() const { return name_; }

 private:
  std::FILE* f_ = nullptr;
  std::string name_;
};

}  // namespace platform
