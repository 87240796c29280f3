#pragma once

#include "core/theme/line_chart_geometry.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QQuickPaintedItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

// The program's line chart: value i at x = i, a smoothed line with a gradient fill under it,
// optional horizontal grid with value labels on the left and dashed guide lines. A change of
// the values (or of the axis) moves the drawing to the new state over `duration` ms.
// A timed series (`series`) is drawn over its time span instead: one column a pixel holding the
// band from the smallest to the largest reading under it and the mean as the line, with its pauses
// left open.
// Without minY/maxY (NaN) the axis is the sparkline's: the values' span padded by 15 %, at least 0.5.
class LineChartItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LineChart)
    // A list of numbers (QVariantList: compiled QML bindings do not convert to QList<qreal> in 6.4).
    Q_PROPERTY(QVariantList values READ valuesVariant WRITE setValuesVariant NOTIFY valuesChanged)
    // The sensor chart's points, as one typed value from its controller.
    Q_PROPERTY(ChartSeries series READ series WRITE setSeries NOTIFY valuesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY styleChanged)
    Q_PROPERTY(qreal smoothness READ smoothness WRITE setSmoothness NOTIFY styleChanged)
    Q_PROPERTY(qreal fillOpacity READ fillOpacity WRITE setFillOpacity NOTIFY styleChanged)
    Q_PROPERTY(qreal minY READ minY WRITE setMinY NOTIFY axisChanged)
    Q_PROPERTY(qreal maxY READ maxY WRITE setMaxY NOTIFY axisChanged)
    Q_PROPERTY(qreal gridStep READ gridStep WRITE setGridStep NOTIFY styleChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY styleChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY styleChanged)
    Q_PROPERTY(qreal labelWidth READ labelWidth WRITE setLabelWidth NOTIFY styleChanged)
    Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont NOTIFY styleChanged)
    // Dashed horizontal lines: a list of { value: real, color: color }.
    Q_PROPERTY(QVariantList guides READ guides WRITE setGuides NOTIFY styleChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY styleChanged)
    Q_PROPERTY(bool easeOut READ easeOut WRITE setEaseOut NOTIFY styleChanged)
    Q_PROPERTY(qreal rangeMin READ rangeMin NOTIFY axisChanged)
    Q_PROPERTY(qreal rangeMax READ rangeMax NOTIFY axisChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)

public:
    explicit LineChartItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    QList<qreal> values() const { return m_values; }
    void setValues(const QList<qreal> &values);
    ChartSeries series() const { return m_series; }
    void setSeries(const ChartSeries &series);
    QVariantList valuesVariant() const;
    void setValuesVariant(const QVariantList &values);
    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal w);
    qreal smoothness() const { return m_smoothness; }
    void setSmoothness(qreal s);
    qreal fillOpacity() const { return m_fillOpacity; }
    void setFillOpacity(qreal o);
    qreal minY() const { return m_minY; }
    void setMinY(qreal v);
    qreal maxY() const { return m_maxY; }
    void setMaxY(qreal v);
    qreal gridStep() const { return m_gridStep; }
    void setGridStep(qreal s);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &c);
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &c);
    qreal labelWidth() const { return m_labelWidth; }
    void setLabelWidth(qreal w);
    QFont labelFont() const { return m_labelFont; }
    void setLabelFont(const QFont &f);
    QVariantList guides() const { return m_guides; }
    void setGuides(const QVariantList &g);
    int duration() const { return m_duration; }
    void setDuration(int ms);
    bool easeOut() const { return m_easeOut; }
    void setEaseOut(bool e);
    qreal rangeMin() const { return m_target.min; }
    qreal rangeMax() const { return m_target.max; }
    bool animating() const { return m_animation.state() == QAbstractAnimation::Running; }

    // Index of the point nearest to x (item coordinates), -1 without points; and where it is drawn.
    Q_INVOKABLE int indexAt(qreal x) const;
    Q_INVOKABLE QPointF pointAt(int index) const;
    // The tooltip of that point: its value to one decimal; for a timed series its time first, and
    // the smallest and largest reading of a band.
    Q_INVOKABLE QString tipAt(int index) const;
    // The drawn columns of a timed series at the current width.
    QList<LineChartGeometry::Column> columns() const;
    // Where the value labels of the grid stand (item coordinates), top to bottom of the axis.
    QList<QRectF> labelRects() const;

signals:
    void valuesChanged();
    void styleChanged();
    void axisChanged();
    void animatingChanged();

private:
    struct Axis { double min; double max; };
    Axis targetAxis() const;
    void retarget();
    QRectF plotRect() const;
    double labelHalfHeight() const;
    struct GridLine { double value; double y; QRectF label; };
    QList<GridLine> gridLines(const Axis &axis, const QRectF &plot) const;
    double labelColumnWidth() const;
    QList<double> shownValues() const;
    double xOf(double seriesX, const QRectF &plot) const;
    void paintGrid(QPainter *painter, const Axis &axis, const QRectF &plot) const;
    void paintGuides(QPainter *painter, const Axis &axis, const QRectF &plot) const;
    void paintLine(QPainter *painter, const QList<QPointF> &pts, double smoothness, const QRectF &plot) const;
    void paintTimed(QPainter *painter, const Axis &axis, const QRectF &plot) const;
    Axis shownAxis() const;

    QList<qreal> m_values;
    ChartSeries m_series;
    mutable QList<LineChartGeometry::Column> m_columns;
    mutable int m_columnsWidth = -1;
    QList<double> m_fromValues;
    Axis m_fromAxis{-0.5, 0.5};
    Axis m_target{-0.5, 0.5};
    double m_t = 1.0;
    QVariantAnimation m_animation;

    QColor m_color = QColor(0xFF1131AE);
    qreal m_lineWidth = 2.2;
    qreal m_smoothness = 0.28;
    qreal m_fillOpacity = 0.22;
    qreal m_minY;
    qreal m_maxY;
    qreal m_gridStep = 0;
    QColor m_gridColor = QColor(0xFFE6E9F2);
    QColor m_labelColor = QColor(0xFF868CA0);
    qreal m_labelWidth = 34;
    QFont m_labelFont;
    QVariantList m_guides;
    int m_duration = 400;
    bool m_easeOut = true;
    bool m_hasShown = false;
};
