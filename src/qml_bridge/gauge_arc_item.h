#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The gauge's ring: a track circle and, from the top clockwise, an arc over `progress` (0..1,
// clamped) stroked with a sweep gradient through `colors`, or in `color` when that is valid.
class GaugeArcItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GaugeArc)
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY changed)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY changed)
public:
    explicit GaugeArcItem(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    qreal progress() const { return m_progress; }
    void setProgress(qreal p);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal w);
    QColor trackColor() const { return m_trackColor; }
    void setTrackColor(const QColor &c);
    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList &c);

signals:
    void changed();

private:
    qreal m_progress = 0;
    qreal m_strokeWidth = 10;
    QColor m_trackColor;
    QColor m_color;
    QVariantList m_colors;
};
