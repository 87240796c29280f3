#include "providers/write_gate.h"

#include <QCoreApplication>
#include <QMetaObject>

WriteGate::WriteGate(Writer writer, QObject *parent)
    : QObject(parent)
    , m_writer(std::move(writer))
{
}

WriteGate::Scope::Scope(WriteGate *gate)
    : m_gate(gate)
{
    if (m_gate)
        m_gate->begin();
}

WriteGate::Scope::Scope(Scope &&other) noexcept
    : m_gate(std::move(other.m_gate))
{
    other.m_gate = nullptr;
}

WriteGate::Scope::~Scope()
{
    if (m_gate)
        m_gate->end();
}

void WriteGate::end()
{
    Q_ASSERT(m_inFlight > 0);
    if (--m_inFlight > 0 || !m_held)
        return;
    // The last read-modify-write is over and memory holds its result: store the newest list once.
    replay(m_writer, std::exchange(m_held, nullptr));
}

std::shared_ptr<WriteGate::Batch> WriteGate::hold()
{
    if (!m_held)
        m_held = std::make_shared<Batch>();
    return m_held;
}

QCoro::Task<> WriteGate::write()
{
    if (m_inFlight == 0) {
        co_await m_writer();
        co_return;
    }
    QCoro::Task<> held = awaitBatch(hold());
    co_await held;
}

void WriteGate::writeDetached()
{
    if (m_inFlight == 0)
        m_writer();   // the task runs to its end on its own; a failure is dropped with it
    else
        hold();
}

QCoro::Task<> WriteGate::awaitBatch(std::shared_ptr<Batch> batch)
{
    BatchAwaiter awaiter{batch};
    co_await awaiter;
}

QCoro::Task<> WriteGate::replay(Writer writer, std::shared_ptr<Batch> batch)
{
    try {
        co_await writer();
    } catch (...) {
        batch->error = std::current_exception();
    }
    batch->done = true;
    // Resume the waiters from the event loop, not from inside this write's completion.
    for (auto handle : std::exchange(batch->waiters, {}))
        QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}
