/*
 * Ties the Sensor type to its store key and names the sensor repository interface and its
 * store-backed implementation.
 */
#pragma once

#include "data/models/sensor.h"
#include "data/repositories/local_record_repository.h"

template <> struct StoredListKey<Sensor>
{
    static QString key() { return QStringLiteral("kv_sensors"); }
};

using SensorRepository = RecordRepository<Sensor>;
using LocalSensorRepository = LocalRecordRepository<Sensor>;
