#pragma once

#include "data/models/sensor_reading.h"
#include <QList>
#include <atomic>
#include <initializer_list>
#include <type_traits>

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
    ReadingHistory(const ReadingHistory &other) noexcept;
    ReadingHistory(ReadingHistory &&other) noexcept;
    ReadingHistory &operator=(const ReadingHistory &other) noexcept;
    ReadingHistory &operator=(ReadingHistory &&other) noexcept;
    ~ReadingHistory();
    ReadingHistory(std::initializer_list<SensorReading> readings);
    ReadingHistory(const QList<SensorReading> &readings);   // NOLINT: a list is a history

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const SensorReading &at(qsizetype i) const { return m_block->cells()[m_begin + i]; }
    const SensorReading &operator[](qsizetype i) const { return at(i); }
    const SensorReading &first() const { return at(0); }
    const SensorReading &last() const { return at(m_size - 1); }
    const SensorReading &constLast() const { return last(); }
    const SensorReading *begin() const { return m_size ? m_block->cells() + m_begin : nullptr; }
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

    // Asks the processor for what the next append will touch, a few sensors ahead of it.
    void prefetch() const
    {
        if (m_block) {
            prefetchLine(m_block);
            prefetchLine(m_block->cells() + m_begin + (m_size ? m_size - 1 : 0));
        }
    }

    friend bool operator==(const ReadingHistory &a, const ReadingHistory &b);

private:
    // g++ 12 silently drops __builtin_prefetch in prefetch() (the null check or the conditional
    // index is enough), so on x86 the instruction is written out. A prefetch never faults.
    static void prefetchLine(const void *address)
    {
#if defined(__x86_64__) || defined(__i386__)
        asm volatile("prefetcht0 (%0)" : : "r"(address));
#else
        __builtin_prefetch(address);
#endif
    }

    // One allocation: the header, then `capacity` readings.
    struct Block
    {
        std::atomic<int> ref{1};
        std::atomic<qsizetype> used{0};   // cells handed out so far
        qsizetype capacity = 0;
        SensorReading *cells() { return reinterpret_cast<SensorReading *>(this + 1); }
        const SensorReading *cells() const { return reinterpret_cast<const SensorReading *>(this + 1); }
        static std::size_t bytesFor(qsizetype capacity) { return sizeof(Block) + std::size_t(capacity) * sizeof(SensorReading); }
        static Block *create(qsizetype capacity);
        static void release(Block *block);
    };
    static_assert(sizeof(Block) % alignof(SensorReading) == 0);
    static_assert(std::is_trivially_copyable_v<SensorReading> && std::is_trivially_destructible_v<SensorReading>);

    bool appendInPlace(const SensorReading &reading);
    // Copies the window into a new buffer of `capacity` readings, `start` readings in.
    void moveToNewBlock(qsizetype capacity, qsizetype start = 0);

    Block *m_block = nullptr;
    qsizetype m_begin = 0;
    qsizetype m_size = 0;
};
