#pragma once

#include "data/models/alert.h"
#include "data/repositories/local_record_repository.h"

class ApiClient;

// Alerts are raised and dropped as a whole list; one at a time they are only resolved or reopened.
class AlertRepository : public ListRepository<MachineAlert>
{
public:
    virtual QCoro::Task<MachineAlert> resolve(QString id) = 0;
    virtual QCoro::Task<MachineAlert> reopen(QString id) = 0;
};

template <> struct StoredListKey<MachineAlert>
{
    static QString key() { return QStringLiteral("kv_alerts"); }
};

class LocalAlertRepository : public LocalListRepository<MachineAlert, AlertRepository>
{
public:
    using LocalListRepository::LocalListRepository;
    QCoro::Task<MachineAlert> resolve(QString id) override;
    QCoro::Task<MachineAlert> reopen(QString id) override;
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
