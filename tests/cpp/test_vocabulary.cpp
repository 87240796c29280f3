/*
 * Tests the display vocabulary of the enumerations: labels, colours, icons and descriptions are
 * checked against fixed tables, and reading status and alert severity must agree on the levels
 * they share. Each table test first has expectAll confirm that the table lists every value in
 * declaration order, then compares the helper functions row by row. The later tests check the
 * QML-facing side. expectQmlNamesAreStoredNames checks each registered meta-enum. expectEntries
 * reads each list property of a fresh VocabularyBridge and calls its label lookup by name through
 * the meta-object. All helpers build values by casting indices 0 to enumCount<E>() - 1, so they
 * assume each enumeration runs from zero without gaps.
 */
#include "core/theme/app_palette.h"
#include "data/models/enums_display.h"
#include "qml_bridge/vocabulary_singleton.h"

#include <QMetaEnum>
#include <gtest/gtest.h>

namespace {

// Calls f once per value, in index order, by casting 0 up to enumCount<E>() - 1 to E; for the
// three-valued ReadingStatus that is three calls, with 0, 1 and 2.
template <typename E, typename F> void forEach(F f)
{
    for (std::size_t i = 0; i < enumCount<E>(); ++i)
        f(static_cast<E>(i));
}

TEST(Vocabulary, warningAndCriticalShareLabelAndColourAcrossReadingAndAlert)
{
    // The two enumerations are separate types, so the same word for the same level is checked on
    // both sides.
    EXPECT_EQ(ReadingStatusX::label(ReadingStatus::warning), QStringLiteral("Atenção"));
    EXPECT_EQ(AlertSeverityX::label(AlertSeverity::warning), QStringLiteral("Atenção"));
    EXPECT_EQ(ReadingStatusX::label(ReadingStatus::critical), QStringLiteral("Crítico"));
    EXPECT_EQ(AlertSeverityX::label(AlertSeverity::critical), QStringLiteral("Crítico"));
    // Whole QColor objects are compared here, so the alpha must match as well as the RGB.
    EXPECT_EQ(ReadingStatusX::color(ReadingStatus::warning), AlertSeverityX::color(AlertSeverity::warning));
    EXPECT_EQ(ReadingStatusX::color(ReadingStatus::critical), AlertSeverityX::color(AlertSeverity::critical));
    // AppColors constants are QRgb values, so the colour is turned into rgba() before the
    // comparison.
    EXPECT_EQ(ReadingStatusX::color(ReadingStatus::critical).rgba(), AppColors::red);
}

// Every value of every enumeration, exactly as the screens show it; the tables list the values in
// declaration order and must cover them all.
template <typename E, typename Row, std::size_t N> void expectAll(const Row (&rows)[N])
{
    // An ASSERT inside a void helper returns only from the helper, so a short table is reported
    // here and the calling test still goes on to compare the rows it has.
    ASSERT_EQ(N, enumCount<E>());
    for (std::size_t i = 0; i < N; ++i)
        ASSERT_EQ(rows[i].value, static_cast<E>(i)) << "row " << i << " is out of order";
}

// Decodes the tables' accented literals as UTF-8, so that "Manutenção" compares equal to the
// QString the helpers return.
QString u(const char *text) { return QString::fromUtf8(text); }

TEST(Vocabulary, machineStatusLabelsColoursAndIcons)
{
    // A local anonymous row type; only its value field is seen by expectAll, and the other fields
    // are the expected outputs for that value.
    const struct { MachineStatus value; const char *label; QRgb color; const char *icon; } rows[] = {
        {MachineStatus::running, "Em operação", AppColors::green, "play_circle_rounded"},
        {MachineStatus::stopped, "Parada", AppColors::grey, "stop_circle_rounded"},
        {MachineStatus::maintenance, "Manutenção", AppColors::amber, "build_circle_rounded"},
    };
    expectAll<MachineStatus>(rows);
    for (const auto &r : rows) {
        EXPECT_EQ(MachineStatusX::label(r.value), u(r.label));
        // Streaming the label after the check names the failing row in the gtest message.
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
        // Only ConnectionProtocol has a description getter; the bridge test below expects the
        // descriptions of the other enumerations to be empty.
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
    // Severity adds info, which has no reading counterpart; the shared levels warning and critical
    // must repeat the reading rows' label and colour.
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

// The surface colour is the status colour with the same RGB and only its alpha lowered.
TEST(Vocabulary, surfaceColourIsTheStatusColourAtOpacity014)
{
    forEach<ReadingStatus>([](ReadingStatus v) {
        const QColor c = ReadingStatusX::color(v);
        const QColor s = ReadingStatusX::surfaceColor(v);
        EXPECT_EQ(s.rgb(), c.rgb());
        // The 0.003 tolerance covers 8-bit alpha rounding: 0.14 × 255 = 35.7, and both 35/255 ≈
        // 0.1373 and 36/255 ≈ 0.1412 fall within it.
        EXPECT_NEAR(s.alphaF(), 0.14, 0.003);
    });
}

// QML sees each enumeration under its own name, with the value names the stored forms use, in
// declaration order.
template <typename E> void expectQmlNamesAreStoredNames()
{
    // fromType needs E to be registered with the meta-object system, and scope() is the enclosing
    // namespace or class, which must be Enums for QML to see the names as Enums.X.
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    SCOPED_TRACE(meta.enumName());
    EXPECT_STREQ(meta.scope(), "Enums");
    // A count mismatch stops only this helper, so the remaining enumerations in the calling test
    // are still checked.
    ASSERT_EQ(std::size_t(meta.keyCount()), enumCount<E>());
    for (std::size_t i = 0; i < enumCount<E>(); ++i) {
        EXPECT_EQ(meta.value(int(i)), int(i));
        // The QML key must equal the stored name, so QML and stored data spell each value the same
        // way.
        EXPECT_EQ(std::string_view(meta.key(int(i))), enumName(static_cast<E>(i)));
    }
}

TEST(Vocabulary, everyEnumerationReachesQmlWithItsStoredNames)
{
    expectQmlNamesAreStoredNames<MachineStatus>();
    expectQmlNamesAreStoredNames<MachineType>();
    expectQmlNamesAreStoredNames<SensorType>();
    expectQmlNamesAreStoredNames<ConnectionProtocol>();
    expectQmlNamesAreStoredNames<SensorStatus>();
    expectQmlNamesAreStoredNames<ReadingStatus>();
    expectQmlNamesAreStoredNames<AlertSeverity>();
    // AuthStatus is checked only for its QML names; it has no table or bridge entry list in these
    // tests.
    expectQmlNamesAreStoredNames<AuthStatus>();
}

// What the QML singleton hands out for each value: an entry in declaration order with the getters
// its enumeration has, and the same label through the lookup, which takes values, not names.
struct Has
{
    // Expected shape of an entry: whether it has an icon, an opaque colour, a description and a
    // surface colour with any alpha above zero.
    bool icon, color, description, surface;
};

// list names a bridge property that holds one VocabularyEntry per value, and labelLookup names an
// invokable that takes a QVariant and returns the label; label is the plain helper the entries
// must agree with.
template <typename E>
void expectEntries(const char *list, const char *labelLookup, QString (*label)(E), Has has)
{
    SCOPED_TRACE(list);
    VocabularyBridge vocabulary;
    // The property is read by name, so a misspelled name gives an empty list and the size
    // assertion fails.
    const QVariantList entries = vocabulary.property(list).toList();
    ASSERT_EQ(std::size_t(entries.size()), enumCount<E>());
    const auto lookup = [&](const QVariant &v) {
        QString out;
        // invokeMethod returns false when no invokable has that name and a QVariant parameter; out
        // then stays empty, so the label comparisons fail as well.
        EXPECT_TRUE(QMetaObject::invokeMethod(&vocabulary, labelLookup, Q_RETURN_ARG(QString, out), Q_ARG(QVariant, v)));
        return out;
    };
    for (std::size_t i = 0; i < enumCount<E>(); ++i) {
        const E value = static_cast<E>(i);
        const VocabularyEntry e = entries.at(qsizetype(i)).value<VocabularyEntry>();
        SCOPED_TRACE(std::string(enumName(value)));
        EXPECT_EQ(e.value, int(i));
        EXPECT_EQ(e.name, enumQName(value));
        EXPECT_EQ(e.label, label(value));
        EXPECT_FALSE(e.label.isEmpty());
        EXPECT_EQ(!e.icon.isEmpty(), has.icon);
        // An entry without a colour is expected to hold a colour that is not fully opaque.
        EXPECT_EQ(e.color.alpha() == 255, has.color);
        EXPECT_EQ(!e.description.isEmpty(), has.description);
        EXPECT_EQ(e.surfaceColor.alpha() > 0, has.surface);
        // The lookup must accept the enum itself, a plain int and a double of the same number.
        EXPECT_EQ(lookup(QVariant::fromValue(value)), e.label);
        EXPECT_EQ(lookup(QVariant(int(i))), e.label);      // how QML passes Enums.X.value
        EXPECT_EQ(lookup(QVariant(double(i))), e.label);
        EXPECT_EQ(lookup(QVariant(e.name)), QString());   // a name is no value
    }
    // One past the last value, a negative value, a non-integral double and a null variant all fall
    // outside the values and must give an empty label.
    EXPECT_EQ(lookup(QVariant(int(enumCount<E>()))), QString());
    EXPECT_EQ(lookup(QVariant(-1)), QString());
    EXPECT_EQ(lookup(QVariant(0.5)), QString());
    EXPECT_EQ(lookup(QVariant()), QString());
}

TEST(Vocabulary, qmlEntriesCoverEveryValueOfEveryEnumeration)
{
    // The Has fields are icon, color, description and surface in that order; for example, machine
    // statuses carry an icon and a colour, but no description and no surface colour.
    expectEntries<MachineStatus>("machineStatuses", "machineStatusLabel", MachineStatusX::label, {true, true, false, false});
    expectEntries<MachineType>("machineTypes", "machineTypeLabel", MachineTypeX::label, {true, false, false, false});
    expectEntries<SensorType>("sensorTypes", "sensorTypeLabel", SensorTypeX::label, {true, false, false, false});
    expectEntries<ConnectionProtocol>("connectionProtocols", "protocolLabel", ConnectionProtocolX::label,
                                      {true, false, true, false});
    expectEntries<SensorStatus>("sensorStatuses", "sensorStatusLabel", SensorStatusX::label, {false, true, false, false});
    expectEntries<ReadingStatus>("readingStatuses", "readingStatusLabel", ReadingStatusX::label, {false, true, false, true});
    expectEntries<AlertSeverity>("alertSeverities", "alertSeverityLabel", AlertSeverityX::label, {true, true, false, false});
}

// Colours and icons through the lookups are the entry's, and an unknown value is transparent.
TEST(Vocabulary, qmlLookupsGiveTheEntrysColourAndIcon)
{
    // The colour, icon, description and unit lookups accept either an enum QVariant or a plain
    // int, which converts to a QVariant.
    VocabularyBridge v;
    const auto value = [](auto e) { return QVariant::fromValue(e); };
    EXPECT_EQ(v.machineStatusColor(value(MachineStatus::maintenance)).rgba(), AppColors::amber);
    EXPECT_EQ(v.machineStatusIcon(int(MachineStatus::stopped)), QStringLiteral("stop_circle_rounded"));
    EXPECT_EQ(v.sensorStatusColor(int(SensorStatus::error)).rgba(), AppColors::red);
    EXPECT_EQ(v.readingStatusSurfaceColor(int(ReadingStatus::warning)), ReadingStatusX::surfaceColor(ReadingStatus::warning));
    EXPECT_EQ(v.alertSeverityIcon(value(AlertSeverity::info)), QStringLiteral("info_rounded"));
    EXPECT_EQ(v.protocolDescription(int(ConnectionProtocol::modbusRtu)), ConnectionProtocolX::description(ConnectionProtocol::modbusRtu));
    // The unit lookup is checked only here, with the temperature unit.
    EXPECT_EQ(v.sensorTypeUnit(int(SensorType::temperature)), QStringLiteral("°C"));
    EXPECT_EQ(v.machineTypeIcon(int(MachineType::conveyor)), QStringLiteral("conveyor_belt"));
    // A value name passed as a string is not a value, so the colour lookup falls back to
    // transparent, just as the label lookup returns an empty string.
    EXPECT_EQ(v.readingStatusColor(QStringLiteral("critical")), QColor(Qt::transparent));
    EXPECT_EQ(v.alertSeverityColor(7), QColor(Qt::transparent));
}

} // namespace
