#pragma once

// Small edits of one JSON object's text, for fixtures that differ from a golden record in one key.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace JsonObjectText {

// The end of the JSON value that starts at i in compact text: past its closing quote or bracket, or
// at the comma or bracket after a number or literal.
inline std::size_t endOfValue(const std::string &text, std::size_t i)
{
    int depth = 0;
    for (bool quoted = false; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '\\')
            ++i;
        else if (c == '"' && (quoted = !quoted) == false && depth == 0)
            return i + 1;
        else if (!quoted && (c == '[' || c == '{'))
            ++depth;
        else if (!quoted && (c == ']' || c == '}'))
            depth -= 1;
        if (!quoted && depth <= 0 && (c == ',' || c == ']' || c == '}'))
            return depth < 0 || c == ',' ? i : i + 1;
    }
    return i;
}

// Where the value under a top-level key of the object starts and ends; nullopt when it is not there.
inline std::optional<std::pair<std::size_t, std::size_t>> valueSpan(const std::string &object, const std::string &key)
{
    const std::string quoted = "\"" + key + "\"";
    for (std::size_t at = 1; at < object.size() && object[at] == '"';) {
        const std::size_t keyEnd = endOfValue(object, at);
        const std::size_t end = endOfValue(object, keyEnd + 1);
        if (object.compare(at, keyEnd - at, quoted) == 0)
            return std::pair{keyEnd + 1, end};
        at = end + 1;
    }
    return std::nullopt;
}

// The text of the value under key.
inline std::string valueOf(const std::string &object, const std::string &key)
{
    const auto span = valueSpan(object, key);
    if (!span)
        throw std::logic_error("no key " + key);
    return object.substr(span->first, span->second - span->first);
}

// The object with key's value replaced by valueText, or added at the end when the key is not there.
inline std::string with(std::string object, const std::string &key, const std::string &valueText)
{
    if (const auto span = valueSpan(object, key))
        return object.replace(span->first, span->second - span->first, valueText);
    const std::size_t close = object.rfind('}');
    return object.insert(close, std::string(object[close - 1] == '{' ? "" : ",") + "\"" + key + "\":" + valueText);
}

// The object without key.
inline std::string without(std::string object, const std::string &key)
{
    const auto span = valueSpan(object, key);
    if (!span)
        return object;
    std::size_t start = span->first - key.size() - 3;
    std::size_t end = span->second;
    if (object[end] == ',')
        ++end;
    else if (object[start - 1] == ',')
        --start;
    return object.erase(start, end - start);
}

} // namespace JsonObjectText
