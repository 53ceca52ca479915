// AllocationCounter: the replaced global operator new and delete, counting allocations on the way to malloc.
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Every form of operator new here goes through one of two helpers, which add to a process-wide
// count, write a call stack if the calling thread has tracing on, and then get the memory. Each
// operator delete hands its pointer to free. The count only grows, so a caller reads it before and
// after a stretch of work and subtracts.
std::atomic<uint64_t> allocations{0};
thread_local bool tracing = false;

void Trace() {
  if (!tracing) return;
  // Left on, an operator new reached from here would enter Trace again.
  tracing = false;  // what unwinding allocates is not the caller's
  void* frames[40];
  const int count = backtrace(frames, 40);
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
  static constexpr char kEnd[] = "--\n";
  // The array holds four bytes with its terminating zero, so three are written.
  [[maybe_unused]] const auto written = write(STDERR_FILENO, kEnd, sizeof kEnd - 1);
  tracing = true;
}

void* Allocate(std::size_t size) {
  // Counted before malloc, so a request that fails counts too. Relaxed order is enough because no
  // other data is published through the counter.
  allocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  // malloc(0) may return null, which would read as out of memory here.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  void* p = nullptr;
  // posix_memalign rejects an alignment below pointer size: with 8-byte pointers, 4 becomes 8.
  const std::size_t alignment = std::max(static_cast<std::size_t>(align), sizeof(void*));
  if (posix_memalign(&p, alignment, size ? size : 1) == 0) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace bw::bench {
uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void TraceAllocations(bool on) {
  if (on) {
    // The first unwinding loads its library, which allocates; done here, outside what is traced.
    void* frame[1];
    backtrace(frame, 1);
  }
  tracing = on;
}
}  // namespace bw::bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// An exception leaving a noexcept function would end the program, so failure becomes null here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Memory from posix_memalign is released with plain free, so the alignment goes unused.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
