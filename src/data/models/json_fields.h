#pragma once

#include "data/models/format_exception.h"
#include <QString>
#include <string>
#include <string_view>

// The failures of reading a stored value: each is a FormatException whose message names the key
// and, where it helps, the value found.
namespace JsonFields {

[[noreturn]] void fail(const char *key, const std::string &what);
// The stored value under key is not UTF-8 text.
[[noreturn]] void failNotUtf8(const QString &key);
// The text nests deeper than maxNesting.
[[noreturn]] void failTooDeep();

// Nesting far beyond any record: deeper text is refused before it is decoded.
constexpr int maxNesting = 64;
// The JSON text's arrays and objects nest deeper than maxNesting (strings skipped).
bool nestsTooDeep(std::string_view text);

// Hands `visit` the index of every byte of the JSON text outside its strings; `visit` returns the
// index it has read up to (its argument when it took one byte), text.size() to stop.
template <typename Visit> void scanOutsideStrings(std::string_view text, Visit visit)
{
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else {
            i = visit(i);
        }
    }
}

} // namespace JsonFields
