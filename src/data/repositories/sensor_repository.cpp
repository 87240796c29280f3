/*
 * Keeps the sensor list under one store key. Every load, save, add, change and removal is a read
 * of the whole list, an edit in memory and a write of the whole list back, all inside one store
 * transaction.
 */
#include "data/repositories/sensor_repository.h"

#include "data/repositories/record_list.h"

// Each operation is one store job: its read-modify-write cannot interleave with another's.
namespace {
const QString key = QStringLiteral("kv_sensors");
}

QCoro::Task<QList<Sensor>> LocalSensorRepository::loadAll()
{
    // An absent or empty stored text reads as an empty list.
    return m_store.transact<QList<Sensor>>([](StoreTransaction &tx) { return RecordList::read<Sensor>(tx, key); });
}

QCoro::Task<> LocalSensorRepository::saveAll(QList<Sensor> list)
{
    return m_store.transact<void>([list](StoreTransaction &tx) { RecordList::write(tx, key, list); });
}

QCoro::Task<Sensor> LocalSensorRepository::create(Sensor sensor)
{
    return m_store.transact<Sensor>([sensor](StoreTransaction &tx) {
        QList<Sensor> list = RecordList::read<Sensor>(tx, key);
        // Appends without looking at ids, so a sensor whose id is already stored ends up in the
        // list twice.
        list.append(sensor);
        RecordList::write(tx, key, list);
        return sensor;
    });
}

QCoro::Task<Sensor> LocalSensorRepository::update(Sensor sensor)
{
    return m_store.transact<Sensor>([sensor](StoreTransaction &tx) {
        QList<Sensor> list = RecordList::read<Sensor>(tx, key);
        // An unknown id changes nothing: the stored text is left exactly as it was.
        if (RecordList::replaceById(list, sensor))
            RecordList::write(tx, key, list);
        return sensor;
    });
}

QCoro::Task<> LocalSensorRepository::delete_(QString id)
{
    return m_store.transact<void>([id](StoreTransaction &tx) {
        QList<Sensor> list = RecordList::read<Sensor>(tx, key);
        // Removes every sensor with that id and writes only when at least one went, so an unknown
        // id leaves the stored text untouched.
        if (list.removeIf([&](const Sensor &m) { return m.id == id; }) > 0)
            RecordList::write(tx, key, list);
    });
}
