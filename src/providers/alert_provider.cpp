/*
 * Keeps the plant's alerts in a RecordListState, answers queries over them, raises new alerts from
 * sensor readings, and passes resolve, reopen and removal to the state's store operations. Each
 * query copies the records and stable-sorts the copy newest first by createdAt. Two caches are
 * built lazily from the records: the set of open (sensor, severity) pairs and the active and
 * critical counts. raiseFromSensors updates both caches as it prepends alerts. The constructor
 * hands forgetDerived to the state as its second callback, which drops both caches so the next
 * read rebuilds them. A batch of raises emits changed() once and starts one detached write through
 * the state's gate.
 */
#include "providers/alert_provider.h"

#include "core/utils/async_result.h"
#include "core/utils/id_generator.h"
#include "data/models/sensor.h"
#include "data/repositories/alert_repository.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// Fixed-point text rounded half away from zero (std::round), never the printf rounding of the
// binary value, so 0.25 with one decimal gives 0.3 and 10.5 with none gives 11.
QString fixed(double value, int decimals)
{
    // scale is 10 to the power decimals; for 72.46 with one decimal, 724.6 rounds to 725 and
    // dividing back gives 72.5, which number() then prints with exactly that many decimals.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    // For -0.04 with one decimal the result is -0.0, which compares equal to 0.0; assigning a
    // positive zero keeps number() from printing a minus sign.
    if (rounded == 0.0)
        rounded = 0.0;   // no "-0.0"
    return QString::number(rounded, 'f', decimals);
}

QList<MachineAlert> newestFirst(QList<MachineAlert> alerts)
{
    // stable_sort keeps alerts with equal createdAt in the order they had in the input, so alerts
    // raised in the same instant keep their stored order.
    std::stable_sort(alerts.begin(), alerts.end(),
                     [](const MachineAlert &a, const MachineAlert &b) { return a.createdAt > b.createdAt; });
    return alerts;
}

} // namespace

// The first callback re-announces the state's changes as changed(); the second drops the derived
// caches.
AlertProvider::AlertProvider(AlertRepository &repository, QObject *parent)
    : QObject(parent)
    , m_state(this, repository, {[this] { emit changed(); }, [this] { forgetDerived(); }})
{
}

AlertProvider::~AlertProvider() = default;

QList<MachineAlert> AlertProvider::all() const
{
    return newestFirst(m_state.records());
}

QList<MachineAlert> AlertProvider::active() const
{
    QList<MachineAlert> open;
    for (const MachineAlert &alert : m_state.records())
        if (!alert.resolved)
            open.append(alert);
    // Filters before sorting, so only the unresolved alerts are sorted.
    return newestFirst(std::move(open));
}

const AlertProvider::Counts &AlertProvider::counts() const
{
    // Built only when absent, in one pass over the records. raiseFromSensors increments the cache
    // while it exists, and forgetDerived clears it.
    if (!m_counts) {
        Counts c;
        for (const MachineAlert &a : m_state.records()) {
            if (a.resolved)
                continue;
            ++c.active;
            // The comparison adds 1 for a critical alert and 0 otherwise.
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
    for (const MachineAlert &alert : m_state.records())
        if (alert.machineId == machineId)
            own.append(alert);
    return newestFirst(std::move(own));
}

int AlertProvider::activeCountForMachine(const QString &machineId) const
{
    // Counted from the records on every call, because the cached counts cover the whole plant, not
    // a single machine.
    return int(std::count_if(m_state.records().cbegin(), m_state.records().cend(), [&](const MachineAlert &a) {
        return !a.resolved && a.machineId == machineId;
    }));
}

QCoro::Task<> AlertProvider::load()
{
    return m_state.load();
}

QCoro::Task<> AlertProvider::seedIfNeeded(QList<MachineAlert> alerts)
{
    return m_state.seedIfNeeded(std::move(alerts));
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
    // A single raise goes through the batch path, so it gets the same duplicate check, cache
    // updates, one announcement and one write.
    raiseFromSensors({Raise{&sensor, status}});
}

void AlertProvider::raiseFromSensors(const QList<Raise> &raises)
{
    QList<MachineAlert> raised;   // oldest raise first
    for (const Raise &r : raises) {
        // Normal readings raise nothing. A critical status raises a critical alert, and any other
        // non-normal status raises a warning.
        if (r.status == ReadingStatus::normal)
            continue;
        const Sensor &sensor = *r.sensor;
        const AlertSeverity severity = r.status == ReadingStatus::critical ? AlertSeverity::critical : AlertSeverity::warning;
        // The open set is rebuilt from the unresolved records only while m_openKnown is false,
        // which is the case at first and after forgetDerived; after that it is kept and extended.
        if (!m_openKnown) {
            m_open.clear();
            for (const MachineAlert &a : m_state.records())
                if (!a.resolved)
                    m_open.insert({a.sensorId, int(a.severity)});
            m_openKnown = true;
        }
        // Allows one open alert per sensor and severity: a sensor with an unresolved warning gets
        // no second warning but can still get a critical alert. Inserting the pair right away also
        // blocks a repeat later in the same batch.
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
        // Every alert in a batch is stamped separately with the time its turn in the loop comes.
        alert.createdAt = DateTime::now();
        alert.resolved = false;
        raised.append(std::move(alert));
    }
    // With nothing raised there is no announcement and no write.
    if (raised.isEmpty())
        return;

    // Newest raised first, as one raise after another would have left them.
    // In place: the list keeps room at its front, so this copies nothing unless another holder
    // (a write still running) shares it.
    for (MachineAlert &alert : raised) {
        // The counts move only while they are cached; otherwise the next counts() call counts the
        // new records from scratch.
        if (m_counts) {
            ++m_counts->active;
            m_counts->critical += alert.severity == AlertSeverity::critical;
        }
        // Each prepend goes in front of the previous one, so the last raise of the batch ends up
        // first in the list.
        m_state.recordsInPlace().prepend(std::move(alert));
    }
    emit changed();
    // The write is started through the gate rather than returned as a task, so raiseFromSensors
    // stays synchronous.
    m_state.gate()->writeDetached();
}

QCoro::Task<> AlertProvider::mutate(QString id, bool resolve)
{
    AlertRepository &repository = m_state.repository();
    // The first lambda asks the repository to resolve or reopen the alert. The second takes the
    // MachineAlert it is given and replaces the in-memory record with that id.
    return m_state.readModifyWrite<MachineAlert>(
        [&repository, id, resolve] { return resolve ? repository.resolve(id) : repository.reopen(id); },
        [this, id](const MachineAlert &stored) { m_state.replaceById(id, stored); });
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
    // storeKept is given a predicate for the alerts to keep; here every alert of another machine
    // stays.
    return m_state.storeKept([machineId](const MachineAlert &alert) { return alert.machineId != machineId; });
}

QCoro::Task<> AlertProvider::removeBySensor(QString sensorId)
{
    return m_state.storeKept([sensorId](const MachineAlert &alert) { return alert.sensorId != sensorId; });
}

QCoro::QmlTask AlertProvider::resolveAlert(const QString &id)
{
    // QML receives the task through asyncResult, with a fixed failure text shown whenever the
    // update throws.
    return asyncResult(resolve(id), QStringLiteral("Não foi possível atualizar o alerta."));
}

QCoro::QmlTask AlertProvider::reopenAlert(const QString &id)
{
    return asyncResult(reopen(id), QStringLiteral("Não foi possível atualizar o alerta."));
}
