// Machine health and the plant summary.
#include "live_state_fixture.h"

#include "core/utils/health.h"

namespace {

using S = SensorStatus;

// Thresholds 0..100: 50 is normal, 95 warning, 120 critical.
Sensor reading(const QString &machineId, SensorStatus status, std::optional<double> value)
{
    // A sensor on the given machine with one reading or none. With thresholds 0..100, that single
    // value decides its reading status.
    return LiveStateTest::sensor("s", machineId, status, value ? QList<double>{*value} : QList<double>{});
}

TEST(HealthTest, MachineHealthTable)
{
    struct Case
    {
        const char *what;
        QList<Sensor> sensors;
        ReadingStatus status;
        int score;
        int sensorCount;
        int connectedCount;
    };
    // At 5 points per sensor that is not connected, 21 such sensors would take 105 from 100, so
    // the score must floor at 0. Their readings of 120 do not raise the status.
    QList<Sensor> allOff;
    for (int i = 0; i < 21; ++i)
        allOff << reading("m1", S::disconnected, 120.0);
    // Scores start at 100 and lose 30 per critical sensor, 12 per warning and 5 per sensor that is
    // not connected. Critical plus warning gives 100 − 30 − 12 = 58. Error and connecting sensors
    // plus a warning give 100 − 5 − 5 − 12 = 78, and the error and connecting readings of 120 do
    // not make the status critical.
    const Case cases[] = {
        {"no sensors", {}, ReadingStatus::normal, 100, 0, 0},
        {"others' sensors do not count", {reading("m2", S::connected, 120.0)}, ReadingStatus::normal, 100, 0, 0},
        {"critical and warning", {reading("m1", S::connected, 120.0), reading("m1", S::connected, 95.0)},
         ReadingStatus::critical, 58, 2, 2},
        {"four critical clamp at 0",
         {reading("m1", S::connected, 120.0), reading("m1", S::connected, 120.0), reading("m1", S::connected, 120.0),
          reading("m1", S::connected, 120.0)},
         ReadingStatus::critical, 0, 4, 4},
        {"connected without readings is normal", {reading("m1", S::connected, std::nullopt)}, ReadingStatus::normal, 100, 1, 1},
        {"error and connecting count as not connected",
         {reading("m1", S::error, 120.0), reading("m1", S::connecting, 120.0), reading("m1", S::connected, 95.0)},
         ReadingStatus::warning, 78, 3, 1},
        {"21 disconnected floor at 0", allOff, ReadingStatus::normal, 0, 21, 0},
    };
    for (const Case &c : cases) {
        // Only sensors whose machineId is m1 count, whatever else the list holds.
        const MachineHealth h = computeMachineHealth("m1", c.sensors);
        EXPECT_EQ(h.status, c.status) << c.what;
        EXPECT_EQ(h.score, c.score) << c.what;
        EXPECT_EQ(h.sensorCount, c.sensorCount) << c.what;
        EXPECT_EQ(h.connectedCount, c.connectedCount) << c.what;
    }
}

TEST(HealthTest, FleetSummary)
{
    // With no machines the average health is 100 rather than a division by zero, while sensors are
    // still counted.
    const FleetSummary empty = computeFleetSummary({}, {reading("m1", S::connected, 50.0)}, 0, 0);
    EXPECT_DOUBLE_EQ(empty.averageHealth, 100.0);
    EXPECT_EQ(empty.totalMachines, 0);
    EXPECT_EQ(empty.totalSensors, 1);

    const QList<Machine> plant{LiveStateTest::machine("m1", "A", MachineStatus::running),
                               LiveStateTest::machine("m2", "B", MachineStatus::maintenance),
                               LiveStateTest::machine("m3", "C", MachineStatus::stopped)};
    // m2: critical -30, warning -12, one disconnected -5, one normal: 53. m1 and m3 have none: 100.
    const QList<Sensor> sensors{reading("m2", S::connected, 120.0), reading("m2", S::connected, 95.0),
                                reading("m2", S::disconnected, 50.0), reading("m2", S::connected, 50.0),
                                reading("m9", S::connected, 50.0)};
    // The last two arguments come back unchanged as activeAlerts and criticalAlerts.
    const FleetSummary s = computeFleetSummary(plant, sensors, 4, 2);
    EXPECT_EQ(computeMachineHealth("m2", sensors).score, 53);
    EXPECT_DOUBLE_EQ(s.averageHealth, (100.0 + 53.0 + 100.0) / 3.0);
    EXPECT_EQ(s.totalMachines, 3);
    // Running and maintenance counts come from machine status, so the stopped machine is in
    // neither.
    EXPECT_EQ(s.runningMachines, 1);
    EXPECT_EQ(s.maintenanceMachines, 1);
    EXPECT_EQ(s.totalSensors, 5);
    EXPECT_EQ(s.connectedSensors, 4);   // the orphan sensor counts too
    EXPECT_EQ(s.activeAlerts, 4);
    EXPECT_EQ(s.criticalAlerts, 2);

    // m2 has one critical sensor and three error sensors, 100 − 30 − 15 = 55. m1 has none, so the
    // average is 77.5.
    const FleetSummary half = computeFleetSummary(
        {plant[0], plant[1]}, {reading("m2", S::connected, 120.0), reading("m2", S::error, 1.0), reading("m2", S::error, 1.0),
                               reading("m2", S::error, 1.0)},
        0, 0);
    EXPECT_DOUBLE_EQ(half.averageHealth, 77.5);   // 100 and 55
}

} // namespace
