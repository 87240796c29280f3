// The chart's label column fits the axis figures it draws.
#include "qml_bridge/line_chart_item.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

TEST(LineChart, TheLabelColumnFitsTheWidestFigure)
{
    struct Case
    {
        double min, max;
        const char *widest;
    };
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    for (const Case &c : {Case{0, 12, "12"}, Case{0, 3600, "3600"}, Case{-120, 80, "-120"}, Case{0, 250000, "250000"}}) {
        LineChartItem chart;
        chart.setSize(QSizeF(400, 200));
        chart.setLabelFont(font);
        chart.setGridStep(c.max / 3);
        chart.setMinY(c.min);
        chart.setMaxY(c.max);
        chart.setValuesVariant({c.min, c.max});
        const double plotLeft = chart.pointAt(0).x();
        EXPECT_GE(plotLeft, QFontMetricsF(font).horizontalAdvance(QString::fromLatin1(c.widest)) + 6) << c.widest;
        EXPECT_GE(plotLeft, chart.labelWidth()) << "never narrower than asked";
    }
}

} // namespace
