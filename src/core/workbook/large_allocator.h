#pragma once
// An allocator for the big arrays of a sheet: blocks of several megabytes come straight from
// the system in huge pages where it allows, so that filling millions of cells does not take
// a page fault every 4 kB; small blocks come from the ordinary heap.

#include <sys/mman.h>

#include <cstddef>
#include <memory>
#include <new>

namespace vudad {

template <typename T>
struct LargeAllocator {
  using value_type = T;
  static constexpr std::size_t kThreshold = std::size_t(4) << 20;

  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U>&) {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kThreshold) return std::allocator<T>().allocate(n);
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kThreshold) std::allocator<T>().deallocate(p, n);
    else munmap(p, bytes);
  }
  template <typename U>
  bool operator==(const LargeAllocator<U>&) const { return true; }
};

}  // namespace vudad
