/*
 * Decodes a stored photo as strict standard Base64, giving no value for any text that does not
 * decode cleanly.
 */
#include "core/theme/photo_data.h"

std::optional<QByteArray> decodePhotoBase64(const QString &text)
{
    if (text.isEmpty() || text.size() % 4 != 0)
        return std::nullopt;
    const QByteArray raw = text.toLatin1();
    // toLatin1 would change characters outside Latin-1, so text that does not survive the round
    // trip is refused.
    if (QString::fromLatin1(raw) != text)
        return std::nullopt;
    auto result = QByteArray::fromBase64Encoding(raw, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}
