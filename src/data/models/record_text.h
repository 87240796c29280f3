#pragma once

#include "data/models/json_text_writer.h"
#include <QByteArray>
#include <QList>
#include <QString>

// The stored text of a record list (a compact JSON array of the records' objects), written and read
// without a JSON tree: rapidjson writes it, simdjson reads it. The text is byte for byte what the
// records' toJson trees dump to, and reading refuses exactly what fromJson refuses, with the same
// messages. T is Machine, Sensor, MachineAlert or AppUser.
namespace RecordText {

// Appends the array of the records to out. Throws FormatException (naming the key) for a real that
// has no JSON form.
template <typename T> void encode(JsonTextWriter &out, const QList<T> &list);

// A first guess at the size of the text, so that the buffer rarely grows.
template <typename T> std::size_t sizeHint(const QList<T> &list);

// The records of a stored text (not empty). key names the stored value in the error for text that
// is not UTF-8. Text that is not JSON fails with a Json::parse_error, JSON that is not an array with
// a Json::type_error, a record that cannot be read with a FormatException. Spare capacity of at
// least textPadding bytes after the text saves copying its last record (and, for text that is not
// a plain list of readable records, the whole text).
template <typename T> QList<T> decode(const QByteArray &text, const QString &key);

extern const std::size_t textPadding;

} // namespace RecordText
