#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

// The enumerations of the records, also QML's: Enums.SensorStatus.connected. QML finds a value that
// begins in lower case only under its enumeration's name, and one namespace keeps the values several
// enumerations share (warning, critical) apart. Stored forms use the value names below (EnumNames).
// Declaration order matters: indices are positions, used where values are compared or sorted.
namespace Enums {
Q_NAMESPACE
QML_ELEMENT
enum class MachineStatus { running, stopped, maintenance };
Q_ENUM_NS(MachineStatus)
enum class MachineType { motor, compressor, pump, conveyor, turbine, generator, other };
Q_ENUM_NS(MachineType)
enum class SensorType { vibration, temperature, pressure, current, humidity, rpm, level };
Q_ENUM_NS(SensorType)
enum class ConnectionProtocol { wifiMqtt, bluetoothLe, modbusTcp, modbusRtu };
Q_ENUM_NS(ConnectionProtocol)
enum class SensorStatus { connected, connecting, disconnected, error };
Q_ENUM_NS(SensorStatus)
enum class ReadingStatus { normal, warning, critical };
Q_ENUM_NS(ReadingStatus)
enum class AlertSeverity { info, warning, critical };
Q_ENUM_NS(AlertSeverity)
enum class AuthStatus { unknown, unauthenticated, authenticating, authenticated };
Q_ENUM_NS(AuthStatus)
} // namespace Enums

using Enums::AlertSeverity;
using Enums::AuthStatus;
using Enums::ConnectionProtocol;
using Enums::MachineStatus;
using Enums::MachineType;
using Enums::ReadingStatus;
using Enums::SensorStatus;
using Enums::SensorType;

template <typename E> struct EnumNames;
template <> struct EnumNames<MachineStatus> { static constexpr std::array<std::string_view, 3> names{"running", "stopped", "maintenance"}; };
template <> struct EnumNames<MachineType> { static constexpr std::array<std::string_view, 7> names{"motor", "compressor", "pump", "conveyor", "turbine", "generator", "other"}; };
template <> struct EnumNames<SensorType> { static constexpr std::array<std::string_view, 7> names{"vibration", "temperature", "pressure", "current", "humidity", "rpm", "level"}; };
template <> struct EnumNames<ConnectionProtocol> { static constexpr std::array<std::string_view, 4> names{"wifiMqtt", "bluetoothLe", "modbusTcp", "modbusRtu"}; };
template <> struct EnumNames<SensorStatus> { static constexpr std::array<std::string_view, 4> names{"connected", "connecting", "disconnected", "error"}; };
template <> struct EnumNames<ReadingStatus> { static constexpr std::array<std::string_view, 3> names{"normal", "warning", "critical"}; };
template <> struct EnumNames<AlertSeverity> { static constexpr std::array<std::string_view, 3> names{"info", "warning", "critical"}; };
template <> struct EnumNames<AuthStatus> { static constexpr std::array<std::string_view, 4> names{"unknown", "unauthenticated", "authenticating", "authenticated"}; };

template <typename E> constexpr std::size_t enumCount() { return EnumNames<E>::names.size(); }

// False for a number QML put into an enumeration that has no such value.
template <typename E> constexpr bool isEnumValue(E value)
{
    return static_cast<std::size_t>(value) < enumCount<E>();
}

template <typename E> constexpr std::string_view enumName(E value)
{
    return EnumNames<E>::names[static_cast<std::size_t>(value)];
}

// Exact, case-sensitive lookup by value name.
template <typename E> constexpr std::optional<E> enumFromName(std::string_view name)
{
    for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i)
        if (EnumNames<E>::names[i] == name)
            return static_cast<E>(i);
    return std::nullopt;
}

template <typename E> QString enumQName(E value)
{
    const auto n = enumName(value);
    return QString::fromLatin1(n.data(), qsizetype(n.size()));
}

// A value as QML hands it over: a number, or the enumeration itself. Anything else (a value name,
// undefined, a number outside the enumeration) is nullopt.
template <typename E> std::optional<E> enumFromVariant(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<E>())
        return v.value<E>();
    const int type = v.metaType().id();
    if (type != QMetaType::Int && type != QMetaType::UInt && type != QMetaType::LongLong && type != QMetaType::Double)
        return std::nullopt;
    const double x = v.toDouble();
    if (x != std::floor(x) || x < 0 || x >= double(enumCount<E>()))
        return std::nullopt;
    return static_cast<E>(int(x));
}

struct SensorRange
{
    double min;
    double max;
    double typical;
};

namespace SensorTypeX {
SensorRange defaultRange(SensorType type);
QString unit(SensorType type);
}
