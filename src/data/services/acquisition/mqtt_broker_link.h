#pragma once

#include "data/services/acquisition/mqtt_session.h"
#include "data/services/acquisition/reading_source.h"

#include <QList>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

// What the broker threads hand to the interface thread, taken whole by each drain.
struct MqttInbox
{
    std::mutex mutex;
    QList<SourceReading> readings;
    QList<LinkEvent> links;
    qint64 readingsIn = 0;   // every reading ever pushed, for benchmarks

    void push(SourceReading reading);
    void push(LinkEvent event);
    void push(const std::vector<QString> &sensorIds, SensorStatus status, const QString &reason);
};

// Which sensors a broker's messages go to: by exact topic, and through wildcard filters.
struct MqttRouting
{
    struct Target
    {
        QString sensorId;
        std::string field;
    };
    std::unordered_map<std::string, std::vector<Target>> exact;
    std::vector<std::pair<std::string, std::vector<Target>>> wildcards;

    void add(const std::string &filter, Target target);
    std::vector<std::string> filters() const;

    std::vector<QString> sensorIds() const;
};

// The client connection to one broker, on its own thread: connects (MQTT 5, or 3.1.1 when the
// broker wants it), subscribes to the routed topics, turns messages into readings, and reconnects
// after a failure, waiting 1 s, then twice as long each time, at most 60 s.
class MqttBrokerLink
{
public:
    struct Timing
    {
        std::chrono::milliseconds connectTimeout;
        std::chrono::milliseconds firstRetry;
        std::chrono::milliseconds lastRetry;
    };

    MqttBrokerLink(MqttSession::Settings settings, int protocolVersion, Timing timing, std::shared_ptr<MqttInbox> inbox,
                   std::shared_ptr<const MqttRouting> routing);
    ~MqttBrokerLink();   // stops and joins

    // Called on the interface thread; the link picks the change up within a loop turn.
    void setRouting(std::shared_ptr<const MqttRouting> routing);
    void requestStop();
    bool finished() const { return m_finished.load(); }

private:
    void run();
    bool sleepFor(std::chrono::milliseconds wait);
    std::shared_ptr<const MqttRouting> currentRouting();
    void syncSubscriptions(MqttSession &session, const MqttRouting &routing);
    void announce(const MqttRouting &routing, SensorStatus status, const QString &reason);
    void deliver(const MqttRouting &routing, const char *topic, std::string_view payload);

    MqttSession::Settings m_settings;
    int m_protocolVersion;
    Timing m_timing;
    std::shared_ptr<MqttInbox> m_inbox;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::shared_ptr<const MqttRouting> m_routing;
    std::atomic<quint64> m_routingVersion{0};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};

    // Thread-side state.
    SensorStatus m_status = SensorStatus::connecting;
    QString m_reason;
    std::vector<QString> m_announced;
    std::vector<std::string> m_subscribed;
    std::vector<QString> m_payloadErrors;   // sensors whose last message was refused

    std::thread m_thread;
};
