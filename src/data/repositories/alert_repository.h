#pragma once

#include "data/models/alert.h"
#include <QCoro/QCoroTask>
#include <QList>

class LocalStorageService;
class ApiClient;

class AlertRepository
{
public:
    virtual ~AlertRepository() = default;
    virtual QCoro::Task<QList<MachineAlert>> loadAll() = 0;
    virtual QCoro::Task<> saveAll(QList<MachineAlert> list) = 0;
    virtual QCoro::Task<MachineAlert> resolve(QString id) = 0;
    virtual QCoro::Task<MachineAlert> reopen(QString id) = 0;
};

// Keeps the list under kv_alerts; each operation's read-modify-write is one store job.
class LocalAlertRepository : public AlertRepository
{
public:
    explicit LocalAlertRepository(LocalStorageService &store) : m_store(store) {}
    QCoro::Task<QList<MachineAlert>> loadAll() override;
    QCoro::Task<> saveAll(QList<MachineAlert> list) override;
    QCoro::Task<MachineAlert> resolve(QString id) override;
    QCoro::Task<MachineAlert> reopen(QString id) override;

private:
    LocalStorageService &m_store;
};

// Alerts kept on the remote plant server (chosen by the useRemoteApi build setting).
class ApiAlertRepository : public AlertRepository
{
public:
    explicit ApiAlertRepository(ApiClient &client) : m_client(client) {}
    QCoro::Task<QList<MachineAlert>> loadAll() override;
    QCoro::Task<> saveAll(QList<MachineAlert> list) override;
    QCoro::Task<MachineAlert> resolve(QString id) override;
    QCoro::Task<MachineAlert> reopen(QString id) override;

private:
    ApiClient &m_client;
};
