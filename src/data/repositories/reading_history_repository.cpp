/*
 * Fronts the reading history store: each append, read, removal and thinning step is a job handed
 * to LocalStorageService::history. Thinning runs as a loop of short steps that holds a shared_ptr
 * to Shared, so a pass can outlive the repository. The destructor clears alive so a running pass
 * stops after its current step. The thinning flag keeps at most one pass per repository.
 */
#include "data/repositories/reading_history_repository.h"

#include "build_settings.h"
#include "data/services/local_storage_service.h"

struct ReadingHistoryRepository::Shared
{
    LocalStorageService *store;
    HistoryRetention retention;
    bool alive = true;
    bool thinning = false;
};

HistoryRetention ReadingHistoryRepository::defaultRetention()
{
    // Hours become milliseconds by 3,600,000 and days by 86,400,000. The value is widened to 64
    // bits first, so 30 days (2,592,000,000 ms) does not overflow an int.
    return {std::int64_t(BuildSettings::historyRawHours) * 3'600'000,
            std::int64_t(BuildSettings::historyMinuteRowDays) * 86'400'000};
}

ReadingHistoryRepository::ReadingHistoryRepository(LocalStorageService &store, HistoryRetention retention)
    : m_store(store), m_retention(retention), m_shared(std::make_shared<Shared>(Shared{&store, retention}))
{
}

ReadingHistoryRepository::~ReadingHistoryRepository()
{
    // Only flags the shared state. Shared itself lives on until a running pass drops its copy.
    m_shared->alive = false;
}

void ReadingHistoryRepository::record(std::vector<HistoryReading> readings, std::int64_t nowMs)
{
    if (!readings.empty()) {
        auto shared = std::make_shared<const std::vector<HistoryReading>>(std::move(readings));
        // The task runs to its end on its own; a failure is dropped with it.
        m_store.history<void>([shared](ReadingHistoryStore &history) { history.append(*shared); });
    }
    // With the last pass at 0, a tick at 59,999 starts nothing and one at 60,000 starts a pass.
    // Because m_lastThinMs starts at 0, the first tick at or past one minute starts one.
    if (nowMs - m_lastThinMs >= thinEveryMs && !m_shared->thinning) {
        m_lastThinMs = nowMs;
        // The task is not awaited, like the append above.
        thinLoop(m_shared, nowMs);
    }
}

QCoro::Task<QList<HistoryPoint>> ReadingHistoryRepository::read(QString sensorId, std::int64_t fromMs, std::int64_t toMs,
                                                                bool byMinute)
{
    return m_store.history<QList<HistoryPoint>>([sensorId, fromMs, toMs, byMinute](ReadingHistoryStore &history) {
        return history.read(sensorId, fromMs, toMs, byMinute);
    });
}

QCoro::Task<> ReadingHistoryRepository::removeSensors(QStringList sensorIds)
{
    return m_store.history<void>([sensorIds](ReadingHistoryStore &history) { history.removeSensors(sensorIds); });
}

QCoro::Task<> ReadingHistoryRepository::thin(std::int64_t nowMs)
{
    return thinLoop(m_shared, nowMs);
}

bool ReadingHistoryRepository::thinning() const
{
    return m_shared->thinning;
}

// One job a slice, each awaited before the next: the tick's own jobs find their turn in between.
QCoro::Task<> ReadingHistoryRepository::thinLoop(std::shared_ptr<Shared> shared, std::int64_t nowMs)
{
    if (shared->thinning)
        co_return;
    shared->thinning = true;
    // Clears the flag on every exit, including a throwing step or a destroyed frame. The raw
    // pointer stays valid because the frame's shared keeps Shared alive.
    struct Done
    {
        Shared *shared;
        ~Done() { shared->thinning = false; }
    } done{shared.get()};
    const HistoryRetention retention = shared->retention;
    for (;;) {
        QCoro::Task<bool> step = shared->store->history<bool>(
            [nowMs, retention](ReadingHistoryStore &history) { return history.thinStep(nowMs, retention); });
        const bool more = co_await std::move(step);
        // False from a step means nothing is left to thin; otherwise the loop continues unless the
        // repository is gone.
        if (!more || !shared->alive)
            co_return;
    }
}
