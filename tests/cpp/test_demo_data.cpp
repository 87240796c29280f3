/*
 * Checks the id generator and the demo plant that DemoDataSeeder::build produces: five machines,
 * eight sensors, three alerts, the sensors' random-walk histories and the links between them.
 * build takes a build time and a function returning numbers in [0, 1). Constant returns such as
 * 0.5, 0.0 or 0.999999 make every history value exact. A seeded std::mt19937_64 gives a repeatable
 * walk that still varies step by step. Sensors and alerts refer back to machines and sensors of
 * the same build, so the tests index plant.machines and plant.sensors in the seeder's order. The
 * argument-free build stamps the current time and draws its own random values.
 */
#include "core/utils/id_generator.h"
#include "data/services/demo_data_seeder.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <random>

namespace {

// An id is a prefix, an underscore, a base-36 time of any length and exactly six lowercase hex
// digits. The greedy middle group must leave the last six characters to the final group, so the
// sixteen characters after "sen_" split into ten and six.
const QRegularExpression idShape(QStringLiteral("^(mac|sen|alr|user)_([0-9a-z]+)([0-9a-f]{6})$"));

TEST(IdGenerator, PrefixTimeInBase36AndSixHexDigits)
{
    // Reading the clock before and after the call bounds the time encoded in the id, so the test
    // needs no control over the clock.
    const std::int64_t before = DateTime::now().microsSinceEpoch();
    const QString id = IdGenerator::next(QStringLiteral("sen"));
    const std::int64_t after = DateTime::now().microsSinceEpoch();

    const auto m = idShape.match(id);
    ASSERT_TRUE(m.hasMatch()) << id.toStdString();
    EXPECT_EQ(m.captured(1), "sen");
    bool ok = false;
    // The middle part is microseconds since the epoch written in base 36, and toLongLong with base
    // 36 reverses it.
    const std::int64_t micros = m.captured(2).toLongLong(&ok, 36);
    ASSERT_TRUE(ok);
    EXPECT_GE(micros, before);
    EXPECT_LE(micros, after);
    EXPECT_EQ(m.captured(2).size(), 10);   // the current era needs ten base-36 digits
    // A four-letter prefix shows the generator is not tied to three-letter prefixes.
    EXPECT_TRUE(IdGenerator::next(QStringLiteral("user")).startsWith(QStringLiteral("user_")));
}

TEST(IdGenerator, RandomPartIsPaddedAndIdsDiffer)
{
    QSet<QString> seen;
    bool padded = false;
    // With about one chance in sixteen per id, the odds that 4000 ids never produce a zero-led
    // random part are (15/16)^4000, so padded is in practice always set.
    for (int i = 0; i < 4000; ++i) {
        const QString id = IdGenerator::next(QStringLiteral("alr"));
        ASSERT_TRUE(idShape.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
        // About one in sixteen random parts is below 0x100000 and must keep its leading zero.
        padded = padded || id.right(6).startsWith(QLatin1Char('0'));
    }
    // A set as large as the number of ids made proves that no two collided, whatever timestamps
    // they share.
    EXPECT_EQ(seen.size(), 4000);
    EXPECT_TRUE(padded);
}

// One row of the seeder's sensor table as the test expects it. machine is an index into
// plant.machines, port is empty for the serial sensor, and min and max are compared with
// thresholdMin and thresholdMax.
struct ExpectedSensor
{
    const char *name;
    int machine;
    SensorType type;
    ConnectionProtocol protocol;
    SensorStatus status;
    const char *host;
    std::optional<int> port;
    const char *topic;
    int interval;
    double min, max;
};

// Rows are in the seeder's order. Only the fifth row (error) and the eighth (disconnected) are not
// connected, which decides which sensors get a history later on.
const ExpectedSensor expectedSensors[] = {
    {"Vibração do motor", 0, SensorType::vibration, ConnectionProtocol::wifiMqtt, SensorStatus::connected, "192.168.0.42", 1883, "korvanta/cmp-01/vibracao", 20, 0, 12},
    {"Temperatura do óleo", 0, SensorType::temperature, ConnectionProtocol::wifiMqtt, SensorStatus::connected, "192.168.0.42", 1883, "korvanta/cmp-01/temperatura", 30, 10, 95},
    {"Corrente fase A", 1, SensorType::current, ConnectionProtocol::modbusTcp, SensorStatus::connected, "10.0.12.31", 502, "holding-register:40012", 15, 0, 120},
    {"Temperatura da carcaça", 1, SensorType::temperature, ConnectionProtocol::modbusTcp, SensorStatus::connected, "10.0.12.31", 502, "holding-register:40014", 30, 10, 90},
    {"Pressão de saída", 2, SensorType::pressure, ConnectionProtocol::modbusRtu, SensorStatus::error, "COM3", std::nullopt, "endereço 07", 20, 0, 16},
    {"Vibração do mancal", 2, SensorType::vibration, ConnectionProtocol::bluetoothLe, SensorStatus::connected, "192.168.0.42", 1883, "BLE-4F2C", 15, 0, 8},
    {"Velocidade da esteira", 3, SensorType::rpm, ConnectionProtocol::wifiMqtt, SensorStatus::connected, "192.168.0.42", 1883, "korvanta/est-03/rpm", 10, 0, 3600},
    {"Temperatura do motor", 4, SensorType::temperature, ConnectionProtocol::wifiMqtt, SensorStatus::disconnected, "192.168.0.42", 1883, "korvanta/ger-01/temperatura", 60, 10, 110},
};

TEST(DemoPlant, MachinesAndSensorsFollowTheTables)
{
    // A fixed build time with a millisecond part makes installedAt and createdAt comparable
    // exactly.
    const DateTime now = DateTime::parse(QStringLiteral("2024-06-10T09:15:30.250"));
    // A constant random source makes the build repeatable. This test only checks table fields, not
    // history values.
    const SeedResult plant = DemoDataSeeder::build(now, [] { return 0.5; });
    ASSERT_EQ(plant.machines.size(), 5);
    ASSERT_EQ(plant.sensors.size(), 8);
    ASSERT_EQ(plant.alerts.size(), 3);

    // Name, code, type, status and age in days of each machine, in seeder order.
    const std::tuple<const char *, const char *, MachineType, MachineStatus, int> machines[] = {
        {"Compressor de Ar 01", "CMP-01", MachineType::compressor, MachineStatus::running, 420},
        {"Motor da Linha 2", "MOT-02", MachineType::motor, MachineStatus::running, 260},
        {"Bomba Centrífuga A", "BMB-A", MachineType::pump, MachineStatus::maintenance, 610},
        {"Esteira Transportadora 03", "EST-03", MachineType::conveyor, MachineStatus::running, 180},
        {"Gerador Backup", "GER-01", MachineType::generator, MachineStatus::stopped, 900},
    };
    for (int i = 0; i < 5; ++i) {
        const auto &[name, code, type, status, days] = machines[i];
        const Machine &m = plant.machines[i];
        EXPECT_EQ(m.name, QString::fromUtf8(name));
        EXPECT_EQ(m.code, code);
        EXPECT_EQ(m.type, type);
        EXPECT_EQ(m.status, status);
        // Installation lies a whole number of days before the build time. For the first machine
        // that is 420 × 86400 = 36,288,000 seconds earlier.
        EXPECT_EQ(m.installedAt, now.addSecs(-std::int64_t(days) * 86400));
        EXPECT_EQ(m.createdAt, m.installedAt);
        EXPECT_TRUE(m.notes.isEmpty());
        EXPECT_TRUE(m.id.startsWith("mac_"));
    }
    EXPECT_EQ(plant.machines[1].sector, QString::fromUtf8("Linha de Produção 2"));

    for (int i = 0; i < 8; ++i) {
        const ExpectedSensor &e = expectedSensors[i];
        const Sensor &s = plant.sensors[i];
        // Eight rows share the same assertions, so the trace labels any failure with the sensor's
        // name.
        SCOPED_TRACE(e.name);
        EXPECT_EQ(s.name, QString::fromUtf8(e.name));
        EXPECT_EQ(s.machineId, plant.machines[e.machine].id);
        // A sensor takes its creation time from its machine, not from the build time.
        EXPECT_EQ(s.createdAt, plant.machines[e.machine].createdAt);
        EXPECT_EQ(s.type, e.type);
        EXPECT_EQ(s.protocol, e.protocol);
        EXPECT_EQ(s.status, e.status);
        EXPECT_EQ(s.host, QString::fromUtf8(e.host));
        EXPECT_EQ(s.port, e.port);
        EXPECT_EQ(s.topicOrAddress, QString::fromUtf8(e.topic));
        EXPECT_EQ(s.samplingIntervalSeconds, e.interval);
        EXPECT_EQ(s.thresholdMin, e.min);
        EXPECT_EQ(s.thresholdMax, e.max);
        EXPECT_TRUE(s.id.startsWith("sen_"));
    }
}

TEST(DemoPlant, HistoriesAreRandomWalksEndingAtBuildTime)
{
    const DateTime now = DateTime::parse(QStringLiteral("2024-06-10T09:15:30.250"));
    std::mt19937_64 engine(7);
    // The top 53 bits of each 64-bit draw, scaled by 2^-53, give a uniform double in [0, 1). Seed
    // 7 makes the walk repeatable.
    const SeedResult plant = DemoDataSeeder::build(now, [&] { return double(engine() >> 11) * 0x1.0p-53; });
    for (int i = 0; i < 8; ++i) {
        const Sensor &s = plant.sensors[i];
        SCOPED_TRACE(s.name.toStdString());
        // The error and disconnected sensors get no history at all.
        if (s.status != SensorStatus::connected) {
            EXPECT_TRUE(s.history.isEmpty());
            continue;
        }
        // There are 31 points: one at the build time plus 30 earlier ones, each one sampling
        // interval apart. A 20 s sensor therefore covers 600 s.
        ASSERT_EQ(s.history.size(), 31);
        EXPECT_EQ(s.history.last().t, now);
        for (int r = 0; r < s.history.size(); ++r) {
            if (r > 0) {
                EXPECT_EQ(s.history[r].t, s.history[r - 1].t.addSecs(s.samplingIntervalSeconds));
            }
            // Values may leave the threshold band but are clamped to 85 % of min and 115 % of max.
            // With min 0 the lower bound is 0.
            EXPECT_GE(s.history[r].v, s.thresholdMin * 0.85);
            EXPECT_LE(s.history[r].v, s.thresholdMax * 1.15);
        }
    }
}

TEST(DemoPlant, WalkStepsFromTheBaselineWithDriftAndClamp)
{
    const DateTime now = DateTime::parse(QStringLiteral("2024-06-10T09:15:30"));
    // u = 0.5 is a zero step: only the drift moves the value.
    const SeedResult flat = DemoDataSeeder::build(now, [] { return 0.5; });
    EXPECT_DOUBLE_EQ(flat.sensors[0].history.first().v, 3.2);     // S1: typical vibration
    EXPECT_DOUBLE_EQ(flat.sensors[1].history.first().v, 62.0);    // S2: baseline override
    EXPECT_DOUBLE_EQ(flat.sensors[3].history.first().v, 71.35);   // S4: 71.0 + drift 0.35
    // Index 10 is the eleventh point. The first point already includes one step, so eleven drifts
    // have accumulated: 71.0 + 3.85 = 74.85.
    EXPECT_DOUBLE_EQ(flat.sensors[3].history[10].v, 71.0 + 11 * 0.35);
    EXPECT_DOUBLE_EQ(flat.sensors[6].history.last().v, 1780.0);   // S7: no drift

    // u near 1 pushes up by 6 % of the span each step, until the clamp at max × 1.15.
    const SeedResult high = DemoDataSeeder::build(now, [] { return 0.999999; });
    // With u just under 1 the step is close to 6 % of the 0..12 span, 0.72, so the first value is
    // near 3.92. EXPECT_NEAR allows for u falling just short of 1.
    EXPECT_NEAR(high.sensors[0].history.first().v, 3.2 + 12 * 0.06, 1e-4);
    // At about 0.72 per step, 31 steps would pass 12 long before the end, so the last value sits
    // on the clamp, 13.8.
    EXPECT_DOUBLE_EQ(high.sensors[0].history.last().v, 12 * 1.15);
    const SeedResult low = DemoDataSeeder::build(now, [] { return 0.0; });
    // With u = 0 every step falls, and the sensor with min 10 ends on its floor, 10 × 0.85 = 8.5.
    EXPECT_DOUBLE_EQ(low.sensors[1].history.last().v, 10 * 0.85);
}

TEST(DemoPlant, AlertsNameTheirMachines)
{
    const DateTime now = DateTime::parse(QStringLiteral("2024-06-10T09:15:30"));
    const SeedResult plant = DemoDataSeeder::build(now, [] { return 0.5; });
    const MachineAlert &a1 = plant.alerts[0];
    const MachineAlert &a2 = plant.alerts[1];
    const MachineAlert &a3 = plant.alerts[2];

    // Alerts refer to machines and sensors by id, so matching ids proves each alert is wired to
    // the intended entries of this build.
    EXPECT_EQ(a1.machineId, plant.machines[2].id);
    EXPECT_EQ(a1.sensorId, plant.sensors[5].id);
    EXPECT_EQ(a1.severity, AlertSeverity::warning);
    EXPECT_EQ(a1.title, QString::fromUtf8("Vibração acima do padrão"));
    EXPECT_EQ(a1.message, QString::fromUtf8("O mancal da Bomba Centrífuga A apresentou leituras de vibração próximas do "
                                            "limite configurado. Recomenda-se inspeção durante a manutenção em andamento."));
    // Alert times are whole hours before the build time: 6 h, 27 h and 72 h for the three alerts.
    EXPECT_EQ(a1.createdAt, now.addSecs(-6 * 3600));
    EXPECT_FALSE(a1.resolved);
    EXPECT_FALSE(a1.resolvedAt.has_value());

    EXPECT_EQ(a2.machineId, plant.machines[1].id);
    EXPECT_EQ(a2.sensorId, plant.sensors[3].id);   // the first temperature sensor of M2
    EXPECT_EQ(a2.severity, AlertSeverity::critical);
    EXPECT_EQ(a2.title, "Pico de temperatura detectado");
    EXPECT_EQ(a2.message, QString::fromUtf8("A carcaça do Motor da Linha 2 ultrapassou o limite máximo de temperatura "
                                            "por alguns minutos antes de retornar à faixa normal."));
    EXPECT_EQ(a2.createdAt, now.addSecs(-27 * 3600));
    EXPECT_TRUE(a2.resolved);
    // Resolution comes one hour after the alert was raised, moving from 27 h to 26 h before the
    // build.
    EXPECT_EQ(a2.resolvedAt, now.addSecs(-26 * 3600));

    EXPECT_EQ(a3.machineId, plant.machines[4].id);
    EXPECT_EQ(a3.sensorId, plant.sensors[7].id);
    EXPECT_EQ(a3.severity, AlertSeverity::info);
    EXPECT_EQ(a3.title, "Sensor desconectado");
    EXPECT_EQ(a3.message,
              QString::fromUtf8("O sensor de temperatura do Gerador Backup está offline desde a última parada programada."));
    EXPECT_EQ(a3.createdAt, now.addSecs(-72 * 3600));
    EXPECT_FALSE(a3.resolved);
}

TEST(DemoPlant, EveryBuildIsANewPlant)
{
    const DateTime before = DateTime::now();
    // Two builds from the current time and the seeder's own randomness must yield distinct ids and
    // distinct histories.
    const SeedResult first = DemoDataSeeder::build();
    const SeedResult second = DemoDataSeeder::build();
    const DateTime after = DateTime::now();

    QSet<QString> ids;
    for (const SeedResult *plant : {&first, &second}) {
        for (const Machine &m : plant->machines)
            ids.insert(m.id);
        for (const Sensor &s : plant->sensors)
            ids.insert(s.id);
        for (const MachineAlert &a : plant->alerts)
            ids.insert(a.id);
    }
    // Each build has 5 + 8 + 3 = 16 entities, 32 in all. Any id shared between the builds would
    // shrink the set.
    EXPECT_EQ(ids.size(), 2 * (5 + 8 + 3));

    // The last history point carries the build time, so it must fall between the two clock
    // readings.
    const DateTime stamp = first.sensors[0].history.last().t;
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    bool historiesDiffer = false;
    // One differing value is enough. Sensor 0 is connected, so both builds give it a history of
    // equal length.
    for (int i = 0; i < first.sensors[0].history.size(); ++i)
        historiesDiffer = historiesDiffer || first.sensors[0].history[i].v != second.sensors[0].history[i].v;
    EXPECT_TRUE(historiesDiffer);
}

} // namespace
