#include "data/models/alert.h"

#include "data/models/json_fields.h"

using namespace JsonFields;

MachineAlert MachineAlert::copyWith(bool resolved, std::optional<DateTime> resolvedAt) const
{
    MachineAlert a = *this;
    a.resolved = resolved;
    if (resolvedAt)
        a.resolvedAt = resolvedAt;
    return a;
}

Json MachineAlert::toJson() const
{
    Json j = Json::object();
    j["id"] = str(id);
    j["machineId"] = str(machineId);
    j["sensorId"] = str(sensorId);
    j["severity"] = name(severity);
    j["title"] = str(title);
    j["message"] = str(message);
    j["createdAt"] = date(createdAt);
    j["resolved"] = resolved;
    j["resolvedAt"] = date(resolvedAt);
    return j;
}

MachineAlert MachineAlert::fromJson(const Json &json)
{
    requireObject(json, "MachineAlert");
    MachineAlert a;
    a.id = requiredString(json, "id");
    a.machineId = requiredString(json, "machineId");
    a.sensorId = requiredString(json, "sensorId");
    a.severity = requiredEnum<AlertSeverity>(json, "severity");
    a.title = requiredString(json, "title");
    a.message = requiredString(json, "message");
    a.createdAt = requiredDate(json, "createdAt");
    a.resolved = optionalBool(json, "resolved");
    a.resolvedAt = optionalDate(json, "resolvedAt");
    return a;
}
