/*
 * Writes and reads the stored ISO-8601 date-time texts through a per-list cache. format finds the
 * ten-minute slot holding an instant. The slot records the zone offset, the start of the day and a
 * prefilled date, and format reuses the last minute's text for readings in the same minute.
 * parseStored checks the fixed layout, remembers the last day it decoded, and turns wall time back
 * into an instant through a wall-clock slot. Slots that are not plain, and years outside 0..9999,
 * fall back to DateTime's own conversions.
 */
#include "data/models/date_text.h"

#include "data/models/calendar.h"

#include <algorithm>
#include <cstring>

using namespace Calendar;

namespace {

constexpr std::int64_t microsPerSecond = 1000000;

struct Fields
{
    std::int64_t year;
    int month, day, hour, minute, second;
};

// floorDiv keeps times before 1970 on the right day: wall -1 gives day -1, that is 1969-12-31,
// with rest 86399, which is 23:59:59.
Fields fieldsOfWall(std::int64_t wall)
{
    const std::int64_t days = floorDiv(wall, 86400);
    const int rest = int(wall - days * 86400);
    const Civil c = civilFromDays(days);
    return {c.year, c.month, c.day, rest / 3600, rest / 60 % 60, rest % 60};
}

// A slot is judged plain only when the C library's broken-down time matches these arithmetic
// fields.
bool sameFields(const std::tm &tm, const Fields &f)
{
    return std::int64_t(tm.tm_year) + 1900 == f.year && tm.tm_mon + 1 == f.month && tm.tm_mday == f.day
        && tm.tm_hour == f.hour && tm.tm_min == f.minute && tm.tm_sec == f.second;
}

constexpr char twoDigits[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                             "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                             "8081828384858687888990919293949596979899";

// v must lie in 0..99 so that the two chars copied from offset 2*v stay inside twoDigits.
char *put2(char *p, int v)
{
    std::memcpy(p, twoDigits + 2 * v, 2);
    return p + 2;
}

// The hundreds digit is written directly and the rest goes through put2, so v must lie in 0..999.
char *put3(char *p, int v)
{
    *p++ = char('0' + v / 100);
    return put2(p, v % 100);
}

int digit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The number in text[at, at + n), or -1 when a character is not an ASCII digit.
int number(std::string_view text, std::size_t at, int n)
{
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const int d = digit(text[at + std::size_t(i)]);
        if (d < 0)
            return -1;
        value = value * 10 + d;
    }
    return value;
}

} // namespace

const DateTextCache::Slot &DateTextCache::instantSlot(std::int64_t secs, bool utc)
{
    // floorDiv puts negative seconds in the slot below, and masking with 63 picks one of the 64
    // entries. For example, secs 1200000 is slot 2000, which lands in entry 2000 & 63 = 16.
    const std::int64_t index = floorDiv(secs, slotSeconds);
    Slot &slot = (utc ? m_utc : m_local)[std::size_t(index) & 63];
    if (slot.index != index) {
        // The first and the last second of the slot, both checked against plain arithmetic: a zone
        // whose offset changes within the slot, or whose clock counts leap seconds, is asked for
        // every reading instead.
        const std::int64_t first = index * slotSeconds;
        const std::int64_t last = first + slotSeconds - 1;
        const std::tm a = brokenDown(first, utc);
        const std::tm b = brokenDown(last, utc);
        slot.index = index;
        slot.offset = a.tm_gmtoff;
        slot.plain = a.tm_gmtoff == b.tm_gmtoff && sameFields(a, fieldsOfWall(first + a.tm_gmtoff))
            && sameFields(b, fieldsOfWall(last + b.tm_gmtoff));
        // A slot whose wall-clock time crosses midnight (an offset that is not whole ten minutes) is
        // written the general way.
        const std::int64_t wallFirst = first + slot.offset;
        slot.plain = slot.plain && floorDiv(wallFirst, 86400) == floorDiv(wallFirst + slotSeconds - 1, 86400);
        const Fields f = fieldsOfWall(wallFirst);
        // The wall-clock midnight on or before the slot's start; format subtracts it to get the
        // seconds into the day.
        slot.dayStart = floorDiv(wallFirst, 86400) * 86400;
        slot.date[0] = 0;
        // Only four-digit years get the prefilled date. An empty date[0] sends format to
        // toIso8601.
        if (f.year >= 0 && f.year <= 9999) {
            char *p = slot.date;
            p = put2(p, int(f.year / 100));
            p = put2(p, int(f.year % 100));
            *p++ = '-';
            p = put2(p, f.month);
            *p++ = '-';
            p = put2(p, f.day);
            *p = 'T';
        }
    }
    return slot;
}

const DateTextCache::Slot &DateTextCache::wallSlot(std::int64_t wall)
{
    const std::int64_t index = floorDiv(wall, slotSeconds);
    Slot &slot = m_wall[std::size_t(index) & 63];
    if (slot.index != index) {
        const std::int64_t first = index * slotSeconds;
        const std::int64_t last = first + slotSeconds - 1;
        // An offset is wall time minus the instant that shows it. The slot is plain when its last
        // second yields the same offset; otherwise each reading goes through fromLocalWallClock.
        const std::int64_t firstOffset = first - fromLocalWallClock(first);
        slot.index = index;
        slot.offset = firstOffset;
        slot.plain = last - fromLocalWallClock(last) == firstOffset;
    }
    return slot;
}

int DateTextCache::format(const DateTime &dt, char *out)
{
    const std::int64_t micros = dt.microsSinceEpoch();
    const std::int64_t secs = floorDiv(micros, microsPerSecond);
    const int sub = int(micros - secs * microsPerSecond);
    const std::int64_t minute = floorDiv(secs, 60);
    char *p = out;
    // The cached minute only serves a reading of the same minute with the same UTC flag, since
    // local and UTC texts differ.
    if (minute == m_minute.index && dt.isUtc() == m_minute.utc) {
        std::memcpy(p, m_minute.text, sizeof m_minute.text);
        p = put2(p + sizeof m_minute.text, int(secs - minute * 60));
    } else {
        const Slot &slot = instantSlot(secs, dt.isUtc());
        if (!slot.plain || slot.date[0] == 0) {
            const QString text = dt.toIso8601();   // rare: the zone's own answer, or a far year
            // Each character is narrowed to a char and the copy is cut at maxLength, the size the
            // caller gives out.
            const int n = int(std::min<qsizetype>(text.size(), maxLength));
            for (int i = 0; i < n; ++i)
                out[i] = char(text.at(i).unicode());
            return n;
        }
        // Seconds into the wall-clock day. For example, inDay 45296 yields hour 12, minute 34 and
        // second 56.
        const int inDay = int(secs + slot.offset - slot.dayStart);
        std::memcpy(p, slot.date, sizeof slot.date);
        p += sizeof slot.date;
        p = put2(p, inDay / 3600);
        *p++ = ':';
        p = put2(p, inDay / 60 % 60);
        *p++ = ':';
        // A plain slot keeps one offset and one day throughout; with whole minutes of offset, its
        // minutes start where the instant's do, so the text up to here serves the whole minute.
        if (slot.offset % 60 == 0) {
            m_minute.index = minute;
            m_minute.utc = dt.isUtc();
            std::memcpy(m_minute.text, out, sizeof m_minute.text);
        }
        p = put2(p, inDay % 60);
    }
    *p++ = '.';
    // Three fraction digits are always written; three more follow only when the microseconds are
    // not whole milliseconds. So sub 120000 gives three digits and sub 120500 gives six.
    p = put3(p, sub / 1000);
    if (sub % 1000 != 0)
        p = put3(p, sub % 1000);
    if (dt.isUtc())
        *p++ = 'Z';
    return int(p - out);
}

std::optional<DateTime> DateTextCache::parseStored(std::string_view text)
{
    const std::size_t n = text.size();
    const bool utc = n > 0 && text[n - 1] == 'Z';
    // Twenty chars precede the fraction: n 24 with "Z" gives 3, and n 26 without it gives 6.
    // Shorter texts are refused by the n < 23 test before this value is used.
    const std::size_t fractionDigits = n - (utc ? 1 : 0) - 20;
    if (n < 23 || (fractionDigits != 3 && fractionDigits != 6) || text[4] != '-' || text[7] != '-' || text[10] != 'T'
        || text[13] != ':' || text[16] != ':' || text[19] != '.')
        return std::nullopt;
    // A list's dates mostly share their day with the one before.
    if (m_readDays == INT64_MIN || std::memcmp(text.data(), m_readDay, sizeof m_readDay) != 0) {
        // The year, month and day are decoded and validated only when the first ten chars differ
        // from the last day read. A rejected day leaves the remembered day unchanged.
        const int year = number(text, 0, 4), month = number(text, 5, 2), day = number(text, 8, 2);
        if (year < 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
            return std::nullopt;
        std::memcpy(m_readDay, text.data(), sizeof m_readDay);
        m_readDays = daysFromCivil(year, month, day);
    }
    const int hour = number(text, 11, 2), minute = number(text, 14, 2), second = number(text, 17, 2);
    const int fraction = number(text, 20, int(fractionDigits));
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fraction < 0)
        return std::nullopt;
    const std::int64_t micros = fractionDigits == 3 ? std::int64_t(fraction) * 1000 : fraction;
    // Wall-clock seconds counted as if UTC; for a text ending in "Z" this is already the instant.
    const std::int64_t wall = m_readDays * 86400 + hour * 3600 + minute * 60 + second;
    if (utc)
        return DateTime::fromMicros(wall * microsPerSecond + micros, true);
    const Slot &slot = wallSlot(wall);
    // A plain slot subtracts its single offset. Otherwise fromLocalWallClock settles repeated or
    // skipped hours.
    const std::int64_t instant = slot.plain ? wall - slot.offset : fromLocalWallClock(wall);
    return DateTime::fromMicros(instant * microsPerSecond + micros, false);
}
