#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <cstdint>

// One point of a chart's series: a reading (min = mean = max, count 1) or the summary of several.
struct SeriesPoint
{
    double x = 0;   // position in the history (live) or time in milliseconds (a range)
    double min = 0;
    double mean = 0;
    double max = 0;
    int count = 1;
    double span = 0;   // the time it stands for after x: 0 for a reading, a minute for a minute row
    bool operator==(const SeriesPoint &) const = default;
};

// What the sensor chart draws, handed from C++ to the chart item as one value (its points are
// shared, never copied one by one). Live: x is the position, 0 … n−1. A range: x is the time,
// from `from` to `to`, and a pause longer than `gap` between two points is left open.
class ChartSeries
{
    Q_GADGET
    QML_VALUE_TYPE(chartSeries)
    Q_PROPERTY(int size READ size CONSTANT)
    Q_PROPERTY(bool timed READ timed CONSTANT)

public:
    QList<SeriesPoint> points;
    bool isTimed = false;
    double from = 0;
    double to = 0;
    double gap = 0;

    int size() const { return int(points.size()); }
    bool timed() const { return isTimed; }
    bool operator==(const ChartSeries &o) const
    {
        // Copies share their points: the same list needs no walk through them.
        return isTimed == o.isTimed && from == o.from && to == o.to && gap == o.gap
            && (points.isSharedWith(o.points) || points == o.points);
    }
    // Live: the values at positions 0 … n−1.
    static ChartSeries live(const QList<double> &values);
    QList<double> means() const;
};

// The sensor chart's range choice: "Ao vivo" (the sensor's newest readings, by position) or a
// span of the long history ending now.
namespace ChartRange {

struct Choice
{
    const char *label;
    std::int64_t spanMs;   // 0: live
};

inline constexpr std::array<Choice, 5> choices{{
    {"Ao vivo", 0},
    {"1 h", 3'600'000},
    {"24 h", 86'400'000},
    {"7 dias", 7 * 86'400'000LL},
    {"30 dias", 30 * 86'400'000LL},
}};
inline constexpr int live = 0;

inline int count() { return int(choices.size()); }
inline bool isValid(int index) { return index >= 0 && index < count(); }
inline std::int64_t spanMs(int index) { return isValid(index) ? choices[std::size_t(index)].spanMs : 0; }
QStringList labels();
// Wider than a day, a chart has more minutes than pixels: it reads a row a minute.
inline bool byMinute(int index) { return spanMs(index) > 86'400'000; }
// An arrow key's move from `current` by `delta`, stopping at either end.
int stepped(int current, int delta);

} // namespace ChartRange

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

// One pixel column of a timed series (or one point, when the points are fewer than the columns).
struct Column
{
    double x = 0;      // where it is drawn, in series units: the column's middle, or the point's x
    double min = 0;
    double mean = 0;   // weighted by the readings each point stands for
    double max = 0;
    int count = 0;     // readings
    int points = 0;    // series points
    double firstX = 0;
    double lastX = 0;
    double lastEnd = 0;   // the last point's x plus its span
    bool opensSegment = false;   // a gap lies before it (or it is the first)
    bool operator==(const Column &) const = default;
};

// The columns of a timed series drawn `columns` pixels wide: each pixel column holds the min-to-max
// band and the mean of its points, so no spike is averaged away; fewer points than columns stay
// points. Columns without points are left out; one opens a segment when more than `gap` passes
// between its first point and the end of the previous column's last.
QList<Column> columnsOf(const QList<SeriesPoint> &points, double from, double to, double gap, int columns);

// Points of the values inside `plot` for the axis [range.min, range.max] (top = max).
QList<QPointF> points(const QList<double> &values, Range range, const QRectF &plot);

// A curve through the points; smoothness 0 draws straight segments.
QPainterPath curve(const QList<QPointF> &points, double smoothness);

// The curve closed down to `bottom`, for the gradient fill under the line.
QPainterPath area(const QPainterPath &curve, const QList<QPointF> &points, double bottom);

} // namespace LineChartGeometry
