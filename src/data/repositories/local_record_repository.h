/*
 * Provides generic store-backed repositories. LocalListRepository loads and saves a whole list of
 * T under the key from StoredListKey<T>. LocalRecordRepository adds create, update and remove,
 * each one read-modify-write inside a single store transaction. T needs an id field comparable
 * with ==.
 */
#pragma once

#include "data/repositories/record_list.h"
#include "data/repositories/record_repository.h"
#include "data/services/local_storage_service.h"

// Keeps the list of T under its store key (StoredListKey<T>). Each operation is one store job: its
// read-modify-write cannot interleave with another's.
template <typename T, typename Interface = ListRepository<T>> class LocalListRepository : public Interface
{
public:
    explicit LocalListRepository(LocalStorageService &store) : m_store(store) {}

    // A T without a StoredListKey specialisation fails to compile once this is used.
    static QString key() { return StoredListKey<T>::key(); }

    QCoro::Task<QList<T>> loadAll() override
    {
        return m_store.template transact<QList<T>>([](StoreTransaction &tx) { return RecordList::read<T>(tx, key()); });
    }

    QCoro::Task<> saveAll(QList<T> list) override
    {
        // Replaces the whole stored list, so records absent from list are gone.
        return m_store.template transact<void>([list](StoreTransaction &tx) { RecordList::write(tx, key(), list); });
    }

protected:
    LocalStorageService &m_store;
};

template <typename T> class LocalRecordRepository : public LocalListRepository<T, RecordRepository<T>>
{
public:
    using LocalListRepository<T, RecordRepository<T>>::LocalListRepository;
    using LocalListRepository<T, RecordRepository<T>>::key;

    QCoro::Task<T> create(T record) override
    {
        // this-> is required because m_store belongs to a base that depends on T, so plain lookup
        // would not find it.
        return this->m_store.template transact<T>([record](StoreTransaction &tx) {
            QList<T> list = RecordList::read<T>(tx, key());
            // Ids are not checked, so creating a record whose id is already stored leaves two
            // entries with that id.
            list.append(record);
            RecordList::write(tx, key(), list);
            return record;
        });
    }

    QCoro::Task<T> update(T record) override
    {
        return this->m_store.template transact<T>([record](StoreTransaction &tx) {
            QList<T> list = RecordList::read<T>(tx, key());
            // An unknown id changes nothing: the stored text is left exactly as it was.
            if (RecordList::replaceById(list, record))
                RecordList::write(tx, key(), list);
            // The argument is returned even when nothing matched, so the result cannot tell an
            // update from a no-op.
            return record;
        });
    }

    QCoro::Task<> remove(QString id) override
    {
        return this->m_store.template transact<void>([id](StoreTransaction &tx) {
            QList<T> list = RecordList::read<T>(tx, key());
            // removeIf drops every record with the id, and the list is written only when at least
            // one was removed.
            if (list.removeIf([&](const T &item) { return item.id == id; }) > 0)
                RecordList::write(tx, key(), list);
        });
    }
};
