#pragma once

#include "data/models/json_text_writer.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Text that is not JSON.
class JsonSyntaxError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// JSON of another shape than the one read: not an array where a list is read.
class JsonShapeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A JSON text parsed once and kept with its text: an answer of the remote API.
class JsonValue
{
public:
    // Text that is not JSON (a NUL byte anywhere in it included) fails with JsonSyntaxError.
    explicit JsonValue(const QByteArray &text);

    QByteArray text() const;
    // The text under key when this is an object that holds a text there.
    std::optional<QString> textAt(std::string_view key) const;

    struct Tree;
    const Tree &tree() const { return *m_tree; }

private:
    std::shared_ptr<const Tree> m_tree;
};

// The JSON forms of the records, from their field lists (record_form.h): rapidjson writes them,
// simdjson reads them. The stored text of a record list is a compact JSON array of the records'
// objects. T is a record with a RecordForm whose .cpp instantiates RecordCodec<T>.
template <typename T> struct RecordCodec
{
    static void encode(JsonTextWriter &out, const QList<T> &list);
    static void encode(JsonTextWriter &out, const T &record);
    static std::size_t sizeHint(const QList<T> &list);
    static QList<T> decode(const QByteArray &text, const QString &key);
    static QList<T> decodeWhole(const QByteArray &text, const QString &key);
    static QList<T> decode(const JsonValue &value);
    static T decodeOne(const JsonValue &value);
};

namespace RecordText {

// Appends the array of the records to out. Throws FormatException (naming the key) for a real that
// has no JSON form.
template <typename T> void encode(JsonTextWriter &out, const QList<T> &list) { RecordCodec<T>::encode(out, list); }

// The text of one record's object.
template <typename T> std::string encodeOne(const T &record)
{
    JsonTextWriter out;
    RecordCodec<T>::encode(out, record);
    return std::string(out.text());
}

// A first guess at the size of the text, so that the buffer rarely grows.
template <typename T> std::size_t sizeHint(const QList<T> &list) { return RecordCodec<T>::sizeHint(list); }

// The records of a stored text (not empty). key names the stored value in the error for text that
// is not UTF-8. Text that is not JSON fails with JsonSyntaxError, JSON that is not an array with
// JsonShapeError, a record that cannot be read with a FormatException whose message names the key
// and, where it helps, the value. Spare capacity of at least textPadding bytes after the text saves
// copying its last record (and, for text that is not a plain list of readable records, the whole
// text).
template <typename T> QList<T> decode(const QByteArray &text, const QString &key)
{
    return RecordCodec<T>::decode(text, key);
}

// What decode gives, from the text parsed whole rather than element by element: slower, the
// reference the element path is checked against.
template <typename T> QList<T> decodeWhole(const QByteArray &text, const QString &key)
{
    return RecordCodec<T>::decodeWhole(text, key);
}

// The records of a parsed array, refused as above.
template <typename T> QList<T> decode(const JsonValue &value) { return RecordCodec<T>::decode(value); }

// One record from a parsed object; anything else fails with a FormatException.
template <typename T> T decodeOne(const JsonValue &value) { return RecordCodec<T>::decodeOne(value); }

extern const std::size_t textPadding;

} // namespace RecordText
