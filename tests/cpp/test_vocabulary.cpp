#include "core/theme/app_palette.h"
#include "data/models/enums_display.h"

#include <gtest/gtest.h>

namespace {

template <typename E, typename F> void forEach(F f)
{
    for (std::size_t i = 0; i < enumCount<E>(); ++i)
        f(static_cast<E>(i));
}

TEST(Vocabulary, warningAndCriticalShareLabelAndColourAcrossReadingAndAlert)
{
    EXPECT_EQ(ReadingStatusX::label(ReadingStatus::warning), QStringLiteral("Atenção"));
    EXPECT_EQ(AlertSeverityX::label(AlertSeverity::warning), QStringLiteral("Atenção"));
    EXPECT_EQ(ReadingStatusX::label(ReadingStatus::critical), QStringLiteral("Crítico"));
    EXPECT_EQ(AlertSeverityX::label(AlertSeverity::critical), QStringLiteral("Crítico"));
    EXPECT_EQ(ReadingStatusX::color(ReadingStatus::warning), AlertSeverityX::color(AlertSeverity::warning));
    EXPECT_EQ(ReadingStatusX::color(ReadingStatus::critical), AlertSeverityX::color(AlertSeverity::critical));
    EXPECT_EQ(ReadingStatusX::color(ReadingStatus::critical).rgba(), AppColors::red);
}

// Every value of every enumeration, exactly as the screens show it; the tables list the values in
// declaration order and must cover them all.
template <typename E, typename Row, std::size_t N> void expectAll(const Row (&rows)[N])
{
    ASSERT_EQ(N, enumCount<E>());
    for (std::size_t i = 0; i < N; ++i)
        ASSERT_EQ(rows[i].value, static_cast<E>(i)) << "row " << i << " is out of order";
}

QString u(const char *text) { return QString::fromUtf8(text); }

TEST(Vocabulary, machineStatusLabelsColoursAndIcons)
{
    const struct { MachineStatus value; const char *label; QRgb color; const char *icon; } rows[] = {
        {MachineStatus::running, "Em operação", AppColors::green, "play_circle_rounded"},
        {MachineStatus::stopped, "Parada", AppColors::grey, "stop_circle_rounded"},
        {MachineStatus::maintenance, "Manutenção", AppColors::amber, "build_circle_rounded"},
    };
    expectAll<MachineStatus>(rows);
    for (const auto &r : rows) {
        EXPECT_EQ(MachineStatusX::label(r.value), u(r.label));
        EXPECT_EQ(MachineStatusX::color(r.value).rgba(), r.color) << r.label;
        EXPECT_EQ(MachineStatusX::icon(r.value), u(r.icon)) << r.label;
    }
}

TEST(Vocabulary, machineTypeLabelsAndIcons)
{
    const struct { MachineType value; const char *label, *icon; } rows[] = {
        {MachineType::motor, "Motor elétrico", "electric_bolt_rounded"},
        {MachineType::compressor, "Compressor", "compress_rounded"},
        {MachineType::pump, "Bomba centrífuga", "water_drop_rounded"},
        {MachineType::conveyor, "Esteira transportadora", "conveyor_belt"},
        {MachineType::turbine, "Turbina", "air_rounded"},
        {MachineType::generator, "Gerador", "bolt_rounded"},
        {MachineType::other, "Outro equipamento", "precision_manufacturing_rounded"},
    };
    expectAll<MachineType>(rows);
    for (const auto &r : rows) {
        EXPECT_EQ(MachineTypeX::label(r.value), u(r.label));
        EXPECT_EQ(MachineTypeX::icon(r.value), u(r.icon)) << r.label;
    }
}

TEST(Vocabulary, sensorTypeLabelsAndIcons)
{
    const struct { SensorType value; const char *label, *icon; } rows[] = {
        {SensorType::vibration, "Vibração", "graphic_eq_rounded"},
        {SensorType::temperature, "Temperatura", "thermostat_rounded"},
        {SensorType::pressure, "Pressão", "speed_rounded"},
        {SensorType::current, "Corrente elétrica", "electric_meter_rounded"},
        {SensorType::humidity, "Umidade", "water_drop_rounded"},
        {SensorType::rpm, "Rotação (RPM)", "autorenew_rounded"},
        {SensorType::level, "Nível", "align_vertical_bottom_rounded"},
    };
    expectAll<SensorType>(rows);
    for (const auto &r : rows) {
        EXPECT_EQ(SensorTypeX::label(r.value), u(r.label));
        EXPECT_EQ(SensorTypeX::icon(r.value), u(r.icon)) << r.label;
    }
}

TEST(Vocabulary, connectionProtocolLabelsDescriptionsAndIcons)
{
    const struct { ConnectionProtocol value; const char *label, *description, *icon; } rows[] = {
        {ConnectionProtocol::wifiMqtt, "Wi-Fi / MQTT", "Sensor publica leituras em um broker MQTT na rede da planta.", "wifi_rounded"},
        {ConnectionProtocol::bluetoothLe, "Bluetooth LE", "Pareamento direto com sensores de curto alcance.", "bluetooth_rounded"},
        {ConnectionProtocol::modbusTcp, "Modbus TCP", "Leitura de registradores via Ethernet/IP industrial.", "lan_rounded"},
        {ConnectionProtocol::modbusRtu, "Modbus RTU (serial)", "Leitura via barramento serial RS-485.", "cable_rounded"},
    };
    expectAll<ConnectionProtocol>(rows);
    for (const auto &r : rows) {
        EXPECT_EQ(ConnectionProtocolX::label(r.value), u(r.label));
        EXPECT_EQ(ConnectionProtocolX::description(r.value), u(r.description)) << r.label;
        EXPECT_EQ(ConnectionProtocolX::icon(r.value), u(r.icon)) << r.label;
    }
}

TEST(Vocabulary, sensorStatusLabelsAndColours)
{
    const struct { SensorStatus value; const char *label; QRgb color; } rows[] = {
        {SensorStatus::connected, "Conectado", AppColors::green},
        {SensorStatus::connecting, "Conectando", AppColors::amber},
        {SensorStatus::disconnected, "Desconectado", AppColors::grey},
        {SensorStatus::error, "Falha de conexão", AppColors::red},
    };
    expectAll<SensorStatus>(rows);
    for (const auto &r : rows) {
        EXPECT_EQ(SensorStatusX::label(r.value), u(r.label));
        EXPECT_EQ(SensorStatusX::color(r.value).rgba(), r.color) << r.label;
    }
}

TEST(Vocabulary, readingStatusAndAlertSeverityLabelsColoursAndIcons)
{
    const struct { ReadingStatus value; const char *label; QRgb color; } readings[] = {
        {ReadingStatus::normal, "Normal", AppColors::green},
        {ReadingStatus::warning, "Atenção", AppColors::amber},
        {ReadingStatus::critical, "Crítico", AppColors::red},
    };
    expectAll<ReadingStatus>(readings);
    for (const auto &r : readings) {
        EXPECT_EQ(ReadingStatusX::label(r.value), u(r.label));
        EXPECT_EQ(ReadingStatusX::color(r.value).rgba(), r.color) << r.label;
    }
    const struct { AlertSeverity value; const char *label; QRgb color; const char *icon; } severities[] = {
        {AlertSeverity::info, "Informativo", AppColors::blue, "info_rounded"},
        {AlertSeverity::warning, "Atenção", AppColors::amber, "warning_rounded"},
        {AlertSeverity::critical, "Crítico", AppColors::red, "error_rounded"},
    };
    expectAll<AlertSeverity>(severities);
    for (const auto &r : severities) {
        EXPECT_EQ(AlertSeverityX::label(r.value), u(r.label));
        EXPECT_EQ(AlertSeverityX::color(r.value).rgba(), r.color) << r.label;
        EXPECT_EQ(AlertSeverityX::icon(r.value), u(r.icon)) << r.label;
    }
}

TEST(Vocabulary, surfaceColourIsTheStatusColourAtOpacity014)
{
    forEach<ReadingStatus>([](ReadingStatus v) {
        const QColor c = ReadingStatusX::color(v);
        const QColor s = ReadingStatusX::surfaceColor(v);
        EXPECT_EQ(s.rgb(), c.rgb());
        EXPECT_NEAR(s.alphaF(), 0.14, 0.003);
    });
}

} // namespace
