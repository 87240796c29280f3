#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A stored profile photo is standard Base64 text; anything else (bad characters, bad padding,
// URL-safe alphabet, blanks) is not a photo and the avatar falls back to initials.
std::optional<QByteArray> decodePhotoBase64(const QString &text);
