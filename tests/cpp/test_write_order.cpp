// No write lost or reordered: a tick or an automatic alert that fires while a user operation waits
// for the store must not put back a list without that operation's change.
#include "live_state_fixture.h"

#include "providers/write_gate.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <stdexcept>

namespace {

class WriteOrderTest : public LiveStateTest
{
protected:
    void SetUp() override
    {
        LiveStateTest::SetUp();
        start({machine("m1")}, {sensor("s1", "m1", SensorStatus::connected, {50.0}),
                                sensor("s2", "m1", SensorStatus::connected, {50.0})});
    }

    QStringList storedSensorIds()
    {
        QStringList ids;
        for (const Sensor &s : storedSensors())
            ids << s.id;
        return ids;
    }
};

TEST_F(WriteOrderTest, TickDuringAddSensorKeepsTheNewSensor)
{
    QCoro::Task<> adding = sensors.addSensor(sensor("s3", "m1", SensorStatus::disconnected));
    sensors._tick();   // fires while the add waits for the store
    run(std::move(adding));
    settle();
    EXPECT_EQ(storedSensorIds(), (QStringList{"s1", "s2", "s3"}));
    // The held-back tick was written afterwards, with its readings.
    EXPECT_EQ(storedSensors().first().history.size(), 2);
}

TEST_F(WriteOrderTest, TickDuringUpdateSensorKeepsTheUpdate)
{
    Sensor renamed = *sensors.byId("s2");
    renamed.name = QStringLiteral("Vibração mancal");
    QCoro::Task<> updating = sensors.updateSensor(renamed);
    sensors._tick();
    run(std::move(updating));
    settle();
    const QList<Sensor> stored = storedSensors();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1].name, QStringLiteral("Vibração mancal"));
    EXPECT_EQ(stored[0].history.size(), 2);   // the other sensor's tick reading is stored too
    EXPECT_EQ(sensors.byId("s2")->name, QStringLiteral("Vibração mancal"));
}

TEST_F(WriteOrderTest, TickDuringRemoveSensorDoesNotBringItBack)
{
    QCoro::Task<> removing = sensors.removeSensor("s1");
    sensors._tick();
    sensors._tick();
    run(std::move(removing));
    settle();
    EXPECT_EQ(storedSensorIds(), QStringList{"s2"});
    EXPECT_EQ(storedSensors().first().history.size(), 3);
}

TEST_F(WriteOrderTest, AutomaticAlertDuringResolveKeepsBoth)
{
    run(alerts.seedIfNeeded({alert("a1", "m1", "s1", AlertSeverity::critical, 100)}));
    QCoro::Task<> resolving = alerts.resolve("a1");
    Sensor hot = sensor("s2", "m1", SensorStatus::connected, {150.0});
    alerts.raiseFromSensor(hot, ReadingStatus::critical);   // while the resolve waits
    run(std::move(resolving));
    settle();
    const QList<MachineAlert> stored = storedAlerts();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].sensorId, QStringLiteral("s2"));   // newest raised first
    EXPECT_FALSE(stored[0].resolved);
    EXPECT_EQ(stored[1].id, QStringLiteral("a1"));
    EXPECT_TRUE(stored[1].resolved);
}

TEST_F(WriteOrderTest, AwaitedSnapshotWaitsForTheReplay)
{
    run(alerts.seedIfNeeded({alert("a1", "m1", "s1", AlertSeverity::critical, 100),
                             alert("a2", "m1", "s2", AlertSeverity::warning, 200)}));
    QCoro::Task<> resolving = alerts.resolve("a2");
    // Held back behind the resolve; when it completes, the store already holds both changes.
    run(alerts.removeBySensor("s1"));
    const QList<MachineAlert> stored = storedAlerts();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].id, QStringLiteral("a2"));
    EXPECT_TRUE(stored[0].resolved);
    run(std::move(resolving));
}

TEST_F(WriteOrderTest, FailedOperationStillReleasesHeldWrites)
{
    QCoro::Task<> resolving = alerts.resolve("missing");   // the repository fails: no such alert
    alerts.raiseFromSensor(sensor("s1", "m1", SensorStatus::connected, {150.0}), ReadingStatus::critical);
    EXPECT_ANY_THROW(run(std::move(resolving)));
    settle();
    EXPECT_EQ(storedAlerts().size(), 1);
}

// A list whose stored text could not be read is never written from memory: not by a seed, a
// removal, a tick or an automatic alert, until a load succeeds.
TEST(UnreadableListTest, IsNeverOverwrittenFromMemory)
{
    const QString unreadable = QStringLiteral("[{\"id\":\"x\",");   // cut short
    struct Case
    {
        const char *key;
    };
    for (const Case &c : {Case{"kv_machines"}, Case{"kv_sensors"}, Case{"kv_alerts"}}) {
        SCOPED_TRACE(c.key);
        QTemporaryDir dir;
        LocalStorageService store(dir.filePath(QStringLiteral("store.sqlite3")));
        LocalMachineRepository machineRepo(store);
        LocalSensorRepository sensorRepo(store);
        LocalAlertRepository alertRepo(store);
        LiveStateTest::run(machineRepo.saveAll({LiveStateTest::machine("m1")}));
        LiveStateTest::run(sensorRepo.saveAll({LiveStateTest::sensor("s1", "m1", SensorStatus::connected, {50.0})}));
        LiveStateTest::run(alertRepo.saveAll({LiveStateTest::alert("a1", "m1", "s1", AlertSeverity::warning, 100)}));
        LiveStateTest::run(store.setString(QString::fromLatin1(c.key), unreadable));

        MachineProvider machines(machineRepo);
        AlertProvider alerts(alertRepo);
        SensorProvider sensors(sensorRepo);
        sensors.setAlertProvider(&alerts);
        sensors.setTickInterval(std::chrono::hours(1));
        // Far out of range: every tick flips the reading state and raises an alert.
        sensors.setReadingRandom([] { return 0.999; });
        bool machinesRead = true, sensorsRead = true, alertsRead = true;
        try { LiveStateTest::run(machines.load()); } catch (...) { machinesRead = false; }
        try { LiveStateTest::run(sensors.load()); } catch (...) { sensorsRead = false; }
        try { LiveStateTest::run(alerts.load()); } catch (...) { alertsRead = false; }
        EXPECT_EQ(machinesRead + sensorsRead + alertsRead, 2);

        // Every path that writes a whole list from memory.
        if (!machinesRead)
            EXPECT_ANY_THROW(LiveStateTest::run(machines.seedIfNeeded({LiveStateTest::machine("m9")})));
        if (!sensorsRead)
            EXPECT_ANY_THROW(LiveStateTest::run(sensors.seedIfNeeded({LiveStateTest::sensor("s9", "m1")})));
        if (!alertsRead) {
            EXPECT_ANY_THROW(LiveStateTest::run(alerts.seedIfNeeded({LiveStateTest::alert("a9", "m1", "s1", AlertSeverity::warning, 1)})));
            EXPECT_ANY_THROW(LiveStateTest::run(alerts.removeBySensor(QStringLiteral("s1"))));
        }
        for (int i = 0; i < 3; ++i)
            sensors._tick();
        alerts.raiseFromSensor(LiveStateTest::sensor("s7", "m1", SensorStatus::connected, {500.0}), ReadingStatus::critical);
        LiveStateTest::run(store.flush());
        EXPECT_EQ(LiveStateTest::run(store.getString(QString::fromLatin1(c.key))), unreadable);
        sensors.dispose();
    }
}

// The gate on its own, with a writer that records what it was asked to store.
struct GateHarness
{
    QList<int> memory{1};
    QList<QList<int>> written;
    bool failNext = false;
    WriteGate gate{[this]() -> QCoro::Task<> { return write(memory); }};

    QCoro::Task<> write(QList<int> snapshot)
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (std::exchange(failNext, false))
            throw std::runtime_error("disk full");
        written.append(snapshot);
    }
};

TEST(WriteGateTest, HeldWritesReplayOnceWithTheNewestListAfterTheLastOperation)
{
    GateHarness h;
    {
        auto first = h.gate.readModifyWrite();
        {
            auto second = h.gate.readModifyWrite();
            h.gate.writeDetached();
            h.memory = {1, 2};
            h.gate.writeDetached();
            EXPECT_TRUE(h.gate.holding());
        }
        EXPECT_TRUE(h.gate.holding());   // one operation is still in flight
        h.memory = {1, 2, 3};
    }
    EXPECT_FALSE(h.gate.holding());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.written.isEmpty(); }));
    h.memory = {9};
    h.gate.writeDetached();   // nothing in flight: started at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.written.size() >= 2; }));
    EXPECT_EQ(h.written, (QList<QList<int>>{{1, 2, 3}, {9}}));
}

TEST(WriteGateTest, AwaitedHeldWriteSeesTheReplayError)
{
    GateHarness h;
    std::optional<WriteGate::Scope> scope;
    scope.emplace(h.gate.readModifyWrite());
    QCoro::Task<> waiting = h.gate.write();
    h.failNext = true;
    scope.reset();
    EXPECT_THROW(LiveStateTest::run(std::move(waiting)), std::runtime_error);
    EXPECT_TRUE(h.written.isEmpty());
}

} // namespace
