#include "platform/foundation/LargeBlocks.h"

#include <malloc.h>

namespace ns {

namespace {

// The allocator's largest threshold: texts of up to 16 Mi UTF-16 units stay in its heap.
constexpr int heapBlockLimit = 32 * 1024 * 1024;
constexpr int keptFreeSpace = 256 * 1024 * 1024;

} // namespace

void LargeBlocks::keepForReuse()
{
    mallopt(M_MMAP_THRESHOLD, heapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, keptFreeSpace);
}

} // namespace ns
