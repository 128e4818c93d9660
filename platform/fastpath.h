// Whether the programs take their fast paths (the default) or the
// straightforward ones that each fast path is proven against bit for bit.
// Both write the same bytes; the switch exists so that a test program can
// run the straightforward paths. It is set once, before the first draw of
// the random source and before the first task.
#pragma once

namespace platform {

inline bool fastPathsOn = true;

inline bool fastPaths() { return fastPathsOn; }

inline void setFastPaths(bool on) { fastPathsOn = on; }

}  // namespace platform
