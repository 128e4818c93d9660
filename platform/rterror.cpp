#include "platform/rterror.h"

namespace platform {

void fail(int code, const std::string& reason) { throw RunError(code, reason); }

}  // namespace platform
