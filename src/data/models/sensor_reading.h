#pragma once

#include "data/models/date_time.h"
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

struct SensorReading
{
    DateTime t;
    double v = 0.0;

    Json toJson() const;
    static SensorReading fromJson(const Json &json);
};
