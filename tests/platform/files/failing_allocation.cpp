/*
 * Replaces the global operator new and delete so that allocations fail on demand.
 * FailAllocationsFrom arms a countdown, and Allocate takes one from it for each allocation and
 * throws std::bad_alloc once it is used up. StopFailingAllocations disarms and reports whether an
 * allocation was refused. Memory comes from std::malloc and goes back through std::free.
 */
#include "tests/platform/files/failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> armed{false};
std::atomic<int> left{0};  // allocations that still succeed
std::atomic<bool> failed{false};

void* Allocate(std::size_t size) {
  // With nth 1, left starts at 0, so the next allocation fails. left keeps falling below zero, so
  // every later one fails too until disarmed.
  if (armed && left-- <= 0) {
    failed = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void FailAllocationsFrom(int nth) {
  failed = false;
  left = nth - 1;
  armed = true;
}

bool StopFailingAllocations() {
  armed = false;
  return failed;
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
