// The long reading history: packed raw readings, thinning into minute rows, retention, removal
// with sensors and machines, and a damaged history file.
#include "live_state_fixture.h"

#include "data/repositories/reading_history_repository.h"
#include "data/services/reading_history_store.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <cmath>

namespace {

constexpr std::int64_t historyMinute = 60'000;
constexpr std::int64_t historyHour = 60 * historyMinute;
// 2026-12-01 00:00 UTC: hours and minutes start on round numbers.
constexpr std::int64_t historyT0 = 1'796'083'200'000;

// A sawtooth every float holds exactly, so raw readings read back equal.
double valueAt(std::int64_t tick, int sensor)
{
    return double((tick * 7 + sensor * 13) % 200) * 0.25 - 10.0;
}

// Every 4 s from `from` for `ticks` readings, appended a minute (15 ticks) per transaction.
void fill(ReadingHistoryStore &history, const QStringList &ids, std::int64_t from, std::int64_t ticks)
{
    std::vector<HistoryReading> batch;
    for (std::int64_t i = 0; i < ticks; ++i) {
        for (int s = 0; s < ids.size(); ++s)
            batch.push_back({ids[s], from + i * 4000, valueAt(i, s)});
        if (batch.size() >= std::size_t(15 * ids.size()) || i + 1 == ticks) {
            history.append(batch);
            batch.clear();
        }
    }
}

void thinAll(ReadingHistoryStore &history, std::int64_t now, HistoryRetention retention)
{
    while (history.thinStep(now, retention, 1)) {
    }
}

class HistoryStoreTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("history.sqlite3")); }
};

TEST_F(HistoryStoreTest, ReadsBackRawReadingsAndMinuteRowsAcrossTheThinningBoundary)
{
    ReadingHistoryStore history(file());
    fill(history, {"s1", "s2"}, historyT0, 26 * 900);   // 26 hours at one reading every 4 s
    // A reading at a time already kept, once in a batch of its own and once twice in one batch:
    // nothing is kept twice.
    history.append({{"s1", historyT0 + 5 * 4000, 999.0}});
    history.append({{"s2", historyT0 + 26 * historyHour, 1.0}, {"s2", historyT0 + 26 * historyHour, 2.0}});

    const HistoryRetention retention{24 * historyHour, 90 * 24 * historyHour};
    thinAll(history, historyT0 + 26 * historyHour, retention);

    const QList<HistoryPoint> points = history.read("s1", historyT0, historyT0 + 26 * historyHour);
    // Two whole hours lie past 24 h: 120 minute rows, then 24 hours of raw readings.
    ASSERT_EQ(points.size(), 120 + 24 * 900);
    for (int m = 0; m < 120; ++m) {
        const HistoryPoint &p = points[m];
        ASSERT_TRUE(p.minuteRow);
        EXPECT_EQ(p.atMs, historyT0 + m * historyMinute);
        EXPECT_EQ(p.count, 15);
        double lo = 1e9, hi = -1e9, sum = 0;
        for (int i = 0; i < 15; ++i) {
            const double v = valueAt(m * 15 + i, 0);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sum += v;
        }
        EXPECT_DOUBLE_EQ(p.min, lo);
        EXPECT_DOUBLE_EQ(p.max, hi);
        EXPECT_NEAR(p.mean, sum / 15, 1e-5);
    }
    for (int i = 0; i < 24 * 900; ++i) {
        const HistoryPoint &p = points[120 + i];
        const std::int64_t tick = 2 * 900 + i;
        ASSERT_FALSE(p.minuteRow);
        ASSERT_EQ(p.atMs, historyT0 + tick * 4000);
        ASSERT_EQ(p.mean, valueAt(tick, 0));
        ASSERT_EQ(p.min, p.mean);
    }
    // A window across the boundary: the last half hour of minute rows, then raw readings.
    const QList<HistoryPoint> window = history.read("s1", historyT0 + 90 * historyMinute, historyT0 + 150 * historyMinute - 1);
    ASSERT_EQ(window.size(), 30 + 30 * 15);
    EXPECT_TRUE(window[29].minuteRow);
    EXPECT_FALSE(window[30].minuteRow);
    EXPECT_EQ(window[30].atMs, historyT0 + 2 * historyHour);
    // By minute, the raw half comes summed up a minute a row too, each from its 15 readings.
    const QList<HistoryPoint> minutes = history.read("s1", historyT0 + 90 * historyMinute, historyT0 + 150 * historyMinute - 1, true);
    ASSERT_EQ(minutes.size(), 60);
    for (int m = 30; m < 60; ++m) {
        const QList<HistoryPoint> raw = window.mid(30 + (m - 30) * 15, 15);
        ASSERT_TRUE(minutes[m].minuteRow);
        EXPECT_EQ(minutes[m].atMs, historyT0 + (90 + m) * historyMinute);
        EXPECT_EQ(minutes[m].count, 15);
        EXPECT_EQ(minutes[m].min, std::min_element(raw.begin(), raw.end(), [](auto &a, auto &b) { return a.mean < b.mean; })->mean);
        EXPECT_EQ(minutes[m].max, std::max_element(raw.begin(), raw.end(), [](auto &a, auto &b) { return a.mean < b.mean; })->mean);
    }
    EXPECT_EQ(minutes.mid(0, 30), window.mid(0, 30));
    // The other sensor keeps its own values.
    EXPECT_EQ(history.read("s2", historyT0 + 2 * historyHour, historyT0 + 2 * historyHour).value(0).mean, valueAt(1800, 1));
    const QList<HistoryPoint> last = history.read("s2", historyT0 + 26 * historyHour, historyT0 + 26 * historyHour);
    ASSERT_EQ(last.size(), 1);
    EXPECT_EQ(last[0].mean, 1.0);
    EXPECT_TRUE(history.read("unknown", historyT0, historyT0 + 26 * historyHour).isEmpty());
}

TEST_F(HistoryStoreTest, RetentionThinsThenDropsWhatIsOlderThanItsLimits)
{
    struct Case
    {
        std::int64_t rawHours, minuteHours;
        int minuteRows, rawReadings;
    };
    // Six hours of readings looked at from the end of the sixth hour.
    for (const Case &c : {Case{1, 3, 2 * 60, 900}, Case{2, 6, 4 * 60, 2 * 900}, Case{6, 9, 0, 6 * 900},
                          Case{0, 0, 0, 0}}) {
        QTemporaryDir fresh;
        ReadingHistoryStore history(fresh.filePath("history.sqlite3"));
        fill(history, {"s1"}, historyT0, 6 * 900);
        thinAll(history, historyT0 + 6 * historyHour, {c.rawHours * historyHour, c.minuteHours * historyHour});
        const QList<HistoryPoint> points = history.read("s1", historyT0, historyT0 + 6 * historyHour);
        const auto thinned = std::count_if(points.begin(), points.end(), [](const HistoryPoint &p) { return p.minuteRow; });
        EXPECT_EQ(thinned, c.minuteRows) << "raw " << c.rawHours << " h, minutes " << c.minuteHours << " h";
        EXPECT_EQ(points.size() - thinned, c.rawReadings) << "raw " << c.rawHours << " h";
    }
}

TEST_F(HistoryStoreTest, RawReadingsTakeAtMostSixteenBytesEach)
{
    ReadingHistoryStore history(file());
    QStringList ids;
    for (int s = 0; s < 200; ++s)
        ids << QStringLiteral("sen-%1").arg(s);
    const std::int64_t empty = history.bytesInUse();
    fill(history, ids, historyT0, 2 * 900);
    history.thinStep(historyT0 + 2 * historyHour, {24 * historyHour, 90 * 24 * historyHour});   // the batches appended last packed too
    const double perReading = double(history.bytesInUse() - empty) / double(ids.size() * 2 * 900);
    EXPECT_LE(perReading, 16.0);
}

// The history keeps milliseconds and each tick reads the clock once: ticks a test runs back to back
// would otherwise share their time, and the history keeps one reading a time.
void tickOnNextMillisecond(SensorProvider &sensors)
{
    const std::int64_t now = DateTime::now().msecsSinceEpoch();
    while (DateTime::now().msecsSinceEpoch() == now) {
    }
    sensors._tick();
}

class HistoryWithSensorsTest : public LiveStateTest
{
protected:
    ReadingHistoryRepository historyRepo{*store};
    void SetUp() override
    {
        LiveStateTest::SetUp();
        sensors.setHistory(&historyRepo);
    }
    QList<HistoryPoint> stored(const QString &id)
    {
        settle();
        return run(historyRepo.read(id, 0, std::numeric_limits<std::int64_t>::max() / 2));
    }
};

TEST_F(HistoryWithSensorsTest, EveryTickReadingGoesToTheHistoryOnce)
{
    start({machine("m1")}, {sensor("a", "m1"), sensor("b", "m1", SensorStatus::disconnected)});
    for (int i = 0; i < 3; ++i)
        tickOnNextMillisecond(sensors);
    const QList<HistoryPoint> a = stored("a");
    ASSERT_EQ(a.size(), 3);
    const Sensor live = *sensors.byId("a");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a[i].atMs, live.history.at(i).t.msecsSinceEpoch());
        EXPECT_FLOAT_EQ(float(a[i].mean), float(live.history.at(i).v));
    }
    EXPECT_TRUE(stored("b").isEmpty());   // a disconnected sensor leaves a gap
}

TEST_F(HistoryWithSensorsTest, RemovingASensorOrAMachineRemovesTheirHistories)
{
    start({machine("m1"), machine("m2")}, {sensor("a", "m1"), sensor("b", "m1"), sensor("c", "m2")});
    tickOnNextMillisecond(sensors);
    tickOnNextMillisecond(sensors);
    ASSERT_EQ(stored("a").size(), 2);

    run(sensors.removeSensor("a"));
    EXPECT_TRUE(stored("a").isEmpty());
    EXPECT_EQ(stored("b").size(), 2);

    run(sensors.removeByMachine("m1"));
    EXPECT_TRUE(stored("b").isEmpty());
    EXPECT_EQ(stored("c").size(), 2);

    // Their keys went too, so a later sensor never inherits a row.
    ReadingHistoryStore direct(dir.filePath("history.sqlite3"));
    EXPECT_TRUE(direct.read("a", 0, std::numeric_limits<std::int64_t>::max() / 2).isEmpty());
}

TEST_F(HistoryWithSensorsTest, ADamagedHistoryFileLeavesTheStoreAndTheLiveReadingsAlone)
{
    start({machine("m1")}, {sensor("a", "m1")});
    const QByteArray garbage(8192, '\x5a');
    {
        QFile damaged(dir.filePath("history.sqlite3"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(garbage);
    }
    sensors._tick();
    sensors._tick();
    settle();
    EXPECT_EQ(sensors.byId("a")->history.size(), 2);
    EXPECT_EQ(storedSensors().value(0).history.size(), 2);   // the store goes on being written
    EXPECT_THROW(run(historyRepo.read("a", 0, 1)), std::exception);
    run(sensors.removeSensor("a"));   // removal goes through all the same
    EXPECT_TRUE(storedSensors().isEmpty());
    QFile damaged(dir.filePath("history.sqlite3"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), garbage);   // nobody wrote over it
}

} // namespace
