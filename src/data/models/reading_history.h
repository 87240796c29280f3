#pragma once

#include "data/models/sensor_reading.h"
#include <QList>
#include <atomic>
#include <initializer_list>
#include <memory>
#include <vector>

// A sensor's readings, oldest first, as a window on a buffer that copies share.
//
// Every tick appends one reading to every connected sensor while older copies of the same list are
// still held (by the list models and by the snapshot the store is writing). Copying the readings
// for each append was the bulk of a tick at plant scale, so copies share one buffer: a reading is
// written into the free slot just past a window, which no other window can see, and a window that
// is not at the buffer's end (or a full buffer) takes a buffer of its own. Dropping the oldest
// readings only moves the window.
//
// Copies may be read on other threads; appends come from one thread at a time per copy.
class ReadingHistory
{
public:
    ReadingHistory() = default;
    ReadingHistory(std::initializer_list<SensorReading> readings);
    ReadingHistory(const QList<SensorReading> &readings);   // NOLINT: a list is a history

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const SensorReading &at(qsizetype i) const { return m_block->cells[std::size_t(m_begin + i)]; }
    const SensorReading &operator[](qsizetype i) const { return at(i); }
    const SensorReading &first() const { return at(0); }
    const SensorReading &last() const { return at(m_size - 1); }
    const SensorReading &constLast() const { return last(); }
    const SensorReading *begin() const { return m_size ? m_block->cells.data() + m_begin : nullptr; }
    const SensorReading *end() const { return m_size ? begin() + m_size : nullptr; }

    void append(const SensorReading &reading);
    void clear();
    void reserve(qsizetype capacity);

    // Appends one reading and keeps only the newest `keep` readings.
    void appendKeepingNewest(const SensorReading &reading, qsizetype keep);
    ReadingHistory withAppended(const SensorReading &reading, qsizetype keep) const
    {
        ReadingHistory next = *this;
        next.appendKeepingNewest(reading, keep);
        return next;
    }

    // Whether both are the very same window, which says they hold the same readings without
    // comparing them.
    bool isSameWindow(const ReadingHistory &other) const
    {
        return m_size == other.m_size && (m_size == 0 || (m_block == other.m_block && m_begin == other.m_begin));
    }

    QList<SensorReading> toList() const;

    friend bool operator==(const ReadingHistory &a, const ReadingHistory &b);

private:
    struct Block
    {
        explicit Block(qsizetype capacity) : cells(std::size_t(capacity)) {}
        std::atomic<qsizetype> used{0};   // cells handed out so far
        std::vector<SensorReading> cells;
    };

    bool appendInPlace(const SensorReading &reading);
    void moveToNewBlock(qsizetype capacity);

    std::shared_ptr<Block> m_block;
    qsizetype m_begin = 0;
    qsizetype m_size = 0;
};
