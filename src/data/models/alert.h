#pragma once

#include "data/models/date_time.h"
#include "data/models/enums.h"
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

using Json = nlohmann::ordered_json;

struct MachineAlert
{
    QString id;
    QString machineId;
    QString sensorId;
    AlertSeverity severity = AlertSeverity::info;
    QString title;
    QString message;
    DateTime createdAt;
    bool resolved = false;
    std::optional<DateTime> resolvedAt;

    // resolvedAt keeps its value when absent: there is no way back to none.
    MachineAlert copyWith(bool resolved, std::optional<DateTime> resolvedAt = std::nullopt) const;

    Json toJson() const;
    static MachineAlert fromJson(const Json &json);
};
