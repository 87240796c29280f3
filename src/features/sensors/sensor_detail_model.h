#pragma once

#include "core/theme/line_chart_geometry.h"
#include "data/models/alert.h"
#include "data/models/sensor.h"
#include "data/services/reading_history_store.h"
#include "providers/alert_provider.h"
#include "providers/detail_row_list_model.h"
#include "providers/followed.h"
#include "providers/machine_provider.h"
#include "providers/record_list_model.h"
#include "providers/related_alert_list_model.h"
#include "providers/sensor_provider.h"
#include "core/theme/line_chart_geometry.h"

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
    // The chart's range: an index into rangeLabels, "Ao vivo" (0) by default.
    Q_PROPERTY(int range READ range WRITE setRange NOTIFY rangeChanged)
    Q_PROPERTY(QStringList rangeLabels READ rangeLabels CONSTANT)
    // What the chart draws: the newest readings live, else the range's history.
    Q_PROPERTY(ChartSeries series READ series NOTIFY changed)
    Q_PROPERTY(bool hasChart READ hasChart NOTIFY changed)
    // Shown in the chart's place while it has nothing to draw.
    Q_PROPERTY(QString chartMessage READ chartMessage NOTIFY changed)
    Q_PROPERTY(bool historyLoading READ historyLoading NOTIFY changed)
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
    int range() const { return m_range; }
    void setRange(int range);
    // An arrow key on the range choice.
    Q_INVOKABLE void stepRange(int delta);
    QStringList rangeLabels() const;
    ChartSeries series() const { return m_series; }
    bool hasChart() const;
    QString chartMessage() const;
    bool historyLoading() const { return m_historyLoading; }
    // The shown range's history as read (oldest first), with what the ticks added since; empty live.
    QList<HistoryPoint> historyPoints() const { return m_points; }
    // Reads the range's history again (QML: when the range is chosen); completes when it is shown.
    QCoro::Task<> reloadHistory();
    double thresholdMin() const { return m_sensor ? m_sensor->thresholdMin : 0.0; }
    double thresholdMax() const { return m_sensor ? m_sensor->thresholdMax : 0.0; }
    LineChartGeometry::ValueAxis axis() const { return m_axis; }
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

    static constexpr std::int64_t gapMs = 12'000;   // three missed ticks: the sensor was not reading

signals:
    void providersChanged();
    void changed();
    void rangeChanged();

private:
    RecordListModel *relatedAlertsModel() const { return m_related; }
    RecordListModel *infoRowsModel() const { return m_info; }
    QList<DetailRow> infoRowList() const;
    void rebuild();
    void followSensor();
    void readSensor();
    void readRelatedAlerts();
    void followLiveReadings();
    // The chart's series and axis, worked out once a change rather than on every read.
    void refreshChart();
    ChartSeries liveSeries() const;
    ChartSeries rangeSeries() const;

    Followed<SensorProvider> m_sensors;
    Followed<MachineProvider> m_machines;
    Followed<AlertProvider> m_alerts;
    QString m_sensorId;
    std::optional<Sensor> m_sensor;
    QString m_machineLine;
    RelatedAlertListModel *m_related;
    DetailRowListModel *m_info;
    int m_range = 0;
    QList<HistoryPoint> m_points;
    ChartSeries m_series;
    LineChartGeometry::ValueAxis m_axis{};
    std::int64_t m_rangeEndMs = 0;
    bool m_historyLoading = false;
    QString m_historyProblem;
    quint64 m_historyGeneration = 0;
};
