/*
 * Converts DateTime instants, held as microseconds since 1970 with a local-or-UTC flag, to and
 * from ISO-8601 text and Qt date-times. The Calendar helpers break seconds into calendar fields
 * through the C library and turn a local wall-clock reading back into an instant. toIso8601 and
 * parse both go through them, so text written without a zone for a local time is read back in the
 * current zone. parse builds a wall-clock second count from the matched parts, then subtracts the
 * zone offset it found or the local one, and refuses out-of-range parts or overflow with
 * FormatException.
 */
#include "data/models/date_time.h"

#include "data/models/calendar.h"
#include "data/models/format_exception.h"

#include <QRegularExpression>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace Calendar {

// The reentrant forms fill this call's own tm rather than one shared by the C library.
std::tm brokenDown(std::int64_t secs, bool utc)
{
    std::tm tm{};
    const std::time_t t = std::time_t(secs);
    if (utc)
        gmtime_r(&t, &tm);
    else
        localtime_r(&t, &tm);
    return tm;
}

std::int64_t localOffset(std::int64_t secs)
{
    // tm_gmtoff is seconds east of UTC, e.g. -10800 in a zone three hours behind.
    return brokenDown(secs, false).tm_gmtoff;
}

// wall is a local reading counted as if it were UTC. The offsets a day either side bracket a
// transition: the earlier offset is tried first, so in a repeated hour the first occurrence wins.
// In a skipped hour neither candidate maps back to its own offset and early is returned. E.g. with
// -10800 on both sides, early = wall + 10800, whose offset is -10800, so it is returned.
std::int64_t fromLocalWallClock(std::int64_t wall)
{
    const std::int64_t before = localOffset(wall - 86400);
    const std::int64_t after = localOffset(wall + 86400);
    const std::int64_t early = wall - before;
    if (localOffset(early) == before)
        return early;
    const std::int64_t late = wall - after;
    if (localOffset(late) == after)
        return late;
    return early;
}

} // namespace Calendar

using namespace Calendar;

namespace {

constexpr std::int64_t microsPerSecond = 1000000;

[[noreturn]] void invalid(const QString &text)
{
    throw FormatException("Data inválida: \"" + text.toStdString() + "\"");
}

void appendNumber(std::string &out, std::int64_t value, int width)
{
    char buffer[24];
    // The field is zero-padded to width, and a wider value is written in full, e.g. year 12345 at
    // width 4 gives "12345"; n is the count written.
    const int n = std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
    out.append(buffer, std::size_t(n));
}

} // namespace

DateTime DateTime::now()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // duration_cast truncates to whole microseconds; the result is local, the fromMicros default.
    return fromMicros(std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

DateTime DateTime::fromQDateTime(const QDateTime &dt)
{
    // Every zone-bearing spec counts as UTC: the instant is kept, its offset dropped, and it is
    // written back with "Z".
    const bool utc = dt.timeSpec() == Qt::UTC || dt.timeSpec() == Qt::OffsetFromUTC || dt.timeSpec() == Qt::TimeZone;
    // Milliseconds times 1000, so the microsecond digits are zero.
    return fromMicros(dt.toMSecsSinceEpoch() * 1000, utc);
}

std::int64_t DateTime::msecsSinceEpoch() const
{
    return floorDiv(m_micros, 1000);
}

QDateTime DateTime::toLocal() const
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch(), Qt::LocalTime);
}

QString DateTime::toIso8601() const
{
    const std::int64_t secs = floorDiv(m_micros, microsPerSecond);
    const std::int64_t sub = m_micros - secs * microsPerSecond;
    const std::tm tm = brokenDown(secs, m_utc);
    const std::int64_t year = std::int64_t(tm.tm_year) + 1900;
    std::string out;
    out.reserve(32);
    // Years 0 to 9999 take four digits; others take a sign and six, e.g. -43 gives "-000043" and
    // 10000 gives "+010000", forms parse's [+-]?\d{4,6} reads back.
    if (year >= 0 && year <= 9999) {
        appendNumber(out, year, 4);
    } else {
        out += year < 0 ? '-' : '+';
        appendNumber(out, year < 0 ? -year : year, 6);
    }
    out += '-';
    appendNumber(out, tm.tm_mon + 1, 2);
    out += '-';
    appendNumber(out, tm.tm_mday, 2);
    out += 'T';
    appendNumber(out, tm.tm_hour, 2);
    out += ':';
    appendNumber(out, tm.tm_min, 2);
    out += ':';
    appendNumber(out, tm.tm_sec, 2);
    out += '.';
    // Milliseconds are always written, microseconds only when non-zero: sub 731000 gives ".731",
    // sub 731250 gives ".731250".
    appendNumber(out, sub / 1000, 3);
    if (sub % 1000 != 0)
        appendNumber(out, sub % 1000, 3);
    // A local time carries no offset at all.
    if (m_utc)
        out += 'Z';
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

DateTime DateTime::parse(const QString &text)
{
    // Date, then optionally 'T' or a space and a time (minutes, seconds and fraction optional),
    // then optionally "Z" or an offset; the separators of the basic format may be left out.
    static const QRegularExpression re(QStringLiteral(
        "^([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)"
        "(?:[ T](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?"
        "( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        invalid(text);

    // An absent group counts as 0, so a missing minute, second or offset minute is zero.
    const auto num = [&](int group) { return m.capturedView(group).isEmpty() ? 0 : m.capturedView(group).toInt(); };
    const std::int64_t year = num(1);
    const int month = num(2), day = num(3), hour = num(4), minute = num(5), second = num(6);
    // Out-of-range parts (month 13, 31 April, 25:00) are refused rather than rolled over.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59
        || second > 59)
        invalid(text);

    // Up to six fraction digits are kept (milli- and microseconds); further digits are dropped.
    std::int64_t fraction = 0;
    // Right-padded to six digits: "5" gives 500000, "1234567" gives 123456.
    const QStringView digits = m.capturedView(7);
    for (int i = 0; i < 6; ++i)
        fraction = fraction * 10 + (i < digits.size() ? digits.at(i).digitValue() : 0);

    // Six-digit years reach past what microseconds since 1970 can count (about ±292,000 years):
    // such an instant is refused instead of wrapping round to another one.
    const auto toMicros = [&](std::int64_t secs) {
        std::int64_t micros = 0;
        if (__builtin_mul_overflow(secs, microsPerSecond, &micros) || __builtin_add_overflow(micros, fraction, &micros))
            invalid(text);
        return micros;
    };
    // The fields counted as if UTC; the zone is applied below.
    const std::int64_t wall = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    // No "Z" and no offset: the fields are a local wall-clock reading and the result stays local.
    if (m.capturedView(8).isEmpty())
        return fromMicros(toMicros(fromLocalWallClock(wall)), false);

    std::int64_t offsetSecs = 0;
    if (!m.capturedView(9).isEmpty()) {
        const int oh = num(10), om = num(11);
        if (om > 59)
            invalid(text);
        // E.g. "+05:30" gives 19800, so 12:00+05:30 becomes 06:30 UTC once subtracted from wall.
        offsetSecs = (oh * 3600 + om * 60) * (m.capturedView(9) == QLatin1String("-") ? -1 : 1);
    }
    // Any zone designator yields a UTC value, so toIso8601 writes it with "Z" and the original
    // offset is not kept.
    return fromMicros(toMicros(wall - offsetSecs), true);
}
