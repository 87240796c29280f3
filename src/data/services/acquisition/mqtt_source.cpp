/*
 * Runs the MQTT side of acquisition for the interface thread. follow groups the followed sensors
 * by broker key into one routing per broker and keeps one MqttBrokerLink per key. Links whose
 * broker is no longer wanted are stopped and parked in m_closing, kept links receive the new
 * routing, and new keys start a link. Broker threads push readings and status events into the
 * shared MqttInbox, and drain takes them out under its mutex. Credentials are stored per broker
 * key, and a change restarts that broker's link. testWith runs a one-off connect, subscribe and
 * listen on a worker thread.
 */
#include "data/services/acquisition/mqtt_source.h"

#include "data/services/acquisition/mqtt_broker_link.h"
#include "data/services/acquisition/mqtt_session.h"

#include <QCoro/QCoroFuture>
#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <map>

namespace {

// Brazilian Portuguese formatting with 12 significant digits, so 23.5 shows as "23,5".
QString decimal(double value)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'g', 12);
}

MqttSession::Settings settingsFor(const MqttBrokerAddress &address, const std::optional<MqttCredentials> &credentials,
                                  const QString &caFile)
{
    MqttSession::Settings settings;
    settings.address = address;
    // Without credentials the user stays empty, so the session sends no user name.
    if (credentials) {
        settings.user = credentials->user.toStdString();
        settings.password = credentials->password.toStdString();
    }
    settings.caFile = caFile.toStdString();
    return settings;
}

ConnectionTestOutcome runTest(MqttSession::Settings settings, int protocolVersion, MqttTopic topic,
                              std::chrono::milliseconds timeout, std::chrono::milliseconds listen)
{
    const QString where = settings.address.key();
    const QString shownTopic = QString::fromStdString(topic.filter);
    ConnectionTestOutcome outcome;
    // Checked before connecting, so a bad topic is reported without any network traffic.
    if (!MqttSession::validFilter(topic.filter)) {
        outcome.message = QStringLiteral("O tópico “%1” não é válido para MQTT.").arg(shownTopic);
        return outcome;
    }
    // A protocolVersion of 4 forces 3.1.1 and anything else starts with 5. Only 0 lets a
    // wrongVersion answer drop to 4 and go round once more.
    int version = protocolVersion == 4 ? 4 : 5;
    for (;;) {
        settings.protocolVersion = version;
        // A fresh session per attempt, since the protocol version is fixed when the session is
        // built.
        MqttSession session(settings);
        // No stop predicate is given, so this waits for the broker's answer or the timeout.
        const MqttSession::Connect connected = session.connect(timeout, {});
        if (connected == MqttSession::Connect::wrongVersion && protocolVersion == 0 && version == 5) {
            version = 4;
            continue;
        }
        if (connected != MqttSession::Connect::accepted) {
            outcome.message = QStringLiteral("Não foi possível conectar a %1: %2.")
                                  .arg(where, connected == MqttSession::Connect::wrongVersion
                                                  ? QStringLiteral("o broker não aceita esta versão do MQTT")
                                                  : session.reason());
            return outcome;
        }
        bool refused = false;
        std::optional<MqttPayloadValue> received;
        // The callbacks capture locals by reference; they only run inside pump on this thread,
        // before the function returns.
        session.subscriptionRefused = [&](const std::vector<std::string> &) { refused = true; };
        session.onMessage = [&](const char *, std::string_view payload) {
            // Only the first message is read; any later ones are ignored.
            if (!received)
                received = readMqttPayload(payload, topic.field);
        };
        // The subscribe confirmation gets a fresh window as long as the connect timeout, counted
        // from after the connection is accepted.
        const auto subscribeBy = std::chrono::steady_clock::now() + timeout;
        bool alive = session.subscribe({topic.filter});
        while (alive && !session.subscriptionsAnswered() && std::chrono::steady_clock::now() < subscribeBy)
            alive = session.pump(std::chrono::milliseconds(50));
        // After a refusal the batch is no longer pending, so `refused` picks which message is
        // shown.
        if (!alive || !session.subscriptionsAnswered() || refused) {
            outcome.message = refused ? QStringLiteral("O broker %1 aceitou a conexão, mas recusou a assinatura de “%2”.").arg(where, shownTopic)
                                      : QStringLiteral("O broker %1 não confirmou a assinatura de “%2”.").arg(where, shownTopic);
            return outcome;
        }
        // From here the test counts as a success, even if no message or only an unreadable one
        // arrives.
        outcome.ok = true;
        const auto listenUntil = std::chrono::steady_clock::now() + listen;
        // Listening ends at the first message, when listen runs out, or when the connection drops.
        while (alive && !received && std::chrono::steady_clock::now() < listenUntil)
            alive = session.pump(std::chrono::milliseconds(50));
        session.close();
        const QString accepted = QStringLiteral("Conexão estabelecida: o broker %1 aceitou a assinatura de “%2”.").arg(where, shownTopic);
        // With listen at 5000 ms this gives "5".
        const QString seconds = QString::number(listen.count() / 1000.0, 'g', 3);
        if (!received)
            outcome.message = accepted + QStringLiteral(" Nenhuma mensagem chegou em %1 s.").arg(seconds);
        else if (received->value) {
            outcome.value = received->value;
            outcome.message = accepted + QStringLiteral(" Mensagem recebida: %1.").arg(decimal(*received->value));
        } else {
            outcome.message = accepted + QStringLiteral(" Chegou uma mensagem, mas ela não vale como leitura. ") + received->error;
        }
        return outcome;
    }
}

} // namespace

MqttSource::MqttSource() : MqttSource(Options{}) {}

MqttSource::MqttSource(Options options) : m_options(std::move(options)), m_inbox(std::make_shared<MqttInbox>()) {}

MqttSource::~MqttSource()
{
    for (auto &[key, link] : m_links)
        link->requestStop();
    for (auto &link : m_closing)
        link->requestStop();
    // Each destructor joins its thread; every one was told to stop first, so they end together.
}

bool MqttSource::handles(ConnectionProtocol protocol) const
{
    return protocol == ConnectionProtocol::wifiMqtt;
}

void MqttSource::follow(const QList<Sensor> &sensors)
{
    // The full list is kept so setCredentials can rebuild links by calling follow again.
    m_followed = sensors;
    // Keyed by broker key, so sensors whose addresses give the same key share one routing and one
    // link.
    std::map<QString, std::pair<MqttBrokerAddress, std::shared_ptr<MqttRouting>>> brokers;
    for (const Sensor &sensor : sensors) {
        if (!handles(sensor.protocol))
            continue;
        const std::optional<MqttBrokerAddress> address = parseMqttBroker(sensor.host, sensor.port);
        if (!address) {
            // A sensor with a bad address or an empty topic gets an error event at once and no
            // link.
            m_inbox->push(LinkEvent{sensor.id, SensorStatus::error, QStringLiteral("Endereço do broker inválido.")});
            continue;
        }
        const MqttTopic topic = parseMqttTopic(sensor.topicOrAddress);
        if (topic.filter.empty()) {
            m_inbox->push(LinkEvent{sensor.id, SensorStatus::error, QStringLiteral("Informe o tópico MQTT do sensor.")});
            continue;
        }
        // The first sensor on a broker creates its address entry and routing; later ones add
        // targets to the same routing.
        auto &entry = brokers[address->key()];
        if (!entry.second) {
            entry.first = *address;
            entry.second = std::make_shared<MqttRouting>();
        }
        entry.second->add(topic.filter, MqttRouting::Target{sensor.id, topic.field});
    }

    // Brokers nobody follows any more are closed; the others get their new routing.
    for (auto it = m_links.begin(); it != m_links.end();) {
        const auto wanted = brokers.find(it->first);
        if (wanted == brokers.end()) {
            // The link is parked in m_closing rather than destroyed here, because its destructor
            // joins the thread and would wait for it.
            it->second->requestStop();
            m_closing.push_back(std::move(it->second));
            it = m_links.erase(it);
            continue;
        }
        // A kept link gets the new routing without reconnecting. The entry is then erased so the
        // loop below only starts links for new keys.
        it->second->setRouting(wanted->second.second);
        brokers.erase(wanted);
        ++it;
    }
    for (auto &[key, entry] : brokers) {
        const auto credentials = m_credentials.constFind(key);
        MqttBrokerLink::Timing timing{m_options.connectTimeout, m_options.firstRetry, m_options.lastRetry};
        // Credentials stored for this key are used if present; otherwise the link connects without
        // a user.
        m_links.emplace_back(key, std::make_unique<MqttBrokerLink>(
                                      settingsFor(entry.first, credentials == m_credentials.constEnd() ? std::nullopt : std::optional(*credentials), m_options.caFile),
                                      m_options.protocolVersion, timing, m_inbox, entry.second));
    }
    // Only links whose threads have ended are destroyed, so this never waits on a join; the rest
    // are checked again on a later follow or closeAll.
    std::erase_if(m_closing, [](const std::unique_ptr<MqttBrokerLink> &link) { return link->finished(); });
}

void MqttSource::drain(QList<SourceReading> &readings, QList<LinkEvent> &links)
{
    const std::lock_guard lock(m_inbox->mutex);
    // Swapping into an empty list takes the inbox buffers without copying, and a non-empty list
    // gets the inbox appended. The clears below leave the inbox empty either way.
    if (readings.isEmpty())
        readings.swap(m_inbox->readings);
    else
        readings.append(std::move(m_inbox->readings));
    if (links.isEmpty())
        links.swap(m_inbox->links);
    else
        links.append(std::move(m_inbox->links));
    m_inbox->readings.clear();
    m_inbox->links.clear();
}

qsizetype MqttSource::waiting() const
{
    const std::lock_guard lock(m_inbox->mutex);
    // Counts only readings not yet drained.
    return m_inbox->readings.size();
}

qint64 MqttSource::received() const
{
    const std::lock_guard lock(m_inbox->mutex);
    // Includes readings already drained or discarded by closeAll.
    return m_inbox->readingsIn;
}

void MqttSource::closeAll()
{
    for (auto &[key, link] : m_links) {
        link->requestStop();
        m_closing.push_back(std::move(link));
    }
    m_links.clear();
    m_followed.clear();
    std::erase_if(m_closing, [](const std::unique_ptr<MqttBrokerLink> &link) { return link->finished(); });
    // Queued readings and events are discarded, but readingsIn keeps counting them.
    const std::lock_guard lock(m_inbox->mutex);
    m_inbox->readings.clear();
    m_inbox->links.clear();
}

void MqttSource::setCredentials(const QString &brokerKey, const MqttCredentials &credentials)
{
    const auto known = m_credentials.constFind(brokerKey);
    // Identical credentials return early so saving them again does not drop a working connection.
    if (known != m_credentials.constEnd() && *known == credentials)
        return;
    m_credentials.insert(brokerKey, credentials);
    // A broker already connected reconnects with them.
    for (auto it = m_links.begin(); it != m_links.end(); ++it)
        if (it->first == brokerKey) {
            it->second->requestStop();
            m_closing.push_back(std::move(it->second));
            m_links.erase(it);
            const QList<Sensor> followed = m_followed;
            follow(followed);
            break;
        }
}

std::optional<MqttCredentials> MqttSource::credentials(const QString &brokerKey) const
{
    const auto known = m_credentials.constFind(brokerKey);
    if (known == m_credentials.constEnd())
        return std::nullopt;
    return *known;
}

QCoro::Task<ConnectionTestOutcome> MqttSource::testConnection(Sensor candidate, std::chrono::milliseconds timeout)
{
    // No typed credentials are passed, so the ones stored for the broker key are used.
    return testWith(std::move(candidate), timeout, std::nullopt);
}

QCoro::Task<ConnectionTestOutcome> MqttSource::testWith(Sensor candidate, std::chrono::milliseconds timeout,
                                                        std::optional<MqttCredentials> typed)
{
    const std::optional<MqttBrokerAddress> address = parseMqttBroker(candidate.host, candidate.port);
    if (!address)
        co_return ConnectionTestOutcome{false, QStringLiteral("Informe o endereço do broker MQTT."), std::nullopt};
    const MqttTopic topic = parseMqttTopic(candidate.topicOrAddress);
    if (topic.filter.empty())
        co_return ConnectionTestOutcome{false, QStringLiteral("Informe o tópico MQTT do sensor."), std::nullopt};
    // Credentials typed into the form take precedence over stored ones for the same broker.
    MqttSession::Settings settings = settingsFor(*address, typed ? typed : credentials(address->key()), m_options.caFile);
    const int version = m_options.protocolVersion;
    const std::chrono::milliseconds listen = m_options.testListen;
    // Settings and topic are captured by value so the worker thread owns its copies; runTest
    // blocks that thread while the coroutine waits on the future.
    QFuture<ConnectionTestOutcome> running =
        QtConcurrent::run([settings, version, topic, timeout, listen] { return runTest(settings, version, topic, timeout, listen); });
    ConnectionTestOutcome outcome = co_await running;
    co_return outcome;
}
