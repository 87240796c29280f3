/*
 * Maps each enumeration value to its Portuguese on-screen label, a Material icon name with style
 * suffix, and a colour from AppColors. Each function switches over every value of its enumeration
 * and falls through to a default-constructed result, an empty QString or an invalid QColor, only
 * for a number that is no value of it. The same palette entries are reused across enumerations, so
 * states with like meaning look alike on every screen: green for running, connected and normal,
 * amber for maintenance, connecting and warning, red for error and critical.
 */
#include "data/models/enums_display.h"

#include "core/theme/app_palette.h"

namespace {
// fromRgba keeps the alpha byte of the palette value rather than forcing it opaque.
QColor c(QRgb v) { return QColor::fromRgba(v); }
// The labels are UTF-16 literals, so their accented characters need no narrow-text decoding.
QString s(const char16_t *text) { return QString::fromUtf16(text); }
} // namespace

QString MachineStatusX::label(MachineStatus v)
{
    switch (v) {
    case MachineStatus::running: return s(u"Em operação");
    case MachineStatus::stopped: return s(u"Parada");
    case MachineStatus::maintenance: return s(u"Manutenção");
    }
    // Reached only for a number outside the enumeration; the screen gets empty text.
    return {};
}

QColor MachineStatusX::color(MachineStatus v)
{
    switch (v) {
    case MachineStatus::running: return c(AppColors::green);
    // Grey is shared with a disconnected sensor.
    case MachineStatus::stopped: return c(AppColors::grey);
    case MachineStatus::maintenance: return c(AppColors::amber);
    }
    // A default QColor is invalid, which is what an unknown value yields here.
    return {};
}

QString MachineStatusX::icon(MachineStatus v)
{
    switch (v) {
    case MachineStatus::running: return QStringLiteral("play_circle_rounded");
    case MachineStatus::stopped: return QStringLiteral("stop_circle_rounded");
    case MachineStatus::maintenance: return QStringLiteral("build_circle_rounded");
    }
    return {};
}

QString MachineTypeX::label(MachineType v)
{
    switch (v) {
    case MachineType::motor: return s(u"Motor elétrico");
    case MachineType::compressor: return s(u"Compressor");
    case MachineType::pump: return s(u"Bomba centrífuga");
    case MachineType::conveyor: return s(u"Esteira transportadora");
    case MachineType::turbine: return s(u"Turbina");
    case MachineType::generator: return s(u"Gerador");
    case MachineType::other: return s(u"Outro equipamento");
    }
    return {};
}

QString MachineTypeX::icon(MachineType v)
{
    switch (v) {
    case MachineType::motor: return QStringLiteral("electric_bolt_rounded");
    case MachineType::compressor: return QStringLiteral("compress_rounded");
    case MachineType::pump: return QStringLiteral("water_drop_rounded");
    // This name has no "_rounded" suffix, unlike every other icon here.
    case MachineType::conveyor: return QStringLiteral("conveyor_belt"); // only Material Symbols has it
    case MachineType::turbine: return QStringLiteral("air_rounded");
    case MachineType::generator: return QStringLiteral("bolt_rounded");
    case MachineType::other: return QStringLiteral("precision_manufacturing_rounded");
    }
    return {};
}

QString SensorTypeX::label(SensorType v)
{
    switch (v) {
    case SensorType::vibration: return s(u"Vibração");
    case SensorType::temperature: return s(u"Temperatura");
    case SensorType::pressure: return s(u"Pressão");
    case SensorType::current: return s(u"Corrente elétrica");
    case SensorType::humidity: return s(u"Umidade");
    case SensorType::rpm: return s(u"Rotação (RPM)");
    case SensorType::level: return s(u"Nível");
    }
    return {};
}

QString SensorTypeX::icon(SensorType v)
{
    switch (v) {
    case SensorType::vibration: return QStringLiteral("graphic_eq_rounded");
    case SensorType::temperature: return QStringLiteral("thermostat_rounded");
    case SensorType::pressure: return QStringLiteral("speed_rounded");
    case SensorType::current: return QStringLiteral("electric_meter_rounded");
    // The same icon as MachineType::pump.
    case SensorType::humidity: return QStringLiteral("water_drop_rounded");
    case SensorType::rpm: return QStringLiteral("autorenew_rounded");
    case SensorType::level: return QStringLiteral("align_vertical_bottom_rounded");
    }
    return {};
}

QString ConnectionProtocolX::label(ConnectionProtocol v)
{
    switch (v) {
    case ConnectionProtocol::wifiMqtt: return s(u"Wi-Fi / MQTT");
    case ConnectionProtocol::bluetoothLe: return s(u"Bluetooth LE");
    case ConnectionProtocol::modbusTcp: return s(u"Modbus TCP");
    case ConnectionProtocol::modbusRtu: return s(u"Modbus RTU (serial)");
    }
    return {};
}

QString ConnectionProtocolX::description(ConnectionProtocol v)
{
    switch (v) {
    case ConnectionProtocol::wifiMqtt: return s(u"Sensor publica leituras em um broker MQTT na rede da planta.");
    case ConnectionProtocol::bluetoothLe: return s(u"Pareamento direto com sensores de curto alcance.");
    case ConnectionProtocol::modbusTcp: return s(u"Leitura de registradores via Ethernet/IP industrial.");
    case ConnectionProtocol::modbusRtu: return s(u"Leitura via barramento serial RS-485.");
    }
    return {};
}

QString ConnectionProtocolX::icon(ConnectionProtocol v)
{
    switch (v) {
    case ConnectionProtocol::wifiMqtt: return QStringLiteral("wifi_rounded");
    case ConnectionProtocol::bluetoothLe: return QStringLiteral("bluetooth_rounded");
    case ConnectionProtocol::modbusTcp: return QStringLiteral("lan_rounded");
    case ConnectionProtocol::modbusRtu: return QStringLiteral("cable_rounded");
    }
    return {};
}

QString SensorStatusX::label(SensorStatus v)
{
    switch (v) {
    case SensorStatus::connected: return s(u"Conectado");
    case SensorStatus::connecting: return s(u"Conectando");
    case SensorStatus::disconnected: return s(u"Desconectado");
    // The error state reads as a connection failure, matching the red of critical readings below.
    case SensorStatus::error: return s(u"Falha de conexão");
    }
    return {};
}

QColor SensorStatusX::color(SensorStatus v)
{
    switch (v) {
    case SensorStatus::connected: return c(AppColors::green);
    case SensorStatus::connecting: return c(AppColors::amber);
    case SensorStatus::disconnected: return c(AppColors::grey);
    case SensorStatus::error: return c(AppColors::red);
    }
    return {};
}

QString ReadingStatusX::label(ReadingStatus v)
{
    switch (v) {
    case ReadingStatus::normal: return s(u"Normal");
    // The same label as AlertSeverity::warning, and "Crítico" is shared with
    // AlertSeverity::critical too.
    case ReadingStatus::warning: return s(u"Atenção");
    case ReadingStatus::critical: return s(u"Crítico");
    }
    return {};
}

QColor ReadingStatusX::color(ReadingStatus v)
{
    switch (v) {
    case ReadingStatus::normal: return c(AppColors::green);
    case ReadingStatus::warning: return c(AppColors::amber);
    case ReadingStatus::critical: return c(AppColors::red);
    }
    return {};
}

QColor ReadingStatusX::surfaceColor(ReadingStatus v)
{
    // Follows color(v), so changing a status colour also changes its surface.
    return AppColors::withOpacity(color(v).rgba(), 0.14);
}

QString AlertSeverityX::label(AlertSeverity v)
{
    switch (v) {
    case AlertSeverity::info: return s(u"Informativo");
    case AlertSeverity::warning: return s(u"Atenção");
    case AlertSeverity::critical: return s(u"Crítico");
    }
    return {};
}

QColor AlertSeverityX::color(AlertSeverity v)
{
    switch (v) {
    // Blue is used only by info among these functions.
    case AlertSeverity::info: return c(AppColors::blue);
    case AlertSeverity::warning: return c(AppColors::amber);
    case AlertSeverity::critical: return c(AppColors::red);
    }
    return {};
}

QString AlertSeverityX::icon(AlertSeverity v)
{
    switch (v) {
    case AlertSeverity::info: return QStringLiteral("info_rounded");
    case AlertSeverity::warning: return QStringLiteral("warning_rounded");
    case AlertSeverity::critical: return QStringLiteral("error_rounded");
    }
    return {};
}
