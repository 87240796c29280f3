#pragma once

#include "core/utils/prefetch.h"
#include "data/models/sensor_reading.h"
#include <QList>
#include <atomic>
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <iterator>

// A sensor's readings, oldest first, as a window on a buffer that copies share.
//
// Every tick appends one reading to every connected sensor while older copies of the same list are
// still held (by the list models and by the snapshot the store is writing). Copying the readings
// for each append was the bulk of a tick at plant scale, so copies share one buffer: a reading is
// written into the free slot just past a window, which no other window can see, and a window that
// is not at the buffer's end (or a full buffer) takes a buffer of its own. Dropping the oldest
// readings only moves the window.
//
// A buffer keeps each reading as its time in microseconds and its value (16 bytes, where a
// SensorReading takes 24 with its padding), with the times' UTC flags one byte each after the
// readings: every reading comes back exactly as it was appended. Readings are therefore handed out
// by value.
//
// Copies may be read on other threads; appends come from one thread at a time per copy.
class ReadingHistory
{
public:
    // The readings a sensor keeps; a history reserved for about that many gets a buffer of the
    // size every capped history settles in, so a loaded list does not move on its first tick.
    static constexpr qsizetype usualCap = 60;

    class const_iterator;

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
    SensorReading at(qsizetype i) const { return m_block->reading(m_begin + i); }
    SensorReading operator[](qsizetype i) const { return at(i); }
    SensorReading first() const { return at(0); }
    SensorReading last() const { return at(m_size - 1); }
    SensorReading constLast() const { return last(); }
    // The newest value alone, without building its time: what the tick and the status read.
    double lastValue() const { return m_block->cells()[m_begin + m_size - 1].v; }
    const_iterator begin() const;
    const_iterator end() const;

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
    struct Cell
    {
        std::int64_t micros;
        double v;
    };
    static_assert(sizeof(Cell) == 16);

    // One allocation: the header, `capacity` cells, then one UTC flag byte per cell. A cell and its
    // flag are written once, by the copy that claimed the cell, before any other copy can see them.
    struct Block
    {
        std::atomic<int> ref{1};
        std::int32_t capacity = 0;
        std::atomic<qsizetype> used{0};   // cells handed out so far

        Cell *cells() { return reinterpret_cast<Cell *>(this + 1); }
        const Cell *cells() const { return reinterpret_cast<const Cell *>(this + 1); }
        bool *utc() { return reinterpret_cast<bool *>(cells() + capacity); }
        const bool *utc() const { return reinterpret_cast<const bool *>(cells() + capacity); }
        SensorReading reading(qsizetype cell) const
        {
            const Cell &c = cells()[cell];
            return SensorReading{DateTime::fromMicros(c.micros, utc()[cell]), c.v};
        }
        void write(qsizetype cell, const SensorReading &reading)
        {
            cells()[cell] = Cell{reading.t.microsSinceEpoch(), reading.v};
            utc()[cell] = reading.t.isUtc();
        }

        static std::size_t bytesFor(qsizetype capacity)
        {
            return sizeof(Block) + std::size_t(capacity) * (sizeof(Cell) + sizeof(bool));
        }
        static Block *create(qsizetype capacity);
        static void release(Block *block);
    };
    static_assert(sizeof(Block) % alignof(Cell) == 0);

    bool appendInPlace(const SensorReading &reading);
    // Copies the window into a new buffer of `capacity` readings, `start` readings in.
    void moveToNewBlock(qsizetype capacity, qsizetype start = 0);

    Block *m_block = nullptr;
    qsizetype m_begin = 0;
    qsizetype m_size = 0;
};

// Walks a history's readings, handing each out by value.
class ReadingHistory::const_iterator
{
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = SensorReading;
    using difference_type = qsizetype;
    using reference = SensorReading;
    using pointer = void;

    const_iterator() = default;
    const_iterator(const ReadingHistory *history, qsizetype index)
        : m_history(history)
        , m_index(index)
    {
    }

    SensorReading operator*() const { return m_history->at(m_index); }
    SensorReading operator[](difference_type n) const { return m_history->at(m_index + n); }
    const_iterator &operator++() { ++m_index; return *this; }
    const_iterator operator++(int) { const_iterator before = *this; ++m_index; return before; }
    const_iterator &operator--() { --m_index; return *this; }
    const_iterator operator--(int) { const_iterator before = *this; --m_index; return before; }
    const_iterator &operator+=(difference_type n) { m_index += n; return *this; }
    const_iterator &operator-=(difference_type n) { m_index -= n; return *this; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator &a, const const_iterator &b) { return a.m_index - b.m_index; }
    friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.m_index == b.m_index; }
    friend auto operator<=>(const const_iterator &a, const const_iterator &b) { return a.m_index <=> b.m_index; }

private:
    const ReadingHistory *m_history = nullptr;
    qsizetype m_index = 0;
};

inline ReadingHistory::const_iterator ReadingHistory::begin() const
{
    return const_iterator(this, 0);
}

inline ReadingHistory::const_iterator ReadingHistory::end() const
{
    return const_iterator(this, m_size);
}
