#pragma once

#include "providers/state_graph.h"

#include <QCoro/QCoroTask>

class MachineProvider;
class SensorProvider;
class AlertProvider;

// Loads the three plant lists side by side (failing once all three have finished, with
// PlantDataUnreadable naming every list that failed) and seeds the demo plant when the machine
// list is empty.
QCoro::Task<> loadAppData(MachineProvider &machines, SensorProvider &sensors, AlertProvider &alerts);
