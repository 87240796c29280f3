// Loading the plant data side by side and seeding the demo plant into an empty plant.
#include "live_state_fixture.h"

#include "core/utils/app_data_loader.h"

namespace {

class AppDataLoaderTest : public LiveStateTest
{
};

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

TEST_F(AppDataLoaderTest, StoredMachinesDecideThatNothingIsSeeded)
{
    run(machineRepo.saveAll({machine("m1")}));
    run(loadAppData(machines, sensors, alerts));
    EXPECT_EQ(machines.machines().size(), 1);
    EXPECT_TRUE(sensors.sensors().isEmpty());
    EXPECT_TRUE(alerts.all().isEmpty());
    EXPECT_TRUE(storedSensors().isEmpty());
}

TEST_F(AppDataLoaderTest, UndecodableListFailsAfterAllThreeLoadsFinished)
{
    for (const char *key : {"kv_machines", "kv_sensors", "kv_alerts"}) {
        MachineProvider m(machineRepo);
        SensorProvider s(sensorRepo);
        AlertProvider a(alertRepo);
        run(store->remove(QStringLiteral("kv_machines")));
        run(store->remove(QStringLiteral("kv_sensors")));
        run(store->remove(QStringLiteral("kv_alerts")));
        run(store->setString(QString::fromLatin1(key), QStringLiteral("not json")));

        EXPECT_ANY_THROW(run(loadAppData(m, s, a))) << key;
        // The broken list stays loading; the other two completed; nothing was seeded.
        EXPECT_EQ(m.loading(), QLatin1String(key) == QLatin1String("kv_machines")) << key;
        EXPECT_EQ(s.loading(), QLatin1String(key) == QLatin1String("kv_sensors")) << key;
        EXPECT_EQ(a.loading(), QLatin1String(key) == QLatin1String("kv_alerts")) << key;
        EXPECT_TRUE(m.machines().isEmpty()) << key;
        EXPECT_EQ(run(store->getString(QString::fromLatin1(key))), QStringLiteral("not json")) << key;
        s.dispose();
    }
}

} // namespace
