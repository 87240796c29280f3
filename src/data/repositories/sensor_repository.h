#pragma once

#include "data/models/sensor.h"
#include <QCoro/QCoroTask>
#include <QList>

class LocalStorageService;

class SensorRepository
{
public:
    virtual ~SensorRepository() = default;
    virtual QCoro::Task<QList<Sensor>> loadAll() = 0;
    virtual QCoro::Task<> saveAll(QList<Sensor> list) = 0;
    virtual QCoro::Task<Sensor> create(Sensor sensor) = 0;
    virtual QCoro::Task<Sensor> update(Sensor sensor) = 0;
    virtual QCoro::Task<> delete_(QString id) = 0;
};

// Keeps the list under kv_sensors; each operation's read-modify-write is one store job.
class LocalSensorRepository : public SensorRepository
{
public:
    explicit LocalSensorRepository(LocalStorageService &store) : m_store(store) {}
    QCoro::Task<QList<Sensor>> loadAll() override;
    QCoro::Task<> saveAll(QList<Sensor> list) override;
    QCoro::Task<Sensor> create(Sensor sensor) override;
    QCoro::Task<Sensor> update(Sensor sensor) override;
    QCoro::Task<> delete_(QString id) override;

private:
    LocalStorageService &m_store;
};
