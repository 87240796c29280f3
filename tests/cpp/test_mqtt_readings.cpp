// Readings from a real broker: what arrives, what is refused, what the link status says, the
// connection test and the switch between the simulator and the plant's network.
#include "live_state_fixture.h"
#include "mqtt_broker_fixture.h"

#include "data/services/acquisition/mqtt_source.h"
#include "data/services/acquisition/simulator_source.h"
#include "providers/sensor_list_model.h"
#include "features/dashboard/dashboard_model.h"
#include "features/profile/profile_controller.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A peer that completes the TCP handshake (the kernel does) and then never says a word.
class SilentListener
{
public:
    // Binds a loopback TCP socket to port 0 so the kernel picks a free port, listens with a
    // backlog of 16 and reads the chosen port back with getsockname. The kernel completes each
    // handshake into the backlog, but nothing is ever read or sent, so an MQTT client waits for a
    // reply that never comes.
    SilentListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_fd, 16);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    // The socket lives exactly as long as the object, so the silent port stays open for the whole
    // test that owns it.
    ~SilentListener() { ::close(m_fd); }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// Listens on port 0 to learn a free loopback port, then lets the server close as it leaves scope.
// A connect to that port is refused as long as nothing else has taken it meanwhile.
int closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();   // closed again when probe goes
}

class MqttReadingsTest : public LiveStateTest
{
public:
    // Every MQTT sensor built by mqttSensor uses this broker's port unless the test passes its
    // own.
    MqttBroker broker;

    // A missing mosquitto executable skips the test instead of failing it. A broker that is
    // present but fails to start stops the test.
    void SetUp() override
    {
        LiveStateTest::SetUp();
        if (!MqttBroker::available())
            GTEST_SKIP() << "mosquitto is not installed";
        ASSERT_TRUE(broker.start());
    }

    // Builds a temperature sensor on machine m1, read over Wi-Fi MQTT, with the given topic text
    // (a filter plus an optional #field) and range. An unset port means the fixture broker's port;
    // tests that want an unreachable peer pass their own.
    Sensor mqttSensor(const QString &id, const QString &topic, double min = 0.0, double max = 100.0,
                      const QString &host = QStringLiteral("127.0.0.1"), std::optional<int> port = std::nullopt) const
    {
        Sensor s = sensor(id, "m1", SensorStatus::connected, {}, min, max, SensorType::temperature);
        s.protocol = ConnectionProtocol::wifiMqtt;
        s.host = host;
        s.port = port ? *port : broker.port();
        s.topicOrAddress = topic;
        return s;
    }

    // Moves the provider from the simulator to the plant network, where MQTT sensors are read from
    // real brokers.
    void usePlantNetwork() { run(sensors.setReadingMode(ReadingSourceMode::plantNetwork)); }

    // Ticks (each tick drains what arrived) until the condition holds.
    bool tickUntil(const std::function<bool()> &condition, int limitMs = 10000)
    {
        // qWaitFor processes events between polls, so socket callbacks can deliver messages. Each
        // poll ticks the provider once, so arrived readings are applied before the condition is
        // checked. It returns false if the limit passes first.
        return QTest::qWaitFor([&] {
            sensors._tick();
            return condition();
        }, limitMs);
    }
    // Both helpers dereference byId unchecked, so they must only be given ids that exist.
    SensorStatus status(const char *id) const { return sensors.byId(QString::fromUtf8(id))->status; }
    std::optional<double> last(const char *id) const { return sensors.byId(QString::fromUtf8(id))->lastValue(); }
    // Raw stored text of the sensor list, or empty if the key is absent. Comparing it before and
    // after shows whether anything was rewritten.
    QString storedText() { return run(store->getString(QStringLiteral("kv_sensors"))).value_or(QString()); }
};

// Follows one published value to the sensor's last value, the list model's roles and the stored
// history. A second value of 150, above the sensor's 0–100 range, must raise a critical alert
// naming the sensor.
TEST_F(MqttReadingsTest, PublishedValueReachesTheHistoryTheSensorsListAndAnAlert)
{
    start({machine("m1")}, {mqttSensor("s1", "planta/cmp-01/temp")});
    SensorListModel list;
    list.setProvider(&sensors);
    usePlantNetwork();
    // Waits for the sensor to be connected and for a single broker connection, so the subscription
    // exists before anything is published.
    ASSERT_TRUE(tickUntil([&] { return status("s1") == SensorStatus::connected && sensors.mqtt()->openBrokers() == 1; }));

    // Connected and silent: nothing is simulated in its place.
    for (int i = 0; i < 3; ++i)
        sensors._tick();
    // Three ticks with no message must leave history empty: in plant-network mode a connected MQTT
    // sensor gets no simulated value.
    EXPECT_TRUE(sensors.byId("s1")->history.isEmpty());

    ASSERT_TRUE(broker.publish("planta/cmp-01/temp", "23.5"));
    ASSERT_TRUE(tickUntil([&] { return last("s1") == 23.5; }));
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_DOUBLE_EQ(list.data(list.index(0), SensorListModel::LastValueRole).toDouble(), 23.5);
    EXPECT_EQ(list.data(list.index(0), SensorListModel::StatusRole).toString(), QStringLiteral("connected"));
    // After settle, the stored copy must hold just the one reading.
    settle();
    const QList<Sensor> stored = storedSensors();
    ASSERT_EQ(stored.first().history.size(), 1);
    EXPECT_DOUBLE_EQ(stored.first().history.last().v, 23.5);

    ASSERT_TRUE(broker.publish("planta/cmp-01/temp", "150"));
    ASSERT_TRUE(tickUntil([&] { return !alerts.all().isEmpty(); }));
    EXPECT_EQ(alerts.all().first().severity, AlertSeverity::critical);
    EXPECT_EQ(alerts.all().first().sensorId, QStringLiteral("s1"));
    EXPECT_DOUBLE_EQ(list.data(list.index(0), SensorListModel::LastValueRole).toDouble(), 150.0);
}

// All five sensors share one host and port, so they must share one client connection. They cover a
// plain number, a comma decimal, a JSON value, a named field, and a + wildcard whose field comes
// from a message on planta/e/x.
TEST_F(MqttReadingsTest, BothPayloadFormsArriveOverOneSharedConnection)
{
    struct Case { const char *id; const char *topic; const char *publishedOn; QByteArray payload; double value; };
    const Case cases[] = {
        {"text", "planta/a", "planta/a", "23.5", 23.5},
        {"comma", "planta/b", "planta/b", "23,5", 23.5},
        {"json", "planta/c", "planta/c", R"({"value": 7.25})", 7.25},
        {"field", "planta/d#temperatura", "planta/d", R"({"temperatura": 41.5, "value": 1})", 41.5},
        {"wildcard", "planta/e/+#t", "planta/e/x", R"({"t": -3})", -3.0},
    };
    QList<Sensor> list;
    for (const Case &c : cases)
        list.append(mqttSensor(QString::fromUtf8(c.id), QString::fromUtf8(c.topic)));
    start({machine("m1")}, list);
    usePlantNetwork();
    // Publishing waits until every sensor reports connected, so all subscriptions are in place.
    ASSERT_TRUE(tickUntil([&] {
        return std::all_of(std::begin(cases), std::end(cases), [&](const Case &c) { return status(c.id) == SensorStatus::connected; });
    }));
    EXPECT_EQ(sensors.mqtt()->openBrokers(), 1);
    for (const Case &c : cases)
        ASSERT_TRUE(broker.publish(QString::fromUtf8(c.publishedOn), c.payload));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(tickUntil([&] { return last(c.id) == c.value; }));
        // Exactly one history entry each shows every message reached its own sensor once, even
        // with the wildcard filter on the shared connection.
        EXPECT_EQ(sensors.byId(QString::fromUtf8(c.id))->history.size(), 1);
    }
}

// Before each bad payload a fresh good value (11, 12, …) is published and awaited, so each case
// starts from a known last value and a stored snapshot. The bad payload must then set the link
// reason while leaving history, last value, live status and stored text unchanged.
TEST_F(MqttReadingsTest, MalformedPayloadMakesNoReadingChangesNothingStoredAndShowsTheLastError)
{
    struct Case { const char *what; QByteArray payload; const char *reasonPart; };
    const Case cases[] = {
        {"text", "quente", "não é um número"},
        {"NaN", "NaN", "finito"},
        {"infinity", "inf", "finito"},
        {"beyond 1e12", "2e12", "±1e12"},
        {"JSON without the field", R"({"outro": 3})", "não está no objeto"},
        {"broken JSON", R"({"value": )", "JSON inválido"},
        {"1 MB", QByteArray(1024 * 1024, '7'), "limite de 64 KB"},
    };
    start({machine("m1")}, {mqttSensor("s1", "planta/s1")});
    usePlantNetwork();
    ASSERT_TRUE(tickUntil([&] { return status("s1") == SensorStatus::connected; }));
    double good = 10.0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        good += 1.0;
        ASSERT_TRUE(broker.publish("planta/s1", QByteArray::number(good)));
        // Requiring an empty reason as well shows that a good reading clears the previous case's
        // error.
        ASSERT_TRUE(tickUntil([&] { return last("s1") == good && sensors.linkReason("s1").isEmpty(); }));
        settle();
        const QString before = storedText();
        const qsizetype size = sensors.byId("s1")->history.size();

        ASSERT_TRUE(broker.publish("planta/s1", c.payload));
        ASSERT_TRUE(tickUntil([&] { return !sensors.linkReason("s1").isEmpty(); }));
        EXPECT_TRUE(sensors.linkReason("s1").contains(QString::fromUtf8(c.reasonPart))) << sensors.linkReason("s1").toStdString();
        EXPECT_EQ(sensors.byId("s1")->history.size(), size);
        EXPECT_EQ(last("s1"), good);
        EXPECT_EQ(status("s1"), SensorStatus::connected);
        // One more tick before settle lets any write the bad message might have caused reach the
        // store, so the comparison would catch it.
        sensors._tick();
        settle();
        EXPECT_EQ(storedText(), before);
    }
}

// The broker is stopped mid-run. The live status turns to error with a reason, while stored
// statuses keep only what the user set. After a restart only new messages count, and a
// user-disconnected sensor stays unread.
TEST_F(MqttReadingsTest, BrokerStoppedAndStartedAgainErrsThenReconnectsAndLosesNothingAfter)
{
    start({machine("m1")}, {mqttSensor("s1", "planta/s1"), mqttSensor("s2", "planta/s2")});
    usePlantNetwork();
    ASSERT_TRUE(tickUntil([&] { return status("s1") == SensorStatus::connected; }));
    ASSERT_TRUE(broker.publish("planta/s1", "20"));
    ASSERT_TRUE(tickUntil([&] { return last("s1") == 20.0; }));

    broker.stop();
    ASSERT_TRUE(tickUntil([&] { return status("s1") == SensorStatus::error; }));
    EXPECT_TRUE(sensors.linkReason("s1").contains(QStringLiteral("perdida"))) << sensors.linkReason("s1").toStdString();
    // The user disconnects one meanwhile: that choice is stored, and the link does not undo it.
    run(sensors.setStatus("s2", SensorStatus::disconnected));
    settle();
    for (const Sensor &s : storedSensors())   // the store keeps the user's choices, not the link's flaps
        EXPECT_EQ(s.status, s.id == "s1" ? SensorStatus::connected : SensorStatus::disconnected) << s.id.toStdString();

    ASSERT_TRUE(broker.start());
    // Reconnecting is allowed 20 s, twice the helper's default.
    ASSERT_TRUE(tickUntil([&] { return status("s1") == SensorStatus::connected; }, 20000));
    EXPECT_TRUE(sensors.linkReason("s1").isEmpty());
    for (const QByteArray value : {"30", "31", "32"})
        ASSERT_TRUE(broker.publish("planta/s1", value));
    ASSERT_TRUE(broker.publish("planta/s2", "99"));
    // Four entries: the 20 from before the stop, then 30, 31 and 32 in publish order. The 99 sent
    // to s2 is not applied, because the user disconnected s2.
    ASSERT_TRUE(tickUntil([&] { return sensors.byId("s1")->history.size() == 4; }));
    const ReadingHistory history = sensors.byId("s1")->history;
    EXPECT_EQ(history.at(1).v, 30.0);
    EXPECT_EQ(history.at(2).v, 31.0);
    EXPECT_EQ(history.at(3).v, 32.0);
    EXPECT_EQ(status("s2"), SensorStatus::disconnected);
    EXPECT_TRUE(sensors.byId("s2")->history.isEmpty());

    // Reconnected by the user: followed again.
    run(sensors.setStatus("s2", SensorStatus::connected));
    // Turning s2 back on must subscribe it over the same single connection.
    ASSERT_TRUE(tickUntil([&] { return sensors.mqtt()->openBrokers() == 1 && status("s2") == SensorStatus::connected; }));
}

// One port accepts and stays silent, so only a timeout can end the attempt; the other refuses at
// once. Both must reach error within 8 s. A 20 ms timer on the interface thread must never wait a
// full second, so the attempts cannot be holding the event loop.
TEST_F(MqttReadingsTest, UnreachableBrokerErrsWithinTheTimeoutWhileTheInterfaceThreadRuns)
{
    SilentListener silent;
    struct Case { const char *id; int port; const char *reasonPart; };
    const Case cases[] = {
        {"silent", silent.port(), "não respondeu em 5 s"},
        {"closed", closedPort(), "recusada"},
    };
    QList<Sensor> list;
    for (const Case &c : cases)
        list.append(mqttSensor(QString::fromUtf8(c.id), QStringLiteral("planta/x"), 0.0, 100.0, QStringLiteral("127.0.0.1"), c.port));
    start({machine("m1")}, list);

    // A timer on the interface thread: its longest gap says whether anything held the thread.
    QElapsedTimer clock;
    qint64 previous = 0, longestGap = 0;
    QTimer beat;
    // Keeps the largest gap between consecutive beats; previous starts at 0, so the first gap is
    // measured from clock start.
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - previous);
        previous = now;
    });
    clock.start();
    beat.start(20);
    usePlantNetwork();
    ASSERT_TRUE(tickUntil([&] { return status("silent") == SensorStatus::error && status("closed") == SensorStatus::error; }, 9000));
    // Under 8 s covers the 5 s silence timeout plus margin, and stays below the 9 s wait above.
    EXPECT_LT(clock.elapsed(), 8000);
    EXPECT_LT(longestGap, 1000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(sensors.linkReason(QString::fromUtf8(c.id)).contains(QString::fromUtf8(c.reasonPart)))
            << sensors.linkReason(QString::fromUtf8(c.id)).toStdString();
    }
}

TEST_F(MqttReadingsTest, ConnectionTestIsSimulatedWithTheSimulatorAndRealOnThePlantNetwork)
{
    start({machine("m1")}, {});
    sensors.setConnectionTestRandom([] { return 0.5; });
    const ConnectionTestOutcome simulated = run(sensors.testCandidate(mqttSensor("new", "planta/t", 0, 100, "10.9.9.9", 1), std::nullopt));
    EXPECT_TRUE(simulated.ok);
    EXPECT_EQ(simulated.message, SimulatorSource::successMessage());
    // Only the one asking: the simulated test opened nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return broker.connectedClients() == 1; }, 10000));

    usePlantNetwork();
    // The message is published before any candidate subscribes; the "a message waiting" case
    // expects the broker to still hand it over.
    ASSERT_TRUE(broker.publish("planta/retido", "23.5", true));
    struct Case
    {
        const char *what;
        Sensor candidate;
        bool ok;
        std::optional<double> value;
        const char *messagePart;
    };
    Sensor bluetooth = mqttSensor("ble", "BLE-0000");
    bluetooth.protocol = ConnectionProtocol::bluetoothLe;
    Sensor modbus = mqttSensor("mb", "holding-register:40012");
    modbus.protocol = ConnectionProtocol::modbusTcp;
    const Case cases[] = {
        {"a message waiting", mqttSensor("a", "planta/retido"), true, 23.5, "Mensagem recebida: 23,5"},
        {"no message", mqttSensor("b", "planta/silencio"), true, std::nullopt, "Nenhuma mensagem chegou em 5 s"},
        {"refused", mqttSensor("c", "planta/x", 0, 100, "127.0.0.1", closedPort()), false, std::nullopt, "recusada"},
        {"Bluetooth LE", bluetooth, false, std::nullopt, "Bluetooth LE"},
        {"Modbus with no source for it", modbus, false, std::nullopt, "ainda não está disponível"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer took;
        took.start();
        const ConnectionTestOutcome outcome = run(sensors.testCandidate(c.candidate, std::nullopt));
        EXPECT_EQ(outcome.ok, c.ok);
        EXPECT_EQ(outcome.value, c.value);
        EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(c.messagePart))) << outcome.message.toStdString();
        // Each test must finish within 11 s, above its 5 s wait for a message.
        EXPECT_LT(took.elapsed(), 11000);
    }
}

// Under the simulator nothing connects and MQTT sensors are simulated. The plant network opens one
// client per distinct host spelling. Switching back emits one change signal, leaves no open
// brokers when setReadingMode returns and hands every status back to the user.
TEST_F(MqttReadingsTest, SwitchingBackToTheSimulatorClosesEverySocketAtOnce)
{
    Sensor ble = mqttSensor("ble", "BLE-0001");
    ble.protocol = ConnectionProtocol::bluetoothLe;
    // Two spellings of the broker: two client connections.
    start({machine("m1")}, {mqttSensor("a", "planta/a"), mqttSensor("b", "planta/b", 0, 100, "localhost"), ble});
    for (int i = 0; i < 3; ++i)
        sensors._tick();
    EXPECT_EQ(sensors.byId("a")->history.size(), 3);   // simulated
    EXPECT_TRUE(QTest::qWaitFor([&] { return broker.connectedClients() == 1; }, 10000));   // no connection opened

    usePlantNetwork();
    ASSERT_TRUE(tickUntil([&] { return status("a") == SensorStatus::connected && status("b") == SensorStatus::connected; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return broker.connectedClients() == 3; }, 10000));
    // Bluetooth LE is not read here: disconnected with the reason, and never simulated.
    EXPECT_EQ(status("ble"), SensorStatus::disconnected);
    EXPECT_TRUE(sensors.linkReason("ble").contains(QStringLiteral("Bluetooth LE")));
    const qsizetype bleReadings = sensors.byId("ble")->history.size();
    sensors._tick();
    EXPECT_EQ(sensors.byId("ble")->history.size(), bleReadings);

    QSignalSpy switched(&sensors, &SensorProvider::readingSourceChanged);
    run(sensors.setReadingMode(ReadingSourceMode::simulator));
    EXPECT_EQ(switched.count(), 1);
    // openBrokers must be zero right after the switch. The broker's own count is polled instead,
    // since the server notices the disconnects later.
    EXPECT_EQ(sensors.mqtt()->openBrokers(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return broker.connectedClients() == 1; }, 10000));
    // Every status is the user's again, and the simulator reads them all.
    EXPECT_EQ(status("ble"), SensorStatus::connected);
    EXPECT_TRUE(sensors.linkReason("ble").isEmpty());
    sensors._tick();
    EXPECT_EQ(sensors.byId("ble")->history.size(), bleReadings + 1);
    // Four readings: three simulated before the switch, none on the network, one tick after
    // switching back.
    EXPECT_EQ(sensors.byId("a")->history.size(), 4);
}

} // namespace

namespace {

// Derives from the live-state fixture with no broker, so these tests never skip for a missing
// mosquitto.
class ReadingSourceChoiceTest : public LiveStateTest
{
};

// The choice is kept under its own key and restored before the first tick: a plant left on its
// network never gets a simulated reading at start-up, and no other stored text changes.
TEST_F(ReadingSourceChoiceTest, ChoiceIsKeptAndRestoredBeforeAnyReadingIsMade)
{
    // A missing key and any spelling other than the two exact names fall back to the simulator.
    struct Case { const char *stored; ReadingSourceMode restored; };
    const Case cases[] = {
        {nullptr, ReadingSourceMode::simulator},
        {"plantNetwork", ReadingSourceMode::plantNetwork},
        {"simulator", ReadingSourceMode::simulator},
        {"PlantNetwork", ReadingSourceMode::simulator},   // names are exact
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
        if (c.stored)
            run(store->setString(ReadingSourcePreference::key(), QString::fromUtf8(c.stored)));
        else
            run(store->remove(ReadingSourcePreference::key()));
        // The sensor starts with one stored reading of 50, and only simulator mode adds one on a
        // tick. A history of 2 rather than 1 therefore shows which mode the first tick ran in.
        Sensor ble = sensor("s1", "m1", SensorStatus::connected, {50.0});
        ble.protocol = ConnectionProtocol::bluetoothLe;
        run(sensorRepo.saveAll({ble}));
        SensorProvider fresh(sensorRepo);
        fresh.setReadingRandom([] { return 0.5; });
        // An hour-long interval keeps the provider from ticking on its own, so only the explicit
        // _tick adds a reading.
        fresh.setTickInterval(std::chrono::hours(1));
        // The preference is attached before load, so load can restore the stored mode.
        fresh.setPreference(std::make_unique<ReadingSourcePreference>(*store));
        run(fresh.load());
        EXPECT_EQ(fresh.readingMode(), c.restored);
        fresh._tick();
        EXPECT_EQ(fresh.byId("s1")->history.size(), c.restored == ReadingSourceMode::simulator ? 2 : 1);
        fresh.dispose();
    }

    SensorProvider chooser(sensorRepo);
    chooser.setPreference(std::make_unique<ReadingSourcePreference>(*store));
    run(chooser.load());
    const QString sensorsBefore = run(store->getString(QStringLiteral("kv_sensors"))).value_or(QString());
    run(chooser.setReadingMode(ReadingSourceMode::plantNetwork));
    EXPECT_EQ(run(store->getString(ReadingSourcePreference::key())), QStringLiteral("plantNetwork"));
    run(chooser.setReadingMode(ReadingSourceMode::simulator));
    EXPECT_EQ(run(store->getString(ReadingSourcePreference::key())), QStringLiteral("simulator"));
    settle();
    // The sensors text is unchanged after two switches, so the choice writes only its own key.
    EXPECT_EQ(run(store->getString(QStringLiteral("kv_sensors"))).value_or(QString()), sensorsBefore);
    chooser.dispose();
}

// The dashboard and the profile tab say which source is live and follow a switch at once.
TEST_F(ReadingSourceChoiceTest, DashboardAndProfileSayWhichSourceIsLive)
{
    // Each view must emit its own change signal once per switch, and its wording must follow the
    // mode. The last line puts the mode back to the simulator.
    start({machine("m1")}, {sensor("s1", "m1")});
    DashboardModel dashboard(nullptr, &machines, &sensors, &alerts);
    ProfileController profile;
    profile.setSensors(&sensors);
    QSignalSpy dashboardSaw(&dashboard, &DashboardModel::readingSourceChanged);
    QSignalSpy profileSaw(&profile, &ProfileController::readingSourceChanged);
    EXPECT_FALSE(dashboard.readingFromNetwork());
    EXPECT_TRUE(dashboard.readingSourceText().contains(QStringLiteral("simuladas")));
    EXPECT_EQ(profile.readingSource(), QStringLiteral("simulator"));

    run(sensors.setReadingMode(ReadingSourceMode::plantNetwork));
    EXPECT_EQ(dashboardSaw.count(), 1);
    EXPECT_EQ(profileSaw.count(), 1);
    EXPECT_TRUE(dashboard.readingFromNetwork());
    EXPECT_TRUE(dashboard.readingSourceText().contains(QStringLiteral("rede da planta")));
    EXPECT_EQ(profile.readingSource(), QStringLiteral("plantNetwork"));
    EXPECT_TRUE(profile.readingSourceSwitchedMessage(QStringLiteral("simulator")).contains(QStringLiteral("fechadas")));
    run(sensors.setReadingMode(ReadingSourceMode::simulator));
}

} // namespace
