#include "platform/textfile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "platform/rterror.h"

namespace platform {

std::string mapPath(const std::string& name) {
  for (const char* prefix : {"RESULT\\", "Result\\"}) {
    const std::size_t n = std::strlen(prefix);
    if (name.compare(0, n, prefix) == 0) return "RESULT/" + name.substr(n);
  }
  return name;
}

// Asked of the file system, not by opening: a file that exists but cannot
// be read (write-only) or written (read-only) must be appended to, which
// then fails with 5, never be taken as missing and emptied.
bool fileExists(const std::string& name) {
  struct stat st {};
  return !name.empty() && ::stat(mapPath(name).c_str(), &st) == 0;
}

TextWriter::TextWriter(const std::string& name, Mode mode) : name_(mapPath(name)) {
  f_ = std::fopen(name_.c_str(), mode == Append ? "ab" : "wb");
  if (!f_) {
    const int err = errno;
    const std::string why = "cannot open " + name_ + " for writing: " + std::strerror(err);
    if (err == ENOENT || err == ENOTDIR) fail(E_PATH_MISSING, why);
    if (err == EACCES || err == EPERM || err == EISDIR || err == EROFS) fail(E_ACCESS_DENIED, why);
    fail(E_WRITE_FAILED, why);
  }
}

TextWriter TextWriter::appendOrCreate(const std::string& name, bool& created) {
  created = !fileExists(name);
  return TextWriter(name, created ? Create : Append);
}

TextWriter::TextWriter(TextWriter&& other) noexcept : f_(other.f_), name_(std::move(other.name_)) {
  other.f_ = nullptr;
}

TextWriter::~TextWriter() {
  if (f_) std::fclose(f_);
}

void TextWriter::write(std::string_view s) {
  if (!f_) fail(E_WRITE_FAILED, "write to closed file " + name_);
  if (!s.empty() && std::fwrite(s.data(), 1, s.size(), f_) != s.size())
    fail(E_WRITE_FAILED, "write failed: " + name_ + ": " + std::strerror(errno));
}

void TextWriter::writeln(const std::string& s) {
  write(s);
  write("\r\n");
}

void lineTooLong(const TextWriter& F, std::size_t maxLine) {
  fail(E_RANGE, "a line of " + F.name() + " is longer than its " + std::to_string(maxLine) +
                    " characters");
}

void TextWriter::close() {
  if (!f_) return;
  std::FILE* f = f_;
  f_ = nullptr;
  if (std::fclose(f) != 0) fail(E_WRITE_FAILED, "write failed: " + name_ + ": " + std::strerror(errno));
}

}  // namespace platform
