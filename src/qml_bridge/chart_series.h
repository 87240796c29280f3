#pragma once

#include "core/theme/line_chart_geometry.h"
#include <QList>
#include <QtQml/qqmlregistration.h>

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

