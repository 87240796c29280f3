#pragma once

#include "data/models/date_time.h"
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The stored date-time texts of one record list, written to and read from char buffers without a
// QString or a zone lookup per reading: the zone's offset is looked up once per ten minutes of time
// and reused for every reading in them. One instance serves one list, so a zone change between two
// lists is seen.
class DateTextCache
{
public:
    static constexpr int maxLength = 40;

    // The text of DateTime::toIso8601, written to out (maxLength chars); returns its length.
    int format(const DateTime &dt, char *out);

    // The stored form "YYYY-MM-DDTHH:MM:SS.fff", with three more fraction digits or a trailing "Z"
    // or both, read as DateTime::parse reads it; none for any other text (DateTime::parse judges
    // those).
    std::optional<DateTime> parseStored(std::string_view text);

private:
    // Ten minutes of time in which one offset turns an instant into wall-clock time (or back).
    struct Slot
    {
        std::int64_t index = INT64_MIN;
        std::int64_t offset = 0;
        bool plain = false;   // the offset holds throughout the slot and the calendar is plain arithmetic
        std::int64_t dayStart = 0;   // wall-clock seconds at the start of the slot's day
        char date[11] = {};   // "YYYY-MM-DDT" of that day (a slot never spans two days); empty for far years
    };
    static constexpr std::int64_t slotSeconds = 600;

    const Slot &instantSlot(std::int64_t secs, bool utc);
    const Slot &wallSlot(std::int64_t wall);

    // "YYYY-MM-DDTHH:MM:" of the last minute written: a history's readings come a few seconds apart.
    struct Minute
    {
        std::int64_t index = INT64_MIN;
        bool utc = false;
        char text[17] = {};
    };
    Minute m_minute;
    // The last day read ("YYYY-MM-DD") and its number of days since the epoch.
    char m_readDay[10] = {};
    std::int64_t m_readDays = INT64_MIN;

    std::array<Slot, 64> m_local;
    std::array<Slot, 64> m_utc;
    std::array<Slot, 64> m_wall;
};
