#pragma once

#include "data/models/date_time.h"
#include "data/models/enums.h"
#include <QString>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// No copyWith: the machine form builds a new Machine with the old id and createdAt.
struct Machine
{
    QString id;
    QString name;
    QString code;
    MachineType type = MachineType::motor;
    QString sector;
    MachineStatus status = MachineStatus::running;
    DateTime installedAt;
    QString notes;
    DateTime createdAt;

    Json toJson() const;
    static Machine fromJson(const Json &json);
};
