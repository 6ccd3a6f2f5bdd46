// The real backend's heap while the game loads: a large block freed (a decoded picture once it is
// a texture) is taken again by the next one without fresh pages, which the kernel would have to
// fault in and clear anew. Linux with glibc only.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_heap.h"
#include "support/test_support.h"

namespace {

// This thread's: the process's other threads fault on their own.
long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Writes the block as a picture would, where the compiler cannot leave the writes out.
void Fill(char* block, size_t size, int value) {
    std::memset(block, value, size);
    asm volatile("" : : "r"(block) : "memory");
}

TEST(SdlHeapTest, ALargeBlockFreedWhileLoadingIsTakenAgainWithoutFreshPages) {
#if !defined(__linux__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is set up on Linux with glibc only";
#endif
    if (testsupport::SanitizerAllocates()) {
        GTEST_SKIP() << "the sanitizer's allocator takes the C library's place and ignores the "
                        "heap settings this test checks";
    }
    kit::sdl::PrepareHeapForLoading();
    constexpr size_t kPicture = size_t{8} << 20;  // a 2048 x 1024 picture
    char* first = static_cast<char*>(std::malloc(kPicture));
    ASSERT_NE(first, nullptr);
    Fill(first, kPicture, 1);
    std::free(first);
    const long before = MinorFaults();
    char* second = static_cast<char*>(std::malloc(kPicture));
    ASSERT_NE(second, nullptr);
    Fill(second, kPicture, 2);
    const long faults = MinorFaults() - before;
    std::free(second);
    // Returned to the system, the block's 2048 pages would each fault again.
    EXPECT_LT(faults, 64);
}

}  // namespace
