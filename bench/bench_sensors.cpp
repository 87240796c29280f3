// The sensors tab on a large plant: one tick followed by the tab's list (filter, name order and the
// row-by-row update), all on the calling (interface) thread. 200 machines; 2,000 or 10,000
// connected sensors with full histories.
#include "features/sensors/sensors_screen_model.h"
#include "plant.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

bench::PlantShape sensorsTabPlant(int sensors)
{
    bench::PlantShape shape;
    shape.machines = 200;
    shape.sensors = sensors;
    shape.shuffledNames = true;
    return shape;
}

// Arguments: sensor count; 0 = no tab (the tick alone), 1 = the tab with no search, 2 = the tab with
// a search over names and machine names and a status chip.
void BM_SensorsTabTick(benchmark::State &state)
{
    bench::Plant plant(sensorsTabPlant(int(state.range(0))));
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
        plant.settle();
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
    bench::Plant plant(sensorsTabPlant(int(state.range(0))));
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
