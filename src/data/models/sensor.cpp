/*
 * Produces changed copies of a Sensor and derives values from its reading history. copyWith
 * overlays every set field of SensorChanges. withNewReading appends one reading to a copy's
 * history, capped at maxHistory. readingStatus grades the newest value against the two thresholds.
 */
#include "data/models/sensor.h"

#include "data/models/record_codec.h"

#include <cmath>

Sensor Sensor::copyWith(const SensorChanges &c) const
{
    Sensor s = *this;
    if (c.name) s.name = *c.name;
    if (c.type) s.type = *c.type;
    if (c.protocol) s.protocol = *c.protocol;
    if (c.host) s.host = *c.host;
    if (c.port) s.port = c.port;
    // This runs after the port overlay, so clearPort wins when both are given. A nullopt port
    // already means "keep", so it cannot also mean "empty".
    if (c.clearPort) s.port.reset();
    if (c.topicOrAddress) s.topicOrAddress = *c.topicOrAddress;
    if (c.samplingIntervalSeconds) s.samplingIntervalSeconds = *c.samplingIntervalSeconds;
    if (c.thresholdMin) s.thresholdMin = *c.thresholdMin;
    if (c.thresholdMax) s.thresholdMax = *c.thresholdMax;
    if (c.status) s.status = *c.status;
    if (c.history) s.history = *c.history;
    return s;
}

QString Sensor::unit() const
{
    return SensorTypeX::unit(type);
}

std::optional<double> Sensor::lastValue() const
{
    if (history.isEmpty())
        return std::nullopt;
    // history.lastValue() yields a plain double, so emptiness is checked first to answer nullopt
    // instead.
    return history.lastValue();
}

std::optional<DateTime> Sensor::lastReadAt() const
{
    if (history.isEmpty())
        return std::nullopt;
    return history.last().t;
}

Sensor Sensor::withNewReading(const SensorReading &reading) const
{
    Sensor s = *this;
    s.history = history.withAppended(reading, maxHistory);
    return s;
}

ReadingStatus Sensor::readingStatus() const
{
    // Only a live link says anything about the machine: other states never warn.
    if (history.isEmpty() || status != SensorStatus::connected)
        return ReadingStatus::normal;
    const double v = history.lastValue();
    const double min = thresholdMin;
    const double max = thresholdMax;
    // Only values strictly outside [min, max] are critical; a value equal to a threshold falls in
    // the warning band.
    if (v < min || v > max)
        return ReadingStatus::critical;
    // The band is a tenth of the range. Example: min 10, max 50 gives band 4, so 12 warns, 30 is
    // normal and 55 is critical.
    const double band = std::abs(max - min) * 0.1;
    if (v < min + band || v > max - band)
        return ReadingStatus::warning;
    return ReadingStatus::normal;
}

template struct RecordCodec<Sensor>;
