#pragma once

// The codec of a record, derived from its RecordForm: included only by the .cpp that instantiates
// it for its record (`template struct RecordCodec<Machine>;`), so simdjson stays out of the headers.
#include "data/models/date_text.h"
#include "data/models/enums.h"
#include "data/models/format_exception.h"
#include "data/models/reading_history.h"
#include "data/models/record_form.h"
#include "data/models/record_text.h"
#include "data/models/sensor_reading.h"

#include <array>
#include <cstring>
#include <exception>
#include <optional>
#include <simdjson.h>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

struct JsonValue::Tree
{
    QByteArray text;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
};

namespace RecordText::detail {

using Element = simdjson::dom::element;
using Type = simdjson::dom::element_type;
using RecordFields::Rule;

// Reading one value of each JSON form, with the messages every refusal carries (record_text.cpp).
[[noreturn]] void failNotObject(const char *record, Element json);
[[noreturn]] void failMissing(const char *key);
[[noreturn]] void failUnknownName(const char *key, std::string_view name);
QString qstring(std::string_view utf8);
QString readText(Element v, const char *key);
std::string_view readName(Element v, const char *key);
double readReal(Element v, const char *key);
int readInteger(Element v, const char *key);
bool readBoolean(Element v, const char *key);
DateTime readDate(Element v, const char *key, DateTextCache &dates);
simdjson::dom::array readList(Element v, const char *key);

template <typename M> struct IsOptional : std::false_type {};
template <typename M> struct IsOptional<std::optional<M>> : std::true_type {};

template <typename R> R readRecord(Element json, DateTextCache &dates);

template <typename M> M valueOf(Element v, const char *key, DateTextCache &dates)
{
    if constexpr (IsOptional<M>::value) {
        if (v.type() == Type::NULL_VALUE)
            return std::nullopt;
        return valueOf<typename M::value_type>(v, key, dates);
    } else if constexpr (std::is_same_v<M, QString>) {
        return readText(v, key);
    } else if constexpr (std::is_enum_v<M>) {
        const std::string_view name = readName(v, key);
        if (const std::optional<M> value = enumFromName<M>(name))
            return *value;
        failUnknownName(key, name);
    } else if constexpr (std::is_same_v<M, DateTime>) {
        return readDate(v, key, dates);
    } else if constexpr (std::is_same_v<M, double>) {
        return readReal(v, key);
    } else if constexpr (std::is_same_v<M, int>) {
        return readInteger(v, key);
    } else if constexpr (std::is_same_v<M, bool>) {
        return readBoolean(v, key);
    } else {
        static_assert(std::is_same_v<M, ReadingHistory>, "a member type with no JSON form");
        const simdjson::dom::array readings = readList(v, key);
        ReadingHistory history;
        history.reserve(qsizetype(readings.size()));
        for (const Element reading : readings)
            history.append(readRecord<SensorReading>(reading, dates));
        return history;
    }
}

// The record of a JSON object: its keys found in one pass (a key given twice counts with its last
// value), then read in the order of the declaration, so the first bad field is the one reported.
template <typename R> R readRecord(Element json, DateTextCache &dates)
{
    static constexpr auto keys = RecordFields::keysOf<R>();
    if (json.type() != Type::OBJECT)
        failNotObject(RecordForm<R>::name, json);
    std::array<Element, keys.size()> value{};
    std::array<bool, keys.size()> present{};
    const simdjson::dom::object object = json.get_object().value_unsafe();
    for (const auto field : object) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (field.key == keys[i]) {
                value[i] = field.value;
                present[i] = true;
                break;
            }
        }
    }
    R record;
    RecordFields::forEachField<R>([&](const auto &field, auto i) {
        const char *key = field.key.data();
        if (field.rule == Rule::defaulted && (!present[i] || value[i].type() == Type::NULL_VALUE))
            return;   // the default-built record's value
        if (!present[i])
            failMissing(key);
        record.*field.member = valueOf<typename std::remove_cvref_t<decltype(field)>::Member>(value[i], key, dates);
    });
    return record;
}

template <typename R> QList<R> recordsOf(simdjson::dom::array items)
{
    DateTextCache dates;
    QList<R> list;
    list.reserve(qsizetype(items.size()));
    for (const Element item : items)
        list.append(readRecord<R>(item, dates));
    return list;
}

// ---------------------------------------------------------------------------------------------
// Writing: the keys in the declaration's order.

void writeReadings(JsonTextWriter &w, const ReadingHistory &history);

template <typename M> void writeValue(JsonTextWriter &w, const M &value, const char *key)
{
    if constexpr (IsOptional<M>::value) {
        if (value)
            writeValue(w, *value, key);
        else
            w.null();
    } else if constexpr (std::is_same_v<M, QString>) {
        w.string(value);
    } else if constexpr (std::is_enum_v<M>) {
        w.plain(enumName(value));
    } else if constexpr (std::is_same_v<M, DateTime>) {
        w.date(value);
    } else if constexpr (std::is_same_v<M, double>) {
        w.real(value, key);
    } else if constexpr (std::is_same_v<M, int>) {
        w.integer(value);
    } else if constexpr (std::is_same_v<M, bool>) {
        w.boolean(value);
    } else {
        static_assert(std::is_same_v<M, ReadingHistory>, "a member type with no JSON form");
        writeReadings(w, value);
    }
}

template <typename R> void writeRecord(JsonTextWriter &w, const R &record)
{
    w.startObject();
    RecordFields::forEachField<R>([&](const auto &field, auto) {
        w.key(field.key);
        writeValue(w, record.*field.member, field.key.data());
    });
    w.endObject();
}

// ---------------------------------------------------------------------------------------------
// The text as a whole (record_text.cpp): the refusals in the order the stored texts always had
// them (not UTF-8, too deep, not JSON, not an array), then the records.

std::string_view withoutBom(std::string_view text);
bool hasPadding(const QByteArray &bytes);
// The root array of the whole text, parsed by parser; throws the refusal of text that is not one.
simdjson::dom::array parseWhole(simdjson::dom::parser &parser, const QByteArray &bytes, const QString &key);
simdjson::dom::array arrayOf(Element root);

// Where each element of a text that is a JSON array begins and ends; nullopt when the text does not
// look like one (the whole-text parse then gives the refusal).
using Cuts = std::vector<std::pair<std::size_t, std::size_t>>;
std::optional<Cuts> cutElements(std::string_view text);
// One small parser, reused for every element, whose buffers stay in cache.
void prepareElementParser(simdjson::dom::parser &parser);
// Below this a second thread costs more than it saves.
constexpr std::size_t textWorthTwoThreads = std::size_t(2) << 20;
// The first cut of the second half.
std::size_t middleOf(const Cuts &cuts);

// The records of the elements cuts[from, to), each parsed alone; nullopt when one does not parse
// or read (a later element may hold an error that comes first, which the whole text then reports).
template <typename R>
std::optional<QList<R>> decodeElements(std::string_view text, bool padded, const Cuts &cuts, std::size_t from,
                                       std::size_t to)
{
    simdjson::dom::parser parser;
    prepareElementParser(parser);
    DateTextCache dates;
    QList<R> list;
    list.reserve(qsizetype(to - from));
    for (std::size_t i = from; i < to; ++i) {
        const auto [start, end] = cuts[i];
        // The parser may read some bytes past the element: the rest of the text, or its padding.
        const bool copy = !padded && end + simdjson::SIMDJSON_PADDING > text.size();
        Element value;
        if (parser.parse(text.data() + start, end - start, copy).get(value))
            return std::nullopt;
        try {
            list.append(readRecord<R>(value, dates));
        } catch (const FormatException &) {
            return std::nullopt;
        }
    }
    return list;
}

template <typename R> std::optional<QList<R>> decodeByElement(std::string_view text, bool padded)
{
    const std::optional<Cuts> cuts = cutElements(text);
    if (!cuts)
        return std::nullopt;
    if (text.size() < textWorthTwoThreads || cuts->size() < 2)
        return decodeElements<R>(text, padded, *cuts, 0, cuts->size());
    // A large list (the sensors at plant scale, loaded while the window waits for them) is read in
    // two halves at once: the records are independent, and the halves join in order.
    const std::size_t middle = middleOf(*cuts);
    std::optional<QList<R>> first;
    std::optional<QList<R>> second;
    std::exception_ptr secondFailed;
    {
        const std::jthread worker([&] {
            try {
                second = decodeElements<R>(text, padded, *cuts, middle, cuts->size());
            } catch (...) {
                secondFailed = std::current_exception();
            }
        });
        first = decodeElements<R>(text, padded, *cuts, 0, middle);   // the worker joins here, also on a throw
    }
    if (secondFailed)
        std::rethrow_exception(secondFailed);
    if (!first || !second)
        return std::nullopt;
    first->append(std::move(*second));
    return first;
}

std::size_t recordSizeHint(const ReadingHistory &history);

} // namespace RecordText::detail

template <typename T> void RecordCodec<T>::encode(JsonTextWriter &out, const QList<T> &list)
{
    out.startArray();
    for (const T &record : list)
        RecordText::detail::writeRecord(out, record);
    out.endArray();
}

template <typename T> void RecordCodec<T>::encode(JsonTextWriter &out, const T &record)
{
    RecordText::detail::writeRecord(out, record);
}

template <typename T> std::size_t RecordCodec<T>::sizeHint(const QList<T> &list)
{
    std::size_t size = 2;
    for (const T &record : list) {
        size += 400;
        RecordFields::forEachField<T>([&](const auto &field, auto) {
            if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(field)>::Member, ReadingHistory>)
                size += RecordText::detail::recordSizeHint(record.*field.member);
        });
    }
    return size;
}

template <typename T> QList<T> RecordCodec<T>::decode(const QByteArray &bytes, const QString &key)
{
    using namespace RecordText::detail;
    const std::string_view text = withoutBom(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (std::optional<QList<T>> list = decodeByElement<T>(text, hasPadding(bytes)))
        return std::move(*list);
    // The path of every text the element-by-element reading does not take to its end.
    return decodeWhole(bytes, key);
}

template <typename T> QList<T> RecordCodec<T>::decodeWhole(const QByteArray &bytes, const QString &key)
{
    simdjson::dom::parser parser;
    return RecordText::detail::recordsOf<T>(RecordText::detail::parseWhole(parser, bytes, key));
}

template <typename T> QList<T> RecordCodec<T>::decode(const JsonValue &value)
{
    return RecordText::detail::recordsOf<T>(RecordText::detail::arrayOf(value.tree().root));
}

template <typename T> T RecordCodec<T>::decodeOne(const JsonValue &value)
{
    DateTextCache dates;
    return RecordText::detail::readRecord<T>(value.tree().root, dates);
}
