/*
 * Drives AgeClock: a one-second QTimer calls update, which reads the source and emits ticked only
 * when the time read differs from the last one.
 */
#include "providers/age_clock.h"

#include <QTimer>

AgeClock::AgeClock(QObject *parent)
    : QObject(parent)
    , m_source([] { return DateTime::now(); })
    , m_now(DateTime::now())
    , m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("ageClock"));
    m_timer->setInterval(interval);
    connect(m_timer, &QTimer::timeout, this, &AgeClock::update);
    m_timer->start();
}

bool AgeClock::running() const
{
    return m_timer->isActive();
}

void AgeClock::setSource(Source source)
{
    m_source = std::move(source);
    // Reads at once so that a new source takes effect without waiting for the next tick.
    update();
}

void AgeClock::update()
{
    const DateTime next = m_source();
    if (next == m_now)
        return;
    m_now = next;
    emit ticked();
}

void AgeClock::stop()
{
    m_timer->stop();
}
