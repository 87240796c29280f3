#pragma once

#include <cstddef>

// Asks the processor for a cache line a loop will read a few steps later. g++ 12 silently drops
// __builtin_prefetch in some loops (a null check or a conditional index is enough), so on x86 the
// instruction is written out. A prefetch never faults.
inline void prefetchLine(const void *address)
{
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 (%0)" : : "r"(address));
#else
    __builtin_prefetch(address);
#endif
}

// Every cache line of an object.
template <typename T>
inline void prefetchObject(const T &object)
{
    const char *const first = reinterpret_cast<const char *>(&object);
    for (std::size_t offset = 0; offset < sizeof(T); offset += 64)
        prefetchLine(first + offset);
}
