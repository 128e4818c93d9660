#include "platform/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

TextWriter::TextWriter(const std::string& name, Mode mode) : name_(mapPath(name)) {
  // A file created anew is emptied at once: a run that dies before it ends
  // leaves its new lines alone, never in front of an older run's.
  const int flags = O_WRONLY | O_CREAT | (mode == Append ? O_APPEND : O_TRUNC);
  const int fd = ::open(name_.c_str(), flags, 0666);
  if (fd < 0) {
    const int err = errno;
    const std::string why = "cannot open " + name_ + " for writing: " + std::strerror(err);
    if (err == ENOENT || err == ENOTDIR) fail(E_PATH_MISSING, why);
    if (err == EACCES || err == EPERM || err == EISDIR || err == EROFS) fail(E_ACCESS_DENIED, why);
    fail(E_WRITE_FAILED, why);
  }
  // The length a failed write cuts an appended file back to starts as the
  // one it has.
  struct stat st {};
  const long long size = mode == Append && ::fstat(fd, &st) == 0 ? st.st_size : 0;
  block_ = std::make_unique<LineBlock>(fd, size);
}

TextWriter TextWriter::appendOrCreate(const std::string& name, bool& created) {
  created = !fileExists(name);
  return TextWriter(name, created ? Create : Append);
}

TextWriter::LineBlock::LineBlock(int fd_, long long fileSize_)
    : fd(fd_), fileSize(fileSize_), next(blocks) {
  if (next) next->prev = this;
  blocks = this;
}

TextWriter::LineBlock::~LineBlock() {
  (prev ? prev->next : blocks) = next;
  if (next) next->prev = prev;
  if (fd >= 0) ::close(fd);
}

void TextWriter::LineBlock::grow(std::size_t need) {
  if (used + need <= capacity) return;
  capacity = LINEBLOCK + used + need;
  auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
  if (used > 0) std::memcpy(bigger.get(), data.get(), used);
  data = std::move(bigger);
}

bool TextWriter::LineBlock::put(const char* p, std::size_t n) {
  if (error != 0) return false;
  for (std::size_t done = 0; done < n;) {
    const ssize_t k = ::write(fd, p + done, n - done);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      error = k < 0 ? errno : EIO;
      // A piece that went out in part would leave a line cut short.
      if (done > 0) static_cast<void>(::ftruncate(fd, static_cast<off_t>(fileSize)));
      return false;
    }
    done += static_cast<std::size_t>(k);
  }
  fileSize += static_cast<long long>(n);
  return true;
}

bool TextWriter::LineBlock::handOver(bool all) {
  const std::size_t n = all ? used : complete;
  if (n == 0) return error == 0;
  if (!put(data.get(), n)) return false;
  if (used > n) std::memmove(data.get(), data.get() + n, used - n);
  used -= n;
  complete = 0;
  return true;
}

TextWriter::TextWriter(TextWriter&& other) noexcept
    : name_(std::move(other.name_)), block_(std::move(other.block_)) {}

TextWriter::~TextWriter() {
  if (block_) block_->handOver();
}

void TextWriter::writeFailed(int err) const {
  fail(E_WRITE_FAILED, "write failed: " + name_ + ": " + std::strerror(err));
}

void TextWriter::reserve(std::size_t need) {
  if (!block_) fail(E_WRITE_FAILED, "write to closed file " + name_);
  LineBlock& b = *block_;
  if (b.used + need <= b.capacity) return;
  flushLines();
  b.grow(need);
}

char* TextWriter::newLineRoom(std::size_t maxLine) {
  reserve(LineBlock::room(maxLine));
  return block_->begin(maxLine);
}

void TextWriter::flushLines() {
  if (block_ && !block_->handOver()) writeFailed(block_->error);
}

void flushAllLineBlocks() {
  for (TextWriter::LineBlock* b = TextWriter::LineBlock::blocks; b; b = b->next) b->handOver();
}

void TextWriter::write(std::string_view s) {
  reserve(s.size());
  LineBlock& b = *block_;
  if (s.empty()) return;
  std::memcpy(b.data.get() + b.used, s.data(), s.size());
  if (const void* last = ::memrchr(s.data(), '\n', s.size()))
    b.complete = b.used + static_cast<std::size_t>(static_cast<const char*>(last) - s.data()) + 1;
  b.used += s.size();
  if (b.used >= (fastPaths() ? LINEBLOCK : 0)) flushLines();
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
  if (!block_) return;
  const std::unique_ptr<LineBlock> b = std::move(block_);
  int err = b->handOver(true) ? 0 : b->error;
  const int fd = b->fd;
  b->fd = -1;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) writeFailed(err);
}

}  // namespace platform
