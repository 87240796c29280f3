#pragma once

#include "data/services/local_storage_service.h"
#include <QList>
#include <QString>
#include <vector>

// Decoding and encoding of one stored record list; both run inside a store job.
namespace RecordList {

template <typename T> QList<T> read(StoreTransaction &tx, const QString &key)
{
    const std::vector<Json> items = tx.readList(key);
    QList<T> list;
    list.reserve(qsizetype(items.size()));
    for (const Json &item : items)
        list.append(T::fromJson(item));
    return list;
}

template <typename T> void write(StoreTransaction &tx, const QString &key, const QList<T> &list)
{
    std::vector<Json> items;
    items.reserve(std::size_t(list.size()));
    for (const T &record : list)
        items.push_back(record.toJson());
    tx.writeList(key, items);
}

// Every record with the given one's id replaced by it; false when none matched.
template <typename T> bool replaceById(QList<T> &list, const T &record)
{
    bool found = false;
    for (T &item : list) {
        if (item.id == record.id) {
            item = record;
            found = true;
        }
    }
    return found;
}

} // namespace RecordList
