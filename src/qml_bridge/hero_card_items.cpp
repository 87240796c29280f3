/*
 * Paints the hero card's static face and the moving sheen band. Each setter goes through a
 * template assign that acts only on a real change; the face then repaints, while the band calls
 * place to move, resize or hide itself. place records in m_painted what the band texture depends
 * on, and repaints only when that record changes; paint draws from that record.
 */
#include "hero_card_items.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

HeroCardFaceItem::HeroCardFaceItem(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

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
    // The corner radius never exceeds half the width or height and is never negative.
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
        // Centred on the top-right corner, so only a quarter of it can lie inside the card.
        disc.addEllipse(QPointF(w, 0), m_discRadius, m_discRadius);
        painter->fillPath(card.intersected(disc), m_discColor);
    }
}

HeroSheenBandItem::HeroSheenBandItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Hidden until place finds the band on the card.
    setVisible(false);
}

template<typename T> void HeroSheenBandItem::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
    // Placing rather than repainting, since most changes only move the band.
    place();
}

void HeroSheenBandItem::setPosition(qreal p) { assign(m_position, p); }
void HeroSheenBandItem::setBandWidth(qreal w) { assign(m_bandWidth, w); }
void HeroSheenBandItem::setRadius(qreal r) { assign(m_radius, r); }
void HeroSheenBandItem::setCardWidth(qreal w) { assign(m_cardWidth, w); }
void HeroSheenBandItem::setCardHeight(qreal h) { assign(m_cardHeight, h); }

qreal HeroSheenBandItem::centre(qreal position, qreal cardWidth, qreal band)
{
    // With cardWidth 300 and band 70: position −1 gives 35, 0 gives 150, +1 gives 265.
    return (position + 1) / 2 * (cardWidth - band) + band / 2;
}

qreal HeroSheenBandItem::shapeKey(qreal left, qreal band, qreal cardWidth, qreal radius)
{
    const qreal r = std::max<qreal>(0, radius);
    // With radius 24, card 300 and band 70, left 30 gives −1 (30 ≥ 24 and 100 ≤ 276); left 10
    // gives 10.
    return left >= r && left + band <= cardWidth - r ? -1 : left;
}

void HeroSheenBandItem::place()
{
    const qreal band = m_bandWidth;
    m_left = centre(m_position, m_cardWidth, band);
    m_left -= band / 2;
    // Hidden from sheenEnd on, or when any size is zero, or when the band lies wholly off the
    // card.
    const bool shown = m_position < sheenEnd && band > 0 && m_cardWidth > 0 && m_cardHeight > 0
                       && m_left < m_cardWidth && m_left + band > 0;
    setVisible(shown);
    if (!shown)
        return;
    setX(m_left);
    setY(0);
    setSize(QSizeF(band, m_cardHeight));
    const qreal r = std::min({m_radius, m_cardWidth / 2, m_cardHeight / 2});
    // While the band is clear of the corners the key stays −1, so a move changes nothing here and
    // needs no repaint.
    const Painted next{shapeKey(m_left, band, m_cardWidth, r), size(), m_cardWidth, r};
    if (m_painted != next) {
        m_painted = next;
        update();
    }
}

void HeroSheenBandItem::paint(QPainter *painter)
{
    const qreal band = width();
    const qreal h = height();
    if (!m_painted || band <= 0 || h <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    // In the middle of the card every place looks the same: paint it as if at the card's centre.
    const qreal left = m_painted->key < 0 ? (m_cardWidth - band) / 2 : m_painted->key;
    const qreal r = std::max<qreal>(0, m_painted->radius);
    QPainterPath card;
    // The card outline is shifted left by the band's offset, so only the slice under the band is
    // filled and the rounded corners cut it.
    card.addRoundedRect(QRectF(-left, 0, m_cardWidth, h), r, r);
    QLinearGradient gradient(0, 0, band, 0);
    gradient.setColorAt(0, QColor(255, 255, 255, 0));
    // Transparent at both edges and peakAlpha white at the centre.
    gradient.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, peakAlpha));
    gradient.setColorAt(1, QColor(255, 255, 255, 0));
    painter->fillPath(card, gradient);
}
