// Which family's progress lines the routines below the main body write: the
// workbench's, the three-pass programs' (quessinot, pelzor, dunvake) or the
// two- and one-pass programs' (sivorn, lomquil, fendra, zelk). The main body
// sets it once from the program's settings, before the first task; routines
// read it instead of taking it as a parameter.
#pragma once
#include <cstdint>

namespace ADAPTIVE {

enum class CONSOLEVARIANT : std::uint8_t { WORKBENCH, THREEPASS, TWOPASS };

extern CONSOLEVARIANT PROGRAMCONSOLE;

// True in the seven real-time programs.
inline bool REALTIMECONSOLE() { return PROGRAMCONSOLE != CONSOLEVARIANT::WORKBENCH; }

}  // namespace ADAPTIVE
