// The sensor chart over a range of the long history: the range choice, the pixel columns with their
// bands and gaps, the detail's series and messages, and the export of the range shown.
#include "live_state_fixture.h"

#include "data/repositories/reading_history_repository.h"
#include "features/export/csv_exporter.h"
#include "core/utils/formatters.h"
#include "core/theme/line_chart_geometry.h"
#include "features/sensors/sensor_detail_model.h"
#include "qml_bridge/line_chart_item.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using LineChartGeometry::Column;
using LineChartGeometry::columnsOf;

TEST(ChartRange, ArrowKeysMoveBetweenTheChoicesAndStopAtTheEnds)
{
    EXPECT_EQ(ChartRange::labels(), (QStringList{"Ao vivo", "1 h", "24 h", "7 dias", "30 dias"}));
    struct Case
    {
        int from, delta, to;
    };
    for (const Case &c : {Case{0, 1, 1}, Case{1, -1, 0}, Case{0, -1, 0}, Case{4, 1, 4}, Case{3, 1, 4}, Case{2, -1, 1}})
        EXPECT_EQ(ChartRange::stepped(c.from, c.delta), c.to) << c.from << " by " << c.delta;
    EXPECT_EQ(ChartRange::spanMs(2), 86'400'000);
    EXPECT_EQ(ChartRange::spanMs(9), 0);   // not a choice: live
}

SeriesPoint reading(double x, double v)
{
    return {x, v, v, v, 1, 0};
}

TEST(ChartColumns, BandsKeepSpikesAndPausesStayOpen)
{
    struct Case
    {
        const char *what;
        QList<SeriesPoint> points;
        double gap;
        int columns;
        QList<Column> expected;   // x, min, mean, max, count, points, firstX, lastX, lastEnd, opens
    };
    const QList<SeriesPoint> spike{reading(0, 1), reading(1, 1), reading(2, 9), reading(3, 1),
                                   reading(4, 2), reading(5, 2), reading(6, 2), reading(7, 2)};
    const Case cases[] = {
        {"fewer points than columns stay points", {reading(2, 5), reading(4, 6)}, 10, 100,
         {{2, 5, 5, 5, 1, 1, 2, 2, 2, true}, {4, 6, 6, 6, 1, 1, 4, 4, 4, false}}},
        {"a spike stays the band's top; the mean is the line", spike, 10, 2,
         {{2, 1, 3, 9, 4, 4, 0, 3, 3, true}, {6, 2, 2, 2, 4, 4, 4, 7, 7, false}}},
        {"a pause longer than the gap opens a segment", {reading(0, 1), reading(1, 1), reading(6, 3), reading(7, 3)}, 2, 2,
         {{2, 1, 1, 1, 2, 2, 0, 1, 1, true}, {6, 3, 3, 3, 2, 2, 6, 7, 7, true}}},
        {"minute rows cover their minute: no pause between them",
         {{0, 1, 2, 3, 15, 4}, {4, 2, 4, 6, 5, 4}}, 1, 100,
         {{0, 1, 2, 3, 15, 1, 0, 0, 4, true}, {4, 2, 4, 6, 5, 1, 4, 4, 8, false}}},
        {"a mean weighs each row by its readings", {{0, 1, 1, 1, 3, 1}, {1, 5, 5, 5, 1, 1}, {2, 0, 0, 0, 0, 0}}, 10, 1,
         {{4, 0, 1.6, 5, 5, 3, 0, 2, 2, true}}},
        {"nothing to draw", {}, 10, 100, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const double to = c.points.isEmpty() ? 8 : std::max(8.0, c.points.last().x + 1);
        const QList<Column> got = columnsOf(c.points, 0, to, c.gap, c.columns);
        ASSERT_EQ(got.size(), c.expected.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].mean, c.expected[i].mean) << i;
            Column same = got[i];
            same.mean = c.expected[i].mean;
            EXPECT_EQ(same, c.expected[i]) << i << " at x " << got[i].x;
        }
    }
}

class ChartHistoryTest : public LiveStateTest
{
protected:
    ReadingHistoryRepository history{*store};
    SensorDetailModel detail;
    std::int64_t now = DateTime::now().msecsSinceEpoch();

    void SetUp() override
    {
        LiveStateTest::SetUp();
        sensors.setHistory(&history);
    }
    void show(const QString &id)
    {
        detail.setSensors(&sensors);
        detail.setMachines(&machines);
        detail.setAlerts(&alerts);
        detail.setSensorId(id);
    }
    void append(std::vector<HistoryReading> readings)
    {
        run(store->history<void>([readings](ReadingHistoryStore &h) { h.append(readings); }));
    }
    void choose(int range)
    {
        detail.setRange(range);
        // The read's result comes back through the event loop, from whichever store it went to.
        while (detail.historyLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The last `minutes` minutes before now, one reading every 4 s, leaving out [pauseFrom, pauseTo)
    // minutes ago, with one spike.
    std::vector<HistoryReading> readings(const QString &id, int minutes, int pauseFrom, int pauseTo)
    {
        std::vector<HistoryReading> out;
        // Half a step off the minute: no reading sits on the edge of a range read a moment later.
        for (std::int64_t t = now - minutes * 60'000LL + 2000; t < now; t += 4000) {
            const std::int64_t ago = (now - t) / 60'000;
            if (ago >= pauseTo && ago < pauseFrom)
                continue;
            out.push_back({id, t, out.size() == 300 ? 11.5 : 3.0 + double(out.size() % 5) * 0.125});
        }
        return out;
    }
};

TEST_F(ChartHistoryTest, ARangeShowsTheHistoryByTimeWithItsSpikeAndItsPause)
{
    start({machine("m1")}, {sensor("s1", "m1", SensorStatus::connected, {3.0, 3.1}, 0.0, 6.0)});
    append(readings("s1", 90, 40, 30));   // ninety minutes, paused from 40 to 30 minutes ago
    show("s1");
    EXPECT_FALSE(detail.series().timed());   // live by default, the sensor's own readings
    EXPECT_EQ(detail.series().means(), (QList<double>{3.0, 3.1}));

    choose(1);   // 1 h
    const ChartSeries hour = detail.series();
    ASSERT_TRUE(hour.timed());
    EXPECT_NEAR(hour.to - hour.from, 3'600'000, 1);
    EXPECT_EQ(hour.size(), (60 - 10) * 15);
    EXPECT_TRUE(detail.hasChart());
    EXPECT_TRUE(detail.chartMessage().isEmpty());

    choose(2);   // 24 h: the spike is in it and widens the axis past the safe maximum
    ASSERT_EQ(detail.series().size(), (90 - 10) * 15);
    EXPECT_DOUBLE_EQ(detail.axis().hi, 11.5);

    LineChartItem chart;
    chart.setSize(QSizeF(400, 190));
    chart.setSeries(detail.series());
    const QList<Column> cols = chart.columns();
    ASSERT_FALSE(cols.isEmpty());
    EXPECT_LE(cols.size(), 400);
    EXPECT_EQ(std::count_if(cols.begin(), cols.end(), [](const Column &c) { return c.max == 11.5; }), 1);
    EXPECT_EQ(std::count_if(cols.begin(), cols.end(), [](const Column &c) { return c.opensSegment; }), 2);
    const QString band = QStringLiteral("\nmín ") + Formatters::value(3.0) + QStringLiteral(" · máx ") + Formatters::value(3.5);
    EXPECT_TRUE(chart.tipAt(int(cols.size()) - 1).endsWith(band)) << chart.tipAt(int(cols.size()) - 1).toStdString();

    // A tick goes on the end of the shown range.
    const qsizetype before = detail.series().size();
    sensors._tick();
    EXPECT_EQ(detail.series().size(), before + 1);
    EXPECT_EQ(detail.historyPoints().last().mean, sensors.byId("s1")->history.last().v);

    choose(0);
    EXPECT_FALSE(detail.series().timed());
    EXPECT_EQ(detail.series().size(), 3);
}

TEST_F(ChartHistoryTest, AnEmptyOrUnreadableHistorySaysSoWhileLiveReadingsGoOn)
{
    start({machine("m1")}, {sensor("s1", "m1", SensorStatus::connected, {3.0, 3.1})});
    show("s1");
    choose(3);
    EXPECT_FALSE(detail.hasChart());
    EXPECT_EQ(detail.chartMessage(), QStringLiteral("Nenhuma leitura neste período."));

    QTemporaryDir other;
    auto damagedStore = std::make_unique<LocalStorageService>(other.filePath("store.sqlite3"));
    {
        QFile damaged(damagedStore->historyFilePath());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, '\x01'));
    }
    ReadingHistoryRepository unreadable(*damagedStore);
    sensors.setHistory(&unreadable);
    choose(0);
    choose(2);
    EXPECT_FALSE(detail.hasChart());
    EXPECT_EQ(detail.chartMessage(),
              QStringLiteral("Não foi possível ler o histórico de leituras. As leituras ao vivo continuam."));
    sensors._tick();
    EXPECT_EQ(detail.valueText(), Formatters::value(sensors.byId("s1")->history.last().v));
    choose(0);
    EXPECT_TRUE(detail.hasChart());
    damagedStore->waitForIdle();
    sensors.setHistory(&history);
}

TEST_F(ChartHistoryTest, TheExportWritesTheRangeShownSayingWhichRowsAreMinutes)
{
    start({machine("m1", "Bomba")}, {sensor("s1", "m1")});
    // Two hours a day and a half ago, thinned to minute rows, and the last ten minutes raw.
    std::vector<HistoryReading> old;
    for (std::int64_t t = now - 36 * 3'600'000LL; t < now - 34 * 3'600'000LL; t += 4000)
        old.push_back({"s1", t, 2.0});
    append(old);
    append(readings("s1", 10, 0, 0));
    run(history.thin(now));

    CsvExporter exporter;
    exporter.setSensors(&sensors);
    exporter.setMachines(&machines);
    const QString path = dir.filePath("historico.csv");
    run(exporter.writeRange("s1", 3, path));   // 7 dias
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), QStringLiteral("Data e hora;Sensor;Máquina;Tipo;Valor;Mínimo;Máximo;Leituras;Unidade"));
    const auto minuteRows = std::count_if(lines.begin(), lines.end(), [](const QString &l) { return l.contains(";Minuto (resumo);"); });
    const auto readingRows = std::count_if(lines.begin(), lines.end(), [](const QString &l) { return l.contains(";Leitura;"); });
    EXPECT_GE(minuteRows, 119);   // two hours that need not start on a minute
    EXPECT_LE(minuteRows, 121);
    EXPECT_EQ(readingRows, 150);
    EXPECT_EQ(lines.size(), 1 + minuteRows + readingRows);
    EXPECT_TRUE(lines[1].contains(QStringLiteral(";Sensor s1;Bomba;Minuto (resumo);2;2;2;"))) << lines[1].toStdString();

    // "Ao vivo" exports the sensor's own readings, as before.
    run(exporter.writeRange("s1", 0, path));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Data e hora;Sensor;Máquina;Valor;Unidade\r\n"));
}

} // namespace
