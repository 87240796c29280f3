#pragma once

#include "data/models/date_time.h"
#include "data/models/sensor.h"
#include "data/models/sensor_reading.h"
#include <functional>

// Simulated readings: a value that drifts toward its type's typical value with small noise and
// rare spikes. The sensor's own safe range plays no part.
class ReadingSimulator
{
public:
    // A source of reals in [0, 1).
    using Random = std::function<double()>;

    ReadingSimulator() = delete;

    // Uses the one shared, unseeded generator and the current local time.
    static SensorReading next(const Sensor &sensor);
    // Draws from the given source (tests, or a caller that stamps a batch with one time).
    static SensorReading next(const Sensor &sensor, const Random &random, DateTime at);
    static double nextValue(const Sensor &sensor, const Random &random);

    // The shared unseeded generator as a Random.
    static Random sharedRandom();
    // A fresh unseeded generator as a Random.
    static Random freshRandom();
};
