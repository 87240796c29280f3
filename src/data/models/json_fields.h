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

} // namespace JsonFields
