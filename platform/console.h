// The text console. On a terminal: escape sequences for screen, cursor and
// colour, keys read raw without echo. On a pipe: plain text, where a move to
// another row starts a new line if the current one is not empty.
//
// Output is buffered: it reaches stdout before every read, at every cursor
// move on a terminal, when the buffer is large and on every way out. A
// stdout that can no longer be written to (a closed pipe, a lost terminal)
// drops the console text and lets the run go on.
#pragma once
#include <string>

#include "platform/tokens.h"

namespace platform::console {

void clearScreen();
void gotoXY(int x, int y);  // column x, row y, both from 1
void clearEol();
void textColor(int color);  // legacy palette: 4 red, 7 light grey, 14 yellow
void write(const std::string& s);
void writeln(const std::string& s = "");

// Number reads take whole input lines; see TokenReader for the rules.
TokenReader& input();

// Skip the rest of the buffered input line (reading one when none is
// buffered).
void skipLine();

// Waits for a line end typed after this call: the rest of a line buffered
// before it does not count.
void waitForLineEnd();

// Next key after the buffered line; raw and without echo on a terminal. The
// rest of the buffered line stays for the next number read. An extended
// key's second byte is swallowed. Input at its end: 100.
int readKey();

// The way out of a program: writes what is buffered, ends the last line when
// it holds text (on a terminal whose screen was cleared: puts the cursor at
// the start of a fresh line below the lowest row that holds text, wherever
// it stood), resets the colours and puts the terminal mode back as it was at
// start. Safe to call more than once.
void restore();

// The same from an asynchronous signal (SIGINT, SIGTERM): only calls that
// are safe there; buffered text being changed at that moment is dropped.
void restoreFromSignal();

// For tests: read input from `text` instead of stdin, write output to a
// string instead of stdout, as a pipe would.
void useStrings(const std::string& text);
std::string takeOutput();
void useStdio();

}  // namespace platform::console
