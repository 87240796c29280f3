#include "data/models/date_time.h"

#include "data/models/format_exception.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>
#include <chrono>

namespace {

constexpr std::int64_t microsPerSecond = 1000000;

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

QString pad(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString yearText(int year)
{
    if (year >= 0 && year <= 9999)
        return pad(year, 4);
    return (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) + pad(std::abs(year), 6);
}

[[noreturn]] void invalid(const QString &text)
{
    throw FormatException("Data inválida: \"" + text.toStdString() + "\"");
}

} // namespace

DateTime DateTime::now()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return fromMicros(std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

DateTime DateTime::fromMicros(std::int64_t microsSinceEpoch, bool utc)
{
    DateTime dt;
    dt.m_micros = microsSinceEpoch;
    dt.m_utc = utc;
    return dt;
}

DateTime DateTime::fromQDateTime(const QDateTime &dt)
{
    const bool utc = dt.timeSpec() == Qt::UTC || dt.timeSpec() == Qt::OffsetFromUTC || dt.timeSpec() == Qt::TimeZone;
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
    const QDateTime dt = QDateTime::fromSecsSinceEpoch(secs, m_utc ? Qt::UTC : Qt::LocalTime);
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out = yearText(d.year()) + '-' + pad(d.month(), 2) + '-' + pad(d.day(), 2) + 'T' + pad(t.hour(), 2)
        + ':' + pad(t.minute(), 2) + ':' + pad(t.second(), 2) + '.' + pad(sub / 1000, 3);
    if (sub % 1000 != 0)
        out += pad(sub % 1000, 3);
    if (m_utc)
        out += 'Z';
    return out;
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

    const auto num = [&](int group) { return m.captured(group).isEmpty() ? 0 : m.captured(group).toInt(); };
    const QDate date(num(1), num(2), num(3));
    const int hour = num(4), minute = num(5), second = num(6);
    // Out-of-range parts (month 13, 31 April, 25:00) are refused rather than rolled over.
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        invalid(text);

    // Up to six fraction digits are kept (milli- and microseconds); further digits are dropped.
    std::int64_t fraction = 0;
    const QString digits = m.captured(7);
    for (int i = 0; i < 6; ++i)
        fraction = fraction * 10 + (i < digits.size() ? digits.at(i).digitValue() : 0);

    const QTime time(hour, minute, second);
    if (m.captured(8).isEmpty()) {
        const QDateTime local(date, time, Qt::LocalTime);
        std::int64_t secs = local.toSecsSinceEpoch();
        if (!local.isValid()) {
            // A wall-clock time skipped by a daylight-saving jump: read it with the offset before the jump.
            const QDateTime asUtc(date, time, Qt::UTC);
            secs = asUtc.toSecsSinceEpoch() - QDateTime(date.addDays(-1), time, Qt::LocalTime).offsetFromUtc();
        }
        return fromMicros(secs * microsPerSecond + fraction, false);
    }

    std::int64_t offsetSecs = 0;
    if (!m.captured(9).isEmpty()) {
        const int oh = num(10), om = num(11);
        if (om > 59)
            invalid(text);
        offsetSecs = (oh * 3600 + om * 60) * (m.captured(9) == QLatin1String("-") ? -1 : 1);
    }
    const QDateTime utc(date, time, Qt::UTC);
    return fromMicros((utc.toSecsSinceEpoch() - offsetSecs) * microsPerSecond + fraction, true);
}
