// Reading histories share their buffer between copies: an append to one copy must never show in another.
#include "data/models/reading_history.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

SensorReading reading(double v)
{
    return SensorReading{DateTime::fromMicros(std::int64_t(v * 1000000)), v};
}

std::vector<double> values(const ReadingHistory &h)
{
    std::vector<double> out;
    for (const SensorReading &r : h)
        out.push_back(r.v);
    return out;
}

ReadingHistory counting(int from, int to)
{
    ReadingHistory h;
    for (int i = from; i <= to; ++i)
        h.append(reading(i));
    return h;
}

TEST(ReadingHistory, CopiesKeepTheirReadingsWhenEitherAppends)
{
    const ReadingHistory original = counting(1, 3);
    ReadingHistory a = original;
    ReadingHistory b = original;
    a.append(reading(4));   // written past the shared window
    b.append(reading(5));   // the slot is taken: b moves to a buffer of its own
    b.append(reading(6));
    a.append(reading(7));

    EXPECT_EQ(values(original), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(values(a), (std::vector<double>{1, 2, 3, 4, 7}));
    EXPECT_EQ(values(b), (std::vector<double>{1, 2, 3, 5, 6}));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(original == counting(1, 3));   // equal readings in different buffers
}

TEST(ReadingHistory, KeepsOnlyTheNewestAcrossManyAppends)
{
    ReadingHistory h;
    std::vector<ReadingHistory> snapshots;
    for (int i = 1; i <= 500; ++i) {
        h.appendKeepingNewest(reading(i), 60);
        snapshots.push_back(h);   // held like the list model and the store's snapshot hold theirs
    }
    ASSERT_EQ(h.size(), 60);
    EXPECT_EQ(h.first().v, 441);
    EXPECT_EQ(h.last().v, 500);
    // Every snapshot still holds exactly the window it had when taken.
    for (int i = 1; i <= 500; ++i) {
        const ReadingHistory &s = snapshots[std::size_t(i - 1)];
        ASSERT_EQ(s.size(), std::min(i, 60)) << i;
        EXPECT_EQ(s.last().v, i) << i;
        EXPECT_EQ(s.first().v, std::max(1, i - 59)) << i;
    }
}

TEST(ReadingHistory, SameWindowOnlyForTheVeryCopy)
{
    const ReadingHistory h = counting(1, 5);
    const ReadingHistory copy = h;
    const ReadingHistory next = h.withAppended(reading(6), 5);

    EXPECT_TRUE(h.isSameWindow(copy));
    EXPECT_FALSE(h.isSameWindow(next));
    EXPECT_FALSE(h.isSameWindow(counting(1, 5)));   // equal, yet not the same window
    EXPECT_TRUE(ReadingHistory().isSameWindow(ReadingHistory()));
    EXPECT_EQ(values(next), (std::vector<double>{2, 3, 4, 5, 6}));
    EXPECT_EQ(values(h), (std::vector<double>{1, 2, 3, 4, 5}));
}

TEST(ReadingHistory, ClearAndReserveLeaveOtherCopiesAlone)
{
    ReadingHistory h = counting(1, 4);
    const ReadingHistory copy = h;
    h.clear();
    EXPECT_TRUE(h.isEmpty());
    EXPECT_EQ(h.begin(), h.end());
    h.reserve(100);
    h.append(reading(9));
    EXPECT_EQ(values(h), (std::vector<double>{9}));
    EXPECT_EQ(values(copy), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(copy.toList().size(), 4);
}

TEST(ReadingHistory, AssignmentFollowsANewerWindowAndKeepsItsBufferAlive)
{
    ReadingHistory row = counting(1, 3);
    {
        ReadingHistory live = row;
        live.appendKeepingNewest(reading(4), 3);   // the same buffer, the window moved on
        row = live;
        const ReadingHistory &alias = row;
        row = alias;
    }
    // The row alone holds the buffer now: new buffers must not take its place.
    std::vector<ReadingHistory> churn;
    for (int i = 0; i < 50; ++i)
        churn.push_back(counting(100, 103));
    EXPECT_EQ(values(row), (std::vector<double>{2, 3, 4}));

    ReadingHistory other = counting(7, 8);
    row = other;   // another buffer
    other.append(reading(9));
    EXPECT_EQ(values(row), (std::vector<double>{7, 8}));
    EXPECT_EQ(values(other), (std::vector<double>{7, 8, 9}));
}

} // namespace
