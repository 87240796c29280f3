#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string_view>

// Declaration order matters: indices are positions, used where values are compared or sorted.
enum class MachineStatus { running, stopped, maintenance };
enum class MachineType { motor, compressor, pump, conveyor, turbine, generator, other };
enum class SensorType { vibration, temperature, pressure, current, humidity, rpm, level };
enum class ConnectionProtocol { wifiMqtt, bluetoothLe, modbusTcp, modbusRtu };
enum class SensorStatus { connected, connecting, disconnected, error };
enum class ReadingStatus { normal, warning, critical };
enum class AlertSeverity { info, warning, critical };
enum class AuthStatus { unknown, unauthenticated, authenticating, authenticated };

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
