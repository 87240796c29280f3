#pragma once

#include "providers/alert_provider.h"
#include "providers/auth_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <stdexcept>
#include <QtQml/qqmlregistration.h>

// "Exportar leituras (CSV)" and "Exportar alertas (CSV)": proposes a file name, writes the file off the
// interface thread (whole or not at all) and resolves to "" or the message to show.
class CsvExporter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SensorProvider *sensors READ sensors WRITE setSensors NOTIFY providersChanged)
    Q_PROPERTY(MachineProvider *machines READ machines WRITE setMachines NOTIFY providersChanged)
    Q_PROPERTY(AlertProvider *alerts READ alerts WRITE setAlerts NOTIFY providersChanged)
    Q_PROPERTY(AuthProvider *auth READ auth WRITE setAuth NOTIFY providersChanged)

public:
    explicit CsvExporter(QObject *parent = nullptr);

    SensorProvider *sensors() const { return m_sensors; }
    void setSensors(SensorProvider *p) { m_sensors = p; emit providersChanged(); }
    MachineProvider *machines() const { return m_machines; }
    void setMachines(MachineProvider *p) { m_machines = p; emit providersChanged(); }
    AlertProvider *alerts() const { return m_alerts; }
    void setAlerts(AlertProvider *p) { m_alerts = p; emit providersChanged(); }
    AuthProvider *auth() const { return m_auth; }
    void setAuth(AuthProvider *p) { m_auth = p; emit providersChanged(); }

    Q_INVOKABLE QString readingsFileName(const QString &sensorId) const;
    // Named after the plant (the account's company), else "planta".
    Q_INVOKABLE QString alertsFileName() const;
    Q_INVOKABLE QString displayPath(const QString &path) const;

    // Resolve to "" when the file was written, else to the message naming the cause.
    Q_INVOKABLE QCoro::QmlTask exportReadings(const QString &sensorId, const QString &path);
    // The chart's range `range` (an index of its choices): "Ao vivo" as exportReadings, any other the
    // long history of that span up to now.
    Q_INVOKABLE QCoro::QmlTask exportRange(const QString &sensorId, int range, const QString &path);
    // The alerts with these ids, in this order (what the alerts tab shows).
    Q_INVOKABLE QCoro::QmlTask exportAlerts(const QStringList &alertIds, const QString &path);

    // A write that failed, with its cause in the user's words.
    struct SaveFailed : std::runtime_error
    {
        explicit SaveFailed(QString text) : std::runtime_error("save failed"), message(std::move(text)) {}
        QString message;
    };

    QCoro::Task<> writeReadings(QString sensorId, QString path);
    QCoro::Task<> writeRange(QString sensorId, int range, QString path);
    QCoro::Task<> writeAlerts(QStringList alertIds, QString path);

signals:
    void providersChanged();

private:
    QPointer<SensorProvider> m_sensors;
    QPointer<MachineProvider> m_machines;
    QPointer<AlertProvider> m_alerts;
    QPointer<AuthProvider> m_auth;
};
