#pragma once

#include <cstddef>

// Memory for a stored list's text, in the shape rapidjson asks of an allocator. A large text (a
// whole sensor list) is mapped for itself, so it leaves nothing resident once written, and takes
// transparent huge pages where the system offers them; a small one comes from malloc.
struct MappedTextAllocator
{
    // The smallest request that is mapped (a header of 16 bytes goes in front of every text).
    static constexpr std::size_t mappedFrom = (std::size_t(256) << 10) - 16;

    static const bool kNeedFree = true;
    void *Malloc(std::size_t size);
    void *Realloc(void *original, std::size_t originalSize, std::size_t newSize);
    static void Free(void *p);

    static bool isMapped(const void *p);   // p came from Malloc or Realloc
};
