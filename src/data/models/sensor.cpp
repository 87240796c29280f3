#include "data/models/sensor.h"

#include "data/models/json_fields.h"

#include <cmath>

using namespace JsonFields;

Sensor Sensor::copyWith(const SensorChanges &c) const
{
    Sensor s = *this;
    if (c.name) s.name = *c.name;
    if (c.type) s.type = *c.type;
    if (c.protocol) s.protocol = *c.protocol;
    if (c.host) s.host = *c.host;
    if (c.port) s.port = c.port;
    if (c.clearPort) s.port.reset();
    if (c.topicOrAddress) s.topicOrAddress = *c.topicOrAddress;
    if (c.samplingIntervalSeconds) s.samplingIntervalSeconds = *c.samplingIntervalSeconds;
    if (c.thresholdMin) s.thresholdMin = *c.thresholdMin;
    if (c.thresholdMax) s.thresholdMax = *c.thresholdMax;
    if (c.status) s.status = *c.status;
    if (c.history) s.history = *c.history;
    return s;
}

QString Sensor::unit() const
{
    return SensorTypeX::unit(type);
}

std::optional<double> Sensor::lastValue() const
{
    if (history.isEmpty())
        return std::nullopt;
    return history.lastValue();
}

std::optional<DateTime> Sensor::lastReadAt() const
{
    if (history.isEmpty())
        return std::nullopt;
    return history.last().t;
}

Sensor Sensor::withNewReading(const SensorReading &reading) const
{
    Sensor s = *this;
    s.history = history.withAppended(reading, maxHistory);
    return s;
}

ReadingStatus Sensor::readingStatus() const
{
    // Only a live link says anything about the machine: other states never warn.
    if (history.isEmpty() || status != SensorStatus::connected)
        return ReadingStatus::normal;
    const double v = history.lastValue();
    const double min = thresholdMin;
    const double max = thresholdMax;
    if (v < min || v > max)
        return ReadingStatus::critical;
    const double band = std::abs(max - min) * 0.1;
    if (v < min + band || v > max - band)
        return ReadingStatus::warning;
    return ReadingStatus::normal;
}

Json Sensor::toJson() const
{
    Json j = Json::object();
    j["id"] = str(id);
    j["machineId"] = str(machineId);
    j["name"] = str(name);
    j["type"] = JsonFields::name(type);
    j["protocol"] = JsonFields::name(protocol);
    j["host"] = str(host);
    j["port"] = port ? Json(std::int64_t(*port)) : Json(nullptr);
    j["topicOrAddress"] = str(topicOrAddress);
    j["samplingIntervalSeconds"] = std::int64_t(samplingIntervalSeconds);
    j["thresholdMin"] = real(thresholdMin, "thresholdMin");
    j["thresholdMax"] = real(thresholdMax, "thresholdMax");
    j["status"] = JsonFields::name(status);
    Json readings = Json::array();
    for (const SensorReading &r : history)
        readings.push_back(r.toJson());
    j["history"] = std::move(readings);
    j["createdAt"] = date(createdAt);
    return j;
}

Sensor Sensor::fromJson(const Json &json)
{
    requireObject(json, "Sensor");
    Sensor s;
    s.id = requiredString(json, "id");
    s.machineId = requiredString(json, "machineId");
    s.name = requiredString(json, "name");
    s.type = requiredEnum<SensorType>(json, "type");
    s.protocol = requiredEnum<ConnectionProtocol>(json, "protocol");
    s.host = optionalString(json, "host");
    s.port = optionalInt(json, "port");
    s.topicOrAddress = optionalString(json, "topicOrAddress");
    s.samplingIntervalSeconds = optionalInt(json, "samplingIntervalSeconds").value_or(5);
    s.thresholdMin = requiredNumber(json, "thresholdMin");
    s.thresholdMax = requiredNumber(json, "thresholdMax");
    s.status = requiredEnum<SensorStatus>(json, "status");
    if (auto it = json.find("history"); it != json.end() && !it->is_null()) {
        if (!it->is_array())
            fail("history", "esperada uma lista de leituras");
        s.history.reserve(qsizetype(it->size()));
        for (const Json &reading : *it)
            s.history.append(SensorReading::fromJson(reading));
    }
    s.createdAt = requiredDate(json, "createdAt");
    return s;
}
