#pragma once

#include "data/services/acquisition/mqtt_grammar.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct mosquitto;
struct mosquitto_message;

// One libmosquitto client driven on the calling thread: every call here runs on the thread that
// owns the session and may block it (name lookup, the loop's wait), never the interface thread.
class MqttSession
{
public:
    struct Settings
    {
        MqttBrokerAddress address;
        std::string user;
        std::string password;
        int protocolVersion = 5;   // 5 or 4 (3.1.1)
        std::string caFile;        // empty: the system's authorities
    };
    using MessageHandler = std::function<void(const char *topic, std::string_view payload)>;

    explicit MqttSession(Settings settings);
    ~MqttSession();
    MqttSession(const MqttSession &) = delete;
    MqttSession &operator=(const MqttSession &) = delete;

    enum class Connect { accepted, refused, failed, timedOut, stopped, wrongVersion };
    // Connects and waits for the broker's answer; `stop` is polled while waiting.
    Connect connect(std::chrono::milliseconds timeout, const std::function<bool()> &stop);
    QString reason() const { return m_reason; }

    // Subscribes to the filters (QoS 1); refused filters come back through subscriptionRefused.
    bool subscribe(const std::vector<std::string> &filters);
    void unsubscribe(const std::vector<std::string> &filters);
    // Runs the client for about `wait`; false once the connection is lost (see reason()).
    bool pump(std::chrono::milliseconds wait);
    // Sends the disconnect and closes the socket.
    void close();
    bool subscriptionsAnswered() const { return m_pendingSubscriptions.empty(); }

    std::function<void(const std::vector<std::string> &filters)> subscriptionRefused;
    MessageHandler onMessage;

    static bool validFilter(const std::string &filter);
    static bool matches(const std::string &filter, const char *topic);

private:
    static void connected(mosquitto *, void *self, int rc, int flags, const struct mqtt5__property *);
    static void disconnected(mosquitto *, void *self, int rc, const struct mqtt5__property *);
    static void subscribed(mosquitto *, void *self, int mid, int count, const int *granted, const struct mqtt5__property *);
    static void message(mosquitto *, void *self, const mosquitto_message *msg, const struct mqtt5__property *);
    QString describe(int rc) const;
    QString refusal(int code) const;

    Settings m_settings;
    mosquitto *m_client = nullptr;
    bool m_answered = false;
    int m_connack = -1;
    bool m_lost = false;
    bool m_open = false;
    QString m_reason;
    std::vector<std::pair<int, std::vector<std::string>>> m_pendingSubscriptions;
};
