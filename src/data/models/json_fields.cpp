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

} // namespace JsonFields
