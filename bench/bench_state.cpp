// One sensor tick: the work on the interface thread (new readings, alert checks, the announcement
// and the list model following it) apart from the persistence that follows on the store thread;
// and the plant summary over a large plant.
#include "core/utils/health.h"
#include "plant.h"
#include "providers/sensor_list_model.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

bench::PlantShape tickPlant(int count)
{
    return bench::tickShape(count);
}

struct TickRig : bench::Plant
{
    SensorListModel model;

    explicit TickRig(int count, bool withModel = true)
        : bench::Plant(tickPlant(count))
    {
        if (withModel)
            model.setProvider(&sensors);
    }
};

void BM_TickInterfaceThread(benchmark::State &state)
{
    TickRig rig(int(state.range(0)));
    for (auto _ : state) {
        rig.sensors._tick();
        state.PauseTiming();
        rig.settle();   // the write that the tick started, off the interface thread
        state.ResumeTiming();
    }
    state.counters["sensors"] = double(state.range(0));
    state.counters["alerts"] = double(rig.alerts.stored().size());   // open alerts grow as values drift
}
BENCHMARK(BM_TickInterfaceThread)->Arg(8)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The reference for the tick, in the same run: a bare walk over the same sensors that reads each
// one's newest value and status, as any per-sensor step has to. Argument as above.
void BM_TickReferenceWalk(benchmark::State &state)
{
    TickRig rig(int(state.range(0)), false);
    for (auto _ : state) {
        double sum = 0.0;
        int connected = 0;
        const QList<Sensor> list = rig.sensors.sensors();
        for (const Sensor &s : list) {
            connected += s.status == SensorStatus::connected;
            if (!s.history.isEmpty())
                sum += s.history.last().v;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(connected);
    }
}
BENCHMARK(BM_TickReferenceWalk)->Arg(10000)->Unit(benchmark::kMillisecond);

// The tick with nobody following: what the list model adds is the difference to BM_TickInterfaceThread.
void BM_TickWithoutModel(benchmark::State &state)
{
    TickRig rig(int(state.range(0)), false);
    for (auto _ : state) {
        rig.sensors._tick();
        state.PauseTiming();
        rig.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TickWithoutModel)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TickPersistence(benchmark::State &state)
{
    TickRig rig(int(state.range(0)));
    for (auto _ : state) {
        rig.sensors._tick();
        const auto started = std::chrono::steady_clock::now();
        rig.settle();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    state.counters["sensors"] = double(state.range(0));
}
BENCHMARK(BM_TickPersistence)->Arg(8)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FleetSummary(benchmark::State &state)
{
    QList<Machine> machines;
    for (int m = 0; m < 1000; ++m) {
        Machine machine;
        machine.id = QStringLiteral("mac_%1").arg(m);
        machine.status = static_cast<MachineStatus>(m % 3);
        machines.append(machine);
    }
    bench::PlantShape shape = tickPlant(10000);
    const QList<Sensor> sensors = bench::plantSensors(shape, DateTime::now());
    for (auto _ : state)
        benchmark::DoNotOptimize(computeFleetSummary(machines, sensors, 12, 3));
}
BENCHMARK(BM_FleetSummary)->Unit(benchmark::kMicrosecond);

} // namespace
