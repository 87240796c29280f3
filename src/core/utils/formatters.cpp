/*
 * Formats dates, elapsed time and numeric readings as Brazilian Portuguese display text.
 * relative(t) passes the current time to the two-argument form, which does the work, and withUnit
 * adds a unit after value's output.
 */
#include "core/utils/formatters.h"

#include <charconv>
#include <cmath>
#include <cstdint>

QString Formatters::date(const DateTime &t)
{
    return t.toLocal().toString(QStringLiteral("dd/MM/yyyy"));
}

QString Formatters::dateTime(const DateTime &t)
{
    return t.toLocal().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString Formatters::relative(const DateTime &t)
{
    return relative(t, DateTime::now());
}

QString Formatters::relative(const DateTime &t, const DateTime &now)
{
    // A time in the future gives negative seconds, which fall under 10 and read "agora mesmo".
    const std::int64_t micros = now.microsSinceEpoch() - t.microsSinceEpoch();
    const std::int64_t seconds = micros / 1000000; // truncates toward zero
    if (seconds < 10)
        return QStringLiteral("agora mesmo");
    const std::int64_t minutes = seconds / 60;
    const std::int64_t hours = minutes / 60;
    const std::int64_t days = hours / 24;
    // Each unit counts only whole units. For example, 125 s reads "há 2 min" and 7200 s reads "há
    // 2 h"; 29 days reads "há 29 d", and from 30 days on the date is shown instead.
    if (minutes < 1)
        return QStringLiteral("há %1 s").arg(seconds);
    if (hours < 1)
        return QStringLiteral("há %1 min").arg(minutes);
    if (days < 1)
        return QStringLiteral("há %1 h").arg(hours);
    if (days < 30)
        return QStringLiteral("há %1 d").arg(days);
    return date(t);
}

QString Formatters::value(double x)
{
    if (std::isnan(x))
        return QStringLiteral("NaN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");

    const double a = std::fabs(x);
    const QString sign = x < 0 ? QStringLiteral("-") : QString();
    // The only values exactly halfway between two tenths are those ending in .25 or .75 (the other
    // halves are not representable); they go up in magnitude. Everything else rounds to nearest.
    const double whole = std::floor(a);
    const double frac = a - whole;
    // For example, 2.25 gives tenths 23, shown as "2.3", and −0.75 gives "-0.8". The bound keeps
    // whole × 10 inside int64.
    if ((frac == 0.25 || frac == 0.75) && whole < 1e15) {
        const auto tenths = static_cast<std::int64_t>(whole) * 10 + (frac == 0.25 ? 3 : 8);
        return sign + QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10);
    }
    char buf[400];
    // Other values round from their exact binary value: 0.15 is stored slightly below 0.15, so it
    // prints as "0.1". The separator is always '.', and 400 characters hold even the largest
    // double written in fixed notation.
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 1);
    return sign + QString::fromLatin1(buf, res.ptr - buf);
}

QString Formatters::withUnit(const QString &unit, double x)
{
    return value(x) + QLatin1Char(' ') + unit;
}
