/*
 * Exercises the key-value store service against a real SQLite file in a fresh temporary folder. It
 * covers plain texts, record lists written and read as JSON through the record codec, refusal of
 * stored text that is not UTF-8 or nests too deep, job order on one store thread, rollback of a
 * failed job, the file's format number, the default file location and survival of a killed writer
 * process. Each test drives the service through awaitTask, which runs the event loop until a task
 * finishes. The raw sqlite3 helpers query, putRaw and getRaw then check or alter the file through
 * a second connection of their own, so tests flush, wait for idle or close the store before
 * looking.
 */
#include "data/services/local_storage_service.h"
#include "data/services/reading_history_store.h"

#include "await_task.h"
#include "data/models/format_exception.h"
#include "data/models/record_codec.h"
#include "data/repositories/record_list.h"
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

// Two small records declared here as the program declares its own, so that a stored list can be
// written and read through the record codec (record_codec.h, instantiated by their use here): one of
// the forms a list holds (a real, an integer, a text, a null), every key optional, and the crash
// writer's self-checking one.
namespace {

struct StoredItem
{
    double z = 0;
    int a = 0;
    QString t;
    // An empty optional is written as JSON null, as the compact-array test shows with "n":null.
    std::optional<QString> n;
};

// Fields are declared with required rather than defaulted, and expectWholeList checks each one
// against the counter value n.
struct CrashItem
{
    int n = 0;
    int i = 0;
    QString fill;
    double v = 0;
};

} // namespace

template <> struct RecordForm<StoredItem> : RecordFields::Declaration<StoredItem>
{
    static constexpr const char *name = "StoredItem";
    // The tuple order is also the key order in the written JSON: z, a, t, n, as the exact text in
    // ListsAreCompactJsonArrays shows.
    static constexpr auto fields = std::tuple{
        defaulted("z", &StoredItem::z),
        defaulted("a", &StoredItem::a),
        defaulted("t", &StoredItem::t),
        defaulted("n", &StoredItem::n),
    };
};

// Unlike StoredItem, all four fields use required.
template <> struct RecordForm<CrashItem> : RecordFields::Declaration<CrashItem>
{
    static constexpr const char *name = "CrashItem";
    static constexpr auto fields = std::tuple{
        required("n", &CrashItem::n),
        required("i", &CrashItem::i),
        required("fill", &CrashItem::fill),
        required("v", &CrashItem::v),
    };
};

namespace {

// The records stored under key, read in the store's job as the repositories read them.
template <typename T> QList<T> readList(LocalStorageService &store, const QString &key)
{
    // The key is captured by value because the lambda runs later on the store's own thread, not
    // the caller's. An exception thrown by RecordList::read inside the job reaches the caller
    // through awaitTask, which the refusal tests rely on.
    return awaitTask(store.transact<QList<T>>([key](StoreTransaction &tx) { return RecordList::read<T>(tx, key); }));
}

template <typename T> void writeList(LocalStorageService &store, const QString &key, const QList<T> &list)
{
    // The list is copied into the lambda for the same reason the key is: the job runs on the store
    // thread after this call has returned.
    awaitTask(store.transact<void>([key, list](StoreTransaction &tx) { RecordList::write(tx, key, list); }));
}

// Each test gets a new empty directory. path() points into a "nested" subfolder that does not
// exist yet, so every test that opens a store also depends on the store creating that folder.
class StoreTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("nested/store.sqlite3")); }
};

// Runs one SQL statement on the file directly and returns the first column of every row.
QStringList query(const QString &file, const char *sql)
{
    sqlite3 *db = nullptr;
    QStringList rows;
    // SQLITE_OPEN_CREATE is not passed, so a missing file makes the open fail and throw instead of
    // creating an empty database.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.toStdString());
    }
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

TEST_F(StoreTest, TextsAreStoredReadAndRemoved)
{
    LocalStorageService store(path());
    EXPECT_EQ(awaitTask(store.getString("kv_theme_mode")), std::nullopt);
    awaitTask(store.remove("kv_theme_mode"));   // removing what is not there is fine

    awaitTask(store.setString("kv_theme_mode", QString::fromUtf8("escuro ☾")));
    EXPECT_EQ(awaitTask(store.getString("kv_theme_mode")), QString::fromUtf8("escuro ☾"));
    // An empty text is a stored value, not a removal: it reads back as "" rather than nullopt.
    awaitTask(store.setString("kv_theme_mode", ""));
    EXPECT_EQ(awaitTask(store.getString("kv_theme_mode")), QString(""));
    awaitTask(store.remove("kv_theme_mode"));
    EXPECT_EQ(awaitTask(store.getString("kv_theme_mode")), std::nullopt);
}

TEST_F(StoreTest, ListsAreCompactJsonArrays)
{
    LocalStorageService store(path());
    EXPECT_TRUE(readList<StoredItem>(store, "kv_machines").isEmpty());   // never written

    // No text, an empty array and a blank-padded empty array all read as a list of no records.
    for (const char *empty : {"", "[]", " [ ] "}) {
        awaitTask(store.setString("kv_machines", empty));
        EXPECT_TRUE(readList<StoredItem>(store, "kv_machines").isEmpty()) << empty;
    }

    writeList<StoredItem>(store, "kv_machines", {});
    // Writing an empty list stores exactly "[]", the same form the non-empty case below takes
    // without spaces.
    EXPECT_EQ(awaitTask(store.getString("kv_machines")), QString("[]"));

    const QList<StoredItem> list = {{12.0, 3, QString::fromUtf8("Vibração"), std::nullopt}, {-0.5, 0, "", "x"}};
    writeList(store, "kv_machines", list);
    EXPECT_EQ(awaitTask(store.getString("kv_machines")),
              QString::fromUtf8(R"([{"z":12.0,"a":3,"t":"Vibração","n":null},{"z":-0.5,"a":0,"t":"","n":"x"}])"));
    const auto read = readList<StoredItem>(store, "kv_machines");
    ASSERT_EQ(read.size(), 2);
    // sameFields compares field by field because StoredItem declares no operator==.
    EXPECT_TRUE(RecordFields::sameFields(read[0], list[0]));
    EXPECT_TRUE(RecordFields::sameFields(read[1], list[1]));

    // The store itself does not check what it keeps: a list of numbers is stored and handed back as
    // it is, and only reading it as records refuses it.
    awaitTask(store.transact<void>([](StoreTransaction &tx) { tx.setUtf8("kv_machines", "[1,2]"); }));
    // Both the copying getter and the callback reader run in one job, so each can be compared with
    // the exact text set just before.
    const auto raw = awaitTask(store.transact<std::pair<std::optional<QByteArray>, QByteArray>>([](StoreTransaction &tx) {
        QByteArray inPlace;
        tx.readUtf8("kv_machines", [&](std::string_view text) { inPlace = QByteArray(text.data(), qsizetype(text.size())); });
        return std::make_pair(tx.getUtf8("kv_machines"), inPlace);
    }));
    EXPECT_EQ(raw.first, QByteArray("[1,2]"));
    EXPECT_EQ(raw.second, QByteArray("[1,2]"));
    // The array parses, but its elements are numbers rather than objects, so only the record
    // reader refuses it.
    EXPECT_THROW(readList<StoredItem>(store, "kv_machines"), FormatException);
}

TEST_F(StoreTest, AnUnreadableListFailsAndStaysAsItWas)
{
    LocalStorageService store(path());
    struct Case
    {
        const char *text;
        bool parseError;   // otherwise JSON of another shape than a list
    };
    // An object and a bare string are valid JSON of the wrong shape, giving JsonShapeError. Plain
    // words and a cut-off array do not parse at all, giving JsonSyntaxError.
    for (const Case c : {Case{"{\"a\":1}", false}, Case{"\"texto\"", false}, Case{"nada disso", true}, Case{"[1,", true}}) {
        awaitTask(store.setString("kv_alerts", c.text));
        if (c.parseError)
            EXPECT_THROW(readList<StoredItem>(store, "kv_alerts"), JsonSyntaxError) << c.text;
        else
            EXPECT_THROW(readList<StoredItem>(store, "kv_alerts"), JsonShapeError) << c.text;
        // The failed read neither clears nor rewrites the key: the stored text is still exactly
        // what was set.
        EXPECT_EQ(awaitTask(store.getString("kv_alerts")), QString(c.text));
    }
}

// Writes bytes under a key behind the store's back, as another program or a damaged disk might.
void putRaw(const QString &file, const char *key, const QByteArray &bytes)
{
    sqlite3 *db = nullptr;
    // A failed ASSERT inside this void helper returns from putRaw only. The calling test goes on.
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_TRANSIENT);
    // The byte count is passed explicitly and SQLITE_TRANSIENT makes SQLite copy the bytes, so
    // invalid UTF-8 and embedded zero bytes are stored exactly as given.
    sqlite3_bind_text(stmt, 2, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

QByteArray getRaw(const QString &file, const char *key)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_TRANSIENT);
    QByteArray out;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        out = QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, 0)), sqlite3_column_bytes(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

TEST_F(StoreTest, TextThatIsNotUtf8OrNestsTooDeepIsUnreadableAndKept)
{
    LocalStorageService store(path());
    // putRaw inserts into kv and never creates it, so the store must have made the file and table
    // first.
    awaitTask(store.setString("kv_theme_mode", "dark"));   // the file and its table exist
    // A list of one record whose unknown key "x" holds arrays nested so that the text nests depth deep.
    const auto nested = [](int depth) { return "[{\"x\":" + QByteArray(depth - 2, '[') + QByteArray(depth - 2, ']') + "}]"; };
    const char *notUtf8 = "O valor salvo em \"kv_alerts\" não é texto UTF-8 válido.";
    // The refusal texts are compared exactly with EXPECT_STREQ, so these strings must match the
    // service's messages character for character.
    const char *tooDeep = "Texto JSON aninhado além de 64 níveis.";
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *refusal;   // none: readable
    };
    const Case cases[] = {
        {"stray byte", "[{\"t\":\"Motor \xff\"}]", notUtf8},
        {"overlong slash", "[{\"t\":\"\xc0\xaf\"}]", notUtf8},
        {"lone surrogate", "[{\"t\":\"\xed\xa0\x80\"}]", notUtf8},
        {"cut sequence", "[{\"t\":\"\xe2\x82\"}]", notUtf8},
        {"outside a string", "[{\"t\":\"\"}\xfe]", notUtf8},
        {"60,000 levels", nested(60000), tooDeep},
        {"65 levels", nested(65), tooDeep},
        {"64 levels", nested(64), nullptr},
        {"brackets inside a text", "[{\"t\":\"" + QByteArray(200, '[') + "\\\"[\"}]", nullptr},
        {"valid accents", "[{\"t\":\"Compressão\"}]", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        putRaw(path(), "kv_alerts", c.bytes);
        if (!c.refusal) {
            EXPECT_EQ(readList<StoredItem>(store, "kv_alerts").size(), 1);
        } else {
            try {
                readList<StoredItem>(store, "kv_alerts");
                ADD_FAILURE() << "read";
            } catch (const FormatException &e) {
                EXPECT_STREQ(e.what(), c.refusal);
            }
        }
        // getString refuses only invalid UTF-8. Deeply nested but valid text is still handed back
        // as a plain string.
        if (!c.bytes.isValidUtf8())
            EXPECT_THROW(awaitTask(store.getString("kv_alerts")), FormatException);
        // Flushing before the raw read shows that no refused read rewrote the key: the file still
        // holds exactly the bytes put there.
        awaitTask(store.flush());
        EXPECT_EQ(getRaw(path(), "kv_alerts"), c.bytes);
    }
}

TEST_F(StoreTest, JobsRunOnOneStoreThreadInStartOrder)
{
    LocalStorageService store(path());
    std::vector<QCoro::Task<>> writes;
    for (int i = 0; i < 50; ++i)
        writes.push_back(store.setString("k", QString::number(i)));   // started, not awaited
    auto read = store.getString("k");
    EXPECT_EQ(awaitTask(std::move(read)), QString("49"));

    auto threads = awaitTask(store.transact<std::pair<QThread *, QThread *>>([](StoreTransaction &) {
        // Both thread pointers are taken inside one job. The next transact then checks that a
        // separate job lands on the same thread.
        return std::make_pair(QThread::currentThread(), QThread::currentThread());
    }));
    auto again = awaitTask(store.transact<QThread *>([](StoreTransaction &) { return QThread::currentThread(); }));
    // The job thread is not the test's own thread, so work really is moved off the caller.
    EXPECT_NE(threads.first, QThread::currentThread());
    EXPECT_EQ(threads.first, again);
    // All writes have already run, since the read saw the last value, but each started task is
    // still awaited to take its result.
    for (auto &w : writes)
        awaitTask(std::move(w));
}

TEST_F(StoreTest, OperationsCompleteFromTheEventLoopNeverInsideTheCall)
{
    LocalStorageService store(path());
    // The first job opens the connection. Awaiting it first keeps the later job short, so
    // waitForIdle returns once that job has run.
    awaitTask(store.setString("k", "v"));   // the connection is open: the next job is quick
    auto read = store.getString("k");
    // waitForIdle blocks without running the event loop. The read task can therefore have finished
    // its job and still not be ready.
    store.waitForIdle();                    // the job itself has run on the store thread
    EXPECT_FALSE(read.isReady());           // but its caller resumes only from the event loop
    EXPECT_EQ(awaitTask(std::move(read)), QString("v"));
}

TEST_F(StoreTest, AFailingJobRollsBackAndItsErrorReachesTheCaller)
{
    LocalStorageService store(path());
    awaitTask(store.setString("a", "antes"));
    // A local exception type, so only the throw inside this job can satisfy EXPECT_THROW.
    struct Refused : std::exception {};
    EXPECT_THROW(awaitTask(store.transact<void>([](StoreTransaction &tx) {
                     tx.setString("a", "depois");
                     tx.setString("b", "novo");
                     throw Refused();
                 })),
                 Refused);
    // Both writes made before the throw are undone: a keeps its old value and b was never created.
    EXPECT_EQ(awaitTask(store.getString("a")), QString("antes"));
    EXPECT_EQ(awaitTask(store.getString("b")), std::nullopt);
    // The store keeps working after a failed job.
    awaitTask(store.setString("b", "ok"));
    EXPECT_EQ(awaitTask(store.getString("b")), QString("ok"));
}

TEST_F(StoreTest, StartedWritesFinishBeforeTheStoreCloses)
{
    {
        LocalStorageService store(path());
        // Each task is dropped unawaited. The store's destructor must still finish every started
        // write, which the reopened store's "19" proves.
        for (int i = 0; i < 20; ++i)
            store.setString("last", QString::number(i));   // never awaited
    }
    LocalStorageService reopened(path());
    EXPECT_EQ(awaitTask(reopened.getString("last")), QString("19"));

    reopened.setString("idle", "yes");
    // After waitForIdle the write is already visible to a separate connection, with no event loop
    // run and no close.
    reopened.waitForIdle();
    EXPECT_EQ(query(path(), "SELECT value FROM kv WHERE key = 'idle'"), QStringList{"yes"});
}

QByteArray fileBytes(const QString &file)
{
    QFile f(file);
    // A file that cannot be opened reads as an empty array, which the comparison of bytes would
    // then expose.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(StoreTest, TheFormatNumberIsReadBeforeItIsWrittenAndANewerStoreIsLeftAlone)
{
    {
        LocalStorageService store(path());
        awaitTask(store.setString("kv_theme_mode", "dark"));
    }
    const struct Case {
        const char *name;
        int stored;
        bool opens;
    } cases[] = {
        {"before the format was numbered", 0, true},
        {"this format", 1, true},
        {"a newer program's format", 2, false},
        {"far newer", 99, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        query(path(), ("PRAGMA user_version=" + std::to_string(c.stored)).c_str());
        query(path(), "PRAGMA journal_mode=DELETE");   // the newer program's own choice, kept as it is
        // A byte snapshot taken before opening, so the refused cases can prove the file was not
        // touched at all.
        const QByteArray before = fileBytes(path());
        {
            LocalStorageService store(path());
            if (c.opens) {
                EXPECT_EQ(awaitTask(store.getString("kv_theme_mode")), QString("dark"));
            } else {
                // Two attempts show the refusal repeats on every call, not only on the first.
                for (int attempt = 0; attempt < 2; ++attempt) {
                    try {
                        awaitTask(store.setString("kv_theme_mode", "light"));
                        ADD_FAILURE() << "a newer store was written";
                    } catch (const std::exception &e) {
                        // Only the fragment "versão mais nova" is required in the message, not the
                        // full text.
                        EXPECT_NE(std::string(e.what()).find("versão mais nova"), std::string::npos) << e.what();
                    }
                }
                EXPECT_ANY_THROW(awaitTask(store.getString("kv_theme_mode")));
            }
        }
        if (c.opens) {
            // Format 0 is raised to 1 on open, and 1 stays 1.
            EXPECT_EQ(query(path(), "PRAGMA user_version"), QStringList{"1"});
        } else {
            // A newer store is left byte for byte as it was, gains no -wal file and keeps its own
            // format number.
            EXPECT_EQ(fileBytes(path()), before);
            EXPECT_FALSE(QFile::exists(path() + "-wal"));
            EXPECT_EQ(query(path(), "PRAGMA user_version"), QStringList{QString::number(c.stored)});
        }
    }
}

TEST_F(StoreTest, FileIsAWalDatabaseWithOneKeyValueTable)
{
    {
        LocalStorageService store(path());
        awaitTask(store.setString("k", "v"));
    }
    EXPECT_EQ(query(path(), "PRAGMA journal_mode"), QStringList{"wal"});
    EXPECT_EQ(query(path(), "PRAGMA user_version"), QStringList{"1"});
    // The store keeps a single table, kv.
    EXPECT_EQ(query(path(), "SELECT name FROM sqlite_master WHERE type = 'table'"), QStringList{"kv"});
    // Keys are data: a key that looks like SQL is just a key.
    LocalStorageService store(path());
    const QString odd = QStringLiteral("x'); DROP TABLE kv; --");
    awaitTask(store.setString(odd, "ainda aqui"));
    EXPECT_EQ(awaitTask(store.getString(odd)), QString("ainda aqui"));
    // The unrelated key k still reads back, so the SQL-like key did not touch the table.
    EXPECT_EQ(awaitTask(store.getString("k")), QString("v"));
}

TEST_F(StoreTest, AStoreThatCannotBeOpenedFailsEveryOperation)
{
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file stands where the folder must go, so the store cannot create its folder or open
    // its file.
    LocalStorageService store(dir.filePath("blocker/store.sqlite3"));   // its folder is a file
    EXPECT_THROW(awaitTask(store.getString("k")), std::runtime_error);
    EXPECT_THROW(awaitTask(store.setString("k", "v")), std::runtime_error);
    // flush still completes without throwing on a store that never opened.
    awaitTask(store.flush());
}

TEST(StoreLocation, FollowsTheXdgDataHome)
{
    // The caller's XDG_DATA_HOME is saved and put back at the end. When it was unset it stays
    // unset after qunsetenv.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/srv/dados");
    EXPECT_EQ(LocalStorageService::defaultFilePath(), "/srv/dados/korvanta/store.sqlite3");
    // A relative value is ignored, and the path falls back to the home directory like an unset
    // variable.
    qputenv("XDG_DATA_HOME", "relativo");   // not absolute: ignored
    EXPECT_EQ(LocalStorageService::defaultFilePath(), QDir::homePath() + "/.local/share/korvanta/store.sqlite3");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(LocalStorageService::defaultFilePath(), QDir::homePath() + "/.local/share/korvanta/store.sqlite3");
    if (!saved.isNull())
        qputenv("XDG_DATA_HOME", saved);
}

// The writer's self-checking value for n (mirrors tests/tools/store_crash_writer.cpp).
void expectWholeList(const QList<CrashItem> &list, std::int64_t n)
{
    // Example for n = 120: 120 % 50 + 1 = 21 records. Record 0 has fill of (3720 + 0) % 4000 =
    // 3720 x characters and v = 60.0.
    ASSERT_EQ(list.size(), qsizetype(n % 50) + 1);
    for (qsizetype i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].n, n);
        EXPECT_EQ(list[i].i, i);
        EXPECT_EQ(list[i].fill, QString(qsizetype((n * 31 + std::int64_t(i)) % 4000), QLatin1Char('x')));
        EXPECT_EQ(list[i].v, double(n) * 0.5);
    }
}

TEST_F(StoreTest, SurvivesBeingKilledInTheMiddleOfWrites)
{
    // The writer's folder comes from the KORVANTA_TEST_TOOLS_DIR compile definition.
    const QString writer = QStringLiteral(KORVANTA_TEST_TOOLS_DIR "/store_crash_writer");
    std::int64_t lastCompleted = 0;
    for (int round = 0; round < 6; ++round) {
        QProcess child;
        child.start(writer, {path()});
        ASSERT_TRUE(child.waitForStarted()) << child.errorString().toStdString();
        // Kill at a random point: after a random number of completed writes, while the next one runs.
        const std::int64_t target = lastCompleted + 1 + QRandomGenerator::global()->bounded(40);
        while (lastCompleted < target) {
            if (!child.canReadLine()) {
                ASSERT_TRUE(child.waitForReadyRead(30000)) << "writer stopped writing";
            }
            while (child.canReadLine())
                lastCompleted = child.readLine().trimmed().toLongLong();
        }
        child.kill();   // SIGKILL
        ASSERT_TRUE(child.waitForFinished());

        // The integrity check runs on the raw file before any store reopens it, so the file is
        // judged as the kill left it.
        EXPECT_EQ(query(path(), "PRAGMA integrity_check"), QStringList{"ok"});
        LocalStorageService store(path());
        const auto counter = awaitTask(store.getString("crash_counter"));
        ASSERT_TRUE(counter.has_value());
        const std::int64_t n = counter->toLongLong();
        EXPECT_GE(n, lastCompleted);   // every completed write is there
        // n may exceed lastCompleted by one, when the write in flight committed but its line was
        // not yet read.
        EXPECT_LE(n, lastCompleted + 1);   // at most the one in flight got through
        expectWholeList(readList<CrashItem>(store, "crash_list"), n);
        // For n = 1000 the text is 1000 % 997 + 1 = 4 ç characters followed by "1000".
        EXPECT_EQ(awaitTask(store.getString("crash_text")),
                  QString(int(n % 997) + 1, QChar(u'ç')) + QString::number(n));

        // The history: readable, at most the tick in flight behind the store, nothing twice. Each
        // earlier kill may have taken the one tick it interrupted.
        EXPECT_EQ(query(store.historyFilePath(), "PRAGMA integrity_check"), QStringList{"ok"});
        for (const QString sensor : {QStringLiteral("sen-0"), QStringLiteral("sen-49")}) {
            const QList<HistoryPoint> ticks = awaitTask(store.history<QList<HistoryPoint>>(
                [sensor](ReadingHistoryStore &history) { return history.read(sensor, 0, 1'000'000'000); }));
            ASSERT_FALSE(ticks.isEmpty());
            // Ticks are 4000 ms apart and each one's mean equals its tick number, so atMs / 4000
            // recovers the tick from the timestamp.
            const std::int64_t newest = ticks.last().atMs / 4000;
            EXPECT_GE(newest, n - 1);
            EXPECT_LE(newest, n);
            // Each earlier round may have lost the one tick it interrupted. In round 2 with newest
            // tick 30, at least 28 ticks must be present.
            EXPECT_GE(ticks.size(), newest - round);
            for (qsizetype i = 0; i < ticks.size(); ++i) {
                EXPECT_EQ(ticks[i].mean, double(ticks[i].atMs / 4000));
                if (i > 0)
                    EXPECT_GT(ticks[i].atMs, ticks[i - 1].atMs);
            }
        }
        // Carries the checked counter into the next round, whose target then lies past it.
        lastCompleted = n;
    }
}

} // namespace
