#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace verilune {

// An allocator for large arrays: the reduction's (its index, the rules' codes, the marks it may
// undo), the tables of HashedIds and the code generator's decision tree. Fresh memory reaches a
// process a page at a time, and at 4 KiB a page the faults can cost more than the work done on
// the memory; arrays of 2 MiB and more therefore ask the kernel for transparent huge pages where
// it offers them. Smaller arrays, and other systems, get plain memory. The grids do not use it:
// filling them was measured slower on huge pages.
template <typename T> class HugePageAllocator {
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U> HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_alloc();
        }
        const std::size_t bytes = count * sizeof(T);
        if (!IsLarge(bytes)) {
            return static_cast<T*>(::operator new(bytes));
        }
        void* memory = nullptr;
        if (posix_memalign(&memory, HugePage, bytes) != 0) {
            throw std::bad_alloc();
        }
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        // Only advice: without huge pages the memory works the same.
        madvise(memory, bytes, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(memory);
    }

    void deallocate(T* memory, std::size_t count) noexcept {
        if (IsLarge(count * sizeof(T))) {
            std::free(memory);
        } else {
            ::operator delete(memory);
        }
    }

    template <typename U> bool operator==(const HugePageAllocator<U>&) const noexcept {
        return true;
    }
    template <typename U> bool operator!=(const HugePageAllocator<U>&) const noexcept {
        return false;
    }

private:
    static constexpr std::size_t HugePage = std::size_t{2} << 20;
    static bool IsLarge(std::size_t bytes) {
        return bytes >= HugePage;
    }
};

// A vector in such memory.
template <typename T> using LargeVector = std::vector<T, HugePageAllocator<T>>;

} // namespace verilune
