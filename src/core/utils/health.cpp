#include "core/utils/health.h"

#include <QHash>
#include <algorithm>
#include <vector>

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

// Equal ids, checked by identity first: sensors of one machine usually share the very same string.
bool sameMachine(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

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
    return computeFleetHealth(machines, sensors, activeAlerts, criticalAlerts).summary;
}

FleetHealth computeFleetHealth(const QList<Machine> &machines, const QList<Sensor> &sensors, int activeAlerts,
                               int criticalAlerts)
{
    // One pass over the sensors, grouped by machine, instead of one pass per machine. Sensors of one
    // machine often follow each other, so the last machine found is tried before the table.
    QHash<QString, qsizetype> machineAt;
    machineAt.reserve(machines.size());
    for (qsizetype i = 0; i < machines.size(); ++i)
        if (!machineAt.contains(machines.at(i).id))   // a repeated id shares the tally of its first place
            machineAt.insert(machines.at(i).id, i);
    std::vector<HealthTally> tallies(size_t(machines.size()));
    FleetSummary summary;
    const QString *lastId = nullptr;
    qsizetype lastAt = -1;
    for (const Sensor &sensor : sensors) {
        if (sensor.status == SensorStatus::connected)
            ++summary.connectedSensors;
        if (!lastId || !sameMachine(*lastId, sensor.machineId)) {
            lastId = &sensor.machineId;
            lastAt = machineAt.value(sensor.machineId, -1);
        }
        if (lastAt >= 0)
            tallies[size_t(lastAt)].add(sensor);
    }
    summary.totalSensors = int(sensors.size());

    FleetHealth result;
    result.machines.reserve(machines.size());
    summary.totalMachines = int(machines.size());
    long long scoreSum = 0;
    for (qsizetype i = 0; i < machines.size(); ++i) {
        const Machine &machine = machines.at(i);
        const MachineHealth health = tallies[size_t(machineAt.value(machine.id))].finish();
        result.machines.append(health);
        scoreSum += health.score;
        if (machine.status == MachineStatus::running)
            ++summary.runningMachines;
        else if (machine.status == MachineStatus::maintenance)
            ++summary.maintenanceMachines;
    }
    summary.averageHealth = machines.isEmpty() ? 100.0 : double(scoreSum) / double(machines.size());
    summary.activeAlerts = activeAlerts;
    summary.criticalAlerts = criticalAlerts;
    result.summary = summary;
    return result;
}
