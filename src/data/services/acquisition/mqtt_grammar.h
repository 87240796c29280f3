#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

// How a sensor's MQTT settings read. The topic field is the topic to subscribe to, optionally
// followed by `#field`: the payload is then a JSON object holding the number under that name
// (`planta/cmp-01/temp#temperatura`). A trailing `/#` or a lone `#` stays the wildcard it is.
struct MqttTopic
{
    std::string filter;   // what is subscribed to
    std::string field;    // the JSON field read from an object payload
};
MqttTopic parseMqttTopic(const QString &topicOrAddress);

// Where the broker is: `mqtts://` or port 8883 means TLS; no port means 1883 (8883 with TLS).
struct MqttBrokerAddress
{
    std::string host;
    int port = 1883;
    bool tls = false;

    // One client connection per broker: sensors with the same key share it.
    QString key() const;
};
std::optional<MqttBrokerAddress> parseMqttBroker(const QString &host, std::optional<int> port);

// Values beyond this are taken for a broken device, not a measurement.
inline constexpr double mqttValueLimit = 1e12;
// A payload larger than this is refused before it is read.
inline constexpr std::size_t mqttPayloadLimit = 64 * 1024;

// A payload read as one value: a number as text ("23.5" or "23,5") or a JSON object holding the
// number in `field`. Anything else gives the Portuguese reason it was refused.
struct MqttPayloadValue
{
    std::optional<double> value;
    QString error;
};
MqttPayloadValue readMqttPayload(std::string_view payload, const std::string &field);
