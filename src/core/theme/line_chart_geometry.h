#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>

// Geometry of the program's line charts (sparklines and the sensor chart): value i at x = i,
// a smoothed curve through the points, the area under it closed at the bottom of the plot.
namespace LineChartGeometry {

struct Range
{
    double min;
    double max;
};

// Sparkline axis: from min - pad to max + pad with pad = max(|max - min| * 0.15, 0.5).
Range sparklineRange(const QList<double> &values);

// The sensor chart's axis: the values together with the safe range [tmin, tmax], padded by 15 % of
// their span (at least 0.5), with a grid line every third of the span (at least 0.5).
struct ValueAxis
{
    double lo;
    double hi;
    double pad;
    double step;
    Range range() const { return {lo - pad, hi + pad}; }
};
ValueAxis sensorChartAxis(const QList<double> &values, double tmin, double tmax);

// Points of the values inside `plot` for the axis [range.min, range.max] (top = max).
QList<QPointF> points(const QList<double> &values, Range range, const QRectF &plot);

// A curve through the points; smoothness 0 draws straight segments.
QPainterPath curve(const QList<QPointF> &points, double smoothness);

// The curve closed down to `bottom`, for the gradient fill under the line.
QPainterPath area(const QPainterPath &curve, const QList<QPointF> &points, double bottom);

} // namespace LineChartGeometry
