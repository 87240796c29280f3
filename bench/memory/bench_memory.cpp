// Resident memory of the plant state at several sizes: the store, the state objects, the sensors
// tab's list and the dashboard with its rows, as the running program has them, with every sensor
// connected and holding a full history. Each size is built in a child process of its own, so no
// size inherits the heap of another.
//
//   korvanta_bench_memory                 the table for 8, 1,000 and 10,000 sensors
//   korvanta_bench_memory <sensors>       one size: prints "<sensors> <VmRSS after load> <VmRSS after ticks>" in KiB
#include "features/dashboard/dashboard_model.h"
#include "features/sensors/sensors_screen_model.h"
#include "plant.h"

#include <QCoreApplication>
#include <array>
#include <cctype>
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

// The mappings that hold at least 1 MiB resident, to stderr: where the resident memory the heap
// does not account for lives.
void printLargeMappings()
{
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    std::string mapping;
    while (std::getline(maps, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
            mapping = line;
        } else if (line.rfind("Rss:", 0) == 0) {
            const long kib = std::stol(line.substr(4));
            if (kib >= 1024)
                std::fprintf(stderr, "%8ld KiB  %s\n", kib, mapping.c_str());
        }
    }
}

int measure(int sensorCount, int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::PlantShape shape;
    shape.machines = machineCount;
    shape.sensors = sensorCount;
    shape.range = 2;   // the ticks below raise no alerts, so only sensors are measured
    shape.withConnection = true;
    shape.namePrefix = QStringLiteral("Sensor de vibração");
    bench::Plant plant(shape);
    SensorsScreenModel tab;
    tab.setSensors(&plant.sensors);
    tab.setMachines(&plant.machines);
    DashboardModel dashboard(nullptr, &plant.machines, &plant.sensors, &plant.alerts);
    SensorProvider &sensors = plant.sensors;
    AlertProvider &alerts = plant.alerts;
    plant.settle();
    const long loaded = residentKiB();

    for (int t = 0; t < ticks; ++t) {
        sensors._tick();
        plant.settle();
    }
    const long ticked = residentKiB();
    const long inUse = heapInUseKiB();
    if (tab.rows()->rowCount() != sensorCount || sensors.byId(QStringLiteral("sen_0"))->history.size() != Sensor::maxHistory) {
        std::fprintf(stderr, "the state is not what was stored\n");
        return 1;
    }
    if (std::getenv("KORVANTA_MALLOC_STATS")) {
        malloc_stats();
        printLargeMappings();
    }
    std::printf("%d %ld %ld %ld %lld\n", sensorCount, loaded, ticked, inUse, (long long)alerts.stored().size());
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
