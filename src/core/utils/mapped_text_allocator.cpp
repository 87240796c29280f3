#include "core/utils/mapped_text_allocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace {

// Each text carries its size and where it came from, since rapidjson frees by pointer alone.
struct alignas(16) TextHeader
{
    std::size_t bytes;
    bool mapped;
};

// A list's text (megabytes at plant scale, written every few seconds) is mapped for itself and
// unmapped when written: from the allocator it would stay resident between writes, as free memory
// at the top of the store thread's heap that trimming does not give back.
constexpr std::size_t mappedText = std::size_t(256) << 10;
static_assert(MappedTextAllocator::mappedFrom + sizeof(TextHeader) == mappedText);
// Faulting in a large text's 4 KiB pages one by one cost more than writing it: where the system
// offers transparent huge pages, it takes them.
constexpr std::size_t hugePageWorth = std::size_t(4) << 20;

void *allocateText(std::size_t size)
{
    const std::size_t bytes = size + sizeof(TextHeader);
    TextHeader *header;
    if (bytes >= mappedText) {
        void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        if (bytes >= hugePageWorth)
            madvise(p, bytes, MADV_HUGEPAGE);   // advice only: without huge pages it is ordinary memory
#endif
        header = static_cast<TextHeader *>(p);
        header->mapped = true;
    } else {
        header = static_cast<TextHeader *>(std::malloc(bytes));
        if (!header)
            throw std::bad_alloc();
        header->mapped = false;
    }
    header->bytes = bytes;
    return header + 1;
}

void freeText(void *p)
{
    if (!p)
        return;
    TextHeader *header = static_cast<TextHeader *>(p) - 1;
    if (header->mapped)
        munmap(header, header->bytes);
    else
        std::free(header);
}

} // namespace

void *MappedTextAllocator::Malloc(std::size_t size)
{
    return size ? allocateText(size) : nullptr;
}

void *MappedTextAllocator::Realloc(void *original, std::size_t originalSize, std::size_t newSize)
{
    if (newSize == 0) {
        freeText(original);
        return nullptr;
    }
    void *p = allocateText(newSize);
    if (original) {
        std::memcpy(p, original, std::min(originalSize, newSize));
        freeText(original);
    }
    return p;
}

void MappedTextAllocator::Free(void *p)
{
    freeText(p);
}

bool MappedTextAllocator::isMapped(const void *p)
{
    return p && (static_cast<const TextHeader *>(p) - 1)->mapped;
}
