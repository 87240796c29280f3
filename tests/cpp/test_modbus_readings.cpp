// Modbus sensors on the plant's network, through the sensor state and the state graph: readings,
// alerts, statuses, the source switch and the wizard's connection test, against a real server.
#include "live_state_fixture.h"
#include "modbus_test_server.h"

#include "app/korvanta_app.h"
#include "data/services/acquisition/modbus_source.h"
#include "data/services/acquisition/mqtt_source.h"
#include "providers/sensor_list_model.h"

#include "await_task.h"
#include <QTest>
#include <functional>

namespace {

class ModbusReadingsTest : public LiveStateTest
{
public:
    ModbusTcpTestServer server;

    void SetUp() override
    {
        LiveStateTest::SetUp();
        sensors.addNetworkSource(std::make_unique<ModbusSource>());
    }

    Sensor device(const QString &id, const QString &reg, double min = 0.0, double max = 100.0) const
    {
        Sensor s = sensor(id, "m1", SensorStatus::connected, {}, min, max, SensorType::temperature);
        s.host = QStringLiteral("127.0.0.1");
        s.port = server.port();
        s.topicOrAddress = reg;
        s.samplingIntervalSeconds = 1;
        return s;
    }
    // Calls the state's tick directly inside QTest::qWaitFor, which also processes events between
    // tries. Returns false when the condition still fails after limitMs (8 s by default).
    bool tickUntil(const std::function<bool()> &condition, int limitMs = 8000)
    {
        return QTest::qWaitFor([&] {
            sensors._tick();
            return condition();
        }, limitMs);
    }
    // Both helpers dereference byId unchecked, so they suit only ids passed to start().
    SensorStatus status(const char *id) const { return sensors.byId(QString::fromUtf8(id))->status; }
    std::optional<double> last(const char *id) const { return sensors.byId(QString::fromUtf8(id))->lastValue(); }
};

TEST_F(ModbusReadingsTest, ARegisterReachesTheHistoryTheSensorsListAndAnAlert)
{
    // Holding address 11 is reference 40012 (40012 − 40001), and 235 with "escala 0,1" reads as
    // 23.5.
    server.setHolding(11, {235});
    start({machine("m1")}, {device("s1", "holding-register:40012 escala 0,1")});
    SensorListModel list;
    list.setProvider(&sensors);
    // Nothing polls the server until the reading mode is plantNetwork.
    run(sensors.setReadingMode(ReadingSourceMode::plantNetwork));
    // ASSERT here, so that on a timeout the following checks never read a missing value.
    ASSERT_TRUE(tickUntil([&] { return last("s1") == 23.5; }));
    EXPECT_EQ(status("s1"), SensorStatus::connected);
    EXPECT_DOUBLE_EQ(list.data(list.index(0), SensorListModel::LastValueRole).toDouble(), 23.5);
    settle();
    // The stored history is checked only after settle().
    EXPECT_DOUBLE_EQ(storedSensors().first().history.last().v, 23.5);

    server.setHolding(11, {1500});   // 150.0, beyond the safe maximum of 100
    ASSERT_TRUE(tickUntil([&] { return !alerts.all().isEmpty(); }));
    EXPECT_EQ(alerts.all().first().severity, AlertSeverity::critical);
    EXPECT_EQ(alerts.all().first().sensorId, QStringLiteral("s1"));
}

TEST_F(ModbusReadingsTest, AnExceptionShowsItsReasonOnTheSensorAndSwitchingBackHangsUp)
{
    // "40001" is holding address 0, which the server has. Reference 40200 is address 199, which it
    // refuses.
    start({machine("m1")}, {device("good", "40001"), device("bad", "holding-register:40200")});
    run(sensors.setReadingMode(ReadingSourceMode::plantNetwork));
    ASSERT_TRUE(tickUntil([&] { return status("good") == SensorStatus::connected && status("bad") == SensorStatus::error; }));
    EXPECT_EQ(sensors.linkReason("bad"), "O registrador 40200 não existe na unidade 1 (endereço inválido).");
    EXPECT_TRUE(sensors.byId("bad")->history.isEmpty());
    // Both sensors name the same device, so they share one client connection.
    EXPECT_EQ(server.clients(), 1);

    run(sensors.setReadingMode(ReadingSourceMode::simulator));
    EXPECT_TRUE(server.waitForClients(0));
    EXPECT_EQ(status("bad"), SensorStatus::connected);   // the user's own status again
    EXPECT_TRUE(sensors.linkReason("bad").isEmpty());
}

TEST_F(ModbusReadingsTest, TheStateGraphReadsModbusOnThePlantNetworkAndTestsForReal)
{
    // Holding address 0 is reference 40001, which the candidate below reads.
    server.setHolding(0, {42});
    KorvantaApp app(*store);
    // The connection test goes through the app's own sensor provider, not the fixture's sensors.
    SensorProvider *graph = app.sensors();
    run(graph->setReadingMode(ReadingSourceMode::plantNetwork));
    Sensor candidate = device("new", "40001");
    const ConnectionTestOutcome outcome = awaitTask(graph->testCandidate(candidate, std::nullopt));
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message, QStringLiteral("Leitura: 42.0 °C"));
    candidate.port = 1;   // nothing listens there
    const ConnectionTestOutcome refused = awaitTask(graph->testCandidate(candidate, std::nullopt));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, QStringLiteral("Conexão recusada por 127.0.0.1:1."));
    app.dispose();
}

} // namespace
