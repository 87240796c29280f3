#include "providers/sensor_provider.h"

#include "core/utils/async_result.h"
#include "core/utils/prefetch.h"
#include "data/repositories/reading_history_repository.h"
#include "data/repositories/sensor_repository.h"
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
    QHash<QString, QString> machineIds;
    for (Sensor &sensor : list) {
        const auto known = machineIds.constFind(sensor.machineId);
        if (known == machineIds.constEnd())
            machineIds.insert(sensor.machineId, sensor.machineId);
        else if (known->constData() != sensor.machineId.constData())
            sensor.machineId = *known;
    }
    list.squeeze();
    return list;
}

} // namespace

SensorProvider::SensorProvider(SensorRepository &repository, QObject *parent)
    : QObject(parent)
    , m_state(this, repository, {[this] { emit changed(); }, [this] { ++m_recordsRevision; }})
{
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
    QList<Sensor> own;
    for (const Sensor &sensor : m_state.records())
        if (sensor.machineId == machineId)
            own.append(sensor);
    return own;
}

QCoro::Task<> SensorProvider::load()
{
    QPointer<SensorProvider> self(this);
    co_await m_state.load(compacted);
    if (self)
        _startTicking();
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
        if (previous && previous->readingStatus() != after && m_alertProvider)
            m_alertProvider->raiseFromSensor(stored, after);
    });
}

QCoro::Task<> SensorProvider::setStatus(QString id, SensorStatus status)
{
    const std::optional<Sensor> sensor = byId(id);
    if (!sensor)
        co_return;
    SensorChanges changes;
    changes.status = status;
    QCoro::Task<> pending = updateSensor(sensor->copyWith(changes));
    co_await pending;
}

QCoro::Task<> SensorProvider::removeSensor(QString id)
{
    QPointer<SensorProvider> self(this);
    co_await m_state.remove(id);
    if (self && m_alertProvider)
        m_alertProvider->removeBySensor(id);   // not awaited; its own write is ordered by the alert state
    if (!self)
        co_return;
    QCoro::Task<> histories = removeHistories(QStringList{id});
    co_await histories;
}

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
    // The delay and the outcome each come from a fresh generator unless a test injected one.
    const ReadingSimulator::Random delayRandom = m_connectionRandom ? m_connectionRandom : ReadingSimulator::freshRandom();
    const ReadingSimulator::Random outcomeRandom = m_connectionRandom ? m_connectionRandom : ReadingSimulator::freshRandom();
    const int extra = std::clamp(int(std::floor(delayRandom() * 900.0)), 0, 899);
    QTimer delay;   // precise: a coarse timer may fire up to 5 % early
    delay.setTimerType(Qt::PreciseTimer);
    delay.setSingleShot(true);
    delay.start(700 + extra);
    QTimer *fired = &delay;
    co_await fired;

    const bool needsHost = protocol == ConnectionProtocol::wifiMqtt || protocol == ConnectionProtocol::modbusTcp;
    if (needsHost && host.trimmed().isEmpty())
        co_return false;
    if (topicOrAddress.trimmed().isEmpty())
        co_return false;
    co_return outcomeRandom() > 0.12;
}

void SensorProvider::dispose()
{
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
    if (sensors.isEmpty())
        return;
    const ReadingSimulator::Random &random = m_readingRandom ? m_readingRandom : ReadingSimulator::sharedRandom();
    // One clock read per tick: the readings of one tick share their time.
    const DateTime now = DateTime::now();
    // Sensors are changed in place: the list is copied only while somebody else still holds it (a
    // write still running), and a copied sensor would touch every one of its strings. Alerts are
    // raised once the whole list is new, so nobody sees half a tick.
    QVarLengthArray<std::pair<qsizetype, ReadingStatus>, 16> raised;
    bool anyConnected = false;
    // The histories live all over the heap: fetch them early.
    for (qsizetype i = 0; i < sensors.size(); ++i) {
        if (i + prefetchDistance < sensors.size())
            std::as_const(sensors).at(i + prefetchDistance).history.prefetch();
        if (std::as_const(sensors).at(i).status != SensorStatus::connected)
            continue;
        anyConnected = true;
        Sensor &sensor = sensors[i];
        const ReadingStatus before = sensor.readingStatus();
        const SensorReading reading = ReadingSimulator::next(sensor, random, now);
        sensor.history.appendKeepingNewest(reading, Sensor::maxHistory);
        noteReading(sensor, reading);
        const ReadingStatus after = sensor.readingStatus();
        if (after != before)
            raised.append({i, after});
    }
    if (!anyConnected)
        return;
    if (m_alertProvider && !raised.isEmpty()) {
        const QList<Sensor> current = sensors;   // held still while the alerts are raised
        QList<AlertProvider::Raise> raises;
        raises.reserve(raised.size());
        for (const auto &[index, status] : raised)
            raises.append({&current.at(index), status});
        m_alertProvider->raiseFromSensors(raises);
    }
    emit changed();
    m_state.gate()->writeDetached();
    flushTickReadings(now);
}

void SensorProvider::flushTickReadings(const DateTime &now)
{
    if (!m_history)
        return;
    std::vector<HistoryReading> readings;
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

QCoro::QmlTask SensorProvider::deleteSensor(const QString &id)
{
    return asyncResult(removeSensor(id), QStringLiteral("Não foi possível remover o sensor."));
}

QCoro::QmlTask SensorProvider::testConnectionByName(const QString &host, const QString &protocolName,
                                                    const QString &topicOrAddress)
{
    const auto protocol = enumFromName<ConnectionProtocol>(protocolName.toStdString());
    return testConnection(host, protocol.value_or(ConnectionProtocol::wifiMqtt), topicOrAddress);
}
