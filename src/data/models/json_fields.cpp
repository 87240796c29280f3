/*
 * Builds the FormatException messages for stored values, and refuses text that nests too deep
 * before it is decoded.
 */
#include "data/models/json_fields.h"

namespace JsonFields {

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

bool nestsTooDeep(std::string_view text)
{
    int depth = 0;
    bool deep = false;
    // Brackets inside strings are skipped; returning text.size() ends the scan at the first level
    // past maxNesting, e.g. the 65th open bracket.
    scanOutsideStrings(text, [&](std::size_t i) {
        const char c = text[i];
        if (c == '[' || c == '{') {
            if (++depth > maxNesting) {
                deep = true;
                return text.size();
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
        return i;
    });
    return deep;
}

} // namespace JsonFields
