/*
 * Declares Sensor, a value type changed only by making copies, and SensorChanges, which names the
 * fields a copyWith call overwrites. RecordForm<Sensor> maps each field to its stored name and
 * marks it required or defaulted.
 */
#pragma once

#include "data/models/date_time.h"
#include "data/models/enums.h"
#include "data/models/reading_history.h"
#include "data/models/record_form.h"
#include "data/models/sensor_reading.h"
#include <QList>
#include <QString>
#include <optional>

// Each set optional replaces its field and each nullopt keeps it. clearPort exists because a
// nullopt port cannot ask for the port to be emptied.
struct SensorChanges
{
    std::optional<QString> name;
    std::optional<SensorType> type;
    std::optional<ConnectionProtocol> protocol;
    std::optional<QString> host;
    std::optional<int> port;
    bool clearPort = false;
    std::optional<QString> topicOrAddress;
    std::optional<int> samplingIntervalSeconds;
    std::optional<double> thresholdMin;
    std::optional<double> thresholdMax;
    std::optional<SensorStatus> status;
    std::optional<ReadingHistory> history;
};

struct Sensor
{
    // The cap withNewReading passes when it appends to history.
    static constexpr int maxHistory = 60;

    QString id;
    QString machineId;
    QString name;
    SensorType type = SensorType::vibration;
    ConnectionProtocol protocol = ConnectionProtocol::wifiMqtt;
    QString host;
    std::optional<int> port;
    QString topicOrAddress;
    int samplingIntervalSeconds = 5;
    double thresholdMin = 0.0;
    // With both thresholds left at 0.0, readingStatus reports critical for any nonzero value of a
    // connected sensor. A value of exactly 0 stays normal, since the band is then 0.
    double thresholdMax = 0.0;
    SensorStatus status = SensorStatus::disconnected;
    ReadingHistory history;   // oldest first; copies share their readings
    DateTime createdAt;

    // id, machineId and createdAt never change: a sensor never moves to another machine.
    Sensor copyWith(const SensorChanges &changes) const;

    QString unit() const;
    std::optional<double> lastValue() const;
    std::optional<DateTime> lastReadAt() const;
    Sensor withNewReading(const SensorReading &reading) const;
    ReadingStatus readingStatus() const;
};

template <> struct RecordForm<Sensor> : RecordFields::Declaration<Sensor>
{
    static constexpr const char *name = "Sensor";
    // Host, port, topicOrAddress, samplingIntervalSeconds and history are defaulted; every other
    // field is required.
    static constexpr auto fields = std::tuple{
        required("id", &Sensor::id),
        required("machineId", &Sensor::machineId),
        required("name", &Sensor::name),
        required("type", &Sensor::type),
        required("protocol", &Sensor::protocol),
        defaulted("host", &Sensor::host),
        defaulted("port", &Sensor::port),
        defaulted("topicOrAddress", &Sensor::topicOrAddress),
        defaulted("samplingIntervalSeconds", &Sensor::samplingIntervalSeconds),
        required("thresholdMin", &Sensor::thresholdMin),
        required("thresholdMax", &Sensor::thresholdMax),
        required("status", &Sensor::status),
        defaulted("history", &Sensor::history),
        required("createdAt", &Sensor::createdAt),
    };
};
