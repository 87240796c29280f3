/*
 * Builds the data and geometry behind the line charts. ChartSeries::live turns plain readings into
 * series points at positions 0…n−1. columnsOf folds a timed series into pixel columns that carry
 * min, max and a weighted mean. The axis helpers pick padded value ranges. points maps values into
 * a plot rectangle, curve draws a smoothed path through those points, and area closes that path
 * down to a baseline for the fill.
 */
#include "core/theme/line_chart_geometry.h"

#include <algorithm>
#include <cmath>

ChartSeries ChartSeries::live(const QList<double> &values)
{
    ChartSeries out;
    out.points.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        out.points.append({double(i), values[i], values[i], values[i], 1});
    // With no values, size − 1 is −1; the max keeps `to` at 0, so the range never runs backwards.
    out.to = double(std::max<qsizetype>(values.size() - 1, 0));
    return out;
}

QList<double> ChartSeries::means() const
{
    QList<double> out;
    out.reserve(points.size());
    for (const SeriesPoint &p : points)
        out.append(p.mean);
    return out;
}

namespace ChartRange {

QStringList labels()
{
    QStringList out;
    for (const Choice &c : choices)
        out << QString::fromUtf8(c.label);
    return out;
}

int stepped(int current, int delta)
{
    // For example, with 5 choices, index 4 plus 1 gives 5, which is clamped to 4; index 0 minus 1
    // stays at 0.
    return std::clamp(current + delta, 0, count() - 1);
}

} // namespace ChartRange

namespace LineChartGeometry {

QList<Column> columnsOf(const QList<SeriesPoint> &pts, double from, double to, double gap, int columns)
{
    QList<Column> out;
    const double span = to - from;
    // Points are binned only when they outnumber the columns and the span is positive; otherwise
    // `at` stays −1 and each point gets its own column.
    const bool binned = columns > 0 && pts.size() > columns && span > 0;
    double sum = 0;
    qsizetype bin = -1;
    for (const SeriesPoint &p : pts) {
        // The bin is floor((x − from) / span × columns), clamped so that x == to lands in the last
        // column. For example, over 0…100 with 10 columns, x 37 falls in bin 3 and x 100 gives 10,
        // clamped to 9.
        const qsizetype at = binned ? std::clamp<qsizetype>(qsizetype(std::floor((p.x - from) / span * columns)), 0, columns - 1) : -1;
        // When points come in x order, this makes one column per occupied bin, and bins with no
        // point produce no column.
        if (!binned || at != bin || out.isEmpty()) {
            // Finishes the previous column's mean before `sum` is reset for the new column.
            if (!out.isEmpty() && out.last().count > 0)
                out.last().mean = sum / out.last().count;
            Column c;
            // A binned column is drawn at its bin's middle: bin 3 of 10 over 0…100 sits at 35.
            c.x = binned ? from + (double(at) + 0.5) * span / columns : p.x;
            c.min = p.min;
            c.max = p.max;
            c.firstX = p.x;
            // The gap is measured from the previous column's lastEnd (the x plus span of its last
            // point); a gap of 0 or less never opens a segment.
            c.opensSegment = out.isEmpty() || (gap > 0 && p.x - out.last().lastEnd > gap);
            out.append(c);
            sum = 0;
            bin = at;
        }
        Column &c = out.last();
        c.min = std::min(c.min, p.min);
        c.max = std::max(c.max, p.max);
        // A point whose count is 0 or less still weighs as one reading.
        c.count += std::max(p.count, 1);
        c.points += 1;
        c.lastX = p.x;
        c.lastEnd = p.x + p.span;
        // For example, a minute row of 60 readings with mean 10 and a single reading of 20 give
        // (600 + 20) / 61 ≈ 10.2.
        sum += p.mean * std::max(p.count, 1);
    }
    // The last column has no successor to close its mean, so it is closed here.
    if (!out.isEmpty() && out.last().count > 0)
        out.last().mean = sum / out.last().count;
    return out;
}

Range sparklineRange(const QList<double> &values)
{
    if (values.isEmpty())
        return {-0.5, 0.5};
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    // For example, values 0…10 give pad 1.5 and the range −1.5…11.5, while a flat series {3, 3}
    // gets the minimum pad of 0.5 and the range 2.5…3.5.
    const double pad = std::max(std::fabs(*hi - *lo) * 0.15, 0.5);
    return {*lo - pad, *hi + pad};
}

ValueAxis sensorChartAxis(const QList<double> &values, double tmin, double tmax)
{
    // Starting from tmin and tmax keeps the safe range on the axis even when every value lies
    // inside it. For example, tmin 20, tmax 80 and a reading of 95 give lo 20, hi 95, pad 11.25
    // and step 25.
    double lo = tmin;
    double hi = tmax;
    for (double v : values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    const double pad = std::max(0.15 * std::fabs(hi - lo), 0.5);
    const double step = std::max((hi - lo) / 3.0, 0.5);
    return {lo, hi, pad, step};
}

QList<QPointF> points(const QList<double> &values, Range range, const QRectF &plot)
{
    QList<QPointF> out;
    out.reserve(values.size());
    const qsizetype n = values.size();
    const double span = range.max - range.min;
    for (qsizetype i = 0; i < n; ++i) {
        // Values are spread evenly from the left edge to the right edge; a single value sits at
        // the centre.
        const double x = n > 1 ? plot.left() + plot.width() * double(i) / double(n - 1) : plot.center().x();
        // A zero span would divide by zero, so every value is placed at mid-height instead. Larger
        // values get a smaller y, since screen y grows downward.
        const double f = span != 0 ? (values[i] - range.min) / span : 0.5;
        out.append({x, plot.bottom() - f * plot.height()});
    }
    return out;
}

QPainterPath curve(const QList<QPointF> &pts, double smoothness)
{
    QPainterPath path;
    if (pts.isEmpty())
        return path;
    path.moveTo(pts.first());
    // Each point's tangent runs parallel to the line between its neighbours, scaled by smoothness.
    QPointF previousTangent(0, 0);
    for (qsizetype i = 1; i < pts.size(); ++i) {
        const QPointF prev = pts[i - 1];
        const QPointF cur = pts[i];
        // The last point has no neighbour after it, so its own position stands in, and its tangent
        // follows only the final segment.
        const QPointF next = i + 1 < pts.size() ? pts[i + 1] : cur;
        const QPointF tangent = (next - prev) / 2.0 * smoothness;
        // The first control point carries the previous point's tangent out of `prev`, and the
        // second comes back along this point's tangent into `cur`. The first segment starts with a
        // zero tangent. With smoothness 0, both control points fall on the segment's ends.
        path.cubicTo(prev + previousTangent, cur - tangent, cur);
        previousTangent = tangent;
    }
    return path;
}

QPainterPath area(const QPainterPath &line, const QList<QPointF> &pts, double bottom)
{
    QPainterPath path = line;
    if (pts.isEmpty())
        return path;
    // Drops from the last point to `bottom` and runs back along it to the first point's x;
    // closeSubpath then joins this to the curve's start.
    path.lineTo(pts.last().x(), bottom);
    path.lineTo(pts.first().x(), bottom);
    path.closeSubpath();
    return path;
}

} // namespace LineChartGeometry
