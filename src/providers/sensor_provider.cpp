/*
 * Holds the sensor list, hands it to reading sources and folds their readings and link states back
 * in on a timer. m_state owns the records and writes them through StoredStatus, which swaps
 * between the status the user chose (Link::own) and the one a link shows (Link::shown). load
 * restores the reading mode, followIfChanged gives each network source the sensors it handles and
 * marks unread protocols disconnected, and _startTicking runs _tick, which drains the active
 * sources, applies link events and readings in place, raises alerts and records history.
 * m_listRevision, m_followedRevision and m_indexRevision decide when the follow pass and the id
 * index are redone.
 */
#include "providers/sensor_provider.h"

#include "core/utils/async_result.h"
#include "core/utils/prefetch.h"
#include "data/repositories/reading_history_repository.h"
#include "data/repositories/sensor_repository.h"
#include "data/services/acquisition/broker_secrets.h"
#include "data/services/acquisition/mqtt_source.h"
#include "data/services/acquisition/simulator_source.h"
#include "providers/alert_provider.h"

#include <QCoro/QCoroTimer>
#include <QHash>
#include <QTimer>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace {

// A loaded list as it stays in memory for the whole run: without the spare room its decoding grew,
// and with one string per machine id instead of one per sensor. Sensors of one machine then share
// the very same id, which the health pass and the list models compare by identity first.
QList<Sensor> compacted(QList<Sensor> list)
{
    // Maps each machine id to the first string seen for it; a later equal id held in another
    // buffer is reassigned to that first one. Example: three sensors of m1 loaded with three
    // separate strings end up sharing the first one's data.
    QHash<QString, QString> machineIds;
    for (Sensor &sensor : list) {
        const auto known = machineIds.constFind(sensor.machineId);
        if (known == machineIds.constEnd())
            machineIds.insert(sensor.machineId, sensor.machineId);
        else if (known->constData() != sensor.machineId.constData())
            sensor.machineId = *known;
    }
    // Drops the spare capacity left over from decoding.
    list.squeeze();
    return list;
}

// Shared buffers, as compacted and the index produce, skip the character comparison.
bool sameId(const QString &a, const QString &b)
{
    return a.constData() == b.constData() || a == b;
}

// The text also serves as a tag: followIfChanged compares a link's reason with it to tell its own
// not-read links from those a source reported. wifiMqtt falls through to the generic text.
QString unreadReason(ConnectionProtocol protocol)
{
    switch (protocol) {
    case ConnectionProtocol::bluetoothLe:
        return QStringLiteral("Sensores Bluetooth LE ainda não são lidos na rede da planta; "
                              "no simulador ele volta a receber leituras de demonstração.");
    case ConnectionProtocol::modbusTcp:
    case ConnectionProtocol::modbusRtu:
        return QStringLiteral("A leitura Modbus ainda não está disponível nesta versão do Korvanta.");
    case ConnectionProtocol::wifiMqtt:
        break;
    }
    return QStringLiteral("Nenhuma fonte lê este protocolo.");
}

// An already settled failed outcome carrying the reason and no third value.
QCoro::Task<ConnectionTestOutcome> refusedTest(QString message)
{
    co_return ConnectionTestOutcome{false, std::move(message), std::nullopt};
}

} // namespace

// The store keeps the status the user chose: records on their way to it carry that one, and records
// coming back from it carry the link's again.
class SensorProvider::StoredStatus : public RecordRepository<Sensor>
{
public:
    // Holds both by reference, so the provider and the wrapped repository must outlive it; the
    // provider owns it through m_stored.
    StoredStatus(RecordRepository<Sensor> &inner, SensorProvider &owner) : m_inner(inner), m_owner(owner) {}

    QCoro::Task<QList<Sensor>> loadAll() override { return m_inner.loadAll(); }
    QCoro::Task<> saveAll(QList<Sensor> list) override
    {
        // The hint follows list order, so consecutive linked sensors are found without the hash;
        // indexOf searches the provider's records, hence the bounds and id checks against the list
        // actually being saved.
        qsizetype hint = 0;
        for (auto it = m_owner.m_links.cbegin(); it != m_owner.m_links.cend(); ++it) {
            const qsizetype at = m_owner.indexOf(it.key(), hint);
            if (at >= 0 && at < list.size() && sameId(list.at(at).id, it.key()) && list.at(at).status != it->own)
                list[at].status = it->own;
        }
        return m_inner.saveAll(std::move(list));
    }
    QCoro::Task<Sensor> create(Sensor record) override { return m_inner.create(std::move(record)); }
    QCoro::Task<Sensor> update(Sensor record) override
    {
        // The user's own status goes out to the store.
        const auto link = m_owner.m_links.constFind(record.id);
        if (link != m_owner.m_links.constEnd())
            record.status = link->own;
        QPointer<SensorProvider> owner(&m_owner);
        QCoro::Task<Sensor> pending = m_inner.update(std::move(record));
        // The provider may be destroyed or its links changed during the write, so the shown status
        // is put back only if it is alive and still holds a link for that id.
        Sensor stored = co_await pending;
        if (owner) {
            const auto now = owner->m_links.constFind(stored.id);
            if (now != owner->m_links.constEnd())
                stored.status = now->shown;
        }
        co_return stored;
    }
    QCoro::Task<> remove(QString id) override { return m_inner.remove(std::move(id)); }

private:
    RecordRepository<Sensor> &m_inner;
    SensorProvider &m_owner;
};

SensorProvider::SensorProvider(SensorRepository &repository, QObject *parent)
    : QObject(parent)
    , m_stored(std::make_unique<StoredStatus>(repository, *this))
    , m_state(this, *m_stored, {[this] { emit changed(); }, [this] {
                  // Any record change invalidates both the follow pass and the id index; the
                  // follow pass is queued so it runs from the event loop, and skipped while
                  // loading because load runs it itself.
                  ++m_recordsRevision;
                  ++m_listRevision;
                  if (!m_disposed && !m_state.loading())
                      QMetaObject::invokeMethod(this, &SensorProvider::followIfChanged, Qt::QueuedConnection);
              }})
    , m_simulator(std::make_unique<SimulatorSource>([this]() -> const QList<Sensor> & { return m_state.records(); }))
{
    // The MQTT source is always the first network source; m_network owns it and m_mqtt keeps a
    // plain pointer so credentials and typed tests can reach it directly.
    auto mqtt = std::make_unique<MqttSource>();
    m_mqtt = mqtt.get();
    m_network.push_back(std::move(mqtt));
}

SensorProvider::~SensorProvider()
{
    dispose();
}

void SensorProvider::setAlertProvider(AlertProvider *alerts)
{
    m_alertProvider = alerts;
}

AlertProvider *SensorProvider::alertProvider() const
{
    return m_alertProvider;
}

QList<Sensor> SensorProvider::byMachine(const QString &machineId) const
{
    // A linear pass over all records returning copies; an unknown id gives an empty list.
    QList<Sensor> own;
    for (const Sensor &sensor : m_state.records())
        if (sensor.machineId == machineId)
            own.append(sensor);
    return own;
}

void SensorProvider::setReadingRandom(ReadingSimulator::Random random)
{
    m_simulator->setRandom(std::move(random));
}

void SensorProvider::setConnectionTestRandom(ReadingSimulator::Random random)
{
    m_simulator->setConnectionRandom(std::move(random));
}

void SensorProvider::setPreference(std::unique_ptr<ReadingSourcePreference> preference)
{
    m_preference = std::move(preference);
}

void SensorProvider::addNetworkSource(std::unique_ptr<ReadingSource> source)
{
    m_network.push_back(std::move(source));
    // All ones makes the followed revision differ from m_listRevision, so the next follow pass
    // hands out sensors again, now to the new source too; during a load it waits for load to run
    // it.
    m_followedRevision = ~quint64(0);
    if (!m_state.loading())
        followIfChanged();
}

void SensorProvider::setBrokerSecrets(std::unique_ptr<BrokerSecrets> secrets)
{
    m_secrets = std::move(secrets);
}

void SensorProvider::askForCredentials(const QList<Sensor> &mqttSensors)
{
    if (!m_secrets)
        return;
    // Each broker key is read at most once per run: it is marked asked before the read starts, so
    // a failed or empty read is not retried.
    for (const Sensor &sensor : mqttSensors) {
        const auto address = parseMqttBroker(sensor.host, sensor.port);
        if (!address || m_secretsAsked.contains(address->key()))
            continue;
        const QString key = address->key();
        m_secretsAsked.insert(key);
        // Runs detached; the QPointer lets it drop the result if the provider was destroyed
        // meanwhile, and disposal also discards it.
        [](QPointer<SensorProvider> self, BrokerSecrets *secrets, QString key) -> QCoro::Task<> {
            QCoro::Task<std::optional<MqttCredentials>> reading = secrets->read(key);
            const std::optional<MqttCredentials> kept = co_await std::move(reading);
            if (self && kept && !self->m_disposed)
                self->m_mqtt->setCredentials(key, *kept);
        }(this, m_secrets.get(), key);
    }
}

QCoro::Task<QString> SensorProvider::keepBrokerCredentials(QString host, std::optional<int> port, MqttCredentials credentials)
{
    const auto address = parseMqttBroker(host, port);
    if (!address)
        co_return QStringLiteral("Endereço do broker inválido: usuário e senha não foram guardados.");
    const QString key = address->key();
    // Marked asked so a later askForCredentials does not start a read for this key; the MQTT
    // source gets the credentials at once, even when no secret store is set.
    m_secretsAsked.insert(key);
    m_mqtt->setCredentials(key, credentials);
    if (!m_secrets)
        co_return BrokerSecrets::unavailableMessage();
    QCoro::Task<QString> writing = m_secrets->write(key, std::move(credentials));
    co_return co_await std::move(writing);
}

QString SensorProvider::linkReason(const QString &id) const
{
    const auto link = m_links.constFind(id);
    // Sensors with no link give an empty reason.
    return link == m_links.constEnd() ? QString() : link->reason;
}

QCoro::Task<> SensorProvider::load()
{
    QPointer<SensorProvider> self(this);
    // Each loaded list goes through compacted before it is kept.
    co_await m_state.load(compacted);
    // The stored mode is restored once only, and not at all if setReadingMode already ran.
    if (self && m_preference && !m_modeRestored) {
        // Before the first tick: on the plant's network no simulated reading is ever made.
        std::optional<ReadingSourceMode> stored;
        try {
            QCoro::Task<std::optional<ReadingSourceMode>> restoring = m_preference->restore();
            stored = co_await std::move(restoring);
        } catch (...) {
            // An unreadable choice leaves the simulator, the safe default.
        }
        // The provider may have been destroyed while the preference was read.
        if (!self)
            co_return;
        m_modeRestored = true;
        if (stored && *stored != m_mode) {
            m_mode = *stored;
            emit readingSourceChanged();
        }
    }
    if (!self)
        co_return;
    // Forces a full follow pass after loading, then starts the timer.
    m_followedRevision = ~quint64(0);
    followIfChanged();
    _startTicking();
}

QCoro::Task<> SensorProvider::setReadingMode(ReadingSourceMode mode)
{
    m_modeRestored = true;   // the user's pick wins over a restore still to come
    if (mode == m_mode)
        co_return;
    // The sources in use are closed before the mode flips, so activeSources still returns them
    // here.
    for (ReadingSource *source : activeSources())
        source->closeAll();
    m_mode = mode;
    // Every sensor returns to the user's own status, since the new sources report links afresh.
    const bool statusesMoved = dropLinks();
    m_followedRevision = ~quint64(0);
    followIfChanged();
    if (statusesMoved) {
        // Statuses moved, so lists filtered by status look again.
        ++m_recordsRevision;
        emit changed();
    }
    emit readingSourceChanged();
    // The preference is written last: if storing fails, the new mode is already in effect.
    if (m_preference) {
        QCoro::Task<> storing = m_preference->store(mode);
        co_await std::move(storing);
    }
}

bool SensorProvider::dropLinks()
{
    if (m_links.isEmpty())
        return false;
    // Edits the records in place; each link's own status is written back to its sensor before all
    // links are cleared.
    QList<Sensor> &sensors = m_state.recordsInPlace();
    qsizetype hint = 0;
    bool moved = false;
    for (auto it = m_links.cbegin(); it != m_links.cend(); ++it) {
        const qsizetype at = indexOf(it.key(), hint);
        if (at >= 0 && sensors.at(at).status != it->own) {
            sensors[at].status = it->own;
            moved = true;
        }
    }
    m_links.clear();
    return moved;
}

std::vector<ReadingSource *> SensorProvider::activeSources() const
{
    std::vector<ReadingSource *> active;
    // Either the simulator alone or every network source, never both.
    if (m_mode == ReadingSourceMode::simulator) {
        active.push_back(m_simulator.get());
        return active;
    }
    for (const auto &source : m_network)
        active.push_back(source.get());
    return active;
}

qsizetype SensorProvider::indexOf(const QString &id, qsizetype &hint)
{
    const QList<Sensor> &sensors = m_state.records();
    // Example: ids a, b, c at 0, 1, 2: looking up a with hint 0 hits and hint becomes 1, so b hits
    // next without the hash.
    if (hint >= 0 && hint < sensors.size() && sameId(sensors.at(hint).id, id))
        return hint++;
    // The hash is rebuilt only when the list changed since the last build; a found index also
    // moves the hint past it.
    if (m_indexRevision != m_listRevision) {
        m_index.clear();
        m_index.reserve(sensors.size());
        for (qsizetype i = 0; i < sensors.size(); ++i)
            m_index.insert(sensors.at(i).id, i);
        m_indexRevision = m_listRevision;
    }
    const auto found = m_index.constFind(id);
    if (found == m_index.constEnd())
        return -1;
    hint = *found + 1;
    return *found;
}

void SensorProvider::followIfChanged()
{
    // Runs once per list revision unless forced by resetting m_followedRevision.
    if (m_disposed || m_followedRevision == m_listRevision)
        return;
    m_followedRevision = m_listRevision;
    if (m_mode == ReadingSourceMode::simulator)
        return;   // the simulator reads the list itself at each drain
    QList<Sensor> &sensors = m_state.recordsInPlace();
    std::vector<QList<Sensor>> followed(m_network.size());
    bool moved = false;
    for (qsizetype i = 0; i < sensors.size(); ++i) {
        const Sensor &sensor = std::as_const(sensors).at(i);
        const auto link = m_links.constFind(sensor.id);
        // A linked sensor is judged by the status the user chose, not the one its link shows.
        const SensorStatus own = link == m_links.constEnd() ? sensor.status : link->own;
        std::size_t handler = 0;
        // The first network source that handles the protocol takes the sensor.
        while (handler < m_network.size() && !m_network[handler]->handles(sensor.protocol))
            ++handler;
        if (handler < m_network.size()) {
            // Sensors the user disconnected are not handed to any source, though their not-read
            // link is still cleared below.
            if (own != SensorStatus::disconnected)
                followed[handler].append(sensor);
            // A sensor a source takes back from "not read" starts as the user left it.
            if (link != m_links.constEnd() && link->reason == unreadReason(sensor.protocol)) {
                sensors[i].status = own;
                m_links.remove(sensor.id);
                moved = true;
            }
            continue;
        }
        // Nothing reads this protocol here: shown disconnected, with the reason on its detail.
        if (own == SensorStatus::disconnected && link == m_links.constEnd())
            continue;
        const QString reason = unreadReason(sensor.protocol);
        // Example: a Modbus sensor the user left connected gets a link whose shown status is
        // disconnected, whose own status is connected and whose reason is the Modbus text; one
        // already disconnected with that same reason is left alone.
        if (sensor.status != SensorStatus::disconnected || link == m_links.constEnd() || link->reason != reason) {
            m_links.insert(sensor.id, Link{SensorStatus::disconnected, own, reason});
            sensors[i].status = SensorStatus::disconnected;
            moved = true;
        }
    }
    // Every source gets its list, an empty one too; credentials for MQTT brokers are requested
    // before the sensors are handed over.
    for (std::size_t i = 0; i < m_network.size(); ++i) {
        if (m_network[i].get() == m_mqtt)
            askForCredentials(followed[i]);
        m_network[i]->follow(followed[i]);
    }
    if (moved) {
        ++m_recordsRevision;
        emit changed();
    }
}

QCoro::Task<> SensorProvider::seedIfNeeded(QList<Sensor> sensors)
{
    return m_state.seedIfNeeded(std::move(sensors));
}

QCoro::Task<> SensorProvider::addSensor(Sensor sensor)
{
    return m_state.add(std::move(sensor));
}

QCoro::Task<> SensorProvider::updateSensor(Sensor sensor)
{
    // A new safe range or a reconnection can move the latest reading into another state just as a
    // tick can; the alert state decides the same way, and its alert comes before the new list.
    return m_state.update(std::move(sensor), [this](const std::optional<Sensor> &previous, const Sensor &stored) {
        const ReadingStatus after = stored.readingStatus();
        // Only a change of reading status raises an alert; a newly created sensor has no previous
        // record and raises none.
        if (previous && previous->readingStatus() != after && m_alertProvider)
            m_alertProvider->raiseFromSensor(stored, after);
    });
}

QCoro::Task<> SensorProvider::setStatus(QString id, SensorStatus status)
{
    // An unknown id does nothing.
    const std::optional<Sensor> sensor = byId(id);
    if (!sensor)
        co_return;
    m_links.remove(id);   // the user's own choice: what the link said no longer stands
    SensorChanges changes;
    changes.status = status;
    QCoro::Task<> pending = updateSensor(sensor->copyWith(changes));
    co_await pending;
}

QCoro::Task<> SensorProvider::removeSensor(QString id)
{
    QPointer<SensorProvider> self(this);
    // The record goes first, then its alerts, then its stored history.
    co_await m_state.remove(id);
    if (self && m_alertProvider)
        m_alertProvider->removeBySensor(id);   // not awaited; its own write is ordered by the alert state
    if (!self)
        co_return;
    QCoro::Task<> histories = removeHistories(QStringList{id});
    co_await histories;
}

// Does nothing without a history repository or with no ids; a failing history removal is swallowed
// so the removal as a whole still succeeds.
QCoro::Task<> SensorProvider::removeHistories(QStringList ids)
{
    if (!m_history || ids.isEmpty())
        co_return;
    try {
        QCoro::Task<> removal = m_history->removeSensors(std::move(ids));
        co_await removal;
    } catch (const std::exception &) {
        // An unreadable history file: the sensor is gone all the same, and the file stays untouched.
    }
}

QCoro::Task<> SensorProvider::removeByMachine(QString machineId)
{
    const auto own = [machineId](const Sensor &s) { return s.machineId == machineId; };
    // The first step deletes each matching sensor from the repository, the second drops them all
    // from the in-memory list.
    return m_state.readModifyWrite<void>(
        [this, own] {
            QStringList ids;
            for (const Sensor &s : m_state.records())
                if (own(s))
                    ids.append(s.id);
            return removeEach(std::move(ids));
        },
        [this, own] { m_state.replace(m_state.without(own)); });
}

QCoro::Task<> SensorProvider::removeEach(QStringList ids)
{
    QPointer<SensorProvider> self(this);
    // Deletes one at a time, each awaited before the next, and stops early if the provider is
    // destroyed.
    for (const QString &id : std::as_const(ids)) {
        co_await m_state.repository().remove(id);
        if (!self)
            co_return;
    }
    QCoro::Task<> histories = removeHistories(ids);
    co_await histories;
}

QCoro::Task<bool> SensorProvider::testConnection(QString host, ConnectionProtocol protocol, QString topicOrAddress)
{
    // This path always asks the simulator, whatever the reading mode.
    return m_simulator->simulatedTest(std::move(host), protocol, std::move(topicOrAddress));
}

QCoro::Task<ConnectionTestOutcome> SensorProvider::testCandidate(Sensor candidate, std::optional<MqttCredentials> typed)
{
    // Precedence: the simulator in simulator mode, then MQTT with the typed credentials, then the
    // first network source handling the protocol. Example: a modbusTcp candidate with no source
    // for it gets a failed outcome carrying the Modbus text.
    if (m_mode == ReadingSourceMode::simulator)
        return m_simulator->testConnection(std::move(candidate), connectionTestTimeout);
    if (candidate.protocol == ConnectionProtocol::wifiMqtt)
        return m_mqtt->testWith(std::move(candidate), connectionTestTimeout, std::move(typed));
    for (const auto &source : m_network)
        if (source->handles(candidate.protocol))
            return source->testConnection(std::move(candidate), connectionTestTimeout);
    const QString reason = unreadReason(candidate.protocol);
    return refusedTest(reason);
}

void SensorProvider::dispose()
{
    // Can be called more than once: sources are closed only the first time, and the timer only if
    // one exists.
    if (!m_disposed)
        for (const auto &source : m_network)
            source->closeAll();
    m_disposed = true;
    if (m_timer) {
        m_timer->stop();
        delete m_timer;
        m_timer = nullptr;
    }
}

void SensorProvider::_startTicking()
{
    if (m_disposed)
        return;
    // Deleting the old timer first keeps a second start from doubling the ticks.
    delete m_timer;   // only one tick runs; each start restarts the period
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("sensorTick"));
    connect(m_timer, &QTimer::timeout, this, &SensorProvider::_tick);
    m_timer->start(m_tickInterval);
}

bool SensorProvider::ticking() const
{
    return m_timer && m_timer->isActive();
}

void SensorProvider::_tick()
{
    QList<Sensor> &sensors = m_state.recordsInPlace();
    // With no sensors a tick does nothing at all.
    if (sensors.isEmpty())
        return;
    // The follow pass runs first so the sources drain against the current list.
    followIfChanged();
    // The buffers are members reused from tick to tick.
    m_drained.clear();
    m_linkEvents.clear();
    for (ReadingSource *source : activeSources())
        source->drain(m_drained, m_linkEvents);
    if (m_drained.isEmpty() && m_linkEvents.isEmpty())
        return;
    // Sensors are changed in place: the list is copied only while somebody else still holds it (a
    // write still running), and a copied sensor would touch every one of its strings. Alerts are
    // raised once the whole list is new, so nobody sees half a tick.
    QVarLengthArray<std::pair<qsizetype, ReadingStatus>, 16> raised;
    // Link events go before readings: a sensor whose link came back connected in this tick can
    // take its reading in the same tick.
    const bool linksMoved = applyLinks(m_linkEvents, raised);
    bool anyReading = false;
    qsizetype hint = 0;
    // Sources report in list order, and the histories live all over the heap: fetch them early.
    for (const SourceReading &reading : std::as_const(m_drained)) {
        const qsizetype at = indexOf(reading.sensorId, hint);
        if (at >= 0 && at + prefetchDistance < sensors.size())
            std::as_const(sensors).at(at + prefetchDistance).history.prefetch();
        // Only a live link reads: a value still on its way when the user disconnected is dropped.
        if (at < 0 || std::as_const(sensors).at(at).status != SensorStatus::connected)
            continue;
        anyReading = true;
        Sensor &sensor = sensors[at];
        const ReadingStatus before = sensor.readingStatus();
        const SensorReading appended{reading.at, reading.value};
        // The history keeps at most Sensor::maxHistory readings, dropping the oldest.
        sensor.history.appendKeepingNewest(appended, Sensor::maxHistory);
        noteReading(sensor, appended);
        const ReadingStatus after = sensor.readingStatus();
        // An alert is queued only when the reading status changes, with the sensor's index.
        if (after != before)
            raised.append({at, after});
    }
    // Neither readings nor link changes: nothing to announce or store.
    if (!anyReading && !linksMoved)
        return;
    if (m_alertProvider && !raised.isEmpty()) {
        // The copy shares the list's data, and the Raise entries point into it, so they stay valid
        // while the alerts are raised.
        const QList<Sensor> current = sensors;   // held still while the alerts are raised
        QList<AlertProvider::Raise> raises;
        raises.reserve(raised.size());
        for (const auto &[index, status] : raised)
            raises.append({&current.at(index), status});
        m_alertProvider->raiseFromSensors(raises);
    }
    if (linksMoved)
        ++m_recordsRevision;   // statuses moved: lists filtered by status look again
    emit changed();
    if (anyReading) {
        m_state.gate()->writeDetached();
        // History is recorded only when a reading arrived, stamped with the current time.
        flushTickReadings(DateTime::now());
    }
}

bool SensorProvider::applyLinks(const QList<LinkEvent> &events, QVarLengthArray<std::pair<qsizetype, ReadingStatus>, 16> &raised)
{
    QList<Sensor> &sensors = m_state.recordsInPlace();
    bool moved = false;
    qsizetype hint = 0;
    for (const LinkEvent &event : events) {
        const qsizetype at = indexOf(event.sensorId, hint);
        if (at < 0)
            continue;
        const auto link = m_links.constFind(event.sensorId);
        const SensorStatus current = std::as_const(sensors).at(at).status;
        // The user disconnected it: whatever the link still says is old news.
        if (link == m_links.constEnd() && current == SensorStatus::disconnected)
            continue;
        const SensorStatus own = link == m_links.constEnd() ? current : link->own;
        // A linked sensor compares the event with what its link shows; an unlinked one with its
        // own status and an empty reason.
        if (link != m_links.constEnd() ? link->shown == event.status && link->reason == event.reason
                                       : event.status == current && event.reason.isEmpty())
            continue;   // nothing new
        // Example: a connected sensor whose link reports disconnected with a reason gets a link
        // whose own status is connected; when a later event reports connected with no reason, the
        // link is removed.
        if (event.status == own && event.reason.isEmpty())
            m_links.remove(event.sensorId);
        else
            m_links.insert(event.sensorId, Link{event.status, own, event.reason});
        moved = true;
        // Only the link's reason changed: the status stays and no alert is queued.
        if (current == event.status)
            continue;
        Sensor &sensor = sensors[at];
        const ReadingStatus before = sensor.readingStatus();
        sensor.status = event.status;
        const ReadingStatus after = sensor.readingStatus();
        if (after != before)
            raised.append({at, after});
    }
    return moved;
}

void SensorProvider::flushTickReadings(const DateTime &now)
{
    // Without a history repository nothing is written.
    if (!m_history)
        return;
    std::vector<HistoryReading> readings;
    // Swapping hands the repository this tick's readings and leaves the member empty for the next.
    readings.swap(m_tickReadings);
    m_history->record(std::move(readings), now.msecsSinceEpoch());
}

QCoro::QmlTask SensorProvider::setStatusByName(const QString &id, const QString &statusName)
{
    const auto status = enumFromName<SensorStatus>(statusName.toStdString());
    // An unknown name changes nothing, like an unknown id.
    auto change = status ? setStatus(id, *status) : setStatus(QString(), SensorStatus::disconnected);
    return asyncResult(std::move(change), QStringLiteral("Não foi possível alterar o sensor."));
}

namespace {

QCoro::Task<> switchSource(QPointer<SensorProvider> self, std::optional<ReadingSourceMode> mode)
{
    // An unknown name makes the task fail instead of switching.
    if (!mode)
        throw std::invalid_argument("unknown reading source");
    if (!self)
        co_return;
    QCoro::Task<> switching = self->setReadingMode(*mode);
    co_await std::move(switching);
}

} // namespace

QCoro::QmlTask SensorProvider::setReadingSourceByName(const QString &name)
{
    return asyncResult(switchSource(this, ReadingSourceModeX::fromName(name)),
                       QStringLiteral("A fonte de leituras mudou, mas a escolha não pôde ser salva."));
}

QCoro::QmlTask SensorProvider::deleteSensor(const QString &id)
{
    return asyncResult(removeSensor(id), QStringLiteral("Não foi possível remover o sensor."));
}

QCoro::QmlTask SensorProvider::testConnectionByName(const QString &host, const QString &protocolName,
                                                    const QString &topicOrAddress)
{
    const auto protocol = enumFromName<ConnectionProtocol>(protocolName.toStdString());
    // An unknown protocol name falls back to wifiMqtt; the test is simulated either way.
    return testConnection(host, protocol.value_or(ConnectionProtocol::wifiMqtt), topicOrAddress);
}
