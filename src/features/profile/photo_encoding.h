#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <optional>

// A profile photo as it is stored: the picture scaled down to fit 512 x 512, as JPEG of quality 82,
// in standard Base64. Decoding, scaling and encoding are slow for camera-sized pictures, so the
// Task forms do them on a worker thread.
namespace PhotoEncoding {

inline constexpr int maxSide = 512;
inline constexpr int jpegQuality = 82;
// Files above this are refused before anything is decoded.
inline constexpr qint64 maxFileBytes = 20 * 1024 * 1024;
// Pictures whose header announces more pixels than this are refused before decoding.
inline constexpr qint64 maxPixels = 100'000'000;

// nullopt when the image is empty or cannot be encoded.
std::optional<QString> fromImage(const QImage &image);
// nullopt when the file is missing, unreadable, too big or not an image.
std::optional<QString> fromFile(const QString &path);

QCoro::Task<std::optional<QString>> fromImageAsync(QImage image);
QCoro::Task<std::optional<QString>> fromFileAsync(QString path);

} // namespace PhotoEncoding
