/*
 * Stands in for the plant network by making readings and connection tests at random. drain() reads
 * the sensor list through the supplied callable at every call and appends one value per connected
 * sensor, all stamped with the same time. testConnection() waits a random 700 to 1599 ms, fails on
 * missing entries and otherwise succeeds on a random draw.
 */
#include "data/services/acquisition/simulator_source.h"

#include "core/utils/prefetch.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <algorithm>
#include <cmath>

SimulatorSource::SimulatorSource(CurrentList current) : m_current(std::move(current)) {}

void SimulatorSource::drain(QList<SourceReading> &readings, QList<LinkEvent> &)
{
    const QList<Sensor> &sensors = m_current();
    // An injected generator takes precedence over the shared one, so tests get repeatable values.
    const ReadingSimulator::Random &random = m_random ? m_random : ReadingSimulator::sharedRandom();
    // One clock read per drain: the readings of one tick share their time.
    const DateTime now = DateTime::now();
    // The histories live all over the heap: fetch them early.
    for (qsizetype i = 0; i < sensors.size(); ++i) {
        // Prefetches the history prefetchDistance sensors ahead of the current one when that index
        // exists; this runs before the status check, so sensors that are not connected are fetched
        // too but give no reading.
        if (i + prefetchDistance < sensors.size())
            sensors.at(i + prefetchDistance).history.prefetch();
        const Sensor &sensor = sensors.at(i);
        if (sensor.status != SensorStatus::connected)
            continue;
        readings.append(SourceReading{sensor.id, ReadingSimulator::nextValue(sensor, random), now});
    }
}

QString SimulatorSource::successMessage()
{
    return QStringLiteral("Conexão estabelecida com sucesso. O sensor começará a enviar leituras.");
}

QString SimulatorSource::failureMessage()
{
    return QStringLiteral("Não foi possível conectar. Verifique os dados informados e tente novamente.");
}

QCoro::Task<ConnectionTestOutcome> SimulatorSource::testConnection(Sensor candidate, std::chrono::milliseconds)
{
    QCoro::Task<bool> pending = simulatedTest(candidate.host, candidate.protocol, candidate.topicOrAddress);
    const bool ok = co_await pending;
    co_return ConnectionTestOutcome{ok, ok ? successMessage() : failureMessage(), std::nullopt};
}

QCoro::Task<bool> SimulatorSource::simulatedTest(QString host, ConnectionProtocol protocol, QString topicOrAddress)
{
    // The delay and the outcome each come from a fresh generator unless a test injected one.
    const ReadingSimulator::Random delayRandom = m_connectionRandom ? m_connectionRandom : ReadingSimulator::freshRandom();
    const ReadingSimulator::Random outcomeRandom = m_connectionRandom ? m_connectionRandom : ReadingSimulator::freshRandom();
    // A draw in [0, 1) times 900, floored, gives 0 to 899, and the clamp keeps any draw inside
    // that range; for example, 0.5 gives 450 and a 1150 ms wait.
    const int extra = std::clamp(int(std::floor(delayRandom() * 900.0)), 0, 899);
    QTimer delay;   // precise: a coarse timer may fire up to 5 % early
    delay.setTimerType(Qt::PreciseTimer);
    delay.setSingleShot(true);
    delay.start(700 + extra);
    QTimer *fired = &delay;
    co_await fired;

    // Only MQTT and Modbus TCP sensors need a host; every protocol needs a topic or address.
    const bool needsHost = protocol == ConnectionProtocol::wifiMqtt || protocol == ConnectionProtocol::modbusTcp;
    if (needsHost && host.trimmed().isEmpty())
        co_return false;
    if (topicOrAddress.trimmed().isEmpty())
        co_return false;
    // The entries are checked after the wait, so a bad entry still takes the full delay; with
    // valid entries, a draw of 0.12 or less fails.
    co_return outcomeRandom() > 0.12;
}
