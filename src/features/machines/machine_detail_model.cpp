/*
 * Presents one machine for its detail page and removes it with what is attached to it. Each
 * provider setter follows that provider so that its announcements run rebuild(). rebuild() looks
 * the machine up by id, computes its health from the sensors and counts its unresolved alerts. It
 * emits changed only when one of these differs. removeWithAttachments() removes sensors, alerts
 * and the machine in turn through its own QPointer copies, so it can finish after the model is
 * gone, and remove() hands its result to QML.
 */
#include "features/machines/machine_detail_model.h"

#include "providers/record_list_model.h"
#include "core/utils/async_result.h"
#include "core/utils/formatters.h"
#include "core/utils/health.h"
#include "data/models/enums_display.h"

MachineDetailModel::MachineDetailModel(QObject *parent)
    : QObject(parent)
{
}

void MachineDetailModel::setMachines(MachineProvider *p)
{
    // When follow() reports nothing to change, the method returns without rebuilding or
    // signalling. The lambda passed along calls rebuild().
    if (!m_machines.follow(p, this, [this] { rebuild(); }))
        return;
    rebuild();
    emit providersChanged();
}

void MachineDetailModel::setSensors(SensorProvider *p)
{
    if (!m_sensors.follow(p, this, [this] { rebuild(); }))
        return;
    rebuild();
    emit providersChanged();
}

void MachineDetailModel::setAlerts(AlertProvider *p)
{
    if (!m_alerts.follow(p, this, [this] { rebuild(); }))
        return;
    rebuild();
    emit providersChanged();
}

void MachineDetailModel::setMachineId(const QString &id)
{
    if (m_machineId == id)
        return;
    m_machineId = id;
    // The change reaches QML through rebuild(), which emits changed (also the machineId notifier)
    // only when the shown values differ.
    rebuild();
}

void MachineDetailModel::rebuild()
{
    // Without a machine provider, or with an id the provider does not know, machine stays empty.
    // health then keeps MachineHealth's defaults and open stays 0.
    std::optional<Machine> machine = m_machines ? m_machines->byId(m_machineId) : std::nullopt;
    MachineHealth health;
    if (machine && m_sensors)
        health = computeMachineHealth(m_machineId, m_sensors->byMachine(m_machineId));
    int open = 0;
    if (machine && m_alerts)
        for (const MachineAlert &a : m_alerts->forMachine(m_machineId))
            open += a.resolved ? 0 : 1;

    // A tick announces every 4 s; the page redraws only when something it shows differs.
    const auto same = [](const std::optional<Machine> &a, const std::optional<Machine> &b) {
        if (a.has_value() != b.has_value())
            return false;
        // Two empty optionals are the same; two machines are the same when sameFields() finds
        // their fields equal.
        return !a || RecordFields::sameFields(*a, *b);
    };
    if (same(m_machine, machine) && m_score == health.score && m_sensorCount == health.sensorCount
        && m_openAlerts == open)
        return;
    m_machine = std::move(machine);
    m_score = health.score;
    m_sensorCount = health.sensorCount;
    m_openAlerts = open;
    emit changed();
}

QString MachineDetailModel::name() const { return m_machine ? boundedText(m_machine->name) : QString(); }
QString MachineDetailModel::code() const { return m_machine ? boundedText(m_machine->code) : QString(); }
QString MachineDetailModel::sector() const { return m_machine ? boundedText(m_machine->sector) : QString(); }
QString MachineDetailModel::notes() const { return m_machine ? boundedText(m_machine->notes) : QString(); }
QString MachineDetailModel::typeLabel() const { return m_machine ? MachineTypeX::label(m_machine->type) : QString(); }
QString MachineDetailModel::typeIcon() const { return m_machine ? MachineTypeX::icon(m_machine->type) : QString(); }
QString MachineDetailModel::statusLabel() const
{
    return m_machine ? MachineStatusX::label(m_machine->status) : QString();
}
QColor MachineDetailModel::statusColor() const
{
    return m_machine ? MachineStatusX::color(m_machine->status) : QColor();
}

QString MachineDetailModel::installedText() const
{
    return m_machine ? QStringLiteral("Instalada em ") + Formatters::date(m_machine->installedAt) : QString();
}

QString MachineDetailModel::sensorsSubtitle() const
{
    return QString::number(m_sensorCount) + QStringLiteral(" sensor(es) vinculado(s)");
}

QString MachineDetailModel::openAlertsSubtitle() const
{
    return QString::number(m_openAlerts) + QStringLiteral(" alerta(s)");
}

void MachineDetailModel::setRemoving(bool removing)
{
    if (m_removing == removing)
        return;
    m_removing = removing;
    emit removingChanged();
}

QCoro::Task<QString> MachineDetailModel::removeWithAttachments()
{
    // The cascade outlives the page if it is closed meanwhile: it holds the state objects itself.
    QPointer<MachineDetailModel> self(this);
    // The providers and the id are read from this object only here, before the first suspension.
    // Each QPointer becomes null if its provider is destroyed during an await.
    QPointer<MachineProvider> machines = m_machines.get();
    QPointer<SensorProvider> sensors = m_sensors.get();
    QPointer<AlertProvider> alerts = m_alerts.get();
    const QString id = m_machineId;
    // m_removing refuses a second removal while one is suspended. A missing provider gets the same
    // refusal.
    if (!machines || !sensors || !alerts || m_removing)
        co_return QStringLiteral("Não foi possível excluir a máquina agora. Tente novamente.");
    // This is set before the first await and cleared only at the end, so a second call made in
    // between is refused.
    setRemoving(true);

    QString failure;
    try {
        QCoro::Task<> step = sensors->removeByMachine(id);
        // A failed sensor removal stops the cascade, so the alerts and the machine are left in
        // place.
        co_await std::move(step);
    } catch (...) {
        failure = QStringLiteral("Não foi possível excluir os sensores desta máquina. A exclusão foi "
                                 "interrompida: a máquina e seus alertas continuam cadastrados.");
    }
    // A provider destroyed while the sensors were being removed ends the cascade with a message
    // saying the sensors are already gone.
    if (failure.isEmpty() && !alerts)
        failure = QStringLiteral("Os sensores desta máquina foram excluídos, mas a exclusão não pôde continuar.");
    if (failure.isEmpty()) {
        try {
            QCoro::Task<> step = alerts->removeByMachine(id);
            co_await std::move(step);
        } catch (...) {
            failure = QStringLiteral("Os sensores desta máquina foram excluídos, mas não foi possível excluir "
                                     "os alertas. A exclusão foi interrompida e a máquina continua cadastrada.");
        }
    }
    if (failure.isEmpty() && !machines)
        failure = QStringLiteral("Os sensores e alertas desta máquina foram excluídos, mas a exclusão não pôde continuar.");
    if (failure.isEmpty()) {
        try {
            QCoro::Task<> step = machines->remove(id);
            co_await std::move(step);
        } catch (...) {
            failure = QStringLiteral("Os sensores e alertas desta máquina foram excluídos, mas não foi possível "
                                     "excluir a máquina.");
        }
    }
    // self is null once the model has been destroyed. The removal still resolves with its message.
    if (self)
        self->setRemoving(false);
    co_return failure;
}

QCoro::QmlTask MachineDetailModel::remove()
{
    return asyncResult(removeWithAttachments(), QStringLiteral("Não foi possível excluir a máquina agora. Tente novamente."));
}
