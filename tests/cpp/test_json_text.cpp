// The stored record lists are written and read from the records' field lists. What is written must be
// byte for byte the stored texts (the golden records, reals and escapes), and reading must accept,
// refuse and report exactly what the stored texts have always been read with: the outcome of each
// unusual text is kept in tests/data/record_text_outcomes.txt, keyed by the text's SHA-1. Cutting a
// list into elements is checked against parsing the whole text.
#include "data/models/alert.h"
#include "data/models/app_user.h"
#include "data/models/date_text.h"
#include "data/models/format_exception.h"
#include "data/models/machine.h"
#include "data/models/record_text.h"
#include "data/models/sensor.h"

#include <QCryptographicHash>
#include <QFile>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include "json_object_text.h"
#include "zone_switch.h"

#include <gtest/gtest.h>

namespace {

// Throws with the file's name when the golden file is missing, so a test fails there rather than
// on empty text.
std::string golden(const char *name)
{
    QFile file(QStringLiteral(KORVANTA_TEST_DATA_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing golden file ") + name);
    return file.readAll().trimmed().toStdString();
}

// Every real goes through JsonText::realText, the form the record writer uses for numbers.
std::string writtenReal(double v)
{
    return JsonText::realText(v);
}

// These expected texts give the shortest decimal that reads back to the same double. Whole numbers
// get ".0". Magnitudes from 1e-4 up to below 1e15 stay in fixed form, and others use an exponent
// with a sign and at least two digits. For example, 0.2 + 0.1 is not the double nearest 0.3, so
// its text needs seventeen digits.
TEST(JsonTextReals, EdgeCasesAreWrittenAsTheStoredTextsHaveThem)
{
    const std::pair<double, const char *> cases[] = {
        {0.0, "0.0"}, {-0.0, "-0.0"}, {12.0, "12.0"}, {-12.0, "-12.0"}, {1200.0, "1200.0"}, {3.25, "3.25"},
        {0.1, "0.1"}, {0.2 + 0.1, "0.30000000000000004"}, {1.0 / 3.0, "0.3333333333333333"},
        {2.0 / 3.0, "0.6666666666666666"}, {58.731, "58.731"}, {100.01, "100.01"}, {1e-3, "0.001"}, {1e-4, "0.0001"},
        {1e-5, "1e-05"}, {0.00012345, "0.00012345"}, {1.5e-7, "1.5e-07"}, {1e15, "1e+15"},
        {999999999999999.9, "999999999999999.9"}, {1e15 + 0.5, "1.0000000000000005e+15"}, {1e16, "1e+16"},
        {1e17, "1e+17"}, {1e21, "1e+21"}, {1e22, "1e+22"}, {1e23, "9.999999999999999e+22"}, {1.5e300, "1.5e+300"},
        {-2.5e-300, "-2.5e-300"}, {5e-324, "5e-324"}, {-5e-324, "-5e-324"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::lowest(), "-1.7976931348623157e+308"},
        {9007199254740992.0, "9.007199254740992e+15"}, {9007199254740994.0, "9.007199254740994e+15"},
        {4503599627370496.5, "4.503599627370496e+15"}, {1125899906842624.0, "1.125899906842624e+15"},
        {1125899906842623.75, "1.1258999068426237e+15"}, {0.5, "0.5"}, {0.25, "0.25"}, {0.125, "0.125"},
        {1024.0, "1024.0"}, {2.0, "2.0"}, {0.3, "0.3"}, {2.675, "2.675"}, {1.005, "1.005"},
        {123456.789e3, "123456789.0"}, {9.999999999999999e22, "9.999999999999999e+22"},
        {1.7976931348623157e308, "1.7976931348623157e+308"}, {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {4.9406564584124654e-324, "5e-324"}, {0.1 * 3, "0.30000000000000004"}, {4.35, "4.35"}, {0.07, "0.07"},
        {1e-7 * 3, "3e-07"}, {58.0 + 16 * 0.731, "69.696"}, {299792.458, "299792.458"}, {-40.0, "-40.0"},
        {1e14 + 0.1, "100000000000000.1"},
    };
    for (const auto &[v, text] : cases)
        EXPECT_EQ(writtenReal(v), text) << std::hexfloat << v;
}

TEST(JsonTextReals, RandomRealsAreWrittenAsTheStoredTextsHaveThem)
{
    // Reals of every kind the loop below makes, with the text each has in the stored forms.
    QFile file(QStringLiteral(KORVANTA_TEST_DATA_DIR "/reals.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int count = 0;
    while (!file.atEnd()) {
        // Each line of reals.txt holds a number, one space, then the text the writer must give for
        // it.
        const QList<QByteArray> line = file.readLine().trimmed().split(' ');
        ASSERT_EQ(line.size(), 2);
        const double v = std::strtod(line[0].constData(), nullptr);
        EXPECT_EQ(writtenReal(v), line[1].toStdString()) << line[0].toStdString();
        ++count;
    }
    EXPECT_GT(count, 0);

    // Beyond those, every written real reads back as the same value and keeps its real form.
    std::mt19937_64 random(20240305);
    std::uniform_int_distribution<int> exponent(-12, 16);
    std::uniform_int_distribution<int> decimals(0, 9);
    int mismatches = 0;
    // A value passes when its text parses back to the identical bits, which also tells -0.0 from
    // 0.0, and when the text has '.' or 'e', so it never reads as an integer. Non-finite values
    // have no text and are skipped. Once more than ten mismatches are counted, further values are
    // not checked.
    const auto check = [&](double v) {
        if (!std::isfinite(v) || mismatches > 10)
            return;
        const std::string written = writtenReal(v);
        const double back = std::strtod(written.c_str(), nullptr);
        if (std::memcmp(&back, &v, sizeof v) != 0 || written.find_first_of(".e") == std::string::npos) {
            ++mismatches;
            ADD_FAILURE() << std::hexfloat << v << ": " << written;
        }
    };
    for (int i = 0; i < 200000; ++i) {
        // Any bit pattern.
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        check(v);
        // Readings and thresholds: a few decimals, at every magnitude the fast path takes and beyond it.
        const auto n = std::int64_t(random() % 100000000) - 50000000;
        // n lies in [-50000000, 50000000), divided by 10^0 up to 10^9. For example, 1234567 with
        // three decimals gives 1234.567.
        check(double(n) / std::pow(10.0, decimals(random)));
        // random() >> 11 is a 53-bit mantissa, scaled by 2^(e-52) for e in [-12, 16]. That gives
        // full-precision values below 2^17, alternating in sign.
        check(std::ldexp(double(random() >> 11), exponent(random) - 52) * (i % 2 ? 1 : -1));
        // 58 plus a multiple of 0.731, computed in doubles, so each value carries a rounding error
        // its short decimal hides.
        check(58.0 + double(random() % 1000) * 0.731);
        // Simulated readings: full precision, around a baseline.
        check(std::uniform_real_distribution<double>(-80.0, 4000.0)(random));
        // Neighbours of short decimals, where the shortest text is longer and near the interval's edge.
        const double shortOne = double(random() % 1000000) / 1000.0;
        check(std::nextafter(shortOne, 0.0));
        check(std::nextafter(shortOne, 1e9));
    }
}

// Builds a string with unpaired UTF-16 surrogates at the start, the middle and the end of a run.
// The writer has no UTF-8 form for them.
QString withLoneSurrogates()
{
    QString s = QStringLiteral("a");
    s.append(QChar(0xD800));   // high, then an ordinary letter
    s.append(QLatin1Char('b'));
    s.append(QChar(0xDC00));   // low without a high
    s.append(QChar(0xDFFF));
    s.append(QChar(0xD83D));   // reversed pair
    s.append(QChar(0xDE00) == QChar(0xDE00) ? QChar(0xD83D) : QChar());
    s.append(QChar(0xDBFF));   // high at the end
    return s;
}

TEST(JsonTextStrings, EscapesAreWrittenAsTheStoredTextsHaveThem)
{
    // The controls string covers every code below 0x20, plus DEL.
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c)
        controls.append(QChar(c));
    controls.append(QChar(0x7F));
    const QString cases[] = {
        QString(),
        QStringLiteral("plain ascii 0123 ~!@#$%^&*()_+{}|:<>?/"),
        controls,
        QStringLiteral("aspas \" e barra \\ e / e \\\" juntas"),
        QString::fromUtf8("Vibração do motor — 0–8 mm/s · °C ✓ 😀 𝄞"),
        QString::fromUtf8("\xe2\x80\xa8 e \xe2\x80\xa9 e \xef\xbb\xbf e \xef\xbf\xbe"),
        withLoneSurrogates(),
        QString(QChar(0xDC00)),
        QString(QChar(0xD800)),
        QString::fromUtf8("tab\tnova\nlinha\r\x01\x1f" "fim"),
    };
    // Lone surrogates have no UTF-8 form: each is written as "?".
    const char *const written[] = {
        "\"\"",
        "\"plain ascii 0123 ~!@#$%^&*()_+{}|:<>?/\"",
        "\"\\u0000\\u0001\\u0002\\u0003\\u0004\\u0005\\u0006\\u0007\\b\\t\\n\\u000b\\f\\r\\u000e\\u000f\\u0010\\u0011\\u0012\\u0013\\u0014\\u0015\\u0016\\u0017\\u0018\\u0019\\u001a\\u001b\\u001c\\u001d\\u001e\\u001f\x7f\"",
        "\"aspas \\\" e barra \\\\ e / e \\\\\\\" juntas\"",
        "\"Vibra\xc3\xa7\xc3\xa3o do motor \xe2\x80\x94 0\xe2\x80\x93" "8 mm/s \xc2\xb7 \xc2\xb0" "C \xe2\x9c\x93 \xf0\x9f\x98\x80 \xf0\x9d\x84\x9e\"",
        "\"\xe2\x80\xa8 e \xe2\x80\xa9 e \xef\xbb\xbf e \xef\xbf\xbe\"",
        "\"a?b?????\"",
        "\"?\"",
        "\"?\"",
        "\"tab\\tnova\\nlinha\\r\\u0001\\u001ffim\"",
    };
    // Keeps the inputs and the expected texts paired one to one.
    static_assert(std::size(cases) == std::size(written));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each case gets a fresh writer, so no text carries over from the previous case.
        JsonTextWriter writer;
        writer.string(cases[i]);
        EXPECT_EQ(std::string(writer.text()), written[i]) << cases[i].toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// Whole records and lists.

template <typename T> std::string writtenListText(const QList<T> &list)
{
    // Sized by sizeHint and encoded as a whole list: the bytes the store would save under a key.
    JsonTextWriter writer(RecordText::sizeHint(list));
    RecordText::encode(writer, list);
    return std::string(writer.text());
}

template <typename T> QList<T> readBack(const std::string &text)
{
    QByteArray bytes = QByteArray::fromStdString(text);
    // The key name passed to decode is the one its error messages would name.
    return RecordText::decode<T>(bytes, QStringLiteral("kv_test"));
}

template <typename T> void expectGoldenRoundTrip(const char *file)
{
    // Each golden file holds one record. Wrapped in brackets, it is the one-element list kept
    // under a key, and writing the decoded list must reproduce that text exactly.
    const std::string list = "[" + golden(file) + "]";
    const QList<T> records = readBack<T>(list);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(writtenListText(records), list) << file;
}

TEST(JsonTextRecords, GoldenFilesReadAndWriteBackByteForByte)
{
    expectGoldenRoundTrip<Machine>("machine.json");
    expectGoldenRoundTrip<Sensor>("sensor.json");
    expectGoldenRoundTrip<Sensor>("sensor_without_port.json");
    expectGoldenRoundTrip<MachineAlert>("alert.json");
    expectGoldenRoundTrip<MachineAlert>("alert_open.json");
    expectGoldenRoundTrip<AppUser>("app_user.json");
    expectGoldenRoundTrip<AppUser>("app_user_with_photo.json");
}

// Every value comes from the one seeded generator, so a seed always gives the same sequence of
// records.
class RandomRecords
{
public:
    explicit RandomRecords(std::uint64_t seed) : m_random(seed) {}

    QString text()
    {
        // The pieces cover a quote, a backslash, a slash, controls, NUL, DEL, accented letters and
        // two lone surrogates. One piece in five is a surrogate-pair emoji instead.
        static const char16_t pieces[] = {u'a', u'Z', u'0', u' ', u'"', u'\\', u'/', u'\n', u'\t', 0x01, 0x1f,
                                          0x7f, u'ç', u'ã', u'–', 0x00, 0xD800, 0xDC00, u'°'};
        QString s;
        // Texts have zero to eleven pieces, so empty strings occur.
        const int n = int(m_random() % 12);
        for (int i = 0; i < n; ++i) {
            if (m_random() % 5 == 0)
                s.append(QString::fromUtf8("😀"));
            else
                s.append(QChar(pieces[m_random() % std::size(pieces)]));
        }
        return s;
    }

    double real()
    {
        // Four kinds of real are equally likely: three decimals, whole numbers, any finite bit
        // pattern, and 58 plus steps of 0.731.
        switch (m_random() % 4) {
        case 0: return double(std::int64_t(m_random() % 2000000) - 1000000) / 1000.0;
        case 1: return double(m_random() % 100);
        case 2: {
            const std::uint64_t bits = m_random();
            double v;
            std::memcpy(&v, &bits, sizeof v);
            // Non-finite patterns become -0.0, because writing a NaN or infinity throws (see
            // ARealWithNoJsonFormIsRefusedNamingItsKey).
            return std::isfinite(v) ? v : -0.0;
        }
        default: return 58.0 + double(m_random() % 17) * 0.731;
        }
    }

    DateTime date()
    {
        // 1990 to 2040, local or UTC, with and without microseconds.
        const std::int64_t micros = 631152000000000LL + std::int64_t(m_random() % 1577836800000000ULL);
        // In a third of the dates the sub-millisecond digits are dropped. In a quarter, true is
        // passed for UTC, as the second argument is used in the date test below.
        return DateTime::fromMicros(m_random() % 3 == 0 ? micros / 1000 * 1000 : micros, m_random() % 4 == 0);
    }

    // Picks one of the enumCount<E>() values by index.
    template <typename E> E choice() { return E(m_random() % enumCount<E>()); }

    Sensor sensor()
    {
        Sensor s;
        s.id = text();
        s.machineId = text();
        s.name = text();
        s.type = choice<SensorType>();
        s.protocol = choice<ConnectionProtocol>();
        s.host = text();
        if (m_random() % 2)
            s.port = int(std::int64_t(m_random() % 4294967296ULL) + std::numeric_limits<int>::min());
        s.topicOrAddress = text();
        // The interval runs from -10 to 99989, so negative and zero intervals are written too.
        s.samplingIntervalSeconds = int(m_random() % 100000) - 10;
        s.thresholdMin = real();
        s.thresholdMax = real();
        s.status = choice<SensorStatus>();
        // Histories hold up to 69 readings.
        const int readings = int(m_random() % 70);
        for (int i = 0; i < readings; ++i)
            s.history.append({date(), real()});
        s.createdAt = date();
        return s;
    }

    Machine machine()
    {
        // Initializers in braces are evaluated left to right, so the same seed fills each field
        // with the same value every run.
        return Machine{text(), text(), text(), choice<MachineType>(), text(), choice<MachineStatus>(), date(), text(), date()};
    }

    MachineAlert alert()
    {
        return MachineAlert{text(), text(), text(), choice<AlertSeverity>(), text(), text(), date(), m_random() % 2 == 0,
                            m_random() % 2 ? std::optional<DateTime>(date()) : std::nullopt};
    }

    AppUser user()
    {
        return AppUser{text(), text(), text(), text(), text(), m_random() % 2 ? std::optional<QString>(text()) : std::nullopt,
                       date()};
    }

private:
    std::mt19937_64 m_random;
};

// Sixty records are written, read back and written again. Comparing texts needs no record
// equality, and it holds even with lone surrogates, because the first text already has "?" where
// they were.
template <typename T, typename Make> void expectSameTextAndBack(Make make)
{
    QList<T> list;
    for (int i = 0; i < 60; ++i)
        list.append(make());
    const std::string written = writtenListText(list);
    // Read back, the records write the same text again (lone surrogates were written as "?").
    EXPECT_EQ(writtenListText(readBack<T>(written)), written);
}

TEST(JsonTextRecords, RandomRecordsReadBackToTheSameText)
{
    // ZoneSwitch sets the local zone for this scope, so local dates are written and read in it.
    // Seeding from the zone name gives each zone its own records.
    for (const char *zone : {"UTC", "America/Sao_Paulo", "Europe/Berlin", "Australia/Lord_Howe"}) {
        SCOPED_TRACE(zone);
        const ZoneSwitch switched(zone);
        RandomRecords random(std::hash<std::string>{}(zone));
        expectSameTextAndBack<Sensor>([&] { return random.sensor(); });
        expectSameTextAndBack<Machine>([&] { return random.machine(); });
        expectSameTextAndBack<MachineAlert>([&] { return random.alert(); });
        expectSameTextAndBack<AppUser>([&] { return random.user(); });
    }
}

TEST(JsonTextRecords, ARealWithNoJsonFormIsRefusedNamingItsKey)
{
    // The second reading of an otherwise random sensor is a NaN. Encoding must throw a
    // FormatException whose message names the field "v" and the value's kind.
    Sensor s = RandomRecords(7).sensor();
    s.history = {{DateTime::now(), 1.0}, {DateTime::now(), std::numeric_limits<double>::quiet_NaN()}};
    JsonTextWriter writer;
    try {
        RecordText::encode(writer, QList<Sensor>{s});
        ADD_FAILURE() << "a NaN was written";
    } catch (const FormatException &e) {
        EXPECT_STREQ(e.what(), "Campo \"v\": número não finito (NaN) não pode ser gravado.");
    }
}

// ---------------------------------------------------------------------------------------------
// Dates: the char-buffer forms against DateTime's own, across zone changes.

TEST(JsonTextDates, StoredFormsMatchDateTimeAroundDaylightSavingChanges)
{
    // Zones with one-hour and half-hour changes, one without any, one counting leap seconds, one
    // whose offset was not whole minutes until 1972.
    for (const char *zone : {"Europe/Berlin", "Australia/Lord_Howe", "America/Sao_Paulo", "Asia/Kolkata", "UTC",
                             "right/Europe/Berlin", "Africa/Monrovia"}) {
        SCOPED_TRACE(zone);
        const ZoneSwitch switched(zone);
        // The cache keeps the text of the last day it formatted or parsed, so dates that follow
        // closely take its faster path. The runs of readings below exercise that path.
        DateTextCache cache;
        std::mt19937_64 random(42);
        // Every 7 minutes and a few seconds over two years, and random instants from 1900 to 2100.
        std::vector<std::int64_t> seconds;
        // The step is 433 seconds, not a round number, so the times drift across minute and hour
        // boundaries and through each zone's offset changes.
        for (std::int64_t t = 1672531200; t < 1672531200 + 2 * 366 * 86400; t += 7 * 60 + 13)
            seconds.push_back(t);
        for (int i = 0; i < 20000; ++i)
            seconds.push_back(-2208988800LL + std::int64_t(random() % 6311390400ULL));
        const auto check = [&](const DateTime &dt) {
            char buffer[DateTextCache::maxLength];
            // format writes into a buffer of maxLength and returns the length used.
            const std::string written(buffer, std::size_t(cache.format(dt, buffer)));
            const QString expected = dt.toIso8601();
            // The cached text must equal DateTime::toIso8601. parseStored must then give the same
            // instant and the same UTC flag as the general parser.
            ASSERT_EQ(written, expected.toStdString());
            const std::optional<DateTime> read = cache.parseStored(written);
            ASSERT_TRUE(read.has_value()) << written;
            const DateTime parsed = DateTime::parse(expected);
            ASSERT_EQ(read->microsSinceEpoch(), parsed.microsSinceEpoch()) << written;
            ASSERT_EQ(read->isUtc(), parsed.isUtc()) << written;
        };
        for (const std::int64_t t : seconds) {
            for (const bool utc : {false, true})
                check(DateTime::fromMicros(t * 1000000 + std::int64_t(random() % 1000000), utc));
        }
        // Histories: runs of readings a few seconds apart, which share the text of their minute.
        for (int run = 0; run < 600; ++run) {
            std::int64_t t = -2208988800LL + std::int64_t(random() % 6311390400ULL);
            // Steps of 3 to 5 seconds over sixty readings, so many readings share a minute's text
            // and some runs cross a minute or a day.
            for (int i = 0; i < 60; ++i, t += 3 + std::int64_t(random() % 3))
                check(DateTime::fromMicros(t * 1000000 + std::int64_t(random() % 1000000), run % 2 == 1));
        }
    }
}

TEST(JsonTextDates, OnlyTheStoredFormIsReadWithoutTheGeneralParser)
{
    // parseStored must refuse each of these near-misses: a short or missing fraction, a lowercase
    // z, a space or comma, an offset, a sign, an impossible day, month, hour, minute or second, a
    // letter in the fraction, full-width digits, and empty text.
    DateTextCache cache;
    for (const char *other : {"2024-03-05T14:07:09", "2024-03-05T14:07:09.1", "2024-03-05T14:07:09.1234",
                              "2024-03-05T14:07:09.120z", "2024-03-05 14:07:09.120", "2024-03-05T14:07:09,120",
                              "2024-03-05T14:07:09.120+02:00", "+2024-03-05T14:07:09.120", "2024-02-30T14:07:09.120",
                              "2024-13-05T14:07:09.120", "2024-03-05T24:00:00.000", "2024-03-05T14:60:00.000",
                              "2024-03-05T14:07:60.000", "2024-03-05T14:07:09.12a", "２０２４-03-05T14:07:09.120", ""}) {
        // Also right after a good date of the same day, whose day the cache then knows.
        EXPECT_TRUE(cache.parseStored("2024-03-05T00:00:00.000").has_value());
        // Checked right after caching a good date of the same day, so the cached day must not let
        // a malformed remainder through.
        EXPECT_FALSE(cache.parseStored(other).has_value()) << other;
    }
}

// ---------------------------------------------------------------------------------------------
// Reading: every outcome the stored texts have been read with, kept.

struct Outcome
{
    // other marks an exception outside the expected types, or a text with no kept line.
    enum Kind { records, format, parse, type, other } kind = other;
    std::string detail;   // the records' text, or the FormatException's message

    // Two outcomes match only when both the kind and the text or message agree.
    friend bool operator==(const Outcome &a, const Outcome &b) { return a.kind == b.kind && a.detail == b.detail; }
    friend std::ostream &operator<<(std::ostream &os, const Outcome &o) { return os << int(o.kind) << ": " << o.detail; }
};

// Runs the read and sorts its result: re-written records, a FormatException message, a shape or
// syntax error, or any other std::exception. The clauses are tried in order, so each specific type
// is caught by its own clause before the fallback.
template <typename F> Outcome outcomeOf(F read)
{
    try {
        // On success the detail is the records written again, so two reads agree only if they
        // yield records with identical text.
        return {Outcome::records, read()};
    } catch (const FormatException &e) {
        return {Outcome::format, e.what()};
    } catch (const JsonShapeError &) {
        return {Outcome::type, {}};
    } catch (const JsonSyntaxError &) {
        return {Outcome::parse, {}};   // not JSON, including numbers no double can hold
    } catch (const std::exception &e) {
        return {Outcome::other, e.what()};
    }
}

template <typename T> Outcome throughText(const QByteArray &text)
{
    // decode is the reader the store uses, which cuts the list into elements before parsing them.
    return outcomeOf([&] { return writtenListText(RecordText::decode<T>(text, QStringLiteral("kv_test"))); });
}

// The same text parsed whole, without being cut into elements.
template <typename T> Outcome throughWhole(const QByteArray &text)
{
    return outcomeOf([&] { return writtenListText(RecordText::decodeWhole<T>(text, QStringLiteral("kv_test"))); });
}

// The kept outcome of a text, one line each: the text's SHA-1 in hex, tab, the kind (records, format,
// parse, type), tab, the records' text or the message (\t, \n, \r and \\ escaped). A new case in the
// tables below needs its line, written from what the reader is meant to give for it.
Outcome kept(const QByteArray &text)
{
    // The file is loaded once, on first use, into a static map. A missing file throws, failing the
    // calling test.
    static const std::map<QByteArray, Outcome> outcomes = [] {
        std::map<QByteArray, Outcome> all;
        QFile file(QStringLiteral(KORVANTA_TEST_DATA_DIR "/record_text_outcomes.txt"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("missing record_text_outcomes.txt");
        const std::map<QByteArray, Outcome::Kind> kinds = {
            {"records", Outcome::records}, {"format", Outcome::format}, {"parse", Outcome::parse}, {"type", Outcome::type}};
        while (!file.atEnd()) {
            QByteArray line = file.readLine();
            // Drops the line's trailing newline before it is split on tabs.
            line.chop(1);
            const QList<QByteArray> parts = line.split('\t');
            std::string detail;
            // Undoes the escapes: a backslash followed by t, n or r gives that control character,
            // and a backslash followed by anything else gives that character. So "a\\tb" becomes
            // 'a', TAB, 'b', and a lone backslash at the end stays.
            for (qsizetype i = 0; i < parts.value(2).size(); ++i) {
                const char c = parts[2][i];
                if (c != '\\' || i + 1 == parts[2].size()) {
                    detail += c;
                    continue;
                }
                const char next = parts[2][++i];
                detail += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
            }
            // kinds.at throws for a kind name outside the four listed, so a malformed line stops
            // the load. Missing fields read as empty through value().
            all[parts.value(0)] = Outcome{kinds.at(parts.value(1)), detail};
        }
        return all;
    }();
    // The lookup uses the lowercase hex SHA-1 of the exact bytes, so changing any byte of a case
    // needs a new line. A kept line never has kind other, so a missing line fails any read that
    // ends normally.
    const auto found = outcomes.find(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
    if (found == outcomes.end())
        return {Outcome::other, "no kept outcome for this text"};
    return found->second;
}

// Replaces only the first occurrence. An anchor missing from the golden text throws, instead of
// leaving the text quietly unchanged.
QByteArray replaced(std::string text, const std::string &from, const std::string &to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::logic_error("no " + from + " in the golden text");
    return QByteArray::fromStdString(text.replace(at, from.size(), to));
}

TEST(JsonTextReading, AcceptsAndRefusesWhatTheStoredTextsAlwaysHadWithTheSameMessages)
{
    const std::string sensor = golden("sensor.json");
    const std::string list = "[" + sensor + "]";
    const auto in = [&](const std::string &from, const std::string &to) { return replaced(list, from, to); };
    // Seventy nested brackets. The refused cases also try 65, and 64 around a number, to check
    // depths near a nesting limit.
    const QByteArray deep = QByteArray(70, '[') + QByteArray(70, ']');
    const QByteArray cases[] = {
        // Readable, in forms the writer does not produce.
        QByteArray::fromStdString(list), " \n\t" + QByteArray::fromStdString(list) + "\r\n ", "[]", "\xEF\xBB\xBF[]",
        in("\"port\":502", "\"port\":-0"), in("\"port\":502", "\"port\":null"), in("\"port\":502,", ""),
        in("\"port\":502", "\"port\":2147483647"), in("\"port\":502", "\"port\":-2147483648"),
        in("\"thresholdMin\":0.0", "\"thresholdMin\":-0.0"), in("\"thresholdMin\":0.0", "\"thresholdMin\":1E2"),
        in("\"thresholdMin\":0.0", "\"thresholdMin\":123456789012345678901234567890"),
        in("\"thresholdMin\":0.0", "\"thresholdMin\":-99999999999999999999"),
        in("\"thresholdMin\":0.0", "\"thresholdMin\":18446744073709551615"),
        in("\"thresholdMin\":0.0", "\"thresholdMin\":1e-400"),
        in("\"thresholdMin\":0.0", "\"thresholdMin\":0.1000000000000000055511151231257827021181583404541015625"),
        in("\"id\":\"sen_s1\"", "\"id\":\"sen_s1\",\"id\":\"sen_s2\""),   // the last of a repeated key counts
        in("\"id\":\"sen_s1\"", "\"id\":4,\"id\":\"sen_s2\""), in("\"id\"", "\"\\u0069d\""),
        in("\"id\":\"sen_s1\"", "\"id\":\"a\\u0000b\\ud83d\\ude00\\/\""), in("\"id\":\"sen_s1\"", "\"extra\":[[[[1]]]],\"id\":\"x\""),
        in("\"name\":\"", "\"name\":\"\xef\xbf\xbe\xf4\x8f\xbf\xbf\xef\xb7\x90"), in("\"history\":[", "\"history\":null,\"x\":["),
        in("2024-03-05T14:07:20.000", "2024-03-05T14:07:20"), in("2024-03-05T14:07:20.000", "2024-03-05 14:07:20,5+01:00"),
        in("2024-03-05T14:07:20.000", "2024-03-05T14:07:20.000Z"), in("2024-03-05T14:07:20.000", "-200000-01-01T00:00:00Z"),
        in("2024-03-05T14:07:20.000", "2024-03-05T14:07:20.120045"),
        // Refused.
        "", "\xEF\xBB\xBF", "{}", "\"texto\"", "12", "null", "[1]", "[[]]", "[null]", "[1,", "[1] x", "[1][2]", "nada",
        deep, "[{\"a\":" + deep + "}]", QByteArray(65, '[') + QByteArray(65, ']'), "[" + QByteArray(64, '[') + "1" + QByteArray(63, ']'),
        in("\"id\":\"sen_s1\",", ""), in("\"id\":\"sen_s1\"", "\"id\":null"), in("\"name\":\"", "\"name\":42,\"x\":\""),
        in("\"type\":\"vibration\"", "\"type\":\"Vibration\""), in("\"protocol\":\"modbusTcp\"", "\"protocol\":\"mod\\u0000busTcp\""),
        in("\"status\":\"connected\"", "\"status\":true"), in("\"port\":502", "\"port\":502.0"),
        in("\"port\":502", "\"port\":5e2"), in("\"port\":502", "\"port\":2147483648"), in("\"port\":502", "\"port\":-2147483649"),
        in("\"port\":502", "\"port\":18446744073709551615"), in("\"port\":502", "\"port\":99999999999999999999"),
        in("\"port\":502", "\"port\":\"502\""), in("\"samplingIntervalSeconds\":20", "\"samplingIntervalSeconds\":[]"),
        in("\"thresholdMin\":0.0", "\"thresholdMin\":1e400"), in("\"thresholdMin\":0.0", "\"thresholdMin\":-1e400"),
        in("\"thresholdMin\":0.0", "\"thresholdMin\":\"0\""), in("\"thresholdMin\":0.0", "\"thresholdMin\":{}"),
        in("\"thresholdMin\":0.0", "\"thresholdMin\":01"), in("\"thresholdMin\":0.0", "\"thresholdMin\":NaN"),
        in("\"thresholdMin\":0.0", "\"thresholdMin\":1" + std::string(400, '0')),
        in("\"history\":[", "\"history\":{},\"x\":["), in("\"history\":[", "\"history\":[1,"),
        in("{\"t\":", "{\"v\":1.0,\"x\":"), in("\"v\":3.0", "\"v\":\"alto\""), in("\"v\":3.0", "\"v\":false"),
        in("2024-03-05T14:07:20.000", "2024-02-30T14:07:20.000"), in("2024-03-05T14:07:20.000", "ontem"),
        in("2024-03-05T14:07:20.000", "+300000-01-01T00:00:00"), in("2024-03-05T14:07:20.000", "2024-03-05T14:07:20.000 "),
        in("\"createdAt\":\"", "\"createdAt\":null,\"x\":\""), in("\"name\":\"", "\"name\":\"\xc3\x28"),
        in("\"name\":\"", "\"name\":\"\xed\xa0\x80"), in("\"name\":\"", "\"name\":\"\xc0\xaf"), in("\"name\":\"", "\"name\":\"\x01"),
        in("\"name\":\"", "\"name\":\"\\ud800"), in("\"name\":\"", "\"name\":\"\\udc00\\ud800"), in("\"name\":\"", "\"name\":\"\\x"),
        "[\xff]", "[1,\xf5\x80\x80\x80]",
    };
    for (const QByteArray &text : cases) {
        SCOPED_TRACE(text.left(300).toStdString());
        // Each sensor text must be read exactly as its kept line records: the same records, or the
        // same kind of refusal with the same message.
        EXPECT_EQ(throughText<Sensor>(text), kept(text));
    }

    // The other records' keys, each missing, null, of the wrong type or badly named.
    const auto each = [&]<typename T>(const char *file, std::initializer_list<const char *> keys) {
        const std::string one = golden(file);
        for (const char *key : keys) {
            // Each key is set to null, a number, an unknown name, a boolean and a date with two
            // fraction digits, then removed entirely.
            for (const char *value : {"null", "7", "\"NoSuchName\"", "true", "\"2024-03-05T14:07:09.12\""}) {
                const QByteArray text = QByteArray::fromStdString("[" + JsonObjectText::with(one, key, value) + "]");
                SCOPED_TRACE(text.toStdString());
                EXPECT_EQ(throughText<T>(text), kept(text));
            }
            const QByteArray text = QByteArray::fromStdString("[" + JsonObjectText::without(one, key) + "]");
            EXPECT_EQ(throughText<T>(text), kept(text)) << text.toStdString();
        }
    };
    each.operator()<Machine>("machine.json", {"id", "name", "code", "type", "sector", "status", "installedAt", "notes", "createdAt"});
    each.operator()<MachineAlert>("alert.json", {"id", "machineId", "sensorId", "severity", "title", "message", "createdAt",
                                                 "resolved", "resolvedAt"});
    each.operator()<AppUser>("app_user_with_photo.json", {"id", "name", "email", "company", "passwordHash", "photoBase64",
                                                          "createdAt"});
}

TEST(JsonTextReading, ListsAreCutIntoElementsOnlyAtTheirOwnCommas)
{
    // Names full of what ends an element outside a string, and runs of backslashes before quotes,
    // shifted over every offset of a 64-byte block and across block edges.
    const std::string sensor = golden("sensor.json");
    // These texts, inside strings, hold what ends an element outside one: ']', ',', braces, quotes
    // behind runs of backslashes, and an escaped ']'.
    const char *tricky[] = {"],{}", "\\\\\\\"],[", "\\\\", "a\\\\\\\\\\\"}", "\\u005d,\\\"", ",", "]"};
    std::vector<QByteArray> cases;
    for (int shift = 0; shift < 70; ++shift) {
        for (const char *name : tricky) {
            // From 0 to 69 'x's go before the tricky text, moving it over every offset of a
            // 64-byte block and past its edge. One copy sits in the name and another replaces the
            // id.
            const std::string one = replaced(sensor, "\"name\":\"", "\"name\":\"" + std::string(std::size_t(shift), 'x') + name).toStdString();
            const std::string two = replaced(sensor, "\"id\":\"sen_s1\"", "\"id\":\"" + std::string(name) + "\"").toStdString();
            // Each pair appears in two layouts: compact, and with spaces, tabs and line breaks
            // around commas and brackets.
            cases.push_back(QByteArray::fromStdString("[" + one + "," + two + "," + one + "]"));
            cases.push_back(QByteArray::fromStdString(" [ " + two + "\n ,\t" + one + " ,\r\n" + two + " ] \n"));
        }
    }
    // Broken punctuation between and around the elements, tried on a two-record list and on a
    // spaced one-record list.
    for (const std::string &list : {"[" + sensor + "," + sensor + "]", "[ " + sensor + " ]"}) {
        const auto in = [&](const std::string &from, const std::string &to) { return replaced(list, from, to); };
        for (const QByteArray &text : {
                 in("}]", "},]"), in("}]", "},,]"), in("}]", "}"), in("}]", "}]]"), in("}]", "}}"), in("}]", "}],"),
                 in("}]", "} ]x"), in("[{", "[,{"), in("},{", "}{"), in("},{", "},1,{"), in("},{", "}],[{"),
                 in("\"name\":\"", "\"name\":\"\\\""), in("\"name\":\"", "\"name\":\"],"), in("}]", "}\x01]"),
                 in("[{", "[\xc3\x28{"), in("\"history\":[", "\"history\":[{}],\"x\":["), in("}]", "} \v]")})
            cases.push_back(text);
    }
    // Empty lists with whitespace inside, and a list holding only a comma.
    cases.push_back("[ ]");
    cases.push_back("[\n\t]");
    cases.push_back("[ , ]");
    for (const QByteArray &text : cases) {
        SCOPED_TRACE(text.left(300).toStdString());
        // Cutting into elements must give what parsing the whole text gives, refusals included.
        EXPECT_EQ(throughText<Sensor>(text), throughWhole<Sensor>(text));
        // As the store hands it back: with spare bytes after the text, which the parser may read.
        QByteArray spare;
        // The bytes past the text's end, inside the reserved capacity, are filled with '}'. The
        // array's size stays that of the text, so a reader that looks past the end finds closing
        // braces rather than zeros.
        spare.reserve(text.size() + qsizetype(RecordText::textPadding));
        spare.append(text);
        std::memset(spare.data() + spare.size(), '}', RecordText::textPadding);
        // Compared with the whole parse of the text without padding.
        EXPECT_EQ(throughText<Sensor>(spare), throughWhole<Sensor>(text));
    }
}

TEST(JsonTextReading, ALargeListReadInTwoHalvesGivesWhatTheWholeTextGives)
{
    // Over two megabytes, a list is read in two halves at once: the records join in order, and a
    // spoiled record in either half (or both) gives the first refusal, as the whole text does.
    const std::string sensor = golden("sensor.json");
    // These spoilers give a string where a number belongs, an unknown status name, and a record
    // that lost its closing brace.
    const std::string spoiledValue = replaced(sensor, "\"v\":3.25", "\"v\":\"x\"").toStdString();
    const std::string spoiledStatus = replaced(sensor, "\"status\":\"", "\"status\":\"nenhum").toStdString();
    const std::string unclosed = sensor.substr(0, sensor.size() - 1);
    // The count is 3 MiB divided by the record size, so the list passes the 2 MiB threshold
    // whatever the golden size. A 1000-byte record gives 3145 records, about 3.1 MB.
    const int count = int((std::size_t(3) << 20) / sensor.size());
    const auto list = [&](std::map<int, std::string> changed) {
        std::string text = "[";
        for (int i = 0; i < count; ++i) {
            if (i)
                text += ",\n";
            // Unchanged records get their index in the id, so the order after joining can be
            // checked.
            text += changed.count(i) ? changed[i] : replaced(sensor, "\"sen_s1\"", "\"sen_" + std::to_string(i) + "\"").toStdString();
        }
        return QByteArray::fromStdString(text + "]");
    };
    // The spoilers sit at the start, just before, at and after the middle, and at the end, and two
    // sit in different halves, so every side of the split is tried.
    const int half = count / 2;
    const std::vector<QByteArray> cases = {
        list({}),
        list({{1, spoiledValue}}),
        list({{half - 1, spoiledValue}}),
        list({{half, spoiledStatus}}),
        list({{half + 1, spoiledValue}}),
        list({{count - 1, spoiledStatus}}),
        list({{2, spoiledStatus}, {count - 2, spoiledValue}}),
        list({{half + 3, unclosed}}),
    };
    for (const QByteArray &text : cases) {
        // 2 << 20 is 2 MiB, the size above which the list is read in two halves.
        ASSERT_GT(text.size(), 2 << 20);
        const Outcome whole = throughWhole<Sensor>(text);
        EXPECT_EQ(throughText<Sensor>(text), whole);
        // When the read succeeds, the last record's id shows that both halves joined in order.
        if (whole.kind == Outcome::records)
            EXPECT_EQ(RecordText::decode<Sensor>(text, QStringLiteral("kv_test")).at(count - 1).id, QStringLiteral("sen_%1").arg(count - 1));
    }
}

TEST(JsonTextReading, ASpoiledRecordFailsTheWholeListNamingTheKey)
{
    const std::string sensor = golden("sensor.json");
    // One spoiled record out of two fails the whole decode. The message names the field "v" and
    // the text found there.
    const QByteArray text = QByteArray::fromStdString("[" + sensor + "," + replaced(sensor, "\"v\":3.25", "\"v\":\"x\"").toStdString() + "]");
    try {
        RecordText::decode<Sensor>(text, QStringLiteral("kv_sensors"));
        ADD_FAILURE() << "read";
    } catch (const FormatException &e) {
        EXPECT_STREQ(e.what(), "Campo \"v\": esperado número, encontrado texto \"x\".");
    }
    try {
        // Invalid UTF-8 in the stored bytes gives a message naming the key passed to decode.
        RecordText::decode<Sensor>("[\"\xc3\x28\"]", QStringLiteral("kv_sensors"));
        ADD_FAILURE() << "read";
    } catch (const FormatException &e) {
        EXPECT_STREQ(e.what(), "O valor salvo em \"kv_sensors\" não é texto UTF-8 válido.");
    }
}

} // namespace
