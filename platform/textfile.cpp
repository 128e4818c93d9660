#include "platform/textfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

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

namespace {

// Ends the file of a writer: flushed and closed. False when either failed.
bool finish(std::FILE* f) {
  const bool flushed = std::fflush(f) == 0;
  return std::fclose(f) == 0 && flushed;
}

}  // namespace

TextWriter::TextWriter(const std::string& name, Mode mode) : name_(mapPath(name)) {
  // A file created anew is emptied at once: a run that dies before it ends
  // leaves its new lines alone, never in front of an older run's.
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

TextWriter::LineBlock::LineBlock(std::FILE* file) : f(file), next(blocks) {
  if (next) next->prev = this;
  blocks = this;
}

TextWriter::LineBlock::~LineBlock() {
  (prev ? prev->next : blocks) = next;
  if (next) next->prev = prev;
}

void TextWriter::LineBlock::fit(std::size_t need) {
  if (need <= capacity) return;
  capacity = LINEBLOCK + need;
  data = std::make_unique_for_overwrite<char[]>(capacity);
}

bool TextWriter::LineBlock::handOver() {
  const bool ok = used == 0 || std::fwrite(data.get(), 1, used, f) == used;
  used = 0;
  return ok;
}

TextWriter::TextWriter(TextWriter&& other) noexcept
    : f_(other.f_),
      name_(std::move(other.name_)),
      block_(std::move(other.block_)) {
  other.f_ = nullptr;
}

TextWriter::~TextWriter() {
  if (block_) block_->handOver();
  if (f_) finish(f_);
}

char* TextWriter::newLineRoom(std::size_t maxLine) {
  if (!f_) fail(E_WRITE_FAILED, "write to closed file " + name_);
  if (!block_) block_ = std::make_unique<LineBlock>(f_);
  LineBlock& b = *block_;
  const std::size_t need = LineBlock::room(maxLine);
  if (b.used + need > b.capacity) {
    flushLines();
    b.fit(need);
  }
  return b.begin(maxLine);
}

void TextWriter::flushLines() {
  if (block_ && !block_->handOver())
    fail(E_WRITE_FAILED, "write failed: " + name_ + ": " + std::strerror(errno));
}

void flushAllLineBlocks() {
  for (TextWriter::LineBlock* b = TextWriter::LineBlock::blocks; b; b = b->next) b->handOver();
}

void TextWriter::write(std::string_view s) {
  if (!f_) fail(E_WRITE_FAILED, "write to closed file " + name_);
  flushLines();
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
  flushLines();
  block_.reset();
  std::FILE* f = f_;
  f_ = nullptr;
  if (!finish(f))
    fail(E_WRITE_FAILED, "write failed: " + name_ + ": " + std::strerror(errno));
}

}  // namespace platform
