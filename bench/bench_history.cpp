// The long reading history: one tick's append at plant scale (against writing kv_sensors in the
// same run), its size on disk after a simulated day, and the chart over a range from choosing it
// to the painted frame (against the live chart plus the query alone).
#include "data/repositories/reading_history_repository.h"
#include "data/repositories/sensor_repository.h"
#include "data/services/local_storage_service.h"
#include "data/services/reading_history_store.h"
#include "features/sensors/sensor_detail_model.h"
#include "plant.h"
#include "qml_bridge/line_chart_item.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr std::int64_t tickMs = 4000;
constexpr std::int64_t dayMs = 86'400'000;

QStringList sensorIds(int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << QStringLiteral("sen_lq3k9x2a1b%1").arg(i, 6, 16, QLatin1Char('0'));
    return ids;
}

// A value that wanders like a reading, with a spike now and then.
double simulated(std::int64_t tick, int sensor)
{
    const double wave = 58.0 + 6.0 * std::sin(double(tick) * 0.01 + sensor) + double((tick * 31 + sensor * 17) % 97) * 0.013;
    return (tick + sensor) % 211 == 0 ? wave + 25.0 : wave;
}

std::vector<HistoryReading> tick(const QStringList &ids, std::int64_t n, std::int64_t atMs)
{
    std::vector<HistoryReading> out;
    out.reserve(std::size_t(ids.size()));
    for (int s = 0; s < ids.size(); ++s)
        out.push_back({ids[s], atMs, simulated(n, s)});
    return out;
}

// Ticks [first, first + count) of every sensor, a minute of ticks per transaction.
void fill(ReadingHistoryStore &history, const QStringList &ids, std::int64_t startMs, std::int64_t first, std::int64_t count)
{
    std::vector<HistoryReading> batch;
    for (std::int64_t n = first; n < first + count; ++n) {
        const std::vector<HistoryReading> one = tick(ids, n, startMs + n * tickMs);
        batch.insert(batch.end(), one.begin(), one.end());
        if ((n + 1) % 15 == 0 || n + 1 == first + count) {
            history.append(batch);
            batch.clear();
        }
    }
}

// One tick of every sensor, appended on the store thread as the sensor tick does it.
void BM_HistoryAppendTick(benchmark::State &state)
{
    bench::ensureApplication();
    QTemporaryDir dir;
    LocalStorageService store(dir.filePath(QStringLiteral("store.sqlite3")));
    const QStringList ids = sensorIds(int(state.range(0)));
    const std::int64_t start = DateTime::now().msecsSinceEpoch() - dayMs;
    // An hour already there, so the pages and the keys exist as in a running program.
    QCoro::waitFor(store.history<void>([&](ReadingHistoryStore &h) { fill(h, ids, start, 0, 900); }));
    std::int64_t n = 900;
    const HistoryRetention retention = ReadingHistoryRepository::defaultRetention();
    for (auto _ : state) {
        auto readings = std::make_shared<const std::vector<HistoryReading>>(tick(ids, n, start + n * tickMs));
        const std::int64_t now = start + n * tickMs;
        ++n;
        QCoro::waitFor(store.history<void>([readings](ReadingHistoryStore &h) { h.append(*readings); }));
        // Once a minute the program's thinning pass packs the minute's batches: its share counts.
        if (n % 15 == 0)
            QCoro::waitFor(store.history<bool>([now, retention](ReadingHistoryStore &h) { return h.thinStep(now, retention); }));
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * ids.size());
}

// A simulated day at plant scale: bytes on disk per raw reading, then, everything thinned, per
// minute row. Built through the same append and thinning as the program's.
void BM_HistoryDiskBytes(benchmark::State &state)
{
    const QStringList ids = sensorIds(int(state.range(0)));
    for (auto _ : state) {
        QTemporaryDir dir;
        ReadingHistoryStore history(dir.filePath(QStringLiteral("history.sqlite3")));
        const std::int64_t empty = history.bytesInUse();
        const std::int64_t start = 1'796'083'200'000;   // on a round hour
        fill(history, ids, start, 0, dayMs / tickMs);
        history.thinStep(start + dayMs, {dayMs, 90 * dayMs});   // the last batches packed: nothing is a day old yet
        const double raw = double(history.bytesInUse() - empty) / double(ids.size() * (dayMs / tickMs));
        const HistoryRetention retention{0, 90 * dayMs};
        while (history.thinStep(start + dayMs, retention)) {
        }
        const double minute = double(history.bytesInUse() - empty) / double(ids.size() * (dayMs / 60'000));
        state.counters["bytes_per_raw_reading"] = raw;
        state.counters["bytes_per_minute_row"] = minute;
    }
}

// One sensor with a history of `days` days ending now (the older part thinned), a detail model
// showing it and a chart item of the detail's size.
struct ChartFixture
{
    explicit ChartFixture(int days)
    {
        bench::ensureApplication();
        const QStringList ids{QStringLiteral("sen_bench")};
        const std::int64_t now = DateTime::now().msecsSinceEpoch();
        const std::int64_t start = now - days * dayMs;
        QCoro::waitFor(store.history<void>([&](ReadingHistoryStore &h) { fill(h, ids, start, 0, days * dayMs / tickMs); }));
        QCoro::waitFor(historyRepo.thin(now));
        Sensor s;
        s.id = ids[0];
        s.name = QStringLiteral("Temperatura da carcaça");
        s.type = SensorType::temperature;
        s.thresholdMin = 10.0;
        s.thresholdMax = 90.0;
        s.status = SensorStatus::connected;
        for (int r = 0; r < Sensor::maxHistory; ++r)
            s.history.append({DateTime::fromMicros((now - (60 - r) * tickMs) * 1000), simulated(r, 0)});
        sensors.setHistory(&historyRepo);
        sensors.setTickInterval(std::chrono::hours(1));   // nothing ticks while it is measured
        QCoro::waitFor(sensors.load());
        QCoro::waitFor(sensors.seedIfNeeded({s}));
        detail.setSensors(&sensors);
        detail.setSensorId(s.id);
        chart.setSize(QSizeF(820, 192));   // the detail's chart on a wide window
        chart.setGridStep(detail.axisStep());
        chart.setDuration(0);
    }

    void draw()
    {
        chart.setMinY(detail.axisMin());
        chart.setMaxY(detail.axisMax());
        chart.setSeries(detail.series());
        frame.fill(Qt::white);
        QPainter painter(&frame);
        chart.paint(&painter);
    }

    // From choosing the range to its drawn frame; the time until the detail has the series and
    // the time drawing it are added to `waited` and `drawn`.
    void chooseAndDraw(int range, double &waited, double &drawn)
    {
        QElapsedTimer timer;
        timer.start();
        detail.setRange(0);
        detail.setRange(range);
        while (detail.historyLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        waited += double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        draw();
        drawn += double(timer.nsecsElapsed()) / 1e6;
    }

    QTemporaryDir dir;
    LocalStorageService store{dir.filePath(QStringLiteral("store.sqlite3"))};
    LocalSensorRepository sensorRepo{store};
    ReadingHistoryRepository historyRepo{store};
    SensorProvider sensors{sensorRepo};
    SensorDetailModel detail;
    LineChartItem chart;
    QImage frame{820, 192, QImage::Format_ARGB32_Premultiplied};
};

void BM_ChartRange(benchmark::State &state)
{
    ChartFixture fixture(int(state.range(1)));
    const int range = int(state.range(0));
    double waited = 0, drawn = 0;
    for (auto _ : state)
        fixture.chooseAndDraw(range, waited, drawn);
    state.counters["points"] = double(fixture.detail.series().size());
    state.counters["series_ms"] = waited / double(state.iterations());
    state.counters["draw_ms"] = drawn / double(state.iterations());
}

// The reference: today's live chart drawn, plus the range's query alone.
void BM_ChartLivePlusQuery(benchmark::State &state)
{
    ChartFixture fixture(int(state.range(1)));
    const std::int64_t span = state.range(0) == 2 ? dayMs : 30 * dayMs;
    for (auto _ : state) {
        fixture.detail.setRange(0);
        fixture.draw();
        const std::int64_t now = DateTime::now().msecsSinceEpoch();
        // The chart's own query: a row a minute beyond a day.
        const QList<HistoryPoint> points =
            QCoro::waitFor(fixture.historyRepo.read(QStringLiteral("sen_bench"), now - span, now, span > dayMs));
        benchmark::DoNotOptimize(points.constData());
    }
}

} // namespace

// Wall time: the work happens on the store thread. Run beside BM_StoreSensors/10000, the reference.
BENCHMARK(BM_HistoryAppendTick)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_HistoryDiskBytes)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1);
// {range, days of history}: "24 h" over one day of raw readings, "30 dias" over thirty days.
BENCHMARK(BM_ChartRange)->Args({2, 1})->Args({4, 30})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChartLivePlusQuery)->Args({2, 1})->Args({4, 30})->Unit(benchmark::kMillisecond)->UseRealTime();
