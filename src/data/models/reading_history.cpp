#include "data/models/reading_history.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace {

// Room past the kept readings in the buffer a capped history moves to: every move copies the kept
// readings, so more room means fewer moves but more memory per sensor.
qsizetype spareFor(qsizetype keep)
{
    return std::max<qsizetype>(keep / 4, 1);
}

qsizetype cappedCapacity(qsizetype keep)
{
    return std::max<qsizetype>(keep, 1) + spareFor(keep);
}

// Where the kept readings start in a new buffer. A history that arrives from a buffer of another
// size (a loaded list) starts a little further in each time, so that sensors loaded together do not
// all need a new buffer on the same tick; once in a buffer of the usual size each keeps its phase.
qsizetype startFor(qsizetype spare)
{
    static std::atomic<unsigned> turn{0};
    return qsizetype(turn.fetch_add(1, std::memory_order_relaxed) % unsigned(spare));
}

// Buffers of the usual capped size, kept for reuse: a tick frees and takes hundreds of them, and a
// buffer that size is no quick find for the general allocator. Any thread may give one back.
class BlockPool
{
public:
    void *take(std::size_t bytes)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_bytes == bytes && m_count > 0)
                return m_free[--m_count];
        }
        return ::operator new(bytes);
    }

    void give(void *memory, std::size_t bytes)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_count == 0)
                m_bytes = bytes;
            if (m_bytes == bytes && m_count < capacity) {
                m_free[m_count++] = memory;
                return;
            }
        }
        ::operator delete(memory);
    }

private:
    static constexpr std::size_t capacity = 512;
    std::mutex m_mutex;
    std::size_t m_bytes = 0;
    std::size_t m_count = 0;
    void *m_free[capacity] = {};
};

BlockPool &pool()
{
    static BlockPool *shared = new BlockPool;   // never destroyed: buffers may be freed at exit
    return *shared;
}

} // namespace

ReadingHistory::Block *ReadingHistory::Block::create(qsizetype capacity)
{
    void *memory = pool().take(bytesFor(capacity));
    auto *block = new (memory) Block;
    block->capacity = std::int32_t(capacity);
    return block;
}

void ReadingHistory::Block::release(Block *block)
{
    if (block && block->ref.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        const std::size_t bytes = bytesFor(block->capacity);
        block->~Block();
        pool().give(block, bytes);
    }
}

ReadingHistory::ReadingHistory(const ReadingHistory &other) noexcept
    : m_block(other.m_block)
    , m_begin(other.m_begin)
    , m_size(other.m_size)
{
    if (m_block)
        m_block->ref.fetch_add(1, std::memory_order_relaxed);
}

ReadingHistory::ReadingHistory(ReadingHistory &&other) noexcept
    : m_block(std::exchange(other.m_block, nullptr))
    , m_begin(std::exchange(other.m_begin, 0))
    , m_size(std::exchange(other.m_size, 0))
{
}

ReadingHistory &ReadingHistory::operator=(const ReadingHistory &other) noexcept
{
    // A copy of a newer window on the same buffer (a list model following a tick) only moves the
    // window: the buffer's count and its memory are left alone.
    if (m_block != other.m_block) {
        ReadingHistory copy(other);
        std::swap(m_block, copy.m_block);
    }
    m_begin = other.m_begin;
    m_size = other.m_size;
    return *this;
}

ReadingHistory &ReadingHistory::operator=(ReadingHistory &&other) noexcept
{
    if (this != &other) {
        Block::release(m_block);
        m_block = std::exchange(other.m_block, nullptr);
        m_begin = std::exchange(other.m_begin, 0);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

ReadingHistory::~ReadingHistory()
{
    Block::release(m_block);
}

ReadingHistory::ReadingHistory(std::initializer_list<SensorReading> readings)
{
    reserve(qsizetype(readings.size()));
    for (const SensorReading &r : readings)
        append(r);
}

ReadingHistory::ReadingHistory(const QList<SensorReading> &readings)
{
    reserve(readings.size());
    for (const SensorReading &r : readings)
        append(r);
}

bool ReadingHistory::appendInPlace(const SensorReading &reading)
{
    if (!m_block)
        return false;
    const qsizetype end = m_begin + m_size;
    if (end >= m_block->capacity)
        return false;
    // Claim the slot past this window; it fails when another copy has already written there.
    qsizetype expected = end;
    if (!m_block->used.compare_exchange_strong(expected, end + 1, std::memory_order_acq_rel))
        return false;
    m_block->write(end, reading);
    ++m_size;
    return true;
}

void ReadingHistory::moveToNewBlock(qsizetype capacity, qsizetype start)
{
    Block *block = Block::create(std::max(capacity, start + m_size));
    if (m_size > 0) {
        std::memcpy(block->cells() + start, m_block->cells() + m_begin, std::size_t(m_size) * sizeof(Cell));
        std::memcpy(block->utc() + start, m_block->utc() + m_begin, std::size_t(m_size) * sizeof(bool));
    }
    block->used.store(start + m_size, std::memory_order_relaxed);
    Block::release(std::exchange(m_block, block));
    m_begin = start;
}

void ReadingHistory::append(const SensorReading &reading)
{
    if (appendInPlace(reading))
        return;
    moveToNewBlock(std::max<qsizetype>(8, 2 * (m_size + 1)));
    appendInPlace(reading);
}

void ReadingHistory::clear()
{
    Block::release(std::exchange(m_block, nullptr));
    m_begin = 0;
    m_size = 0;
}

void ReadingHistory::reserve(qsizetype capacity)
{
    if (capacity <= 0)
        return;
    if (m_block && m_block->capacity - m_begin >= capacity
        && m_block->used.load(std::memory_order_acquire) == m_begin + m_size)
        return;
    // A history of about a sensor's usual length (a loaded list) goes straight into a buffer of the
    // size its first tick would move it to: moving every sensor on that tick would leave the heap
    // full of freed buffers of the loaded size, which nothing reuses.
    if (m_size == 0 && capacity <= usualCap && 2 * capacity >= usualCap) {
        const qsizetype usual = cappedCapacity(usualCap);
        moveToNewBlock(usual, std::min(startFor(usual - usualCap), usual - capacity));
        return;
    }
    moveToNewBlock(capacity);
}

void ReadingHistory::appendKeepingNewest(const SensorReading &reading, qsizetype keep)
{
    if (!appendInPlace(reading)) {
        // Keep only what stays, then append into the new buffer.
        const qsizetype kept = std::min(m_size, std::max<qsizetype>(keep - 1, 0));
        m_begin += m_size - kept;
        m_size = kept;
        const qsizetype capacity = cappedCapacity(keep);
        moveToNewBlock(capacity, m_block && m_block->capacity == capacity ? 0 : startFor(capacity - std::max<qsizetype>(keep, 1)));
        appendInPlace(reading);
    }
    if (m_size > keep) {
        m_begin += m_size - keep;
        m_size = keep;
    }
}

QList<SensorReading> ReadingHistory::toList() const
{
    QList<SensorReading> list;
    list.reserve(m_size);
    for (qsizetype i = 0; i < m_size; ++i)
        list.append(at(i));
    return list;
}

bool operator==(const ReadingHistory &a, const ReadingHistory &b)
{
    if (a.isSameWindow(b))
        return true;
    if (a.size() != b.size())
        return false;
    // Equal times and values; the UTC flag says how a time is written, not when it is.
    const ReadingHistory::Cell *x = a.m_block->cells() + a.m_begin;
    const ReadingHistory::Cell *y = b.m_block->cells() + b.m_begin;
    return std::equal(x, x + a.size(), y, [](const ReadingHistory::Cell &p, const ReadingHistory::Cell &q) {
        return p.micros == q.micros && p.v == q.v;
    });
}
