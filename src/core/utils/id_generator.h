#pragma once

#include <QString>

// Identifiers of new records: prefix, "_", microseconds since the epoch in base 36 and six
// hex digits from a cryptographically secure source, e.g. "sen_lq3k9x2a1b04f2ac".
namespace IdGenerator {
QString next(const QString &prefix);
}
