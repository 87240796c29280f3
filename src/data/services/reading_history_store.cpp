/*
 * Keeps a long history of sensor readings in its own SQLite file, packed into blobs so that each
 * reading costs a few bytes. append writes each batch as one row of the pending table. compact
 * later sorts those rows into packed rows of `raw`, one per minute and sensor. thinStep, called
 * repeatedly, compacts first, then folds the oldest whole hour of raw rows past the raw retention
 * into one min/mean/max entry per minute in `thinned`, a slice of sensor keys per call, and
 * finally drops thinned hours past their own retention. read compacts, then returns one sensor's
 * minute entries and raw readings in time order; Impl holds the connection, its prepared
 * statements, the key cache and the pending count, which are restored after a failed transaction.
 */
#include "data/services/reading_history_store.h"

#include "data/services/sqlite_statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <limits>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace {

constexpr int historyFormat = 1;
constexpr std::int64_t minuteMs = 60'000;
constexpr std::int64_t hourMinutes = 60;
// Key bytes are big-endian so that comparing entries byte by byte, in mergePacked and in the SQL
// append conditions, orders them as numbers; the f32 values go through putF32 in native order.
constexpr int rawEntry = 6;       // u16 ms in the minute (big-endian), f32 value
constexpr int minuteEntry = 15;   // u8 minute in the hour, u16 count (big-endian), f32 min, mean, max
constexpr int pendingEntry = 16;  // u32 sensor key, i64 ms, f32 value (native order: the same machine reads it)
// append compacts inside its own transaction on reaching this count, which keeps both the pending
// table and read()'s own compaction short.
constexpr std::int64_t maxPendingRows = 30;   // two minutes of ticks when no thinning pass came by

// Rounds toward minus infinity so that times before the epoch fall in the right minute:
// floorDiv(-1, 60000) is -1, where plain division gives 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Big-endian so that byte order matches numeric order: 300 becomes 0x01 0x2C, which sorts after
// 0x00 0xFF (255).
void putU16(char *at, unsigned v)
{
    at[0] = char((v >> 8) & 0xFF);
    at[1] = char(v & 0xFF);
}

unsigned getU16(const char *at)
{
    return (unsigned(std::uint8_t(at[0])) << 8) | unsigned(std::uint8_t(at[1]));
}

void putF32(char *at, double v)
{
    // The value is narrowed to float, keeping about seven significant digits, and its bits are
    // copied in this machine's byte order.
    const auto bits = std::bit_cast<std::uint32_t>(float(v));
    std::memcpy(at, &bits, 4);
}

double getF32(const char *at)
{
    std::uint32_t bits;
    std::memcpy(&bits, at, 4);
    return double(std::bit_cast<float>(bits));
}

// Copies the blob, because SQLite's pointer only lasts until the statement steps or resets; a
// zero-length blob gives an empty array.
QByteArray columnBlob(sqlite3_stmt *stmt, int column)
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, column));
    return QByteArray(data, sqlite3_column_bytes(stmt, column));
}

// Entries of `size` bytes whose first `keyBytes` order them in time; merged keeping the first of
// equal keys, the older blob's entries winning.
QByteArray mergePacked(const QByteArray &older, const QByteArray &newer, int size, int keyBytes)
{
    QByteArray out;
    out.reserve(older.size() + newer.size());
    qsizetype i = 0, j = 0;
    auto key = [keyBytes](const char *p) { return QByteArrayView(p, keyBytes); };
    while (i < older.size() || j < newer.size()) {
        // Takes the older entry when the newer side is used up or the older key is not greater.
        // With older keys 1,3 and newer keys 2,3, the loop takes older 1, then newer 2; at the two
        // 3s it skips the newer one and keeps the older one, giving 1,2,3.
        if (j >= newer.size() || (i < older.size() && key(older.constData() + i) <= key(newer.constData() + j))) {
            if (j < newer.size() && key(older.constData() + i) == key(newer.constData() + j))
                j += size;   // already kept
            out.append(older.constData() + i, size);
            i += size;
        } else {
            out.append(newer.constData() + j, size);
            j += size;
        }
    }
    return out;
}

} // namespace

// Every method below expects db to be open; the statements are prepared on it once, in open().
struct ReadingHistoryStore::Impl
{
    QString path;
    sqlite3 *db = nullptr;
    // Cache from sensor id to integer key, mirroring sensor_key; it is reloaded whenever a
    // transaction fails.
    QHash<QString, std::int64_t> keys;
    Statement insertKey, appendRaw, readRaw, writeRaw, readThinned, appendThinned, writeThinned, rawSlice,
        deleteRawSlice, deleteRawOne, deleteThinnedOne, deleteThinnedHour, deleteKey;
    Statement insertPending, readPending, clearPending;
    // Row count of the pending table, kept in memory so that append, read and thinStep can decide
    // on compaction without a query.
    std::int64_t pendingRows = 0;
    // The hour thinStep is thinning and the first key of its next slice; thinHour starts below any
    // real hour, so the first pass resets the cursor.
    std::int64_t thinHour = std::numeric_limits<std::int64_t>::min();
    std::int64_t thinCursor = 0;

    void exec(const char *sql)
    {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throwSqlite(db, sql);
    }

    // A query with no row, or with NULL as min() or max() give on an empty table, yields fallback.
    std::int64_t scalar(const char *sql, std::int64_t fallback)
    {
        Statement s(db, sql);
        if (!s.step("ler") || sqlite3_column_type(s.get(), 0) == SQLITE_NULL)
            return fallback;
        return sqlite3_column_int64(s.get(), 0);
    }

    void commit() { exec("COMMIT"); }
    // Sends ROLLBACK only while a transaction is open, so it does nothing when SQLite has already
    // ended the transaction; noexcept because it runs inside a catch.
    void rollback() noexcept
    {
        if (db && !sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    // A write takes the lock at once; a read only sees one state of the file.
    template <typename F>
    void inTransaction(F &&work, const char *begin = "BEGIN IMMEDIATE")
    {
        // BEGIN runs outside the try: if it fails, there is no transaction to undo and nothing in
        // memory has changed.
        exec(begin);
        try {
            work();
            commit();
        } catch (...) {
            rollback();
            loadKeys();   // a key made in the rolled-back transaction is gone again
            // append may have raised pendingRows, or compact may have set it to zero, before the
            // failure; the count is read back from the restored table.
            pendingRows = scalar("SELECT count(*) FROM pending", 0);
            throw;
        }
    }

    // column 0 (the integer key) becomes the value and column 1 (the id text) the hash key.
    void loadKeys()
    {
        keys.clear();
        Statement all(db, "SELECT key, id FROM sensor_key");
        while (all.step("ler"))
            keys.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(all.get(), 1))),
                        sqlite3_column_int64(all.get(), 0));
    }

    // Returns -1 for an unknown id when create is false; otherwise inserts the id and uses its
    // rowid. If the enclosing transaction fails, inTransaction reloads the cache and the new key
    // disappears from it.
    std::int64_t keyOf(const QString &id, bool create)
    {
        if (const auto it = keys.constFind(id); it != keys.constEnd())
            return *it;
        if (!create)
            return -1;
        insertKey.bindText(1, id.toUtf8());
        insertKey.step("gravar");
        insertKey.reset();
        const std::int64_t key = sqlite3_last_insert_rowid(db);
        keys.insert(id, key);
        return key;
    }

    // Adds sorted entries to the row (a, b) of a packed table: appended when they all come after
    // the row's last entry (the usual case, one statement), merged otherwise.
    void addPacked(Statement &append, Statement &read, Statement &write, std::int64_t a, std::int64_t b,
                   const QByteArray &entries, int size, int keyBytes)
    {
        // Entries must be sorted by key. The upsert inserts a missing row, or appends to an
        // existing row only when its last key is below the first new key; either case reports one
        // change.
        append.bindInt(1, a);
        append.bindInt(2, b);
        append.bindBlobInPlace(3, entries.constData(), int(entries.size()));
        append.step("gravar");
        append.reset();
        // Zero changes means the new entries overlap or precede the row's end, for example a raw
        // row ending at offset 4000 and a batch starting at 3500. The row is then read, merged
        // (stored entries win on equal keys) and written back only if the merge changed it.
        if (sqlite3_changes(db) > 0)
            return;
        read.bindInt(1, a);
        read.bindInt(2, b);
        QByteArray stored;
        if (read.step("ler"))
            stored = columnBlob(read.get(), 0);
        read.reset();
        const QByteArray merged = mergePacked(stored, entries, size, keyBytes);
        if (merged == stored)
            return;
        write.bindInt(1, a);
        write.bindInt(2, b);
        write.bindBlobInPlace(3, merged.constData(), int(merged.size()));
        write.step("gravar");
        write.reset();
    }

    void open()
    {
        // SQLITE_OPEN_CREATE makes the file but not its folders. NOMUTEX drops SQLite's
        // per-connection locking, so the connection must not be used from two threads at once.
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QByteArray file = QFile::encodeName(path);
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // sqlite3_open_v2 can return a handle even on failure; its message is read before
            // close() releases it.
            const std::string message = std::string("Falha ao abrir o histórico em ") + file.toStdString() + ": "
                + (db ? sqlite3_errmsg(db) : "sem memória");
            close();
            throw StoreError(message);
        }
        // Any failure from here closes the connection before rethrowing: when the constructor
        // throws, the destructor that would call close() does not run.
        try {
            sqlite3_busy_timeout(db, sqliteBusyTimeoutMs);
            const int version = int(scalar("PRAGMA user_version", 0));
            if (version > historyFormat)
                throw StoreError("O histórico em " + file.toStdString() + " foi gravado por uma versão mais nova.");
            // WAL lets a deferred BEGIN read one committed state while other connections write,
            // and it is the mode the synchronous=NORMAL note below relies on.
            exec("PRAGMA journal_mode=WAL");
            // A chart's month of one sensor reads about a megabyte of rows; the default 2 MB cache would
            // send most reads back to the file.
            exec("PRAGMA cache_size=-8192");
            // NORMAL: in WAL mode a killed process loses no committed append; only a power cut may
            // take the last ticks, never the file's consistency.
            exec("PRAGMA synchronous=NORMAL");
            // With AUTOINCREMENT, a deleted key is never handed out again, so a sensor that is
            // removed and added back gets a new key and never inherits old rows.
            exec("CREATE TABLE IF NOT EXISTS sensor_key(key INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE)");
            // Minute comes first in the key, so the rows of one minute sit together; compact
            // writes in that order and thinSlice queries minute by minute.
            exec("CREATE TABLE IF NOT EXISTS raw(minute INTEGER NOT NULL, sensor INTEGER NOT NULL, data BLOB NOT NULL, "
                 "PRIMARY KEY(minute, sensor)) WITHOUT ROWID");
            // Batches as appended, until they are packed into `raw` (a minute or two of them).
            exec("CREATE TABLE IF NOT EXISTS pending(seq INTEGER PRIMARY KEY, data BLOB NOT NULL)");
            exec("CREATE TABLE IF NOT EXISTS thinned(hour INTEGER NOT NULL, sensor INTEGER NOT NULL, data BLOB NOT NULL, "
                 "PRIMARY KEY(hour, sensor)) WITHOUT ROWID");
            // Stamped only after the tables exist, so a file whose setup failed midway still reads
            // as older and is completed on the next open.
            if (version < historyFormat)
                exec(("PRAGMA user_version=" + std::to_string(historyFormat)).c_str());
            loadKeys();
            pendingRows = scalar("SELECT count(*) FROM pending", 0);
            // Each statement is reused through bind, step and reset, so every use must reset it
            // before the next one.
            insertPending = Statement(db, "INSERT INTO pending(data) VALUES(?1)");
            readPending = Statement(db, "SELECT data FROM pending ORDER BY seq");
            clearPending = Statement(db, "DELETE FROM pending");
            insertKey = Statement(db, "INSERT INTO sensor_key(id) VALUES(?1)");
            // Appended only after the row's last entry: its leading bytes order entries in time.
            appendRaw = Statement(db, "INSERT INTO raw(minute, sensor, data) VALUES(?1, ?2, ?3) "
                                      "ON CONFLICT(minute, sensor) DO UPDATE SET data = data || excluded.data "
                                      "WHERE substr(data, length(data) - 5, 2) < substr(excluded.data, 1, 2)");
            readRaw = Statement(db, "SELECT data FROM raw WHERE minute = ?1 AND sensor = ?2");
            writeRaw = Statement(db, "UPDATE raw SET data = ?3 WHERE minute = ?1 AND sensor = ?2");
            // The same test for 15-byte entries: the byte at length - 14 is the minute of the
            // row's last entry.
            appendThinned = Statement(db, "INSERT INTO thinned(hour, sensor, data) VALUES(?1, ?2, ?3) "
                                          "ON CONFLICT(hour, sensor) DO UPDATE SET data = data || excluded.data "
                                          "WHERE substr(data, length(data) - 14, 1) < substr(excluded.data, 1, 1)");
            readThinned = Statement(db, "SELECT data FROM thinned WHERE hour = ?1 AND sensor = ?2");
            writeThinned = Statement(db, "UPDATE thinned SET data = ?3 WHERE hour = ?1 AND sensor = ?2");
            // The key range lets thinSlice take only part of a minute's sensors per call.
            rawSlice = Statement(db, "SELECT sensor, data FROM raw WHERE minute = ?1 AND sensor >= ?2 AND sensor < ?3");
            deleteRawSlice = Statement(db, "DELETE FROM raw WHERE minute = ?1 AND sensor >= ?2 AND sensor < ?3");
            deleteRawOne = Statement(db, "DELETE FROM raw WHERE minute = ?1 AND sensor = ?2");
            deleteThinnedOne = Statement(db, "DELETE FROM thinned WHERE hour = ?1 AND sensor = ?2");
            deleteThinnedHour = Statement(db, "DELETE FROM thinned WHERE hour = ?1");
            deleteKey = Statement(db, "DELETE FROM sensor_key WHERE key = ?1");
        } catch (...) {
            close();
            throw;
        }
    }

    void close()
    {
        // The statements are emptied before the connection they were prepared on is closed; after
        // a failed open, some of them may still be empty.
        for (Statement *s : {&insertPending, &readPending, &clearPending, &insertKey, &appendRaw, &readRaw, &writeRaw, &readThinned, &appendThinned, &writeThinned,
                             &rawSlice, &deleteRawSlice, &deleteRawOne, &deleteThinnedOne, &deleteThinnedHour,
                             &deleteKey})
            *s = Statement();
        if (db)
            sqlite3_close(db);
        db = nullptr;
    }

    // Moves the appended batches into the packed minute rows, in key order: the rows of one minute
    // sit side by side, so this touches each page once.
    void compact()
    {
        struct Entry
        {
            std::int64_t minute, key;
            unsigned offset;
            double value;
        };
        std::vector<Entry> entries;
        // Pending blobs come in seq order, which is the order append wrote them, with their bytes
        // in native order.
        while (readPending.step("ler")) {
            const auto *data = static_cast<const char *>(sqlite3_column_blob(readPending.get(), 0));
            const int size = sqlite3_column_bytes(readPending.get(), 0);
            for (int at = 0; at + pendingEntry <= size; at += pendingEntry) {
                std::uint32_t key;
                std::int64_t ms;
                std::memcpy(&key, data + at, 4);
                std::memcpy(&ms, data + at + 4, 8);
                // Splits the time into its minute and its ms within that minute (0 to 59999, which
                // fits the u16): 125500 ms gives minute 2, offset 5500.
                const std::int64_t minute = floorDiv(ms, minuteMs);
                entries.push_back({minute, std::int64_t(key), unsigned(ms - minute * minuteMs), getF32(data + at + 12)});
            }
        }
        readPending.reset();
        // The stable sort keeps equal times in the order they were appended, so the skip below
        // keeps the first reading written for a given millisecond.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
            return std::tie(a.minute, a.key, a.offset) < std::tie(b.minute, b.key, b.offset);
        });
        QByteArray packed;
        // Each run of one minute and one sensor becomes one packed blob, written in (minute, key)
        // order, the order of the raw table's key.
        for (std::size_t i = 0; i < entries.size();) {
            std::size_t end = i;
            packed.resize(0);
            for (; end < entries.size() && entries[end].minute == entries[i].minute && entries[end].key == entries[i].key; ++end) {
                if (end > i && entries[end].offset == entries[end - 1].offset)
                    continue;   // the same time twice: kept once
                char entry[rawEntry];
                putU16(entry, entries[end].offset);
                putF32(entry + 2, entries[end].value);
                packed.append(entry, rawEntry);
            }
            // keyBytes 2: entries are ordered and deduplicated by their offset within the minute.
            addPacked(appendRaw, readRaw, writeRaw, entries[i].minute, entries[i].key, packed, rawEntry, 2);
            i = end;
        }
        // pending is cleared in the same transaction as the raw writes, so a failure leaves both
        // unchanged and the readings are compacted again later.
        clearPending.step("remover");
        clearPending.reset();
        pendingRows = 0;
    }

    // Called outside any transaction; when nothing is pending it opens none.
    void compactInTransaction()
    {
        if (pendingRows > 0)
            inTransaction([this] { compact(); });
    }

    // Thins [hour] for the sensors with keys in [from, to).
    void thinSlice(std::int64_t hour, std::int64_t from, std::int64_t to)
    {
        struct Minute { double min = 0, max = 0, sum = 0; int count = 0; };
        // std::map keeps sensors in key order, so the thinned rows are written in the table's
        // order; each sensor gets one slot per minute of the hour.
        std::map<std::int64_t, std::array<Minute, hourMinutes>> bySensor;
        // The raw table is queried one minute at a time, because its key puts minute before
        // sensor.
        for (std::int64_t m = 0; m < hourMinutes; ++m) {
            rawSlice.bindInt(1, hour * hourMinutes + m);
            rawSlice.bindInt(2, from);
            rawSlice.bindInt(3, to);
            while (rawSlice.step("ler")) {
                Minute &slot = bySensor[sqlite3_column_int64(rawSlice.get(), 0)][std::size_t(m)];
                const QByteArray data = columnBlob(rawSlice.get(), 1);
                for (qsizetype at = 0; at + rawEntry <= data.size(); at += rawEntry) {
                    const double v = getF32(data.constData() + at + 2);
                    // The first reading sets min and max; later readings extend them.
                    slot.min = slot.count ? std::min(slot.min, v) : v;
                    slot.max = slot.count ? std::max(slot.max, v) : v;
                    slot.sum += v;
                    ++slot.count;
                }
            }
            rawSlice.reset();
        }
        for (const auto &[sensor, minutes] : bySensor) {
            QByteArray entries;
            for (std::size_t m = 0; m < minutes.size(); ++m) {
                const Minute &slot = minutes[m];
                // Minutes without readings leave no entry, so a thinned blob can hold fewer than
                // 60 entries.
                if (slot.count == 0)
                    continue;
                char entry[minuteEntry];
                entry[0] = char(m);
                // The count is capped at 65535 to fit its two bytes, while the mean still divides
                // by the full count.
                putU16(entry + 1, unsigned(std::min(slot.count, 0xFFFF)));
                putF32(entry + 3, slot.min);
                putF32(entry + 7, slot.sum / slot.count);
                putF32(entry + 11, slot.max);
                entries.append(entry, minuteEntry);
            }
            // Merged into any thinned row the hour already has for this sensor, keyed by the
            // minute byte, with stored entries winning.
            addPacked(appendThinned, readThinned, writeThinned, hour, sensor, entries, minuteEntry, 1);
        }
        // The slice's raw rows are deleted only after its thinned rows are written, and in the
        // same transaction.
        for (std::int64_t m = 0; m < hourMinutes; ++m) {
            deleteRawSlice.bindInt(1, hour * hourMinutes + m);
            deleteRawSlice.bindInt(2, from);
            deleteRawSlice.bindInt(3, to);
            deleteRawSlice.step("remover");
            deleteRawSlice.reset();
        }
    }
};

// open() throws on any failure, so a constructed store always has an open connection.
ReadingHistoryStore::ReadingHistoryStore(const QString &filePath) : d(std::make_unique<Impl>())
{
    d->path = filePath;
    d->open();
}

ReadingHistoryStore::~ReadingHistoryStore()
{
    d->close();
}

QString ReadingHistoryStore::filePath() const
{
    return d->path;
}

void ReadingHistoryStore::append(const std::vector<HistoryReading> &readings)
{
    // An empty batch writes nothing, not even an empty pending row.
    if (readings.empty())
        return;
    d->inTransaction([&] {
        // One row for the whole batch: a tick's append is one insert, whatever the plant's size.
        QByteArray log(qsizetype(readings.size()) * pendingEntry, Qt::Uninitialized);
        char *at = log.data();
        for (const HistoryReading &r : readings) {
            // Unknown ids get a key in this same transaction; each entry carries the key as a u32
            // and the raw 8 bytes of atMs.
            const auto key = std::uint32_t(d->keyOf(r.sensorId, true));
            std::memcpy(at, &key, 4);
            std::memcpy(at + 4, &r.atMs, 8);
            putF32(at + 12, r.value);
            at += pendingEntry;
        }
        d->insertPending.bindBlobInPlace(1, log.constData(), int(log.size()));
        d->insertPending.step("gravar");
        d->insertPending.reset();
        // On reaching the limit, compaction runs before the commit, so the batch just written is
        // compacted too.
        if (++d->pendingRows >= maxPendingRows)
            d->compact();
    });
}

QList<HistoryPoint> ReadingHistoryStore::read(const QString &sensorId, std::int64_t fromMs, std::int64_t toMs, bool byMinute)
{
    QList<HistoryPoint> out;
    const std::int64_t key = d->keyOf(sensorId, false);
    // An unknown sensor or a reversed range returns an empty list without touching the file.
    if (key < 0 || toMs < fromMs)
        return out;
    // Pending readings are moved to raw first, in a write transaction of their own, so the read
    // below sees every appended reading.
    d->compactInTransaction();
    d->inTransaction([&] {
        const std::int64_t fromMinute = floorDiv(fromMs, minuteMs);
        const std::int64_t toMinute = floorDiv(toMs, minuteMs);
        // The loops are clamped to the span the tables hold, so a wide range costs no queries for
        // empty hours or minutes; on an empty table the fallbacks 0 and -1 make the loop run zero
        // times.
        const std::int64_t firstHour = std::max(floorDiv(fromMinute, hourMinutes), d->scalar("SELECT min(hour) FROM thinned", 0));
        const std::int64_t lastHour = std::min(floorDiv(toMinute, hourMinutes), d->scalar("SELECT max(hour) FROM thinned", -1));
        const std::int64_t firstMinute = std::max(fromMinute, d->scalar("SELECT min(minute) FROM raw", 0));
        const std::int64_t lastMinute = std::min(toMinute, d->scalar("SELECT max(minute) FROM raw", -1));
        // About what a sensor read every 4 s leaves: one row a minute thinned, 15 raw readings a minute.
        out.reserve(qsizetype(std::max<std::int64_t>(0, lastHour - firstHour + 1) * hourMinutes
                              + std::max<std::int64_t>(0, lastMinute - firstMinute + 1) * (byMinute ? 1 : 15)));
        for (std::int64_t h = firstHour; h <= lastHour; ++h) {
            d->readThinned.bindInt(1, h);
            d->readThinned.bindInt(2, key);
            if (d->readThinned.step("ler")) {
                const QByteArray data = columnBlob(d->readThinned.get(), 0);
                for (qsizetype at = 0; at + minuteEntry <= data.size(); at += minuteEntry) {
                    const char *e = data.constData() + at;
                    const std::int64_t t = (h * hourMinutes + std::uint8_t(e[0])) * minuteMs;
                    // A minute entry stands for the span [t, t + 60000) and is kept when that span
                    // meets the range: with fromMs 90000, the entry at 60000 is kept and the one
                    // at 0 dropped.
                    if (t < fromMs - minuteMs + 1 || t > toMs)
                        continue;
                    // The last field is true for minute aggregates and false for single raw
                    // readings, as the raw loop below shows.
                    out.append({t, getF32(e + 3), getF32(e + 7), getF32(e + 11), int(getU16(e + 1)), true});
                }
            }
            d->readThinned.reset();
        }
        for (std::int64_t m = firstMinute; m <= lastMinute; ++m) {
            d->readRaw.bindInt(1, m);
            d->readRaw.bindInt(2, key);
            if (d->readRaw.step("ler")) {
                const QByteArray data = columnBlob(d->readRaw.get(), 0);
                // With byMinute, a raw minute becomes one point at the minute's start that counts
                // only readings inside the range; a minute with none in range adds nothing.
                HistoryPoint minute{m * minuteMs, 0, 0, 0, 0, true};
                double sum = 0;
                for (qsizetype at = 0; at + rawEntry <= data.size(); at += rawEntry) {
                    const char *e = data.constData() + at;
                    const std::int64_t t = m * minuteMs + getU16(e);
                    if (t < fromMs || t > toMs)
                        continue;
                    const double v = getF32(e + 2);
                    if (!byMinute) {
                        out.append({t, v, v, v, 1, false});
                        continue;
                    }
                    minute.min = minute.count ? std::min(minute.min, v) : v;
                    minute.max = minute.count ? std::max(minute.max, v) : v;
                    sum += v;
                    ++minute.count;
                }
                if (minute.count > 0) {
                    minute.mean = sum / minute.count;
                    out.append(minute);
                }
            }
            d->readRaw.reset();
        }
    }, "BEGIN");
    // Minute rows come before raw readings: an hour thinned for this sensor holds no raw rows any
    // more. Only readings put in out of order need a sort.
    const auto earlier = [](const HistoryPoint &a, const HistoryPoint &b) { return a.atMs < b.atMs; };
    if (!std::is_sorted(out.begin(), out.end(), earlier))
        std::stable_sort(out.begin(), out.end(), earlier);
    return out;
}

void ReadingHistoryStore::removeSensors(const QStringList &sensorIds)
{
    d->inTransaction([&] {
        // Pending readings of these sensors are compacted first; otherwise a later compaction
        // would write them into raw under a key that is no longer in sensor_key.
        if (d->pendingRows > 0)
            d->compact();
        // The bounds are taken once for all sensors; an empty table gives first 0 and last -1,
        // which skips its loop.
        const std::int64_t firstMinute = d->scalar("SELECT min(minute) FROM raw", 0);
        const std::int64_t lastMinute = d->scalar("SELECT max(minute) FROM raw", -1);
        const std::int64_t firstHour = d->scalar("SELECT min(hour) FROM thinned", 0);
        const std::int64_t lastHour = d->scalar("SELECT max(hour) FROM thinned", -1);
        for (const QString &id : sensorIds) {
            const std::int64_t key = d->keyOf(id, false);
            if (key < 0)
                continue;
            // Point deletes over the kept span: the tables are ordered by time first.
            for (std::int64_t m = firstMinute; m <= lastMinute; ++m) {
                d->deleteRawOne.bindInt(1, m);
                d->deleteRawOne.bindInt(2, key);
                d->deleteRawOne.step("remover");
                d->deleteRawOne.reset();
            }
            for (std::int64_t h = firstHour; h <= lastHour; ++h) {
                d->deleteThinnedOne.bindInt(1, h);
                d->deleteThinnedOne.bindInt(2, key);
                d->deleteThinnedOne.step("remover");
                d->deleteThinnedOne.reset();
            }
            d->deleteKey.bindInt(1, key);
            d->deleteKey.step("remover");
            d->deleteKey.reset();
        }
    });
    for (const QString &id : sensorIds)
        d->keys.remove(id);   // after the commit: a rolled-back removal keeps its keys
}

// Does one bounded piece of maintenance per call and returns false only when there was nothing to
// do.
bool ReadingHistoryStore::thinStep(std::int64_t nowMs, const HistoryRetention &retention, int sliceSensors)
{
    // Compaction is a step of its own and comes first, so thinning sees every appended reading in
    // raw.
    if (d->pendingRows > 0) {
        d->compactInTransaction();
        return true;
    }
    bool worked = false;
    d->inTransaction([&] {
        // Minutes before rawLimitMinute are due for thinning; when raw is empty, the fallback
        // makes the test below fail.
        const std::int64_t rawLimitMinute = floorDiv(nowMs - retention.rawMs, minuteMs);
        const std::int64_t oldestMinute = d->scalar("SELECT min(minute) FROM raw", rawLimitMinute);
        const std::int64_t hour = floorDiv(oldestMinute, hourMinutes);
        // Only a whole hour ending at or before the limit is thinned. With rawLimitMinute 125 and
        // oldest minute 70, hour 1 (minutes 60 to 119) qualifies because 120 <= 125; with oldest
        // minute 120, hour 2 would end at 180 and waits.
        if ((hour + 1) * hourMinutes <= rawLimitMinute) {
            // A new hour starts its slices at key 0; the same hour continues from the cursor
            // across calls.
            if (hour != d->thinHour) {
                d->thinHour = hour;
                d->thinCursor = 0;
            }
            const std::int64_t lastKey = d->scalar("SELECT max(sensor) FROM raw", 0);
            if (d->thinCursor > lastKey)
                d->thinCursor = 0;   // rows of keys passed already (added meanwhile): once more from the start
            // Thins and deletes the raw rows of keys [cursor, cursor + sliceSensors); once every
            // key is done, min(minute) moves past this hour.
            d->thinSlice(hour, d->thinCursor, d->thinCursor + sliceSensors);
            d->thinCursor += sliceSensors;
            worked = true;
            return;
        }
        // A thinned hour is deleted once it lies wholly before the hour that holds now -
        // minuteRowsMs. One hour goes per call, oldest first; an empty table falls back to
        // limitHour and deletes nothing.
        const std::int64_t limitHour = floorDiv(floorDiv(nowMs - retention.minuteRowsMs, minuteMs), hourMinutes);
        const std::int64_t oldestHour = d->scalar("SELECT min(hour) FROM thinned", limitHour);
        if (oldestHour < limitHour) {
            d->deleteThinnedHour.bindInt(1, oldestHour);
            d->deleteThinnedHour.step("remover");
            d->deleteThinnedHour.reset();
            worked = true;
        }
    });
    return worked;
}

// Counts the bytes of pages that hold data; pages on the free list are left out.
std::int64_t ReadingHistoryStore::bytesInUse()
{
    return (d->scalar("PRAGMA page_count", 0) - d->scalar("PRAGMA freelist_count", 0)) * d->scalar("PRAGMA page_size", 0);
}
