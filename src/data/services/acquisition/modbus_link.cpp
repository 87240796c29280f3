/*
 * Runs one background thread per Modbus device. The thread keeps the connection open, reads each
 * sensor's register when it falls due, and leaves readings and status changes in a shared outbox
 * for another thread to take. setPolls and stop run on other threads: both change the poll table
 * or stop flag under m_mutex and notify m_wake, which the thread waits on. A read runs with the
 * mutex released, and a per-poll serial number tells afterwards whether that poll was replaced
 * meanwhile.
 */
#include "data/services/acquisition/modbus_link.h"

#include "data/services/acquisition/modbus_connection.h"

namespace {
using Clock = std::chrono::steady_clock;
}

void ModbusOutbox::add(SourceReading reading)
{
    std::lock_guard lock(m_mutex);
    m_readings.append(std::move(reading));
}

void ModbusOutbox::add(LinkEvent event)
{
    std::lock_guard lock(m_mutex);
    m_links.append(std::move(event));
}

void ModbusOutbox::take(QList<SourceReading> &readings, QList<LinkEvent> &links)
{
    std::lock_guard lock(m_mutex);
    // The caller's lists keep what they held and gain the new items at the end; clearing
    // afterwards leaves the outbox empty whatever the moves left behind.
    readings.append(std::move(m_readings));
    links.append(std::move(m_links));
    m_readings.clear();
    m_links.clear();
}

void ModbusOutbox::clear()
{
    std::lock_guard lock(m_mutex);
    m_readings.clear();
    m_links.clear();
}

ModbusLink::ModbusLink(ModbusEndpoint endpoint, ModbusTimings timings, std::shared_ptr<ModbusOutbox> outbox)
    : m_endpoint(std::move(endpoint))
    , m_timings(timings)
    , m_outbox(std::move(outbox))
    , m_connection(std::make_unique<ModbusConnection>(m_endpoint, timings.connect, timings.response))
{
    m_thread = std::thread([this] { run(); });
}

ModbusLink::~ModbusLink()
{
    stop();
    if (m_thread.joinable())
        m_thread.join();
}

void ModbusLink::setPolls(const QList<ModbusPoll> &polls)
{
    Lock lock(m_mutex);
    QHash<QString, PollState> next;
    for (const ModbusPoll &poll : polls) {
        const auto old = m_polls.constFind(poll.sensorId);
        // A poll with unchanged register and interval keeps its due time, serial and last status,
        // so resending the same list triggers no immediate read and no repeated event.
        if (old != m_polls.cend() && old->poll.reg == poll.reg && old->poll.interval == poll.interval) {
            next.insert(poll.sensorId, *old);
            continue;
        }
        PollState state;
        state.poll = poll;
        state.due = Clock::now();
        // A fresh serial makes run() drop the result of a read that was in flight under the old
        // settings.
        state.serial = m_nextSerial++;
        next.insert(poll.sensorId, state);
    }
    m_polls = std::move(next);
    m_changed = true;
    lock.unlock();
    m_wake.notify_all();
}

void ModbusLink::stop()
{
    {
        Lock lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // Called outside the mutex; it may shut a socket that the thread is blocked reading on.
    m_connection->interrupt();
}

void ModbusLink::report(Lock &, PollState &state, SensorStatus status, const QString &reason)
{
    // An unchanged status and reason is not sent again, so a link failing over and over with one
    // reason gives one event per sensor.
    if (m_stopping || (state.status == status && state.reason == reason))
        return;
    state.status = status;
    state.reason = reason;
    m_outbox->add(LinkEvent{state.poll.sensorId, status, reason});
}

void ModbusLink::reportAll(const QString &reason)
{
    Lock lock(m_mutex);
    for (PollState &state : m_polls)
        report(lock, state, SensorStatus::error, reason);
}

void ModbusLink::waitFor(std::chrono::milliseconds delay)
{
    Lock lock(m_mutex);
    m_wake.wait_for(lock, delay, [this] { return m_stopping; });
}

void ModbusLink::run()
{
    std::chrono::milliseconds retry = m_timings.firstRetry;
    const auto failed = [&](const QString &reason) {
        m_connection->close();
        reportAll(reason);
        waitFor(retry);
        // With the defaults the waits are 1000, 2000, 4000 and so on up to 32000 ms, then 60000
        // ms; any answer resets it to firstRetry.
        retry = std::min(retry * 2, m_timings.longestRetry);
    };
    for (;;) {
        if (!m_connection->isOpen()) {
            if (const QString reason = m_connection->open(); !reason.isEmpty()) {
                failed(reason);
                Lock lock(m_mutex);
                if (m_stopping)
                    break;
                continue;
            }
            Lock lock(m_mutex);
            for (PollState &state : m_polls)   // every sensor reads as soon as the link is back
                state.due = Clock::now();
        }

        Lock lock(m_mutex);
        if (m_stopping)
            break;
        PollState *next = nullptr;
        for (PollState &state : m_polls)
            if (!next || state.due < next->due)
                next = &state;
        const auto woken = [this] { return m_stopping || m_changed; };
        // With no polls it waits for setPolls or stop; otherwise it waits until the earliest due
        // time, or earlier if the polls change.
        if (!next || next->due > Clock::now()) {
            m_changed = false;
            // A copy: the wait lets setPolls replace the polls, and wait_until reads its deadline again.
            if (const auto due = next ? next->due : Clock::time_point(); next)
                m_wake.wait_until(lock, due, woken);
            else
                m_wake.wait(lock, woken);
            continue;
        }
        const QString sensorId = next->poll.sensorId;
        const std::uint64_t serial = next->serial;
        const ModbusRegister reg = next->poll.reg;
        lock.unlock();

        const ModbusReadOutcome outcome = m_connection->read(reg);

        lock.lock();
        const auto found = m_polls.find(sensorId);
        // The poll may have been removed or replaced while unlocked; its result is then dropped,
        // though a lost link still leads to reconnecting.
        PollState *state = found != m_polls.end() && found->serial == serial ? &*found : nullptr;
        if (state)
            state->due = Clock::now() + state->poll.interval;
        if (outcome.linkLost) {
            lock.unlock();
            failed(outcome.reason);
            continue;
        }
        retry = m_timings.firstRetry;   // the device answered
        if (!state || m_stopping)
            continue;
        if (outcome.value) {
            m_outbox->add(SourceReading{sensorId, *outcome.value, DateTime::now()});
            report(lock, *state, SensorStatus::connected, QString());
        } else {
            report(lock, *state, SensorStatus::error, outcome.reason);
        }
    }
    m_connection->close();
    // Set only after the connection is closed, so a destructor run after finished() joins a thread
    // that has already left run().
    m_finished = true;
}
