// The reading rules shared by the parameter file, the signal file and the
// console: whitespace-separated number tokens that may run over line ends,
// fixed-width labels, line skipping, and byte 26 as the end of the input.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

class TokenReader {
 public:
  virtual ~TokenReader() = default;

  // Number rule. At the end of the input an integer reads as 0; a real reads
  // as 0 only when whitespace was skipped on the way there, else 106. An
  // integer outside its field's range (or lo..hi) is 201. `what` names the
  // field in error messages, which also show the token as it stands and,
  // in a file, the line.
  std::int16_t readInt16(const char* what, int lo = -32768, int hi = 32767);
  std::uint8_t readUint8(const char* what);
  double readDouble(const char* what);

  // Label rule: the next `width` characters as they stand, stopping early
  // (without consuming it) at a line end; empty at the end of the input.
  std::string readLabel(int width = 8);

  // Line rule: skip up to and including the next line end (LF, CR LF, CR).
  void skipLine();

  // True when no character is left.
  bool atEnd();

  // Line (from 1) of the next unread character, and of the last token
  // read; in a file only (the console holds one line at a time).
  int line() const;
  int tokenLine() const;

 protected:
  // Append more input to buf_; false when the input has ended.
  virtual bool refill() = 0;

  // Discard what is buffered but unread.
  void dropBuffered();

  std::string buf_;
  std::size_t pos_ = 0;
  std::size_t tokenAt_ = 0;  // where the last token started
  bool ended_ = false;
  // What error messages call the input: a file's name, or empty for the
  // console, whose buffer holds one line at a time.
  std::string source_;

 private:
  int lineAt(std::size_t at) const;
  // " in SOURCE line N" for the character at buf_[at], " at the end of
  // SOURCE" past the last one, nothing for the console.
  std::string where(std::size_t at) const;
  int peek();
  int get();
  // Skips characters <= 32; returns the token, or nothing at the end.
  // `skipped` tells whether any character was skipped.
  bool nextToken(std::string& token, bool& skipped);
  long long readInteger(const char* what, long long lo, long long hi, bool allowSign);
};

// A whole text file read into memory; the content ends at the first byte 26.
class FileTokenReader : public TokenReader {
 public:
  // Opens and reads `path`; a missing file stops with 2, a folder or any
  // other failure with the matching run-time error.
  explicit FileTokenReader(const std::string& path);
  // For tests and callers that already hold the content; `name` is what
  // error messages call it.
  static FileTokenReader fromString(std::string content, std::string name = "");

 protected:
  bool refill() override { return false; }

 private:
  FileTokenReader() = default;
};

// Reads a whole file; false (and no error) when it cannot be opened as a
// regular file. Used where a failed open is handled by the caller.
bool tryReadFile(const std::string& path, std::string& content);

}  // namespace platform
