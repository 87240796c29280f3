#pragma once

#include "data/models/record_text.h"
#include "data/services/local_storage_service.h"
#include <QList>
#include <QString>

// Decoding and encoding of one stored record list, straight between the stored text and the
// records; both run inside a store job.
namespace RecordList {

template <typename T> QList<T> read(StoreTransaction &tx, const QString &key)
{
    // Read in place from the store's own buffer: the text is 30 MB at plant scale, and copying it
    // cost about as much as reading it.
    QList<T> list;
    const std::function<void(std::string_view)> decode = [&](std::string_view text) {
        if (!text.empty())
            list = RecordText::decode<T>(QByteArray::fromRawData(text.data(), qsizetype(text.size())), key);
    };
    tx.readUtf8(key, decode);
    return list;
}

template <typename T> void write(StoreTransaction &tx, const QString &key, const QList<T> &list)
{
    JsonTextWriter text(RecordText::sizeHint(list));
    RecordText::encode(text, list);
    tx.setUtf8(key, text.text());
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
