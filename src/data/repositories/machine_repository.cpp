/*
 * Implements machine storage under the key kv_machines: whole-list load and save, plus create,
 * update and delete_. Each operation is one transaction that reads the list, changes it and writes
 * it back. Update and delete_ write only when a record matched.
 */
#include "data/repositories/machine_repository.h"

#include "data/repositories/record_list.h"

// Each operation is one store job: its read-modify-write cannot interleave with another's.
namespace {
// This is the same string as StoredListKey<Machine>, so both name one stored list.
const QString key = QStringLiteral("kv_machines");
}

QCoro::Task<QList<Machine>> LocalMachineRepository::loadAll()
{
    return m_store.transact<QList<Machine>>([](StoreTransaction &tx) { return RecordList::read<Machine>(tx, key); });
}

QCoro::Task<> LocalMachineRepository::saveAll(QList<Machine> list)
{
    return m_store.transact<void>([list](StoreTransaction &tx) { RecordList::write(tx, key, list); });
}

QCoro::Task<Machine> LocalMachineRepository::create(Machine machine)
{
    return m_store.transact<Machine>([machine](StoreTransaction &tx) {
        QList<Machine> list = RecordList::read<Machine>(tx, key);
        list.append(machine);
        RecordList::write(tx, key, list);
        return machine;
    });
}

QCoro::Task<Machine> LocalMachineRepository::update(Machine machine)
{
    return m_store.transact<Machine>([machine](StoreTransaction &tx) {
        QList<Machine> list = RecordList::read<Machine>(tx, key);
        // An unknown id changes nothing: the stored text is left exactly as it was.
        if (RecordList::replaceById(list, machine))
            RecordList::write(tx, key, list);
        // The argument comes back even when no stored machine had its id.
        return machine;
    });
}

QCoro::Task<> LocalMachineRepository::delete_(QString id)
{
    return m_store.transact<void>([id](StoreTransaction &tx) {
        QList<Machine> list = RecordList::read<Machine>(tx, key);
        // Every machine with the id is dropped.
        if (list.removeIf([&](const Machine &m) { return m.id == id; }) > 0)
            RecordList::write(tx, key, list);
    });
}
