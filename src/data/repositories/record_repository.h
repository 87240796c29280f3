#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// A stored list of records, read and written whole.
template <typename T> class ListRepository
{
public:
    virtual ~ListRepository() = default;
    virtual QCoro::Task<QList<T>> loadAll() = 0;
    virtual QCoro::Task<> saveAll(QList<T> list) = 0;
};

// A stored list whose records are added, changed and removed one at a time, by id.
template <typename T> class RecordRepository : public ListRepository<T>
{
public:
    virtual QCoro::Task<T> create(T record) = 0;
    virtual QCoro::Task<T> update(T record) = 0;
    virtual QCoro::Task<> remove(QString id) = 0;
};

// The store key of a record type's list: each record type that is kept in the store names its own
// by specialising this with a static key().
template <typename T> struct StoredListKey;
