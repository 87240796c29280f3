#include "data/models/reading_history.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace {

// Room past the kept readings in the buffer a capped history moves to: every move copies the kept
// readings, so more room means fewer moves but more memory per sensor.
qsizetype spareFor(qsizetype keep)
{
    return std::max<qsizetype>(keep / 2, 1);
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
    block->capacity = capacity;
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
    new (m_block->cells() + end) SensorReading(reading);
    ++m_size;
    return true;
}

void ReadingHistory::moveToNewBlock(qsizetype capacity, qsizetype start)
{
    Block *block = Block::create(std::max(capacity, start + m_size));
    std::uninitialized_copy(begin(), end(), block->cells() + start);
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
    moveToNewBlock(capacity);
}

void ReadingHistory::appendKeepingNewest(const SensorReading &reading, qsizetype keep)
{
    if (!appendInPlace(reading)) {
        // Keep only what stays, then append into the new buffer.
        const qsizetype kept = std::min(m_size, std::max<qsizetype>(keep - 1, 0));
        m_begin += m_size - kept;
        m_size = kept;
        const qsizetype spare = spareFor(keep);
        const qsizetype capacity = std::max<qsizetype>(keep, 1) + spare;
        moveToNewBlock(capacity, m_block && m_block->capacity == capacity ? 0 : startFor(spare));
        appendInPlace(reading);
    }
    if (m_size > keep) {
        m_begin += m_size - keep;
        m_size = keep;
    }
}

QList<SensorReading> ReadingHistory::toList() const
{
    return QList<SensorReading>(begin(), end());
}

bool operator==(const ReadingHistory &a, const ReadingHistory &b)
{
    if (a.isSameWindow(b))
        return true;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const SensorReading &x, const SensorReading &y) {
               return x.t == y.t && x.v == y.v;
           });
}
