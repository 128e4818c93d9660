/*
 * Turns a character buffer into numbers, labels and skipped lines, and loads that buffer for
 * files. Each read goes through peek(), which asks refill() for more only once pos_ has passed the
 * end of buf_, and which ends the input at byte 26. nextToken() notes in tokenAt_ where a token
 * began, and the error messages count their line number back from there. A file's content is
 * loaded whole beforehand, so running off its buffer is already the end of the input.
 */
#include "platform/tokens.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

#include "platform/numparse.h"
#include "platform/rterror.h"

namespace platform {

namespace {
constexpr int END_OF_INPUT = -1;
constexpr char CTRL_Z = 26;

std::string cutAtCtrlZ(std::string s) {
  s.erase(std::find(s.begin(), s.end(), CTRL_Z), s.end());
  return s;
}
}  // namespace

int TokenReader::peek() {
  // A loop, because a refill may add nothing readable: if byte 26 comes first, the buffer is cut
  // back to pos_ and the next turn returns END_OF_INPUT.
  while (pos_ >= buf_.size()) {
    if (ended_) return END_OF_INPUT;
    if (!refill()) {
      ended_ = true;
      return END_OF_INPUT;
    }
    const auto z = buf_.find(CTRL_Z, pos_);
    if (z != std::string::npos) {
      buf_.resize(z);
      ended_ = true;
    }
  }
  // Without the cast a byte 255 could read as -1, the same as END_OF_INPUT, and other high bytes
  // could pass for whitespace.
  return static_cast<unsigned char>(buf_[pos_]);
}

int TokenReader::get() {
  const int c = peek();
  if (c != END_OF_INPUT) ++pos_;
  return c;
}

bool TokenReader::atEnd() { return peek() == END_OF_INPUT; }

// Counted only when asked (an error, a label's line): reading pays nothing.
int TokenReader::lineAt(std::size_t at) const {
  int n = 1;
  const std::size_t end = std::min(at, buf_.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (buf_[i] == '\n') ++n;
    if (buf_[i] == '\r' && (i + 1 >= buf_.size() || buf_[i + 1] != '\n')) ++n;
  }
  return n;
}

int TokenReader::line() const { return lineAt(pos_); }

int TokenReader::tokenLine() const { return lineAt(tokenAt_); }

std::string TokenReader::where(std::size_t at) const {
  if (source_.empty()) return "";
  if (at >= buf_.size()) return " at the end of " + source_;
  return " in " + source_ + " line " + std::to_string(lineAt(at));
}

void TokenReader::dropBuffered() {
  buf_.clear();
  pos_ = 0;
  tokenAt_ = 0;
}

bool TokenReader::nextToken(std::string& token, bool& skipped) {
  skipped = false;
  int c = peek();
  while (c != END_OF_INPUT && c <= 32) {
    skipped = true;
    get();
    c = peek();
  }
  if (c == END_OF_INPUT) return false;
  tokenAt_ = pos_;
  token.clear();
  while (c != END_OF_INPUT && c > 32) {
    token.push_back(static_cast<char>(get()));
    c = peek();
  }
  return true;
}

long long TokenReader::readInteger(const char* what, long long lo, long long hi, bool allowSign) {
  std::string token;
  bool skipped = false;
  // Returns before the range check, so an ended input gives 0 even where lo is 1.
  if (!nextToken(token, skipped)) return 0;
  // With allowSign false, "-5" is a bad number (106), not a range error (201). front() is valid
  // because a returned token has at least one character.
  const auto v = allowSign || token.front() != '-' ? parseInteger(token) : std::nullopt;
  if (!v)
    fail(E_BAD_NUMBER, std::string("bad number '") + token + "' for " + what + where(tokenAt_));
  if (*v < lo || *v > hi)
    fail(E_RANGE, std::string(what) + " " + token + " outside " + std::to_string(lo) + ".." +
                      std::to_string(hi) + where(tokenAt_));
  return *v;
}

std::int16_t TokenReader::readInt16(const char* what, int lo, int hi) {
  // Clamping the caller's bounds to 16 bits keeps the cast from changing the value.
  return static_cast<std::int16_t>(
      readInteger(what, std::max(lo, -32768), std::min(hi, 32767), true));
}

std::uint8_t TokenReader::readUint8(const char* what) {
  return static_cast<std::uint8_t>(readInteger(what, 0, 255, false));
}

double TokenReader::readDouble(const char* what) {
  std::string token;
  bool skipped = false;
  if (!nextToken(token, skipped)) {
    // Trailing blanks before the end give 0.0; an end met at once is error 106.
    if (skipped) return 0.0;
    fail(E_BAD_NUMBER,
         std::string("input ended where a real was expected for ") + what + where(pos_));
  }
  const auto v = parseReal(token);
  if (!v)
    fail(E_BAD_NUMBER, std::string("bad number '") + token + "' for " + what + where(tokenAt_));
  return *v;
}

std::string TokenReader::readLabel(int width) {
  std::string label;
  while (static_cast<int>(label.size()) < width) {
    const int c = peek();
    if (c == END_OF_INPUT || c == '\n' || c == '\r') break;
    label.push_back(static_cast<char>(get()));
  }
  return label;
}

void TokenReader::skipLine() {
  for (;;) {
    const int c = get();
    if (c == END_OF_INPUT || c == '\n') return;
    if (c == '\r') {
      // Takes the LF of a CR LF too, or the next read would meet it as an empty line.
      if (peek() == '\n') get();
      return;
    }
  }
}

// Read in one block of the file's size: copying a stream buffer would stop
// quietly where memory runs out and hand on a cut file; here a failed
// allocation is std::bad_alloc, and a short read is a failure.
bool tryReadFile(const std::string& path, std::string& content) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string all(static_cast<std::size_t>(st.st_size), '\0');
  in.read(all.data(), static_cast<std::streamsize>(all.size()));
  if (in.gcount() != static_cast<std::streamsize>(all.size())) return false;
  // Assigned only after a full read, so on false the caller's content is unchanged.
  content = cutAtCtrlZ(std::move(all));
  return true;
}

FileTokenReader::FileTokenReader(const std::string& path) {
  source_ = path;
  if (!tryReadFile(path, buf_)) {
    struct stat st {};
    // tryReadFile() gives no reason, so stat is asked again: a folder becomes EISDIR, any other
    // existing entry EACCES, and otherwise errno tells, ENOENT leading to exit code 2.
    const int err = ::stat(path.c_str(), &st) == 0 ? (S_ISDIR(st.st_mode) ? EISDIR : EACCES) : errno;
    if (err == ENOENT) fail(E_FILE_MISSING, "file not found: " + path);
    if (err == EACCES) fail(E_ACCESS_DENIED, "access denied: " + path);
    fail(E_ACCESS_DENIED, "cannot read " + path + ": " + std::strerror(err));
  }
}

FileTokenReader FileTokenReader::fromString(std::string content, std::string name) {
  FileTokenReader r;
  r.buf_ = cutAtCtrlZ(std::move(content));
  r.source_ = std::move(name);
  return r;
}

}  // namespace platform
