/*
 * A QML chart item that paints either a live list of values as a smoothed, animated line or a
 * timed series as pixel-wide columns. Setting values or series, or changing minY or maxY, goes
 * through retarget. retarget fixes the target axis and either starts the 0-to-1 animation that
 * drives m_t, or jumps straight to the end. paint then reads shownValues and shownAxis, which
 * interpolate by m_t between the previous drawing and the target. Hit-testing and tooltips
 * (indexAt, pointAt, tipAt) use the target axis and the column cache that columns() keeps per plot
 * width.
 */
#include "line_chart_item.h"

#include "core/theme/line_chart_geometry.h"
#include "core/utils/formatters.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QLinearGradient>
#include <cmath>
#include <limits>

using namespace LineChartGeometry;

// NaN for minY and maxY means the axis follows the data. The animation runs from 0 to 1 into m_t
// and repaints on every frame; a start or stop is reported as animatingChanged.
LineChartItem::LineChartItem(QQuickItem *parent)
    : QQuickPaintedItem(parent),
      m_minY(std::numeric_limits<qreal>::quiet_NaN()),
      m_maxY(std::numeric_limits<qreal>::quiet_NaN())
{
    setAntialiasing(true);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_t = v.toDouble();
        update();
    });
    connect(&m_animation, &QAbstractAnimation::stateChanged, this, [this] { emit animatingChanged(); });
}

LineChartItem::Axis LineChartItem::targetAxis() const
{
    // An explicit bound wins. A missing one comes from sparklineRange of the values, so one side
    // can be pinned while the other follows the data.
    if (!std::isnan(m_minY) && !std::isnan(m_maxY))
        return {m_minY, m_maxY};
    const Range r = sparklineRange(m_values);
    return {std::isnan(m_minY) ? r.min : m_minY, std::isnan(m_maxY) ? r.max : m_maxY};
}

QList<double> LineChartItem::shownValues() const
{
    // At the end of an animation, or with no earlier drawing, the target values are drawn as they
    // are. Example: from [1,2] to [3,5,7] at t = 0.5 gives [2, 3.5, 4.5], because the third point
    // starts from the old last value, 2.
    if (m_t >= 1.0 || m_fromValues.isEmpty())
        return m_values;
    // Index by index from the old drawing; new points start from the old last value.
    QList<double> out;
    out.reserve(m_values.size());
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        const double from = i < m_fromValues.size() ? m_fromValues[i] : m_fromValues.last();
        out.append(from + (m_values[i] - from) * m_t);
    }
    return out;
}

LineChartItem::Axis LineChartItem::shownAxis() const
{
    if (m_t >= 1.0)
        return m_target;
    // Each bound is interpolated separately: from {0,10} to {0,20} at t = 0.25 gives {0,12.5}.
    return {m_fromAxis.min + (m_target.min - m_fromAxis.min) * m_t, m_fromAxis.max + (m_target.max - m_fromAxis.max) * m_t};
}

void LineChartItem::retarget()
{
    const Axis next = targetAxis();
    const bool drawable = m_series.isTimed ? !m_series.points.isEmpty() : m_values.size() >= 2;
    // Animates only when something was already drawn, the new state is drawable, duration is
    // positive, the item is visible and the series is live. In every other case the drawing jumps,
    // which also makes the first data appear without motion.
    if (m_hasShown && drawable && m_duration > 0 && isVisible() && !m_series.isTimed) {
        // Starting from what is on screen right now, so a retarget in mid-animation carries on
        // from the current position instead of snapping back.
        m_fromValues = shownValues();
        m_fromAxis = shownAxis();
        m_target = next;
        m_t = 0.0;
        m_animation.stop();
        m_animation.setDuration(m_duration);
        m_animation.setEasingCurve(m_easeOut ? QEasingCurve::OutCubic : QEasingCurve::Linear);
        m_animation.start();
    } else {
        m_target = next;
        m_t = 1.0;
        m_fromValues.clear();
    }
    // Once anything drawable has been shown, later changes are allowed to animate.
    m_hasShown = m_hasShown || drawable;
    emit axisChanged();
    update();
}

QVariantList LineChartItem::valuesVariant() const
{
    QVariantList out;
    out.reserve(m_values.size());
    for (double v : m_values)
        out.append(v);
    return out;
}

void LineChartItem::setValuesVariant(const QVariantList &values)
{
    QList<qreal> out;
    out.reserve(values.size());
    for (const QVariant &v : values)
        out.append(v.toDouble());
    setValues(out);
}

void LineChartItem::setSeries(const ChartSeries &series)
{
    if (series == m_series)
        return;
    const bool wasTimed = m_series.isTimed;
    m_series = series;
    // Invalidates the column cache, so columns() rebuilds it for the new series even at an
    // unchanged width.
    m_columnsWidth = -1;
    // A live series replacing a live one goes through setValues and animates. Any change that
    // involves a timed series jumps, because a timed series is drawn from its columns rather than
    // from m_values.
    if (!series.isTimed && !wasTimed) {
        setValues(series.means());   // live: exactly the animated line of the values
        return;
    }
    // Between a range and another there is nothing to move from: the new drawing stands at once.
    m_animation.stop();
    m_t = 1.0;
    m_fromValues.clear();
    m_values = series.isTimed ? QList<qreal>() : series.means();   // a timed series is drawn from its columns
    emit valuesChanged();
    retarget();
}

void LineChartItem::setValues(const QList<qreal> &values)
{
    if (values == m_values)
        return;
    // Keeps m_series in step with plain values for a live chart. While a timed series is set,
    // values change m_values only.
    if (!m_series.isTimed)
        m_series = ChartSeries::live(values);
    // Captures the drawing on screen before m_values is replaced, so the next animation starts
    // from it.
    if (m_t < 1.0) // keep the motion continuous when values arrive mid-animation
        m_fromValues = shownValues();
    m_values = values;
    emit valuesChanged();
    retarget();
}

// A setter that does nothing on an equal value; otherwise it stores the value, emits the signal,
// runs `after` and schedules a repaint. The duration and ease set here only affect the next
// animation that retarget starts.
#define KORVANTA_SETTER(Type, name, member, sig, after)  \
    void LineChartItem::name(Type v)                      \
    {                                                     \
        if (member == v)                                  \
            return;                                       \
        member = v;                                       \
        emit sig();                                       \
        after;                                            \
        update();                                         \
    }

KORVANTA_SETTER(const QColor &, setColor, m_color, styleChanged, )
KORVANTA_SETTER(qreal, setLineWidth, m_lineWidth, styleChanged, )
KORVANTA_SETTER(qreal, setSmoothness, m_smoothness, styleChanged, )
KORVANTA_SETTER(qreal, setFillOpacity, m_fillOpacity, styleChanged, )
KORVANTA_SETTER(qreal, setGridStep, m_gridStep, styleChanged, )
KORVANTA_SETTER(const QColor &, setGridColor, m_gridColor, styleChanged, )
KORVANTA_SETTER(const QColor &, setLabelColor, m_labelColor, styleChanged, )
KORVANTA_SETTER(qreal, setLabelWidth, m_labelWidth, styleChanged, )
KORVANTA_SETTER(const QFont &, setLabelFont, m_labelFont, styleChanged, )
KORVANTA_SETTER(const QVariantList &, setGuides, m_guides, styleChanged, )
KORVANTA_SETTER(int, setDuration, m_duration, styleChanged, )
KORVANTA_SETTER(bool, setEaseOut, m_easeOut, styleChanged, )
#undef KORVANTA_SETTER

void LineChartItem::setMinY(qreal v)
{
    // NaN never compares equal, so the explicit check stops setting NaN over NaN from retargeting
    // again. retarget emits axisChanged.
    if (m_minY == v || (std::isnan(m_minY) && std::isnan(v)))
        return;
    m_minY = v;
    retarget();
}

void LineChartItem::setMaxY(qreal v)
{
    if (m_maxY == v || (std::isnan(m_maxY) && std::isnan(v)))
        return;
    m_maxY = v;
    retarget();
}

// At least labelWidth, and wide enough for the widest figure of the axis (four digits of a
// rotation speed would otherwise be cut).
double LineChartItem::labelColumnWidth() const
{
    // With no grid, no label column is reserved.
    if (m_gridStep <= 0)
        return 0;
    const QFontMetricsF metrics(m_labelFont);
    double widest = 0;
    // Only the rounded bounds are measured, plus a 6 px gap. Example: a widest figure of 28.3 px
    // gives 35, which beats a labelWidth of 34.
    for (const double v : {m_target.min, m_target.max})
        widest = std::max(widest, metrics.horizontalAdvance(QString::number(std::round(v), 'f', 0)));
    return std::max<double>(m_labelWidth, std::ceil(widest) + 6);
}

// Half a label's height: a grid line at the very top or bottom of the axis keeps its label whole.
double LineChartItem::labelHalfHeight() const
{
    return m_gridStep > 0 ? std::ceil(QFontMetricsF(m_labelFont).height() / 2.0) : 0.0;
}

QRectF LineChartItem::plotRect() const
{
    // Example: labels 34 and lineWidth 2.2 give an inset of 1.1 and a plot starting at x = 35.1.
    // The vertical margin is the larger of that inset and half a label's height.
    const double labels = labelColumnWidth();
    // Half the line width of room so the stroke at the extremes is not cut.
    const double inset = m_lineWidth / 2.0;
    const double vertical = std::max(inset, labelHalfHeight());
    return QRectF(labels + inset, vertical, std::max(0.0, width() - labels - 2 * inset),
                  std::max(0.0, height() - 2 * vertical));
}

QList<LineChartItem::GridLine> LineChartItem::gridLines(const Axis &axis, const QRectF &plot) const
{
    QList<GridLine> out;
    const double span = axis.max - axis.min;
    // No lines for a non-positive step or a flat axis. The 200-line cap stops a tiny step on a
    // wide axis from looping thousands of times.
    if (m_gridStep <= 0 || span <= 0 || span / m_gridStep >= 200)
        return out;
    const double half = labelHalfHeight();
    // Starts at the first multiple of the step at or above min: with min -3 and step 5 the lines
    // fall at 0, 5, 10, 15. The 1e-9 slack keeps a line that lands exactly on max despite
    // rounding.
    const double first = std::ceil(axis.min / m_gridStep) * m_gridStep;
    for (double v = first; v <= axis.max + 1e-9; v += m_gridStep) {
        // Example: plot bottom 100, height 80, axis 0..20, v = 5 gives exact y 80, so the line is
        // drawn at 80.5.
        const double exact = plot.bottom() - (v - axis.min) / span * plot.height();
        // The line on a pixel's centre, crisp; its label centred on the exact value.
        out.append({v, std::round(exact) + 0.5, QRectF(0, exact - half, std::max(0.0, plot.left() - 6), 2 * half)});
    }
    return out;
}

QList<QRectF> LineChartItem::labelRects() const
{
    QList<QRectF> out;
    // Uses the target axis, so the rectangles show where labels stand once any animation ends.
    for (const GridLine &line : gridLines(m_target, plotRect()))
        out.append(line.label);
    return out;
}

QList<LineChartGeometry::Column> LineChartItem::columns() const
{
    // The cache is keyed on the floored plot width in pixels, with one column per pixel, and is
    // rebuilt only when that width changes or setSeries resets it.
    const int width = int(std::floor(plotRect().width()));
    if (width != m_columnsWidth) {
        m_columns = m_series.isTimed ? columnsOf(m_series.points, m_series.from, m_series.to, m_series.gap, width) : QList<Column>();
        m_columnsWidth = width;
    }
    return m_columns;
}

double LineChartItem::xOf(double seriesX, const QRectF &plot) const
{
    const double span = m_series.to - m_series.from;
    // A series with no time span puts every point at the horizontal centre of the plot.
    return span > 0 ? plot.left() + (seriesX - m_series.from) / span * plot.width() : plot.center().x();
}

int LineChartItem::indexAt(qreal x) const
{
    // A timed series picks the column whose drawn x is nearest. On a tie the earlier column wins,
    // because only a strictly smaller distance replaces it.
    if (m_series.isTimed) {
        const QList<Column> cols = columns();
        const QRectF plot = plotRect();
        int best = -1;
        double bestDistance = 0;
        for (qsizetype i = 0; i < cols.size(); ++i) {
            const double distance = std::fabs(xOf(cols[i].x, plot) - x);
            if (best < 0 || distance < bestDistance) {
                best = int(i);
                bestDistance = distance;
            }
        }
        return best;
    }
    const qsizetype n = m_values.size();
    if (n == 0)
        return -1;
    if (n == 1)
        return 0;
    const QRectF plot = plotRect();
    // Live values are evenly spaced. With 5 values, plot left 10 and width 200, x = 110 gives f =
    // 0.5 and index 2. A point left of the plot clamps to 0. The max with 1 avoids dividing by a
    // zero width.
    const double f = (x - plot.left()) / std::max(1.0, plot.width());
    return int(std::clamp<qsizetype>(qsizetype(std::lround(f * double(n - 1))), 0, n - 1));
}

QPointF LineChartItem::pointAt(int index) const
{
    if (m_series.isTimed) {
        const QList<Column> cols = columns();
        if (index < 0 || index >= cols.size())
            return {};
        const QRectF plot = plotRect();
        const double span = m_target.max - m_target.min;
        // A flat axis puts the point at mid-height.
        const double f = span != 0 ? (cols[index].mean - m_target.min) / span : 0.5;
        return {xOf(cols[index].x, plot), plot.bottom() - f * plot.height()};
    }
    if (index < 0 || index >= m_values.size())
        return {};
    const Axis axis = m_target;
    return points(m_values, {axis.min, axis.max}, plotRect()).value(index);
}

QString LineChartItem::tipAt(int index) const
{
    if (!m_series.isTimed)
        return index >= 0 && index < m_values.size() ? Formatters::value(m_values[index]) : QString();
    const QList<Column> cols = columns();
    if (index < 0 || index >= cols.size())
        return {};
    const Column &c = cols[index];
    // x is read as milliseconds since the epoch. A column that merges several points shows the
    // time of its first one.
    const QString when = QDateTime::fromMSecsSinceEpoch(std::int64_t(c.points > 1 ? c.firstX : c.x))
                             .toString(QStringLiteral("dd/MM HH:mm:ss"));
    QString text = when + QStringLiteral("  ") + Formatters::value(c.mean);
    // The smallest and largest readings are added only when the column actually spreads.
    if (c.max > c.min)
        text += QStringLiteral("\nmín ") + Formatters::value(c.min) + QStringLiteral(" · máx ") + Formatters::value(c.max);
    return text;
}

void LineChartItem::paintGrid(QPainter *painter, const Axis &axis, const QRectF &plot) const
{
    painter->setFont(m_labelFont);
    for (const GridLine &line : gridLines(axis, plot)) {
        painter->setPen(QPen(m_gridColor, 1));
        painter->drawLine(QPointF(plot.left(), line.y), QPointF(plot.right(), line.y));
        painter->setPen(m_labelColor);
        // The label text is the grid value rounded to a whole number.
        painter->drawText(line.label, Qt::AlignLeft | Qt::AlignVCenter, QString::number(std::round(line.value), 'f', 0));
    }
}

void LineChartItem::paintGuides(QPainter *painter, const Axis &axis, const QRectF &plot) const
{
    const double span = axis.max - axis.min;
    for (const QVariant &g : m_guides) {
        const QVariantMap guide = g.toMap();
        const double v = guide.value(QStringLiteral("value")).toDouble();
        QColor c = guide.value(QStringLiteral("color")).value<QColor>();
        // Guides are drawn at half their colour's alpha, dashed 6 px on and 4 px off, and at
        // mid-height on a flat axis.
        c.setAlphaF(c.alphaF() * 0.5f);
        QPen dashed(c, 1);
        dashed.setDashPattern({6, 4});
        painter->setPen(dashed);
        const double y = span != 0 ? plot.bottom() - (v - axis.min) / span * plot.height() : plot.center().y();
        painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
}

// The line through the points with the gradient fill under it.
void LineChartItem::paintLine(QPainter *painter, const QList<QPointF> &pts, double smoothness, const QRectF &plot) const
{
    const QPainterPath line = curve(pts, smoothness);
    // The fill fades from fillOpacity at the top of the plot to transparent at its bottom. It is
    // painted first, so the stroke lies on top of it.
    QLinearGradient fill(QPointF(0, plot.top()), QPointF(0, plot.bottom()));
    QColor top = m_color;
    top.setAlphaF(float(m_fillOpacity));
    QColor bottom = m_color;
    bottom.setAlphaF(0);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawPath(area(line, pts, plot.bottom()));
    painter->setPen(QPen(m_color, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(line);
}

namespace {

// Source-over of a premultiplied colour at `coverage` (0…1) onto a premultiplied pixel.
void blend(QRgb &pixel, QRgb colour, double coverage)
{
    // Example: an opaque colour at coverage 0.5 gives a = 128 and keep = 127. Each channel is then
    // half the colour plus the pixel times 127/255. A coverage whose alpha rounds to 0 leaves the
    // pixel untouched.
    const int a = int(std::lround(qAlpha(colour) * coverage));
    if (a <= 0)
        return;
    const double f = coverage;
    const int keep = 255 - a;
    pixel = qRgba(int(qRed(colour) * f) + qRed(pixel) * keep / 255, int(qGreen(colour) * f) + qGreen(pixel) * keep / 255,
                  int(qBlue(colour) * f) + qBlue(pixel) * keep / 255, a + qAlpha(pixel) * keep / 255);
}

} // namespace

// Hundreds of points: the fill under the line, the band and the line itself are written pixel by
// pixel into one layer and drawn as one image. Stroking a polyline of a thousand vertices costs
// QPainter ten times the whole layer; a column a pixel wide needs no smoothing between columns, and
// the line's upper and lower edge pixels are blended by how much of them it covers.
void LineChartItem::paintTimed(QPainter *painter, const Axis &axis, const QRectF &plot) const
{
    const QList<Column> cols = columns();
    const double span = axis.max - axis.min;
    auto yOf = [&](double v) { return span != 0 ? plot.bottom() - (v - axis.min) / span * plot.height() : plot.center().y(); };
    const int left = int(std::floor(plot.left()));
    const int top = int(std::floor(plot.top()));
    // The layer spans every pixel the plot touches, from the floor of its left and top edges to
    // the ceiling of its right and bottom edges, inclusive.
    QImage layer(int(std::ceil(plot.right())) - left + 1, int(std::ceil(plot.bottom())) - top + 1,
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const int width = layer.width(), height = layer.height();
    const auto premultiplied = [this](double alpha) {
        return qPremultiply(qRgba(m_color.red(), m_color.green(), m_color.blue(), int(std::lround(255 * alpha))));
    };
    // The min-to-max band is drawn in the line colour at 30 % alpha; ink is the opaque line
    // colour.
    const QRgb band = premultiplied(0.30);
    const QRgb ink = premultiplied(1.0);
    // The fill fades from fillOpacity at the top of the plot to nothing at its bottom, as the live chart's.
    QList<QRgb> fade(height);
    for (int row = 0; row < height; ++row)
        fade[row] = premultiplied(m_fillOpacity * (1.0 - double(row) / std::max(1, height - 1)));
    QRgb *const bits = reinterpret_cast<QRgb *>(layer.bits());
    const qsizetype stride = layer.bytesPerLine() / qsizetype(sizeof(QRgb));
    const auto pixel = [bits, stride](int x, int row) -> QRgb & { return bits[row * stride + x]; };
    const auto column = [&](double x) { return std::clamp(int(std::floor(x)) - left, 0, width - 1); };
    const auto rowOf = [&](double y) { return std::clamp(y - top, 0.0, double(height - 1)); };
    const double half = m_lineWidth / 2.0;

    // A segment runs from one column to just before the next column that opens a segment, so a
    // pause leaves a gap between two segments.
    for (qsizetype start = 0; start < cols.size();) {
        qsizetype end = start + 1;
        while (end < cols.size() && !cols[end].opensSegment)
            ++end;
        // Fill and band, one pixel column at a time from this point to the next.
        for (qsizetype i = start; i < end; ++i) {
            const int x = column(xOf(cols[i].x, plot));
            // The last column of a segment covers just its own pixel. A segment of one column is
            // given a width of one, but the row loop below draws no fill for it.
            const int next = i + 1 < end ? column(xOf(cols[i + 1].x, plot)) : x + (end - start > 1 ? 0 : 1);
            const double y0 = rowOf(yOf(cols[i].mean));
            const double y1 = i + 1 < end ? rowOf(yOf(cols[i + 1].mean)) : y0;
            for (int px = x; px < std::max(next, x + 1) && px < width; ++px) {
                const double f = next > x ? double(px - x) / double(next - x) : 0.0;
                for (int row = int(std::lround(y0 + (y1 - y0) * f)); end - start > 1 && row < height; ++row)
                    pixel(px, row) = fade[row];
            }
            if (cols[i].max > cols[i].min) {
                // Up to the next column's pixel: two columns rounding to one pixel leave no hole.
                const int hi = int(std::floor(rowOf(yOf(cols[i].max))));
                // At least one row tall, and at most two pixel columns wide, spanning up to the
                // next column's pixel.
                const int lo = std::max(int(std::ceil(rowOf(yOf(cols[i].min)))), hi + 1);
                const int last = std::min(width - 1, std::max(x, std::min(next, x + 2) - 1));
                for (int px = x; px <= last; ++px)
                    for (int row = hi; row <= std::min(lo, height - 1); ++row)
                        blend(pixel(px, row), band, 1.0);
            }
        }
        // A lone reading has no neighbour to join, so it is drawn as a disc of radius lineWidth.
        if (end - start == 1) {
            const QPointF at(xOf(cols[start].x, plot), yOf(cols[start].mean));
            for (int row = int(std::floor(rowOf(at.y() - m_lineWidth))); row <= int(std::ceil(rowOf(at.y() + m_lineWidth))); ++row)
                for (int px = column(at.x() - m_lineWidth); px <= column(at.x() + m_lineWidth); ++px)
                    if (std::hypot(px + left + 0.5 - at.x(), row + top + 0.5 - at.y()) <= m_lineWidth)
                        blend(pixel(px, row), ink, 1.0);
            start = end;
            continue;
        }
        // The line: in every pixel column, from where it enters to where it leaves, lineWidth thick.
        for (qsizetype i = start; i + 1 < end; ++i) {
            const double xa = xOf(cols[i].x, plot) - left, xb = xOf(cols[i + 1].x, plot) - left;
            const double ya = rowOf(yOf(cols[i].mean)), yb = rowOf(yOf(cols[i + 1].mean));
            for (int px = std::max(0, int(std::floor(xa))); px <= std::min(width - 1, int(std::floor(xb))); ++px) {
                const auto yAt = [&](double x) { return xb > xa ? ya + (yb - ya) * std::clamp((x - xa) / (xb - xa), 0.0, 1.0) : yb; };
                // The line's y where it enters and leaves this pixel column, widened by half the
                // line width. Example: enter 10.2, leave 10.6 and half 1.1 give rows 9 to 11
                // covered 0.9, 1 and 0.7.
                const double enter = yAt(px), leave = yAt(px + 1);
                const double lo = std::min(enter, leave) - half, hi = std::max(enter, leave) + half;
                for (int row = std::max(0, int(std::floor(lo))); row <= std::min(height - 1, int(std::floor(hi))); ++row) {
                    const double covered = std::min(hi, row + 1.0) - std::max(lo, double(row));
                    blend(pixel(px, row), ink, std::clamp(covered, 0.0, 1.0));
                }
            }
        }
        start = end;
    }
    painter->drawImage(QPointF(left, top), layer);
}

void LineChartItem::paint(QPainter *painter)
{
    const QList<double> vals = shownValues();
    // Nothing is painted until a live chart has two values or a timed series has a point.
    if (m_series.isTimed ? m_series.points.isEmpty() : vals.size() < 2)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    const Axis axis = shownAxis();
    const QRectF plot = plotRect();
    // Order: grid first, then the data, then the guides on top of both.
    paintGrid(painter, axis, plot);
    if (m_series.isTimed) {
        paintTimed(painter, axis, plot);
        paintGuides(painter, axis, plot);
        return;
    }
    const QList<QPointF> pts = points(vals, {axis.min, axis.max}, plot);
    paintLine(painter, pts, m_smoothness, plot);
    paintGuides(painter, axis, plot);
}
