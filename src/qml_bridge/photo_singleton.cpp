/*
 * Lets QML check a stored photo's Base64 text through decodePhotoBase64 and turn it into a data
 * URL.
 */
#include "qml_bridge/photo_singleton.h"

#include "core/theme/photo_data.h"

PhotoBridge::PhotoBridge(QObject *parent) : QObject(parent) {}

bool PhotoBridge::isValid(const QString &base64) const { return decodePhotoBase64(base64).has_value(); }

QString PhotoBridge::dataUrl(const QString &base64) const
{
    const auto bytes = decodePhotoBase64(base64);
    if (!bytes)
        return {};
    // The URL re-encodes the decoded bytes.
    return QStringLiteral("data:image;base64,") + QString::fromLatin1(bytes->toBase64());
}
