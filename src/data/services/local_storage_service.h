#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class ReadingHistoryStore;

// Synchronous access to the store, only valid inside a job running on the store thread.
class StoreTransaction
{
public:
    virtual ~StoreTransaction() = default;
    virtual std::optional<QString> getString(const QString &key) = 0;
    virtual void setString(const QString &key, const QString &text) = 0;
    virtual void remove(const QString &key) = 0;
    // The stored bytes as they are, unchecked, with spare capacity after them for a parser's padding;
    // none when the key is absent.
    virtual std::optional<QByteArray> getUtf8(const QString &key) = 0;
    // Hands the stored bytes to use without copying them (valid only during the call, no spare bytes
    // after them); false when the key is absent.
    virtual bool readUtf8(const QString &key, const std::function<void(std::string_view)> &use) = 0;
    // Stores the bytes (UTF-8 text) as they are.
    virtual void setUtf8(const QString &key, std::string_view utf8) = 0;
};

// The one persistent key-value store of texts (SQLite, WAL). Every operation is a job on one
// store thread, run in the order the operations were started; each job is one transaction,
// durable when its task completes. The interface thread never touches SQLite.
class LocalStorageService
{
public:
    // The store of the program: korvanta/store.sqlite3 under the XDG data home.
    static LocalStorageService &instance();
    // Where instance() keeps its file: korvanta/store.sqlite3 under $XDG_DATA_HOME or ~/.local/share.
    static QString defaultFilePath();
    // A store in the given file (tests, benchmarks).
    explicit LocalStorageService(const QString &filePath);
    ~LocalStorageService();   // finishes every started job before returning

    LocalStorageService(const LocalStorageService &) = delete;
    LocalStorageService &operator=(const LocalStorageService &) = delete;

    QString filePath() const;

    QCoro::Task<std::optional<QString>> getString(QString key);
    QCoro::Task<> setString(QString key, QString text);
    QCoro::Task<> remove(QString key);

    // Runs job on the store thread as one transaction, after every job started before it.
    // An exception thrown by the job rolls the transaction back and reaches the awaiting caller.
    template <typename R>
    QCoro::Task<R> transact(std::function<R(StoreTransaction &)> job);

    // Runs job on the store thread against the long reading history (its own file beside the store:
    // history.sqlite3), after every job started before it. A history that cannot be opened or read
    // fails only the jobs that use it; the next one tries the file again.
    template <typename R>
    QCoro::Task<R> history(std::function<R(ReadingHistoryStore &)> job);
    QString historyFilePath() const;

    // Completes when every job started before it has finished.
    QCoro::Task<> flush();

    // Blocks until every started job has finished (shutdown path).
    void waitForIdle();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QCoro::Task<> runJob(std::function<void(StoreTransaction &)> job);
    QCoro::Task<> runHistoryJob(std::function<void(ReadingHistoryStore &)> job);
    QCoro::Task<> runEntry(std::function<void(StoreTransaction &)> work,
                           std::function<void(ReadingHistoryStore &)> historyWork);

    // The job's result carried out of the store thread.
    template <typename R, typename Target, typename Run>
    static QCoro::Task<R> resultOf(std::function<R(Target &)> job, Run run);
};

template <typename R, typename Target, typename Run>
QCoro::Task<R> LocalStorageService::resultOf(std::function<R(Target &)> job, Run run)
{
    // Lambdas are built outside co_await expressions: g++ 12 destroys a closure temporary
    // of a co_await expression twice.
    if constexpr (std::is_void_v<R>) {
        co_await run(std::move(job));
    } else {
        auto result = std::make_shared<std::optional<R>>();
        std::function<void(Target &)> wrapped = [job = std::move(job), result](Target &target) {
            result->emplace(job(target));
        };
        co_await run(std::move(wrapped));
        co_return std::move(**result);
    }
}

template <typename R>
QCoro::Task<R> LocalStorageService::history(std::function<R(ReadingHistoryStore &)> job)
{
    return resultOf<R>(std::move(job), [this](std::function<void(ReadingHistoryStore &)> work) {
        return runHistoryJob(std::move(work));
    });
}

template <typename R>
QCoro::Task<R> LocalStorageService::transact(std::function<R(StoreTransaction &)> job)
{
    return resultOf<R>(std::move(job), [this](std::function<void(StoreTransaction &)> work) {
        return runJob(std::move(work));
    });
}
