#pragma once

#include "data/services/reading_history_store.h"
#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class LocalStorageService;

// The long reading history as the state objects and screens use it: every operation one job on
// the store thread (history.sqlite3 beside the store), awaited on the interface thread.
class ReadingHistoryRepository
{
public:
    // The build's retention (historyRawHours, historyMinuteRowDays).
    static HistoryRetention defaultRetention();
    // How often record() starts a thinning pass.
    static constexpr std::int64_t thinEveryMs = 60'000;

    explicit ReadingHistoryRepository(LocalStorageService &store, HistoryRetention retention = defaultRetention());
    ~ReadingHistoryRepository();

    // Starts the append of one tick's readings without waiting for it: like the tick's list write,
    // a failure goes unreported (the chart reports an unreadable history when it reads). At most
    // once a minute it also starts a thinning pass, which runs in short jobs of its own.
    void record(std::vector<HistoryReading> readings, std::int64_t nowMs);

    QCoro::Task<QList<HistoryPoint>> read(QString sensorId, std::int64_t fromMs, std::int64_t toMs, bool byMinute = false);
    QCoro::Task<> removeSensors(QStringList sensorIds);
    // Thins and drops whatever retention asks for at nowMs, one short job after another.
    QCoro::Task<> thin(std::int64_t nowMs);
    bool thinning() const;
    HistoryRetention retention() const { return m_retention; }

private:
    struct Shared;
    static QCoro::Task<> thinLoop(std::shared_ptr<Shared> shared, std::int64_t nowMs);

    LocalStorageService &m_store;
    HistoryRetention m_retention;
    std::shared_ptr<Shared> m_shared;   // what a thinning pass still running needs, after this is gone
    std::int64_t m_lastThinMs = 0;
};
