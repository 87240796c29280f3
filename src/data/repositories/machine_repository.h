#pragma once

#include "data/models/machine.h"
#include <QCoro/QCoroTask>
#include <QList>

class LocalStorageService;

class MachineRepository
{
public:
    virtual ~MachineRepository() = default;
    virtual QCoro::Task<QList<Machine>> loadAll() = 0;
    virtual QCoro::Task<> saveAll(QList<Machine> list) = 0;
    virtual QCoro::Task<Machine> create(Machine machine) = 0;
    virtual QCoro::Task<Machine> update(Machine machine) = 0;
    virtual QCoro::Task<> delete_(QString id) = 0;
};

// Keeps the list under kv_machines; each operation's read-modify-write is one store job.
class LocalMachineRepository : public MachineRepository
{
public:
    explicit LocalMachineRepository(LocalStorageService &store) : m_store(store) {}
    QCoro::Task<QList<Machine>> loadAll() override;
    QCoro::Task<> saveAll(QList<Machine> list) override;
    QCoro::Task<Machine> create(Machine machine) override;
    QCoro::Task<Machine> update(Machine machine) override;
    QCoro::Task<> delete_(QString id) override;

private:
    LocalStorageService &m_store;
};
