// Fills the long history of every sensor in a store with the readings the simulator would have
// given over the last `days` days (default 30), one every 4 s, then thins it as the program would:
// a chart at every range has something to show without waiting. Each sensor also gets one large
// spike six hours ago, and the first one a two-hour pause ten hours ago (a disconnection).
// Run it while the program is closed: usage history_month_filler STORE_FILE [DAYS]
#include "data/repositories/reading_history_repository.h"
#include "data/repositories/sensor_repository.h"
#include "data/services/local_storage_service.h"
#include "data/services/reading_history_store.h"
#include "data/services/reading_simulator.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <cstdio>
#include <random>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: history_month_filler STORE_FILE [DAYS]\n");
        return 2;
    }
    const int days = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    LocalStorageService store(QString::fromLocal8Bit(argv[1]));
    LocalSensorRepository sensors(store);
    const QList<Sensor> plant = QCoro::waitFor(sensors.loadAll());
    if (plant.isEmpty()) {
        std::fprintf(stderr, "no sensors in %s: sign in once first\n", argv[1]);
        return 1;
    }
    std::mt19937_64 engine(2026);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const ReadingSimulator::Random random = [&engine, &unit] { return unit(engine); };
    const std::int64_t now = DateTime::now().msecsSinceEpoch();
    const std::int64_t start = now - std::int64_t(days) * 86'400'000;
    const std::int64_t spikeAt = now - 6 * 3'600'000;
    const std::int64_t pauseFrom = now - 10 * 3'600'000, pauseTo = now - 8 * 3'600'000;
    std::size_t total = 0;
    for (qsizetype i = 0; i < plant.size(); ++i) {
        Sensor walker = plant[i];
        walker.history.clear();
        std::vector<HistoryReading> batch;
        for (std::int64_t t = start; t < now - 4000; t += 4000) {
            const DateTime at = DateTime::fromMicros(t * 1000);
            SensorReading r = ReadingSimulator::next(walker, random, at);
            walker.history.appendKeepingNewest(r, 2);
            if (i == 0 && t >= pauseFrom && t < pauseTo)
                continue;
            const double span = walker.thresholdMax - walker.thresholdMin;
            const double value = std::abs(t - spikeAt) < 2000 ? walker.thresholdMax + 0.35 * span : r.v;
            batch.push_back({walker.id, t, value});
            if (batch.size() == 15 * 60) {
                QCoro::waitFor(store.history<void>([batch](ReadingHistoryStore &h) { h.append(batch); }));
                total += batch.size();
                batch.clear();
            }
        }
        QCoro::waitFor(store.history<void>([batch](ReadingHistoryStore &h) { h.append(batch); }));
        total += batch.size();
        std::printf("%s: %d days\n", qPrintable(walker.name), days);
    }
    ReadingHistoryRepository history(store);
    QCoro::waitFor(history.thin(now));
    std::printf("%zu readings, history %s\n", total, qPrintable(store.historyFilePath()));
    return 0;
}
