#pragma once

#include <QCoro/QCoroTask>

class MachineProvider;
class SensorProvider;
class AlertProvider;

// Loads the three plant lists side by side (failing with the first error once all three have
// finished) and seeds the demo plant when the machine list is empty.
QCoro::Task<> loadAppData(MachineProvider &machines, SensorProvider &sensors, AlertProvider &alerts);
