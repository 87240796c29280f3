#include "providers/alert_provider.h"

#include "core/utils/async_result.h"
#include "core/utils/id_generator.h"
#include "data/models/sensor.h"
#include "data/repositories/alert_repository.h"
#include "providers/write_gate.h"

#include <QPointer>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Fixed-point text rounded half away from zero (std::round), never the printf rounding of the
// binary value, so 0.25 with one decimal gives 0.3 and 10.5 with none gives 11.
QString fixed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0)
        rounded = 0.0;   // no "-0.0"
    return QString::number(rounded, 'f', decimals);
}

QList<MachineAlert> newestFirst(QList<MachineAlert> alerts)
{
    std::stable_sort(alerts.begin(), alerts.end(),
                     [](const MachineAlert &a, const MachineAlert &b) { return a.createdAt > b.createdAt; });
    return alerts;
}

} // namespace

AlertProvider::AlertProvider(AlertRepository &repository, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_gate(new WriteGate([this] { return m_repository.saveAll(m_alerts); }, this))
{
    m_gate->setListLoaded(false);   // nothing is written from memory before a load succeeds
}

AlertProvider::~AlertProvider() = default;

QList<MachineAlert> AlertProvider::all() const
{
    return newestFirst(m_alerts);
}

QList<MachineAlert> AlertProvider::active() const
{
    QList<MachineAlert> open;
    for (const MachineAlert &alert : m_alerts)
        if (!alert.resolved)
            open.append(alert);
    return newestFirst(std::move(open));
}

const AlertProvider::Counts &AlertProvider::counts() const
{
    if (!m_counts) {
        Counts c;
        for (const MachineAlert &a : m_alerts) {
            if (a.resolved)
                continue;
            ++c.active;
            c.critical += a.severity == AlertSeverity::critical;
        }
        m_counts = c;
    }
    return *m_counts;
}

int AlertProvider::activeCount() const
{
    return counts().active;
}

int AlertProvider::criticalActiveCount() const
{
    return counts().critical;
}

QList<MachineAlert> AlertProvider::forMachine(const QString &machineId) const
{
    QList<MachineAlert> own;
    for (const MachineAlert &alert : m_alerts)
        if (alert.machineId == machineId)
            own.append(alert);
    return newestFirst(std::move(own));
}

int AlertProvider::activeCountForMachine(const QString &machineId) const
{
    return int(std::count_if(m_alerts.cbegin(), m_alerts.cend(), [&](const MachineAlert &a) {
        return !a.resolved && a.machineId == machineId;
    }));
}

QCoro::Task<> AlertProvider::load()
{
    QPointer<AlertProvider> self(this);
    QCoro::Task<QList<MachineAlert>> pending = m_repository.loadAll();
    QList<MachineAlert> loaded;
    try {
        loaded = co_await pending;
    } catch (...) {
        // The stored text could not be read: memory no longer mirrors it, so stop writing it.
        if (self)
            m_gate->setListLoaded(false);
        throw;
    }
    if (!self)
        co_return;
    m_gate->setListLoaded(true);
    m_alerts = std::move(loaded);
    forgetDerived();
    m_loading = false;
    emit changed();
}

QCoro::Task<> AlertProvider::seedIfNeeded(QList<MachineAlert> alerts)
{
    if (!m_alerts.isEmpty())
        co_return;
    QPointer<AlertProvider> self(this);
    m_alerts = std::move(alerts);
    forgetDerived();
    co_await _persist();
    if (self)
        emit changed();
}

QCoro::Task<> AlertProvider::_persist()
{
    return m_gate->write();
}

QString AlertProvider::messageFor(const Sensor &sensor)
{
    const std::optional<double> value = sensor.lastValue();
    if (!value)
        return QStringLiteral("O sensor %1 reportou uma leitura fora da faixa configurada.").arg(sensor.name);
    const QString unit = sensor.unit();
    return QStringLiteral("Valor atual: ") + fixed(*value, 1) + u' ' + unit + QStringLiteral(" (faixa esperada: ")
        + fixed(sensor.thresholdMin, 0) + QChar(0x2013) + fixed(sensor.thresholdMax, 0) + u' ' + unit + QStringLiteral(").");
}

void AlertProvider::raiseFromSensor(const Sensor &sensor, ReadingStatus status)
{
    raiseFromSensors({Raise{&sensor, status}});
}

void AlertProvider::raiseFromSensors(const QList<Raise> &raises)
{
    QList<MachineAlert> raised;   // oldest raise first
    for (const Raise &r : raises) {
        if (r.status == ReadingStatus::normal)
            continue;
        const Sensor &sensor = *r.sensor;
        const AlertSeverity severity = r.status == ReadingStatus::critical ? AlertSeverity::critical : AlertSeverity::warning;
        if (!m_openKnown) {
            m_open.clear();
            for (const MachineAlert &a : std::as_const(m_alerts))
                if (!a.resolved)
                    m_open.insert({a.sensorId, int(a.severity)});
            m_openKnown = true;
        }
        if (m_open.contains({sensor.id, int(severity)}))
            continue;
        m_open.insert({sensor.id, int(severity)});

        MachineAlert alert;
        alert.id = IdGenerator::next(QStringLiteral("alr"));
        alert.machineId = sensor.machineId;
        alert.sensorId = sensor.id;
        alert.severity = severity;
        alert.title = (severity == AlertSeverity::critical ? QStringLiteral("Leitura crítica em ")
                                                           : QStringLiteral("Leitura fora do padrão em "))
            + sensor.name;
        alert.message = messageFor(sensor);
        alert.createdAt = DateTime::now();
        alert.resolved = false;
        raised.append(std::move(alert));
    }
    if (raised.isEmpty())
        return;

    // Newest raised first, as one raise after another would have left them.
    // In place: the list keeps room at its front, so this copies nothing unless another holder
    // (a write still running) shares it.
    for (MachineAlert &alert : raised) {
        if (m_counts) {
            ++m_counts->active;
            m_counts->critical += alert.severity == AlertSeverity::critical;
        }
        m_alerts.prepend(std::move(alert));
    }
    emit changed();
    m_gate->writeDetached();
}

QCoro::Task<> AlertProvider::mutate(QString id, bool resolve)
{
    QPointer<AlertProvider> self(this);
    auto scope = m_gate->readModifyWrite();
    QCoro::Task<MachineAlert> pending = resolve ? m_repository.resolve(id) : m_repository.reopen(id);
    MachineAlert stored = co_await pending;
    if (!self)
        co_return;
    QList<MachineAlert> next = m_alerts;
    for (MachineAlert &alert : next)
        if (alert.id == id)
            alert = stored;
    m_alerts = std::move(next);
    forgetDerived();
    emit changed();
}

QCoro::Task<> AlertProvider::resolve(QString id)
{
    return mutate(std::move(id), true);
}

QCoro::Task<> AlertProvider::reopen(QString id)
{
    return mutate(std::move(id), false);
}

QCoro::Task<> AlertProvider::removeByMachine(QString machineId)
{
    if (!m_gate->listLoaded())   // refused before memory changes
        throw std::runtime_error(WriteGate::notLoadedMessage().toStdString());
    QPointer<AlertProvider> self(this);
    QList<MachineAlert> kept;
    for (const MachineAlert &alert : std::as_const(m_alerts))
        if (alert.machineId != machineId)
            kept.append(alert);
    m_alerts = std::move(kept);
    forgetDerived();
    co_await _persist();
    if (self)
        emit changed();
}

QCoro::Task<> AlertProvider::removeBySensor(QString sensorId)
{
    if (!m_gate->listLoaded())   // refused before memory changes
        throw std::runtime_error(WriteGate::notLoadedMessage().toStdString());
    QPointer<AlertProvider> self(this);
    QList<MachineAlert> kept;
    for (const MachineAlert &alert : std::as_const(m_alerts))
        if (alert.sensorId != sensorId)
            kept.append(alert);
    m_alerts = std::move(kept);
    forgetDerived();
    co_await _persist();
    if (self)
        emit changed();
}

QCoro::QmlTask AlertProvider::resolveAlert(const QString &id)
{
    return asyncResult(resolve(id), QStringLiteral("Não foi possível atualizar o alerta."));
}

QCoro::QmlTask AlertProvider::reopenAlert(const QString &id)
{
    return asyncResult(reopen(id), QStringLiteral("Não foi possível atualizar o alerta."));
}
