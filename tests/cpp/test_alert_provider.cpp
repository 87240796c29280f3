// The alert state: queries, resolve/reopen, removals and the automatic alert rule with its texts.
#include "live_state_fixture.h"

#include <QSignalSpy>
#include <functional>

namespace {

// Adds nothing to LiveStateTest; it gives the store-backed tests their own suite name.
class AlertProviderTest : public LiveStateTest
{
};

TEST(AlertMessageTest, ValueWithOneDecimalRangeWithNoneHalvesAwayFromZero)
{
    struct Case
    {
        SensorType type;
        QList<double> values;
        double min;
        double max;
        QString expected;
    };
    // The range ends are rounded to whole numbers and the value to one decimal, with halves going
    // away from zero: 10.5 gives 11, 80.5 gives 81, -0.5 gives -1, 119.5 gives 120, 0.25 gives 0.3
    // and -0.25 gives -0.3. An empty history gives the generic text, which names the sensor as the
    // builder names it.
    const Case cases[] = {
        {SensorType::vibration, {9.43}, 0.0, 8.0, "Valor atual: 9.4 mm/s (faixa esperada: 0–8 mm/s)."},
        {SensorType::temperature, {0.25}, 10.5, 80.5, "Valor atual: 0.3 °C (faixa esperada: 11–81 °C)."},
        {SensorType::pressure, {-0.25}, -0.5, 16.0, "Valor atual: -0.3 bar (faixa esperada: -1–16 bar)."},
        {SensorType::rpm, {1780.0}, 0.0, 3600.0, "Valor atual: 1780.0 RPM (faixa esperada: 0–3600 RPM)."},
        {SensorType::current, {120.04}, 2.49, 119.5, "Valor atual: 120.0 A (faixa esperada: 2–120 A)."},
        {SensorType::humidity, {}, 0.0, 100.0, "O sensor Sensor x reportou uma leitura fora da faixa configurada."},
    };
    for (const Case &c : cases) {
        // messageFor is static and needs no fixture, so the builder is called through the class
        // name.
        const Sensor s = LiveStateTest::sensor("x", "m1", SensorStatus::connected, c.values, c.min, c.max, c.type);
        EXPECT_EQ(AlertProvider::messageFor(s), c.expected);
    }
}

TEST_F(AlertProviderTest, RaiseFollowsTheDuplicateRule)
{
    start({machine("m1")}, {});
    QSignalSpy announced(&alerts, &AlertProvider::changed);
    const Sensor s = sensor("s1", "m1", SensorStatus::connected, {95.0});

    // A normal reading is expected to raise and announce nothing.
    alerts.raiseFromSensor(s, ReadingStatus::normal);
    EXPECT_EQ(announced.count(), 0);

    alerts.raiseFromSensor(s, ReadingStatus::warning);
    alerts.raiseFromSensor(s, ReadingStatus::warning);   // an open warning exists: nothing
    EXPECT_EQ(alerts.all().size(), 1);
    alerts.raiseFromSensor(s, ReadingStatus::critical);   // the other severity does not block
    ASSERT_EQ(alerts.active().size(), 2);
    EXPECT_EQ(announced.count(), 2);

    // active() lists the newest first, so the critical raised last is expected at the front.
    const MachineAlert critical = alerts.active().first();
    EXPECT_EQ(critical.severity, AlertSeverity::critical);
    EXPECT_EQ(critical.machineId, QStringLiteral("m1"));
    EXPECT_TRUE(critical.id.startsWith(QStringLiteral("alr")));
    EXPECT_FALSE(critical.resolvedAt);

    // Lets the writes from the raises finish before resolve works on the store.
    settle();
    run(alerts.resolve(critical.id));
    alerts.raiseFromSensor(s, ReadingStatus::critical);   // no cooldown once resolved
    EXPECT_EQ(alerts.criticalActiveCount(), 1);
    // The resolved critical stays in all(), giving three alerts, while criticalActiveCount counts
    // only the new one.
    EXPECT_EQ(alerts.all().size(), 3);
    settle();
    EXPECT_EQ(storedAlerts().size(), 3);
}

// The open alerts are remembered between raises: every other change of the list must refresh them.
TEST_F(AlertProviderTest, DuplicateRuleSeesEveryOtherChangeOfTheList)
{
    start({machine("m1")}, {});
    const Sensor s = sensor("s1", "m1", SensorStatus::connected, {95.0});
    alerts.raiseFromSensor(s, ReadingStatus::warning);
    settle();
    // The removal must also clear the open warning that the duplicate rule remembers; otherwise
    // the next warning would be refused and activeCount would stay 0.
    run(alerts.removeBySensor(QStringLiteral("s1")));
    alerts.raiseFromSensor(s, ReadingStatus::warning);   // the removed alert no longer blocks
    EXPECT_EQ(alerts.activeCount(), 1);
    settle();
    run(alerts.load());   // a reload reads the list again, with its open warning
    alerts.raiseFromSensor(s, ReadingStatus::warning);
    EXPECT_EQ(alerts.activeCount(), 1);
}

TEST_F(AlertProviderTest, OneTicksRaisesAreAnnouncedAndStoredOnceInRaiseOrder)
{
    // The stored "old" alert is an open warning for s1, which is why the first entry of the batch
    // is refused.
    start({machine("m1")}, {}, {alert("old", "m1", "s1", AlertSeverity::warning, 300)});
    QSignalSpy announced(&alerts, &AlertProvider::changed);
    const Sensor s1 = sensor("s1", "m1", SensorStatus::connected, {95.0});
    const Sensor s2 = sensor("s2", "m1", SensorStatus::connected, {150.0});
    const Sensor s3 = sensor("s3", "m1", SensorStatus::connected, {50.0});

    alerts.raiseFromSensors({{&s1, ReadingStatus::warning},    // s1 has an open warning: nothing
                             {&s2, ReadingStatus::critical},
                             {&s3, ReadingStatus::normal},     // back to normal: nothing
                             {&s1, ReadingStatus::critical},
                             {&s2, ReadingStatus::critical}}); // raised a moment ago in this batch
    // Five entries and two new alerts, but only one announcement for the whole batch.
    EXPECT_EQ(announced.count(), 1);
    QStringList order;
    for (const MachineAlert &a : alerts.stored())
        order << a.sensorId + QLatin1Char('/') + enumQName(a.severity);
    // Each raise is expected to go in front of the list, so the later s1 critical comes before s2
    // critical, and both come before the loaded warning.
    EXPECT_EQ(order, (QStringList{"s1/critical", "s2/critical", "s1/warning"}));
    settle();
    EXPECT_EQ(storedAlerts().size(), 3);

    alerts.raiseFromSensors({{&s3, ReadingStatus::normal}});
    EXPECT_EQ(announced.count(), 1);   // nothing raised, nothing announced
}

// The counts are kept between raises: after every step they must equal a count of the list itself.
TEST_F(AlertProviderTest, CountsFollowEveryChangeOfTheList)
{
    start({machine("m1")}, {}, {alert("a1", "m1", "s1", AlertSeverity::critical, 300)});
    const Sensor s1 = sensor("s1", "m1", SensorStatus::connected, {150.0});
    const Sensor s2 = sensor("s2", "m1", SensorStatus::connected, {95.0});
    // Counts straight from all(); the kept counters must match this after every step.
    const auto recount = [this](bool criticalOnly) {
        int n = 0;
        for (const MachineAlert &a : alerts.all())
            n += !a.resolved && (!criticalOnly || a.severity == AlertSeverity::critical);
        return n;
    };
    struct Step
    {
        const char *name;
        std::function<void()> run;
        int active;
        int critical;
    };
    // Starting from one open critical: the warning adds one active alert, and the duplicate adds
    // nothing. The batch adds a warning for s1 and a critical for s2 (4 active, 2 critical).
    // Resolving a1 removes one of each, and s1 may then raise a critical again. Reopening a1
    // brings it back beside that critical (5 active, 3 critical). Removing s2 drops two alerts,
    // the reload keeps 3 and 2, and removing m1 leaves none.
    const Step steps[] = {
        {"loaded", [] {}, 1, 1},
        {"a warning raised", [&] { alerts.raiseFromSensor(s2, ReadingStatus::warning); }, 2, 1},
        {"a duplicate refused", [&] { alerts.raiseFromSensor(s1, ReadingStatus::critical); }, 2, 1},
        {"a batch", [&] { alerts.raiseFromSensors({{&s1, ReadingStatus::warning}, {&s2, ReadingStatus::critical}}); }, 4, 2},
        {"resolved", [&] { run(alerts.resolve("a1")); }, 3, 1},
        {"raised after the resolve", [&] { alerts.raiseFromSensor(s1, ReadingStatus::critical); }, 4, 2},
        {"reopened", [&] { run(alerts.reopen("a1")); }, 5, 3},
        {"removed by sensor", [&] { run(alerts.removeBySensor("s2")); }, 3, 2},
        {"reloaded", [&] { run(alerts.load()); }, 3, 2},
        {"removed by machine", [&] { run(alerts.removeByMachine("m1")); }, 0, 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        // Each step's writes finish before the counts are read.
        settle();
        EXPECT_EQ(alerts.activeCount(), step.active);
        EXPECT_EQ(alerts.criticalActiveCount(), step.critical);
        EXPECT_EQ(alerts.activeCount(), recount(false));
        EXPECT_EQ(alerts.criticalActiveCount(), recount(true));
    }
}

TEST_F(AlertProviderTest, QueriesSortNewestFirstAndCount)
{
    // The creation times 300, 500, 100 and 400 s give the newest-first order a2, a4, a1, a3, and
    // active() leaves out a3, which is resolved.
    start({machine("m1"), machine("m2")}, {},
          {alert("a1", "m1", "s1", AlertSeverity::critical, 300), alert("a2", "m1", "s1", AlertSeverity::info, 500),
           alert("a3", "m2", "s2", AlertSeverity::critical, 100, true), alert("a4", "m2", "s2", AlertSeverity::warning, 400)});
    auto ids = [](const QList<MachineAlert> &list) {
        QStringList out;
        for (const MachineAlert &a : list)
            out << a.id;
        return out;
    };
    EXPECT_EQ(ids(alerts.all()), (QStringList{"a2", "a4", "a1", "a3"}));
    EXPECT_EQ(ids(alerts.active()), (QStringList{"a2", "a4", "a1"}));
    EXPECT_EQ(ids(alerts.forMachine("m2")), (QStringList{"a4", "a3"}));
    EXPECT_TRUE(alerts.forMachine("m9").isEmpty());
    EXPECT_EQ(alerts.activeCount(), 3);
    // a3 is critical but resolved, so only a1 is counted.
    EXPECT_EQ(alerts.criticalActiveCount(), 1);

    run(alerts.resolve("a1"));
    EXPECT_EQ(alerts.all().size(), 4);
    EXPECT_EQ(alerts.activeCount(), 2);
    EXPECT_EQ(alerts.criticalActiveCount(), 0);
}

TEST_F(AlertProviderTest, ResolveAndReopenKeepTheEarlierResolvedAt)
{
    start({machine("m1")}, {}, {alert("a1", "m1", "s1", AlertSeverity::warning, 100)});
    run(alerts.resolve("a1"));
    const MachineAlert resolved = alerts.all().first();
    ASSERT_TRUE(resolved.resolved);
    ASSERT_TRUE(resolved.resolvedAt);

    run(alerts.reopen("a1"));
    const MachineAlert reopened = alerts.all().first();
    EXPECT_FALSE(reopened.resolved);
    // Reopening is expected to clear resolved while keeping the resolvedAt set by the resolve,
    // both in memory and in the store.
    EXPECT_EQ(reopened.resolvedAt, resolved.resolvedAt);
    EXPECT_EQ(storedAlerts().first().resolvedAt, resolved.resolvedAt);
}

TEST_F(AlertProviderTest, FailuresLeaveTheListAsItWas)
{
    start({machine("m1")}, {}, {alert("a1", "m1", "s1", AlertSeverity::warning, 100)});
    QSignalSpy announced(&alerts, &AlertProvider::changed);
    // An unknown id is expected to throw, with nothing announced and a1 left open.
    EXPECT_ANY_THROW(run(alerts.resolve("missing")));
    EXPECT_EQ(announced.count(), 0);
    EXPECT_FALSE(alerts.all().first().resolved);

    // A separate provider over the same repository, so the provider loaded by start is left
    // untouched by the failing load.
    AlertProvider fresh(alertRepo);
    // Replaces the text under kv_alerts with a list holding one entry that has only a numeric id,
    // which the load is expected to refuse.
    run(store->setString(QStringLiteral("kv_alerts"), QStringLiteral("[{\"id\":1}]")));
    EXPECT_ANY_THROW(run(fresh.load()));
    // After the failed load, the provider is expected to still report loading.
    EXPECT_TRUE(fresh.loading());
}

TEST_F(AlertProviderTest, RemovalsRewriteTheListAndAnnounce)
{
    start({machine("m1"), machine("m2")}, {},
          {alert("a1", "m1", "s1", AlertSeverity::warning, 100), alert("a2", "m2", "s2", AlertSeverity::critical, 200),
           alert("a3", "m1", "s3", AlertSeverity::info, 300)});
    QSignalSpy announced(&alerts, &AlertProvider::changed);
    run(alerts.removeBySensor("s9"));   // no alerts: still rewritten and announced
    EXPECT_EQ(announced.count(), 1);
    run(alerts.removeBySensor("s1"));
    run(alerts.removeByMachine("m2"));
    // Three removals give three announcements; a1 (sensor s1) and a2 (machine m2) are gone, so
    // only a3 is left.
    EXPECT_EQ(announced.count(), 3);
    ASSERT_EQ(storedAlerts().size(), 1);
    EXPECT_EQ(storedAlerts().first().id, QStringLiteral("a3"));
}

TEST_F(AlertProviderTest, SeedWritesOnlyIntoAnEmptyList)
{
    // Loading the empty store first lets the first seed find an empty list and write a1; the
    // second seed finds the list not empty and neither writes nor announces.
    run(alerts.load());
    run(alerts.seedIfNeeded({alert("a1", "m1", "s1", AlertSeverity::warning, 100)}));
    QSignalSpy announced(&alerts, &AlertProvider::changed);
    run(alerts.seedIfNeeded({alert("a2", "m1", "s1", AlertSeverity::warning, 100)}));
    EXPECT_EQ(announced.count(), 0);
    ASSERT_EQ(storedAlerts().size(), 1);
    EXPECT_EQ(storedAlerts().first().id, QStringLiteral("a1"));
}

} // namespace
