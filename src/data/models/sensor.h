#pragma once

#include "data/models/date_time.h"
#include "data/models/enums.h"
#include "data/models/reading_history.h"
#include "data/models/sensor_reading.h"
#include <QList>
#include <QString>
#include <optional>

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

    Json toJson() const;
    static Sensor fromJson(const Json &json);
};
