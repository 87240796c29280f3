#pragma once

#include "data/models/date_time.h"
#include "data/models/enums.h"
#include "data/models/format_exception.h"
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using Json = nlohmann::ordered_json;

// Reading and writing the fields of the stored record forms. Every failure is a FormatException
// whose message names the key and, where it helps, the value found.
namespace JsonFields {

const Json &requireObject(const Json &json, const char *record);

QString requiredString(const Json &obj, const char *key);
QString optionalString(const Json &obj, const char *key);              // "" when missing or null
std::optional<QString> nullableString(const Json &obj, const char *key);
double requiredNumber(const Json &obj, const char *key);
std::optional<int> optionalInt(const Json &obj, const char *key);     // none when missing or null
bool optionalBool(const Json &obj, const char *key);                  // false when missing or null
DateTime requiredDate(const Json &obj, const char *key);
std::optional<DateTime> optionalDate(const Json &obj, const char *key);

[[noreturn]] void fail(const char *key, const std::string &what);
// The stored value under key is not UTF-8 text.
[[noreturn]] void failNotUtf8(const QString &key);
// The text nests deeper than maxNesting.
[[noreturn]] void failTooDeep();

// Nesting far beyond any record: deeper text is refused before it is decoded, since copying
// such a tree recurses once per level and would overflow the stack.
constexpr int maxNesting = 64;
// Decodes JSON text whose arrays and objects nest at most maxNesting deep; deeper text fails
// with a FormatException, malformed text with the decoder's own error.
Json parseBounded(const char *first, const char *last);

template <typename E> E requiredEnum(const Json &obj, const char *key)
{
    const QString name = requiredString(obj, key);
    const QByteArray utf8 = name.toUtf8();
    if (auto value = enumFromName<E>(std::string_view(utf8.constData(), std::size_t(utf8.size()))))
        return *value;
    fail(key, "valor desconhecido \"" + utf8.toStdString() + "\"");
}

// Writing side: texts as UTF-8, absent values as null, reals always as JSON floats.
inline std::string str(const QString &s) { return s.toStdString(); }
template <typename E> std::string name(E value) { return std::string(enumName(value)); }
inline Json date(const std::optional<DateTime> &dt) { return dt ? Json(dt->toIso8601().toStdString()) : Json(nullptr); }
// A NaN or an infinity has no JSON form (it would be written as null and make the whole list
// unreadable): refused, naming the key, so the write fails and nothing is stored.
Json real(double v, const char *key);

} // namespace JsonFields
