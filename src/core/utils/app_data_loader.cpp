#include "core/utils/app_data_loader.h"

#include "data/services/demo_data_seeder.h"
#include "providers/alert_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

#include <QPointer>
#include <exception>
#include <memory>

namespace {

struct FirstError
{
    std::exception_ptr error;
};

// Waits for one load and keeps its error only if none came earlier, so all three loads finish.
QCoro::Task<> settle(QCoro::Task<> load, std::shared_ptr<FirstError> first)
{
    try {
        co_await std::move(load);
    } catch (...) {
        if (!first->error)
            first->error = std::current_exception();
    }
}

} // namespace

QCoro::Task<> loadAppData(MachineProvider &machines, SensorProvider &sensors, AlertProvider &alerts)
{
    QPointer<MachineProvider> machineState(&machines);
    QPointer<SensorProvider> sensorState(&sensors);
    QPointer<AlertProvider> alertState(&alerts);

    auto first = std::make_shared<FirstError>();
    // Started together; each settles on its own, in whatever order the store finishes them.
    QCoro::Task<> machineLoad = settle(machines.load(), first);
    QCoro::Task<> sensorLoad = settle(sensors.load(), first);
    QCoro::Task<> alertLoad = settle(alerts.load(), first);
    co_await std::move(machineLoad);
    co_await std::move(sensorLoad);
    co_await std::move(alertLoad);
    if (first->error)
        std::rethrow_exception(first->error);

    if (!machineState || !sensorState || !alertState || !machineState->machines().isEmpty())
        co_return;
    // Only the machine list decides; each seed still writes only into a list that is empty.
    SeedResult demo = DemoDataSeeder::build();
    QCoro::Task<> seedMachines = machineState->seedIfNeeded(demo.machines);
    co_await seedMachines;
    if (!sensorState)
        co_return;
    QCoro::Task<> seedSensors = sensorState->seedIfNeeded(demo.sensors);
    co_await seedSensors;
    if (!alertState)
        co_return;
    QCoro::Task<> seedAlerts = alertState->seedIfNeeded(demo.alerts);
    co_await seedAlerts;
}
