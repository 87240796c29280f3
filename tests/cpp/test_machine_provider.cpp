// The machine state: operations after the store, copies that stay, seeding and failures.
#include "live_state_fixture.h"

#include <QSignalSpy>

namespace {

class MachineProviderTest : public LiveStateTest
{
};

TEST_F(MachineProviderTest, OperationsStoreThenReplaceAndAnnounce)
{
    EXPECT_TRUE(machines.loading());
    EXPECT_TRUE(machines.machines().isEmpty());
    start({machine("m1"), machine("m2")}, {});
    EXPECT_FALSE(machines.loading());

    QSignalSpy announced(&machines, &MachineProvider::changed);
    const QList<Machine> before = machines.machines();
    run(machines.add(machine("m3", "Bomba")));
    // The list taken before the add still holds two entries, so a copy handed out earlier is
    // unaffected by later operations.
    EXPECT_EQ(before.size(), 2);
    EXPECT_EQ(machines.machines().last().id, QStringLiteral("m3"));

    run(machines.update(machine("m1", "Compressor novo", MachineStatus::maintenance)));
    EXPECT_EQ(machines.byId("m1")->name, QStringLiteral("Compressor novo"));
    EXPECT_EQ(machines.machines().first().id, QStringLiteral("m1"));   // kept in place
    run(machines.update(machine("m9")));                                // unknown: unchanged, announced
    run(machines.remove("m2"));
    run(machines.remove("m9"));
    // Five announcements, one per operation, including the update and removal of the unknown m9,
    // which change nothing.
    EXPECT_EQ(announced.count(), 5);
    EXPECT_FALSE(machines.byId("m2"));
    EXPECT_FALSE(machines.byId("m9"));

    QStringList stored;
    for (const Machine &m : storedMachines())
        stored << m.id + u':' + m.name;
    EXPECT_EQ(stored, (QStringList{"m1:Compressor novo", "m3:Bomba"}));
}

TEST_F(MachineProviderTest, SeedOnlyIntoAnEmptyList)
{
    run(machines.load());
    run(machines.seedIfNeeded({machine("m1")}));
    EXPECT_EQ(storedMachines().size(), 1);
    run(store->setString(QStringLiteral("kv_machines"), QStringLiteral("[]")));
    QSignalSpy announced(&machines, &MachineProvider::changed);
    // The store was emptied directly, yet the provider's in-memory list still holds m1, so seeding
    // is skipped and nothing is written or announced.
    run(machines.seedIfNeeded({machine("m2")}));
    EXPECT_EQ(announced.count(), 0);
    EXPECT_TRUE(storedMachines().isEmpty());   // no write happened
}

TEST_F(MachineProviderTest, FailuresLeaveLoadingAndListAlone)
{
    run(store->setString(QStringLiteral("kv_machines"), QStringLiteral("[1,")));
    QSignalSpy announced(&machines, &MachineProvider::changed);
    // The stored text does not parse, so load throws and loading stays true; add fails as well,
    // leaving the list empty and unannounced.
    EXPECT_ANY_THROW(run(machines.load()));
    EXPECT_TRUE(machines.loading());
    EXPECT_ANY_THROW(run(machines.add(machine("m1"))));
    EXPECT_TRUE(machines.machines().isEmpty());
    EXPECT_EQ(announced.count(), 0);
}

} // namespace
