/*
 * Decodes a Base64 photo off the GUI thread and paints it clipped to a circle, or paints a
 * gradient disc when there is no photo. setBase64 starts a decode with QtConcurrent; the
 * continuation runs on this item's thread and stores the image only if no newer text arrived
 * meanwhile. setImage and setLoading emit only on a real change, and paint reads just the stored
 * image and colours.
 */
#include "avatar_photo_item.h"

#include <QLinearGradient>

#include "core/theme/photo_data.h"

#include <QBuffer>
#include <QFuture>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>

AvatarPhotoItem::AvatarPhotoItem(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void AvatarPhotoItem::setBase64(const QString &text)
{
    if (text == m_base64)
        return;
    m_base64 = text;
    // Each new text takes the next number; the continuation compares it to drop results for text
    // that has since been replaced.
    const quint64 generation = ++m_generation;
    emit base64Changed();
    if (text.isEmpty()) {
        // Empty text clears at once without a worker, which also bumps the generation so a running
        // decode is ignored.
        setImage(QImage());
        setLoading(false);
        return;
    }
    setLoading(true);
    QPointer<AvatarPhotoItem> self(this);
    // The static decode gets its own copy of the text, so the worker touches no member.
    QFuture<QImage> decoding = QtConcurrent::run(&AvatarPhotoItem::decode, text);
    decoding.then(this, [self, generation](const QImage &image) {
        // The guard covers an item deleted while its decode ran.
        if (!self || generation != self->m_generation)
            return;
        self->setImage(image);
        self->setLoading(false);
    });
}

QImage AvatarPhotoItem::decode(const QString &text)
{
    if (text.size() > maxBase64Size)
        return {};
    const auto bytes = decodePhotoBase64(text);
    if (!bytes)
        return {};
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer);
    // Reads the header only, so the size is known before any pixel is decoded.
    const QSize size = reader.size();
    // A header that claims an enormous picture is not decoded at all.
    if (!size.isValid() || qint64(size.width()) * size.height() > qint64(8192) * 8192)
        return {};
    if (size.width() > 512 || size.height() > 512)
        reader.setScaledSize(size.scaled(512, 512, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void AvatarPhotoItem::setImage(const QImage &image)
{
    // Clearing an already empty image emits nothing.
    if (image.isNull() && m_image.isNull())
        return;
    m_image = image;
    emit imageChanged();
    update();
}

void AvatarPhotoItem::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void AvatarPhotoItem::setFillFrom(const QColor &c)
{
    if (c == m_fillFrom)
        return;
    m_fillFrom = c;
    Q_EMIT fillChanged();
    update();
}

void AvatarPhotoItem::setFillTo(const QColor &c)
{
    if (c == m_fillTo)
        return;
    m_fillTo = c;
    Q_EMIT fillChanged();
    update();
}

void AvatarPhotoItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF box(0, 0, width(), height());
    if (m_image.isNull()) {
        // No image and either colour unset paints nothing.
        if (!m_fillFrom.isValid() || !m_fillTo.isValid())
            return;
        QLinearGradient diagonal(box.topLeft(), box.bottomRight());
        diagonal.setColorAt(0, m_fillFrom);
        diagonal.setColorAt(1, m_fillTo);
        painter->setPen(Qt::NoPen);
        painter->setBrush(diagonal);
        painter->drawEllipse(box);
        return;
    }
    QPainterPath circle;
    circle.addEllipse(box);
    painter->setClipPath(circle);
    // Cover the circle, cropping the longer side of the photo.
    const QSizeF scaled = QSizeF(m_image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
    painter->drawImage(target, m_image);
}
