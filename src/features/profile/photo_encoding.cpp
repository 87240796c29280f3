/*
 * Turns a picture into Base64 JPEG text. fromFile() checks the file and decodes it, and
 * fromImage() shrinks the image to fit maxSide, paints it onto white and encodes it. The async
 * variants run the same work through QtConcurrent::run and await its future. Every failure yields
 * an empty optional.
 */
#include "features/profile/photo_encoding.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

namespace PhotoEncoding {

std::optional<QString> fromImage(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    QImage scaled = image;
    if (image.width() > maxSide || image.height() > maxSide)
        scaled = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // JPEG has no transparency: transparent parts become white rather than black.
    QImage opaque(scaled.size(), QImage::Format_RGB888);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, scaled);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!opaque.save(&buffer, "JPG", jpegQuality) || bytes.isEmpty())
        return std::nullopt;
    return QString::fromLatin1(bytes.toBase64());
}

std::optional<QString> fromFile(const QString &path)
{
    const QFileInfo info(path);
    // An empty file, or one above maxFileBytes, is refused before any decoding.
    if (!info.isFile() || !info.isReadable() || info.size() <= 0 || info.size() > maxFileBytes)
        return std::nullopt;
    QImageReader reader(path);
    reader.setAutoTransform(true);   // camera pictures carry their orientation
    if (!reader.canRead())
        return std::nullopt;
    const QSize size = reader.size();
    // The pixel count comes from the header, before decoding. It is multiplied in 64 bits so width
    // times height cannot overflow int.
    if (size.isValid() && qint64(size.width()) * size.height() > maxPixels)
        return std::nullopt;
    // Large pictures are decoded straight at a smaller size where the format allows it.
    if (size.isValid() && (size.width() > 4 * maxSide || size.height() > 4 * maxSide))
        reader.setScaledSize(size.scaled(4 * maxSide, 4 * maxSide, Qt::KeepAspectRatio));
    // Decoding at four times maxSide leaves fromImage() a smooth downscale to its final size.
    return fromImage(reader.read());
}

QCoro::Task<std::optional<QString>> fromImageAsync(QImage image)
{
    QFuture<std::optional<QString>> work = QtConcurrent::run([image] { return fromImage(image); });
    co_return co_await work;
}

QCoro::Task<std::optional<QString>> fromFileAsync(QString path)
{
    QFuture<std::optional<QString>> work = QtConcurrent::run([path] { return fromFile(path); });
    co_return co_await work;
}

} // namespace PhotoEncoding
