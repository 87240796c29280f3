#pragma once

#include <cstddef>

// How many elements ahead of its position a loop over records scattered on the heap asks for what
// it will read: far enough that the line has arrived when the loop gets there. One distance for
// every such loop, so a change is measured once (the tick and list-model benchmarks).
inline constexpr std::ptrdiff_t prefetchDistance = 8;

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
