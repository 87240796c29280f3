#include "providers/machine_provider.h"

#include "core/utils/async_result.h"
#include "data/repositories/machine_repository.h"
#include "providers/write_gate.h"

#include <QPointer>

MachineProvider::MachineProvider(MachineRepository &repository, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_gate(new WriteGate([this] { return m_repository.saveAll(m_machines); }, this))
{
    m_gate->setListLoaded(false);   // nothing is written from memory before a load succeeds
}

MachineProvider::~MachineProvider() = default;

std::optional<Machine> MachineProvider::byId(const QString &id) const
{
    for (const Machine &machine : m_machines)
        if (machine.id == id)
            return machine;
    return std::nullopt;
}

QCoro::Task<> MachineProvider::load()
{
    QPointer<MachineProvider> self(this);
    QCoro::Task<QList<Machine>> pending = m_repository.loadAll();
    QList<Machine> loaded;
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
    m_machines = std::move(loaded);
    m_loading = false;
    emit changed();
}

QCoro::Task<> MachineProvider::seedIfNeeded(QList<Machine> machines)
{
    if (!m_machines.isEmpty())
        co_return;
    QPointer<MachineProvider> self(this);
    m_machines = std::move(machines);
    co_await m_gate->write();
    if (self)
        emit changed();
}

QCoro::Task<> MachineProvider::add(Machine machine)
{
    QPointer<MachineProvider> self(this);
    auto scope = m_gate->readModifyWrite();
    QCoro::Task<Machine> pending = m_repository.create(std::move(machine));
    Machine stored = co_await pending;
    if (!self)
        co_return;
    QList<Machine> next = m_machines;
    next.append(std::move(stored));
    m_machines = std::move(next);
    emit changed();
}

QCoro::Task<> MachineProvider::update(Machine machine)
{
    QPointer<MachineProvider> self(this);
    auto scope = m_gate->readModifyWrite();
    QCoro::Task<Machine> pending = m_repository.update(std::move(machine));
    Machine stored = co_await pending;
    if (!self)
        co_return;
    QList<Machine> next = m_machines;
    for (Machine &m : next)
        if (m.id == stored.id)
            m = stored;
    m_machines = std::move(next);
    emit changed();
}

QCoro::Task<> MachineProvider::remove(QString id)
{
    QPointer<MachineProvider> self(this);
    auto scope = m_gate->readModifyWrite();
    co_await m_repository.delete_(id);
    if (!self)
        co_return;
    QList<Machine> next;
    next.reserve(m_machines.size());
    for (const Machine &m : std::as_const(m_machines))
        if (m.id != id)
            next.append(m);
    m_machines = std::move(next);
    emit changed();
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
