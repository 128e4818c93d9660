#include "workbench/SETTINGS.h"

namespace WORKBENCH {

// The workbench runs every adaptive task whose algorithm exists; its run list
// (codes 4..9, 1..3) fills as those algorithms are built.
const PROGRAMSETTINGS TRIVELMORAN{
    "Kelvorin: SIGNALS ANALYSER",
    LENGTHPROMPT::NAMEFIRST,
    true,
    true,
    true,
    {
        {4, "ZELK", RUNCOND::ALWAYS, false, 0},
        {5, "LOMQUIL", RUNCOND::ALWAYS, false, 0},
        {6, "FENDRA", RUNCOND::ALWAYS, false, 0},
        {7, "Sivorn", RUNCOND::ALWAYS, false, 0},
        {8, "AHMThP", RUNCOND::ALWAYS, false, 0},
        {9, "sivornTh", RUNCOND::ALWAYS, false, 0},
    },
};

}  // namespace WORKBENCH
