// The chart's value labels: a column wide enough for the figures, every label whole inside the chart.
#include "qml_bridge/line_chart_item.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// For each axis range the test builds a fresh chart with a grid step of a third of the maximum,
// e.g. 1200 for 0..3600. It then reads the x of the first value point as the left edge of the
// plot.
TEST(LineChart, TheLabelColumnFitsTheWidestFigure)
{
    struct Case
    {
        double min, max;
        // The label text expected to be the widest on the axis, e.g. "-120" for -120..80, because
        // the minus sign makes the lowest label longer than "80".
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
        // Only two values are plotted, the axis minimum and maximum, so point 0 is the lowest
        // value.
        chart.setValuesVariant({c.min, c.max});
        const double plotLeft = chart.pointAt(0).x();
        // Six pixels more than the measured width of the widest figure are required; the streamed
        // text names the failing case.
        EXPECT_GE(plotLeft, QFontMetricsF(font).horizontalAdvance(QString::fromLatin1(c.widest)) + 6) << c.widest;
        EXPECT_GE(plotLeft, chart.labelWidth()) << "never narrower than asked";
    }
}

// Each case lays out a chart 192 px high with a 2.6 px line. It then checks every rectangle from
// labelRects against the chart's top and bottom and against the font's line height.
TEST(LineChart, EveryValueLabelStandsWholeInsideTheChart)
{
    struct Case
    {
        const char *what;
        double min, max, step;
        // True where both ends are multiples of the step, as 19.5 and 21.5 are for 0.5. It is
        // false for -1.8..13.8 with step 4, where neither end is.
        bool endsOnLines;
    };
    QFont font;
    font.setPixelSize(11); // the label-small role, 11.5 px
    font.setBold(true);
    const Case cases[] = {
        {"grid lines on both ends of the axis", 19.5, 21.5, 0.5, true},
        {"top line close to the end", -1.8, 13.8, 4, false},
        {"negative axis ending on lines", -30, 0, 10, true},
    };
    for (const Case &c : cases) {
        LineChartItem chart;
        chart.setSize(QSizeF(400, 192));
        chart.setLabelFont(font);
        chart.setLineWidth(2.6);
        chart.setGridStep(c.step);
        chart.setMinY(c.min);
        chart.setMaxY(c.max);
        chart.setValuesVariant({c.min, c.max});
        const QList<QRectF> labels = chart.labelRects();
        // With an empty list the loop below would pass without checking anything, so the case
        // stops here.
        ASSERT_FALSE(labels.isEmpty()) << c.what;
        const double textHeight = QFontMetricsF(font).height();
        for (const QRectF &label : labels) {
            EXPECT_GE(label.top(), 0.0) << c.what;
            EXPECT_LE(label.bottom(), chart.height()) << c.what;
            // Each rectangle must be at least one full text line tall, so a label cannot meet the
            // edge checks by being cut short.
            EXPECT_GE(label.height(), textHeight) << c.what;
        }
        if (!c.endsOnLines)
            continue;
        // The lowest and the highest value still sit on the outermost lines, level with their labels.
        EXPECT_NEAR(labels.constFirst().center().y(), chart.pointAt(0).y(), 1.0) << c.what;
        EXPECT_NEAR(labels.constLast().center().y(), chart.pointAt(1).y(), 1.0) << c.what;
    }
}

} // namespace
