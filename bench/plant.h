#pragma once

// The plant every benchmark builds: machines and connected sensors with full histories, stored the
// way a previous run would have left them and loaded by the state objects, as the running program
// has them. Each benchmark picks the shape that matters to what it measures.
#include "data/models/machine.h"
#include "data/models/sensor.h"
#include "data/repositories/alert_repository.h"
#include "data/repositories/machine_repository.h"
#include "data/repositories/sensor_repository.h"
#include "data/services/local_storage_service.h"
#include "data/services/reading_simulator.h"
#include "providers/alert_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>

namespace bench {

struct PlantShape
{
    int machines = 200;
    int sensors = 0;
    // Sensors of one machine next to each other in the list; otherwise dealt round the machines.
    bool groupedByMachine = false;
    // Safe ranges: 0 = the type's default range; 1 = its middle 80 %, so drifting readings raise
    // alerts; 2 = three times as wide, so no reading ever raises one.
    int range = 1;
    // Every sensor measures temperature; otherwise the types take turns.
    bool temperatureOnly = false;
    // Sensor names: this, a space and a number.
    QString namePrefix = QStringLiteral("Sensor");
    // Names in no particular order, so a list sorted by name really sorts.
    bool shuffledNames = false;
    // Host, port and register filled in, as a Modbus TCP sensor has them.
    bool withConnection = false;
    // Wi-Fi / MQTT sensors on a broker at 127.0.0.1 on this port, each on topic bench/<id>.
    int mqttPort = 0;
};

// A QCoreApplication for the whole run: timers and the store need one.
void ensureApplication();

// A small fixed generator, so every run walks the same readings.
ReadingSimulator::Random seededRandom(std::uint64_t seed = 0x9E3779B97F4A7C15ULL);

// N connected temperature sensors in their default range, ten to a machine, each with a full history:
// the plant the tick benchmarks share.
PlantShape tickShape(int count);

QList<Machine> plantMachines(const PlantShape &shape, DateTime now);
QList<Sensor> plantSensors(const PlantShape &shape, DateTime now);

// The store, the repositories and the three plant state objects, loaded from a stored plant. The
// tick is left to the benchmark (driven through SensorProvider::_tick).
struct Plant
{
    explicit Plant(const PlantShape &shape);
    ~Plant();
    Plant(const Plant &) = delete;
    Plant &operator=(const Plant &) = delete;

    // Waits for every write started so far, off the interface thread.
    void settle();

    QTemporaryDir dir;
    LocalStorageService store{dir.filePath(QStringLiteral("bench.sqlite3"))};
    LocalMachineRepository machineRepo{store};
    LocalSensorRepository sensorRepo{store};
    LocalAlertRepository alertRepo{store};
    MachineProvider machines{machineRepo};
    AlertProvider alerts{alertRepo};
    SensorProvider sensors{sensorRepo};
};

} // namespace bench
