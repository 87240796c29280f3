// The machine detail: what it shows, following the machine live, and the removal cascade.
#include "live_state_fixture.h"

#include "features/machines/machine_detail_model.h"

#include <QSignalSpy>
#include <stdexcept>

namespace {

// The store's alert list, with a switch that makes writing it fail.
class SwitchableAlertRepository : public AlertRepository
{
public:
    // Forwards every call to the wrapped repository except saveAll, which throws before delegating
    // while failWrites is set, so a test can break only the alert write.
    explicit SwitchableAlertRepository(AlertRepository &inner) : m_inner(inner) {}
    bool failWrites = false;

    QCoro::Task<QList<MachineAlert>> loadAll() override { return m_inner.loadAll(); }
    QCoro::Task<> saveAll(QList<MachineAlert> list) override
    {
        if (failWrites)
            throw std::runtime_error("disk full");
        co_await m_inner.saveAll(std::move(list));
    }
    QCoro::Task<MachineAlert> resolve(QString id) override { return m_inner.resolve(std::move(id)); }
    QCoro::Task<MachineAlert> reopen(QString id) override { return m_inner.reopen(std::move(id)); }

private:
    AlertRepository &m_inner;
};

class MachinesDetailTest : public LiveStateTest
{
public:
    // Must be declared before plantAlerts, which is built on it, because declaration order is
    // construction order.
    SwitchableAlertRepository switchable{alertRepo};
    AlertProvider plantAlerts{switchable};
    MachineDetailModel detail;

    // The base SetUp runs first so that the providers exist before the detail model is pointed at
    // them.
    void SetUp() override
    {
        LiveStateTest::SetUp();
        detail.setMachines(&machines);
        detail.setSensors(&sensors);
        detail.setAlerts(&plantAlerts);
    }

    // Adds a second machine m2 with its own sensor s9 and alert a9, so removal tests can show that
    // m2's records survive; plantAlerts is then loaded from the seeded store.
    void startPlant(Machine first, const QList<MachineAlert> &firstAlerts = {})
    {
        QList<MachineAlert> all = firstAlerts;
        all << alert("a9", "m2", "s9", AlertSeverity::critical, 1'700'000'000);
        start({first, machine("m2", "Bomba")},
              {sensor("s1", "m1", SensorStatus::connected, {50.0}), sensor("s2", "m1", SensorStatus::connected, {50.0}),
               sensor("s9", "m2", SensorStatus::connected, {50.0})},
              all);
        run(plantAlerts.load());
    }
};

TEST_F(MachinesDetailTest, ShowsTheMachineAndFollowsItLive)
{
    Machine m = machine("m1", "Compressor de Ar");
    m.notes = QStringLiteral("   ");
    m.installedAt = DateTime::fromQDateTime(QDateTime(QDate(2021, 3, 9), QTime(15, 30)));
    // The final true makes a1 resolved, so reopening it further down raises the open count from 0
    // to 1.
    start({m}, {}, {alert("a1", "m1", "", AlertSeverity::warning, 1'700'000'000, true)});
    run(plantAlerts.load());
    detail.setMachineId(QStringLiteral("m1"));

    ASSERT_TRUE(detail.found());
    EXPECT_EQ(detail.score(), 100);
    EXPECT_EQ(detail.sensorsSubtitle(), QStringLiteral("0 sensor(es) vinculado(s)"));
    EXPECT_EQ(detail.openAlertCount(), 0);   // only a resolved alert: no open-alerts section
    EXPECT_FALSE(detail.hasNotes());         // blanks only: no notes card
    // An installation on 9 March 2021 at 15:30 shows as 09/03/2021, with the time dropped.
    EXPECT_EQ(detail.installedText(), QStringLiteral("Instalada em 09/03/2021"));
    EXPECT_EQ(detail.typeLabel(), QStringLiteral("Compressor"));

    QSignalSpy changed(&detail, &MachineDetailModel::changed);
    m.notes = QStringLiteral("Óleo trocado");
    run(machines.update(m));
    EXPECT_TRUE(detail.hasNotes());
    EXPECT_EQ(detail.notes(), QStringLiteral("Óleo trocado"));

    run(plantAlerts.reopen(QStringLiteral("a1")));
    EXPECT_EQ(detail.openAlertsSubtitle(), QStringLiteral("1 alerta(s)"));

    run(machines.remove(QStringLiteral("m1")));
    EXPECT_FALSE(detail.found());
    // The notes update, the reopening and the removal each reach the detail, so at least three
    // changes are expected.
    EXPECT_GE(changed.count(), 3);
}

TEST_F(MachinesDetailTest, RemovalTakesSensorsThenAlertsThenTheMachine)
{
    startPlant(machine("m1"), {alert("a1", "m1", "s1", AlertSeverity::warning, 1'700'000'100)});
    detail.setMachineId(QStringLiteral("m1"));
    QStringList order;
    // Each provider's changed signal appends its name, which records the order in which the
    // cascade wrote.
    QObject::connect(&sensors, &SensorProvider::changed, &detail, [&] { order << "sensors"; });
    QObject::connect(&plantAlerts, &AlertProvider::changed, &detail, [&] { order << "alerts"; });
    QObject::connect(&machines, &MachineProvider::changed, &detail, [&] { order << "machine"; });

    // An empty result means the whole cascade succeeded, and removing is false again once it
    // returns.
    EXPECT_EQ(run(detail.removeWithAttachments()), QString());
    EXPECT_EQ(order, (QStringList{"sensors", "alerts", "machine"}));
    EXPECT_FALSE(detail.found());
    EXPECT_FALSE(detail.removing());
    settle();
    // Only the other machine and what belongs to it remain, in memory and in the store.
    for (const QList<Machine> &list : {machines.machines(), storedMachines()}) {
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list.first().id, QStringLiteral("m2"));
    }
    for (const QList<Sensor> &list : {sensors.sensors(), storedSensors()}) {
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list.first().id, QStringLiteral("s9"));
    }
    for (const QList<MachineAlert> &list : {plantAlerts.all(), storedAlerts()}) {
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list.first().id, QStringLiteral("a9"));
    }
}

TEST_F(MachinesDetailTest, AFailedAlertStepStopsTheRemovalAndSaysWhatHappened)
{
    startPlant(machine("m1"), {alert("a1", "m1", "s1", AlertSeverity::warning, 1'700'000'100)});
    detail.setMachineId(QStringLiteral("m1"));
    switchable.failWrites = true;

    // Alert writes now fail, so the cascade stops after the sensor step; the returned message says
    // the sensors were already deleted and names the alerts.
    const QString message = run(detail.removeWithAttachments());
    EXPECT_TRUE(message.contains(QStringLiteral("sensores desta máquina foram excluídos"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("alertas"))) << message.toStdString();
    EXPECT_FALSE(detail.removing());
    // The sensors are gone, the machine step never ran.
    settle();
    EXPECT_TRUE(sensors.byMachine(QStringLiteral("m1")).isEmpty());
    // Only m2's sensor s9 remains stored, while both machines and both alerts, a1 and a9, are
    // still in the store.
    EXPECT_EQ(storedSensors().size(), 1);
    EXPECT_TRUE(detail.found());
    EXPECT_EQ(storedMachines().size(), 2);
    EXPECT_EQ(storedAlerts().size(), 2);
}

} // namespace
