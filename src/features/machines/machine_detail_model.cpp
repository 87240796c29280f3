#include "features/machines/machine_detail_model.h"

#include "providers/record_list_model.h"
#include "core/utils/formatters.h"
#include "core/utils/health.h"
#include "data/models/enums_display.h"

MachineDetailModel::MachineDetailModel(QObject *parent)
    : QObject(parent)
{
}

void MachineDetailModel::follow(QObject *oldSource, QObject *newSource)
{
    if (oldSource)
        disconnect(oldSource, nullptr, this, nullptr);
    if (newSource)
        connect(newSource, SIGNAL(changed()), this, SLOT(rebuild()));
}

void MachineDetailModel::setMachines(MachineProvider *p)
{
    if (m_machines == p)
        return;
    follow(m_machines, p);
    m_machines = p;
    rebuild();
    emit providersChanged();
}

void MachineDetailModel::setSensors(SensorProvider *p)
{
    if (m_sensors == p)
        return;
    follow(m_sensors, p);
    m_sensors = p;
    rebuild();
    emit providersChanged();
}

void MachineDetailModel::setAlerts(AlertProvider *p)
{
    if (m_alerts == p)
        return;
    follow(m_alerts, p);
    m_alerts = p;
    rebuild();
    emit providersChanged();
}

void MachineDetailModel::setMachineId(const QString &id)
{
    if (m_machineId == id)
        return;
    m_machineId = id;
    rebuild();
}

void MachineDetailModel::rebuild()
{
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
    QPointer<MachineProvider> machines = m_machines;
    QPointer<SensorProvider> sensors = m_sensors;
    QPointer<AlertProvider> alerts = m_alerts;
    const QString id = m_machineId;
    if (!machines || !sensors || !alerts || m_removing)
        co_return QStringLiteral("Não foi possível excluir a máquina agora. Tente novamente.");
    setRemoving(true);

    QString failure;
    try {
        QCoro::Task<> step = sensors->removeByMachine(id);
        co_await std::move(step);
    } catch (...) {
        failure = QStringLiteral("Não foi possível excluir os sensores desta máquina. A exclusão foi "
                                 "interrompida: a máquina e seus alertas continuam cadastrados.");
    }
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
    if (self)
        self->setRemoving(false);
    co_return failure;
}

void MachineDetailModel::startRemoval()
{
    if (m_removing)
        return;
    const auto run = [](QPointer<MachineDetailModel> self) -> QCoro::Task<> {
        QCoro::Task<QString> cascade = self->removeWithAttachments();
        const QString failure = co_await std::move(cascade);
        if (!self)
            co_return;
        if (failure.isEmpty())
            emit self->removed();
        else
            emit self->removeFailed(failure);
    };
    QCoro::Task<> task = run(QPointer<MachineDetailModel>(this));   // runs on its own
    Q_UNUSED(task);
}
