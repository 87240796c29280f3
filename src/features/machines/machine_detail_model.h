#pragma once

#include "providers/alert_provider.h"
#include "providers/followed.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"
#include <QColor>
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// One machine as its detail page shows it, looked up by id on every announcement of the three
// state objects, and the removal of the machine with everything attached to it.
class MachineDetailModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MachineProvider *machines READ machines WRITE setMachines NOTIFY providersChanged)
    Q_PROPERTY(SensorProvider *sensors READ sensors WRITE setSensors NOTIFY providersChanged)
    Q_PROPERTY(AlertProvider *alerts READ alerts WRITE setAlerts NOTIFY providersChanged)
    Q_PROPERTY(QString machineId READ machineId WRITE setMachineId NOTIFY changed)

    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString code READ code NOTIFY changed)
    Q_PROPERTY(QString sector READ sector NOTIFY changed)
    Q_PROPERTY(QString typeLabel READ typeLabel NOTIFY changed)
    Q_PROPERTY(QString typeIcon READ typeIcon NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY changed)
    Q_PROPERTY(QString installedText READ installedText NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int sensorCount READ sensorCount NOTIFY changed)
    Q_PROPERTY(QString sensorsSubtitle READ sensorsSubtitle NOTIFY changed)
    Q_PROPERTY(int openAlertCount READ openAlertCount NOTIFY changed)
    Q_PROPERTY(QString openAlertsSubtitle READ openAlertsSubtitle NOTIFY changed)
    Q_PROPERTY(bool removing READ removing NOTIFY removingChanged)

public:
    explicit MachineDetailModel(QObject *parent = nullptr);

    MachineProvider *machines() const { return m_machines; }
    void setMachines(MachineProvider *p);
    SensorProvider *sensors() const { return m_sensors; }
    void setSensors(SensorProvider *p);
    AlertProvider *alerts() const { return m_alerts; }
    void setAlerts(AlertProvider *p);
    QString machineId() const { return m_machineId; }
    void setMachineId(const QString &id);

    bool found() const { return m_machine.has_value(); }
    QString name() const;
    QString code() const;
    QString sector() const;
    QString typeLabel() const;
    QString typeIcon() const;
    QString statusLabel() const;
    QColor statusColor() const;
    QString installedText() const;
    QString notes() const;
    bool hasNotes() const { return !notes().trimmed().isEmpty(); }
    int score() const { return m_score; }
    int sensorCount() const { return m_sensorCount; }
    QString sensorsSubtitle() const;
    int openAlertCount() const { return m_openAlerts; }
    QString openAlertsSubtitle() const;
    bool removing() const { return m_removing; }

    // Removes the machine's sensors, then its alerts, then the machine, each step after the previous
    // one has completed. Resolves to "" when all three are done, else to the message that says which
    // step failed and what was already removed; the steps after a failure are not run.
    QCoro::Task<QString> removeWithAttachments();
    // The same for the page (asyncResult); a removal already running resolves to a refusal.
    Q_INVOKABLE QCoro::QmlTask remove();

signals:
    void changed();
    void providersChanged();
    void removingChanged();

private:
    void rebuild();
    void setRemoving(bool removing);

    Followed<MachineProvider> m_machines;
    Followed<SensorProvider> m_sensors;
    Followed<AlertProvider> m_alerts;
    QString m_machineId;
    std::optional<Machine> m_machine;
    int m_score = 100;
    int m_sensorCount = 0;
    int m_openAlerts = 0;
    bool m_removing = false;
};
