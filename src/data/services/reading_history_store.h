#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

// One reading on its way into the long history.
struct HistoryReading
{
    QString sensorId;
    std::int64_t atMs = 0;   // milliseconds since the epoch
    double value = 0.0;
};

// One point of a sensor's long history: a raw reading (count 1, min = mean = max) or the summary of
// one minute of thinned readings.
struct HistoryPoint
{
    std::int64_t atMs = 0;   // the reading's time, or the start of its minute
    double min = 0.0;
    double mean = 0.0;
    double max = 0.0;
    int count = 1;
    bool minuteRow = false;   // one row a minute: thinned, or raw readings summed up for a wide range

    bool operator==(const HistoryPoint &) const = default;
};

// How long readings are kept: raw, then as one row per sensor and minute.
struct HistoryRetention
{
    std::int64_t rawMs;
    std::int64_t minuteRowsMs;
};

// The long reading history, in its own SQLite file beside the store (a damaged history never
// takes the store with it). Used on the store thread only.
//
// An append is one row holding the whole batch (a tick of every sensor). The next thinning step
// (at most a minute later, or the next read) packs the batches per sensor and minute: one row keyed
// (minute, sensor) holding 6 bytes a reading (the millisecond within the minute, big-endian so
// blobs compare in time order, and the value as a 32-bit float, which keeps the seven significant
// digits a sensor gives). A minute's rows all sit at the end of the tree, so packing touches each
// page once. Thinned minutes are packed the same way per sensor and hour, 15 bytes a minute.
class ReadingHistoryStore
{
public:
    explicit ReadingHistoryStore(const QString &filePath);
    ~ReadingHistoryStore();
    ReadingHistoryStore(const ReadingHistoryStore &) = delete;
    ReadingHistoryStore &operator=(const ReadingHistoryStore &) = delete;

    // One transaction. A reading at a time the sensor already has is skipped, so nothing is ever
    // kept twice; one older than the sensor's last is put in its place.
    void append(const std::vector<HistoryReading> &readings);
    // Oldest first; raw readings where they are kept, minute rows where thinned. By minute, the raw
    // readings come summed up a minute a row too (what a chart of weeks can draw).
    QList<HistoryPoint> read(const QString &sensorId, std::int64_t fromMs, std::int64_t toMs, bool byMinute = false);
    // Every row of these sensors goes, with their keys.
    void removeSensors(const QStringList &sensorIds);
    // One short transaction of thinning: the appended batches packed, or the oldest hour of raw readings past the raw retention for
    // at most `sliceSensors` sensors, or the oldest hour of minute rows past theirs. False when
    // nothing was left to do.
    bool thinStep(std::int64_t nowMs, const HistoryRetention &retention, int sliceSensors = 500);

    // Pages in use times the page size: the history's size on disk without free pages.
    std::int64_t bytesInUse();
    QString filePath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
