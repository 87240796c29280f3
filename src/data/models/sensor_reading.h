/*
 * Declares one timestamped sensor value and its RecordForm, in which both t and v are required
 * fields.
 */
#pragma once

#include "data/models/date_time.h"
#include "data/models/record_form.h"

struct SensorReading
{
    DateTime t;
    double v = 0.0;
};

template <> struct RecordForm<SensorReading> : RecordFields::Declaration<SensorReading>
{
    static constexpr const char *name = "SensorReading";
    static constexpr auto fields = std::tuple{
        required("t", &SensorReading::t),
        required("v", &SensorReading::v),
    };
};
