// The dashboard on a large plant: one sensor tick and the overview's rebuild, both on the calling
// (interface) thread, with 200 machines and 2,000 or 10,000 connected sensors.
#include "data/repositories/alert_repository.h"
#include "data/repositories/machine_repository.h"
#include "data/repositories/sensor_repository.h"
#include "data/services/local_storage_service.h"
#include "features/dashboard/dashboard_model.h"
#include "providers/alert_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

namespace {

constexpr int machineCount = 200;

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "korvanta_bench";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);   // kept for the whole run: timers and the store need it
}

// A small fixed generator, so every run walks the same readings.
ReadingSimulator::Random seededRandom()
{
    auto state = std::make_shared<std::uint64_t>(0x9E3779B97F4A7C15ULL);
    return [state] {
        *state = *state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(*state >> 11) / double(1ULL << 53);
    };
}

struct LargePlant
{
    QTemporaryDir dir;
    LocalStorageService store{dir.filePath(QStringLiteral("bench.sqlite3"))};
    LocalMachineRepository machineRepo{store};
    LocalSensorRepository sensorRepo{store};
    LocalAlertRepository alertRepo{store};
    MachineProvider machines{machineRepo};
    AlertProvider alerts{alertRepo};
    SensorProvider sensors{sensorRepo};
    std::unique_ptr<DashboardModel> dashboard;

    explicit LargePlant(int sensorCount, bool withDashboard = true)
    {
        const int sensorsPerMachine = sensorCount / machineCount;
        if (withDashboard)
            dashboard = std::make_unique<DashboardModel>(nullptr, &machines, &sensors, &alerts);
        sensors.setAlertProvider(&alerts);
        sensors.setTickInterval(std::chrono::hours(1));   // the benchmark drives the tick itself
        sensors.setReadingRandom(seededRandom());

        QList<Machine> machineList;
        QList<Sensor> sensorList;
        const DateTime now = DateTime::now();
        for (int m = 0; m < machineCount; ++m) {
            Machine machine;
            machine.id = QStringLiteral("mac_%1").arg(m);
            machine.name = QStringLiteral("Máquina %1").arg(m);
            machine.code = QStringLiteral("MAQ-%1").arg(m);
            machine.type = static_cast<MachineType>(m % int(enumCount<MachineType>()));
            machine.sector = QStringLiteral("Setor %1").arg(m % 7);
            machine.status = m % 9 == 0 ? MachineStatus::maintenance : MachineStatus::running;
            machine.installedAt = now;
            machine.createdAt = now;
            machineList << machine;
            for (int k = 0; k < sensorsPerMachine; ++k) {
                Sensor s;
                s.id = QStringLiteral("sen_%1_%2").arg(m).arg(k);
                s.machineId = machine.id;
                s.name = QStringLiteral("Sensor %1").arg(k);
                s.type = static_cast<SensorType>(k % int(enumCount<SensorType>()));
                const SensorRange range = SensorTypeX::defaultRange(s.type);
                s.thresholdMin = range.min + (range.max - range.min) * 0.1;
                s.thresholdMax = range.max - (range.max - range.min) * 0.1;
                s.status = SensorStatus::connected;
                s.createdAt = now;
                // A full history, as after a few minutes of running.
                for (int r = 0; r < Sensor::maxHistory; ++r)
                    s.history.append(SensorReading{now.addSecs(-4 * (Sensor::maxHistory - r)), range.typical});
                sensorList << s;
            }
        }
        QCoro::waitFor(machineRepo.saveAll(machineList));
        QCoro::waitFor(sensorRepo.saveAll(sensorList));
        QCoro::waitFor(machines.load());
        QCoro::waitFor(sensors.load());
        QCoro::waitFor(alerts.load());
    }

    ~LargePlant()
    {
        sensors.dispose();
        store.waitForIdle();
    }
};

// One tick: a reading for each sensor, the alerts it raises, and the dashboard following every
// announcement (health of all machines, sorting, the shown rows and figures). Arguments: sensor
// count; 1 = with the dashboard, 0 = without it, to show what the tick costs on its own.
void BM_DashboardTick(benchmark::State &state)
{
    ensureApplication();
    LargePlant plant(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        plant.sensors._tick();
        state.PauseTiming();
        // The tick's store write runs on the store thread; keep it from piling up between rounds.
        QCoro::waitFor(plant.store.flush());
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["machines"] = machineCount;
    state.counters["sensors"] = double(plant.sensors.count());
    state.counters["alerts"] = double(plant.alerts.all().size());
}
BENCHMARK(BM_DashboardTick)
    ->Args({2000, 1})->Args({2000, 0})->Args({10000, 1})->Args({10000, 0})
    ->Unit(benchmark::kMillisecond)->Iterations(50);

// The dashboard's rebuild alone, as on an announcement that changed nothing.
void BM_DashboardRebuild(benchmark::State &state)
{
    ensureApplication();
    LargePlant plant(int(state.range(0)));
    for (auto _ : state) {
        emit plant.sensors.changed();
        benchmark::DoNotOptimize(plant.dashboard->averageHealth());
    }
}
BENCHMARK(BM_DashboardRebuild)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
