/*
 * Tests the stored JSON text of machines, sensors, alerts and users, plus the parsing and writing
 * of dates, decoding errors and defaults, sensor reading status, history capping, field
 * comparison, copyWith and user initials. Records built in code are encoded with RecordText and
 * compared with golden files byte for byte, and each golden text is decoded and written again. Bad
 * inputs are made from valid golden text by swapping or dropping one key with the JsonObjectText
 * helpers. Decoding failures are expected as FormatException, and most messages must name the key
 * or the bad text.
 */
#include "data/models/alert.h"
#include "data/models/app_user.h"
#include "data/models/format_exception.h"
#include "data/models/machine.h"
#include "data/models/record_text.h"
#include "data/models/sensor.h"
#include "json_object_text.h"

#include <QFile>
#include <ctime>
#include "zone_switch.h"

#include <gtest/gtest.h>

namespace {

using namespace JsonObjectText;

// The text is wrapped as a JsonValue and decoded into one record of type T. A wrong key, type or
// value comes back as a thrown FormatException, which the tests catch.
template <typename T> T fromText(const std::string &text)
{
    return RecordText::decodeOne<T>(JsonValue(QByteArray::fromStdString(text)));
}

template <typename T> std::string toText(const T &record)
{
    return RecordText::encodeOne(record);
}

// Surrounding whitespace is trimmed, so a trailing newline in a golden file does not break the
// byte comparison. A missing file throws with its name, so the test fails rather than comparing
// against empty text.
std::string golden(const char *name)
{
    QFile file(QStringLiteral(KORVANTA_TEST_DATA_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing golden file ") + name);
    return file.readAll().trimmed().toStdString();
}

// Any text that does not parse throws, so a typo in a fixture date stops the test at construction.
DateTime at(const char *text)
{
    return DateTime::parse(QString::fromUtf8(text));
}

// The last time has six fraction digits, so machine.json covers the microsecond form of the
// writer. The empty string covers an empty text field.
Machine goldenMachine()
{
    return Machine{"mac_m1", "Compressor de Ar 01", "CMP-01", MachineType::compressor, "Utilidades",
                   MachineStatus::maintenance, at("2023-11-02T08:30:00"), "", at("2024-03-05T14:07:09.120045")};
}

// Port 502 and two history readings are set here. The 3 and 3.25 values show how whole and
// fractional reals are written.
Sensor goldenSensor()
{
    Sensor s;
    s.id = "sen_s1";
    s.machineId = "mac_m1";
    s.name = QString::fromUtf8("Vibração do motor");
    s.type = SensorType::vibration;
    s.protocol = ConnectionProtocol::modbusTcp;
    s.host = "10.0.12.31";
    s.port = 502;
    s.topicOrAddress = "holding-register:40012";
    s.samplingIntervalSeconds = 20;
    s.thresholdMin = 0;
    s.thresholdMax = 12;
    s.status = SensorStatus::connected;
    s.history = {{at("2024-03-05T14:07:00"), 3}, {at("2024-03-05T14:07:20"), 3.25}};
    s.createdAt = at("2024-03-05T14:07:09.120");
    return s;
}

// The port and sampling interval are left unset and the history is left empty. These cover the
// null port and default keys in sensor_without_port.json. ".12" reads as 120 milliseconds and is
// written back as ".120".
Sensor goldenSensorWithoutPort()
{
    Sensor s;
    s.id = "sen_s5";
    s.machineId = "mac_m3";
    s.name = QString::fromUtf8("Pressão de saída");
    s.type = SensorType::pressure;
    s.protocol = ConnectionProtocol::modbusRtu;
    s.host = "COM3";
    s.topicOrAddress = QString::fromUtf8("endereço 07");
    s.thresholdMin = -1.5;
    s.thresholdMax = 16;
    s.status = SensorStatus::error;
    s.createdAt = at("2024-03-05T14:07:09.12");
    return s;
}

// A resolved alert with a resolution time. The message holds non-ASCII text (an en dash), which
// the encoder must write the same way as the golden file.
MachineAlert goldenAlert()
{
    return MachineAlert{"alr_a2", "mac_m2", "sen_s4", AlertSeverity::critical,
                        "Pico de temperatura detectado",
                        QString::fromUtf8("Valor atual: 9.4 mm/s (faixa esperada: 0–8 mm/s)."),
                        at("2024-03-04T11:07:09.120"), true, at("2024-03-04T12:07:09")};
}

// An open alert with no resolution time. The quoted "A" checks how the encoder escapes double
// quotes.
MachineAlert goldenOpenAlert()
{
    return MachineAlert{"alr_a1", "mac_m3", "sen_s6", AlertSeverity::warning,
                        QString::fromUtf8("Vibração acima do padrão"), "O mancal \"A\" vibra.",
                        at("2024-03-05T08:07:09.120"), false, std::nullopt};
}

// Empty company and no photo. The password hash is kept as an opaque string copied into the text.
AppUser goldenUser()
{
    return AppUser{"user_u1", "Operador Demo", "demo@korvanta.app", "",
                   "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8", std::nullopt,
                   at("2024-01-01T00:00:00")};
}

// The creation time is one microsecond past midnight, so the writer must switch from three to six
// fraction digits.
AppUser goldenUserWithPhoto()
{
    return AppUser{"user_u2", "Ana Souza", "ana@exemplo.com.br", QString::fromUtf8("Fábrica Sul"), "",
                   QStringLiteral("iVBORw0KGgo="), at("2024-01-01T00:00:00.000001")};
}

struct GoldenCase
{
    const char *file;
    std::function<std::string()> encode;                         // the record built in code
    std::function<std::string(const std::string &)> roundTrip;   // read the golden text back and write it again
};

// Decoding then encoding must give back the same text. Otherwise a field was lost, or written in
// another form, on the way through.
template <typename T> std::function<std::string(const std::string &)> roundTrip()
{
    return [](const std::string &text) { return toText(fromText<T>(text)); };
}

class GoldenJson : public testing::TestWithParam<GoldenCase> {};

// Each golden file is checked both ways: the record built in code must encode to it, and the file
// itself must survive a round trip.
TEST_P(GoldenJson, EncodesByteForByteAndReadsBack)
{
    const GoldenCase &c = GetParam();
    const std::string expected = golden(c.file);
    EXPECT_EQ(c.encode(), expected);
    EXPECT_EQ(c.roundTrip(expected), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Records, GoldenJson,
    testing::Values(GoldenCase{"machine.json", [] { return toText(goldenMachine()); }, roundTrip<Machine>()},
                    GoldenCase{"sensor.json", [] { return toText(goldenSensor()); }, roundTrip<Sensor>()},
                    GoldenCase{"sensor_without_port.json", [] { return toText(goldenSensorWithoutPort()); },
                               roundTrip<Sensor>()},
                    GoldenCase{"alert.json", [] { return toText(goldenAlert()); }, roundTrip<MachineAlert>()},
                    GoldenCase{"alert_open.json", [] { return toText(goldenOpenAlert()); }, roundTrip<MachineAlert>()},
                    GoldenCase{"app_user.json", [] { return toText(goldenUser()); }, roundTrip<AppUser>()},
                    GoldenCase{"app_user_with_photo.json", [] { return toText(goldenUserWithPhoto()); },
                               roundTrip<AppUser>()}),
    [](const testing::TestParamInfo<GoldenCase> &info) {
        // Each test is named after its file up to the first dot, so "sensor_without_port.json"
        // runs as "sensor_without_port".
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

// Whole milliseconds are written with three digits and finer times with six. Zoned input is
// converted to UTC with a "Z": "14:07:09+02:00" becomes "12:07:09Z", ".5-0130" adds 1h30 to give
// "15:37:09.500Z", and "00:30+01" falls on the previous day at "23:30Z". A comma separator and the
// compact form are also accepted.
TEST(DateTimeText, ParsesIsoFormsAndWritesTheStoredForm)
{
    const std::pair<const char *, const char *> cases[] = {
        {"2024-03-05T14:07:09.120", "2024-03-05T14:07:09.120"},
        {"2024-03-05T14:07:09.120045", "2024-03-05T14:07:09.120045"},
        {"2024-03-05T14:07:09.000001", "2024-03-05T14:07:09.000001"},
        {"2024-03-05T14:07:09", "2024-03-05T14:07:09.000"},
        {"2024-03-05 14:07:09.5", "2024-03-05T14:07:09.500"},
        {"2024-03-05T14:07:09,25", "2024-03-05T14:07:09.250"},
        {"2024-03-05T14:07", "2024-03-05T14:07:00.000"},
        {"2024-03-05", "2024-03-05T00:00:00.000"},
        {"20240305T140709", "2024-03-05T14:07:09.000"},
        {"2024-03-05T14:07:09.1234567", "2024-03-05T14:07:09.123456"},   // beyond microseconds: dropped
        {"2024-03-05T14:07:09.120Z", "2024-03-05T14:07:09.120Z"},
        {"2024-03-05T14:07:09+02:00", "2024-03-05T12:07:09.000Z"},
        {"2024-03-05T14:07:09.5-0130", "2024-03-05T15:37:09.500Z"},
        {"2024-03-05T00:30:00+01", "2024-03-04T23:30:00.000Z"},
    };
    for (const auto &[input, output] : cases)
        EXPECT_EQ(DateTime::parse(QString::fromLatin1(input)).toIso8601().toStdString(), output) << input;
}

// Text without a zone is local time, so it must match a QDateTime built in Qt::LocalTime. Adding 7
// microseconds forces the six-digit form, with no "Z".
TEST(DateTimeText, ZoneLessTextIsLocalTime)
{
    const DateTime local = DateTime::parse("2024-07-01T12:00:00");
    EXPECT_FALSE(local.isUtc());
    const QDateTime expected(QDate(2024, 7, 1), QTime(12, 0), Qt::LocalTime);
    EXPECT_EQ(local.msecsSinceEpoch(), expected.toMSecsSinceEpoch());
    EXPECT_EQ(DateTime::fromMicros(local.microsSinceEpoch() + 7).toIso8601(), "2024-07-01T12:00:00.000007");
}

TEST(DateTimeText, LocalTextAcrossDaylightSavingChanges)
{
    // The expected offsets below, +2 hours in July and +1 in January, hold only with Europe/Berlin
    // as the local zone.
    const ZoneSwitch berlin("Europe/Berlin");
    // Every quarter hour of both change days reads back to the same instant, except the second
    // pass through the repeated hour, whose text is the same as the first pass's.
    for (const char *dayStart : {"2024-03-30T22:00:00Z", "2024-10-26T21:00:00Z"}) {
        const DateTime start = DateTime::parse(dayStart);
        for (int q = 0; q < 4 * 28; ++q) {
            const DateTime instant = DateTime::fromMicros(start.addSecs(q * 900).microsSinceEpoch());
            const DateTime back = DateTime::parse(instant.toIso8601());
            // Only the second pass through the repeated autumn hour may read back differently. Its
            // text reads as the first pass, exactly one hour earlier.
            if (back != instant) {
                EXPECT_EQ(back.addSecs(3600), instant) << instant.toIso8601().toStdString();
            }
        }
    }
    EXPECT_EQ(DateTime::parse("2024-07-01T12:00:00").toIso8601(), "2024-07-01T12:00:00.000");
    // 12:00 local is 10:00Z in summer (+2) and 11:00Z in winter (+1).
    EXPECT_EQ(DateTime::parse("2024-07-01T12:00:00"), DateTime::parse("2024-07-01T10:00:00Z"));
    EXPECT_EQ(DateTime::parse("2024-01-15T12:00:00"), DateTime::parse("2024-01-15T11:00:00Z"));
    // The repeated hour reads as its first pass; the skipped hour with the offset before the jump.
    EXPECT_EQ(DateTime::parse("2024-10-27T02:30:00"), DateTime::parse("2024-10-27T00:30:00Z"));
    // 02:30 on 31 March does not exist. Read with the +1 offset from before the jump, it is
    // 01:30Z, which is written in summer time as 03:30.
    EXPECT_EQ(DateTime::parse("2024-03-31T02:30:00").toIso8601(), "2024-03-31T03:30:00.000");
    EXPECT_EQ(DateTime::parse("2024-07-01T12:00:00").toLocal().time(), QTime(12, 0));
}

// Years outside 0–9999 are written with a sign and six digits. "-000001" is year −1, and each text
// must come back unchanged and parse to the same instant.
TEST(DateTimeText, FarYearsThatFitReadBackAsTheSameInstant)
{
    for (const char *text : {"-200000-03-01T00:00:00.000Z", "+200000-12-31T23:59:59.999999Z", "-000001-01-01T00:00:00.000Z"}) {
        const DateTime dt = DateTime::parse(QString::fromLatin1(text));
        EXPECT_EQ(DateTime::parse(dt.toIso8601()), dt) << text;
        EXPECT_EQ(dt.toIso8601(), QString::fromLatin1(text));
    }
}

// Rejected inputs include a month of 13, 30 February, hour 25, trailing text, a dot with no digits
// and an offset of 75 minutes. Each must throw FormatException.
TEST(DateTimeText, RefusesTextThatIsNotADateTime)
{
    for (const char *bad : {"", "hoje", "05/03/2024", "2024-13-01", "2024-02-30T00:00:00", "2024-03-05T25:00:00",
                            "2024-03-05T14:07:09.120 extra", "2024-03-05T14:07:09.", "2024-03-05T14:07:09+02:75"}) {
        try {
            DateTime::parse(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const FormatException &e) {
            // The message must quote the rejected input in double quotes, so a log line shows
            // exactly what was read.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos) << e.what();
        }
    }
}

// A valid stored sensor with one key's value changed to the given JSON text (removed drops the key).
const char *const removed = nullptr;

// Starts from the valid golden sensor and either replaces one key's JSON text or, when value is
// removed, drops the key.
std::string sensorWith(const char *key, const char *value)
{
    const std::string golden = ::golden("sensor.json");
    return value ? with(golden, key, value) : without(golden, key);
}

// Each case changes one key of a valid sensor. Rows with no text to mention are controls that must
// decode. Every other row must throw, naming the key or the bad value. A whole-number real such as
// 502.0 is refused for integer keys. A year such as -999999 is refused because its instant does
// not fit in microseconds since 1970.
TEST(RecordDecoding, FailsNamingTheBadKeyOrValue)
{
    struct Case
    {
        const char *key;
        const char *value;       // JSON text
        const char *mentioned;   // the error message must name this
    };
    const Case cases[] = {
        {"id", removed, "\"id\""},
        {"name", "42", "\"name\""},
        {"status", "null", "\"status\""},                // a required key may not be null
        {"thresholdMin", R"("3.5")", "\"thresholdMin\""},  // a number in text is not a number
        {"createdAt", R"("ontem")", "ontem"},
        {"createdAt", R"("2024-03-05T14:07:09.120")", nullptr},   // control: valid
        // Years whose instant does not fit in microseconds since 1970, in both the local and zoned forms.
        {"createdAt", R"("-999999-01-01T00:00:00Z")", "\"createdAt\""},
        {"createdAt", R"("+999999-12-31T23:59:59.999999")", "\"createdAt\""},
        {"createdAt", R"("-292278-01-01T00:00:00Z")", "\"createdAt\""},
        {"createdAt", R"("-200000-01-01T00:00:00Z")", nullptr},   // control: far, but it fits
        {"history", R"([{"t":"+300000-01-01T00:00:00","v":1.0}])", "\"t\""},
        {"type", R"("Vibration")", "Vibration"},           // enumeration names are case-sensitive
        {"protocol", R"("wifi")", "wifi"},
        {"port", "5.5", "\"port\""},
        {"port", "502.0", "\"port\""},                     // integers must be JSON integers
        {"samplingIntervalSeconds", "2.5", "\"samplingIntervalSeconds\""},
        {"samplingIntervalSeconds", R"("5")", "\"samplingIntervalSeconds\""},
        {"history", "{}", "\"history\""},
        {"history", R"([{"t":"2024-03-05T14:07:00","v":"alto"}])", "\"v\""},
        {"history", R"([{"v":1.0}])", "\"t\""},
        {"history", "[1.0]", "SensorReading"},
    };
    for (const Case &c : cases) {
        const std::string input = sensorWith(c.key, c.value);
        if (!c.mentioned) {
            EXPECT_NO_THROW(fromText<Sensor>(input)) << c.key;
            continue;
        }
        try {
            fromText<Sensor>(input);
            ADD_FAILURE() << "accepted " << input;
        } catch (const FormatException &e) {
            EXPECT_NE(std::string(e.what()).find(c.mentioned), std::string::npos) << e.what();
        }
    }
}

// Alerts, machines and users also refuse a boolean given as text, enumeration names in the wrong
// case, bad dates, a missing installedAt, a null email, and an array where an object is expected.
TEST(RecordDecoding, OtherRecordsRefuseWrongTypesAndNames)
{
    const std::string alert = toText(goldenAlert());
    EXPECT_THROW(fromText<MachineAlert>(with(alert, "resolved", R"("sim")")), FormatException);
    EXPECT_THROW(fromText<MachineAlert>(with(alert, "severity", R"("CRITICAL")")), FormatException);
    EXPECT_THROW(fromText<MachineAlert>(with(alert, "resolvedAt", R"("amanhã")")), FormatException);

    const std::string machine = toText(goldenMachine());
    EXPECT_THROW(fromText<Machine>(with(machine, "status", R"("Running")")), FormatException);
    EXPECT_THROW(fromText<Machine>(without(machine, "installedAt")), FormatException);

    EXPECT_THROW(fromText<AppUser>(with(toText(goldenUser()), "email", "null")), FormatException);
    EXPECT_THROW(fromText<AppUser>("[]"), FormatException);
}

// Missing or null optional keys take defaults. The sampling interval becomes 5, history becomes
// empty, host and topic become empty, and the port is unset. With no readings there is no last
// value or time, and the status is normal. A JSON integer is accepted for a real and written back
// as "100.0", and an unset port is written as null.
TEST(RecordDecoding, AppliesDefaultsForMissingOrNullKeys)
{
    std::string j = sensorWith("samplingIntervalSeconds", removed);
    j = without(j, "history");
    j = without(j, "host");
    j = with(j, "port", "null");
    j = with(j, "topicOrAddress", "null");
    j = with(j, "thresholdMin", "0");    // a JSON integer is a fine real
    j = with(j, "thresholdMax", "100");
    const Sensor s = fromText<Sensor>(j);
    EXPECT_EQ(s.samplingIntervalSeconds, 5);
    EXPECT_TRUE(s.history.isEmpty());
    EXPECT_FALSE(s.lastValue().has_value());
    EXPECT_FALSE(s.lastReadAt().has_value());
    EXPECT_EQ(s.readingStatus(), ReadingStatus::normal);
    EXPECT_EQ(s.host, "");
    EXPECT_FALSE(s.port.has_value());
    EXPECT_EQ(s.topicOrAddress, "");
    EXPECT_EQ(valueOf(toText(s), "thresholdMax"), "100.0");
    EXPECT_EQ(valueOf(toText(s), "port"), "null");

    EXPECT_EQ(fromText<Machine>(without(toText(goldenMachine()), "notes")).notes, "");

    // A missing resolved key reads as false, and a missing resolvedAt as no time.
    const MachineAlert alert =
        fromText<MachineAlert>(without(without(toText(goldenOpenAlert()), "resolved"), "resolvedAt"));
    EXPECT_FALSE(alert.resolved);
    EXPECT_FALSE(alert.resolvedAt.has_value());

    // A null company and a missing password hash both read as empty text. A missing photo reads as
    // no photo.
    std::string u = with(toText(goldenUserWithPhoto()), "company", "null");
    u = without(u, "passwordHash");
    u = without(u, "photoBase64");
    const AppUser user = fromText<AppUser>(u);
    EXPECT_EQ(user.company, "");
    EXPECT_EQ(user.passwordHash, "");
    EXPECT_FALSE(user.hasPhoto());
}

// A copy of the golden sensor with the given thresholds and status and a single reading. That one
// value is what readingStatus classifies.
Sensor connected(double min, double max, double value, SensorStatus status = SensorStatus::connected)
{
    Sensor s = goldenSensor();
    s.thresholdMin = min;
    s.thresholdMax = max;
    s.status = status;
    s.history = {{at("2024-03-05T14:07:00"), value}};
    return s;
}

// With 0–100, values below 0 or above 100 are critical. Values from 0 up to but not including 10,
// or above 90 up to 100, are warnings. Equal limits make only the exact value normal and anything
// else critical. Inverted limits (10 over 0) make every value critical.
TEST(SensorReadingStatus, ClassifiesTheLastValueWithStrictComparisons)
{
    using RS = ReadingStatus;
    struct Case
    {
        double min, max, value;
        RS expected;
    };
    const Case cases[] = {
        {0, 100, 100.01, RS::critical}, {0, 100, 100.0, RS::warning}, {0, 100, 90.01, RS::warning},
        {0, 100, 90.0, RS::normal},     {0, 100, 50.0, RS::normal},   {0, 100, 10.0, RS::normal},
        {0, 100, 9.99, RS::warning},    {0, 100, 0.0, RS::warning},   {0, 100, -0.01, RS::critical},
        // 12.0 * 0.1 in double precision is slightly above 1.2, so 1.2 itself is inside the band.
        {0, 12, 1.2, RS::warning},      {0, 12, 1.21, RS::normal},    {0, 12, 10.8, RS::normal},
        {5, 5, 5, RS::normal},          {5, 5, 5.0001, RS::critical}, {5, 5, 4.9999, RS::critical},
        {10, 0, 5, RS::critical},       {10, 0, 10, RS::critical},    {10, 0, 0, RS::critical},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(connected(c.min, c.max, c.value).readingStatus(), c.expected)
            << c.min << "-" << c.max << " value " << c.value;
        // A sensor that is not connected always reports normal, whatever its last value.
        for (SensorStatus other : {SensorStatus::connecting, SensorStatus::disconnected, SensorStatus::error})
            EXPECT_EQ(connected(c.min, c.max, c.value, other).readingStatus(), RS::normal);
    }
}

// With 59 readings, one more makes 60 and keeps reading 0. With 60, the oldest (0) is dropped, so
// the first becomes 1. withNewReading returns a new record and leaves the source's history as it
// was.
TEST(SensorHistory, KeepsTheNewestSixtyReadings)
{
    Sensor s = goldenSensor();
    const DateTime start = at("2024-03-05T14:00:00");
    for (int count : {59, 60}) {
        s.history.clear();
        for (int i = 0; i < count; ++i)
            s.history.append({start.addSecs(i), double(i)});
        const Sensor next = s.withNewReading({start.addSecs(count), 1000.0});
        ASSERT_EQ(next.history.size(), 60) << count;
        EXPECT_EQ(next.history.last().v, 1000.0);
        EXPECT_EQ(next.history.first().v, count == 60 ? 1.0 : 0.0);
        EXPECT_EQ(next.lastValue(), 1000.0);
        EXPECT_EQ(next.lastReadAt(), start.addSecs(count));
        EXPECT_EQ(s.history.size(), count);   // the original record is untouched
    }
    // A longer history read from storage is kept as it is until a reading is appended.
    const std::string j = toText(s);
    std::string history = valueOf(j, "history");
    // s holds 60 readings from the last loop. One reading is inserted before the closing "]",
    // making 61, and decoding must keep all 61.
    history.insert(history.size() - 1, R"(,{"t":")" + start.addSecs(100).toIso8601().toStdString() + R"(","v":1.0})");
    EXPECT_EQ(fromText<Sensor>(with(j, "history", history)).history.size(), 61);
}

// A change to any single field must make sameFields false and must change the encoded text. This
// includes the same instant held as UTC, which is written with a "Z".
TEST(RecordComparison, AnyFieldThatWouldBeStoredDifferentlyCounts)
{
    const Machine machine = goldenMachine();
    EXPECT_TRUE(RecordFields::sameFields(machine, goldenMachine()));
    const std::function<void(Machine &)> machineChanges[] = {
        [](Machine &m) { m.id = "mac_x"; },
        [](Machine &m) { m.name += " "; },
        [](Machine &m) { m.code = "CMP-02"; },
        [](Machine &m) { m.type = MachineType::pump; },
        [](Machine &m) { m.sector = ""; },
        [](Machine &m) { m.status = MachineStatus::running; },
        [](Machine &m) { m.installedAt = m.installedAt.addMicros(1); },
        [](Machine &m) { m.notes = "x"; },
        // The same instant held in UTC is written with a "Z".
        [](Machine &m) { m.createdAt = DateTime::fromMicros(m.createdAt.microsSinceEpoch(), true); },
    };
    for (std::size_t i = 0; i < std::size(machineChanges); ++i) {
        Machine changed = machine;
        machineChanges[i](changed);
        EXPECT_FALSE(RecordFields::sameFields(machine, changed)) << "change " << i;
        EXPECT_NE(toText(changed), toText(machine)) << "change " << i;
    }

    const Sensor sensor = goldenSensor();
    EXPECT_TRUE(RecordFields::sameFields(sensor, goldenSensor()));
    // Each sensor change must also be seen. -0.0 compares equal to 0 but is written as "-0.0". The
    // sampling interval changes from 20 to 5.
    const std::function<void(Sensor &)> sensorChanges[] = {
        [](Sensor &s) { s.thresholdMin = -0.0; },   // equal as numbers, stored as "-0.0"
        [](Sensor &s) { s.port.reset(); },
        [](Sensor &s) { s.history = s.history.withAppended({s.createdAt, 1.0}, Sensor::maxHistory); },
        [](Sensor &s) { s.samplingIntervalSeconds = 5; },
    };
    for (std::size_t i = 0; i < std::size(sensorChanges); ++i) {
        Sensor changed = sensor;
        sensorChanges[i](changed);
        EXPECT_FALSE(RecordFields::sameFields(sensor, changed)) << "change " << i;
    }
}

// clearPort wins over a port given in the same changes, and empty changes keep port 502. The
// vibration unit is "mm/s".
TEST(RecordCopies, ChangeOnlyWhatIsGiven)
{
    const Sensor s = goldenSensor();
    SensorChanges changes;
    changes.port = 503;
    changes.clearPort = true;
    changes.name = "Outro";
    const Sensor changed = s.copyWith(changes);
    EXPECT_FALSE(changed.port.has_value());
    EXPECT_EQ(changed.name, "Outro");
    EXPECT_EQ(changed.id, s.id);
    EXPECT_EQ(changed.topicOrAddress, s.topicOrAddress);
    EXPECT_EQ(s.copyWith({}).port, 502);
    EXPECT_EQ(s.unit(), "mm/s");

    // Reopening keeps the old resolvedAt; a later resolve replaces it.
    const MachineAlert resolved = goldenAlert();
    // Reopening keeps the earlier resolvedAt in the text. A later resolve with a time replaces it.
    const MachineAlert reopened = resolved.copyWith(false);
    EXPECT_FALSE(reopened.resolved);
    EXPECT_EQ(valueOf(toText(reopened), "resolvedAt"), "\"2024-03-04T12:07:09.000\"");
    EXPECT_EQ(valueOf(toText(reopened.copyWith(true, at("2024-03-06T10:00:00"))), "resolvedAt"),
              "\"2024-03-06T10:00:00.000\"");

    // clearPhoto wins over a new photo given alongside it. A rename changes only the name. An
    // empty photo string counts as having no photo.
    const AppUser user = goldenUserWithPhoto();
    EXPECT_TRUE(user.hasPhoto());
    AppUserChanges clear;
    clear.photoBase64 = "outra";
    clear.clearPhoto = true;
    EXPECT_FALSE(user.copyWith(clear).photoBase64.has_value());
    AppUserChanges rename;
    rename.name = "Ana Lima";
    const AppUser renamed = user.copyWith(rename);
    EXPECT_EQ(renamed.name, "Ana Lima");
    EXPECT_EQ(renamed.company, user.company);
    EXPECT_EQ(renamed.photoBase64, user.photoBase64);
    AppUser empty = user;
    empty.photoBase64 = "";
    EXPECT_FALSE(empty.hasPhoto());
}

// Initials take the upper-cased first letter of the first and last words. A single word gives one
// letter, and blank names give "?". Tabs, newlines, no-break spaces and em spaces all separate
// words.
TEST(AppUserInitials, TakesFirstAndLastWord)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Operador Demo", "OD"}, {"maria", "M"}, {"ana maria souza", "AS"}, {"  ", "?"},
        {"", "?"}, {"  joão \t  silva ", "JS"}, {"élio\u00a0ramos", "ÉR"},
    };
    for (const auto &[name, expected] : cases) {
        AppUser u = goldenUser();
        u.name = QString::fromUtf8(name);
        EXPECT_EQ(u.initials(), QString::fromUtf8(expected)) << name;
    }

    // A name of megabytes, one word or many, still gives the letters of its first and last words.
    const QString huge(10 * 1024 * 1024, QLatin1Char('n'));
    const std::pair<QString, QString> hugeCases[] = {
        {huge, "N"}, {" ana " + huge, "AN"}, {huge + "\u2003souza\n", "NS"}, {huge + ' ' + huge, "NN"},
    };
    for (const auto &[name, expected] : hugeCases) {
        AppUser big = goldenUser();
        big.name = name;
        EXPECT_EQ(big.initials(), expected) << name.left(8).toStdString() << " (" << name.size() << ")";
    }

    // A character outside the basic plane is two UTF-16 code units: only the first is taken.
    AppUser u = goldenUser();
    // The first word begins with a character outside the basic plane. Only its high surrogate is
    // kept, followed by 'X' from "x".
    u.name = QString::fromUtf8("\xF0\x9F\x98\x80 x");
    const QString initials = u.initials();
    ASSERT_EQ(initials.size(), 2);
    EXPECT_TRUE(initials.at(0).isHighSurrogate());
    EXPECT_EQ(initials.at(1), QLatin1Char('X'));
}

TEST(SensorTypes, DefaultRangesAndUnits)
{
    const struct Row {
        SensorType type;
        double min, max, typical;
        const char *unit;
    } rows[] = {
        {SensorType::vibration, 0.0, 12.0, 3.2, "mm/s"},
        {SensorType::temperature, 10.0, 110.0, 58.0, "°C"},
        {SensorType::pressure, 0.0, 16.0, 6.5, "bar"},
        {SensorType::current, 0.0, 120.0, 42.0, "A"},
        {SensorType::humidity, 0.0, 100.0, 45.0, "%"},
        {SensorType::rpm, 0.0, 3600.0, 1780.0, "RPM"},
        {SensorType::level, 0.0, 100.0, 68.0, "%"},
    };
    // The row count must equal the number of SensorType names, so a new type without a row here
    // fails the test.
    ASSERT_EQ(std::size(rows), EnumNames<SensorType>::names.size());   // every type has its row
    for (const Row &r : rows) {
        SCOPED_TRACE(enumName(r.type));
        const auto range = SensorTypeX::defaultRange(r.type);
        EXPECT_EQ(range.min, r.min);
        EXPECT_EQ(range.max, r.max);
        EXPECT_EQ(range.typical, r.typical);
        EXPECT_EQ(SensorTypeX::unit(r.type), QString::fromUtf8(r.unit));
    }
}

} // namespace
