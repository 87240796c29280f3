#pragma once

#include <QtQml/qqmlregistration.h>

#include "data/models/sensor.h"
#include "data/services/acquisition/reading_source.h"
#include "data/services/acquisition/reading_source_choice.h"
#include "data/services/reading_history_store.h"
#include "data/services/reading_simulator.h"
#include "providers/record_list_state.h"
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QList>
#include <QVarLengthArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

template <typename T> class RecordRepository;
class ReadingHistoryRepository;
class AlertProvider;
class QTimer;
class SimulatorSource;
class MqttSource;
class BrokerSecrets;
struct MqttCredentials;

// The plant's sensors, kept in step with kv_sensors, and their live readings: every tick drains the
// sources of the chosen kind (the simulator, or the plant's network), appends what arrived and hands
// reading-state changes to the alert state.
//
// On the plant's network a sensor's status follows its link (connecting, connected, error), in
// memory only: the store keeps the status the user chose, so a flapping link costs no write and a
// user's own disconnect or reconnect is never overwritten by one.
class SensorProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use App.sensors")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString readingSource READ readingSourceName NOTIFY readingSourceChanged)
    Q_PROPERTY(QString readingSourceLabel READ readingSourceLabel NOTIFY readingSourceChanged)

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
    // The simulated connection test.
    QCoro::Task<bool> testConnection(QString host, ConnectionProtocol protocol, QString topicOrAddress);
    // The test the wizard runs for a sensor not yet saved: simulated with the simulator, otherwise a
    // real contact through the source of its protocol. `typed` are broker credentials not yet saved.
    QCoro::Task<ConnectionTestOutcome> testCandidate(Sensor candidate, std::optional<MqttCredentials> typed);
    static constexpr std::chrono::milliseconds connectionTestTimeout{5000};
    void dispose();

    ReadingSourceMode readingMode() const { return m_mode; }
    QString readingSourceName() const { return ReadingSourceModeX::name(m_mode); }
    QString readingSourceLabel() const { return ReadingSourceModeX::label(m_mode); }
    // Closes every connection of the old source (or stops the simulation) at once, starts the new
    // one and stores the choice; memory has switched even when storing fails.
    QCoro::Task<> setReadingMode(ReadingSourceMode mode);
    // Where the choice is kept; the first load restores it before any reading is made.
    void setPreference(std::unique_ptr<ReadingSourcePreference> preference);
    // A source for the plant's network, beside MQTT (Modbus, for instance).
    void addNetworkSource(std::unique_ptr<ReadingSource> source);
    MqttSource *mqtt() const { return m_mqtt; }
    // The desktop's secret store for broker credentials; without one (tests) none are looked up.
    void setBrokerSecrets(std::unique_ptr<BrokerSecrets> secrets);
    // Keeps the credentials of the broker a sensor names: used from now on, and in the secret store
    // when it answers. Resolves to "" or the Portuguese reason they were not kept.
    QCoro::Task<QString> keepBrokerCredentials(QString host, std::optional<int> port, MqttCredentials credentials);
    // Why the link of a sensor is not what its status says it should be (or the last refused
    // message); empty while all is well or with the simulator.
    QString linkReason(const QString &id) const;
    // Where every reading of a tick also goes, and whose rows go with a removed sensor.
    void setHistory(ReadingHistoryRepository *history) { m_history = history; }
    ReadingHistoryRepository *history() const { return m_history; }

    void setAlertProvider(AlertProvider *alerts);
    AlertProvider *alertProvider() const;

    // Injection points for tests and benchmarks; the program keeps the defaults (4 s, unseeded).
    void setTickInterval(std::chrono::milliseconds interval) { m_tickInterval = interval; }
    void setReadingRandom(ReadingSimulator::Random random);
    void setConnectionTestRandom(ReadingSimulator::Random random);

    // The periodic tick; public so tests and benchmarks can drive it directly.
    void _startTicking();
    void _tick();
    bool ticking() const;

    Q_INVOKABLE QCoro::QmlTask setStatusByName(const QString &id, const QString &statusName);
    Q_INVOKABLE QCoro::QmlTask deleteSensor(const QString &id);
    // "simulator" or "plantNetwork"; resolves to "" or the message to show.
    Q_INVOKABLE QCoro::QmlTask setReadingSourceByName(const QString &name);
    Q_INVOKABLE QCoro::QmlTask testConnectionByName(const QString &host, const QString &protocolName,
                                                    const QString &topicOrAddress);

signals:
    void changed();
    void readingSourceChanged();

private:
    class StoredStatus;
    struct Link
    {
        SensorStatus shown;   // what the record in memory says
        SensorStatus own;     // what the store keeps: the user's choice
        QString reason;
    };

    // Deletes the sensors one store job after another, stopping if this object goes.
    QCoro::Task<> removeEach(QStringList ids);
    // Hands the sources the sensors they are to follow when the list has changed since.
    void followIfChanged();
    std::vector<ReadingSource *> activeSources() const;
    // Position of a sensor by id: first where the previous one was found plus one (sources report
    // in list order), then by the index.
    qsizetype indexOf(const QString &id, qsizetype &hint);
    // Link events change statuses in memory; true when anything shown moved.
    bool applyLinks(const QList<LinkEvent> &events, QVarLengthArray<std::pair<qsizetype, ReadingStatus>, 16> &raised);
    // Memory takes back the status the store keeps for every sensor whose link had changed it.
    bool dropLinks();
    // Their long histories go with them; a history that cannot be written does not keep a sensor.
    QCoro::Task<> removeHistories(QStringList ids);
    // Every reading a tick appends passes here; the tick's end hands them to the history at once.
    void noteReading(const Sensor &sensor, const SensorReading &reading)
    {
        if (m_history)
            m_tickReadings.push_back({sensor.id, reading.t.msecsSinceEpoch(), reading.v});
    }
    void flushTickReadings(const DateTime &now);

    std::unique_ptr<StoredStatus> m_stored;
    // Every change but a tick's readings moves recordsRevision.
    RecordListState<Sensor, RecordRepository<Sensor>> m_state;
    std::unique_ptr<SimulatorSource> m_simulator;
    std::vector<std::unique_ptr<ReadingSource>> m_network;
    MqttSource *m_mqtt = nullptr;
    std::unique_ptr<ReadingSourcePreference> m_preference;
    std::unique_ptr<BrokerSecrets> m_secrets;
    QSet<QString> m_secretsAsked;   // brokers whose credentials were looked up this run
    // Looks up the credentials of brokers not asked about yet; each reconnects with them on arrival.
    void askForCredentials(const QList<Sensor> &mqttSensors);
    ReadingSourceMode m_mode = ReadingSourceMode::simulator;
    bool m_modeRestored = false;
    QHash<QString, Link> m_links;
    quint64 m_listRevision = 0;                 // moves with every new list, not with a link
    quint64 m_followedRevision = ~quint64(0);   // the list the sources last followed
    quint64 m_indexRevision = ~quint64(0);
    QHash<QString, qsizetype> m_index;
    QList<SourceReading> m_drained;             // kept between ticks for its room
    QList<LinkEvent> m_linkEvents;
    QPointer<AlertProvider> m_alertProvider;
    ReadingHistoryRepository *m_history = nullptr;
    std::vector<HistoryReading> m_tickReadings;
    QTimer *m_timer = nullptr;
    quint64 m_recordsRevision = 0;
    bool m_loading = true;
    bool m_disposed = false;
    std::chrono::milliseconds m_tickInterval = defaultTickInterval;
};
