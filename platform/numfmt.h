// The one number formatter of all text output (files and console).
#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

// v:w:d — fixed point with d decimals, right-aligned in w columns (wider when
// needed). The value's 17 significant digits are rounded at the d-th decimal,
// half away from zero; a text over 255 characters falls back to the exponent
// form with w - 7 significant digits (within 2..17), right-aligned in w.
std::string fmtFixed(double v, int w, int d);

// v alone — the 24-character exponent form " 1.2345678901234567E+000",
// the value correctly rounded to 17 significant digits.
std::string fmtExp(double v);

// v:w — the exponent form with w - 7 significant digits (within 2..17),
// right-aligned in w; the digits are the 17 of the value rounded like fmtFixed.
std::string fmtExp(double v, int w);

// Integer in at least w columns (w = 0: shortest form).
std::string fmtInt(long long v, int w = 0);
// The same appended to s, for lines built in a reused buffer.
void appendInt(std::string& s, long long v, int w = 0);

// Boolean as "TRUE"/"FALSE" in at least w columns.
std::string fmtBool(bool b, int w = 0);

// s right-aligned in at least w columns.
std::string padLeft(const std::string& s, int w);

// The same forms written into the caller's buffer at `at`, which must have
// room for fmtRoom(w) characters; each returns the end of its text and may
// have changed the room behind that end. Text built line by line into one
// reused buffer allocates nothing.
constexpr int FMTROOM = 255;  // the longest text of any form, before padding
constexpr std::size_t fmtRoom(int w) { return static_cast<std::size_t>(w > FMTROOM ? w : FMTROOM); }
char* putFixed(char* at, double v, int w, int d);
char* putExp(char* at, double v);
char* putExp(char* at, double v, int w);
char* putInt(char* at, long long v, int w = 0);
char* putBool(char* at, bool b, int w = 0);

// The literal s at `at` (s.size() characters of room); returns its end.
inline char* putText(char* at, std::string_view s) {
  std::memcpy(at, s.data(), s.size());
  return at + s.size();
}

// Copies N bytes (a multiple of 16) as N / 16 moves of 16: a compiler left
// to copy them at once may choose a string instruction, whose start costs
// more than a short line.
template <std::size_t N>
inline void copyBlock(char* to, const char* from) {
  static_assert(N % 16 == 0);
  for (std::size_t i = 0; i < N; i += 16) std::memcpy(to + i, from + i, 16);
}

// A text kept to be put many times (a cell of a log), at most FMTROOM
// characters. put() needs fmtRoom(0) characters of room, which it may
// change behind the text: a short text goes as one block of fixed size, no
// library call for a few bytes.
class KeptText {
 public:
  KeptText() = default;
  explicit KeptText(std::string_view s) { set(s); }
  void set(std::string_view s) {
    len_ = s.size() < sizeof text_ ? s.size() : sizeof text_;
    std::memcpy(text_, s.data(), len_);
  }
  char* put(char* at) const {
    if (len_ <= BLOCK)
      copyBlock<BLOCK>(at, text_);
    else
      std::memcpy(at, text_, len_);
    return at + len_;
  }
  // The text itself, to be changed in place: length() characters.
  char* data() { return text_; }
  std::size_t length() const { return len_; }
  void setLength(std::size_t n) { len_ = n; }

 private:
  static constexpr std::size_t BLOCK = 32;
  static_assert(BLOCK <= FMTROOM);
  char text_[FMTROOM] = {};
  std::size_t len_ = 0;
};

// putInt(at, v, w) for a writer whose numbers mostly count up by one (the
// index column of a log): the text of the last number is kept, and the
// next one steps its digits instead of being made anew. The same text and
// room as putInt, for 0 <= w <= FMTROOM.
class IntCounterText {
 public:
  explicit IntCounterText(int w) : w_(w) {}

  char* put(char* at, long long v) {
    const bool next = has_ && v > 0 && v - 1 == last_;
    has_ = true;
    last_ = v;
    // The last text goes out first and then both it and its copy step:
    // a wide read of the text just after its digits changed would wait for
    // those stores.
    char* const end = text_.put(at);
    if (next && step(at)) return end;
    text_.setLength(static_cast<std::size_t>(putInt(text_.data(), v, w_) - text_.data()));
    return text_.put(at);
  }

 private:
  // The kept text of a number that is not negative, and its copy at `at`,
  // plus one: false when its digits fill the text and all are nines (the
  // text grows).
  bool step(char* at) {
    char* t = text_.data();
    for (auto i = static_cast<long>(text_.length()) - 1; i >= 0; --i) {
      const char c = t[i];
      const char stepped = c == '9' ? '0' : c == ' ' ? '1' : static_cast<char>(c + 1);
      t[i] = at[i] = stepped;
      if (c != '9') return true;
    }
    return false;
  }

  int w_;
  bool has_ = false;
  long long last_ = 0;
  KeptText text_;
};

}  // namespace platform
