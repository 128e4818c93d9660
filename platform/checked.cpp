#include "platform/checked.h"

namespace platform {

void indexError(long index, long lo, long hi) {
  fail(E_RANGE, "index " + std::to_string(index) + " outside " + std::to_string(lo) + ".." +
                    std::to_string(hi));
}

void narrowError(long long value, long long lo, long long hi, const char* what) {
  fail(E_RANGE, std::string(what) + " " + std::to_string(value) + " outside " +
                    std::to_string(lo) + ".." + std::to_string(hi));
}

}  // namespace platform
