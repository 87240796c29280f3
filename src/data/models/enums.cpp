/*
 * Gives each sensor type its default scale (minimum, maximum and a typical reading inside them)
 * and its unit text.
 */
#include "data/models/enums.h"

namespace SensorTypeX {

SensorRange defaultRange(SensorType type)
{
    switch (type) {
    case SensorType::vibration: return {0.0, 12.0, 3.2};
    case SensorType::temperature: return {10.0, 110.0, 58.0};
    case SensorType::pressure: return {0.0, 16.0, 6.5};
    case SensorType::current: return {0.0, 120.0, 42.0};
    case SensorType::humidity: return {0.0, 100.0, 45.0};
    case SensorType::rpm: return {0.0, 3600.0, 1780.0};
    case SensorType::level: return {0.0, 100.0, 68.0};
    }
    // Reached only for a number outside the enumeration: an all-zero range, and below an empty
    // unit.
    return {0.0, 0.0, 0.0};
}

QString unit(SensorType type)
{
    switch (type) {
    case SensorType::vibration: return QStringLiteral("mm/s");
    case SensorType::temperature: return QStringLiteral("°C");
    case SensorType::pressure: return QStringLiteral("bar");
    case SensorType::current: return QStringLiteral("A");
    case SensorType::humidity: return QStringLiteral("%");
    case SensorType::rpm: return QStringLiteral("RPM");
    case SensorType::level: return QStringLiteral("%");
    }
    return {};
}

} // namespace SensorTypeX
