#include "platform/textfile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "platform/fastpath.h"
#include "platform/numfmt.h"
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

// The complete lines of a writer not yet handed to its file, and the line
// being put. Every block is on one list, so that the floating-point trap
// can hand them all over; its address stays while its writer moves.
struct TextWriter::LineBlock {
  explicit LineBlock(std::FILE* file) : f(file), next(blocks) {
    if (next) next->prev = this;
    blocks = this;
  }
  ~LineBlock() {
    (prev ? prev->next : blocks) = next;
    if (next) next->prev = prev;
  }
  LineBlock(const LineBlock&) = delete;
  LineBlock& operator=(const LineBlock&) = delete;

  // An empty block made large enough for `need` characters.
  void fit(std::size_t need) {
    if (need <= capacity) return;
    capacity = LINEBLOCK + need;
    data = std::make_unique_for_overwrite<char[]>(capacity);
  }

  // The complete lines to the stream; false when the stream refused them.
  bool handOver() {
    const bool ok = used == 0 || std::fwrite(data.get(), 1, used, f) == used;
    used = 0;
    return ok;
  }

  static inline LineBlock* blocks = nullptr;

  std::FILE* f;
  std::unique_ptr<char[]> data;
  std::size_t capacity = 0;
  std::size_t used = 0;
  std::size_t lineStart = 0;
  std::size_t maxLine = 0;
  LineBlock* prev = nullptr;
  LineBlock* next;
};

TextWriter::TextWriter(TextWriter&& other) noexcept
    : f_(other.f_), name_(std::move(other.name_)), block_(std::move(other.block_)) {
  other.f_ = nullptr;
}

TextWriter::~TextWriter() {
  if (block_) block_->handOver();
  if (f_) std::fclose(f_);
}

char* TextWriter::lineAt(std::size_t maxLine) {
  if (!f_) fail(E_WRITE_FAILED, "write to closed file " + name_);
  if (!block_) block_ = std::make_unique<LineBlock>(f_);
  LineBlock& b = *block_;
  const std::size_t need = maxLine + FMTROOM + 2;
  if (b.used + need > b.capacity) {
    flushLines();
    b.fit(need);
  }
  b.lineStart = b.used;
  b.maxLine = maxLine;
  return b.data.get() + b.used;
}

void TextWriter::endLine(char* end) {
  LineBlock& b = *block_;
  char* const start = b.data.get() + b.lineStart;
  const auto length = static_cast<std::size_t>(end - start);
  if (length > b.maxLine) lineTooLong(*this, b.maxLine);
  end[0] = '\r';
  end[1] = '\n';
  b.used = b.lineStart + length + 2;
  if (b.used >= (fastPaths() ? LINEBLOCK : 0)) flushLines();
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
  if (std::fclose(f) != 0) fail(E_WRITE_FAILED, "write failed: " + name_ + ": " + std::strerror(errno));
}

}  // namespace platform
