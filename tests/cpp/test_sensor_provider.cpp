// The sensor state: its operations, the live tick with the simulator, the connection test.
#include "live_state_fixture.h"

#include "data/services/reading_simulator.h"
#include "data/services/ws_client.h"

#include <QSignalSpy>
#include <QTimer>
#include <functional>

namespace {

// Inherits start, run, settle and the stored-list helpers from LiveStateTest, plus its sensors,
// alerts and store members.
class SensorProviderTest : public LiveStateTest
{
};

TEST_F(SensorProviderTest, TickWithoutConnectedSensorAnnouncesAndWritesNothing)
{
    // Two cases: no sensors at all, and sensors whose statuses are disconnected, error and
    // connecting, none connected.
    for (const QList<Sensor> &list : {QList<Sensor>{},
                                      QList<Sensor>{sensor("s1", "m1", SensorStatus::disconnected, {50.0}),
                                                    sensor("s2", "m1", SensorStatus::error, {50.0}),
                                                    sensor("s3", "m1", SensorStatus::connecting)}}) {
        start({}, list);
        // A marker the tick would overwrite if it wrote anything.
        run(store->setString(QStringLiteral("kv_sensors"), QStringLiteral("[]")));
        QSignalSpy announced(&sensors, &SensorProvider::changed);
        sensors._tick();
        settle();
        // The tick gave no change signal, the marker is untouched, and the in-memory list kept its
        // size.
        EXPECT_EQ(announced.count(), 0);
        EXPECT_EQ(run(store->getString(QStringLiteral("kv_sensors"))), QStringLiteral("[]"));
        EXPECT_EQ(sensors.sensors().size(), list.size());
    }
}

TEST_F(SensorProviderTest, TickAddsOneReadingPerConnectedSensorAndLeavesOthersAlone)
{
    start({machine("m1")}, {sensor("s1", "m1", SensorStatus::connected, {100.0}, 0.0, 100.0, SensorType::temperature),
                            sensor("s2", "m1", SensorStatus::disconnected, {50.0, 51.0}),
                            sensor("s3", "m1", SensorStatus::connected)});
    QSignalSpy announced(&sensors, &SensorProvider::changed);
    sensors._tick();
    // One announcement for the whole tick, not one per updated sensor.
    EXPECT_EQ(announced.count(), 1);

    const QList<Sensor> now = sensors.sensors();
    ASSERT_EQ(now.size(), 3);
    ASSERT_EQ(now[0].history.size(), 2);
    // Drift only (random 0.5): 6 % of the way from 100 toward the temperature baseline 58.
    EXPECT_NEAR(now[0].history.last().v, 100.0 + (58.0 - 100.0) * 0.06, 1e-9);
    EXPECT_EQ(now[1].history.size(), 2);
    // A disconnected sensor keeps its history exactly, last value 51.
    EXPECT_DOUBLE_EQ(now[1].history.last().v, 51.0);
    ASSERT_EQ(now[2].history.size(), 1);
    EXPECT_DOUBLE_EQ(now[2].history.last().v, 3.2);   // first reading starts at the baseline

    settle();   // the tick's write was started without waiting; the store has caught up
    const QList<Sensor> stored = storedSensors();
    ASSERT_EQ(stored.size(), 3);
    // The stored list matches memory: two readings, two untouched, one new.
    EXPECT_EQ(stored[0].history.size(), 2);
    EXPECT_EQ(stored[1].history.size(), 2);
    EXPECT_EQ(stored[2].history.size(), 1);
}

TEST_F(SensorProviderTest, HistoryIsCappedAtSixtyDroppingTheOldest)
{
    // Sixty distinct stored readings 1..60, oldest first; the tick's reading drifts from 60 toward
    // the vibration baseline, so it differs from all of them.
    QList<double> values;
    for (int v = 1; v <= 60; ++v)
        values << double(v);
    start({machine("m1")}, {sensor("s1", "m1", SensorStatus::connected, values)});
    sensors._tick();
    const Sensor s = *sensors.byId("s1");
    ASSERT_EQ(s.history.size(), 60);
    // Adding a sixty-first reading drops index 0, so the oldest left is 2.
    EXPECT_EQ(s.history.first().v, 2.0);   // the oldest, 1, left
    // Index 58 now holds the old newest reading, 60.
    EXPECT_EQ(s.history.at(58).v, 60.0);
    EXPECT_NE(s.history.last().v, 60.0);   // the newest is the tick's
    // Drift moves the new reading down toward the baseline, so it lies below 60.
    EXPECT_LT(s.history.last().v, 60.0);
    settle();
    // The stored copy is capped the same way.
    EXPECT_EQ(storedSensors().first().history.first().v, 2.0);
}

TEST_F(SensorProviderTest, ReadingStateChangesRaiseAlertsOnlyOnAChange)
{
    // 100 drifts toward 58: 97.48, 95.11 and 92.88 are warnings (band 91..99), 90.79 is critical.
    start({machine("m1")}, {sensor("s1", "m1", SensorStatus::connected, {100.0}, 91.0, 171.0, SensorType::temperature)});
    ASSERT_EQ(sensors.byId("s1")->readingStatus(), ReadingStatus::normal);

    sensors._tick();   // normal -> warning: one warning alert
    ASSERT_EQ(sensors.byId("s1")->readingStatus(), ReadingStatus::warning);
    // The move from normal into warning raised exactly one alert.
    ASSERT_EQ(alerts.all().size(), 1);
    const MachineAlert warning = alerts.all().first();
    EXPECT_EQ(warning.severity, AlertSeverity::warning);
    EXPECT_EQ(warning.title, QStringLiteral("Leitura fora do padrão em Sensor s1"));
    // The message rounds the value to one decimal and writes the range with an en dash.
    EXPECT_EQ(warning.message, QStringLiteral("Valor atual: 97.5 °C (faixa esperada: 91–171 °C)."));

    // Resolve it: if warning -> warning called the alert rule again, a new alert would appear.
    settle();
    run(alerts.resolve(warning.id));
    // These two ticks give about 95.11 and 92.88, both still warning.
    sensors._tick();
    sensors._tick();
    ASSERT_EQ(sensors.byId("s1")->readingStatus(), ReadingStatus::warning);
    // warning to warning is no change, so the resolved alert is not replaced by a new one.
    EXPECT_EQ(alerts.all().size(), 1);

    // Reopened, the warning is active again when the state turns critical.
    run(alerts.reopen(warning.id));
    sensors._tick();   // warning -> critical: a critical alert, the warning stays open
    ASSERT_EQ(sensors.byId("s1")->readingStatus(), ReadingStatus::critical);
    ASSERT_EQ(alerts.active().size(), 2);
    EXPECT_EQ(alerts.criticalActiveCount(), 1);
    // The critical alert comes first in active().
    EXPECT_EQ(alerts.active().first().title, QStringLiteral("Leitura crítica em Sensor s1"));

    settle();
    // Both alerts also reached the store.
    EXPECT_EQ(storedAlerts().size(), 2);
}

// An edit of the safe range or a change of the link moves the latest reading's state without a
// tick; the alert state must hear of it the same way.
TEST_F(SensorProviderTest, EditsAndReconnectionsThatMoveTheReadingStateRaiseLikeATick)
{
    // raised lists the severities expected from the one edit, in order; empty means none.
    struct Case
    {
        const char *what;
        SensorStatus status;
        double value;
        double min, max;                      // the range the sensor starts with
        std::function<Sensor(Sensor)> edit;   // the record handed to updateSensor
        QList<AlertSeverity> raised;
    };
    // range and status build edit functions that return a changed copy of the sensor.
    const auto range = [](double min, double max) {
        return [=](Sensor s) { s.thresholdMin = min; s.thresholdMax = max; return s; };
    };
    const auto status = [](SensorStatus st) { return [=](Sensor s) { s.status = st; return s; }; };
    const auto rename = [](Sensor s) { s.name = QStringLiteral("Outro nome"); return s; };
    // A value of 50 is outside 0..40, so critical, and close under the maximum in 0..52, so a
    // warning. A move to normal, a rename, or any change while disconnected raises nothing.
    // Reconnecting with 150 outside 0..100 raises a critical alert.
    const QList<Case> cases = {
        {"range narrowed below the reading", SensorStatus::connected, 50.0, 0.0, 100.0, range(0.0, 40.0),
         {AlertSeverity::critical}},
        {"range narrowed into the warning band", SensorStatus::connected, 50.0, 0.0, 100.0, range(0.0, 52.0),
         {AlertSeverity::warning}},
        {"range widened, still normal", SensorStatus::connected, 50.0, 0.0, 100.0, range(-100.0, 200.0), {}},
        {"critical widened to normal", SensorStatus::connected, 150.0, 0.0, 100.0, range(0.0, 200.0), {}},
        {"critical renamed: no change of state", SensorStatus::connected, 150.0, 0.0, 100.0, rename, {}},
        {"reconnected outside the range", SensorStatus::disconnected, 150.0, 0.0, 100.0,
         status(SensorStatus::connected), {AlertSeverity::critical}},
        {"reconnected inside the range", SensorStatus::disconnected, 50.0, 0.0, 100.0,
         status(SensorStatus::connected), {}},
        {"critical disconnected", SensorStatus::connected, 150.0, 0.0, 100.0, status(SensorStatus::disconnected), {}},
        {"disconnected and edited out of range", SensorStatus::disconnected, 50.0, 0.0, 100.0, range(0.0, 10.0), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start({machine("m1")}, {sensor("s1", "m1", c.status, {c.value}, c.min, c.max)});
        QStringList order;
        // The connections record the order of announcements and are dropped after the edit, so
        // later cases start with no listeners.
        const auto a = QObject::connect(&alerts, &AlertProvider::changed, [&] { order << QStringLiteral("alerts"); });
        const auto b = QObject::connect(&sensors, &SensorProvider::changed, [&] { order << QStringLiteral("sensors"); });
        run(sensors.updateSensor(c.edit(*sensors.byId("s1"))));
        QObject::disconnect(a);
        QObject::disconnect(b);

        QList<AlertSeverity> raised;
        for (const MachineAlert &alert : alerts.all()) {
            EXPECT_EQ(alert.sensorId, QStringLiteral("s1"));
            raised << alert.severity;
        }
        EXPECT_EQ(raised, c.raised);
        // Like a tick: the alert is announced before the sensor list that caused it.
        const QStringList announced = c.raised.isEmpty() ? QStringList{"sensors"} : QStringList{"alerts", "sensors"};
        EXPECT_EQ(order, announced);
        settle();
        // Every raised alert was also stored.
        EXPECT_EQ(storedAlerts().size(), c.raised.size());
    }

    // The alert state's duplicate rule still holds: a second move into critical with the first
    // critical alert open raises nothing new.
    start({machine("m1")}, {sensor("s1", "m1", SensorStatus::connected, {50.0}, 0.0, 100.0)});
    // 50 in 0..40 moves the sensor to critical and raises the one alert.
    run(sensors.updateSensor(range(0.0, 40.0)(*sensors.byId("s1"))));
    // Back to normal, then disconnecting and reconnecting keeps a normal reading.
    run(sensors.updateSensor(range(0.0, 100.0)(*sensors.byId("s1"))));
    run(sensors.setStatus("s1", SensorStatus::disconnected));
    run(sensors.setStatus("s1", SensorStatus::connected));
    // Critical again while the first critical alert is still open, so nothing new is raised.
    run(sensors.updateSensor(range(0.0, 30.0)(*sensors.byId("s1"))));
    EXPECT_EQ(alerts.all().size(), 1);
}

TEST_F(SensorProviderTest, TickWithoutAlertStateStillAddsReadings)
{
    start({machine("m1")}, {sensor("s1", "m1", SensorStatus::connected, {100.0}, 91.0, 171.0, SensorType::temperature)});
    // With no alert state set, the tick skips alert checks but still adds its reading.
    sensors.setAlertProvider(nullptr);
    sensors._tick();
    EXPECT_EQ(sensors.byId("s1")->history.size(), 2);
    EXPECT_TRUE(alerts.all().isEmpty());
}

TEST_F(SensorProviderTest, LoadStartsOneTimerThatTicks)
{
    start({machine("m1")}, {sensor("s1", "m1")});
    run(sensors.load());
    // Loading creates a timer named sensorTick and starts ticking.
    EXPECT_EQ(sensors.findChildren<QTimer *>(QStringLiteral("sensorTick")).size(), 1);
    EXPECT_TRUE(sensors.ticking());

    sensors.setTickInterval(std::chrono::milliseconds(20));
    // A second load, after the interval changed to 20 ms, leaves exactly one timer.
    run(sensors.load());
    EXPECT_EQ(sensors.findChildren<QTimer *>(QStringLiteral("sensorTick")).size(), 1);
    QSignalSpy announced(&sensors, &SensorProvider::changed);
    // Waits up to two seconds for a timer tick to announce a change.
    ASSERT_TRUE(announced.wait(2000));
    EXPECT_GE(sensors.byId("s1")->history.size(), 1);

    // dispose stops ticking and deletes the timer child.
    sensors.dispose();
    EXPECT_FALSE(sensors.ticking());
    EXPECT_TRUE(sensors.findChildren<QTimer *>(QStringLiteral("sensorTick")).isEmpty());
}

TEST_F(SensorProviderTest, FailedLoadKeepsLoadingAndDoesNotTick)
{
    // Text that is not JSON makes load throw.
    run(store->setString(QStringLiteral("kv_sensors"), QStringLiteral("{not json")));
    QSignalSpy announced(&sensors, &SensorProvider::changed);
    EXPECT_ANY_THROW(run(sensors.load()));
    // The failed load stays in loading, starts no timer and announces nothing.
    EXPECT_TRUE(sensors.loading());
    EXPECT_FALSE(sensors.ticking());
    EXPECT_EQ(announced.count(), 0);
}

TEST_F(SensorProviderTest, OperationsReplaceTheListAfterTheStoreAndAnnounce)
{
    start({machine("m1"), machine("m2")}, {sensor("s1", "m1"), sensor("s2", "m2")},
          {alert("a1", "m1", "s1", AlertSeverity::warning, 100), alert("a2", "m2", "s2", AlertSeverity::critical, 200)});
    const QList<Sensor> before = sensors.sensors();
    QSignalSpy announced(&sensors, &SensorProvider::changed);

    run(sensors.addSensor(sensor("s3", "m1")));
    EXPECT_EQ(before.size(), 2);   // copies handed out earlier stay as they were
    EXPECT_EQ(sensors.sensors().last().id, QStringLiteral("s3"));
    EXPECT_EQ(sensors.byMachine("m1").size(), 2);

    run(sensors.setStatus("s1", SensorStatus::disconnected));
    EXPECT_EQ(sensors.byId("s1")->status, SensorStatus::disconnected);
    run(sensors.setStatus("nope", SensorStatus::error));   // unknown: nothing

    run(sensors.removeSensor("s1"));
    EXPECT_FALSE(sensors.byId("s1"));
    settle();
    // removeSensor also removed s1's alert through the alert state.
    EXPECT_TRUE(alerts.forMachine("m1").isEmpty());   // its alerts went through the alert state

    run(sensors.removeByMachine("m2"));
    EXPECT_TRUE(sensors.byMachine("m2").isEmpty());
    EXPECT_EQ(alerts.forMachine("m2").size(), 1);   // not here: the caller removes them next
    // Four announcements: the add, the s1 status change, the remove, and the removal by machine;
    // the unknown id gave none.
    EXPECT_EQ(announced.count(), 4);

    QStringList storedIds;
    for (const Sensor &s : storedSensors())
        storedIds << s.id;
    EXPECT_EQ(storedIds, QStringList{"s3"});
    // Only a2 is still stored, since removeByMachine leaves alerts to its caller.
    EXPECT_EQ(storedAlerts().size(), 1);
}

// List models keep their filter and order while this revision stands still, so it must move on
// every change but a tick's readings.
TEST_F(SensorProviderTest, RecordsRevisionMovesOnEveryChangeButATicksReadings)
{
    // Loads the empty store first, so the seed below writes.
    run(sensors.load());
    struct Case
    {
        const char *what;
        std::function<void()> change;
        bool moves;
    };
    const QList<Case> cases = {
        {"seed", [&] { run(sensors.seedIfNeeded({sensor("s1", "m1"), sensor("s2", "m2")})); }, true},
        {"tick", [&] { sensors._tick(); }, false},
        {"add", [&] { run(sensors.addSensor(sensor("s3", "m1"))); }, true},
        {"edit", [&] { run(sensors.updateSensor(sensors.byId("s3")->copyWith({.name = QStringLiteral("Novo")}))); },
         true},
        {"status", [&] { run(sensors.setStatus("s1", SensorStatus::error)); }, true},
        {"unknown id", [&] { run(sensors.setStatus("nope", SensorStatus::error)); }, false},
        {"remove", [&] { run(sensors.removeSensor("s1")); }, true},
        {"remove by machine", [&] { run(sensors.removeByMachine("m2")); }, true},
        {"load", [&] { run(sensors.load()); }, true},
        {"tick after load", [&] { sensors._tick(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const quint64 before = sensors.recordsRevision();
        c.change();
        if (c.moves)
            EXPECT_GT(sensors.recordsRevision(), before);
        else
            EXPECT_EQ(sensors.recordsRevision(), before);
    }
    EXPECT_EQ(sensors.sensors().size(), 1);
    // Only s3 is left: s1 was removed directly and s2 with machine m2.
    EXPECT_EQ(sensors.sensors().first().history.size(), 1);   // the ticks did add readings
    const quint64 settled = sensors.recordsRevision();
    // A stored value that is not a list makes the next add fail.
    run(store->setString(QStringLiteral("kv_sensors"), QStringLiteral("{\"not\":\"a list\"}")));
    EXPECT_ANY_THROW(run(sensors.addSensor(sensor("s4", "m1"))));
    EXPECT_EQ(sensors.recordsRevision(), settled);   // a failed change changed nothing
}

TEST_F(SensorProviderTest, FailedOperationLeavesTheListAndAnnouncesNothing)
{
    start({machine("m1")}, {sensor("s1", "m1")});
    run(store->setString(QStringLiteral("kv_sensors"), QStringLiteral("{\"not\":\"a list\"}")));
    QSignalSpy announced(&sensors, &SensorProvider::changed);
    // Each operation reads the unreadable list and throws before changing memory.
    EXPECT_ANY_THROW(run(sensors.addSensor(sensor("s2", "m1"))));
    EXPECT_ANY_THROW(run(sensors.updateSensor(sensor("s1", "m1", SensorStatus::error))));
    EXPECT_ANY_THROW(run(sensors.removeSensor("s1")));
    EXPECT_EQ(announced.count(), 0);
    ASSERT_EQ(sensors.sensors().size(), 1);
    // The failed update did not reach memory: s1 is still connected.
    EXPECT_EQ(sensors.sensors().first().status, SensorStatus::connected);
}

TEST_F(SensorProviderTest, SeedWritesOnlyIntoAnEmptyList)
{
    run(sensors.load());
    // The first seed writes because the loaded list is empty.
    run(sensors.seedIfNeeded({sensor("s1", "m1")}));
    EXPECT_EQ(storedSensors().size(), 1);
    QSignalSpy announced(&sensors, &SensorProvider::changed);
    // The second seed finds a list already there, so it neither writes nor announces.
    run(sensors.seedIfNeeded({sensor("s2", "m1"), sensor("s3", "m1")}));
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(storedSensors().size(), 1);
}

TEST(ReadingSimulatorTest, DrawsInOrderAndClamps)
{
    struct Case
    {
        const char *what;
        SensorType type;
        QList<double> history;
        std::initializer_list<double> draws;
        double expected;
        int drawCount;
    };
    // Draws are taken in order: the first sets the noise, and a second strictly below 0.035 makes
    // a spike. A spike takes a third draw for its direction (0.2 down, 0.9 up) and a fourth for
    // its size, as in 12 × (0.12 + 0.18 × 0.5). Results past the type's limits are clamped, as to
    // 150 and −4.8.
    const Case cases[] = {
        {"no spike: u, s only", SensorType::vibration, {}, {0.75, 0.5}, 3.2 + 0.5 * 12 * 0.035, 2},
        {"spike down: u, s, sign, m", SensorType::vibration, {}, {0.75, 0.01, 0.2, 0.5},
         3.2 + 0.5 * 12 * 0.035 - 12 * (0.12 + 0.18 * 0.5), 4},
        {"spike up", SensorType::pressure, {6.5}, {0.5, 0.0, 0.9, 0.0}, 6.5 + 16 * 0.12, 4},
        {"s at 0.035 is no spike", SensorType::vibration, {3.2}, {0.5, 0.035}, 3.2, 2},
        {"clamped above", SensorType::temperature, {149.0}, {0.9999, 0.0, 0.9, 0.9999}, 150.0, 4},
        {"clamped below", SensorType::vibration, {-4.0}, {0.0, 0.0, 0.1, 0.9999}, -4.8, 4},
    };
    for (const Case &c : cases) {
        Sensor s;
        s.type = c.type;
        for (double v : c.history)
            s.history.append(SensorReading{DateTime::now(), v});
        ScriptedRandom random(c.draws);
        EXPECT_NEAR(ReadingSimulator::nextValue(s, random), c.expected, 1e-9) << c.what;
        // Two draws without a spike, four with one; the count proves no extra draw was taken.
        EXPECT_EQ(*random.draws, c.drawCount) << c.what;
    }
}

TEST(ReadingSimulatorTest, UnseededReadingsStayInTheirBand)
{
    Sensor s;
    s.type = SensorType::temperature;
    s.status = SensorStatus::connected;
    // 2000 unseeded readings in a row, each built on the last, must stay within −30..150 for a
    // temperature sensor.
    for (int i = 0; i < 2000; ++i) {
        s = s.withNewReading(ReadingSimulator::next(s));
        ASSERT_GE(s.history.last().v, -30.0);
        ASSERT_LE(s.history.last().v, 150.0);
    }
}

TEST_F(SensorProviderTest, ConnectionTestWaitsThenChecksItsInputs)
{
    struct Case
    {
        ConnectionProtocol protocol;
        QString host;
        QString address;
        double draw;   // the delay fraction and the success draw
        bool expected;
    };
    // A blank or empty address fails, and so does an empty or whitespace host for TCP and MQTT.
    // Bluetooth LE and Modbus RTU pass with an empty host. The same draw must exceed 0.12 to
    // succeed.
    const Case cases[] = {
        {ConnectionProtocol::bluetoothLe, "", "AA:BB", 0.5, true},
        {ConnectionProtocol::modbusTcp, "   ", "40001", 0.5, false},
        {ConnectionProtocol::wifiMqtt, "", "plant/t1", 0.5, false},
        {ConnectionProtocol::modbusRtu, "/dev/ttyUSB0", "  ", 0.5, false},
        {ConnectionProtocol::wifiMqtt, "broker", "plant/t1", 0.12, false},   // not above 0.12
        {ConnectionProtocol::modbusRtu, "", "3", 0.13, true},
    };
    for (const Case &c : cases) {
        // One draw serves both the delay and the success check.
        sensors.setConnectionTestRandom([d = c.draw] { return d; });
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(run(sensors.testConnection(c.host, c.protocol, c.address)), c.expected) << c.address.toStdString();
        // The wait is at least 700 ms plus the draw times 900 ms, with 5 ms of slack: 0.5 gives at
        // least 1145 ms.
        EXPECT_GE(clock.elapsed(), 700 + int(c.draw * 900) - 5);
    }
}

TEST(WsClientTest, DisconnectIsSafeBeforeConnectingAndTwice)
{
    WsClient client;
    // A client that never connected counts as closed by the program, and two disconnects keep it
    // so.
    EXPECT_TRUE(client.closedByProgram());
    client.disconnect();
    client.disconnect();
    EXPECT_TRUE(client.closedByProgram());
    EXPECT_FALSE(client.hasChannel());
}

} // namespace

namespace {

// The store's own sensor repository, failing the remove call number failAt (1-based).
class FailingDeletes : public LocalSensorRepository
{
public:
    using LocalSensorRepository::LocalSensorRepository;
    // failAt 0 never fails, since deletes is at least 1 when compared.
    int failAt = 0;
    int deletes = 0;
    QCoro::Task<> remove(QString id) override
    {
        // The count rises before the call, and a failing call throws before touching the store.
        if (++deletes == failAt)
            throw std::runtime_error("disco cheio");
        QCoro::Task<> removing = LocalSensorRepository::remove(id);
        co_await removing;
    }
};

TEST_F(SensorProviderTest, TicksAlertsAreAnnouncedBeforeItsSensorList)
{
    // No reading yet, then one near the vibration baseline (3.2), far above this range: critical.
    start({machine("m1")}, {sensor("s1", "m1", SensorStatus::connected, {}, 0.0, 1.0)});
    QStringList order;
    QObject::connect(&alerts, &AlertProvider::changed, [&] { order << QStringLiteral("alerts"); });
    QObject::connect(&sensors, &SensorProvider::changed, [&] { order << QStringLiteral("sensors"); });
    sensors._tick();
    ASSERT_EQ(alerts.all().size(), 1);
    // The alert state is announced before the sensor list that caused it.
    EXPECT_EQ(order, (QStringList{"alerts", "sensors"}));
}

TEST_F(SensorProviderTest, RemoveByMachineFailingPartWay)
{
    FailingDeletes repository(*store);
    SensorProvider partial(repository);
    // An hour-long interval keeps the timer from ticking during the test, and a fixed draw of 0.5
    // makes readings predictable.
    partial.setTickInterval(std::chrono::hours(1));
    partial.setReadingRandom([] { return 0.5; });
    run(repository.saveAll({sensor("s1", "m1", SensorStatus::connected, {50.0}),
                                           sensor("s2", "m1", SensorStatus::connected, {50.0}),
                                           sensor("s3", "m2", SensorStatus::connected, {50.0})}));
    run(partial.load());
    // The second delete fails: s1 is gone from the store and s2 stays.
    repository.failAt = 2;
    const auto storedIds = [&] {
        QStringList ids;
        for (const Sensor &s : run(repository.loadAll()))
            ids << s.id;
        return ids;
    };

    QSignalSpy announced(&partial, &SensorProvider::changed);
    EXPECT_ANY_THROW(run(partial.removeByMachine(QStringLiteral("m1"))));
    EXPECT_EQ(storedIds(), (QStringList{"s2", "s3"}));   // the first delete stays done
    EXPECT_EQ(partial.sensors().size(), 3);              // memory unchanged
    EXPECT_EQ(announced.count(), 0);

    // A tick held behind a removal that fails is replayed with memory as it is, the first delete's
    // sensor included: store and memory agree again, with the tick's readings.
    repository.deletes = 0;
    QCoro::Task<> removing = partial.removeByMachine(QStringLiteral("m1"));
    // This tick starts while the removal is in progress.
    partial._tick();
    EXPECT_ANY_THROW(run(std::move(removing)));
    // Flushing the store lets the replayed tick's write land before the store is read.
    run(store->flush());
    EXPECT_EQ(storedIds(), (QStringList{"s1", "s2", "s3"}));
    // s1 is back, with its stored 50 plus the tick's reading.
    EXPECT_EQ(run(repository.loadAll()).first().history.size(), 2);
    // Stops the tick timer while partial and its repository are still in scope.
    partial.dispose();
}

} // namespace
