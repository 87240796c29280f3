#pragma once

#include "data/models/date_time.h"
#include "data/models/enums.h"
#include "data/models/sensor.h"
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <chrono>
#include <optional>

// One value as it arrived from a device or a broker, stamped on arrival.
struct SourceReading
{
    QString sensorId;
    double value = 0.0;
    DateTime at;
};

// What a source learned about one sensor's link since the last drain.
struct LinkEvent
{
    QString sensorId;
    SensorStatus status = SensorStatus::connecting;
    QString reason;   // Portuguese, shown on the sensor's detail; empty while the link is fine
};

struct ConnectionTestOutcome
{
    bool ok = false;
    QString message;               // Portuguese, shown in the wizard's result banner
    std::optional<double> value;   // a value read or received during the test
};

// A source of live readings for the sensors of some protocols. The object lives on the interface
// thread; its connections and polls run on threads of their own and reach it only through drain().
class ReadingSource
{
public:
    virtual ~ReadingSource() = default;

    virtual bool handles(ConnectionProtocol protocol) const = 0;
    // The sensors to follow: every sensor of a handled protocol that the user has not disconnected.
    // Called on the interface thread whenever the list changes other than by readings; a sensor left
    // out is dropped (its subscription or poll ends).
    virtual void follow(const QList<Sensor> &sensors) = 0;
    // Called once per tick on the interface thread: everything that arrived since the last call, in
    // arrival order. Never blocks.
    virtual void drain(QList<SourceReading> &readings, QList<LinkEvent> &links) = 0;
    // Closes every connection and stops every poll at once; follow() starts again.
    virtual void closeAll() = 0;
    // Really contacts the device or broker of a sensor not yet saved; resolves within the timeout.
    virtual QCoro::Task<ConnectionTestOutcome> testConnection(Sensor candidate, std::chrono::milliseconds timeout) = 0;
};
