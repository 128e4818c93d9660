#include "platform/console.h"

#include <cstdio>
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
    return ::read(0, &c, 1) == 1 ? c : -1;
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

struct Output {
  bool toString = false;
  std::string text;
  bool terminal = false;
  bool lineEmpty = true;
  int row = 1;

  void put(const std::string& s) {
    if (toString) {
      text += s;
    } else {
      std::fwrite(s.data(), 1, s.size(), stdout);
    }
  }
};

Output out = [] {
  Output o;
  o.terminal = ::isatty(1) == 1;
  return o;
}();

bool inputChecked = false;
termios savedTermios{};
bool termiosSaved = false;

void checkInput() {
  if (inputChecked) return;
  inputChecked = true;
  in.terminal = !in.fromString && ::isatty(0) == 1;
  if (in.terminal && ::tcgetattr(0, &savedTermios) == 0) termiosSaved = true;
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

}  // namespace

void clearScreen() {
  escape("\x1b[2J\x1b[H");
  if (!out.terminal && !out.lineEmpty) out.put("\n");
  out.lineEmpty = true;
  out.row = 1;
}

void gotoXY(int x, int y) {
  if (out.terminal) {
    out.put("\x1b[" + std::to_string(y) + ";" + std::to_string(x) + "H");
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
  out.put(s);
  for (char c : s) {
    if (c == '\n') {
      ++out.row;
      out.lineEmpty = true;
    } else {
      out.lineEmpty = false;
    }
  }
  if (!out.toString) std::fflush(stdout);
}

void writeln(const std::string& s) { write(s + "\n"); }

TokenReader& input() {
  checkInput();
  if (!out.toString) std::fflush(stdout);
  return lines;
}

void skipLine() { lines.skipLine(); }

int readKey() {
  checkInput();
  if (!out.toString) std::fflush(stdout);
  lines.discard();
  const int c = in.terminal && termiosSaved ? rawTerminalByte(0) : in.byte();
  if (c < 0 || c == 26) fail(E_INPUT_ENDED, "input ended where a key was expected");
  if (c == 0 || c == 0xE0) {
    in.terminal && termiosSaved ? rawTerminalByte(0) : in.byte();
  } else if (c == 0x1b && in.terminal && termiosSaved) {
    while (rawTerminalByte(1) >= 0) {
    }
  }
  return c;
}

void restore() {
  if (out.terminal && !out.toString) {
    std::fputs("\x1b[0m", stdout);
    std::fflush(stdout);
  }
  if (termiosSaved) ::tcsetattr(0, TCSANOW, &savedTermios);
}

void useStrings(const std::string& text) {
  in = Input{};
  in.fromString = true;
  in.text = text;
  inputChecked = true;
  in.terminal = false;
  lines.discard();
  out = Output{};
  out.toString = true;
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
  out = Output{};
  out.terminal = ::isatty(1) == 1;
}

}  // namespace platform::console
