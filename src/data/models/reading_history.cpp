#include "data/models/reading_history.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace {

// Room left past the kept readings when a capped history moves to a new buffer. It varies from
// buffer to buffer so that sensors loaded together do not all need a new buffer on the same tick.
qsizetype spareFor(qsizetype keep)
{
    static std::atomic<unsigned> turn{0};
    const qsizetype base = std::max<qsizetype>(keep / 2, 1);
    return base + qsizetype(turn.fetch_add(1, std::memory_order_relaxed) % unsigned(std::max<qsizetype>(keep, 1)));
}

} // namespace

ReadingHistory::Block *ReadingHistory::Block::create(qsizetype capacity)
{
    void *memory = ::operator new(sizeof(Block) + std::size_t(capacity) * sizeof(SensorReading));
    auto *block = new (memory) Block;
    block->capacity = capacity;
    return block;
}

void ReadingHistory::Block::release(Block *block)
{
    if (block && block->ref.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        ::operator delete(block);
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

void ReadingHistory::moveToNewBlock(qsizetype capacity)
{
    Block *block = Block::create(std::max(capacity, m_size));
    std::uninitialized_copy(begin(), end(), block->cells());
    block->used.store(m_size, std::memory_order_relaxed);
    Block::release(std::exchange(m_block, block));
    m_begin = 0;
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
        moveToNewBlock(std::max<qsizetype>(keep, 1) + spareFor(keep));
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
