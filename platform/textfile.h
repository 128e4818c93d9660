// Text files of the results folder: CR LF line ends, create or append, and the
// mapping of the "RESULT\" / "Result\" prefixes to the folder RESULT/.
#pragma once
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fastpath.h"

namespace platform {

// "RESULT\x" and "Result\x" become "RESULT/x"; other names stay as they are.
std::string mapPath(const std::string& name);

// True when `name` is not empty and names an existing entry of the file
// system (after the RESULT mapping), whether or not it can be opened.
// Never fails.
bool fileExists(const std::string& name);

class TextWriter;

// A line longer than the bound its writer gave writeLines: a fault of that
// writer, stopped with 201 naming the file.
[[noreturn]] void lineTooLong(const TextWriter& F, std::size_t maxLine);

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

  void write(std::string_view s);
  void writeln(const std::string& s = "");  // s, then CR LF
  void close();                              // flushes; a failure is 101

  const std::string& name() const { return name_; }

 private:
  std::FILE* f_ = nullptr;
  std::string name_;
};

// Size of the blocks in which writeLines hands its lines to the file.
constexpr std::size_t LINEBLOCK = 1 << 16;

// Writes the lines first..last to F. putLine(at, i) puts line i without its
// end at `at`, at most maxLine characters, and returns its end. The lines
// reach the file in whole blocks of about LINEBLOCK bytes (the
// straightforward path: one by one). When putLine stops the program, every
// line before that one is written and nothing of it, as when each line goes
// out on its own.
template <class PutLine>
void writeLines(TextWriter& F, long first, long last, std::size_t maxLine, PutLine putLine) {
  const std::size_t limit = fastPaths() ? LINEBLOCK : 0;
  const std::unique_ptr<char[]> block = std::make_unique_for_overwrite<char[]>(limit + maxLine + 2);
  char* at = block.get();
  auto flush = [&] {
    F.write(std::string_view(block.get(), static_cast<std::size_t>(at - block.get())));
    at = block.get();
  };
  for (long i = first; i <= last; ++i) {
    char* const lineStart = at;
    try {
      at = putLine(at, i);
    } catch (...) {
      flush();
      throw;
    }
    if (static_cast<std::size_t>(at - lineStart) > maxLine) lineTooLong(F, maxLine);
    *at++ = '\r';
    *at++ = '\n';
    if (static_cast<std::size_t>(at - block.get()) >= limit) flush();
  }
  flush();
}

}  // namespace platform}  // namespace platform
