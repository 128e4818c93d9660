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
        {1, "AZ_Edg", RUNCOND::FLAG0, true, 2},
        {1, "AZEdgFMH", RUNCOND::FLAG1, true, 0},
        {2, "DynAprW", RUNCOND::ALWAYS, false, 0},
        {3, "AdECG", RUNCOND::ALWAYS, false, 0},
    },
};

}  // namespace WORKBENCH
