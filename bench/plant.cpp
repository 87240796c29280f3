/*
 * Builds the plant the benchmarks share. It makes sure an offscreen GUI application exists,
 * generates machine and sensor lists from a PlantShape, and saves them through the repositories,
 * as a previous run would have left them. The state objects then load those lists back from the
 * store. Plant keeps the order that matters: application first, then the sensor wiring, then
 * saving, loading and settling. On destruction, sensors are disposed before the store is drained.
 */
#include "plant.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QCoro/QCoroTask>
#include <chrono>
#include <memory>

namespace bench {

void ensureApplication()
{
    // A second Plant in the same process reuses the application the first one made.
    if (QCoreApplication::instance())
        return;
    // These are static because the application keeps referring to argc and argv for its whole
    // life, so locals would dangle.
    static int argc = 1;
    static char name[] = "korvanta_bench";
    static char *argv[] = {name, nullptr};
    // A GUI application without a display: the chart benchmarks paint text.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never deleted, so every Plant built later in the run finds it through
    // QCoreApplication::instance().
    new QGuiApplication(argc, argv);   // kept for the whole run
}

ReadingSimulator::Random seededRandom(std::uint64_t seed)
{
    // The state is shared, so every copy of the returned function advances the same sequence.
    auto state = std::make_shared<std::uint64_t>(seed);
    return [state] {
        *state = *state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits over 2^53 give a double in [0, 1).
        return double(*state >> 11) / double(1ULL << 53);
    };
}

QList<Machine> plantMachines(const PlantShape &shape, DateTime now)
{
    QList<Machine> machines;
    machines.reserve(shape.machines);
    for (int m = 0; m < shape.machines; ++m) {
        Machine machine;
        machine.id = QStringLiteral("mac_%1").arg(m);
        machine.name = QStringLiteral("Máquina %1").arg(m);
        machine.code = QStringLiteral("MAQ-%1").arg(m);
        machine.type = static_cast<MachineType>(m % int(enumCount<MachineType>()));
        machine.sector = QStringLiteral("Setor %1").arg(m % 7);
        machine.status = m % 9 == 0 ? MachineStatus::maintenance : MachineStatus::running;
        machine.installedAt = now;
        machine.createdAt = now;
        machines << machine;
    }
    return machines;
}

QList<Sensor> plantSensors(const PlantShape &shape, DateTime now)
{
    QList<Sensor> sensors;
    sensors.reserve(shape.sensors);
    const int machineCount = std::max(1, shape.machines);
    // This is the ceiling of sensors over machines: 1,000 sensors on 50 machines gives 20, so
    // sen_0 to sen_19 go to mac_0 when grouped; dealt round, sen_51 goes to mac_1.
    const int perMachine = std::max(1, (shape.sensors + machineCount - 1) / machineCount);
    for (int i = 0; i < shape.sensors; ++i) {
        Sensor s;
        s.id = QStringLiteral("sen_%1").arg(i);
        const int machine = shape.groupedByMachine ? i / perMachine : i % machineCount;
        s.machineId = QStringLiteral("mac_%1").arg(machine);
        s.name = shape.namePrefix + QStringLiteral(" %1").arg(shape.shuffledNames ? (std::int64_t(i) * 7919) % shape.sensors : i);
        s.type = shape.temperatureOnly ? SensorType::temperature
                                       : static_cast<SensorType>(i % int(enumCount<SensorType>()));
        if (shape.withConnection) {
            s.protocol = ConnectionProtocol::modbusTcp;
            s.host = QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250);
            s.port = 502;
            s.topicOrAddress = QStringLiteral("4%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
        }
        // Checked after withConnection, so an MQTT port overrides the Modbus fields.
        if (shape.mqttPort > 0) {
            s.protocol = ConnectionProtocol::wifiMqtt;
            s.host = QStringLiteral("127.0.0.1");
            s.port = shape.mqttPort;
            s.topicOrAddress = QStringLiteral("bench/") + s.id;
        }
        const SensorRange range = SensorTypeX::defaultRange(s.type);
        const double span = range.max - range.min;
        // For a default range of 0 to 100, range 1 gives 10 to 90 and range 2 gives -100 to 200.
        s.thresholdMin = shape.range == 0 ? range.min : shape.range == 1 ? range.min + span * 0.1 : range.min - span;
        s.thresholdMax = shape.range == 0 ? range.max : shape.range == 1 ? range.max - span * 0.1 : range.max + span;
        s.status = SensorStatus::connected;
        s.createdAt = now;
        // A full history, as after a few minutes of running.
        s.history.reserve(Sensor::maxHistory);
        for (int r = 0; r < Sensor::maxHistory; ++r)
            s.history.append(SensorReading{now.addSecs(-4 * (Sensor::maxHistory - r)), range.typical});
        sensors << s;
    }
    return sensors;
}

PlantShape tickShape(int count)
{
    PlantShape shape;
    // Count 100 gives 11 machines, and plantSensors then puts 10 consecutive sensors on each.
    shape.machines = 1 + count / 10;
    shape.sensors = count;
    shape.groupedByMachine = true;
    shape.range = 0;
    shape.temperatureOnly = true;
    shape.withConnection = true;
    return shape;
}

Plant::Plant(const PlantShape &shape)
{
    ensureApplication();
    // Set before loading, so readings the sensors take can reach the alert state.
    sensors.setAlertProvider(&alerts);
    // With the tick an hour away, the timer does not fire during a benchmark.
    sensors.setTickInterval(std::chrono::hours(1));   // the benchmark drives the tick itself
    sensors.setReadingRandom(seededRandom());
    {
        // Stored as a previous run would have left them; these lists are gone before anything is measured.
        const DateTime now = DateTime::now();
        QCoro::waitFor(machineRepo.saveAll(plantMachines(shape, now)));
        QCoro::waitFor(sensorRepo.saveAll(plantSensors(shape, now)));
    }
    // Loading starts only after both saves have finished, so the state objects read what was just
    // stored.
    QCoro::waitFor(machines.load());
    QCoro::waitFor(sensors.load());
    QCoro::waitFor(alerts.load());
    settle();
}

Plant::~Plant()
{
    // Disposing the sensors first stops new writes before the wait for the store to go idle.
    sensors.dispose();
    store.waitForIdle();
}

void Plant::settle()
{
    QCoro::waitFor(store.flush());
    // Delivers the queued signals that the finished writes posted.
    QCoreApplication::processEvents();
}

} // namespace bench
