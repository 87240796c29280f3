/*
 * Reads the text a user types for a sensor's MQTT settings, and the payloads a broker sends.
 * parseMqttTopic splits an optional `#field` suffix off the topic. parseMqttBroker turns a host
 * and an optional port into a normalised address whose key groups sensors onto one connection.
 * readMqttPayload trims a payload and reads it either as a field of a JSON object or as a bare
 * number. Each refusal comes back as a Portuguese reason in MqttPayloadValue::error, and a value
 * is set only once it is finite and within mqttValueLimit.
 */
#include "data/services/acquisition/mqtt_grammar.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Used when a topic carried no `#field`, so an object payload is read under this name.
const std::string defaultField = "value";

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Returns an empty string and sets out on success; on refusal out stays unset, so callers can
// assign the result straight to error.
QString checkedValue(double value, std::optional<double> &out)
{
    if (!std::isfinite(value))
        return QStringLiteral("Mensagem ignorada: o valor não é um número finito.");
    if (std::abs(value) > mqttValueLimit)
        return QStringLiteral("Mensagem ignorada: o valor está fora de ±1e12.");
    out = value;
    return {};
}

// The whole text must be one number; one comma stands for the decimal point.
MqttPayloadValue numberText(std::string_view text)
{
    // Copied because the comma may be rewritten. A comma becomes the decimal point only when it is
    // the sole comma and there is no dot, so "23,5" reads as 23.5. Text like "1,234.5" or "1,2,3"
    // is left alone and then fails the full-length check below.
    std::string local(text);
    const auto comma = local.find(',');
    if (comma != std::string::npos && local.find('.') == std::string::npos && local.find(',', comma + 1) == std::string::npos)
        local[comma] = '.';
    const char *begin = local.data();
    // from_chars does not accept a leading plus sign, so it is skipped; "+" alone leaves begin at
    // the end and is refused below as not a number.
    if (!local.empty() && local.front() == '+')
        ++begin;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(begin, local.data() + local.size(), value, std::chars_format::general);
    MqttPayloadValue result;
    // An overflowing literal such as 1e400 is reported as out of range rather than as non-numeric.
    if (ec == std::errc::result_out_of_range) {
        result.error = QStringLiteral("Mensagem ignorada: o valor está fora de ±1e12.");
        return result;
    }
    // Refuses trailing characters ("23.5 C"), an empty payload, and a payload that was only a
    // sign.
    if (ec != std::errc() || end != local.data() + local.size() || begin == local.data() + local.size()) {
        result.error = QStringLiteral("Mensagem ignorada: a carga não é um número nem um objeto JSON.");
        return result;
    }
    result.error = checkedValue(value, result.value);
    return result;
}

MqttPayloadValue jsonField(std::string_view text, const std::string &field)
{
    MqttPayloadValue result;
    // One parser per thread keeps its buffers between messages and is never shared between broker
    // threads.
    thread_local simdjson::dom::parser parser;
    const simdjson::padded_string padded(text);
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) != simdjson::SUCCESS || !root.is_object()) {
        result.error = QStringLiteral("Mensagem ignorada: JSON inválido.");
        return result;
    }
    const std::string &name = field.empty() ? defaultField : field;
    simdjson::dom::element member;
    if (root.get_object().value_unsafe().at_key(name).get(member) != simdjson::SUCCESS) {
        result.error = QStringLiteral("Mensagem ignorada: o campo \"%1\" não está no objeto JSON.")
                           .arg(QString::fromStdString(name));
        return result;
    }
    double value = 0.0;
    // A failed read of a member that is an integer is reported as out of range; strings, booleans,
    // arrays and objects are reported as not a number.
    if (member.get_double().get(value) != simdjson::SUCCESS) {
        if (member.is_int64() || member.is_uint64())
            result.error = QStringLiteral("Mensagem ignorada: o valor está fora de ±1e12.");
        else
            result.error = QStringLiteral("Mensagem ignorada: o campo \"%1\" não é um número.")
                               .arg(QString::fromStdString(name));
        return result;
    }
    result.error = checkedValue(value, result.value);
    return result;
}

} // namespace

MqttTopic parseMqttTopic(const QString &topicOrAddress)
{
    const std::string text = topicOrAddress.trimmed().toStdString();
    MqttTopic topic;
    // "a/b#temp" gives filter "a/b" and field "temp". "a/#" stays whole because a slash precedes
    // the hash, and "#" because the hash is first. "a/b#" stays whole because nothing follows the
    // hash, and "a#x/y" because a slash follows it.
    const auto hash = text.rfind('#');
    // `a/b#campo`: a field name follows; `a/#` or `#` is the multi-level wildcard.
    if (hash != std::string::npos && hash > 0 && text[hash - 1] != '/' && hash + 1 < text.size()
        && text.find('/', hash) == std::string::npos) {
        topic.filter = text.substr(0, hash);
        topic.field = text.substr(hash + 1);
    } else {
        topic.filter = text;
    }
    return topic;
}

QString MqttBrokerAddress::key() const
{
    return QStringLiteral("%1://%2:%3").arg(tls ? QStringLiteral("mqtts") : QStringLiteral("mqtt"),
                                            QString::fromStdString(host), QString::number(port));
}

std::optional<MqttBrokerAddress> parseMqttBroker(const QString &host, std::optional<int> port)
{
    QString text = host.trimmed();
    MqttBrokerAddress address;
    if (text.startsWith(QStringLiteral("mqtts://"), Qt::CaseInsensitive)) {
        address.tls = true;
        text = text.mid(8);
    } else if (text.startsWith(QStringLiteral("mqtt://"), Qt::CaseInsensitive)) {
        text = text.mid(7);
    }
    // A port written into the host ("broker:1884") counts when the port field is empty.
    std::optional<int> written;
    // Only a single colon is read as a port separator, so an address with several colons is kept
    // whole; "broker:abc" fails toInt and stays in the host.
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon > 0 && text.count(u':') == 1) {
        bool ok = false;
        const int p = text.mid(colon + 1).toInt(&ok);
        if (ok) {
            written = p;
            text = text.left(colon);
        }
    }
    if (text.endsWith(u'/'))
        text.chop(1);
    if (text.isEmpty())
        return std::nullopt;
    address.host = text.toLower().toStdString();
    address.port = port ? *port : written ? *written : (address.tls ? 8883 : 1883);
    if (address.port == 8883)
        address.tls = true;
    // Checked after defaulting, so a typed 0 or 70000 gives nullopt.
    if (address.port < 1 || address.port > 65535)
        return std::nullopt;
    return address;
}

MqttPayloadValue readMqttPayload(std::string_view payload, const std::string &field)
{
    // Checked on the raw payload before trimming, so surrounding blanks count toward the limit.
    if (payload.size() > mqttPayloadLimit) {
        MqttPayloadValue refused;
        refused.error = QStringLiteral("Mensagem ignorada: %1 bytes, mais que o limite de 64 KB.").arg(payload.size());
        return refused;
    }
    const std::string_view text = trimmed(payload);
    // Only a leading brace selects JSON; anything else, including a JSON array or a quoted string,
    // goes through number reading and is refused there.
    if (!text.empty() && text.front() == '{')
        return jsonField(text, field);
    return numberText(text);
}
