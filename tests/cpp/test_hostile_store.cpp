// Malformed or hostile values under each key: the state graph starts on them without crashing,
// says so where the sign-in screen has a message for it, and leaves the stored bytes as they were,
// ticks and automatic alerts included.
#include "app/korvanta_app.h"
#include "data/services/local_storage_service.h"
#include "features/splash/startup_sequence.h"
#include "providers/alert_provider.h"
#include "providers/auth_provider.h"
#include "providers/sensor_provider.h"

#include "await_task.h"
#include <functional>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Returns a golden record from the test data directory, with surrounding whitespace trimmed, for
// building the readable store.
QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(KORVANTA_TEST_DATA_DIR "/") + QString::fromLatin1(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll().trimmed();
}

// Writes under a key directly through SQLite, past LocalStorageService, so that bytes the service
// would never write (broken JSON, invalid UTF-8, ten megabytes) land in the kv table exactly as
// given. The kv table must already exist.
void putRaw(const QString &file, const QByteArray &key, const QByteArray &bytes)
{
    sqlite3 *db = nullptr;
    // The open has no SQLITE_OPEN_CREATE flag, so the file must already exist. A failed ASSERT_EQ
    // returns from this helper only, not from the test.
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // If another connection holds the lock, the write waits up to five seconds instead of failing
    // at once with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    // Binding with an explicit length keeps embedded NULs. SQLite stores the bytes as given, so
    // invalid UTF-8 survives into the table.
    sqlite3_bind_text(stmt, 2, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Returns "<absent>" when no row matches, so a deleted key compares unequal to any value that was
// written.
QByteArray getRaw(const QString &file, const QByteArray &key)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    QByteArray out = "<absent>";
    if (sqlite3_step(stmt) == SQLITE_ROW)
        out = QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, 0)), sqlite3_column_bytes(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// The splash minimum costs nothing here.
class InstantClock : public StartupClock
{
public:
    void start() override {}
    // Reporting exactly the minimum elapsed time, and sleeping not at all, lets the startup
    // sequence finish without any splash wait.
    qint64 elapsedMs() const override { return StartupSequence::minimumMs; }
    QCoro::Task<> sleepFor(qint64) override { co_return; }
};

// A readable store: the golden account signed in, one machine, a connected sensor, one alert.
QMap<QByteArray, QByteArray> readableStore()
{
    // There are six keys. Each in turn becomes the hostile one, while the other five keep these
    // readable values.
    return {
        {"kv_users", "[" + golden("app_user.json") + "]"},
        {"kv_session_user_id", "user_u1"},
        {"kv_machines", "[" + golden("machine.json") + "]"},
        {"kv_sensors", "[" + golden("sensor.json") + "]"},
        {"kv_alerts", "[" + golden("alert.json") + "]"},
        {"kv_theme_mode", "dark"},
    };
}

// The key's readable value with every "createdAt" moved to a year no instant can hold.
QByteArray withHugeYear(const QByteArray &value)
{
    // A key whose value is not a list, such as the session id or the theme, gets the bare
    // huge-year text as its whole value.
    if (!value.startsWith('['))
        return "-999999-01-01T00:00:00Z";
    QByteArray out = value;
    // start points just past the opening quote of the first createdAt value. The replacement runs
    // to the next quote, so in "createdAt":"X" only X is swapped for the year text.
    const qsizetype at = out.indexOf("\"createdAt\":\"");
    const qsizetype start = at + qsizetype(sizeof("\"createdAt\":\"") - 1);
    return out.replace(start, out.indexOf('"', start) - start, "-999999-01-01T00:00:00Z");
}

TEST(HostileStore, MalformedValuesUnderEachKeyAreRefusedAndKeptByteForByte)
{
    const QMap<QByteArray, QByteArray> readable = readableStore();
    // Each variant turns the key's readable value into a hostile one. Some variants ignore that
    // value and return fixed text.
    const struct Variant {
        const char *name;
        std::function<QByteArray(const QByteArray &)> make;
    } variants[] = {
        {"truncated", [](const QByteArray &v) { return v.left(v.size() / 2); }},
        {"wrong type", [](const QByteArray &) { return QByteArray(R"([{"id":42,"name":true}])"); }},
        {"object instead of list", [](const QByteArray &) { return QByteArray(R"({"id":"x"})"); }},
        {"deep nesting", [](const QByteArray &) { return QByteArray(60000, '[') + QByteArray(60000, ']'); }},
        {"huge year", withHugeYear},
        {"invalid UTF-8", [](const QByteArray &v) { return QByteArray(v).insert(2, "\xc3\x28"); }},
        {"10 MB text", [](const QByteArray &) { return "[{\"id\":\"" + QByteArray(10 * 1024 * 1024, 'x'); }},
    };
    // Six keys times seven variants gives 42 runs. Each run has its own temporary directory, so no
    // run sees another's file.
    for (auto key = readable.keyBegin(); key != readable.keyEnd(); ++key) {
        for (const Variant &variant : variants) {
            SCOPED_TRACE(key->toStdString() + ", " + variant.name);
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("store.sqlite3"));
            const QByteArray hostile = variant.make(readable.value(*key));
            {
                // Writing a probe through the service creates the kv table that putRaw needs. The
                // service exists only inside this block, before the raw writes.
                LocalStorageService seed(path);
                awaitTask(seed.setString(QStringLiteral("kv_probe"), QStringLiteral("-")));   // creates the table
            }
            // Every key is written, and only the key under test gets the hostile bytes.
            for (auto it = readable.begin(); it != readable.end(); ++it)
                putRaw(path, it.key(), it.key() == *key ? hostile : it.value());

            LocalStorageService store(path);
            KorvantaApp app(store);
            // With an hour-long interval, readings come only from the explicit _tick calls below.
            // The reading random is fixed so that each run is repeatable.
            app.sensors()->setTickInterval(std::chrono::hours(1));
            app.sensors()->setReadingRandom([] { return 0.999; });
            StartupSequence sequence(StartupSteps::forSession(app.auth(), [&app] { return app.loadAppData(); }),
                                     std::make_shared<InstantClock>());
            const std::optional<StartupOutcome> outcome = awaitTask(sequence.run());
            ASSERT_TRUE(outcome.has_value());

            // An unreadable user list must give the unreadable-session notice. A broken user list,
            // plant list or session id must send the app to sign-in. For the theme key, only the
            // agreement below is checked.
            const bool accounts = *key == "kv_users";
            const bool plant = *key == "kv_machines" || *key == "kv_sensors" || *key == "kv_alerts";
            if (accounts)
                EXPECT_EQ(outcome->notice, StartupSequence::unreadableSessionMessage());
            if (accounts || plant || *key == "kv_session_user_id")
                EXPECT_EQ(outcome->destination, StartupDestination::signIn);
            // For every key, the auth state must agree with where startup went: authenticated
            // exactly when the outcome is the shell.
            EXPECT_EQ(app.auth()->authenticated(), outcome->destination == StartupDestination::shell);

            // Life goes on: ticks, automatic alerts, then the window closes.
            for (int i = 0; i < 3; ++i)
                app.sensors()->_tick();
            // Raising a critical alert for each loaded sensor gives the alert provider a chance to
            // save, and with it to write over the hostile value.
            for (const Sensor &sensor : app.sensors()->sensors())
                app.alerts()->raiseFromSensor(sensor, ReadingStatus::critical);
            // Disposing before the check means anything written while closing counts too.
            app.dispose();

            // After loading, ticks, alerts and closing, the hostile value must still be the exact
            // bytes put there.
            EXPECT_TRUE(getRaw(path, *key) == hostile) << "the stored value changed";
        }
    }
}

} // namespace
