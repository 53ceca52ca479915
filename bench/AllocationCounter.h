// AllocationCounter: counts every call of the global operator new, so a benchmark can report allocations per frame.
#pragma once
#include <cstdint>

namespace bw::bench {

// Allocations since the program started, on any thread.
uint64_t AllocationCount();

// While on, each allocation on this thread writes its call stack to standard error (module offsets, for addr2line):
// how a frame that should allocate nothing is traced to its cause.
void TraceAllocations(bool on);

}  // namespace bw::bench
