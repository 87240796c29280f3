#pragma once

#include "data/services/acquisition/mqtt_source.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// Broker user names and passwords in the desktop's secret store (Secret Service over D-Bus, through
// QtKeychain), one entry per broker; never in the program's own store.
class BrokerSecrets
{
public:
    static QString service() { return QStringLiteral("Korvanta: brokers MQTT"); }
    static QString unavailableMessage();

    // None when nothing is kept for the broker or no secret store answers.
    QCoro::Task<std::optional<MqttCredentials>> read(QString brokerKey);
    // "" once kept; otherwise the Portuguese reason it was not.
    QCoro::Task<QString> write(QString brokerKey, MqttCredentials credentials);
};
