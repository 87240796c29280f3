#pragma once

#include "data/models/alert.h"
#include "data/models/date_time.h"
#include "data/models/machine.h"
#include "data/models/sensor.h"
#include <QList>
#include <functional>

struct SeedResult
{
    QList<Machine> machines;
    QList<Sensor> sensors;
    QList<MachineAlert> alerts;
};

// A complete demo plant built in memory: five machines, eight sensors with a reading history,
// three alerts. Reads and writes nothing.
class DemoDataSeeder
{
public:
    // A uniform real in [0, 1).
    using Uniform = std::function<double()>;

    static SeedResult build();
    // Fixed clock and random source, for tests.
    static SeedResult build(const DateTime &now, Uniform uniform);
};
