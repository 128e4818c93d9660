// The text console. On a terminal: escape sequences for screen, cursor and
// colour, keys read raw without echo. On a pipe: plain text, where a move to
// another row starts a new line if the current one is not empty.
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

// Skip the rest of the buffered input line.
void skipLine();

// Next key after the buffered line; raw and without echo on a terminal.
// An extended key's second byte is swallowed. Input at its end: 100.
int readKey();

// Puts the terminal back as it was at start; safe to call more than once,
// also from a signal handler's path.
void restore();

// For tests: read input from `text` instead of stdin, write output to a
// string instead of stdout, as a pipe would.
void useStrings(const std::string& text);
std::string takeOutput();
void useStdio();

}  // namespace platform::console
