// Loading the plant data side by side and seeding the demo plant into an empty plant.
#include "live_state_fixture.h"

#include "app/korvanta_app.h"
#include "core/utils/app_data_loader.h"
#include "features/auth/login_controller.h"
#include "providers/auth_provider.h"

namespace {

// Adds nothing to LiveStateTest; the name just groups these tests.
class AppDataLoaderTest : public LiveStateTest
{
};

// An empty store gets the demo plant of 5 machines, 8 sensors and 3 alerts, written both to the
// providers and to the store, and sensor ticking starts.
TEST_F(AppDataLoaderTest, EmptyStoreGetsTheDemoPlant)
{
    run(loadAppData(machines, sensors, alerts));
    EXPECT_EQ(machines.machines().size(), 5);
    EXPECT_EQ(sensors.sensors().size(), 8);
    EXPECT_EQ(alerts.all().size(), 3);
    EXPECT_TRUE(sensors.ticking());
    EXPECT_EQ(storedMachines().size(), 5);
    EXPECT_EQ(storedSensors().size(), 8);
    EXPECT_EQ(storedAlerts().size(), 3);
}

// One stored machine is enough to skip seeding, even though the sensor and alert lists are absent.
TEST_F(AppDataLoaderTest, StoredMachinesDecideThatNothingIsSeeded)
{
    run(machineRepo.saveAll({machine("m1")}));
    run(loadAppData(machines, sensors, alerts));
    EXPECT_EQ(machines.machines().size(), 1);
    EXPECT_TRUE(sensors.sensors().isEmpty());
    EXPECT_TRUE(alerts.all().isEmpty());
    EXPECT_TRUE(storedSensors().isEmpty());
}

// In each round, the three keys are removed and only one gets unparseable text. Loading throws
// PlantDataUnreadable naming just that list by its Portuguese name. The other two providers finish
// loading, the broken one stays loading, nothing is seeded, and the stored text is left as it was.
TEST_F(AppDataLoaderTest, UndecodableListFailsAfterAllThreeLoadsFinished)
{
    const std::pair<const char *, const char *> lists[] = {
        {"kv_machines", "máquinas"}, {"kv_sensors", "sensores"}, {"kv_alerts", "alertas"}};
    for (const auto &[key, list] : lists) {
        MachineProvider m(machineRepo);
        SensorProvider s(sensorRepo);
        AlertProvider a(alertRepo);
        run(store->remove(QStringLiteral("kv_machines")));
        run(store->remove(QStringLiteral("kv_sensors")));
        run(store->remove(QStringLiteral("kv_alerts")));
        run(store->setString(QString::fromLatin1(key), QStringLiteral("not json")));

        try {
            run(loadAppData(m, s, a));
            ADD_FAILURE() << key << " was read";
        } catch (const PlantDataUnreadable &e) {
            EXPECT_EQ(e.lists, QStringList{QString::fromUtf8(list)}) << key;
        }
        // The broken list stays loading; the other two completed; nothing was seeded.
        EXPECT_EQ(m.loading(), QLatin1String(key) == QLatin1String("kv_machines")) << key;
        EXPECT_EQ(s.loading(), QLatin1String(key) == QLatin1String("kv_sensors")) << key;
        EXPECT_EQ(a.loading(), QLatin1String(key) == QLatin1String("kv_alerts")) << key;
        EXPECT_TRUE(m.machines().isEmpty()) << key;
        EXPECT_EQ(run(store->getString(QString::fromLatin1(key))), QStringLiteral("not json")) << key;
        s.dispose();
    }
}

// With sensors and alerts unreadable, signing in with the demo account leaves the user
// authenticated but returns false. The banner names both lists and the store file, says nothing
// was changed, and does not invite a retry. A second attempt gives the same result, and the stored
// texts and the single machine are left untouched.
TEST_F(AppDataLoaderTest, SignInOverUnreadableListsSaysWhichAndWhereAndChangesNothing)
{
    const QString sensorsText = QStringLiteral("[{\"id\":");
    const QString alertsText = QStringLiteral("not json");
    run(machineRepo.saveAll({machine("m1")}));
    run(store->setString(QStringLiteral("kv_sensors"), sensorsText));
    run(store->setString(QStringLiteral("kv_alerts"), alertsText));
    KorvantaApp app(*store);
    LoginController login;
    login.setApp(&app);

    // Every attempt ends the same way: retrying cannot read what is stored.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(QCoro::waitFor(login.useDemoAccount()));
        EXPECT_FALSE(login.busy());
        EXPECT_TRUE(app.auth()->authenticated());
        const QString banner = login.banner();
        EXPECT_EQ(banner, AuthFlow::unreadablePlantMessage({QStringLiteral("sensores"), QStringLiteral("alertas")},
                                                           store->filePath()));
        EXPECT_TRUE(banner.contains(QStringLiteral("sensores e alertas"))) << banner.toStdString();
        EXPECT_TRUE(banner.contains(store->filePath())) << banner.toStdString();
        EXPECT_TRUE(banner.contains(QStringLiteral("Nada foi alterado"))) << banner.toStdString();
        EXPECT_FALSE(banner.contains(QStringLiteral("Tente novamente"))) << banner.toStdString();
        settle();
        EXPECT_EQ(run(store->getString(QStringLiteral("kv_sensors"))), sensorsText);
        EXPECT_EQ(run(store->getString(QStringLiteral("kv_alerts"))), alertsText);
        EXPECT_EQ(storedMachines().size(), 1);
    }
    app.dispose();
}

} // namespace
