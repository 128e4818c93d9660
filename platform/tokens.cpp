#include "platform/tokens.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "platform/checked.h"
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
  return static_cast<unsigned char>(buf_[pos_]);
}

int TokenReader::get() {
  const int c = peek();
  if (c != END_OF_INPUT) ++pos_;
  return c;
}

bool TokenReader::atEnd() { return peek() == END_OF_INPUT; }

void TokenReader::dropBuffered() {
  buf_.clear();
  pos_ = 0;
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
  if (!nextToken(token, skipped)) return 0;
  if (!allowSign && !token.empty() && token.front() == '-')
    fail(E_BAD_NUMBER, std::string("bad number '") + token + "' for " + what);
  const auto v = parseInteger(token);
  if (!v) fail(E_BAD_NUMBER, std::string("bad number '") + token + "' for " + what);
  if (*v < lo || *v > hi) narrowError(*v, lo, hi, what);
  return *v;
}

std::int16_t TokenReader::readInt16(const char* what) {
  return static_cast<std::int16_t>(readInteger(what, -32768, 32767, true));
}

std::uint8_t TokenReader::readUint8(const char* what) {
  return static_cast<std::uint8_t>(readInteger(what, 0, 255, false));
}

double TokenReader::readDouble(const char* what) {
  std::string token;
  bool skipped = false;
  if (!nextToken(token, skipped)) {
    if (skipped) return 0.0;
    fail(E_BAD_NUMBER, std::string("input ended where a real was expected for ") + what);
  }
  const auto v = parseReal(token);
  if (!v) fail(E_BAD_NUMBER, std::string("bad number '") + token + "' for " + what);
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
      if (peek() == '\n') get();
      return;
    }
  }
}

bool tryReadFile(const std::string& path, std::string& content) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  content = cutAtCtrlZ(ss.str());
  return true;
}

FileTokenReader::FileTokenReader(const std::string& path) {
  if (!tryReadFile(path, buf_)) {
    struct stat st {};
    const int err = ::stat(path.c_str(), &st) == 0 ? (S_ISDIR(st.st_mode) ? EISDIR : EACCES) : errno;
    if (err == ENOENT) fail(E_FILE_MISSING, "file not found: " + path);
    if (err == EACCES) fail(E_ACCESS_DENIED, "access denied: " + path);
    fail(E_ACCESS_DENIED, "cannot read " + path + ": " + std::strerror(err));
  }
}

FileTokenReader FileTokenReader::fromString(std::string content) {
  FileTokenReader r;
  r.buf_ = cutAtCtrlZ(std::move(content));
  return r;
}

}  // namespace platform
