#pragma once

// Small edits of one JSON object's text, for fixtures that differ from a golden record in one key.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace JsonObjectText {

// Where the value under a top-level key starts and ends; nullopt when the key is not there.
inline std::optional<std::pair<std::size_t, std::size_t>> valueSpan(const std::string &object, const std::string &key)
{
    const std::string quoted = "\"" + key + "\":";
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < object.size(); ++i) {
        const char c = object[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"' && depth == 1 && object.compare(i, quoted.size(), quoted) == 0) {
            const std::size_t start = i + quoted.size();
            std::size_t end = start;
            int inner = 0;
            bool quotedValue = false;
            for (; end < object.size(); ++end) {
                const char v = object[end];
                if (quotedValue) {
                    if (v == '\\')
                        ++end;
                    else if (v == '"')
                        quotedValue = false;
                } else if (v == '"') {
                    quotedValue = true;
                } else if (v == '[' || v == '{') {
                    ++inner;
                } else if ((v == ']' || v == '}') && inner-- == 0) {
                    break;
                } else if (v == ',' && inner == 0) {
                    break;
                }
            }
            return std::pair{start, end};
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']')
            --depth;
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
