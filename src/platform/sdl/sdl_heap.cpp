#include "platform/sdl/sdl_heap.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>  // names the C library (__GLIBC__)

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kit::sdl {

#if defined(__linux__) && defined(__GLIBC__)

// Start-up makes some 140 MiB of textures, which the driver zero-fills, and decodes as much again
// in pictures that are freed once they are textures. The cost is in the fresh pages, a fault each
// (dear, above all on a virtual machine), far more than in the bytes. So blocks up to 32 MiB come
// from the heap, not from mappings of their own that go back to the system when freed and fault
// anew for the next picture; the heap is never trimmed, so what one picture frees the next
// takes; and its next 256 MiB of address space are asked for as huge pages, one fault for 2 MiB
// (only touched pages count, so the reservation itself costs nothing). Linux with glibc only;
// elsewhere the allocator's defaults stand.
void PrepareHeap() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    constexpr int kLargestHeapBlock = 32 << 20;
    constexpr size_t kHugeStretch = size_t{256} << 20;
    constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
    constexpr int kDefaultTopPad = 128 << 10;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    // One block bigger than the heap's free top makes the heap grow, by the top pad besides.
    const size_t top = mallinfo2().keepcost;
    if (top + 4096 >= static_cast<size_t>(kLargestHeapBlock)) return;
    mallopt(M_TOP_PAD, static_cast<int>(kHugeStretch));
    const uintptr_t before = reinterpret_cast<uintptr_t>(sbrk(0));
    void* const grow = std::malloc(top + 4096);
    const uintptr_t after = reinterpret_cast<uintptr_t>(sbrk(0));
    std::free(grow);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    const uintptr_t from = (before + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t to = after & ~(kHugePage - 1);
    if (grow != nullptr && to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

#else

void PrepareHeap() {}

#endif

}  // namespace kit::sdl
