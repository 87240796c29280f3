#include "core/utils/health.h"

#include <QHash>
#include <algorithm>

namespace {

// Running totals of one machine's sensors; finish() applies the clamp once at the end.
struct HealthTally
{
    MachineHealth health;
    int score = 100;

    void add(const Sensor &sensor)
    {
        ++health.sensorCount;
        if (sensor.status != SensorStatus::connected) {
            score -= 5;
            return;
        }
        ++health.connectedCount;
        const ReadingStatus reading = sensor.readingStatus();
        if (reading == ReadingStatus::critical)
            score -= 30;
        else if (reading == ReadingStatus::warning)
            score -= 12;
        health.status = std::max(health.status, reading);
    }

    MachineHealth finish() const
    {
        MachineHealth result = health;
        result.score = std::clamp(score, 0, 100);
        return result;
    }
};

} // namespace

MachineHealth computeMachineHealth(const QString &machineId, const QList<Sensor> &sensors)
{
    HealthTally tally;
    for (const Sensor &sensor : sensors)
        if (sensor.machineId == machineId)
            tally.add(sensor);
    return tally.finish();
}

FleetSummary computeFleetSummary(const QList<Machine> &machines, const QList<Sensor> &sensors,
                                 int activeAlerts, int criticalAlerts)
{
    // One pass over the sensors, grouped by machine, instead of one pass per machine.
    QHash<QString, HealthTally> tallies;
    tallies.reserve(machines.size());
    for (const Machine &machine : machines)
        tallies.insert(machine.id, HealthTally{});
    FleetSummary summary;
    for (const Sensor &sensor : sensors) {
        if (sensor.status == SensorStatus::connected)
            ++summary.connectedSensors;
        auto it = tallies.find(sensor.machineId);
        if (it != tallies.end())
            it->add(sensor);
    }
    summary.totalSensors = int(sensors.size());

    summary.totalMachines = int(machines.size());
    long long scoreSum = 0;
    for (const Machine &machine : machines) {
        scoreSum += tallies.value(machine.id).finish().score;
        if (machine.status == MachineStatus::running)
            ++summary.runningMachines;
        else if (machine.status == MachineStatus::maintenance)
            ++summary.maintenanceMachines;
    }
    summary.averageHealth = machines.isEmpty() ? 100.0 : double(scoreSum) / double(machines.size());
    summary.activeAlerts = activeAlerts;
    summary.criticalAlerts = criticalAlerts;
    return summary;
}
