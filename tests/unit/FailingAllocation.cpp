// The test program's own operator new, which fails one allocation on demand. It stands in a
// source of its own, so that no caller sees through to the malloc and free beneath it.
#include "FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations left before the one that fails; negative: none fails.
std::atomic<long> allocationsBeforeFailure{-1};

} // namespace

void* operator new(std::size_t size) {
    if (allocationsBeforeFailure.fetch_sub(1) == 0) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace verilune::testing_support {

FailingAllocation::FailingAllocation(long allowed) {
    allocationsBeforeFailure = allowed;
}

bool FailingAllocation::HasFailed() const {
    return allocationsBeforeFailure < 0;
}

FailingAllocation::~FailingAllocation() {
    allocationsBeforeFailure = -1;
}

} // namespace verilune::testing_support
