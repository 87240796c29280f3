/*
 * Converts a SensorReading to and from JSON under the keys t (ISO 8601 time) and v (number).
 * fromJson first checks that the input is an object.
 */
#include "data/models/sensor_reading.h"

#include "data/models/json_fields.h"

using namespace JsonFields;

Json SensorReading::toJson() const
{
    Json j = Json::object();
    j["t"] = t.toIso8601().toStdString();
    j["v"] = real(v, "v");
    return j;
}

SensorReading SensorReading::fromJson(const Json &json)
{
    requireObject(json, "SensorReading");
    SensorReading r;
    r.t = requiredDate(json, "t");
    r.v = requiredNumber(json, "v");
    return r;
}
