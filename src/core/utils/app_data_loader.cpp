#include "core/utils/app_data_loader.h"

#include "data/services/demo_data_seeder.h"
#include "providers/alert_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

#include <QPointer>
#include <exception>
#include <memory>

namespace {

struct Failures
{
    std::string first;
    QStringList lists;
};

std::string messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Waits for one load and notes its failure, so all three loads finish.
QCoro::Task<> settle(QCoro::Task<> load, std::shared_ptr<Failures> failures, QString list)
{
    try {
        co_await std::move(load);
    } catch (...) {
        if (failures->lists.isEmpty())
            failures->first = messageOf(std::current_exception());
        failures->lists << list;
    }
}

} // namespace

QCoro::Task<> loadAppData(MachineProvider &machines, SensorProvider &sensors, AlertProvider &alerts)
{
    QPointer<MachineProvider> machineState(&machines);
    QPointer<SensorProvider> sensorState(&sensors);
    QPointer<AlertProvider> alertState(&alerts);

    auto failures = std::make_shared<Failures>();
    // Started together; each settles on its own, in whatever order the store finishes them.
    QCoro::Task<> machineLoad = settle(machines.load(), failures, QStringLiteral("máquinas"));
    QCoro::Task<> sensorLoad = settle(sensors.load(), failures, QStringLiteral("sensores"));
    QCoro::Task<> alertLoad = settle(alerts.load(), failures, QStringLiteral("alertas"));
    co_await std::move(machineLoad);
    co_await std::move(sensorLoad);
    co_await std::move(alertLoad);
    if (!failures->lists.isEmpty()) {
        // Named in the plant's order, whichever finished first.
        QStringList named;
        for (const char *list : {"máquinas", "sensores", "alertas"})
            if (failures->lists.contains(QString::fromUtf8(list)))
                named << QString::fromUtf8(list);
        throw PlantDataUnreadable(named, failures->first);
    }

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
