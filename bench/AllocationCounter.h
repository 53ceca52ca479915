// AllocationCounter: counts every call of the global operator new, so a benchmark can report allocations per frame.
#pragma once
#include <cstdint>

namespace bw::bench {

// Allocations since the program started, on any thread.
uint64_t AllocationCount();

}  // namespace bw::bench
