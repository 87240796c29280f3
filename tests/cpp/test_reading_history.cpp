// Reading histories share their buffer between copies: an append to one copy must never show in another.
#include "data/models/reading_history.h"

#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <limits>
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

// Every reading comes back exactly as it was appended (its microseconds, its UTC flag and every bit
// of its value), whatever the mix of flags, across the buffer moves of a capped history and in every
// copy held on the way.
TEST(ReadingHistory, GivesBackExactlyWhatWasAppended)
{
    struct Case
    {
        const char *name;
        std::function<bool(int)> utc;   // the flag of the i-th reading
        std::function<double(int)> value;
        qsizetype keep;
        int appends;
    };
    const double tiny = std::numeric_limits<double>::denorm_min();
    const Case cases[] = {
        {"all local", [](int) { return false; }, [](int i) { return i * 0.1; }, 60, 200},
        {"all utc", [](int) { return true; }, [](int i) { return -i * 1e300; }, 60, 200},
        {"alternating", [](int i) { return i % 2 == 1; }, [](int i) { return i + 0.5; }, 60, 200},
        {"one utc among local", [](int i) { return i == 37; }, [tiny](int i) { return i * tiny; }, 60, 200},
        {"utc runs across a 64-cell word", [](int i) { return i % 130 >= 60 && i % 130 < 70; },
         [](int i) { return i % 3 == 0 ? -0.0 : 1.0 / (i + 1); }, 100, 400},
        {"small window", [](int i) { return i % 3 == 0; }, [](int i) { return double(i); }, 3, 50},
    };
    const std::int64_t far = 200000LL * 366 * 86400 * 1000000;   // beyond year 200,000 either side
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SensorReading> appended;
        std::vector<ReadingHistory> held;
        ReadingHistory h;
        h.reserve(c.keep);   // as a stored list is read
        for (int i = 0; i < c.appends; ++i) {
            const std::int64_t micros = (i % 2 ? far : -far) + i * 4000001LL;
            const SensorReading r{DateTime::fromMicros(micros, c.utc(i)), c.value(i)};
            appended.push_back(r);
            h.appendKeepingNewest(r, c.keep);
            held.push_back(h);
        }
        for (std::size_t k = 0; k < held.size(); ++k) {
            const ReadingHistory &copy = held[k];
            const qsizetype expected = std::min<qsizetype>(qsizetype(k) + 1, c.keep);
            ASSERT_EQ(copy.size(), expected) << k;
            qsizetype i = 0;
            for (const SensorReading &r : copy) {
                const SensorReading &want = appended[k + 1 - std::size_t(expected) + std::size_t(i)];
                ASSERT_EQ(r.t.microsSinceEpoch(), want.t.microsSinceEpoch()) << k << " " << i;
                ASSERT_EQ(r.t.isUtc(), want.t.isUtc()) << k << " " << i;
                ASSERT_EQ(std::memcmp(&r.v, &want.v, sizeof(double)), 0) << k << " " << i;
                ++i;
            }
            ASSERT_EQ(i, expected);
        }
        // A plain list of the same readings (no cap, buffers growing) gives them back too.
        const QList<SensorReading> list(appended.begin(), appended.end());
        const ReadingHistory whole(list);
        ASSERT_EQ(whole.size(), list.size());
        for (qsizetype i = 0; i < list.size(); ++i) {
            EXPECT_EQ(whole.at(i).t.isUtc(), list.at(i).t.isUtc()) << i;
            EXPECT_EQ(whole.at(i).t, list.at(i).t) << i;
        }
        EXPECT_EQ(whole.toList().size(), list.size());
    }
}

// A copy appended to by another branch keeps its own flags: the slot past a shared window belongs
// to whichever copy writes there first, and a later writer moves out with the flags it had.
TEST(ReadingHistory, BranchesKeepTheirOwnUtcFlags)
{
    const auto at = [](int s, bool utc) { return SensorReading{DateTime::fromMicros(s * 1000000LL, utc), double(s)}; };
    ReadingHistory base;
    base.append(at(1, true));
    base.append(at(2, false));
    ReadingHistory local = base;
    ReadingHistory utc = base;
    local.append(at(3, false));
    utc.append(at(3, true));   // the slot is taken: moves, carrying the first reading's flag along
    EXPECT_TRUE(local.at(0).t.isUtc());
    EXPECT_FALSE(local.at(2).t.isUtc());
    EXPECT_TRUE(utc.at(0).t.isUtc());
    EXPECT_FALSE(utc.at(1).t.isUtc());
    EXPECT_TRUE(utc.at(2).t.isUtc());
    EXPECT_EQ(base.size(), 2);
    EXPECT_TRUE(local == utc);   // equal times and values: the flag is how a time is written, not when
}

} // namespace
