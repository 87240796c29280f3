#pragma once

#include "data/services/acquisition/mqtt_grammar.h"
#include "data/services/acquisition/reading_source.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <memory>
#include <vector>

class MqttBrokerLink;
struct MqttInbox;

// A user name and password for one broker, as the secret store keeps them.
struct MqttCredentials
{
    QString user;
    QString password;
    bool operator==(const MqttCredentials &) const = default;
};

// Wi-Fi / MQTT sensors: one client connection per broker, on a thread of its own, shared by every
// sensor on that broker; each sensor subscribes to its topic. Values are read as they arrive and
// wait in an inbox for the next drain().
class MqttSource : public ReadingSource
{
public:
    struct Options
    {
        // 5, 4 (3.1.1), or 0: MQTT 5 first, 3.1.1 when the broker refuses that version.
        int protocolVersion = 0;
        std::chrono::milliseconds connectTimeout{5000};
        std::chrono::milliseconds firstRetry{1000};
        std::chrono::milliseconds lastRetry{60000};
        // How long the connection test listens for a message once subscribed.
        std::chrono::milliseconds testListen{5000};
        // Trusted authorities for TLS; empty means the system's.
        QString caFile;
    };

    MqttSource();
    explicit MqttSource(Options options);
    ~MqttSource() override;   // ends every connection; waits for their threads

    bool handles(ConnectionProtocol protocol) const override;
    void follow(const QList<Sensor> &sensors) override;
    void drain(QList<SourceReading> &readings, QList<LinkEvent> &links) override;
    void closeAll() override;
    QCoro::Task<ConnectionTestOutcome> testConnection(Sensor candidate, std::chrono::milliseconds timeout) override;

    // The test with credentials the user typed but has not saved; none means those kept for the broker.
    QCoro::Task<ConnectionTestOutcome> testWith(Sensor candidate, std::chrono::milliseconds timeout,
                                                std::optional<MqttCredentials> typed);

    // The credentials of a broker (by MqttBrokerAddress::key()); a change reconnects it.
    void setCredentials(const QString &brokerKey, const MqttCredentials &credentials);
    std::optional<MqttCredentials> credentials(const QString &brokerKey) const;

    // Brokers with a live client, for tests.
    int openBrokers() const { return int(m_links.size()); }
    // Readings that arrived and wait for the next drain, for benchmarks.
    qsizetype waiting() const;
    // Readings taken from the brokers since this source was made, for benchmarks.
    qint64 received() const;

private:
    void startLink(const QString &key, const MqttBrokerAddress &address);

    Options m_options;
    std::shared_ptr<MqttInbox> m_inbox;
    QHash<QString, MqttCredentials> m_credentials;
    QList<Sensor> m_followed;
    std::vector<std::pair<QString, std::unique_ptr<MqttBrokerLink>>> m_links;
    // Links told to stop whose threads may still be closing their sockets.
    std::vector<std::unique_ptr<MqttBrokerLink>> m_closing;
};
