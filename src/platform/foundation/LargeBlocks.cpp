#include "platform/foundation/LargeBlocks.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>

namespace ns {

namespace {

// The allocator's largest threshold: texts of up to 16 Mi UTF-16 units stay in its heap.
constexpr int heapBlockLimit = 32 * 1024 * 1024;
constexpr int keptFreeSpace = 256 * 1024 * 1024;
constexpr std::uintptr_t largePage = 2 * 1024 * 1024;

} // namespace

void LargeBlocks::keepForReuse()
{
    mallopt(M_MMAP_THRESHOLD, heapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, keptFreeSpace);
}

void LargeBlocks::preferLargePages(void* block, long long bytes)
{
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + largePage - 1) & ~(largePage - 1);
    const std::uintptr_t end = (start + std::uintptr_t(bytes)) & ~(largePage - 1);
    if (bytes > 0 && first < end)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);  // a hint: no answer matters
}

QString LargeBlocks::textWithRoomFor(qsizetype units)
{
    QString text;
    text.reserve(units);
    preferLargePages(text.data(), text.capacity() * qsizetype(sizeof(char16_t)));
    return text;
}

} // namespace ns
