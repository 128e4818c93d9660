#include "platform/console.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

#include "platform/rterror.h"

namespace platform::console {

namespace {

// Where keys and lines come from: the process's stdin, or a test's string.
struct Input {
  bool fromString = false;
  std::string text;
  std::size_t pos = 0;
  bool terminal = false;

  // Next raw byte, or -1 at the end.
  int byte() {
    if (fromString) return pos < text.size() ? static_cast<unsigned char>(text[pos++]) : -1;
    unsigned char c = 0;
    for (;;) {
      const ssize_t n = ::read(0, &c, 1);
      if (n == 1) return c;
      if (n < 0 && errno == EINTR) continue;
      return -1;
    }
  }
};

Input in;

struct LineReader : TokenReader {
  // One whole input line (with its line end) per refill, as a console does.
  bool refill() override {
    if (pos_ >= buf_.size()) dropBuffered();
    bool any = false;
    for (;;) {
      const int c = in.byte();
      if (c < 0) return any;
      any = true;
      buf_.push_back(static_cast<char>(c));
      if (c == '\n' || c == '\r' || c == 26) return true;
    }
  }
  void discard() { dropBuffered(); }
};

LineReader lines;

// Text flushed to stdout in blocks this large at the latest.
constexpr std::size_t FLUSHSIZE = 1 << 16;

// Writes all of data[0..size) to stdout; false when stdout refuses it. Safe
// in a signal handler.
bool writeAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(1, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

struct Output {
  bool toString = false;
  std::string text;     // a test's output
  std::string pending;  // console text not yet on stdout
  // Set while `pending` changes, so that a signal handler leaves it alone.
  volatile std::sig_atomic_t busy = 0;
  // stdout failed once (closed pipe, lost terminal): the text is dropped.
  volatile std::sig_atomic_t broken = 0;
  bool terminal = ::isatty(1) == 1;
  bool lineEmpty = true;
  int row = 1;
  // On a terminal, once the screen was cleared: the lowest row that text
  // went to (0: none), where the way out must leave the cursor below. Set
  // before the text is buffered, so that a signal never finds it short.
  volatile std::sig_atomic_t lowestRow = 0;
  bool rowsKnown = false;  // a terminal's screen was cleared: rows count from its top

  void put(const std::string& s) {
    if (toString) {
      text += s;
      return;
    }
    if (broken) return;
    busy = 1;
    pending += s;
    busy = 0;
    if (pending.size() >= FLUSHSIZE) flush();
  }

  void flush() {
    if (toString || pending.empty()) return;
    busy = 1;
    if (!broken && !writeAll(pending.data(), pending.size())) broken = 1;
    pending.clear();
    busy = 0;
  }

  // Past the buffer, which must be flushed: the way out may be a failed
  // allocation, so it allocates nothing.
  void putNow(const char* s, std::size_t n) {
    if (toString) {
      text.append(s, n);
    } else if (!broken && !writeAll(s, n)) {
      broken = 1;
    }
  }
};

Output out;

bool inputChecked = false;
termios savedTermios{};
volatile std::sig_atomic_t termiosSaved = 0;

constexpr char RESETCOLOURS[] = "\x1b[0m";

// "ESC[row;1H" and a line end into buf (at least 16 chars); returns its
// length. Allocates nothing and is safe in a signal handler.
std::size_t belowRowSequence(int row, char* buf) {
  char digits[12];
  std::size_t nd = 0;
  do {
    digits[nd++] = static_cast<char>('0' + row % 10);
    row /= 10;
  } while (row > 0 && nd < sizeof digits);
  std::size_t n = 0;
  buf[n++] = '\x1b';
  buf[n++] = '[';
  while (nd > 0) buf[n++] = digits[--nd];
  for (const char c : {';', '1', 'H', '\n'}) buf[n++] = c;
  return n;
}

// The way out on a terminal whose rows are known: to the start of the
// lowest row that holds text, then a line end, so the shell's next line
// comes below the display (scrolling it up at the bottom of the screen)
// wherever the cursor was. Elsewhere the last line is ended if it holds
// text. Safe in a signal handler; false when stdout refused it.
bool leaveDisplay() {
  if (out.terminal && out.lowestRow > 0) {
    char seq[32];
    const std::size_t n = belowRowSequence(out.lowestRow, seq);
    out.lowestRow = 0;
    return writeAll(seq, n);
  }
  return out.lineEmpty || writeAll("\n", 1);
}

void checkInput() {
  if (inputChecked) return;
  inputChecked = true;
  in.terminal = !in.fromString && ::isatty(0) == 1;
  if (in.terminal && ::tcgetattr(0, &savedTermios) == 0) termiosSaved = 1;
}

// Everything before a read: the prompt must be on the screen.
void beforeRead() {
  checkInput();
  out.flush();
}

void escape(const std::string& seq) {
  if (out.terminal) out.put(seq);
}

// Raw, no echo, one byte; `timeoutTenths` > 0 waits at most that long.
int rawTerminalByte(int timeoutTenths) {
  termios raw = savedTermios;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = timeoutTenths > 0 ? 0 : 1;
  raw.c_cc[VTIME] = static_cast<cc_t>(timeoutTenths);
  ::tcsetattr(0, TCSANOW, &raw);
  const int c = in.byte();
  ::tcsetattr(0, TCSANOW, &savedTermios);
  return c;
}

int keyByte() { return in.terminal && termiosSaved ? rawTerminalByte(0) : in.byte(); }

}  // namespace

void clearScreen() {
  escape("\x1b[2J\x1b[H");
  if (!out.terminal && !out.lineEmpty) out.put("\n");
  out.lineEmpty = true;
  out.row = 1;
  out.lowestRow = 0;
  if (out.terminal) out.rowsKnown = true;
}

void gotoXY(int x, int y) {
  if (out.terminal) {
    out.put("\x1b[" + std::to_string(y) + ";" + std::to_string(x) + "H");
    out.flush();
  } else if (y != out.row && !out.lineEmpty) {
    out.put("\n");
  }
  if (!out.terminal && y != out.row) out.lineEmpty = true;
  out.row = y;
}

void clearEol() { escape("\x1b[K"); }

void textColor(int color) {
  switch (color) {
    case 4: escape("\x1b[0;31m"); break;
    case 14: escape("\x1b[1;33m"); break;
    default: escape("\x1b[0;37m"); break;
  }
}

void write(const std::string& s) {
  if (s.empty()) return;
  int row = out.row;
  int lowest = out.lowestRow;
  bool lineEmpty = out.lineEmpty;
  for (char c : s) {
    if (c == '\n') {
      ++row;
      lineEmpty = true;
    } else {
      lineEmpty = false;
      lowest = std::max(lowest, row);
    }
  }
  if (out.rowsKnown) out.lowestRow = lowest;
  out.put(s);
  out.row = row;
  out.lineEmpty = lineEmpty;
}

void writeln(const std::string& s) { write(s + "\n"); }

TokenReader& input() {
  beforeRead();
  return lines;
}

void skipLine() {
  beforeRead();
  lines.skipLine();
}

void waitForLineEnd() {
  beforeRead();
  lines.discard();
  lines.skipLine();
}

int readKey() {
  beforeRead();
  const int c = keyByte();
  if (c < 0 || c == 26) fail(E_INPUT_ENDED, "input ended where a key was expected");
  if (c == 0 || c == 0xE0) {
    keyByte();
  } else if (c == 0x1b && in.terminal && termiosSaved) {
    while (rawTerminalByte(1) >= 0) {
    }
  }
  return c;
}

void restore() {
  out.flush();
  if (out.toString) {
    if (!out.lineEmpty) out.putNow("\n", 1);
  } else if (!out.broken && !leaveDisplay()) {
    out.broken = 1;
  }
  out.lineEmpty = true;
  if (out.terminal && !out.toString) out.putNow(RESETCOLOURS, sizeof RESETCOLOURS - 1);
  if (termiosSaved) ::tcsetattr(0, TCSANOW, &savedTermios);
}

void restoreFromSignal() {
  if (!out.toString && !out.broken) {
    bool ok = out.busy || writeAll(out.pending.data(), out.pending.size());
    if (ok) ok = leaveDisplay();
    if (ok && out.terminal) writeAll(RESETCOLOURS, sizeof RESETCOLOURS - 1);
  }
  if (termiosSaved) ::tcsetattr(0, TCSANOW, &savedTermios);
}

void useStrings(const std::string& text) {
  out.flush();
  in = Input{};
  in.fromString = true;
  in.text = text;
  inputChecked = true;
  in.terminal = false;
  lines.discard();
  out.toString = true;
  out.text.clear();
  out.terminal = false;
  out.lineEmpty = true;
  out.row = 1;
  out.lowestRow = 0;
  out.rowsKnown = false;
}

std::string takeOutput() {
  std::string s;
  s.swap(out.text);
  return s;
}

void useStdio() {
  in = Input{};
  inputChecked = false;
  lines.discard();
  out.toString = false;
  out.text.clear();
  out.terminal = ::isatty(1) == 1;
  out.lineEmpty = true;
  out.row = 1;
  out.lowestRow = 0;
  out.rowsKnown = false;
}

}  // namespace platform::console
