#pragma once

#include <QtQml/qqmlregistration.h>

#include "data/models/sensor.h"
#include "data/services/reading_history_store.h"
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
class ReadingHistoryRepository;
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

    // Where every reading of a tick also goes, and whose rows go with a removed sensor.
    void setHistory(ReadingHistoryRepository *history) { m_history = history; }
    ReadingHistoryRepository *history() const { return m_history; }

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
    // Their long histories go with them; a history that cannot be written does not keep a sensor.
    QCoro::Task<> removeHistories(QStringList ids);
    // Every reading a tick appends passes here; the tick's end hands them to the history at once.
    void noteReading(const Sensor &sensor, const SensorReading &reading)
    {
        if (m_history)
            m_tickReadings.push_back({sensor.id, reading.t.msecsSinceEpoch(), reading.v});
    }
    void flushTickReadings(const DateTime &now);

    // Every change but a tick's readings moves recordsRevision.
    RecordListState<Sensor, RecordRepository<Sensor>> m_state;
    QPointer<AlertProvider> m_alertProvider;
    ReadingHistoryRepository *m_history = nullptr;
    std::vector<HistoryReading> m_tickReadings;
    QTimer *m_timer = nullptr;
    quint64 m_recordsRevision = 0;
    bool m_loading = true;
    bool m_disposed = false;
    std::chrono::milliseconds m_tickInterval = defaultTickInterval;
    ReadingSimulator::Random m_readingRandom;
    ReadingSimulator::Random m_connectionRandom;
};
