#include "platform/rterror.h"

#include "platform/checked.h"

namespace platform {

namespace {
bool taskOpen = false;
std::string taskLabel;
}  // namespace

std::string errorContext() {
  std::string context;
  if (detail::currentRoutine != nullptr) context += std::string(" in ") + detail::currentRoutine;
  if (taskOpen) context += " in task " + taskLabel;
  return context;
}

void fail(int code, const std::string& reason) { throw RunError(code, reason + errorContext()); }

TaskScope::TaskScope(const std::string& label) {
  taskLabel = label;
  taskOpen = true;
}

// The task's arrays end with it, so their names must not outlive it.
TaskScope::~TaskScope() {
  taskOpen = false;
  taskLabel.clear();
  forgetArrayNames();
}

}  // namespace platform
