#include "data/services/local_storage_service.h"

#include "data/models/json_fields.h"
#include "data/services/reading_history_store.h"
#include "data/services/sqlite_statement.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QStringDecoder>
#include <coroutine>
#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

constexpr int schemaVersion = 1;
// Spare bytes after a value read raw: room for a JSON parser's look-ahead, so it need not copy the text.
constexpr std::size_t readPadding = 64;

QString xdgStorePath()
{
    // Relative values of XDG_DATA_HOME are invalid and ignored, as the base directory rules say.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/korvanta/store.sqlite3");
}

// The connection, owned and used by the store thread only.
class Connection final : public StoreTransaction
{
public:
    explicit Connection(const QString &path)
    {
        const QFileInfo info(path);
        QDir().mkpath(info.absolutePath());
        const QByteArray file = QFile::encodeName(path);
        if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            std::string message = std::string("Falha ao abrir o armazenamento em ") + file.toStdString() + ": "
                + (m_db ? sqlite3_errmsg(m_db) : "sem memória");
            sqlite3_close(m_db);
            m_db = nullptr;
            throw StoreError(message);
        }
        try {
            sqlite3_busy_timeout(m_db, sqliteBusyTimeoutMs);
            // Read before anything is written, even the journal mode: a store from a newer program
            // is left byte for byte as it is.
            const int version = userVersion();
            if (version > schemaVersion)
                throw StoreError("O armazenamento em " + file.toStdString() + " foi gravado por uma versão mais nova "
                                 "do Korvanta (formato " + std::to_string(version) + "; esta versão conhece até o "
                                 "formato " + std::to_string(schemaVersion) + ") e não será alterado. Atualize o "
                                 "programa para abri-lo.");
            exec("PRAGMA journal_mode=WAL");
            // FULL: a write whose task has completed survives a crash or a power cut.
            exec("PRAGMA synchronous=FULL");
            // Each value is a whole list, written and read whole: a larger page cache would only keep
            // the pages of the last list written resident (2 MB by default).
            exec("PRAGMA cache_size=-512");
            exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
            if (version < schemaVersion) {
                // 0: a new file, or one from before the format was numbered (the same form as 1).
                // Later formats migrate here, one step per version, in one transaction with the
                // new number.
                exec(("PRAGMA user_version=" + std::to_string(schemaVersion)).c_str());
            }
            m_get = Statement(m_db, "SELECT value FROM kv WHERE key = ?1");
            m_set = Statement(m_db, "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
            m_remove = Statement(m_db, "DELETE FROM kv WHERE key = ?1");
        } catch (...) {
            close();
            throw;
        }
    }
    ~Connection() override { close(); }

    void begin() { exec("BEGIN IMMEDIATE"); }
    void commit() { exec("COMMIT"); }
    void rollback() noexcept
    {
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    std::optional<QString> getString(const QString &key) override
    {
        const std::optional<QByteArray> bytes = getUtf8(key);
        if (!bytes)
            return std::nullopt;
        // Checked, not repaired: a replacement character would be written back over the original bytes.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless
                                   | QStringConverter::Flag::ConvertInitialBom);
        QString text = decoder.decode(*bytes);
        if (decoder.hasError())
            JsonFields::failNotUtf8(key);
        return text;
    }

    void setString(const QString &key, const QString &text) override
    {
        const QByteArray utf8 = text.toUtf8();
        setUtf8(key, std::string_view(utf8.constData(), std::size_t(utf8.size())));
    }

    void remove(const QString &key) override
    {
        m_remove.bindText(1, key.toUtf8());
        const int rc = sqlite3_step(m_remove.get());
        m_remove.reset();
        if (rc != SQLITE_DONE)
            throwSqlite(m_db, "remover");
    }

    std::optional<QByteArray> getUtf8(const QString &key) override
    {
        m_get.bindText(1, key.toUtf8());
        const int rc = sqlite3_step(m_get.get());
        std::optional<QByteArray> result;
        if (rc == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_blob(m_get.get(), 0));
            const int size = sqlite3_column_bytes(m_get.get(), 0);
            result.emplace();
            result->reserve(size + qsizetype(readPadding));
            result->append(text, size);
        }
        m_get.reset();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throwSqlite(m_db, "ler");
        return result;
    }

    bool readUtf8(const QString &key, const std::function<void(std::string_view)> &use) override
    {
        m_get.bindText(1, key.toUtf8());
        const int rc = sqlite3_step(m_get.get());
        const char *text = nullptr;
        std::size_t size = 0;
        if (rc == SQLITE_ROW) {
            text = reinterpret_cast<const char *>(sqlite3_column_blob(m_get.get(), 0));
            size = std::size_t(sqlite3_column_bytes(m_get.get(), 0));
        }
        if ((rc != SQLITE_ROW && rc != SQLITE_DONE) || (!text && size > 0)) {
            m_get.reset();
            throwSqlite(m_db, "ler");
        }
        if (rc == SQLITE_DONE) {
            m_get.reset();
            return false;
        }
        // The bytes belong to the statement until its reset, which follows use whatever it throws.
        struct ResetAfter
        {
            Statement &statement;
            ~ResetAfter() { statement.reset(); }
        } resetAfter{m_get};
        use(std::string_view(size ? text : "", size));
        return true;
    }

    void setUtf8(const QString &key, std::string_view utf8) override
    {
        m_set.bindText(1, key.toUtf8());
        m_set.bindTextInPlace(2, utf8);
        const int rc = sqlite3_step(m_set.get());
        m_set.reset();
        if (rc != SQLITE_DONE)
            throwSqlite(m_db, "gravar");
    }

    int userVersion()
    {
        Statement read(m_db, "PRAGMA user_version");
        const int rc = sqlite3_step(read.get());
        if (rc != SQLITE_ROW)
            throwSqlite(m_db, "ler a versão");
        return sqlite3_column_int(read.get(), 0);
    }

    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throwSqlite(m_db, sql);
    }

    void close()
    {
        m_get = Statement();
        m_set = Statement();
        m_remove = Statement();
        if (m_db)
            sqlite3_close(m_db);
        m_db = nullptr;
    }

    sqlite3 *m_db = nullptr;
    Statement m_get;
    Statement m_set;
    Statement m_remove;
};

// A QObject living in the calling thread, to which the store thread posts the resumption.
QObject *resumeContext()
{
    thread_local QObject context;
    return &context;
}

} // namespace

struct LocalStorageService::Impl
{
    struct Job
    {
        std::function<void(StoreTransaction &)> work;
        std::function<void(ReadingHistoryStore &)> historyWork;
        bool transaction = true;
        std::shared_ptr<std::exception_ptr> error;
        std::function<void()> onDone;   // runs on the store thread once the job has finished
    };

    QString path;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> queue;
    bool running = false;   // a job is being run right now
    bool stopping = false;
    std::unique_ptr<Connection> connection;   // store thread only; opened by the first job
    std::unique_ptr<ReadingHistoryStore> history;   // store thread only; opened by the first history job
    std::thread thread;

    void loop()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !queue.empty(); });
                if (queue.empty())
                    break;   // stopping, and every started job has run
                job = std::move(queue.front());
                queue.pop_front();
                running = true;
            }
            try {
                run(job);
            } catch (...) {
                *job.error = std::current_exception();
            }
            if (job.onDone)
                job.onDone();
            {
                std::lock_guard lock(mutex);
                running = false;
            }
            idle.notify_all();
        }
        connection.reset();
        history.reset();
    }

    void submit(Job entry)
    {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(entry));
        }
        wake.notify_one();
    }

    // Resumes the awaiting coroutine from its own thread's event loop once the job has finished,
    // never inside the call that started the job: a store operation does not complete
    // synchronously, however fast the store thread is.
    struct Finished
    {
        Impl *impl;
        Job job;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> awaiting)
        {
            QObject *context = resumeContext();
            job.onDone = [context, awaiting] {
                QMetaObject::invokeMethod(context, [awaiting] { awaiting.resume(); }, Qt::QueuedConnection);
            };
            impl->submit(std::move(job));
        }
        void await_resume() const noexcept {}
    };

    QString historyPath() const
    {
        return QFileInfo(path).absoluteDir().filePath(QStringLiteral("history.sqlite3"));
    }

    void run(Job &job)
    {
        if (!job.transaction)
            return;   // a marker in the queue (flush): nothing to run
        if (job.historyWork) {
            // Never through the store's connection: a damaged history leaves the store alone.
            if (!history)
                history = std::make_unique<ReadingHistoryStore>(historyPath());
            job.historyWork(*history);
            return;
        }
        if (!connection)
            connection = std::make_unique<Connection>(path);
        connection->begin();
        try {
            job.work(*connection);
            connection->commit();
        } catch (...) {
            connection->rollback();
            throw;
        }
    }
};

LocalStorageService &LocalStorageService::instance()
{
    static LocalStorageService store(defaultFilePath());
    return store;
}

LocalStorageService::LocalStorageService(const QString &filePath) : d(std::make_unique<Impl>())
{
    d->path = filePath;
    d->thread = std::thread([impl = d.get()] { impl->loop(); });
}

LocalStorageService::~LocalStorageService()
{
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->wake.notify_all();
    d->thread.join();
}

QString LocalStorageService::defaultFilePath()
{
    return xdgStorePath();
}

QString LocalStorageService::filePath() const
{
    return d->path;
}

QCoro::Task<> LocalStorageService::runEntry(std::function<void(StoreTransaction &)> work,
                                            std::function<void(ReadingHistoryStore &)> historyWork)
{
    Impl::Job entry;
    entry.work = std::move(work);
    entry.historyWork = std::move(historyWork);
    const auto error = std::make_shared<std::exception_ptr>();
    entry.error = error;
    // A named awaiter: g++ 12 destroys temporaries of a co_await expression twice.
    Impl::Finished finished{d.get(), std::move(entry)};
    co_await finished;
    // Rethrown here, on the awaiting thread, as the job threw it.
    if (*error)
        std::rethrow_exception(*error);
}

QCoro::Task<> LocalStorageService::runJob(std::function<void(StoreTransaction &)> job)
{
    return runEntry(std::move(job), {});
}

QCoro::Task<> LocalStorageService::runHistoryJob(std::function<void(ReadingHistoryStore &)> job)
{
    return runEntry({}, std::move(job));
}

QString LocalStorageService::historyFilePath() const
{
    return d->historyPath();
}

// The single operations are plain functions returning the job's task: no coroutine frame of
// their own, and no closure inside a co_await expression.
QCoro::Task<std::optional<QString>> LocalStorageService::getString(QString key)
{
    return transact<std::optional<QString>>([key](StoreTransaction &tx) { return tx.getString(key); });
}

QCoro::Task<> LocalStorageService::setString(QString key, QString text)
{
    return transact<void>([key, text](StoreTransaction &tx) { tx.setString(key, text); });
}

QCoro::Task<> LocalStorageService::remove(QString key)
{
    return transact<void>([key](StoreTransaction &tx) { tx.remove(key); });
}

QCoro::Task<> LocalStorageService::flush()
{
    Impl::Job marker;
    marker.transaction = false;
    marker.error = std::make_shared<std::exception_ptr>();
    Impl::Finished finished{d.get(), std::move(marker)};
    co_await finished;
}

void LocalStorageService::waitForIdle()
{
    std::unique_lock lock(d->mutex);
    d->idle.wait(lock, [this] { return d->queue.empty() && !d->running; });
}
