#include "platform/memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace zelvor::platform {

// Grows the heap by a stretch that is advised so, and leaves it free. No page of it is taken until it is used. Where
// any of the calls fails, the heap works as before.
void UseLargePages() {
    constexpr int kStretch = 30 << 20;  // the C library keeps no block of 32 MB in the heap
    mallopt(M_MMAP_THRESHOLD, kStretch + (1 << 20));
    mallopt(M_TRIM_THRESHOLD, 2 * kStretch);
    void* stretch = std::aligned_alloc(getpagesize(), kStretch);
    if (stretch) madvise(stretch, kStretch, MADV_HUGEPAGE);
    std::free(stretch);
}

}  // namespace zelvor::platform
