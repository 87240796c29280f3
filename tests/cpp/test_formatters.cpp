/*
 * Tests Formatters' relative ages, dates and one-decimal values. Ages are Portuguese phrases in
 * whole, truncated units up to 30 days, after which the plain date is shown. The parameterised
 * cases sit on each boundary. Dates show day, month and year with 24-hour local times. Values
 * always carry one decimal, with no grouping, and halves round away from zero by their stored
 * binary value.
 */
#include "core/utils/formatters.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// Builds a moment from local wall-clock fields, so the expected strings hold in any time zone.
DateTime local(int y, int mo, int d, int h, int mi, int s = 0)
{
    return DateTime::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

// DateTime offsets are in microseconds, so ages are written in that unit.
constexpr std::int64_t kSec = 1000000;
constexpr std::int64_t kMin = 60 * kSec;
constexpr std::int64_t kHour = 60 * kMin;
constexpr std::int64_t kDay = 24 * kHour;

struct AgeCase
{
    std::int64_t ageMicros;
    const char *expected; // nullptr: the date of the moment
};

class RelativeAge : public testing::TestWithParam<AgeCase> {};

TEST_P(RelativeAge, wordsAtEveryBoundary)
{
    // The sub-second offset checks that remainders are truncated: 59 s plus 999999 µs still reads
    // há 59 s.
    const DateTime now = local(2026, 5, 20, 14, 30, 0).addMicros(123456);
    const DateTime moment = now.addMicros(-GetParam().ageMicros);
    const QString expected = GetParam().expected ? QString::fromUtf8(GetParam().expected) : Formatters::date(moment);
    EXPECT_EQ(Formatters::relative(moment, now), expected);
}

INSTANTIATE_TEST_SUITE_P(Formatters, RelativeAge, testing::Values(
    AgeCase{0, "agora mesmo"},
    AgeCase{9 * kSec + 900000, "agora mesmo"},
    AgeCase{-5 * kMin, "agora mesmo"},                  // a moment in the future
    AgeCase{10 * kSec, "há 10 s"},
    AgeCase{59 * kSec + 999999, "há 59 s"},
    AgeCase{60 * kSec, "há 1 min"},
    AgeCase{59 * kMin + 59 * kSec, "há 59 min"},
    AgeCase{kHour, "há 1 h"},
    AgeCase{23 * kHour + 59 * kMin, "há 23 h"},
    AgeCase{kDay, "há 1 d"},
    AgeCase{29 * kDay + 23 * kHour, "há 29 d"},
    AgeCase{30 * kDay, nullptr}));

TEST(Formatters, relativeAfterThirtyDaysIsTheDate)
{
    const DateTime moment = local(2026, 1, 2, 8, 0);
    // The two moments are 57 days apart, well past 30, so the date of the earlier moment is shown.
    EXPECT_EQ(Formatters::relative(moment, local(2026, 3, 1, 8, 0)), QStringLiteral("02/01/2026"));
}

TEST(Formatters, datesUseTwoDigitFieldsAndTwentyFourHours)
{
    EXPECT_EQ(Formatters::date(local(2026, 3, 7, 9, 5)), QStringLiteral("07/03/2026"));
    EXPECT_EQ(Formatters::dateTime(local(2026, 3, 7, 9, 5)), QStringLiteral("07/03/2026 09:05"));
    EXPECT_EQ(Formatters::dateTime(local(2026, 3, 7, 21, 5)), QStringLiteral("07/03/2026 21:05"));
    EXPECT_EQ(Formatters::dateTime(local(2026, 12, 31, 0, 0)), QStringLiteral("31/12/2026 00:00"));
}

TEST(Formatters, utcMomentsAreShownInLocalTime)
{
    const QDateTime utc(QDate(2026, 3, 7), QTime(12, 0), Qt::UTC);
    const DateTime t = DateTime::fromQDateTime(utc);
    // The expected text uses Qt's own UTC-to-local conversion, so the test holds in any time zone.
    EXPECT_EQ(Formatters::dateTime(t), utc.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

struct ValueCase
{
    double x;
    const char *expected;
};

class OneDecimal : public testing::TestWithParam<ValueCase> {};

TEST_P(OneDecimal, roundsAndWrites)
{
    EXPECT_EQ(Formatters::value(GetParam().x), QString::fromLatin1(GetParam().expected)) << GetParam().x;
}

// Small negatives round to -0.0, not 0.0. 0.35 and 1.05 round by their binary value rather than
// their decimal spelling.
INSTANTIATE_TEST_SUITE_P(Formatters, OneDecimal, testing::Values(
    ValueCase{0.04, "0.0"},
    ValueCase{-0.04, "-0.0"},
    ValueCase{0.0, "0.0"},
    ValueCase{1780, "1780.0"},             // no grouping
    ValueCase{1234567.89, "1234567.9"},
    ValueCase{0.25, "0.3"},                // exact half: away from zero
    ValueCase{-0.25, "-0.3"},
    ValueCase{2.75, "2.8"},
    ValueCase{0.35, "0.3"},                // stored just below the half
    ValueCase{1.05, "1.1"},                // stored just above the half
    ValueCase{-0.05, "-0.1"},
    ValueCase{12.96, "13.0"},
    ValueCase{-3.14159, "-3.1"}));

TEST(Formatters, withUnitPutsOneBlankBeforeTheUnit)
{
    EXPECT_EQ(Formatters::withUnit(QStringLiteral("°C"), 71.26), QStringLiteral("71.3 °C"));
    EXPECT_EQ(Formatters::withUnit(QStringLiteral("RPM"), 1780), QStringLiteral("1780.0 RPM"));
}

} // namespace
