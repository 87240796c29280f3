/*
 * Builds record identifiers from a prefix, the current time in microseconds written in base 36,
 * and six hex digits drawn from libsodium, which is initialised once before the first draw.
 */
#include "core/utils/id_generator.h"

#include <chrono>
#include <mutex>
#include <sodium.h>
#include <stdexcept>

namespace IdGenerator {

namespace {

void ensureSodium()
{
    static std::once_flag once;
    // call_once runs sodium_init once across all threads; if the lambda throws, the flag stays
    // unset and the next call tries again.
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium could not be initialised");
    });
}

} // namespace

QString next(const QString &prefix)
{
    ensureSodium();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // Uniform in [0, 0xFFFFFE]: the upper bound itself is never drawn.
    const quint32 random = randombytes_uniform(0xFFFFFF);
    // The random part is always padded with zeros to six hex digits, so identifiers of one moment
    // have the same length.
    return prefix + QLatin1Char('_') + QString::number(qint64(micros), 36)
        + QStringLiteral("%1").arg(random, 6, 16, QLatin1Char('0'));
}

} // namespace IdGenerator
