/*
 * Paints four QML items with QPainter: a gauge ring with a progress arc, a hero card's gradient
 * face with a corner disc, a sheen band that moves over that card, and a profile photo cut to a
 * circle. Most setters return early on an unchanged value, and otherwise emit the item's notify
 * signal and ask for a repaint. The sheen band instead repositions itself and repaints only when
 * the shape it shows changes. The photo item decodes its Base64 text on a worker thread and
 * applies only the result for the newest text.
 */
#include "painted_items.h"

#include "core/theme/photo_data.h"

#include <QBuffer>
#include <QConicalGradient>
#include <QLinearGradient>
#include <QFuture>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>

GaugeArcItem::GaugeArcItem(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void GaugeArcItem::setProgress(qreal p)
{
    p = std::clamp(p, 0.0, 1.0);
    // Out-of-range values were clamped above, so 1.3 is stored as 1.0. Adding 1 to both sides
    // keeps qFuzzyCompare usable near zero, where it would otherwise treat only exact zero as
    // equal.
    if (qFuzzyCompare(p + 1, m_progress + 1))
        return;
    m_progress = p;
    emit changed();
    update();
}

void GaugeArcItem::setStrokeWidth(qreal w)
{
    if (w == m_strokeWidth)
        return;
    m_strokeWidth = w;
    emit changed();
    update();
}

void GaugeArcItem::setTrackColor(const QColor &c)
{
    if (c == m_trackColor)
        return;
    m_trackColor = c;
    emit changed();
    update();
}

void GaugeArcItem::setColor(const QColor &c)
{
    if (c == m_color)
        return;
    m_color = c;
    emit changed();
    update();
}

void GaugeArcItem::setColors(const QVariantList &c)
{
    if (c == m_colors)
        return;
    m_colors = c;
    emit changed();
    update();
}

void GaugeArcItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Taking one stroke width off the side keeps the half of the stroke outside the circle inside
    // the item. For example, a 100 × 80 item with a stroke of 10 gives a 70 square at (15, 5), and
    // its stroke spans 10..90 across and 0..80 down.
    const qreal side = std::min(width(), height()) - m_strokeWidth;
    if (side <= 0)
        return;
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);

    QPen track(m_trackColor, m_strokeWidth, Qt::SolidLine, Qt::RoundCap);
    painter->setPen(track);
    painter->drawEllipse(box);

    // At zero progress only the track is drawn.
    if (m_progress <= 0)
        return;
    QBrush brush;
    // A visible solid color wins over the gradient; an invalid or fully transparent color falls
    // back to the list.
    if (m_color.isValid() && m_color.alpha() > 0) {
        brush = QBrush(m_color);
    } else {
        // Conical gradients run counter-clockwise from their angle; the arc runs clockwise from the
        // top, so the stops are laid out mirrored.
        QConicalGradient sweep(box.center(), 90);
        const qsizetype n = m_colors.size();
        // With three colors the stops land at 1.0, 0.5 and 0.0, so the first color starts the
        // clockwise arc and the middle one sits at six o'clock. A single color gets only the stop
        // 0.0.
        for (qsizetype i = 0; i < n; ++i)
            sweep.setColorAt(n > 1 ? 1.0 - double(i) / double(n - 1) : 0.0, m_colors[i].value<QColor>());
        brush = QBrush(sweep);
    }
    painter->setPen(QPen(brush, m_strokeWidth, Qt::SolidLine, Qt::RoundCap));
    painter->setBrush(Qt::NoBrush);
    // Angles in 1/16 degree, positive counter-clockwise: start at 12 o'clock, sweep clockwise.
    painter->drawArc(box, 90 * 16, -int(std::lround(m_progress * 360 * 16)));
}

HeroCardFaceItem::HeroCardFaceItem(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

// This is shared by every setter: an equal value changes nothing, so neither the signal nor a
// repaint fires.
template<typename T> void HeroCardFaceItem::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
    update();
}

void HeroCardFaceItem::setRadius(qreal r) { assign(m_radius, r); }
void HeroCardFaceItem::setStartColor(const QColor &c) { assign(m_startColor, c); }
void HeroCardFaceItem::setEndColor(const QColor &c) { assign(m_endColor, c); }
void HeroCardFaceItem::setDiscRadius(qreal r) { assign(m_discRadius, r); }
void HeroCardFaceItem::setDiscColor(const QColor &c) { assign(m_discColor, c); }

void HeroCardFaceItem::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = height();
    if (w <= 0 || h <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    // The radius is capped at half the shorter side and kept non-negative, so 24 on a card 40 high
    // becomes 20, and a negative radius draws square corners.
    const qreal r = std::max<qreal>(0, std::min({m_radius, w / 2, h / 2}));
    QPainterPath card;
    card.addRoundedRect(QRectF(0, 0, w, h), r, r);

    QLinearGradient face(0, 0, w, h);
    face.setColorAt(0, m_startColor);
    face.setColorAt(1, m_endColor);
    painter->fillPath(card, face);

    if (m_discRadius > 0 && m_discColor.alpha() > 0) {
        // The disc is cut to the card's outline rather than clipped, so its edge keeps its antialiasing.
        QPainterPath disc;
        // Centred on the top-right corner, at most a quarter of the disc overlaps the card, and
        // the intersection removes the part beyond the rounded corner.
        disc.addEllipse(QPointF(w, 0), m_discRadius, m_discRadius);
        painter->fillPath(card.intersected(disc), m_discColor);
    }
}

HeroSheenBandItem::HeroSheenBandItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The band stays hidden until place() finds it overlapping a card of positive size; the
    // default position, sheenEnd, is already past the end.
    setVisible(false);
}

// Unlike the card face, a change here repositions the band, and place() decides whether the
// texture needs a repaint.
template<typename T> void HeroSheenBandItem::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
    place();
}

void HeroSheenBandItem::setPosition(qreal p) { assign(m_position, p); }
void HeroSheenBandItem::setBandWidth(qreal w) { assign(m_bandWidth, w); }
void HeroSheenBandItem::setRadius(qreal r) { assign(m_radius, r); }
void HeroSheenBandItem::setCardWidth(qreal w) { assign(m_cardWidth, w); }
void HeroSheenBandItem::setCardHeight(qreal h) { assign(m_cardHeight, h); }

qreal HeroSheenBandItem::centre(qreal position, qreal cardWidth, qreal band)
{
    // Position -1 maps to half a band in from the left edge and +1 to half a band in from the
    // right. With a card 300 wide and a band of 70, position 0 gives 0.5 × 230 + 35 = 150.
    return (position + 1) / 2 * (cardWidth - band) + band / 2;
}

qreal HeroSheenBandItem::shapeKey(qreal left, qreal band, qreal cardWidth, qreal radius)
{
    const qreal r = std::max<qreal>(0, radius);
    // With a radius of 24, a card 300 wide and a band of 70, any left edge from 24 to 206 yields
    // -1, so all those places share one texture.
    return left >= r && left + band <= cardWidth - r ? -1 : left;
}

void HeroSheenBandItem::place()
{
    const qreal band = m_bandWidth;
    m_left = centre(m_position, m_cardWidth, band);
    m_left -= band / 2;
    // The band is hidden once the position reaches sheenEnd, for a band or card without size, or
    // when it lies wholly left or right of the card.
    const bool shown = m_position < sheenEnd && band > 0 && m_cardWidth > 0 && m_cardHeight > 0
                       && m_left < m_cardWidth && m_left + band > 0;
    setVisible(shown);
    if (!shown)
        return;
    setX(m_left);
    setY(0);
    setSize(QSizeF(band, m_cardHeight));
    const qreal r = std::min({m_radius, m_cardWidth / 2, m_cardHeight / 2});
    const Painted next{shapeKey(m_left, band, m_cardWidth, r), size(), m_cardWidth, r};
    // Moving alone does not repaint; only a new key, size, card width or radius does. While the
    // band is clear of the corners, only its x changes.
    if (m_painted != next) {
        m_painted = next;
        update();
    }
}

void HeroSheenBandItem::paint(QPainter *painter)
{
    const qreal band = width();
    const qreal h = height();
    // Nothing is painted before place() has first shown the band.
    if (!m_painted || band <= 0 || h <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    // In the middle of the card every place looks the same: paint it as if at the card's centre.
    const qreal left = m_painted->key < 0 ? (m_cardWidth - band) / 2 : m_painted->key;
    const qreal r = std::max<qreal>(0, m_painted->radius);
    QPainterPath card;
    // The whole card is drawn shifted left by the band's place, so the item shows just the slice
    // of the rounded card beneath it, with corners cut where they fall.
    card.addRoundedRect(QRectF(-left, 0, m_cardWidth, h), r, r);
    QLinearGradient gradient(0, 0, band, 0);
    gradient.setColorAt(0, QColor(255, 255, 255, 0));
    gradient.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, peakAlpha));
    gradient.setColorAt(1, QColor(255, 255, 255, 0));
    painter->fillPath(card, gradient);
}

AvatarPhotoItem::AvatarPhotoItem(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void AvatarPhotoItem::setBase64(const QString &text)
{
    if (text == m_base64)
        return;
    m_base64 = text;
    // Every new text bumps the generation, empty text included, which outdates any decode still
    // running.
    const quint64 generation = ++m_generation;
    emit base64Changed();
    // Empty text clears the photo at once instead of keeping the previous one.
    if (text.isEmpty()) {
        setImage(QImage());
        setLoading(false);
        return;
    }
    setLoading(true);
    QPointer<AvatarPhotoItem> self(this);
    // decode() is static and touches no member, so it can run on the pool thread while the item
    // keeps changing.
    QFuture<QImage> decoding = QtConcurrent::run(&AvatarPhotoItem::decode, text);
    // The continuation runs in the item's thread. The QPointer covers an item deleted meanwhile,
    // and the generation check drops a result overtaken by newer text, whose own continuation
    // applies its image.
    decoding.then(this, [self, generation](const QImage &image) {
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
    const QSize size = reader.size();
    // A header that claims an enormous picture is not decoded at all.
    if (!size.isValid() || qint64(size.width()) * size.height() > qint64(8192) * 8192)
        return {};
    // The reader scales while decoding, so a 2000 × 1000 photo is read straight into 512 × 256.
    if (size.width() > 512 || size.height() > 512)
        reader.setScaledSize(size.scaled(512, 512, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void AvatarPhotoItem::setImage(const QImage &image)
{
    // Only a null image replacing a null image is skipped; any other image, even the same one,
    // notifies and repaints.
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

void AvatarPhotoItem::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF box(0, 0, width(), height());
    QPainterPath circle;
    circle.addEllipse(box);
    painter->setClipPath(circle);
    // Cover the circle, cropping the longer side of the photo.
    const QSizeF scaled = QSizeF(m_image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    // Centring the expanded size crops evenly: a 400 × 200 photo in a 100 × 100 item becomes 200 ×
    // 100 and is drawn from x -50, losing 50 on each side.
    const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
    painter->drawImage(target, m_image);
}
