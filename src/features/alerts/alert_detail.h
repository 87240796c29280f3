#pragma once

#include "data/models/alert.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QColor>
#include <QObject>
#include <QPointer>
#include "providers/followed.h"
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "providers/alert_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

// What the alert detail sheet shows: the alert as it was when the sheet opened, and its machine and
// sensor looked up live (either may have been removed since).
class AlertDetail : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AlertProvider *alerts READ alerts WRITE setAlerts NOTIFY providersChanged)
    Q_PROPERTY(MachineProvider *machines READ machines WRITE setMachines NOTIFY providersChanged)
    Q_PROPERTY(SensorProvider *sensors READ sensors WRITE setSensors NOTIFY providersChanged)

    Q_PROPERTY(bool hasAlert READ hasAlert NOTIFY alertChanged)
    Q_PROPERTY(QString alertId READ alertId NOTIFY alertChanged)
    Q_PROPERTY(QString title READ title NOTIFY alertChanged)
    Q_PROPERTY(QString message READ message NOTIFY alertChanged)
    Q_PROPERTY(QString severityIcon READ severityIcon NOTIFY alertChanged)
    Q_PROPERTY(QColor severityColor READ severityColor NOTIFY alertChanged)
    Q_PROPERTY(bool resolved READ resolved NOTIFY alertChanged)
    Q_PROPERTY(QString createdAtText READ createdAtText NOTIFY alertChanged)
    // Empty unless the alert is resolved and carries the moment (a reopened alert keeps its old one).
    Q_PROPERTY(QString resolvedAtText READ resolvedAtText NOTIFY alertChanged)

    Q_PROPERTY(QString machineId READ machineId NOTIFY alertChanged)
    Q_PROPERTY(bool machineExists READ machineExists NOTIFY lookupChanged)
    Q_PROPERTY(QString machineName READ machineName NOTIFY lookupChanged)
    Q_PROPERTY(bool sensorExists READ sensorExists NOTIFY lookupChanged)
    Q_PROPERTY(QString sensorName READ sensorName NOTIFY lookupChanged)

public:
    explicit AlertDetail(QObject *parent = nullptr);

    AlertProvider *alerts() const { return m_alerts; }
    void setAlerts(AlertProvider *alerts);
    MachineProvider *machines() const { return m_machines; }
    void setMachines(MachineProvider *machines);
    SensorProvider *sensors() const { return m_sensors; }
    void setSensors(SensorProvider *sensors);

    // Takes the alert's current record; false (and nothing shown) when there is no such alert.
    Q_INVOKABLE bool open(const QString &alertId);
    // Resolves an open alert or reopens a resolved one, as it was when opened. Resolves to "" when
    // done, else to the message to show.
    Q_INVOKABLE QCoro::QmlTask toggle();
    QCoro::Task<> toggleTask();

    bool hasAlert() const { return m_alert.has_value(); }
    QString alertId() const;
    QString title() const;
    QString message() const;
    QString severityIcon() const;
    QColor severityColor() const;
    bool resolved() const;
    QString createdAtText() const;
    QString resolvedAtText() const;
    QString machineId() const;
    bool machineExists() const;
    QString machineName() const;
    bool sensorExists() const;
    QString sensorName() const;

signals:
    void providersChanged();
    void alertChanged();
    void lookupChanged();

private:
    template <typename P>
    void follow(Followed<P> &field, P *provider);

    QPointer<AlertProvider> m_alerts;   // not followed: the sheet shows the alert as opened
    Followed<MachineProvider> m_machines;
    Followed<SensorProvider> m_sensors;
    std::optional<MachineAlert> m_alert;
};
