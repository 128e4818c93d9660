// The workbench on its straightforward paths only: the reference that the
// acceptance tests hold the fast paths against, byte for byte.
#include "platform/fastpath.h"
#include "workbench/MAINBODY.h"

int main(int argc, char** argv) {
  platform::setFastPaths(false);
  return WORKBENCH::RUNPROGRAM(WORKBENCH::TRIVELMORAN, argc, argv);
}
