/*
 * Paints a gauge ring: a full track circle, then a clockwise arc from 12 o'clock covering progress
 * of the turn. Every setter stores its value, emits the shared changed signal and schedules a
 * repaint only when the value differs. The arc uses a solid colour when one is valid and not
 * transparent, else a conical gradient through colors.
 */
#include "gauge_arc_item.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

GaugeArcItem::GaugeArcItem(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void GaugeArcItem::setProgress(qreal p)
{
    // Values outside 0..1 are pulled in first, so 1.5 is stored as 1.
    p = std::clamp(p, 0.0, 1.0);
    // The +1 keeps the fuzzy compare meaningful near 0.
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
    // The stroke straddles the path, so shrinking by one stroke width keeps it inside; 100 × 80
    // with stroke 10 gives a 70 side.
    const qreal side = std::min(width(), height()) - m_strokeWidth;
    if (side <= 0)
        return;
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);

    QPen track(m_trackColor, m_strokeWidth, Qt::SolidLine, Qt::RoundCap);
    painter->setPen(track);
    painter->drawEllipse(box);

    if (m_progress <= 0)
        return;
    QBrush brush;
    if (m_color.isValid() && m_color.alpha() > 0) {
        brush = QBrush(m_color);
    } else {
        // Conical gradients run counter-clockwise from their angle; the arc runs clockwise from the
        // top, so the stops are laid out mirrored.
        QConicalGradient sweep(box.center(), 90);
        const qsizetype n = m_colors.size();
        for (qsizetype i = 0; i < n; ++i)
            sweep.setColorAt(n > 1 ? 1.0 - double(i) / double(n - 1) : 0.0, m_colors[i].value<QColor>());
        brush = QBrush(sweep);
    }
    painter->setPen(QPen(brush, m_strokeWidth, Qt::SolidLine, Qt::RoundCap));
    painter->setBrush(Qt::NoBrush);
    // Angles in 1/16 degree, positive counter-clockwise: start at 12 o'clock, sweep clockwise.
    painter->drawArc(box, 90 * 16, -int(std::lround(m_progress * 360 * 16)));
}
