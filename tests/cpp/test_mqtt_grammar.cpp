// How a sensor's MQTT settings and a broker's messages read.
#include "data/services/acquisition/mqtt_grammar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// The cases pin down parseMqttTopic. Surrounding spaces are trimmed, text after a hash becomes the
// field and the rest the filter. A hash that forms a whole topic level, as in "planta/#" or a bare
// "#", stays in the filter and leaves the field empty. A "+" level passes through untouched.
TEST(MqttGrammarTest, TopicNamesTheFieldAfterAHashButKeepsTheWildcard)
{
    struct Case { const char *text; const char *filter; const char *field; };
    const Case cases[] = {
        {"planta/cmp-01/temp", "planta/cmp-01/temp", ""},
        {"planta/cmp-01/temp#temperatura", "planta/cmp-01/temp", "temperatura"},
        {"  planta/a#v  ", "planta/a", "v"},
        {"planta/#", "planta/#", ""},
        {"#", "#", ""},
        {"planta/+/temp#t", "planta/+/temp", "t"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const MqttTopic topic = parseMqttTopic(QString::fromUtf8(c.text));
        EXPECT_EQ(topic.filter, c.filter);
        EXPECT_EQ(topic.field, c.field);
    }
}

TEST(MqttGrammarTest, BrokerAddressChoosesPortAndTls)
{
    struct Case { const char *host; std::optional<int> port; const char *key; };
    const Case cases[] = {
        {"192.168.0.42", std::nullopt, "mqtt://192.168.0.42:1883"},
        {"Broker.Planta", 1884, "mqtt://broker.planta:1884"},
        {"broker.planta", 8883, "mqtts://broker.planta:8883"},
        {"mqtts://broker.planta", std::nullopt, "mqtts://broker.planta:8883"},
        {"mqtts://broker.planta:9000", std::nullopt, "mqtts://broker.planta:9000"},
        {"mqtt://broker.planta:1999", std::nullopt, "mqtt://broker.planta:1999"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.host);
        const auto address = parseMqttBroker(QString::fromUtf8(c.host), c.port);
        ASSERT_TRUE(address);
        EXPECT_EQ(address->key(), QString::fromUtf8(c.key));
    }
    // Blank host text and a scheme with no host both yield an empty optional rather than an
    // address.
    EXPECT_FALSE(parseMqttBroker(QStringLiteral("   "), 1883));
    EXPECT_FALSE(parseMqttBroker(QStringLiteral("mqtts://"), std::nullopt));
}

// A bare number may carry whitespace and use a comma as its decimal mark. A JSON object is read at
// "value" unless a field is named. A bare number is still taken when a field is named. Exactly
// 1e12 is accepted, so the bound is inclusive.
TEST(MqttGrammarTest, PayloadsThatMakeAReading)
{
    struct Case { std::string payload; const char *field; double value; };
    const Case cases[] = {
        {"23.5", "", 23.5},
        {"23,5", "", 23.5},
        {" -4 \n", "", -4.0},
        {"1e12", "", 1e12},
        {R"({"value": 7})", "", 7.0},
        {R"({"temperatura": 41.25, "value": 1})", "temperatura", 41.25},
        {"12", "temperatura", 12.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payload);
        const MqttPayloadValue read = readMqttPayload(c.payload, c.field);
        ASSERT_TRUE(read.value) << read.error.toStdString();
        EXPECT_DOUBLE_EQ(*read.value, c.value);
        EXPECT_TRUE(read.error.isEmpty());
    }
}

// Each refusal leaves value empty and puts a reason in error; only a fragment of that reason is
// checked. Non-finite text, magnitudes past 1e12 (1e400 included, which overflows a double), extra
// separators, hex, a JSON string, a missing field, broken JSON and an oversized payload each get
// their own reason.
TEST(MqttGrammarTest, PayloadsThatAreRefusedWithAReason)
{
    const std::string huge(1024 * 1024, '1');
    struct Case { std::string payload; const char *field; const char *reasonPart; };
    const Case cases[] = {
        {"quente", "", "não é um número"},
        {"", "", "não é um número"},
        {"nan", "", "finito"},
        {"inf", "", "finito"},
        {"-infinity", "", "finito"},
        {"1.5e12", "", "±1e12"},
        {"-2e12", "", "±1e12"},
        {"1e400", "", "±1e12"},
        {"23.5.1", "", "não é um número"},
        {"2,3,4", "", "não é um número"},
        {"0x1A", "", "não é um número"},
        {R"({"value": "12"})", "", "não é um número"},
        {R"({"outro": 3})", "", "não está no objeto"},
        {R"({"value": 3)", "", "JSON inválido"},
        {R"({"value": 1e13})", "", "±1e12"},
        {huge, "", "limite de 64 KB"},
    };
    for (const Case &c : cases) {
        // Only the first 40 characters go into the trace, so the megabyte case doesn't flood the
        // output.
        SCOPED_TRACE(c.payload.substr(0, 40));
        const MqttPayloadValue read = readMqttPayload(c.payload, c.field);
        EXPECT_FALSE(read.value);
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.reasonPart))) << read.error.toStdString();
    }
}
