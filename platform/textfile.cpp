#include "platform/textfile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/fastpath.h"
#include "platform/numfmt.h"
#include "platform/program.h"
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

// The files being written over, by descriptor + 1 (0: a free slot), read by
// the signal handlers. A file beyond the slots is emptied at once.
constexpr int REWRITESLOTS = 64;
std::atomic<int> REWRITTEN[REWRITESLOTS];
static_assert(std::atomic<int>::is_always_lock_free);

int claimSlot(int fd) {
  for (int s = 0; s < REWRITESLOTS; ++s) {
    int expected = 0;
    if (REWRITTEN[s].compare_exchange_strong(expected, fd + 1)) return s;
  }
  return -1;
}

// Cuts the file behind its offset: the bytes written through fd.
bool cutAtOffset(int fd) {
  const off_t end = ::lseek(fd, 0, SEEK_CUR);
  return end >= 0 && ::ftruncate(fd, end) == 0;
}

// Opens `path` to be written from its start as Create asks (errno set where
// it fails). A regular file that holds bytes is written over and takes a
// slot; the stop signals wait while it is opened, so that none finds it
// unemptied outside the table.
std::FILE* openCreated(const std::string& path, int& slot) {
  slot = -1;
  if (!fastPaths()) return std::fopen(path.c_str(), "wb");
  sigset_t stops;
  sigset_t old;
  sigemptyset(&stops);
  for (int sig : STOPSIGNALS) sigaddset(&stops, sig);
  ::sigprocmask(SIG_BLOCK, &stops, &old);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  int err = errno;
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    slot = claimSlot(fd);
    if (slot < 0 && ::ftruncate(fd, 0) != 0) err = errno;
  }
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (fd >= 0 && f == nullptr) {
    err = errno;
    if (slot >= 0) REWRITTEN[slot] = 0;
    ::close(fd);
  }
  errno = err;
  return f;
}

// Ends the file of a writer: flushed, cut where it was written over, its
// slot freed, closed. False when any of these failed.
bool finish(std::FILE* f, int& slot) {
  bool ok = std::fflush(f) == 0;
  if (slot >= 0) {
    ok = cutAtOffset(::fileno(f)) && ok;
    REWRITTEN[slot] = 0;
    slot = -1;
  }
  return std::fclose(f) == 0 && ok;
}

}  // namespace

void cutRewrittenFiles() {
  for (std::atomic<int>& s : REWRITTEN) {
    const int fd = s.load() - 1;
    if (fd >= 0) cutAtOffset(fd);
  }
}

TextWriter::TextWriter(const std::string& name, Mode mode) : name_(mapPath(name)) {
  f_ = mode == Append ? std::fopen(name_.c_str(), "ab") : openCreated(name_, rewrite_);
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
      block_(std::move(other.block_)),
      rewrite_(other.rewrite_) {
  other.f_ = nullptr;
  other.rewrite_ = -1;
}

TextWriter::~TextWriter() {
  if (block_) block_->handOver();
  if (f_) finish(f_, rewrite_);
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
  if (!finish(f, rewrite_))
    fail(E_WRITE_FAILED, "write failed: " + name_ + ": " + std::strerror(errno));
}

}  // namespace platform
