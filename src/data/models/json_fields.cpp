#include "data/models/json_fields.h"

#include <cmath>
#include <limits>

namespace JsonFields {

namespace {

std::string typeName(const Json &v)
{
    if (v.is_number_float())
        return "número real " + v.dump();
    if (v.is_number())
        return "número " + v.dump();
    if (v.is_string())
        return "texto " + v.dump();
    if (v.is_boolean())
        return std::string("booleano ") + (v.get<bool>() ? "true" : "false");
    if (v.is_null())
        return "null";
    if (v.is_array())
        return "lista";
    return "objeto";
}

const Json *find(const Json &obj, const char *key)
{
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

const Json &present(const Json &obj, const char *key)
{
    const Json *v = find(obj, key);
    if (!v)
        fail(key, "chave obrigatória ausente");
    return *v;
}

} // namespace

void fail(const char *key, const std::string &what)
{
    throw FormatException(std::string("Campo \"") + key + "\": " + what + ".");
}

void failNotUtf8(const QString &key)
{
    throw FormatException("O valor salvo em \"" + key.toStdString() + "\" não é texto UTF-8 válido.");
}

void failTooDeep()
{
    throw FormatException("Texto JSON aninhado além de " + std::to_string(maxNesting) + " níveis.");
}

Json parseBounded(const char *first, const char *last)
{
    int depth = 0;
    bool inString = false;
    for (const char *p = first; p != last; ++p) {
        const char c = *p;
        if (inString) {
            if (c == '\\' && p + 1 != last)
                ++p;   // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxNesting)
                failTooDeep();
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return Json::parse(first, last);
}

const Json &requireObject(const Json &json, const char *record)
{
    if (!json.is_object())
        throw FormatException(std::string(record) + ": esperado um objeto JSON, encontrado " + typeName(json) + ".");
    return json;
}

QString requiredString(const Json &obj, const char *key)
{
    const Json &v = present(obj, key);
    if (!v.is_string())
        fail(key, "esperado texto, encontrado " + typeName(v));
    return QString::fromStdString(v.get_ref<const std::string &>());
}

std::optional<QString> nullableString(const Json &obj, const char *key)
{
    const Json *v = find(obj, key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_string())
        fail(key, "esperado texto, encontrado " + typeName(*v));
    return QString::fromStdString(v->get_ref<const std::string &>());
}

QString optionalString(const Json &obj, const char *key)
{
    return nullableString(obj, key).value_or(QString());
}

double requiredNumber(const Json &obj, const char *key)
{
    const Json &v = present(obj, key);
    if (!v.is_number())
        fail(key, "esperado número, encontrado " + typeName(v));
    const double value = v.get<double>();
    // A literal too large for a double (1e400) decodes as an infinity, which could never be written back.
    if (!std::isfinite(value))
        fail(key, "número fora do intervalo: " + v.dump());
    return value;
}

Json real(double v, const char *key)
{
    if (!std::isfinite(v))
        fail(key, "número não finito (" + std::string(std::isnan(v) ? "NaN" : "infinito") + ") não pode ser gravado");
    return Json(v);
}

std::optional<int> optionalInt(const Json &obj, const char *key)
{
    const Json *v = find(obj, key);
    if (!v || v->is_null())
        return std::nullopt;
    // A float-typed number (5.5, and also 5.0) is refused: these fields are whole counts.
    if (!v->is_number_integer())
        fail(key, "esperado número inteiro, encontrado " + typeName(*v));
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<int>::max()))
            fail(key, "número inteiro fora do intervalo: " + v->dump());
        return int(u);
    }
    const auto i = v->get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        fail(key, "número inteiro fora do intervalo: " + v->dump());
    return int(i);
}

bool optionalBool(const Json &obj, const char *key)
{
    const Json *v = find(obj, key);
    if (!v || v->is_null())
        return false;
    if (!v->is_boolean())
        fail(key, "esperado booleano, encontrado " + typeName(*v));
    return v->get<bool>();
}

DateTime requiredDate(const Json &obj, const char *key)
{
    const QString text = requiredString(obj, key);
    try {
        return DateTime::parse(text);
    } catch (const FormatException &) {
        fail(key, "data inválida \"" + text.toStdString() + "\"");
    }
}

std::optional<DateTime> optionalDate(const Json &obj, const char *key)
{
    const auto text = nullableString(obj, key);
    if (!text)
        return std::nullopt;
    try {
        return DateTime::parse(*text);
    } catch (const FormatException &) {
        fail(key, "data inválida \"" + text->toStdString() + "\"");
    }
}

} // namespace JsonFields
