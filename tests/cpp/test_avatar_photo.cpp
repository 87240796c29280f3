// Decoding a stored profile photo for the avatar (the part that runs off the interface thread).
#include "qml_bridge/avatar_photo_item.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QString pictureBase64(QSize size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return QString::fromLatin1(buffer.data().toBase64());
}

// A PNG that is only a signature and a header claiming the given size: enough for a reader to
// learn the size, nothing to decode.
QString pngHeaderOnlyBase64(quint32 width, quint32 height)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr("IHDR");
    quint32 be[2] = {qToBigEndian(width), qToBigEndian(height)};
    ihdr.append(reinterpret_cast<const char *>(be), 8);
    ihdr.append("\x08\x02\x00\x00\x00", 5);
    quint32 length = qToBigEndian<quint32>(13);
    bytes.append(reinterpret_cast<const char *>(&length), 4);
    bytes.append(ihdr);
    bytes.append(QByteArray(4, '\0'));   // checksum left wrong: the size is read before it matters
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

TEST(AvatarPhoto, DecodesWithinTheStoredBoundsAndRefusesWhatIsNoPhoto)
{
    struct Case
    {
        const char *name;
        QString text;
        QSize expected;   // empty: no image
    };
    const Case cases[] = {
        {"stored jpeg", pictureBase64({512, 384}, "JPG"), {512, 384}},
        {"small png kept as is", pictureBase64({40, 30}, "PNG"), {40, 30}},
        {"larger than stored, scaled down", pictureBase64({2048, 1024}, "PNG"), {512, 256}},
        {"not Base64", QStringLiteral("foto-da-camera!"), {}},
        {"Base64 of text", QStringLiteral("bm90IGFuIGltYWdl"), {}},
        {"header claims 100000 × 100000", pngHeaderOnlyBase64(100000, 100000), {}},
        {"text beyond the size limit", QString(AvatarPhotoItem::maxBase64Size + 4, QLatin1Char('A')), {}},
    };
    for (const Case &c : cases) {
        const QImage image = AvatarPhotoItem::decode(c.text);
        if (c.expected.isEmpty())
            EXPECT_TRUE(image.isNull()) << c.name;
        else
            EXPECT_EQ(image.size(), c.expected) << c.name;
    }
}
