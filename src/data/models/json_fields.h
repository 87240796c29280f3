#pragma once

#include "data/models/format_exception.h"
#include <QString>
#include <nlohmann/json.hpp>
#include <string>

using Json = nlohmann::ordered_json;

// The failures of reading a stored value: each is a FormatException whose message names the key
// and, where it helps, the value found.
namespace JsonFields {

[[noreturn]] void fail(const char *key, const std::string &what);
// The stored value under key is not UTF-8 text.
[[noreturn]] void failNotUtf8(const QString &key);
// The text nests deeper than maxNesting.
[[noreturn]] void failTooDeep();

// Nesting far beyond any record: deeper text is refused before it is decoded, since copying
// such a tree recurses once per level and would overflow the stack.
constexpr int maxNesting = 64;
// Decodes JSON text whose arrays and objects nest at most maxNesting deep into a tree, for the
// store's lists of values that are not records; deeper text fails with a FormatException,
// malformed text with the decoder's own error.
Json parseBounded(const char *first, const char *last);

} // namespace JsonFields
