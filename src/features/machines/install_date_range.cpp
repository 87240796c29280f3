/*
 * Answers the date picker's questions about allowed installation days, and clamps every day it
 * hands back between first() and last(). last() comes from the clock set through setClock(), so a
 * test that fixes the clock also fixes the upper bound.
 */
#include "features/machines/install_date_range.h"

#include <QVariantMap>

InstallDateRange::InstallDateRange(QObject *parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
}

void InstallDateRange::setClock(Clock clock)
{
    m_clock = std::move(clock);
    emit clockChanged();
}

QDate InstallDateRange::last() const
{
    // Adding 24 hours before taking the date makes tomorrow the last day: a clock at 15:00 on any
    // day gives the following day.
    return m_clock().addSecs(24 * 60 * 60).date();
}

QDate InstallDateRange::clamp(QDate day) const
{
    // An invalid day, such as 31 February built by step(), falls to first() rather than to last().
    if (!day.isValid() || day < first())
        return first();
    const QDate end = last();
    return day > end ? end : day;
}

bool InstallDateRange::hasMonth(int year, int month0) const
{
    const QDate start(year, month0 + 1, 1);
    if (!start.isValid())
        return false;
    // This is the month's last day, so a month counts when any part of it overlaps the range.
    const QDate end = start.addMonths(1).addDays(-1);
    return end >= first() && start <= last();
}

QVariantMap InstallDateRange::step(int year, int month0, int day, int days) const
{
    return parts(clamp(QDate(year, month0 + 1, day).addDays(days)));
}

QVariantMap InstallDateRange::opening(const QDateTime &at) const
{
    return parts(clamp(at.toLocalTime().date()));
}

QVariantMap InstallDateRange::parts(QDate day)
{
    return {{QStringLiteral("year"), day.year()}, {QStringLiteral("month"), day.month() - 1},
            {QStringLiteral("day"), day.day()}};
}
