// The list models follow their state object row by row, by id, under Qt's model checker.
#include "live_state_fixture.h"

#include "providers/alert_list_model.h"
#include "providers/machine_list_model.h"
#include "providers/sensor_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// Records the five signals a model uses for structural and data changes. clear() restarts the
// counts, so each phase of a test sees only its own signals.
struct ModelSpies
{
    explicit ModelSpies(QAbstractItemModel *model)
        : inserted(model, &QAbstractItemModel::rowsInserted)
        , removed(model, &QAbstractItemModel::rowsRemoved)
        , moved(model, &QAbstractItemModel::rowsMoved)
        , changed(model, &QAbstractItemModel::dataChanged)
        , reset(model, &QAbstractItemModel::modelReset)
    {
    }
    void clear()
    {
        inserted.clear();
        removed.clear();
        moved.clear();
        changed.clear();
        reset.clear();
    }
    QSignalSpy inserted, removed, moved, changed, reset;
};

// Reads one role from column 0 of every row as text, giving the current row order, e.g. the ids,
// for a single comparison.
QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row, 0), role).toString();
    return out;
}

// Adds nothing to LiveStateTest; it only gives these tests their own suite name.
class ListModelTest : public LiveStateTest
{
};

TEST_F(ListModelTest, SensorModelFollowsTicksInsertsRemovalsAndReorders)
{
    start({machine("m1"), machine("m2")},
          {sensor("s1", "m1", SensorStatus::connected, {50.0}), sensor("s2", "m1", SensorStatus::disconnected, {50.0}),
           sensor("s3", "m2", SensorStatus::connected, {50.0})});
    SensorListModel model;
    // The checker is attached before setProvider, so the first population is checked as well; in
    // Fatal mode any inconsistent signal ends the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setProvider(&sensors);
    ASSERT_EQ(column(model, SensorListModel::IdRole), (QStringList{"s1", "s2", "s3"}));
    // The spies are created after the initial load, so the counts below cover only later changes.
    ModelSpies spies(&model);

    sensors._tick();
    EXPECT_EQ(spies.reset.count(), 0);
    EXPECT_EQ(spies.inserted.count() + spies.removed.count() + spies.moved.count(), 0);
    // Rows 0 and 2 got a reading, row 1 did not: two separate row changes naming the reading roles.
    ASSERT_EQ(spies.changed.count(), 2);
    // Each dataChanged carries the top-left index, the bottom-right index and the roles; equal
    // rows in the first two mean each change covers a single row.
    for (const QList<QVariant> &args : std::as_const(spies.changed)) {
        const int row = args.at(0).toModelIndex().row();
        EXPECT_EQ(row, args.at(1).toModelIndex().row());
        // Row 1 is s2, the disconnected sensor, which got no reading.
        EXPECT_NE(row, 1);
        const QList<int> roles = args.at(2).value<QList<int>>();
        EXPECT_TRUE(roles.contains(SensorListModel::LastValueRole));
        EXPECT_TRUE(roles.contains(SensorListModel::ValuesRole));
        EXPECT_FALSE(roles.contains(SensorListModel::NameRole));
    }
    // s1 started with one value, so a size of two means the tick appended exactly one reading.
    EXPECT_EQ(model.data(model.index(0), SensorListModel::ValuesRole).value<QList<qreal>>().size(), 2);
    EXPECT_EQ(model.data(model.index(0), SensorListModel::UnitRole).toString(), QStringLiteral("mm/s"));

    spies.clear();
    run(sensors.addSensor(sensor("s4", "m2")));
    // One add and one removal give one insert and one remove; the new s4 is appended after s3.
    run(sensors.removeSensor("s2"));
    EXPECT_EQ(spies.inserted.count(), 1);
    EXPECT_EQ(spies.removed.count(), 1);
    EXPECT_EQ(column(model, SensorListModel::IdRole), (QStringList{"s1", "s3", "s4"}));

    // A reload that finds the stored list in another order moves rows instead of resetting.
    spies.clear();
    // The current list is reversed, saved through the repository and reloaded, so the stored order
    // differs from the rows shown.
    QList<Sensor> reversed = sensors.sensors();
    std::reverse(reversed.begin(), reversed.end());
    run(sensorRepo.saveAll(reversed));
    run(sensors.load());
    EXPECT_EQ(column(model, SensorListModel::IdRole), (QStringList{"s4", "s3", "s1"}));
    // At least one move is required, since the new order may take more than one move to reach.
    EXPECT_GE(spies.moved.count(), 1);
    EXPECT_EQ(spies.reset.count() + spies.inserted.count() + spies.removed.count(), 0);

    // The machine filter narrows the rows without a reset either.
    spies.clear();
    model.setMachineId(QStringLiteral("m2"));
    // Only s3 and s4 belong to m2, and they keep the order from the reload.
    EXPECT_EQ(column(model, SensorListModel::IdRole), (QStringList{"s4", "s3"}));
    EXPECT_EQ(spies.reset.count(), 0);
    sensors._tick();
    // A tick after filtering must not bring back the rows of m1.
    EXPECT_EQ(model.rowCount(), 2);
}

TEST_F(ListModelTest, AlertModelKeepsNewestFirstAndFiltersOpenOnes)
{
    start({machine("m1")}, {},
          {alert("a1", "m1", "s1", AlertSeverity::warning, 100), alert("a2", "m1", "s2", AlertSeverity::critical, 200)});
    AlertListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setProvider(&alerts);
    model.setOnlyActive(true);
    ModelSpies spies(&model);

    // A critical reading from s3 raises a new alert, which passes the only-active filter.
    alerts.raiseFromSensor(sensor("s3", "m1", SensorStatus::connected, {130.0}), ReadingStatus::critical);
    ASSERT_EQ(spies.inserted.count(), 1);
    EXPECT_EQ(spies.inserted.first().at(1).toInt(), 0);   // the new alert is the newest
    EXPECT_EQ(model.data(model.index(0), AlertListModel::SeverityRole).toString(), QStringLiteral("critical"));

    settle();
    run(alerts.resolve("a2"));
    EXPECT_EQ(spies.removed.count(), 1);   // resolved: no longer open
    const QStringList ids = column(model, AlertListModel::IdRole);
    // a2 is gone, leaving the new alert and a1; a1 has the oldest time (100), so it is listed
    // last.
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(ids.last(), QStringLiteral("a1"));

    // With resolved alerts shown again, reopening a2 must change its row to not resolved, and
    // still without a reset.
    model.setOnlyActive(false);
    run(alerts.reopen("a2"));
    const int row = model.indexOfId("a2");
    ASSERT_GE(row, 0);
    EXPECT_FALSE(model.data(model.index(row), AlertListModel::ResolvedRole).toBool());
    EXPECT_EQ(spies.reset.count(), 0);
}

TEST_F(ListModelTest, MachineModelUpdatesRowsInPlace)
{
    start({machine("m1"), machine("m2")}, {});
    MachineListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setProvider(&machines);
    ModelSpies spies(&model);

    // m2 is row 1 in the starting order; the rename and the status change must arrive as one
    // dataChanged on that row.
    run(machines.update(machine("m2", "Turbina", MachineStatus::maintenance)));
    ASSERT_EQ(spies.changed.count(), 1);
    EXPECT_EQ(spies.changed.first().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(model.data(model.index(1), MachineListModel::StatusRole).toString(), QStringLiteral("maintenance"));
    run(machines.add(machine("m3")));
    run(machines.remove("m1"));
    // m3 is appended at the end and m1 leaves the front, so m2 moves to the top.
    EXPECT_EQ(column(model, MachineListModel::IdRole), (QStringList{"m2", "m3"}));
    EXPECT_EQ(spies.inserted.count(), 1);
    EXPECT_EQ(spies.removed.count(), 1);
    EXPECT_EQ(spies.reset.count(), 0);
}

} // namespace
