#pragma once

#include "data/models/enums.h"
#include "data/models/machine.h"
#include "data/models/sensor.h"
#include <QList>
#include <QString>

struct MachineHealth
{
    ReadingStatus status = ReadingStatus::normal;   // worst state among connected sensors
    int score = 100;                                // 0..100
    int sensorCount = 0;
    int connectedCount = 0;
};

struct FleetSummary
{
    int totalMachines = 0;
    int runningMachines = 0;
    int maintenanceMachines = 0;
    int totalSensors = 0;
    int connectedSensors = 0;
    int activeAlerts = 0;
    int criticalAlerts = 0;
    double averageHealth = 100.0;
};

// Only the sensors of machineId count; sensors may be the whole list.
MachineHealth computeMachineHealth(const QString &machineId, const QList<Sensor> &sensors);
FleetSummary computeFleetSummary(const QList<Machine> &machines, const QList<Sensor> &sensors,
                                 int activeAlerts, int criticalAlerts);

// The plant figures and each machine's health (in the order of machines), from one pass over the
// sensors with nothing copied.
struct FleetHealth
{
    FleetSummary summary;
    QList<MachineHealth> machines;
};
FleetHealth computeFleetHealth(const QList<Machine> &machines, const QList<Sensor> &sensors, int activeAlerts,
                               int criticalAlerts);
