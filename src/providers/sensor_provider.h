#pragma once

#include <QtQml/qqmlregistration.h>

#include "data/models/sensor.h"
#include "data/services/reading_simulator.h"
#include "providers/record_list_state.h"
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

template <typename T> class RecordRepository;
class AlertProvider;
class QTimer;

// The plant's sensors, kept in step with kv_sensors, and the live simulation: every tick adds one
// reading to each connected sensor and hands reading-state changes to the alert state.
class SensorProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use App.sensors")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds defaultTickInterval{4000};

    explicit SensorProvider(RecordRepository<Sensor> &repository, QObject *parent = nullptr);
    ~SensorProvider() override;

    QList<Sensor> sensors() const { return m_state.records(); }
    bool loading() const { return m_state.loading(); }
    // Orders this list's writes; the root drains it at exit.
    WriteGate *writeGate() const { return m_state.gate(); }
    int count() const { return int(m_state.records().size()); }
    std::optional<Sensor> byId(const QString &id) const { return m_state.byId(id); }
    QList<Sensor> byMachine(const QString &machineId) const;
    // Moves with every change of the list other than a tick's readings (a load, a seed, an added,
    // edited or removed sensor, a status change), never back. Two announcements with the same value
    // differ only in histories, which lets a sorted or filtered list keep its shape cheaply.
    quint64 recordsRevision() const { return m_recordsRevision; }

    QCoro::Task<> load();
    QCoro::Task<> seedIfNeeded(QList<Sensor> sensors);
    QCoro::Task<> addSensor(Sensor sensor);
    QCoro::Task<> updateSensor(Sensor sensor);
    QCoro::Task<> setStatus(QString id, SensorStatus status);
    QCoro::Task<> removeSensor(QString id);
    QCoro::Task<> removeByMachine(QString machineId);
    QCoro::Task<bool> testConnection(QString host, ConnectionProtocol protocol, QString topicOrAddress);
    void dispose();

    void setAlertProvider(AlertProvider *alerts);
    AlertProvider *alertProvider() const;

    // Injection points for tests and benchmarks; the program keeps the defaults (4 s, unseeded).
    void setTickInterval(std::chrono::milliseconds interval) { m_tickInterval = interval; }
    void setReadingRandom(ReadingSimulator::Random random) { m_readingRandom = std::move(random); }
    void setConnectionTestRandom(ReadingSimulator::Random random) { m_connectionRandom = std::move(random); }

    // The periodic tick; public so tests and benchmarks can drive it directly.
    void _startTicking();
    void _tick();
    bool ticking() const;

    Q_INVOKABLE QCoro::QmlTask setStatusByName(const QString &id, const QString &statusName);
    Q_INVOKABLE QCoro::QmlTask deleteSensor(const QString &id);
    Q_INVOKABLE QCoro::QmlTask testConnectionByName(const QString &host, const QString &protocolName,
                                                    const QString &topicOrAddress);

signals:
    void changed();

private:
    // Deletes the sensors one store job after another, stopping if this object goes.
    QCoro::Task<> removeEach(QStringList ids);

    // Every change but a tick's readings moves recordsRevision.
    RecordListState<Sensor, RecordRepository<Sensor>> m_state;
    QPointer<AlertProvider> m_alertProvider;
    QTimer *m_timer = nullptr;
    quint64 m_recordsRevision = 0;
    bool m_loading = true;
    bool m_disposed = false;
    std::chrono::milliseconds m_tickInterval = defaultTickInterval;
    ReadingSimulator::Random m_readingRandom;
    ReadingSimulator::Random m_connectionRandom;
};
