/*
 * Reads Modbus TCP and RTU sensors through one ModbusLink per endpoint key, all writing to one
 * shared outbox that drain() empties. follow() takes the full sensor list each time. It queues a
 * status event for each new or changed sensor, groups polls by endpoint, retires links whose
 * endpoint is gone or differs, and hands each remaining link its poll list. Retired links are
 * stopped at once but kept until their threads finish. Connection tests run on a separate pool and
 * register in the shared Tests state so teardown can interrupt them.
 */
#include "data/services/acquisition/modbus_source.h"

#include "core/utils/formatters.h"
#include "data/services/acquisition/modbus_connection.h"
#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

ModbusSource::ModbusSource(ModbusTimings timings)
    : m_timings(timings)
    , m_outbox(std::make_shared<ModbusOutbox>())
    , m_tests(std::make_shared<Tests>())
{
    // At most four connection tests run at once; further ones wait in the pool's queue.
    m_testPool.setMaxThreadCount(4);
}

ModbusSource::~ModbusSource()
{
    // Every link is stopped first so their threads wind down while the running tests are
    // interrupted.
    for (auto &[key, link] : m_links)
        link->stop();
    for (auto &link : m_retired)
        link->stop();
    {
        // closing is set under the mutex that tests take to register, so a test either sees
        // closing and returns, or is already listed and gets interrupted.
        std::lock_guard lock(m_tests->mutex);
        m_tests->closing = true;
        for (ModbusConnection *c : m_tests->running)
            c->interrupt();
    }
    // Blocks until every queued and running test has returned.
    m_testPool.waitForDone();
    // The links' destructors wait for their threads, which have nothing left to wait for.
}

bool ModbusSource::handles(ConnectionProtocol protocol) const
{
    return protocol == ConnectionProtocol::modbusTcp || protocol == ConnectionProtocol::modbusRtu;
}

void ModbusSource::follow(const QList<Sensor> &sensors)
{
    QHash<QString, Followed> followed;
    std::map<QString, std::pair<ModbusEndpoint, QList<ModbusPoll>>> byEndpoint;
    for (const Sensor &sensor : sensors) {
        if (!handles(sensor.protocol))   // the caller leaves out what the user disconnected
            continue;
        const Followed settings{sensor.protocol, sensor.host, sensor.port, sensor.topicOrAddress,
                                sensor.samplingIntervalSeconds};
        const auto before = m_followed.constFind(sensor.id);
        // Only a new sensor or one whose read settings changed gets an event, so an unchanged
        // sensor keeps the status its link last reported.
        const bool fresh = before == m_followed.cend() || *before != settings;
        followed.insert(sensor.id, settings);

        auto target = modbusTargetFor(sensor);
        QString problem = target.error;
        if (target.value) {
            const ModbusEndpoint &endpoint = target.value->endpoint;
            auto [slot, added] = byEndpoint.try_emplace(endpoint.key(), endpoint, QList<ModbusPoll>{});
            // Sensors whose endpoints share a key go to one link. A later sensor with the same key
            // but other settings gets an error and is not polled, and the first sensor's endpoint
            // stands.
            if (!added && slot->second.first != endpoint)
                problem = QStringLiteral("A porta serial %1 já é usada por outro sensor com %2 baud, %3.")
                              .arg(endpoint.line.device)
                              .arg(slot->second.first.line.baud)
                              .arg(slot->second.first.line.frame());
            else
                slot->second.second.append(ModbusPoll{
                    sensor.id, target.value->reg,
                    std::chrono::seconds(std::max(sensor.samplingIntervalSeconds, 1))});
        }
        if (fresh)
            m_outbox->add(problem.isEmpty() ? LinkEvent{sensor.id, SensorStatus::connecting, QString()}
                                            : LinkEvent{sensor.id, SensorStatus::error, problem});
    }
    // Replaced wholesale, so a sensor missing from this call is forgotten and counts as fresh if
    // it returns.
    m_followed = std::move(followed);

    for (auto it = m_links.begin(); it != m_links.end();) {
        const auto wanted = byEndpoint.find(it->first);
        // A link is kept only if its key is still wanted with an identical endpoint; otherwise it
        // is retired and the loop below makes a new one for that key.
        if (wanted == byEndpoint.end() || wanted->second.first != it->second->endpoint()) {
            retire(std::move(it->second));
            it = m_links.erase(it);
        } else {
            ++it;
        }
    }
    for (auto &[key, wanted] : byEndpoint) {
        // operator[] inserts an empty pointer for a new key, which is then filled; every link, new
        // or kept, receives its complete poll list.
        auto &link = m_links[key];
        if (!link)
            link = std::make_unique<ModbusLink>(wanted.first, m_timings, m_outbox);
        link->setPolls(wanted.second);
    }
    reap();
}

void ModbusSource::drain(QList<SourceReading> &readings, QList<LinkEvent> &links)
{
    m_outbox->take(readings, links);
}

void ModbusSource::closeAll()
{
    for (auto &[key, link] : m_links)
        retire(std::move(link));
    m_links.clear();
    // With m_followed empty, every sensor is fresh on the next follow() and gets a new status
    // event.
    m_followed.clear();
    // Whatever the links sent before they stopped belongs to connections that are gone.
    m_outbox->clear();
    reap();
}

void ModbusSource::retire(std::unique_ptr<ModbusLink> link)
{
    link->stop();
    m_retired.push_back(std::move(link));
}

void ModbusSource::reap()
{
    // Drops retired links whose threads have finished; the others are checked again on the next
    // follow() or closeAll().
    std::erase_if(m_retired, [](const std::unique_ptr<ModbusLink> &link) { return link->finished(); });
}

QCoro::Task<ConnectionTestOutcome> ModbusSource::testConnection(Sensor candidate, std::chrono::milliseconds timeout)
{
    const auto target = modbusTargetFor(candidate);
    if (!target.value)
        co_return ConnectionTestOutcome{false, target.error, std::nullopt};

    const ModbusTarget where = *target.value;
    // The connect step gets the smaller of the test timeout and the configured connect timeout.
    const std::chrono::milliseconds connectTimeout = std::min(timeout, m_timings.connect);
    // Runs on a pool thread and captures copies and the shared Tests rather than this. The
    // deadline is fixed before open(), so open and read share one budget. For example, with 3000
    // ms and an open taking 1200 ms, the read gets 1800 ms, and never less than 1 ms.
    auto once = [where, timeout, connectTimeout, tests = m_tests]() -> ModbusReadOutcome {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        ModbusConnection connection(where.endpoint, connectTimeout, timeout);
        {
            std::lock_guard lock(tests->mutex);
            if (tests->closing)
                return ModbusReadOutcome{std::nullopt, QStringLiteral("Conexão encerrada."), true};
            tests->running.push_back(&connection);
        }
        ModbusReadOutcome outcome;
        outcome.reason = connection.open();
        if (outcome.reason.isEmpty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            connection.setResponseTimeout(std::max(left, std::chrono::milliseconds(1)));
            outcome = connection.read(where.reg);
        }
        // The connection leaves the running list under the lock before it is destroyed, so
        // teardown never interrupts a connection that no longer exists.
        std::lock_guard lock(tests->mutex);
        std::erase(tests->running, &connection);
        return outcome;
    };
    QFuture<ModbusReadOutcome> running = QtConcurrent::run(&m_testPool, std::move(once));
    const ModbusReadOutcome outcome = co_await running;
    if (!outcome.value)
        co_return ConnectionTestOutcome{false, outcome.reason, std::nullopt};
    // On success the message shows the value formatted with the sensor's unit.
    co_return ConnectionTestOutcome{
        true, QStringLiteral("Leitura: ") + Formatters::withUnit(candidate.unit(), *outcome.value), outcome.value};
}
