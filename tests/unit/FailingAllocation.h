#pragma once

namespace verilune::testing_support {

// For as long as it lives, lets `allowed` allocations through operator new pass, fails the next
// one with std::bad_alloc, and lets every later one pass again. Only in a test program that links
// FailingAllocation.cpp, whose operator new it steers.
class FailingAllocation {
public:
    explicit FailingAllocation(long allowed);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    // True once the allocation meant to fail has been asked for.
    bool HasFailed() const;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
};

} // namespace verilune::testing_support
