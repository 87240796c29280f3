#pragma once

#include "core/utils/health.h"
#include "providers/dashboard_list_models.h"
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>

#include "providers/age_clock.h"
#include "providers/followed.h"
#include "providers/alert_provider.h"
#include "providers/auth_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

// The plant overview: greeting, health figures, the worst machines and the newest alerts, kept in
// step with the state objects. It recomputes on every announcement and changes only what differs,
// so the page follows each tick without rebuilding its rows.
class DashboardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AuthProvider *auth READ auth WRITE setAuth NOTIFY providersChanged)
    Q_PROPERTY(MachineProvider *machines READ machines WRITE setMachines NOTIFY providersChanged)
    Q_PROPERTY(SensorProvider *sensors READ sensors WRITE setSensors NOTIFY providersChanged)
    Q_PROPERTY(AlertProvider *alerts READ alerts WRITE setAlerts NOTIFY providersChanged)
    // The ages of the alert lines follow this clock; without one they move with the sensor tick.
    Q_PROPERTY(AgeClock *clock READ clock WRITE setClock NOTIFY providersChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // Which source the shown readings come from, said plainly.
    Q_PROPERTY(QString readingSourceText READ readingSourceText NOTIFY readingSourceChanged)
    Q_PROPERTY(bool readingFromNetwork READ readingFromNetwork NOTIFY readingSourceChanged)
    Q_PROPERTY(double averageHealth READ averageHealth NOTIFY changed)
    Q_PROPERTY(QString alertLine READ alertLine NOTIFY changed)
    Q_PROPERTY(QString runningText READ runningText NOTIFY changed)
    Q_PROPERTY(QString maintenanceText READ maintenanceText NOTIFY changed)
    Q_PROPERTY(QString machinesValue READ machinesValue NOTIFY changed)
    Q_PROPERTY(QString sensorsValue READ sensorsValue NOTIFY changed)
    Q_PROPERTY(QString alertsValue READ alertsValue NOTIFY changed)
    Q_PROPERTY(QColor alertsColor READ alertsColor NOTIFY changed)
    Q_PROPERTY(bool hasMachines READ hasMachines NOTIFY changed)
    Q_PROPERTY(bool hasAlerts READ hasAlerts NOTIFY changed)
    Q_PROPERTY(bool showAllMachines READ showAllMachines NOTIFY changed)
    Q_PROPERTY(bool showAllAlerts READ showAllAlerts NOTIFY changed)
    Q_PROPERTY(RecordListModel *machineRows READ machineRowsModel CONSTANT)
    Q_PROPERTY(RecordListModel *alertRows READ alertRowsModel CONSTANT)

public:
    static constexpr int shownCount = 4;

    explicit DashboardModel(QObject *parent = nullptr);
    DashboardModel(AuthProvider *auth, MachineProvider *machines, SensorProvider *sensors, AlertProvider *alerts,
                   QObject *parent = nullptr);

    void setProviders(AuthProvider *auth, MachineProvider *machines, SensorProvider *sensors, AlertProvider *alerts);

    // The plant figures with the alert counts filled in.
    FleetSummary summary() const;

    bool loading() const { return m_loading; }
    bool refreshing() const { return m_refreshing; }
    QString greeting() const { return m_greeting; }
    QString subtitle() const { return m_subtitle; }
    double averageHealth() const { return m_fleet.averageHealth; }
    QString readingSourceText() const;
    bool readingFromNetwork() const;
    QString alertLine() const;
    QString runningText() const;
    QString maintenanceText() const;
    QString machinesValue() const;
    QString sensorsValue() const;
    QString alertsValue() const;
    QColor alertsColor() const;
    bool hasMachines() const { return m_fleet.totalMachines > 0; }
    bool hasAlerts() const { return m_alertTotal > 0; }
    bool showAllMachines() const { return m_fleet.totalMachines > shownCount; }
    bool showAllAlerts() const { return hasAlerts(); }
    MachineHealthListModel *machineRows() const { return m_machineRows; }
    AlertPreviewListModel *alertRows() const { return m_alertRows; }

    AuthProvider *auth() const { return m_auth; }
    MachineProvider *machines() const { return m_machines; }
    SensorProvider *sensors() const { return m_sensors; }
    AlertProvider *alerts() const { return m_alerts; }
    AgeClock *clock() const { return m_clock; }
    void setClock(AgeClock *clock);
    void setAuth(AuthProvider *p) { setProviders(p, m_machines, m_sensors, m_alerts); }
    void setMachines(MachineProvider *p) { setProviders(m_auth, p, m_sensors, m_alerts); }
    void setSensors(SensorProvider *p) { setProviders(m_auth, m_machines, p, m_alerts); }
    void setAlerts(AlertProvider *p) { setProviders(m_auth, m_machines, m_sensors, p); }

    // Reloads the three plant lists side by side (the sensor load restarts the tick). Rethrows the
    // first failure once all three have finished; a refresh asked for while one runs does nothing.
    QCoro::Task<> refresh();
    // For QML: resolves to "" when done, else to the message to show.
    Q_INVOKABLE QCoro::QmlTask refreshAsync();

    static QString greetingFor(const QString &name, bool hasUser);

signals:
    void changed();
    void providersChanged();
    void readingSourceChanged();

private:
    RecordListModel *machineRowsModel() const { return m_machineRows; }
    RecordListModel *alertRowsModel() const { return m_alertRows; }

    void connectProviders(AuthProvider *auth, MachineProvider *machines, SensorProvider *sensors, AlertProvider *alerts,
                          AgeClock *clock);
    void rebuildAll();
    void rebuildSession();
    void rebuildPlant();
    void rebuildAlerts();
    void refreshAlertAges();
    DateTime now() const;
    void updateLoading();
    // Emits changed() once when a shown figure differs from what was shown before.
    template <typename F> void announcing(F step);

    Followed<AuthProvider> m_auth;
    Followed<MachineProvider> m_machines;
    Followed<SensorProvider> m_sensors;
    Followed<SensorProvider> m_sensorSource;   // the live source's name, apart from the tick
    Followed<AlertProvider> m_alerts;
    Followed<AgeClock> m_clock;

    MachineHealthListModel *m_machineRows;
    AlertPreviewListModel *m_alertRows;

    bool m_loading = true;
    bool m_refreshing = false;
    QString m_greeting;
    QString m_subtitle;
    FleetSummary m_fleet;   // alert counts are kept apart, below
    int m_activeAlerts = 0;
    int m_criticalAlerts = 0;
    int m_alertTotal = 0;
};
