/*
 * Builds the demo plant from two fixed tables. Each machine row becomes a Machine dated back from
 * now. Each sensor row whose machine index matches becomes one of that machine's sensors, and each
 * connected sensor gets a 31-point random-walk history that ends at now. Three alerts are then
 * tied to sensors found by machine index, with times counted back in hours. Every random draw
 * comes from the uniform source, so a fixed clock and source give the same values.
 */
#include "data/services/demo_data_seeder.h"

#include "core/utils/id_generator.h"

#include <algorithm>
#include <random>

namespace {

constexpr std::int64_t secondsPerDay = 24 * 60 * 60;
constexpr std::int64_t secondsPerHour = 60 * 60;

struct MachineRow
{
    const char *name;
    const char *code;
    MachineType type;
    const char *sector;
    MachineStatus status;
    int installedDaysAgo;
};

// One demo sensor. machine must be a valid index into machineTable; when max or baseline is none,
// the sensor type's default range supplies it.
struct SensorRow
{
    int machine;   // index into the machine table
    const char *name;
    SensorType type;
    ConnectionProtocol protocol;
    SensorStatus status;
    const char *host;          // nullptr: the default host
    std::optional<int> port;   // none with noPort: explicitly none; none otherwise: the default port
    bool noPort;
    const char *topicOrAddress;
    int intervalSeconds;
    std::optional<double> max;
    std::optional<double> baseline;
    double drift;
};

// The order matters: the alert code refers to machines by their index here (1, 2 and 4).
const MachineRow machineTable[] = {
    {"Compressor de Ar 01", "CMP-01", MachineType::compressor, "Utilidades", MachineStatus::running, 420},
    {"Motor da Linha 2", "MOT-02", MachineType::motor, "Linha de Produção 2", MachineStatus::running, 260},
    {"Bomba Centrífuga A", "BMB-A", MachineType::pump, "Estação de Bombeamento", MachineStatus::maintenance, 610},
    {"Esteira Transportadora 03", "EST-03", MachineType::conveyor, "Expedição", MachineStatus::running, 180},
    {"Gerador Backup", "GER-01", MachineType::generator, "Sala Elétrica", MachineStatus::stopped, 900},
};

// Rows are grouped by machine index, so the sixth row, the bearing vibration sensor, ends up at
// index 5 of result.sensors. The first alert takes it by that position, so reordering rows changes
// which sensor it names.
const SensorRow sensorTable[] = {
    {0, "Vibração do motor", SensorType::vibration, ConnectionProtocol::wifiMqtt, SensorStatus::connected, nullptr, {}, false, "korvanta/cmp-01/vibracao", 20, {}, {}, 0},
    {0, "Temperatura do óleo", SensorType::temperature, ConnectionProtocol::wifiMqtt, SensorStatus::connected, nullptr, {}, false, "korvanta/cmp-01/temperatura", 30, 95.0, 62.0, 0},
    {1, "Corrente fase A", SensorType::current, ConnectionProtocol::modbusTcp, SensorStatus::connected, "10.0.12.31", 502, false, "holding-register:40012", 15, {}, 38.0, 0},
    {1, "Temperatura da carcaça", SensorType::temperature, ConnectionProtocol::modbusTcp, SensorStatus::connected, "10.0.12.31", 502, false, "holding-register:40014", 30, 90.0, 71.0, 0.35},
    {2, "Pressão de saída", SensorType::pressure, ConnectionProtocol::modbusRtu, SensorStatus::error, "COM3", {}, true, "endereço 07", 20, {}, {}, 0},
    {2, "Vibração do mancal", SensorType::vibration, ConnectionProtocol::bluetoothLe, SensorStatus::connected, nullptr, {}, false, "BLE-4F2C", 15, 8.0, 7.1, 0.05},
    {3, "Velocidade da esteira", SensorType::rpm, ConnectionProtocol::wifiMqtt, SensorStatus::connected, nullptr, {}, false, "korvanta/est-03/rpm", 10, {}, {}, 0},
    {4, "Temperatura do motor", SensorType::temperature, ConnectionProtocol::wifiMqtt, SensorStatus::disconnected, nullptr, {}, false, "korvanta/ger-01/temperatura", 60, {}, {}, 0},
};

constexpr int walkPoints = 30;
constexpr double walkVolatility = 0.06;

// Starts at baseline, interval × 30 seconds before now, and steps once per interval, so the last
// of the 31 points lands exactly on now.
QList<SensorReading> randomWalk(const DateTime &now, int intervalSeconds, double baseline, double min, double max,
                                double drift, const DemoDataSeeder::Uniform &uniform)
{
    QList<SensorReading> readings;
    readings.reserve(walkPoints + 1);
    const DateTime start = now.addSecs(-std::int64_t(intervalSeconds) * walkPoints);
    double v = baseline;
    for (int i = 0; i <= walkPoints; ++i) {
        const double u = uniform();
        // Each step moves by at most walkVolatility of the range, plus drift; with min 0, max 90
        // and u = 0.75, the step is 0.5 × 90 × 0.06 = +2.7 before drift.
        v = v + (2 * u - 1) * (max - min) * walkVolatility + drift;
        // Lets the walk run 15 % past each threshold but no further; with min 20 and max 90, that
        // is 17 to 103.5.
        v = std::clamp(v, min * 0.85, max * 1.15);
        readings.append(SensorReading{start.addSecs(std::int64_t(i) * intervalSeconds), v});
    }
    return readings;
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

SeedResult DemoDataSeeder::build()
{
    // Seeded once from random_device; the shared_ptr lets copies of the std::function draw from
    // one engine.
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return build(DateTime::now(), [engine] {
        // 53 random bits: uniform in [0, 1), never 1.
        return double((*engine)() >> 11) * 0x1.0p-53;
    });
}

SeedResult DemoDataSeeder::build(const DateTime &now, Uniform uniform)
{
    SeedResult result;
    // For each machine, the indices in result.sensors of its sensors, used by firstSensor below.
    QList<QList<int>> sensorsOfMachine(std::size(machineTable));

    for (int mi = 0; mi < int(std::size(machineTable)); ++mi) {
        const MachineRow &row = machineTable[mi];
        Machine m;
        m.id = IdGenerator::next(QStringLiteral("mac"));
        m.name = text(row.name);
        m.code = text(row.code);
        m.type = row.type;
        m.sector = text(row.sector);
        m.status = row.status;
        m.installedAt = now.addSecs(-std::int64_t(row.installedDaysAgo) * secondsPerDay);
        m.createdAt = m.installedAt;
        result.machines.append(m);

        // Scans the whole sensor table for every machine, so result.sensors comes out grouped by
        // machine, in table order within each machine.
        for (int si = 0; si < int(std::size(sensorTable)); ++si) {
            const SensorRow &srow = sensorTable[si];
            if (srow.machine != mi)
                continue;
            const SensorRange range = SensorTypeX::defaultRange(srow.type);
            Sensor s;
            s.id = IdGenerator::next(QStringLiteral("sen"));
            s.machineId = m.id;
            s.name = text(srow.name);
            s.type = srow.type;
            s.protocol = srow.protocol;
            s.host = srow.host ? text(srow.host) : QStringLiteral("192.168.0.42");
            // noPort gives no port; otherwise the row's port, or 1883 when the row has none.
            s.port = srow.noPort ? std::nullopt : std::optional<int>(srow.port.value_or(1883));
            s.topicOrAddress = text(srow.topicOrAddress);
            s.samplingIntervalSeconds = srow.intervalSeconds;
            // The minimum threshold is always the type's default; only the maximum can come from
            // the row.
            s.thresholdMin = range.min;
            s.thresholdMax = srow.max.value_or(range.max);
            s.status = srow.status;
            s.createdAt = m.createdAt;
            // Only connected sensors get a history here; the walk starts at the row's baseline or
            // the type's typical value.
            if (s.status == SensorStatus::connected)
                s.history = randomWalk(now, s.samplingIntervalSeconds, srow.baseline.value_or(range.typical),
                                       s.thresholdMin, s.thresholdMax, srow.drift, uniform);
            sensorsOfMachine[mi].append(int(result.sensors.size()));
            result.sensors.append(s);
        }
    }

    // Returns the machine's first sensor, of the given type when a type is asked for, in the order
    // recorded in sensorsOfMachine.
    const auto firstSensor = [&](int machine, std::optional<SensorType> type) -> const Sensor & {
        for (int index : sensorsOfMachine[machine])
            if (!type || result.sensors.at(index).type == *type)
                return result.sensors.at(index);
        return result.sensors.first();   // not reached: every demo machine below has such a sensor
    };

    // Appends one alert raised hoursAgo before now; a resolvedHoursAgo marks it resolved and dates
    // the resolution, so 27 and 26 make an alert that was resolved one hour after it was raised.
    const auto alert = [&](int machine, const Sensor &sensor, AlertSeverity severity, const char *title,
                           const QString &message, int hoursAgo, std::optional<int> resolvedHoursAgo) {
        MachineAlert a;
        a.id = IdGenerator::next(QStringLiteral("alr"));
        a.machineId = result.machines[machine].id;
        a.sensorId = sensor.id;
        a.severity = severity;
        a.title = text(title);
        a.message = message;
        a.createdAt = now.addSecs(-std::int64_t(hoursAgo) * secondsPerHour);
        a.resolved = resolvedHoursAgo.has_value();
        if (resolvedHoursAgo)
            a.resolvedAt = now.addSecs(-std::int64_t(*resolvedHoursAgo) * secondsPerHour);
        result.alerts.append(a);
    };

    const QString m2 = result.machines[1].name;
    const QString m3 = result.machines[2].name;
    const QString m5 = result.machines[4].name;
    // Taken by position in result.sensors: given the table's order, this is the bearing vibration
    // sensor of machine 2.
    const Sensor &s6 = result.sensors.at(5);
    alert(2, s6, AlertSeverity::warning, "Vibração acima do padrão",
          text("O mancal da ") + m3
              + text(" apresentou leituras de vibração próximas do limite configurado. Recomenda-se inspeção durante a manutenção em andamento."),
          6, std::nullopt);
    alert(1, firstSensor(1, SensorType::temperature), AlertSeverity::critical, "Pico de temperatura detectado",
          text("A carcaça do ") + m2
              + text(" ultrapassou o limite máximo de temperatura por alguns minutos antes de retornar à faixa normal."),
          27, 26);
    // With no type, this takes machine 4's first sensor, its only one, the disconnected motor
    // temperature sensor.
    alert(4, firstSensor(4, std::nullopt), AlertSeverity::info, "Sensor desconectado",
          text("O sensor de temperatura do ") + m5 + text(" está offline desde a última parada programada."), 72,
          std::nullopt);
    return result;
}
