// Which family's progress lines the routines below the main body write: the
// workbench's, the three-pass programs' (quessinot, pelzor, dunvake) or the
// two- and one-pass programs' (sivorn, lomquil, fendra, zelk). It comes from
// the program's settings and travels with each task's arguments down to the
// routines that write those lines.
#pragma once
#include <cstdint>

namespace ADAPTIVE {

enum class CONSOLEVARIANT : std::uint8_t { WORKBENCH, THREEPASS, TWOPASS };

// True for the seven real-time programs' variants.
inline bool REALTIMECONSOLE(CONSOLEVARIANT CONSOLE) { return CONSOLE != CONSOLEVARIANT::WORKBENCH; }

}  // namespace ADAPTIVE
