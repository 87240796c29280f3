// One sensor tick: the work on the interface thread (new readings, alert checks, the announcement
// and the list model following it) apart from the persistence that follows on the store thread;
// and the plant summary over a large plant.
#include "core/utils/health.h"
#include "data/repositories/alert_repository.h"
#include "data/repositories/sensor_repository.h"
#include "data/services/local_storage_service.h"
#include "providers/alert_provider.h"
#include "providers/sensor_list_model.h"
#include "providers/sensor_provider.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <exception>
#include <memory>
#include <random>

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "korvanta_bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// N connected temperature sensors over 1 + N/10 machines, each with a full history of 60 readings.
QList<Sensor> plantSensors(int count)
{
    QList<Sensor> list;
    list.reserve(count);
    const DateTime start = DateTime::now().addSecs(-240);
    for (int i = 0; i < count; ++i) {
        Sensor s;
        s.id = QStringLiteral("sen_%1").arg(i);
        s.machineId = QStringLiteral("mac_%1").arg(i / 10);
        s.name = QStringLiteral("Temperatura %1").arg(i);
        s.type = SensorType::temperature;
        s.protocol = ConnectionProtocol::modbusTcp;
        s.host = QStringLiteral("10.0.12.31");
        s.port = 502;
        s.topicOrAddress = QStringLiteral("40014");
        s.thresholdMin = 10.0;
        s.thresholdMax = 110.0;
        s.status = SensorStatus::connected;
        s.createdAt = start;
        for (int r = 0; r < Sensor::maxHistory; ++r)
            s.history.append(SensorReading{start.addSecs(4 * r), 58.0 + (r % 7) - 3.0});
        list.append(s);
    }
    return list;
}

// QCoro::waitFor never returns when the task throws: catch inside and rethrow here.
QCoro::Task<> capture(QCoro::Task<> task, std::exception_ptr &error)
{
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
}

void wait(QCoro::Task<> task)
{
    std::exception_ptr error;
    QCoro::Task<> waiting = capture(std::move(task), error);
    QCoro::waitFor(waiting);
    if (error)
        std::rethrow_exception(error);
}

struct TickRig
{
    QTemporaryDir dir;
    LocalStorageService store{dir.filePath(QStringLiteral("bench.sqlite3"))};
    LocalSensorRepository sensorRepo{store};
    LocalAlertRepository alertRepo{store};
    AlertProvider alerts{alertRepo};
    SensorProvider sensors{sensorRepo};
    SensorListModel model;

    explicit TickRig(int count, bool withModel = true)
    {
        wait(sensorRepo.saveAll(plantSensors(count)));
        wait(sensors.load());
        sensors.dispose();   // the benchmark drives the tick itself
        sensors.setAlertProvider(&alerts);
        auto engine = std::make_shared<std::mt19937_64>(42);
        sensors.setReadingRandom([engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); });
        if (withModel)
            model.setProvider(&sensors);
    }

    void settle() { wait(store.flush()); }
};

void BM_TickInterfaceThread(benchmark::State &state)
{
    ensureApplication();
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
    ensureApplication();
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
    ensureApplication();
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
    ensureApplication();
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
    const QList<Sensor> sensors = plantSensors(10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(computeFleetSummary(machines, sensors, 12, 3));
}
BENCHMARK(BM_FleetSummary)->Unit(benchmark::kMicrosecond);

} // namespace
