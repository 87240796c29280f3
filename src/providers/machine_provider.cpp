/*
 * Passes each load, seed, add, update and remove to a RecordListState, which keeps the machine
 * list in memory in step with the repository, orders writes through its WriteGate and emits
 * changed() after each step; the provider adds only QML helpers for a name by id and for removal.
 */
#include "providers/machine_provider.h"

#include "core/utils/async_result.h"
#include "data/repositories/machine_repository.h"

MachineProvider::MachineProvider(RecordRepository<Machine> &repository, QObject *parent)
    : QObject(parent)
    , m_state(this, repository, {[this] { emit changed(); }, {}})
{
}

MachineProvider::~MachineProvider() = default;

QCoro::Task<> MachineProvider::load()
{
    return m_state.load();
}

QCoro::Task<> MachineProvider::seedIfNeeded(QList<Machine> machines)
{
    return m_state.seedIfNeeded(std::move(machines));
}

QCoro::Task<> MachineProvider::add(Machine machine)
{
    return m_state.add(std::move(machine));
}

QCoro::Task<> MachineProvider::update(Machine machine)
{
    return m_state.update(std::move(machine));
}

QCoro::Task<> MachineProvider::remove(QString id)
{
    return m_state.remove(std::move(id));
}

QString MachineProvider::nameOf(const QString &id) const
{
    const auto machine = byId(id);
    return machine ? machine->name : QString();
}

QCoro::QmlTask MachineProvider::removeMachine(const QString &id)
{
    return asyncResult(remove(id), QStringLiteral("Não foi possível remover a máquina."));
}
