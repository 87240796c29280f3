#include "core/utils/mapped_text_allocator.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// Whether the page holding `address` is still mapped in this process.
bool pageMapped(const void *address)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    void *start = reinterpret_cast<void *>(std::uintptr_t(address) & ~(page - 1));
    unsigned char resident = 0;
    return mincore(start, page, &resident) == 0 || errno != ENOMEM;
}

void fill(void *p, std::size_t size, unsigned char seed)
{
    auto *bytes = static_cast<unsigned char *>(p);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(seed + i * 7);
}

bool holds(const void *p, std::size_t size, unsigned char seed)
{
    const auto *bytes = static_cast<const unsigned char *>(p);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != static_cast<unsigned char>(seed + i * 7))
            return false;
    return true;
}

constexpr std::size_t from = MappedTextAllocator::mappedFrom;

} // namespace

// A request just below the threshold comes from malloc; one at it or just above is mapped for
// itself and gone from the process once freed. Every byte asked for can be written.
TEST(MappedTextAllocatorTest, MapsFromItsThreshold)
{
    struct Case
    {
        std::size_t size;
        bool mapped;
    };
    const Case cases[] = {{from - 1, false}, {from, true}, {from + 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        MappedTextAllocator allocator;
        void *p = allocator.Malloc(c.size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(MappedTextAllocator::isMapped(p), c.mapped);
        fill(p, c.size, 3);
        EXPECT_TRUE(holds(p, c.size, 3));
        const void *last = static_cast<const char *>(p) + c.size - 1;
        MappedTextAllocator::Free(p);
        if (c.mapped) {
            EXPECT_FALSE(pageMapped(p)) << "the first page stays mapped after Free";
            EXPECT_FALSE(pageMapped(last)) << "the last page stays mapped after Free";
        }
    }
}

// Growing across the threshold moves the text into a mapping of its own and shrinking moves it
// back, keeping what was written; a size of zero frees.
TEST(MappedTextAllocatorTest, ReallocCrossesTheThresholdKeepingTheText)
{
    MappedTextAllocator allocator;
    void *p = allocator.Malloc(from - 1);
    fill(p, from - 1, 11);

    p = allocator.Realloc(p, from - 1, from);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(MappedTextAllocator::isMapped(p));
    EXPECT_TRUE(holds(p, from - 1, 11));
    static_cast<unsigned char *>(p)[from - 1] = 0xAB;

    const void *mapped = p;
    p = allocator.Realloc(p, from, from - 1);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(MappedTextAllocator::isMapped(p));
    EXPECT_TRUE(holds(p, from - 1, 11));
    EXPECT_FALSE(pageMapped(mapped)) << "the mapping left behind is not given back";

    EXPECT_EQ(allocator.Realloc(p, from - 1, 0), nullptr);
    EXPECT_EQ(allocator.Malloc(0), nullptr);
}
