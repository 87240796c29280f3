/*
 * Produces simulated sensor values that random-walk around the type's typical value. Each value
 * starts from the sensor's last history value, or the typical value when the history is empty.
 * Both next overloads end in nextValue, drawing from one shared generator or from a source the
 * caller passes in.
 */
#include "data/services/reading_simulator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace {

ReadingSimulator::Random unseededRandom()
{
    // The engine sits behind a shared_ptr, so every copy of the returned function draws from one
    // sequence.
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

} // namespace

ReadingSimulator::Random ReadingSimulator::sharedRandom()
{
    // Built once on first call; every caller gets a copy that shares the same engine.
    static const Random shared = unseededRandom();
    return shared;
}

ReadingSimulator::Random ReadingSimulator::freshRandom()
{
    return unseededRandom();
}

SensorReading ReadingSimulator::next(const Sensor &sensor)
{
    return next(sensor, sharedRandom(), DateTime::now());
}

SensorReading ReadingSimulator::next(const Sensor &sensor, const Random &random, DateTime at)
{
    return SensorReading{at, nextValue(sensor, random)};
}

double ReadingSimulator::nextValue(const Sensor &sensor, const Random &random)
{
    const SensorRange range = SensorTypeX::defaultRange(sensor.type);
    // The 0.001 floor keeps noise and spikes nonzero when a type's min equals its max.
    const double span = std::max(std::abs(range.max - range.min), 0.001);
    const double last = sensor.history.isEmpty() ? range.typical : sensor.history.constLast().v;

    // Draw order matters for reproducible runs: u, s, then sign and m only for a spike.
    const double u = random();
    double spike = 0.0;
    const double s = random();
    // About one reading in 29 gets a spike of 12% to 30% of span, e.g. 12 to 30 for a span of 100.
    if (s < 0.035) {
        const double sign = random() < 0.5 ? -1.0 : 1.0;
        const double m = random();
        spike = sign * span * (0.12 + 0.18 * m);
    }
    // Example: typical 50, last 60, u 0.5, no spike: 60 + 0 + (50 - 60) * 0.06 = 59.4.
    const double value = last + (2.0 * u - 1.0) * span * 0.035 + (range.typical - last) * 0.06 + spike;
    // Lets values overshoot by 40% of span on each side, e.g. range 0..100 clamps to -40..140.
    return std::clamp(value, range.min - 0.4 * span, range.max + 0.4 * span);
}
