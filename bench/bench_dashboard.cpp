// The dashboard on a large plant: one sensor tick and the overview's rebuild, both on the calling
// (interface) thread, with 200 machines and 2,000 or 10,000 connected sensors.
#include "features/dashboard/dashboard_model.h"
#include "plant.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int machineCount = 200;

// Sensors in blocks per machine, as a plant connects them machine by machine.
struct LargePlant : bench::Plant
{
    std::unique_ptr<DashboardModel> dashboard;

    static bench::PlantShape shape(int sensorCount)
    {
        bench::PlantShape s;
        s.machines = machineCount;
        s.sensors = sensorCount;
        s.groupedByMachine = true;
        return s;
    }

    explicit LargePlant(int sensorCount, bool withDashboard = true)
        : bench::Plant(shape(sensorCount))
    {
        if (withDashboard)
            dashboard = std::make_unique<DashboardModel>(nullptr, &machines, &sensors, &alerts);
    }
};

// One tick: a reading for each sensor, the alerts it raises, and the dashboard following every
// announcement (health of all machines, sorting, the shown rows and figures). Arguments: sensor
// count; 1 = with the dashboard, 0 = without it, to show what the tick costs on its own.
void BM_DashboardTick(benchmark::State &state)
{
    LargePlant plant(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        plant.sensors._tick();
        state.PauseTiming();
        // The tick's store write runs on the store thread; keep it from piling up between rounds.
        plant.settle();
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
    LargePlant plant(int(state.range(0)));
    for (auto _ : state) {
        emit plant.sensors.changed();
        benchmark::DoNotOptimize(plant.dashboard->averageHealth());
    }
}
BENCHMARK(BM_DashboardRebuild)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
