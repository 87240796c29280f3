/*
 * Builds a live chart series from plain values, each value filling all three value slots of a
 * point at its index, and reads the means back out in order.
 */
#include "qml_bridge/chart_series.h"

#include <algorithm>

ChartSeries ChartSeries::live(const QList<double> &values)
{
    ChartSeries out;
    out.points.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        out.points.append({double(i), values[i], values[i], values[i], 1});
    // Five values give to = 4; an empty list gives 0, not −1.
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

