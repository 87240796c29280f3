// The alerts screen's list (status and severity filters, machine names) and its detail sheet's content.
#include "live_state_fixture.h"

#include "features/alerts/alert_detail.h"
#include "providers/alert_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

QStringList ids(const AlertListModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row), AlertListModel::IdRole).toString();
    return out;
}

class AlertsScreenTest : public LiveStateTest
{
protected:
    // Newest first: a4, a3, a2, a1.
    void startPlant()
    {
        start({machine("m1", "Compressor"), machine("m2", "Bomba")},
              {sensor("s1", "m1"), sensor("s2", "m2")},
              {alert("a1", "m1", "s1", AlertSeverity::critical, 100, true),
               alert("a2", "m1", "s1", AlertSeverity::warning, 200),
               alert("a3", "m2", "s2", AlertSeverity::critical, 300),
               alert("a4", "m2", "s2", AlertSeverity::info, 400, true)});
    }
};

TEST_F(AlertsScreenTest, FiltersCombineStatusAndSeverity)
{
    struct Case
    {
        const char *status;
        const char *severity;
        QStringList expected;
    };
    const Case cases[] = {
        {"active", "", {"a3", "a2"}},            // how a new screen starts
        {"all", "", {"a4", "a3", "a2", "a1"}},
        {"resolved", "critical", {"a1"}},
        {"all", "critical", {"a3", "a1"}},       // switching to "Todos" keeps the severity
        {"active", "info", {}},
        {"resolved", "", {"a4", "a1"}},
        {"all", "warning", {"a2"}},
    };
    startPlant();
    AlertListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setProvider(&alerts);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    for (const Case &c : cases) {
        model.setStatusFilter(QString::fromLatin1(c.status));
        model.setSeverityFilter(QString::fromLatin1(c.severity));
        EXPECT_EQ(ids(model), c.expected) << c.status << " + " << c.severity;
    }
    EXPECT_EQ(resets.count(), 0);   // filters move rows one by one

    // Texts that are no filter change nothing.
    model.setStatusFilter(QStringLiteral("Ativos"));
    model.setSeverityFilter(QStringLiteral("CRITICAL"));
    EXPECT_EQ(model.statusFilter(), QStringLiteral("all"));
    EXPECT_EQ(model.severityFilter(), QStringLiteral("warning"));
}

TEST_F(AlertsScreenTest, ResolvingWithTheActiveFilterTakesTheAlertOutAndReopeningBringsItBack)
{
    startPlant();
    AlertListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setProvider(&alerts);
    model.setStatusFilter(QStringLiteral("active"));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    run(alerts.resolve("a3"));
    EXPECT_EQ(ids(model), QStringList{"a2"});
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(alerts.activeCount(), 1);

    run(alerts.reopen("a1"));
    EXPECT_EQ(ids(model), (QStringList{"a2", "a1"}));
    EXPECT_EQ(alerts.activeCount(), 2);   // counts again in the badge
}

TEST_F(AlertsScreenTest, RowsCarryTheirMachineNameUntilTheMachineIsRemoved)
{
    startPlant();
    AlertListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setProvider(&alerts);
    model.setMachines(&machines);
    const auto nameOf = [&](const char *id) {
        return model.data(model.index(model.indexOfId(QString::fromLatin1(id))), AlertListModel::MachineNameRole)
            .toString();
    };
    EXPECT_EQ(nameOf("a2"), QStringLiteral("Compressor"));
    EXPECT_EQ(nameOf("a3"), QStringLiteral("Bomba"));
    EXPECT_EQ(model.roleNames().value(AlertListModel::MachineNameRole), QByteArray("machineName"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    run(machines.remove("m2"));
    EXPECT_EQ(nameOf("a3"), QStringLiteral("Máquina removida"));
    EXPECT_EQ(nameOf("a4"), QStringLiteral("Máquina removida"));
    EXPECT_EQ(nameOf("a2"), QStringLiteral("Compressor"));
    // Only the two rows of the removed machine, only their name.
    ASSERT_EQ(changed.count(), 2);
    for (const QList<QVariant> &signal : changed)
        EXPECT_EQ(signal.at(2).value<QList<int>>(), QList<int>{AlertListModel::MachineNameRole});
}

TEST_F(AlertsScreenTest, NoAlertsGivesAnEmptyList)
{
    start({machine("m1")}, {}, {});
    AlertListModel model;
    model.setProvider(&alerts);
    model.setStatusFilter(QStringLiteral("active"));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(alerts.loading());
}

TEST_F(AlertsScreenTest, DetailLooksUpMachineAndSensorLive)
{
    struct Case
    {
        const char *name;
        bool removeMachine;
        bool removeSensor;
    };
    const Case cases[] = {{"both present", false, false}, {"machine removed", true, false},
                          {"sensor removed", false, true}};
    for (const Case &c : cases) {
        startPlant();
        AlertDetail detail;
        detail.setAlerts(&alerts);
        detail.setMachines(&machines);
        detail.setSensors(&sensors);
        ASSERT_TRUE(detail.open(QStringLiteral("a2"))) << c.name;
        if (c.removeMachine)
            run(machines.remove("m1"));
        if (c.removeSensor)
            run(sensors.removeSensor("s1"));
        EXPECT_EQ(detail.machineExists(), !c.removeMachine) << c.name;
        EXPECT_EQ(detail.machineName(), c.removeMachine ? QString() : QStringLiteral("Compressor")) << c.name;
        EXPECT_EQ(detail.sensorExists(), !c.removeSensor) << c.name;
        EXPECT_EQ(detail.sensorName(), c.removeSensor ? QString() : QStringLiteral("Sensor s1")) << c.name;
        EXPECT_EQ(detail.machineId(), QStringLiteral("m1")) << c.name;
    }
}

TEST_F(AlertsScreenTest, DetailKeepsTheRecordAsOpenedAndShowsResolvedAtOnlyWhileResolved)
{
    startPlant();
    AlertDetail detail;
    detail.setAlerts(&alerts);
    EXPECT_FALSE(detail.open(QStringLiteral("nope")));
    EXPECT_FALSE(detail.hasAlert());

    ASSERT_TRUE(detail.open(QStringLiteral("a2")));
    EXPECT_FALSE(detail.resolved());
    EXPECT_TRUE(detail.resolvedAtText().isEmpty());
    run(detail.toggleTask());
    EXPECT_FALSE(detail.resolved());   // the sheet's copy, as opened

    ASSERT_TRUE(detail.open(QStringLiteral("a2")));
    EXPECT_TRUE(detail.resolved());
    EXPECT_FALSE(detail.resolvedAtText().isEmpty());

    run(detail.toggleTask());   // reopens
    ASSERT_TRUE(detail.open(QStringLiteral("a2")));
    EXPECT_FALSE(detail.resolved());
    // The record still carries its old resolvedAt, but an open alert shows none.
    const auto reopened = std::find_if(alerts.stored().cbegin(), alerts.stored().cend(),
                                       [](const MachineAlert &a) { return a.id == u"a2"; });
    ASSERT_NE(reopened, alerts.stored().cend());
    EXPECT_TRUE(reopened->resolvedAt.has_value());
    EXPECT_TRUE(detail.resolvedAtText().isEmpty());
}

TEST_F(AlertsScreenTest, FailedResolveReachesTheCallerAndChangesNothing)
{
    startPlant();
    AlertDetail detail;
    detail.setAlerts(&alerts);
    ASSERT_TRUE(detail.open(QStringLiteral("a2")));
    run(store->setString(QStringLiteral("kv_alerts"), QStringLiteral("[{")));   // unreadable list

    EXPECT_ANY_THROW(run(detail.toggleTask()));
    EXPECT_EQ(alerts.activeCount(), 2);
}

} // namespace
