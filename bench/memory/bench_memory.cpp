// Resident memory of the plant state at several sizes: the store, the state objects, the sensors
// tab's list and the dashboard with its rows, as the running program has them, with every sensor
// connected and holding a full history. Each size is built in a child process of its own, so no
// size inherits the heap of another.
//
//   korvanta_bench_memory                 the table for 8, 1,000 and 10,000 sensors
//   korvanta_bench_memory <sensors>       one size: prints "<sensors> <VmRSS after load> <VmRSS after ticks>" in KiB
#include "data/repositories/alert_repository.h"
#include "data/repositories/machine_repository.h"
#include "data/repositories/sensor_repository.h"
#include "data/services/local_storage_service.h"
#include "features/dashboard/dashboard_model.h"
#include "features/sensors/sensors_screen_model.h"
#include "providers/alert_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int machineCount = 50;   // fixed, so the difference between sizes is the sensors'
constexpr int ticks = 8;           // enough for every history to leave the buffer it was loaded in

// Bytes the heap hands out, over every arena: what the state holds, without the pages that
// freed memory still occupies.
long heapInUseKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

long residentKiB()
{
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

ReadingSimulator::Random seededRandom()
{
    auto state = std::make_shared<std::uint64_t>(0x9E3779B97F4A7C15ULL);
    return [state] {
        *state = *state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(*state >> 11) / double(1ULL << 53);
    };
}

// Stores the plant the way a previous run would have left it; the lists built here are gone
// before anything is measured.
void storePlant(LocalStorageService &store, int sensorCount)
{
    LocalMachineRepository machineRepo{store};
    LocalSensorRepository sensorRepo{store};
    QList<Machine> machines;
    QList<Sensor> sensors;
    const DateTime now = DateTime::now();
    for (int m = 0; m < machineCount; ++m) {
        Machine machine;
        machine.id = QStringLiteral("mac_%1").arg(m);
        machine.name = QStringLiteral("Máquina %1").arg(m);
        machine.code = QStringLiteral("MAQ-%1").arg(m);
        machine.sector = QStringLiteral("Setor %1").arg(m % 7);
        machine.installedAt = now;
        machine.createdAt = now;
        machines << machine;
    }
    for (int i = 0; i < sensorCount; ++i) {
        Sensor s;
        s.id = QStringLiteral("sen_%1").arg(i);
        s.machineId = QStringLiteral("mac_%1").arg(i % machineCount);
        s.name = QStringLiteral("Sensor de vibração %1").arg(i);
        s.type = static_cast<SensorType>(i % int(enumCount<SensorType>()));
        s.protocol = ConnectionProtocol::modbusTcp;
        s.host = QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250);
        s.port = 502;
        s.topicOrAddress = QStringLiteral("4%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
        const SensorRange range = SensorTypeX::defaultRange(s.type);
        // A wide safe range: the ticks below raise no alerts, so only sensors are measured.
        s.thresholdMin = range.min - (range.max - range.min);
        s.thresholdMax = range.max + (range.max - range.min);
        s.status = SensorStatus::connected;
        s.createdAt = now;
        for (int r = 0; r < Sensor::maxHistory; ++r)
            s.history.append(SensorReading{now.addSecs(-4 * (Sensor::maxHistory - r)), range.typical});
        sensors << s;
    }
    QCoro::waitFor(machineRepo.saveAll(machines));
    QCoro::waitFor(sensorRepo.saveAll(sensors));
}

int measure(int sensorCount, int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    LocalStorageService store{dir.filePath(QStringLiteral("memory.sqlite3"))};
    storePlant(store, sensorCount);

    LocalMachineRepository machineRepo{store};
    LocalSensorRepository sensorRepo{store};
    LocalAlertRepository alertRepo{store};
    MachineProvider machines{machineRepo};
    AlertProvider alerts{alertRepo};
    SensorProvider sensors{sensorRepo};
    sensors.setAlertProvider(&alerts);
    sensors.setTickInterval(std::chrono::hours(1));   // ticks are driven below
    sensors.setReadingRandom(seededRandom());
    SensorsScreenModel tab;
    tab.setSensors(&sensors);
    tab.setMachines(&machines);
    DashboardModel dashboard(nullptr, &machines, &sensors, &alerts);

    QCoro::waitFor(machines.load());
    QCoro::waitFor(sensors.load());
    QCoro::waitFor(alerts.load());
    QCoro::waitFor(store.flush());
    QCoreApplication::processEvents();
    const long loaded = residentKiB();

    for (int t = 0; t < ticks; ++t) {
        sensors._tick();
        QCoro::waitFor(store.flush());
        QCoreApplication::processEvents();
    }
    const long ticked = residentKiB();
    const long inUse = heapInUseKiB();
    if (tab.rows()->rowCount() != sensorCount || sensors.byId(QStringLiteral("sen_0"))->history.size() != Sensor::maxHistory) {
        std::fprintf(stderr, "the state is not what was stored\n");
        return 1;
    }
    if (std::getenv("KORVANTA_MALLOC_STATS"))
        malloc_stats();
    std::printf("%d %ld %ld %ld %lld\n", sensorCount, loaded, ticked, inUse, (long long)alerts.stored().size());
    sensors.dispose();
    store.waitForIdle();
    return 0;
}

struct Row
{
    int sensors = 0;
    long loaded = 0;
    long ticked = 0;
    long inUse = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1)
        return measure(std::atoi(argv[1]), argc, argv);

    // The shell that popen starts would be /proc/self/exe for the child: name this program itself.
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return 1;
    const std::array<int, 3> sizes{8, 1000, 10000};
    std::array<Row, 3> rows{};
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string command = "'" + std::string(self) + "' " + std::to_string(sizes[i]);
        FILE *child = popen(command.c_str(), "r");
        long long alertCount = 0;
        if (!child || std::fscanf(child, "%d %ld %ld %ld %lld", &rows[i].sensors, &rows[i].loaded, &rows[i].ticked, &rows[i].inUse,
                                 &alertCount)
                   != 5
            || pclose(child) != 0) {
            std::fprintf(stderr, "measuring %d sensors failed\n", sizes[i]);
            return 1;
        }
    }
    // Per sensor beyond the first size: (X(n) - X(8)) / (n - 8).
    std::printf("%8s %10s %10s %10s %12s %12s %12s\n", "sensors", "RSS load", "RSS tick", "heap tick", "B/sensor",
                "B/sensor", "B/sensor");
    std::printf("%8s %10s %10s %10s %12s %12s %12s\n", "", "KiB", "KiB", "KiB", "RSS load", "RSS tick", "heap tick");
    for (const Row &r : rows) {
        const double n = r.sensors - rows[0].sensors;
        const auto per = [&](long value, long base) { return n > 0 ? (value - base) * 1024.0 / n : 0.0; };
        std::printf("%8d %10ld %10ld %10ld %12.0f %12.0f %12.0f\n", r.sensors, r.loaded, r.ticked, r.inUse,
                    per(r.loaded, rows[0].loaded), per(r.ticked, rows[0].ticked), per(r.inUse, rows[0].inUse));
    }
    return 0;
}
