#pragma once

#include <QtQml/qqmlregistration.h>

#include "data/models/alert.h"
#include "data/models/enums.h"
#include "providers/record_list_state.h"
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

class AlertRepository;
struct Sensor;

// All alerts of the plant, kept newest-raised first in memory and in kv_alerts; raises alerts
// automatically when a sensor's reading state changes.
class AlertProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use App.alerts")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY changed)
    Q_PROPERTY(int criticalActiveCount READ criticalActiveCount NOTIFY changed)

public:
    explicit AlertProvider(AlertRepository &repository, QObject *parent = nullptr);
    ~AlertProvider() override;

    // The queries sort a copy by createdAt, newest first.
    QList<MachineAlert> all() const;
    QList<MachineAlert> active() const;
    int activeCount() const;
    int criticalActiveCount() const;
    QList<MachineAlert> forMachine(const QString &machineId) const;
    bool loading() const { return m_state.loading(); }
    // Orders this list's writes; the root drains it at exit.
    WriteGate *writeGate() const { return m_state.gate(); }
    // The list in its stored order (newest raised first), as the list models follow it.
    QList<MachineAlert> stored() const { return m_state.records(); }

    QCoro::Task<> load();
    QCoro::Task<> seedIfNeeded(QList<MachineAlert> alerts);
    void raiseFromSensor(const Sensor &sensor, ReadingStatus status);
    // The raises of one tick, in order, with one announcement and one write for all of them.
    struct Raise
    {
        const Sensor *sensor;
        ReadingStatus status;
    };
    void raiseFromSensors(const QList<Raise> &raises);
    QCoro::Task<> resolve(QString id);
    QCoro::Task<> reopen(QString id);
    QCoro::Task<> removeByMachine(QString machineId);
    QCoro::Task<> removeBySensor(QString sensorId);

    Q_INVOKABLE QCoro::QmlTask resolveAlert(const QString &id);
    Q_INVOKABLE QCoro::QmlTask reopenAlert(const QString &id);
    Q_INVOKABLE int activeCountForMachine(const QString &machineId) const;

    // The automatic alert's message; public for tests.
    static QString messageFor(const Sensor &sensor);

signals:
    void changed();

private:
    QCoro::Task<> mutate(QString id, bool resolve);

    // After any change of the list other than a tick's raises, forgetDerived().
    RecordListState<MachineAlert, AlertRepository> m_state;
    // The open alerts by sensor and severity, kept across ticks: at plant scale a tick raises
    // hundreds of alerts into a list of thousands. Rebuilt after any other change of the list.
    QSet<std::pair<QString, int>> m_open;
    bool m_openKnown = false;
    // The unresolved and unresolved critical counts, kept across ticks the same way: the shell's
    // badge and the dashboard read them on every announcement.
    struct Counts
    {
        int active = 0;
        int critical = 0;
    };
    const Counts &counts() const;
    mutable std::optional<Counts> m_counts;
    void forgetDerived()
    {
        m_openKnown = false;
        m_counts.reset();
    }
};
