#include "adaptive/DISPATCH.h"
#include "library/SIGNAL.h"
#include "platform/rterror.h"

namespace ADAPTIVE {

// SIGFUN 0..6 as the menu shows it; codes 0..4 generate the model of the
// next name (0 "Edge" is the constant, 4 "Const" the arctangent), as the
// system has always done. LSIGNAL is the task's length; the loader's change
// of it to the file's count stays here.
void GENERATESIGNAL(std::uint8_t SIGFUN, std::int16_t LSIGNAL, MAIN::ARRAYOFSIGNAL& T,
                    MAIN::ARRAYOFSIGNAL& X) {
  const platform::RoutineScope ROUTINE("GENERATESIGNAL");
  switch (SIGFUN) {
    case 0: SIGNAL::GENERATECONST(T, X, LSIGNAL); break;
    case 1: SIGNAL::GENERATEEDGE(T, X, LSIGNAL); break;
    case 2: SIGNAL::GENERATESLANT(T, X, LSIGNAL); break;
    case 3: SIGNAL::GENERATEPARABOLA(T, X, LSIGNAL); break;
    case 4: SIGNAL::GENERATEARCTAN(T, X, LSIGNAL); break;
    case 5: SIGNAL::GENERATETEST(T, X, LSIGNAL); break;
    case 6: {
      std::int16_t count = LSIGNAL;
      SIGNAL::GENERATEFROMFILE(T, X, count, MAIN::SIGFILEPATH);
      break;
    }
    default: break;
  }
}

}  // namespace ADAPTIVE
