#pragma once

#include "core/theme/line_chart_geometry.h"
#include "data/models/alert.h"
#include "data/models/sensor.h"
#include "providers/alert_provider.h"
#include "providers/detail_row_list_model.h"
#include "providers/followed.h"
#include "providers/machine_provider.h"
#include "providers/record_list_model.h"
#include "providers/related_alert_list_model.h"
#include "providers/sensor_provider.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <optional>

// One sensor as its detail page shows it, recomputed from the state objects on every announcement;
// it holds only the sensor's id, so a sensor that goes away turns the page into its not-found state.
class SensorDetailModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SensorProvider *sensors READ sensors WRITE setSensors NOTIFY providersChanged)
    Q_PROPERTY(MachineProvider *machines READ machines WRITE setMachines NOTIFY providersChanged)
    Q_PROPERTY(AlertProvider *alerts READ alerts WRITE setAlerts NOTIFY providersChanged)
    Q_PROPERTY(QString sensorId READ sensorId WRITE setSensorId NOTIFY changed)

    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString machineLine READ machineLine NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)
    Q_PROPERTY(QString unit READ unit NOTIFY changed)
    Q_PROPERTY(QString readingStatusLabel READ readingStatusLabel NOTIFY changed)
    Q_PROPERTY(QColor readingStatusColor READ readingStatusColor NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY changed)
    Q_PROPERTY(QVariant lastReadAt READ lastReadAt NOTIFY changed)
    Q_PROPERTY(QVariantList values READ values NOTIFY changed)
    Q_PROPERTY(bool hasChart READ hasChart NOTIFY changed)
    Q_PROPERTY(double thresholdMin READ thresholdMin NOTIFY changed)
    Q_PROPERTY(double thresholdMax READ thresholdMax NOTIFY changed)
    Q_PROPERTY(double axisMin READ axisMin NOTIFY changed)
    Q_PROPERTY(double axisMax READ axisMax NOTIFY changed)
    Q_PROPERTY(double axisStep READ axisStep NOTIFY changed)
    // The connection card: five rows with icon, label and value.
    Q_PROPERTY(RecordListModel *infoRows READ infoRowsModel CONSTANT)
    Q_PROPERTY(QString toggleLabel READ toggleLabel NOTIFY changed)
    // Why the link is down, or the last message the sensor's broker sent that was refused.
    Q_PROPERTY(QString linkReason READ linkReason NOTIFY changed)
    Q_PROPERTY(RecordListModel *relatedAlerts READ relatedAlertsModel CONSTANT)
    Q_PROPERTY(bool hasRelatedAlerts READ hasRelatedAlerts NOTIFY changed)

public:
    static constexpr int relatedAlertCount = 5;

    explicit SensorDetailModel(QObject *parent = nullptr);

    SensorProvider *sensors() const { return m_sensors; }
    void setSensors(SensorProvider *p);
    MachineProvider *machines() const { return m_machines; }
    void setMachines(MachineProvider *p);
    AlertProvider *alerts() const { return m_alerts; }
    void setAlerts(AlertProvider *p);
    QString sensorId() const { return m_sensorId; }
    void setSensorId(const QString &id);

    bool found() const { return m_sensor.has_value(); }
    QString name() const;
    QString machineLine() const { return m_machineLine; }
    bool hasValue() const;
    QString valueText() const;
    QString unit() const;
    QString readingStatusLabel() const;
    QColor readingStatusColor() const;
    QString statusLabel() const;
    QColor statusColor() const;
    QVariant lastReadAt() const;
    QVariantList values() const;
    bool hasChart() const { return m_sensor && m_sensor->history.size() >= 2; }
    double thresholdMin() const { return m_sensor ? m_sensor->thresholdMin : 0.0; }
    double thresholdMax() const { return m_sensor ? m_sensor->thresholdMax : 0.0; }
    LineChartGeometry::ValueAxis axis() const;
    double axisMin() const { return axis().range().min; }
    double axisMax() const { return axis().range().max; }
    double axisStep() const { return axis().step; }
    DetailRowListModel *infoRows() const { return m_info; }
    QString toggleLabel() const;
    QString linkReason() const;
    RelatedAlertListModel *relatedAlerts() const { return m_related; }
    bool hasRelatedAlerts() const { return m_related->rowCount() > 0; }

    // "Desconectar" for a connected sensor, else "Reconectar" (always back to connected).
    QCoro::Task<> toggle();
    QCoro::Task<> remove();
    // For QML: "" when done, else the message to show; the page stays as it was.
    Q_INVOKABLE QCoro::QmlTask toggleStatus();
    Q_INVOKABLE QCoro::QmlTask removeSensor();

signals:
    void providersChanged();
    void changed();

private:
    RecordListModel *relatedAlertsModel() const { return m_related; }
    RecordListModel *infoRowsModel() const { return m_info; }
    QList<DetailRow> infoRowList() const;
    void rebuild();
    void followSensor();
    void readSensor();
    void readRelatedAlerts();

    Followed<SensorProvider> m_sensors;
    Followed<MachineProvider> m_machines;
    Followed<AlertProvider> m_alerts;
    QString m_sensorId;
    std::optional<Sensor> m_sensor;
    QString m_machineLine;
    RelatedAlertListModel *m_related;
    DetailRowListModel *m_info;
};
