#pragma once

#include <QDateTime>
#include <QString>
#include <compare>
#include <cstdint>

// A point in time with microsecond precision, as the stored forms carry it.
// Times the program makes are local; a time read with a zone designator is held in UTC
// and written back with a trailing "Z".
class DateTime
{
public:
    DateTime() = default;

    static DateTime now();                                   // local, microsecond precision
    static DateTime fromMicros(std::int64_t microsSinceEpoch, bool utc = false)
    {
        DateTime dt;
        dt.m_micros = microsSinceEpoch;
        dt.m_utc = utc;
        return dt;
    }
    static DateTime fromQDateTime(const QDateTime &dt);      // local unless dt is UTC/offset
    // ISO-8601 text; throws FormatException when it is not a date-time.
    static DateTime parse(const QString &text);

    std::int64_t microsSinceEpoch() const { return m_micros; }
    std::int64_t msecsSinceEpoch() const;
    bool isUtc() const { return m_utc; }

    QDateTime toLocal() const;                               // for formatting on screen
    QString toIso8601() const;                               // the stored form

    DateTime addSecs(std::int64_t s) const { return fromMicros(m_micros + s * 1000000, m_utc); }
    DateTime addMSecs(std::int64_t ms) const { return fromMicros(m_micros + ms * 1000, m_utc); }
    DateTime addMicros(std::int64_t us) const { return fromMicros(m_micros + us, m_utc); }

    friend bool operator==(const DateTime &a, const DateTime &b) { return a.m_micros == b.m_micros; }
    friend std::strong_ordering operator<=>(const DateTime &a, const DateTime &b) { return a.m_micros <=> b.m_micros; }

private:
    std::int64_t m_micros = 0;
    bool m_utc = false;
};
