/*
 * Wraps one libmosquitto client in a blocking interface driven from a single thread. The
 * constructor fixes the protocol version, callbacks, credentials and TLS. connect starts an
 * asynchronous connection and turns the library loop until the connect callback records the
 * broker's answer. subscribe and pump then keep the loop running while the static callbacks,
 * reached through the self pointer given to mosquitto_new, set the session's flags and forward
 * messages and refused filters to the owner's handlers. The loop is only turned inside connect,
 * pump and close, so callbacks run on the calling thread during those calls, and failures become
 * Portuguese reasons read through reason().
 */
#include "data/services/acquisition/mqtt_session.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <QRandomGenerator>
#include <cerrno>
#include <mutex>

namespace {

constexpr int keepAliveSeconds = 15;   // a half-open socket is noticed within about 22 s
// Filters per SUBSCRIBE or UNSUBSCRIBE packet: 150 filters go out as packets of 64, 64 and 22,
// each tracked under its own message id.
constexpr int subscribeBatch = 64;

void initialiseLibrary()
{
    // mosquitto_lib_init runs once per process, however many sessions and threads create clients.
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

std::string clientId()
{
    // A random suffix gives each client its own id, since MQTT brokers drop an existing connection
    // when another client connects with the same id.
    return "korvanta-" + std::to_string(QRandomGenerator::global()->generate64() % 1'000'000'000'000ULL);
}

} // namespace

MqttSession::MqttSession(Settings settings) : m_settings(std::move(settings))
{
    initialiseLibrary();
    // Clean session is on, and this is passed as user data that the static callbacks cast back, so
    // the session must stay at this address while the client exists.
    m_client = mosquitto_new(clientId().c_str(), true, this);
    // Settings value 4 selects 3.1.1; any other value selects MQTT 5.
    mosquitto_int_option(m_client, MOSQ_OPT_PROTOCOL_VERSION,
                         m_settings.protocolVersion == 4 ? MQTT_PROTOCOL_V311 : MQTT_PROTOCOL_V5);
    mosquitto_connect_v5_callback_set(m_client, &MqttSession::connected);
    mosquitto_disconnect_v5_callback_set(m_client, &MqttSession::disconnected);
    mosquitto_subscribe_v5_callback_set(m_client, &MqttSession::subscribed);
    mosquitto_message_v5_callback_set(m_client, &MqttSession::message);
    // A password is only sent together with a user, and an empty password is passed as null rather
    // than as an empty string.
    if (!m_settings.user.empty())
        mosquitto_username_pw_set(m_client, m_settings.user.c_str(),
                                  m_settings.password.empty() ? nullptr : m_settings.password.c_str());
    if (m_settings.address.tls) {
        // The broker's certificate is checked against the trusted authorities and its host name.
        if (m_settings.caFile.empty())
            mosquitto_tls_set(m_client, nullptr, "/etc/ssl/certs", nullptr, nullptr, nullptr);
        else
            mosquitto_tls_set(m_client, m_settings.caFile.c_str(), nullptr, nullptr, nullptr, nullptr);
        // Peer certificate verification is required, and hostname checking stays on.
        mosquitto_tls_opts_set(m_client, 1, nullptr, nullptr);
        mosquitto_tls_insecure_set(m_client, false);
    }
}

MqttSession::~MqttSession()
{
    close();
    mosquitto_destroy(m_client);
}

MqttSession::Connect MqttSession::connect(std::chrono::milliseconds timeout, const std::function<bool()> &stop)
{
    // State from a previous attempt is cleared so a reconnect on the same session waits for a
    // fresh answer.
    m_answered = false;
    m_connack = -1;
    m_lost = false;
    m_reason.clear();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // errno is reset before each library call so describe reads the error of this call, not a
    // leftover.
    errno = 0;
    int rc = mosquitto_connect_async(m_client, m_settings.address.host.c_str(), m_settings.address.port, keepAliveSeconds);
    if (rc != MOSQ_ERR_SUCCESS) {
        m_reason = describe(rc);
        return Connect::failed;
    }
    // Set once the asynchronous connect is under way, so close knows there is a socket to shut.
    m_open = true;
    while (!m_answered) {
        if (stop && stop())
            return Connect::stopped;
        if (std::chrono::steady_clock::now() >= deadline) {
            m_reason = QStringLiteral("o broker não respondeu em %1 s").arg(timeout.count() / 1000.0, 0, 'g', 3);
            return Connect::timedOut;
        }
        errno = 0;
        // Each turn waits at most 100 ms, so stop and the deadline are checked about ten times a
        // second; a 5 s timeout allows around 50 turns.
        rc = mosquitto_loop(m_client, 100, 1);
        // A disconnect before any CONNACK counts as a failed connection even when the loop call
        // itself returned success.
        if (rc != MOSQ_ERR_SUCCESS || (m_lost && !m_answered)) {
            m_reason = describe(rc == MOSQ_ERR_SUCCESS ? MOSQ_ERR_CONN_LOST : rc);
            return Connect::failed;
        }
    }
    // The MQTT 5 reason code and the 3.1.1 return code for an unsupported version both give
    // wrongVersion, which lets the caller retry with the other version.
    if (m_connack == MQTT_RC_UNSUPPORTED_PROTOCOL_VERSION || m_connack == CONNACK_REFUSED_PROTOCOL_VERSION)
        return Connect::wrongVersion;
    if (m_connack != 0) {
        m_reason = refusal(m_connack);
        return Connect::refused;
    }
    return Connect::accepted;
}

bool MqttSession::validFilter(const std::string &filter)
{
    // An empty string is refused before the library checks wildcard placement.
    return !filter.empty() && mosquitto_sub_topic_check(filter.c_str()) == MOSQ_ERR_SUCCESS;
}

bool MqttSession::matches(const std::string &filter, const char *topic)
{
    bool result = false;
    // A library error counts as no match.
    return mosquitto_topic_matches_sub(filter.c_str(), topic, &result) == MOSQ_ERR_SUCCESS && result;
}

bool MqttSession::subscribe(const std::vector<std::string> &filters)
{
    for (std::size_t at = 0; at < filters.size(); at += subscribeBatch) {
        const std::size_t end = std::min(filters.size(), at + subscribeBatch);
        std::vector<char *> names;
        // The batch is copied because the library takes mutable char pointers. The copy is kept in
        // m_pendingSubscriptions so the SUBACK can name the filter at each position.
        std::vector<std::string> batch(filters.begin() + qsizetype(at), filters.begin() + qsizetype(end));
        for (std::string &f : batch)
            names.push_back(f.data());
        int mid = 0;
        // QoS 1, no options and no properties; the message id written to mid pairs this batch with
        // its SUBACK.
        const int rc = mosquitto_subscribe_multiple(m_client, &mid, int(names.size()), names.data(), 1, 0, nullptr);
        if (rc != MOSQ_ERR_SUCCESS) {
            m_reason = describe(rc);
            return false;
        }
        m_pendingSubscriptions.emplace_back(mid, std::move(batch));
    }
    return true;
}

void MqttSession::unsubscribe(const std::vector<std::string> &filters)
{
    for (std::size_t at = 0; at < filters.size(); at += subscribeBatch) {
        const std::size_t end = std::min(filters.size(), at + subscribeBatch);
        std::vector<std::string> batch(filters.begin() + qsizetype(at), filters.begin() + qsizetype(end));
        std::vector<char *> names;
        for (std::string &f : batch)
            names.push_back(f.data());
        // Results are not checked and no message id is kept, so unsubscribing never reports
        // failure.
        mosquitto_unsubscribe_multiple(m_client, nullptr, int(names.size()), names.data(), nullptr);
    }
}

bool MqttSession::pump(std::chrono::milliseconds wait)
{
    errno = 0;
    // The wait goes to the library in whole milliseconds; a successful return with m_lost set
    // still counts as a lost connection.
    const int rc = mosquitto_loop(m_client, int(wait.count()), 1);
    if (rc != MOSQ_ERR_SUCCESS || m_lost) {
        m_reason = describe(rc == MOSQ_ERR_SUCCESS ? MOSQ_ERR_CONN_LOST : rc);
        return false;
    }
    return true;
}

void MqttSession::close()
{
    if (!m_open)
        return;
    m_open = false;
    // A DISCONNECT packet is only sent on a connection the broker accepted that is still up.
    if (m_answered && m_connack == 0 && !m_lost)
        mosquitto_disconnect(m_client);
    // Pending batches are dropped, so a later subscribed callback finds no batch and does nothing.
    m_pendingSubscriptions.clear();
    // Lets the disconnect go out, then closes the socket either way.
    mosquitto_loop(m_client, 0, 1);
    mosquitto_disconnect(m_client);
}

void MqttSession::connected(mosquitto *, void *self, int rc, int, const mosquitto_property *)
{
    auto *session = static_cast<MqttSession *>(self);
    // A CONNACK of 0 means accepted; any other code is kept for connect to sort into wrongVersion
    // or refused.
    session->m_answered = true;
    session->m_connack = rc;
}

void MqttSession::disconnected(mosquitto *, void *self, int rc, const mosquitto_property *)
{
    // Only a non-zero reason marks the connection lost; the zero reported for a disconnect this
    // client asked for is ignored.
    if (rc != 0)
        static_cast<MqttSession *>(self)->m_lost = true;
}

void MqttSession::subscribed(mosquitto *, void *self, int mid, int count, const int *granted, const mosquitto_property *)
{
    auto *session = static_cast<MqttSession *>(self);
    auto &pending = session->m_pendingSubscriptions;
    // The SUBACK is matched to its batch by message id; an unknown id is ignored.
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->first != mid)
            continue;
        std::vector<std::string> refused;
        for (int i = 0; i < count && i < int(it->second.size()); ++i)
            if (granted[i] >= 0x80)
                refused.push_back(it->second[std::size_t(i)]);
        pending.erase(it);
        if (!refused.empty() && session->subscriptionRefused)
            session->subscriptionRefused(refused);
        return;
    }
}

void MqttSession::message(mosquitto *, void *self, const mosquitto_message *msg, const mosquitto_property *)
{
    auto *session = static_cast<MqttSession *>(self);
    // Messages without a topic are dropped, and a negative payload length is read as an empty
    // payload.
    if (session->onMessage && msg->topic)
        session->onMessage(msg->topic, std::string_view(static_cast<const char *>(msg->payload), std::size_t(std::max(msg->payloadlen, 0))));
}

QString MqttSession::describe(int rc) const
{
    // errno is saved first because the calls below may change it.
    const int error = errno;
    switch (rc) {
    case MOSQ_ERR_ERRNO:
        switch (error) {
        case ECONNREFUSED:
            return QStringLiteral("a conexão foi recusada (nenhum broker escuta nessa porta)");
        case EHOSTUNREACH:
        case ENETUNREACH:
            return QStringLiteral("o host está inalcançável");
        case ETIMEDOUT:
            return QStringLiteral("o host não respondeu");
        case ECONNRESET:
        case EPIPE:
            return QStringLiteral("o broker fechou a conexão");
        default:
            return QStringLiteral("erro de rede (%1)").arg(QString::fromLocal8Bit(strerror(error)));
        }
    case MOSQ_ERR_EAI:
        return QStringLiteral("o nome do host não foi encontrado");
    case MOSQ_ERR_TLS:
    case MOSQ_ERR_TLS_HANDSHAKE:
        return QStringLiteral("a verificação TLS falhou (certificado não confiável ou de outro nome)");
    case MOSQ_ERR_KEEPALIVE:
        return QStringLiteral("o broker parou de responder");
    case MOSQ_ERR_CONN_LOST:
    case MOSQ_ERR_NO_CONN:
        return QStringLiteral("a conexão com o broker caiu");
    case MOSQ_ERR_INVAL:
        return QStringLiteral("endereço do broker inválido");
    default:
        // Codes not named here fall back to the library's own description.
        return QString::fromUtf8(mosquitto_strerror(rc));
    }
}

QString MqttSession::refusal(int code) const
{
    switch (code) {
    case CONNACK_REFUSED_BAD_USERNAME_PASSWORD:
    case MQTT_RC_BAD_USERNAME_OR_PASSWORD:
        return QStringLiteral("o broker recusou o usuário ou a senha");
    case CONNACK_REFUSED_NOT_AUTHORIZED:
    case MQTT_RC_NOT_AUTHORIZED:
        return QStringLiteral("o broker não autorizou esta conexão");
    case CONNACK_REFUSED_SERVER_UNAVAILABLE:
    case MQTT_RC_SERVER_UNAVAILABLE:
    case MQTT_RC_SERVER_BUSY:
        return QStringLiteral("o broker está indisponível");
    case CONNACK_REFUSED_IDENTIFIER_REJECTED:
    case MQTT_RC_CLIENTID_NOT_VALID:
        return QStringLiteral("o broker recusou o identificador do cliente");
    default:
        return QStringLiteral("o broker recusou a conexão (código %1)").arg(code);
    }
}
