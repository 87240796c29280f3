// The state graph: build order, the sensor/alert link, disposal, and state that outlives a restart.
#include "app/korvanta_app.h"
#include "build_settings.h"
#include "data/models/alert.h"
#include "data/models/record_text.h"
#include "data/services/local_storage_service.h"
#include "providers/alert_provider.h"
#include "providers/auth_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"
#include "providers/theme_provider.h"
#include "providers/write_gate.h"

#include "await_task.h"
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Members initialise in declaration order, so the temporary folder exists before path is taken
// inside it, and path is set before the store opens that file; each test gets its own folder,
// removed when the fixture ends.
class AppGraphTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("store.sqlite3"));
    // Held through a unique_ptr so a test can replace it with a new LocalStorageService on the
    // same path, as the restart test does, while the folder stays owned by the fixture.
    std::unique_ptr<LocalStorageService> store = std::make_unique<LocalStorageService>(path);
};

TEST_F(AppGraphTest, SensorStateStaysLinkedToTheAlertStateWithoutBeingRebuilt)
{
    KorvantaApp app(*store);
    EXPECT_EQ(app.sensors()->alertProvider(), app.alerts());   // set before anyone looks it up

    awaitTask(app.loadAppData());   // empty store: the demo plant is seeded
    SensorProvider *sensors = app.sensors();
    // Reads sensors() afresh on every call, so comparing the list taken now with one taken after
    // the resolve shows whether the sensor state was rebuilt or kept.
    const auto sensorIds = [&] {
        QStringList ids;
        for (const auto &s : sensors->sensors())
            ids << s.id;
        return ids;
    };
    const QStringList before = sensorIds();
    ASSERT_FALSE(before.isEmpty());
    // Ticking must already be on here, since the later check that it is still on is what shows
    // relinking left the tick running.
    ASSERT_TRUE(sensors->ticking());

    // Unlink by hand; the next announcement of the alert state must put the link back.
    sensors->setAlertProvider(nullptr);
    const auto alerts = app.alerts()->all();
    ASSERT_FALSE(alerts.isEmpty());
    // Resolving an alert is the change that makes the alert state announce itself; the checks
    // after it expect the same SensorProvider object, with its link restored, its ids unchanged
    // and its tick still running.
    awaitTask(app.alerts()->resolve(alerts.first().id));
    EXPECT_EQ(app.sensors(), sensors);
    EXPECT_EQ(sensors->alertProvider(), app.alerts());
    EXPECT_EQ(sensorIds(), before);
    EXPECT_TRUE(sensors->ticking());
    app.dispose();
}

TEST_F(AppGraphTest, DisposeStopsTheTickAndFinishesStartedWrites)
{
    KorvantaApp app(*store);
    awaitTask(app.loadAppData());
    ASSERT_TRUE(app.sensors()->ticking());

    // The theme write is left running on purpose; dispose has to carry it to the file, since
    // nothing here runs the event loop before the second connection reads it.
    app.theme()->setModeName(QStringLiteral("dark"));   // started, not awaited
    app.dispose();
    EXPECT_TRUE(app.disposed());
    EXPECT_FALSE(app.sensors()->ticking());
    // Another connection to the same file sees the write without waiting on the first store's queue.
    LocalStorageService other(path);
    EXPECT_EQ(awaitTask(other.getString(QStringLiteral("kv_theme_mode"))), QStringLiteral("dark"));
    app.dispose();   // a second call is harmless
}

TEST_F(AppGraphTest, ExitStartsTheWritesHeldBehindAnOperationInFlight)
{
    KorvantaApp app(*store);
    awaitTask(app.loadAppData());
    const QList<MachineAlert> open = app.alerts()->active();
    ASSERT_FALSE(open.isEmpty());
    const QString resolvedId = open.first().id;

    // The task is kept but never awaited, so the resolve stays in flight and the write gate holds
    // the next write behind it.
    QCoro::Task<> resolving = app.alerts()->resolve(resolvedId);
    Sensor hot = app.sensors()->sensors().first();
    hot.id = QStringLiteral("sen_exit");   // no open alert yet: this raise is new
    app.alerts()->raiseFromSensor(hot, ReadingStatus::critical);   // held behind the resolve
    // Guards the premise: if the gate were not holding, the raise would be written on its own and
    // the test would not show that dispose starts held writes.
    ASSERT_TRUE(app.alerts()->writeGate()->holding());
    app.dispose();   // the window closes now, with no event loop left to run

    LocalStorageService other(path);
    const auto text = awaitTask(other.getString(QStringLiteral("kv_alerts")));
    ASSERT_TRUE(text.has_value());
    // Both flags accumulate over every decoded alert, so each passes if any stored entry matches,
    // whatever the list order.
    bool raised = false, resolved = false;
    for (const MachineAlert &alert : RecordText::decode<MachineAlert>(text->toUtf8(), QStringLiteral("kv_alerts"))) {
        raised = raised || alert.sensorId == QStringLiteral("sen_exit");
        resolved = resolved || (alert.id == resolvedId && alert.resolved);
    }
    EXPECT_TRUE(raised);
    EXPECT_TRUE(resolved);
}

TEST_F(AppGraphTest, SessionAndThemeSurviveARestartOnTheSameStore)
{
    QString userId;
    {
        // The first app lives in an inner scope so it is destroyed before the store it was built
        // on is replaced.
        KorvantaApp app(*store);
        ASSERT_TRUE(awaitTask(app.auth()->register_(QStringLiteral("Iris"), QStringLiteral("iris@x.com"), QStringLiteral("p4ss"), {})));
        userId = app.auth()->user()->id;
        awaitTask(app.theme()->setMode(ThemeMode::light));
        app.dispose();
    }
    // A new store on the same file, so the second app can only see what the first one wrote to
    // disk.
    store = std::make_unique<LocalStorageService>(path);
    KorvantaApp again(*store);
    // Before bootstrap the status is unknown, so the stored session is not read while the app is
    // built.
    EXPECT_EQ(again.auth()->status(), AuthStatus::unknown);
    awaitTask(again.auth()->bootstrap());
    EXPECT_TRUE(again.auth()->authenticated());
    EXPECT_EQ(again.auth()->user()->id, userId);
    // The stored theme may still be loading; waiting on restoreFinished, up to five seconds, only
    // when restoring is set keeps the mode check from running before the restore ends.
    if (again.theme()->restoring()) {
        QSignalSpy restored(again.theme(), &ThemeProvider::restoreFinished);
        ASSERT_TRUE(restored.wait(5000));
    }
    EXPECT_EQ(again.theme()->mode(), ThemeMode::light);
    again.dispose();
}

TEST_F(AppGraphTest, AlertsLiveInTheLocalStoreInThisBuild)
{
    // Stops the test in a build that uses the remote API, where the alert list would not come from
    // kv_alerts.
    ASSERT_FALSE(BuildSettings::useRemoteApi);
    // One unresolved alert with resolvedAt null; after the resolve both of those fields are
    // expected to change in the stored text.
    const QString stored = QStringLiteral(
        R"([{"id":"alr_k1","machineId":"mac_1","sensorId":"sen_1","severity":"warning","title":"T","message":"M",)"
        R"("createdAt":"2024-03-05T14:07:09.120","resolved":false,"resolvedAt":null}])");
    awaitTask(store->setString(QStringLiteral("kv_alerts"), stored));
    KorvantaApp app(*store);
    awaitTask(app.alerts()->load());   // a remote repository would ask a server, not read kv_alerts
    ASSERT_EQ(app.alerts()->all().size(), 1);
    EXPECT_EQ(app.alerts()->all().first().id, QStringLiteral("alr_k1"));
    awaitTask(app.alerts()->resolve(QStringLiteral("alr_k1")));
    const auto text = awaitTask(store->getString(QStringLiteral("kv_alerts")));
    ASSERT_TRUE(text.has_value());
    const QList<MachineAlert> written = RecordText::decode<MachineAlert>(text->toUtf8(), QStringLiteral("kv_alerts"));
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].id, QStringLiteral("alr_k1"));
    EXPECT_TRUE(written[0].resolved);
    EXPECT_TRUE(written[0].resolvedAt.has_value());
    app.dispose();
}

} // namespace
