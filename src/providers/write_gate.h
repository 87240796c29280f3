#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

// Orders the writes of one stored list. The store runs jobs in start order, so a whole-list
// snapshot started while a read-modify-write of the same list is waiting would land after it and
// put back a list without its change. While any read-modify-write is in flight, snapshot writes are
// therefore held back and replayed once, with the newest in-memory list, when the last one ends
// (whether it succeeded or failed).
// Until the list has been loaded successfully, memory holds no copy worth storing: snapshot writes
// are then refused (awaited ones fail, detached and held ones are dropped), so a list that could not
// be read is never overwritten from an empty or stale memory.
class WriteGate : public QObject
{
    Q_OBJECT

public:
    // Starts writing the current in-memory list; called synchronously, so it must capture the list
    // before its first suspension.
    using Writer = std::function<QCoro::Task<>()>;

    explicit WriteGate(Writer writer, QObject *parent = nullptr);

    // Marks a read-modify-write in flight for as long as it lives. Keep it until memory holds the
    // operation's result, so the replay carries it.
    class Scope
    {
    public:
        explicit Scope(WriteGate *gate);
        Scope(Scope &&other) noexcept;
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
        Scope &operator=(Scope &&) = delete;
        ~Scope();

    private:
        QPointer<WriteGate> m_gate;
    };

    Scope readModifyWrite() { return Scope(this); }

    // A snapshot write that somebody waits on: completes when the write carrying the list has
    // finished and fails with that write's error.
    QCoro::Task<> write();
    // A snapshot write nobody waits on; a failure is dropped (the next write stores the list again).
    void writeDetached();

    int inFlight() const { return m_inFlight; }
    bool holding() const { return bool(m_held); }
    // No read-modify-write in flight and nothing held back.
    bool settled() const { return m_inFlight == 0 && !m_held; }

    // A gate starts open; a state object closes it until its first successful load.
    void setListLoaded(bool loaded) { m_listLoaded = loaded; }
    bool listLoaded() const { return m_listLoaded; }
    // The failure of a snapshot write refused because the list was never loaded.
    static QString notLoadedMessage();

signals:
    // The last read-modify-write has ended and whatever it held back has been started.
    void becameSettled();

private:
    struct Batch
    {
        bool done = false;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
    };
    struct BatchAwaiter
    {
        std::shared_ptr<Batch> batch;
        bool await_ready() const noexcept { return batch->done; }
        void await_suspend(std::coroutine_handle<> h) { batch->waiters.push_back(h); }
        void await_resume() const
        {
            if (batch->error)
                std::rethrow_exception(batch->error);
        }
    };

    void begin() { ++m_inFlight; }
    void end();
    std::shared_ptr<Batch> hold();
    static QCoro::Task<> replay(Writer writer, std::shared_ptr<Batch> batch);
    static void finish(std::shared_ptr<Batch> batch, std::exception_ptr error);
    static QCoro::Task<> awaitBatch(std::shared_ptr<Batch> batch);

    Writer m_writer;
    int m_inFlight = 0;
    std::shared_ptr<Batch> m_held;
    bool m_listLoaded = true;
};
