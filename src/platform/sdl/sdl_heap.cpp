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

namespace {

constexpr uintptr_t kHugePage = uintptr_t{2} << 20;

enum class HeapState { Plain, Loading, Loaded };
HeapState g_State = HeapState::Plain;

// The heap's free top, in whole huge pages: [from, to).
void FreeTop(uintptr_t* from, uintptr_t* to) {
    const uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0));
    *from = (end - mallinfo2().keepcost + kHugePage - 1) & ~(kHugePage - 1);
    *to = end & ~(kHugePage - 1);
}

}  // namespace

// The game loads some 140 MiB of textures, which the driver zero-fills, and decodes as much again
// in pictures that are freed once they are textures. The cost is in the fresh pages, a fault each
// (dear, above all on a virtual machine), far more than in the bytes. So blocks up to 32 MiB come
// from the heap, not from mappings of their own that go back to the system when freed and fault
// anew for the next picture; the heap is never trimmed, so what one picture frees the next
// takes; and the next 256 MiB of the heap are asked for as huge pages, one fault for 2 MiB (only
// touched pages count, so the reservation itself costs nothing). The window and its context are
// made before, on ordinary pages: their many small blocks would leave huge pages half used.
// Linux with glibc only; elsewhere the allocator's defaults stand.
void PrepareHeapForLoading() {
    if (g_State != HeapState::Plain) return;
    g_State = HeapState::Loading;
    constexpr int kLargestHeapBlock = 32 << 20;
    constexpr int kStretch = 256 << 20;
    constexpr int kDefaultTopPad = 128 << 10;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    // Blocks taken from the free top until the heap grows, by the top pad besides; given back,
    // they leave the whole stretch free at the top.
    uintptr_t from = 0, to = 0;
    FreeTop(&from, &to);
    mallopt(M_TOP_PAD, kStretch);
    const void* const end = sbrk(0);
    void* blocks[16] = {};
    for (void*& block : blocks) {
        block = std::malloc(kLargestHeapBlock - (1 << 20));
        if (block == nullptr || sbrk(0) != end) break;
    }
    for (void* block : blocks) std::free(block);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    to = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(kHugePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

// Play allocates in small blocks, which on huge pages would hold more memory than they use; and
// what the loading freed and nothing took again goes back to the system.
void EndHeapForLoading() {
    if (g_State != HeapState::Loading) return;
    g_State = HeapState::Loaded;
    uintptr_t from = 0, to = 0;
    FreeTop(&from, &to);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_NOHUGEPAGE);
    malloc_trim(0);
}

#else

void PrepareHeapForLoading() {}
void EndHeapForLoading() {}

#endif

}  // namespace kit::sdl
