/*
 * Carries MQTT sensor readings and status changes from one broker connection thread into a shared
 * inbox. MqttInbox is a mutex-guarded queue filled by that thread. MqttRouting maps topic filters
 * to sensor targets: filters without wildcards go in a map, and wildcard filters go in a list
 * checked one by one. MqttBrokerLink's thread connects, subscribes the routing's filters and hands
 * each message to its matching targets; on failure it announces an error and retries with a
 * doubling wait. setRouting swaps the routing under m_mutex and bumps m_routingVersion, which the
 * thread checks between pumps and while sleeping.
 */
#include "data/services/acquisition/mqtt_broker_link.h"

#include <algorithm>

void MqttInbox::push(SourceReading reading)
{
    const std::lock_guard lock(mutex);
    readings.append(std::move(reading));
    // readingsIn counts every reading ever pushed, independently of the list being emptied.
    ++readingsIn;
}

void MqttInbox::push(LinkEvent event)
{
    const std::lock_guard lock(mutex);
    links.append(std::move(event));
}

void MqttInbox::push(const std::vector<QString> &sensorIds, SensorStatus status, const QString &reason)
{
    // One lock for the whole batch, so a consumer never sees only part of the sensors' events.
    const std::lock_guard lock(mutex);
    for (const QString &id : sensorIds)
        links.append(LinkEvent{id, status, reason});
}

void MqttRouting::add(const std::string &filter, Target target)
{
    // Filters without + or # go to the exact map. A wildcard filter already listed gets the target
    // appended, so each filter appears once however many sensors use it.
    if (filter.find_first_of("+#") == std::string::npos) {
        exact[filter].push_back(std::move(target));
        return;
    }
    for (auto &[known, targets] : wildcards)
        if (known == filter) {
            targets.push_back(std::move(target));
            return;
        }
    wildcards.emplace_back(filter, std::vector<Target>{std::move(target)});
}

std::vector<std::string> MqttRouting::filters() const
{
    std::vector<std::string> all;
    all.reserve(exact.size() + wildcards.size());
    for (const auto &[filter, targets] : exact)
        all.push_back(filter);
    for (const auto &[filter, targets] : wildcards)
        all.push_back(filter);
    // Sorted because syncSubscriptions compares these lists with set_difference, which needs
    // sorted input; an exact filter never equals a wildcard one, since only wildcards contain + or
    // #.
    std::sort(all.begin(), all.end());
    return all;
}

std::vector<QString> MqttRouting::sensorIds() const
{
    std::vector<QString> ids;
    for (const auto &[filter, targets] : exact)
        for (const Target &t : targets)
            ids.push_back(t.sensorId);
    for (const auto &[filter, targets] : wildcards)
        for (const Target &t : targets)
            ids.push_back(t.sensorId);
    // Sorted so two routings with the same sensors compare equal whatever the order of their
    // filters.
    std::sort(ids.begin(), ids.end());
    return ids;
}

MqttBrokerLink::MqttBrokerLink(MqttSession::Settings settings, int protocolVersion, Timing timing,
                               std::shared_ptr<MqttInbox> inbox, std::shared_ptr<const MqttRouting> routing)
    : m_settings(std::move(settings))
    , m_protocolVersion(protocolVersion)
    , m_timing(timing)
    , m_inbox(std::move(inbox))
    , m_routing(std::move(routing))
{
    // Started last, after every member is initialized, because run() uses them from the new
    // thread.
    m_thread = std::thread([this] { run(); });
}

MqttBrokerLink::~MqttBrokerLink()
{
    // The stop flag and wake come first, so a thread sleeping before a retry returns at once and
    // join does not wait out the retry.
    requestStop();
    if (m_thread.joinable())
        m_thread.join();
}

void MqttBrokerLink::setRouting(std::shared_ptr<const MqttRouting> routing)
{
    {
        const std::lock_guard lock(m_mutex);
        m_routing = std::move(routing);
    }
    // Incremented after the new routing is stored, so a thread that sees the new version also
    // finds the new routing.
    ++m_routingVersion;
    m_wake.notify_all();
}

void MqttBrokerLink::requestStop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
}

std::shared_ptr<const MqttRouting> MqttBrokerLink::currentRouting()
{
    const std::lock_guard lock(m_mutex);
    return m_routing;
}

void MqttBrokerLink::announce(const MqttRouting &routing, SensorStatus status, const QString &reason)
{
    // Status and reason are kept so a later announcement to a changed routing repeats the current
    // state; every sensor in the routing is told, not only new ones.
    m_status = status;
    m_reason = reason;
    m_announced = routing.sensorIds();
    m_inbox->push(m_announced, status, reason);
}

// Waits for the retry, telling sensors added meanwhile what the link is; false when told to stop.
bool MqttBrokerLink::sleepFor(std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    quint64 seen = m_routingVersion.load();
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        // The predicate holds on stop or a routing change. On a change, the current status is
        // announced to the new routing and the wait resumes toward the same deadline, so the retry
        // is not pushed back. The function returns true when the deadline passes and false on
        // stop.
        if (m_wake.wait_until(lock, deadline, [&] { return m_stop.load() || m_routingVersion.load() != seen; })) {
            if (m_stop)
                break;
            seen = m_routingVersion.load();
            const std::shared_ptr<const MqttRouting> routing = m_routing;
            lock.unlock();
            announce(*routing, m_status, m_reason);
            lock.lock();
            continue;
        }
        return true;
    }
    return false;
}

void MqttBrokerLink::syncSubscriptions(MqttSession &session, const MqttRouting &routing)
{
    std::vector<std::string> wanted = routing.filters();
    std::vector<std::string> added, dropped, invalid;
    // added holds filters wanted but not yet subscribed, and dropped holds filters subscribed but
    // no longer wanted.
    std::set_difference(wanted.begin(), wanted.end(), m_subscribed.begin(), m_subscribed.end(), std::back_inserter(added));
    std::set_difference(m_subscribed.begin(), m_subscribed.end(), wanted.begin(), wanted.end(), std::back_inserter(dropped));
    std::vector<std::string> valid;
    for (std::string &filter : added)
        (MqttSession::validFilter(filter) ? valid : invalid).push_back(std::move(filter));
    if (!dropped.empty())
        session.unsubscribe(dropped);
    if (!valid.empty())
        session.subscribe(valid);
    for (const std::string &filter : invalid) {
        MqttRouting one;
        const auto exact = routing.exact.find(filter);
        if (exact != routing.exact.end())
            for (const auto &t : exact->second)
                m_inbox->push(LinkEvent{t.sensorId, SensorStatus::error,
                                        QStringLiteral("O tópico “%1” não é válido para MQTT.").arg(QString::fromStdString(filter))});
        for (const auto &[f, targets] : routing.wildcards)
            if (f == filter)
                for (const auto &t : targets)
                    m_inbox->push(LinkEvent{t.sensorId, SensorStatus::error,
                                            QStringLiteral("O tópico “%1” não é válido para MQTT.").arg(QString::fromStdString(filter))});
    }
    // Invalid filters stay out; they are reported once and not retried until the routing changes.
    std::vector<std::string> now;
    // invalid is a sorted subset of wanted, so the stored list stays sorted for the next
    // comparison.
    std::set_difference(wanted.begin(), wanted.end(), invalid.begin(), invalid.end(), std::back_inserter(now));
    m_subscribed = std::move(now);
}

void MqttBrokerLink::deliver(const MqttRouting &routing, const char *topic, std::string_view payload)
{
    // One timestamp per message, shared by every target it reaches.
    const DateTime at = DateTime::now();
    const auto one = [&](const MqttRouting::Target &target) {
        MqttPayloadValue read = readMqttPayload(payload, target.field);
        // m_payloadErrors holds the sensors whose last payload could not be read.
        const auto erred = std::find(m_payloadErrors.begin(), m_payloadErrors.end(), target.sensorId);
        if (read.value) {
            m_inbox->push(SourceReading{target.sensorId, *read.value, at});
            // After a failure, the first good value also sends connected with an empty reason,
            // clearing the earlier message.
            if (erred != m_payloadErrors.end()) {
                m_payloadErrors.erase(erred);
                m_inbox->push(LinkEvent{target.sensorId, SensorStatus::connected, QString()});
            }
            return;
        }
        // An unreadable payload keeps the sensor connected but carries the reason. The sensor is
        // recorded once, and every bad message sends its event again.
        if (erred == m_payloadErrors.end())
            m_payloadErrors.push_back(target.sensorId);
        m_inbox->push(LinkEvent{target.sensorId, SensorStatus::connected, read.error});
    };
    // A topic can reach targets both through its exact entry and through every wildcard filter
    // that matches it.
    const auto exact = routing.exact.find(topic);
    if (exact != routing.exact.end())
        for (const auto &target : exact->second)
            one(target);
    for (const auto &[filter, targets] : routing.wildcards)
        if (MqttSession::matches(filter, topic))
            for (const auto &target : targets)
                one(target);
}

void MqttBrokerLink::run()
{
    const QString where = m_settings.address.key();
    // Any setting other than 4 starts with version 5; only a setting of 0 falls back to 4 below.
    int version = m_protocolVersion == 4 ? 4 : 5;
    std::chrono::milliseconds retry = m_timing.firstRetry;
    std::shared_ptr<const MqttRouting> routing = currentRouting();
    announce(*routing, SensorStatus::connecting, QString());
    while (!m_stop) {
        MqttSession::Settings settings = m_settings;
        settings.protocolVersion = version;
        MqttSession session(settings);
        // seen is read before the routing, so a change landing between the two reads leaves seen
        // behind and causes one extra sync rather than a missed one.
        quint64 seen = m_routingVersion.load();
        routing = currentRouting();
        // Sensors added or removed while the previous session was down learn the current status
        // before the new connection.
        if (m_announced != routing->sensorIds())
            announce(*routing, m_status, m_reason);
        // Captures routing by reference, so after a routing change messages are matched against
        // the new one.
        session.onMessage = [&](const char *topic, std::string_view payload) { deliver(*routing, topic, payload); };
        // While the link waits for the broker to answer its subscriptions, refusals are held and
        // told after the others are called connected, so that they are not overwritten.
        bool holdRefusals = false;
        std::vector<std::pair<std::vector<QString>, QString>> heldRefusals;
        // Each refused filter becomes its own batch; a temporary routing collects the sorted ids
        // of every sensor using that filter.
        session.subscriptionRefused = [&](const std::vector<std::string> &filters) {
            for (const std::string &filter : filters) {
                MqttRouting refused;
                const auto exact = routing->exact.find(filter);
                if (exact != routing->exact.end())
                    for (const auto &t : exact->second)
                        refused.add(filter, t);
                for (const auto &[f, targets] : routing->wildcards)
                    if (f == filter)
                        for (const auto &t : targets)
                            refused.add(filter, t);
                const QString why = QStringLiteral("O broker recusou a assinatura do tópico “%1”.").arg(QString::fromStdString(filter));
                if (holdRefusals)
                    heldRefusals.emplace_back(refused.sensorIds(), why);
                else
                    m_inbox->push(refused.sensorIds(), SensorStatus::error, why);
            }
        };
        // A sensor is called connected only once the broker has answered its subscription: a value
        // published from then on is never missed. False once the connection is lost.
        const auto subscribeAndAnnounce = [&](bool always) {
            // Pumps in 100 ms steps until the broker has answered every subscription, the connect
            // timeout passes, the connection drops or a stop is asked. A live connection then
            // announces connected, after a fresh connect or when the sensor set changed, even if
            // answers did not arrive in time. Refusals held meanwhile are sent after that, so
            // error stays their last status.
            holdRefusals = true;
            syncSubscriptions(session, *routing);
            bool alive = true;
            const auto deadline = std::chrono::steady_clock::now() + m_timing.connectTimeout;
            while (alive && !m_stop && !session.subscriptionsAnswered() && std::chrono::steady_clock::now() < deadline)
                alive = session.pump(std::chrono::milliseconds(100));
            holdRefusals = false;
            if (alive && !m_stop && (always || m_announced != routing->sensorIds()))
                announce(*routing, SensorStatus::connected, QString());
            for (const auto &[ids, why] : heldRefusals)
                m_inbox->push(ids, SensorStatus::error, why);
            heldRefusals.clear();
            return alive;
        };
        const MqttSession::Connect outcome = session.connect(m_timing.connectTimeout, [this] { return m_stop.load(); });
        if (outcome == MqttSession::Connect::stopped)
            break;
        // With no version set, a broker refusing version 5 is retried at once with 4, skipping the
        // wait and backoff; later reconnects keep version 4.
        if (outcome == MqttSession::Connect::wrongVersion && m_protocolVersion == 0 && version == 5) {
            version = 4;   // the broker speaks 3.1.1 only
            continue;
        }
        QString reason;
        if (outcome == MqttSession::Connect::accepted) {
            // A successful connection resets the backoff; the new session starts with no
            // subscriptions and no payload errors carried over.
            retry = m_timing.firstRetry;
            m_subscribed.clear();
            m_payloadErrors.clear();
            bool alive = subscribeAndAnnounce(true);
            while (!m_stop && alive) {
                if (m_routingVersion.load() != seen) {
                    seen = m_routingVersion.load();
                    routing = currentRouting();
                    alive = subscribeAndAnnounce(false);
                    continue;
                }
                alive = session.pump(std::chrono::milliseconds(100));
            }
            // A stop ends the loop without announcing an error.
            if (m_stop) {
                session.close();
                break;
            }
            reason = QStringLiteral("Conexão com %1 perdida: %2.").arg(where, session.reason());
        } else if (outcome == MqttSession::Connect::wrongVersion) {
            reason = QStringLiteral("Não foi possível conectar a %1: o broker não aceita esta versão do MQTT.").arg(where);
        } else {
            reason = QStringLiteral("Não foi possível conectar a %1: %2.").arg(where, session.reason());
        }
        announce(*routing, SensorStatus::error, reason);
        // Sensors added during the wait are told the error as well.
        if (!sleepFor(retry))
            break;
        // The wait doubles after each failure up to lastRetry; with a first retry of 1 s and a
        // last of 30 s it runs 1, 2, 4, 8, 16, 30, 30 s.
        retry = std::min(retry * 2, m_timing.lastRetry);
    }
    // Set as the thread's last step, whether the loop ended by stop or break.
    m_finished = true;
}
