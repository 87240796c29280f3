// The sensors tab on a large plant: one tick followed by the tab's list (filter, name order and the
// row-by-row update), all on the calling (interface) thread. 200 machines; 2,000 or 10,000
// connected sensors with full histories.
#include "data/repositories/alert_repository.h"
#include "data/repositories/machine_repository.h"
#include "data/repositories/sensor_repository.h"
#include "data/services/local_storage_service.h"
#include "features/sensors/sensors_screen_model.h"
#include "providers/alert_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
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
    new QCoreApplication(argc, argv);
}

ReadingSimulator::Random seededRandom()
{
    auto state = std::make_shared<std::uint64_t>(0x2545F4914F6CDD1DULL);
    return [state] {
        *state = *state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(*state >> 11) / double(1ULL << 53);
    };
}

struct SensorsPlant
{
    QTemporaryDir dir;
    LocalStorageService store{dir.filePath(QStringLiteral("bench.sqlite3"))};
    LocalMachineRepository machineRepo{store};
    LocalSensorRepository sensorRepo{store};
    LocalAlertRepository alertRepo{store};
    MachineProvider machines{machineRepo};
    AlertProvider alerts{alertRepo};
    SensorProvider sensors{sensorRepo};

    explicit SensorsPlant(int sensorCount)
    {
        sensors.setAlertProvider(&alerts);
        sensors.setTickInterval(std::chrono::hours(1));
        sensors.setReadingRandom(seededRandom());
        QList<Machine> machineList;
        QList<Sensor> sensorList;
        const DateTime now = DateTime::now();
        for (int m = 0; m < machineCount; ++m) {
            Machine machine;
            machine.id = QStringLiteral("mac_%1").arg(m);
            machine.name = QStringLiteral("Máquina %1").arg(m);
            machine.code = QStringLiteral("MAQ-%1").arg(m);
            machine.sector = QStringLiteral("Setor %1").arg(m % 7);
            machine.installedAt = now;
            machine.createdAt = now;
            machineList << machine;
        }
        for (int i = 0; i < sensorCount; ++i) {
            Sensor s;
            s.id = QStringLiteral("sen_%1").arg(i);
            s.machineId = QStringLiteral("mac_%1").arg(i % machineCount);
            // Names in no particular order, so the tab really sorts.
            s.name = QStringLiteral("Sensor %1").arg((i * 7919) % sensorCount);
            s.type = static_cast<SensorType>(i % int(enumCount<SensorType>()));
            const SensorRange range = SensorTypeX::defaultRange(s.type);
            s.thresholdMin = range.min + (range.max - range.min) * 0.1;
            s.thresholdMax = range.max - (range.max - range.min) * 0.1;
            s.status = SensorStatus::connected;
            s.createdAt = now;
            for (int r = 0; r < Sensor::maxHistory; ++r)
                s.history.append(SensorReading{now.addSecs(-4 * (Sensor::maxHistory - r)), range.typical});
            sensorList << s;
        }
        QCoro::waitFor(machineRepo.saveAll(machineList));
        QCoro::waitFor(sensorRepo.saveAll(sensorList));
        QCoro::waitFor(machines.load());
        QCoro::waitFor(sensors.load());
        QCoro::waitFor(alerts.load());
    }

    ~SensorsPlant()
    {
        sensors.dispose();
        store.waitForIdle();
    }
};

// Arguments: sensor count; 0 = no tab (the tick alone), 1 = the tab with no search, 2 = the tab with
// a search over names and machine names and a status chip.
void BM_SensorsTabTick(benchmark::State &state)
{
    ensureApplication();
    SensorsPlant plant(int(state.range(0)));
    std::unique_ptr<SensorsScreenModel> tab;
    if (state.range(1) > 0) {
        tab = std::make_unique<SensorsScreenModel>();
        tab->setSensors(&plant.sensors);
        tab->setMachines(&plant.machines);
        if (state.range(1) == 2) {
            tab->setSearchText(QStringLiteral("  MÁQUINA 1"));
            tab->setStatusFilter(QStringLiteral("connected"));
        }
    }
    std::unique_ptr<QSignalSpy> resets;
    if (tab)
        resets = std::make_unique<QSignalSpy>(tab->rows(), &QAbstractItemModel::modelReset);
    for (auto _ : state) {
        plant.sensors._tick();
        state.PauseTiming();
        QCoro::waitFor(plant.store.flush());
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = tab ? tab->rows()->rowCount() : 0;
    if (resets && !resets->isEmpty())
        state.SkipWithError("the list was reset on a tick");
}
BENCHMARK(BM_SensorsTabTick)
    ->Args({2000, 0})->Args({2000, 1})->Args({2000, 2})
    ->Args({10000, 0})->Args({10000, 1})->Args({10000, 2})
    ->Unit(benchmark::kMillisecond)->Iterations(30);

// The tab's filter and order alone, on a search change (every row re-examined, rows leaving and
// coming back one by one).
void BM_SensorsTabSearch(benchmark::State &state)
{
    ensureApplication();
    SensorsPlant plant(int(state.range(0)));
    SensorsScreenModel tab;
    tab.setSensors(&plant.sensors);
    tab.setMachines(&plant.machines);
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        tab.setSearchText(narrow ? QStringLiteral("sensor 1") : QString());
    }
}
BENCHMARK(BM_SensorsTabSearch)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
