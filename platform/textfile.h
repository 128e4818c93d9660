// Text files of the results folder: CR LF line ends, create or append, and the
// mapping of the "RESULT\" / "Result\" prefixes to the folder RESULT/.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fastpath.h"
#include "platform/numfmt.h"

namespace platform {

// "RESULT\x" and "Result\x" become "RESULT/x"; other names stay as they are.
std::string mapPath(const std::string& name);

// True when `name` is not empty and names an existing entry of the file
// system (after the RESULT mapping), whether or not it can be opened.
// Never fails.
bool fileExists(const std::string& name);

class TextWriter;

// Size of the blocks in which the lines of a writer reach its file.
constexpr std::size_t LINEBLOCK = 1 << 16;

// A line longer than the bound its writer gave writeLines: a fault of that
// writer, stopped with 201 naming the file.
[[noreturn]] void lineTooLong(const TextWriter& F, std::size_t maxLine);

class TextWriter {
 public:
  enum Mode { Create, Append };
  // Opens the mapped `name`; a missing folder stops with 3, no access with 5,
  // anything else with 101. Create empties a file that exists at once, so
  // that whatever ends the program, even a kill no handler sees, leaves the
  // new lines alone and never in front of an older run's (writing over in
  // place would be faster, but a killed run would then leave a file that
  // looks complete and mixes two runs).
  TextWriter(const std::string& name, Mode mode);
  // Opens for appending when fileExists(name), else creates.
  static TextWriter appendOrCreate(const std::string& name, bool& created);
  TextWriter(TextWriter&& other) noexcept;
  TextWriter& operator=(TextWriter&&) = delete;
  TextWriter(const TextWriter&) = delete;
  // Hands the complete lines of its block to the file and closes it; a
  // failure here goes unreported (close() reports it), and a line not ended
  // is dropped.
  ~TextWriter();

  // Text of any length, line ends inside it or not, through the block.
  void write(std::string_view s);
  void writeln(const std::string& s = "");  // s, then CR LF
  // Hands everything written to the file, an unended last line too, and
  // closes it; a failure is 101.
  void close();

  // Lines through the writer's block. lineAt(maxLine) is where the next
  // line goes: room for maxLine characters and the scratch a formatter of
  // numfmt.h lays down behind them. endLine(end) ends it at `end` with CR
  // LF; a line longer than maxLine is a fault of its writer (201).
  //
  // The file system gets whole lines only: the block goes out up to its
  // last line end, in one piece of about LINEBLOCK bytes (the
  // straightforward path: each line at once), at flushLines(), when the
  // writer goes, and when a floating-point fault stops the program. So a
  // signal that ends the program between two pieces finds the file ending
  // in CR LF. A piece the file system refuses (disk full, file too large)
  // is cut off the file again and stops the program with 101.
  char* lineAt(std::size_t maxLine) {
    LineBlock* b = block_.get();
    if (b == nullptr || b->used + LineBlock::room(maxLine) > b->capacity) return newLineRoom(maxLine);
    return b->begin(maxLine);
  }
  void endLine(char* end) {
    LineBlock& b = *block_;
    const auto length = static_cast<std::size_t>(end - (b.data.get() + b.lineStart));
    if (length > b.maxLine) lineTooLong(*this, b.maxLine);
    end[0] = '\r';
    end[1] = '\n';
    b.used = b.lineStart + length + 2;
    b.complete = b.used;
    if (b.used >= (fastPaths() ? LINEBLOCK : 0)) flushLines();
  }
  // Hands the whole lines of the block to the file; a failure is 101.
  void flushLines();

  const std::string& name() const { return name_; }

  // The bytes of a writer not yet handed to its file (its whole lines,
  // then what write() put of a line not yet ended), the line being put,
  // and its file. Every block is on one list, so that the floating-point
  // trap can hand them all over; its address stays while its writer moves.
  struct LineBlock {
    LineBlock(int fd, long long fileSize);
    ~LineBlock();  // closes the file when close() has not
    LineBlock(const LineBlock&) = delete;
    LineBlock& operator=(const LineBlock&) = delete;

    // The room a line of at most maxLine characters takes: the line, the
    // scratch of a formatter behind it, CR LF.
    static constexpr std::size_t room(std::size_t maxLine) { return maxLine + FMTROOM + 2; }
    // The next line starts at the end of what the block holds.
    char* begin(std::size_t maxLine_) {
      lineStart = used;
      maxLine = maxLine_;
      return data.get() + used;
    }
    // Room for `need` more bytes behind `used`, what the block holds kept.
    void grow(std::size_t need);
    // The whole lines (or, at the end, all bytes) to the file, the rest
    // moved to the front; false when the file refused them.
    bool handOver(bool all = false);
    // n bytes at the file's end in as many write calls as it takes; where
    // one fails, the file is cut back to the length it had before them.
    bool put(const char* p, std::size_t n);

    static inline LineBlock* blocks = nullptr;

    int fd;
    long long fileSize;   // the file's length after what went out
    int error = 0;        // errno of the write that failed; then nothing more goes out
    std::unique_ptr<char[]> data;
    std::size_t capacity = 0;
    std::size_t used = 0;
    std::size_t complete = 0;  // the end of the block's last whole line
    std::size_t lineStart = 0;
    std::size_t maxLine = 0;
    LineBlock* prev = nullptr;
    LineBlock* next;
  };

 private:
  // lineAt where the block is missing or too full: the whole lines handed
  // over, and the block grown for a line longer than it takes.
  char* newLineRoom(std::size_t maxLine);
  // Room for `need` more bytes in the block.
  void reserve(std::size_t need);
  [[noreturn]] void writeFailed(int err) const;

  std::string name_;
  std::unique_ptr<LineBlock> block_;  // none once closed
};

// Hands the complete lines of every writer's block to its file (the
// floating-point trap does, before it flushes the files and ends).
void flushAllLineBlocks();



// Writes the lines first..last to F through its block. putLine(at, i) puts
// line i without its end at `at`, at most maxLine characters, and returns
// its end. When putLine stops the program, every line before that one is
// written and nothing of it, as when each line goes out on its own.
template <class PutLine>
void writeLines(TextWriter& F, long first, long last, std::size_t maxLine, PutLine putLine) {
  for (long i = first; i <= last; ++i) {
    char* const at = F.lineAt(maxLine);
    char* end = at;
    try {
      end = putLine(at, i);
    } catch (...) {
      F.flushLines();
      throw;
    }
    F.endLine(end);
  }
  F.flushLines();
}

}  // namespace platform}  // namespace platform
