/*
 * Carries out the gate's ordering: write() and writeDetached() either start the writer at once or
 * join the single held batch, and end() replays that batch once when the in-flight count falls to
 * zero. Every waiter of a batch shares its outcome, since finish() records the error and resumes
 * each waiter through the event loop. A gate whose list never loaded fails awaited writes and
 * drops detached or held ones.
 */
#include "providers/write_gate.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <stdexcept>

namespace {
std::exception_ptr notLoadedError()
{
    return std::make_exception_ptr(std::runtime_error(WriteGate::notLoadedMessage().toStdString()));
}
} // namespace

QString WriteGate::notLoadedMessage()
{
    return QStringLiteral("A lista salva não pôde ser lida; nada foi gravado para não sobrescrevê-la.");
}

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
    // Only the end of the last open scope releases the held batch; an earlier end just counts
    // down.
    if (--m_inFlight > 0)
        return;
    if (std::shared_ptr<Batch> held = std::exchange(m_held, nullptr)) {
        // The last read-modify-write is over and memory holds its result: store the newest list once.
        if (m_listLoaded)
            replay(m_writer, std::move(held));
        else
            finish(std::move(held), notLoadedError());
    }
    // Emitted whenever the count reaches zero, whether or not anything was held.
    emit becameSettled();
}

std::shared_ptr<WriteGate::Batch> WriteGate::hold()
{
    // Every snapshot write made during one in-flight stretch joins this one batch, so together
    // they cost a single replay.
    if (!m_held)
        m_held = std::make_shared<Batch>();
    return m_held;
}

QCoro::Task<> WriteGate::write()
{
    if (!m_listLoaded)
        std::rethrow_exception(notLoadedError());
    // With nothing in flight the writer runs now; otherwise the caller waits on the held batch and
    // gets its error.
    if (m_inFlight == 0) {
        co_await m_writer();
        co_return;
    }
    QCoro::Task<> held = awaitBatch(hold());
    co_await held;
}

void WriteGate::writeDetached()
{
    if (!m_listLoaded)
        return;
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
    std::exception_ptr error;
    try {
        co_await writer();
    } catch (...) {
        error = std::current_exception();
    }
    finish(std::move(batch), error);
}

void WriteGate::finish(std::shared_ptr<Batch> batch, std::exception_ptr error)
{
    batch->error = error;
    batch->done = true;
    // Resume the waiters from the event loop, not from inside this write's completion.
    for (auto handle : std::exchange(batch->waiters, {}))
        QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}
