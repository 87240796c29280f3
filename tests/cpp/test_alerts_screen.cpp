// The alerts screen's list (status and severity filters, machine names), its detail sheet's content and
// "Resolver todos".
#include "live_state_fixture.h"

#include "features/alerts/alert_detail.h"
#include "features/alerts/resolve_all.h"
#include "providers/alert_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// Reads IdRole from each row from top to bottom, so comparing the result checks both which alerts
// are shown and the order they are shown in.
QStringList ids(const AlertListModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row), AlertListModel::IdRole).toString();
    return out;
}

// Every test here shares one seeded plant: machines m1 and m2, each with one sensor, and four
// alerts. Of these, a1 and a4 are seeded resolved, so a2 and a3 are the two open alerts the counts
// below rely on.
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

// The cases run in sequence on one model, so each filter change starts from the filters the
// previous case left behind. This checks that the shown rows depend only on the current status and
// severity pair.
TEST_F(AlertsScreenTest, FiltersCombineStatusAndSeverity)
{
    using F = AlertListModel::StatusFilter;
    struct Case
    {
        F status;
        std::optional<AlertSeverity> severity;
        QStringList expected;
    };
    // Trace of the fourth case: the status is all and the severity is critical, which keeps a3
    // (open) and a1 (resolved), newest first. An empty optional means no severity filter.
    const Case cases[] = {
        {F::active, {}, {"a3", "a2"}},            // how a new screen starts
        {F::all, {}, {"a4", "a3", "a2", "a1"}},
        {F::resolved, AlertSeverity::critical, {"a1"}},
        {F::all, AlertSeverity::critical, {"a3", "a1"}},       // switching to "Todos" keeps the severity
        {F::active, AlertSeverity::info, {}},
        {F::resolved, {}, {"a4", "a1"}},
        {F::all, AlertSeverity::warning, {"a2"}},
    };
    startPlant();
    AlertListModel model;
    // In Fatal mode the tester aborts the test as soon as any row signal the model emits is
    // inconsistent. That matters here because filtering inserts and removes rows instead of
    // resetting the model.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setProvider(&alerts);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    for (const Case &c : cases) {
        model.setStatusFilter(c.status);
        model.setSeverityFilter(filterValue(c.severity));
        EXPECT_EQ(ids(model), c.expected) << int(c.status) << " + " << filterName(c.severity);
    }
    // Zero resets means every filter change in the loop was reported as row moves, and the tester
    // checked each one.
    EXPECT_EQ(resets.count(), 0);   // filters move rows one by one

    // Texts that are no filter change nothing.
    model.setStatusFilter(static_cast<F>(7));
    model.setSeverityFilter(QStringLiteral("CRITICAL"));
    EXPECT_EQ(model.statusFilter(), F::all);
    EXPECT_EQ(model.severityFilter(), QVariant::fromValue(AlertSeverity::warning));
}

// Under the active filter, resolving a3 takes its row out with exactly one rowsRemoved and drops
// the active count from 2 to 1. Reopening a1, which was seeded resolved, brings it back below a2
// because a1 is older.
TEST_F(AlertsScreenTest, ResolvingWithTheActiveFilterTakesTheAlertOutAndReopeningBringsItBack)
{
    startPlant();
    AlertListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setProvider(&alerts);
    model.setStatusFilter(AlertListModel::StatusFilter::active);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    run(alerts.resolve("a3"));
    EXPECT_EQ(ids(model), QStringList{"a2"});
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(alerts.activeCount(), 1);

    run(alerts.reopen("a1"));
    EXPECT_EQ(ids(model), (QStringList{"a2", "a1"}));
    EXPECT_EQ(alerts.activeCount(), 2);   // counts again in the badge
}

// Rows of m1 read "Compressor" and rows of m2 read "Bomba". Removing m2 relabels only a3 and a4,
// and only their name role changes, which takes two dataChanged signals.
TEST_F(AlertsScreenTest, RowsCarryTheirMachineNameUntilTheMachineIsRemoved)
{
    startPlant();
    AlertListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setProvider(&alerts);
    model.setMachines(&machines);
    // Finds the row by alert id rather than by position, so the lookup does not depend on which
    // rows come before it.
    const auto nameOf = [&](const char *id) {
        return model.data(model.index(model.indexOfId(QString::fromLatin1(id))), AlertListModel::MachineNameRole)
            .toString();
    };
    EXPECT_EQ(nameOf("a2"), QStringLiteral("Compressor"));
    EXPECT_EQ(nameOf("a3"), QStringLiteral("Bomba"));
    // "machineName" is the role name that QML delegates use to read this column.
    EXPECT_EQ(model.roleNames().value(AlertListModel::MachineNameRole), QByteArray("machineName"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    run(machines.remove("m2"));
    EXPECT_EQ(nameOf("a3"), QStringLiteral("Máquina removida"));
    EXPECT_EQ(nameOf("a4"), QStringLiteral("Máquina removida"));
    EXPECT_EQ(nameOf("a2"), QStringLiteral("Compressor"));
    // Only the two rows of the removed machine, only their name.
    ASSERT_EQ(changed.count(), 2);
    // Argument 2 of dataChanged is the list of changed roles; each signal must name only
    // MachineNameRole.
    for (const QList<QVariant> &signal : changed)
        EXPECT_EQ(signal.at(2).value<QList<int>>(), QList<int>{AlertListModel::MachineNameRole});
}

// With no alerts stored, the list is empty and the provider is no longer loading, so the screen
// can show its empty state rather than a spinner.
TEST_F(AlertsScreenTest, NoAlertsGivesAnEmptyList)
{
    start({machine("m1")}, {}, {});
    AlertListModel model;
    model.setProvider(&alerts);
    model.setStatusFilter(AlertListModel::StatusFilter::active);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(alerts.loading());
}

// Alert a2 points at machine m1 and sensor s1. Removing either one after the sheet has opened must
// show up in the exists and name getters, so they look it up rather than keep what they found when
// the sheet opened.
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
        // The plant is re-seeded in each case, so every case opens a2 with both m1 and s1 present.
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
        // machineId stays "m1" in every case, because it comes from the alert record itself and
        // not from the machine list.
        EXPECT_EQ(detail.machineId(), QStringLiteral("m1")) << c.name;
    }
}

// open() returns false for an unknown id and leaves no alert loaded. Once opened, the sheet keeps
// its copy: toggling resolves a2 in the provider, but resolved() stays false until a2 is opened
// again.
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

    // The second toggle acts on the copy that was reopened as resolved, so it reopens a2.
    run(detail.toggleTask());   // reopens
    ASSERT_TRUE(detail.open(QStringLiteral("a2")));
    EXPECT_FALSE(detail.resolved());
    // The record still carries its old resolvedAt, but an open alert shows none.
    const auto reopened = std::find_if(alerts.stored().cbegin(), alerts.stored().cend(),
                                       [](const MachineAlert &a) { return a.id == u"a2"; });
    ASSERT_NE(reopened, alerts.stored().cend());
    // The stored record keeps the resolvedAt from its earlier resolve, yet the sheet shows no
    // resolved time, because it shows one only while the alert is resolved.
    EXPECT_TRUE(reopened->resolvedAt.has_value());
    EXPECT_TRUE(detail.resolvedAtText().isEmpty());
}

// Once the stored alert list is overwritten with text that cannot be parsed, toggling must throw
// to the caller. The active count stays at 2, so nothing is half applied.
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

namespace {

// Resolves the first `allowed` alerts through the real store, then fails as a broken store would.
class FailingAfterRepository : public AlertRepository
{
public:
    FailingAfterRepository(AlertRepository &inner, int allowed) : m_inner(inner), m_allowed(allowed) {}
    QCoro::Task<QList<MachineAlert>> loadAll() override { return m_inner.loadAll(); }
    QCoro::Task<> saveAll(QList<MachineAlert> list) override { return m_inner.saveAll(std::move(list)); }
    // With allowed 1, the first call sees 1, goes on and leaves 0, and the next call sees 0 and
    // throws. Because the counter drops on every call, every later call fails too. Since this is a
    // coroutine, the exception surfaces when the task is awaited.
    QCoro::Task<MachineAlert> resolve(QString id) override
    {
        if (m_allowed-- <= 0)
            throw std::runtime_error("disk full");
        QCoro::Task<MachineAlert> inner = m_inner.resolve(std::move(id));
        co_return co_await std::move(inner);
    }
    QCoro::Task<MachineAlert> reopen(QString id) override { return m_inner.reopen(std::move(id)); }

private:
    // The wrapped repository is held by reference, so it must outlive this wrapper.
    AlertRepository &m_inner;
    int m_allowed;
};

} // namespace

// openCount counts the open alerts among the rows the filters currently show. Resolve-all is
// offered, and prepare() succeeds, only when that count is above one. For example, all plus
// critical shows a3 (open) and a1 (resolved), giving 1, so it is not offered.
TEST_F(AlertsScreenTest, ResolveAllIsOfferedWhileTheFiltersShowMoreThanOneOpenAlert)
{
    using F = AlertListModel::StatusFilter;
    struct Case
    {
        F status;
        std::optional<AlertSeverity> severity;
        int open;
    };
    const Case cases[] = {
        {F::active, {}, 2},          // a3, a2
        {F::all, {}, 2},             // resolved rows shown are not counted
        {F::resolved, {}, 0},
        {F::all, AlertSeverity::critical, 1},     // a3 open, a1 resolved: one is not "todos"
        {F::active, AlertSeverity::warning, 1},
    };
    startPlant();
    AlertListModel model;
    model.setProvider(&alerts);
    ResolveAllAlerts all;
    all.setAlerts(&alerts);
    // The action reads the rows from the model, so any filter change made later is reflected in
    // the next openCount.
    all.setRows(&model);
    for (const Case &c : cases) {
        model.setStatusFilter(c.status);
        model.setSeverityFilter(filterValue(c.severity));
        const std::string what = std::to_string(int(c.status)) + " + " + filterName(c.severity);
        EXPECT_EQ(all.openCount(), c.open) << what;
        EXPECT_EQ(all.offered(), c.open > 1) << what;
        EXPECT_EQ(all.prepare(), c.open > 1) << what;
    }
}

// prepare() fixes the set that the confirmation counts, here a3 and a2. An alert raised after that
// point is left open by resolveAllTask, so the active count goes 3 → 1 and the one still open is
// the new alert.
TEST_F(AlertsScreenTest, ResolveAllResolvesWhatTheConfirmationCountedAndNothingRaisedSince)
{
    startPlant();
    AlertListModel model;
    model.setProvider(&alerts);
    model.setStatusFilter(AlertListModel::StatusFilter::all);
    ResolveAllAlerts all;
    all.setAlerts(&alerts);
    all.setRows(&model);
    ASSERT_TRUE(all.prepare());
    EXPECT_EQ(all.pendingCount(), 2);
    EXPECT_TRUE(all.confirmText().contains(QStringLiteral("2 alertas"))) << all.confirmText().toStdString();

    // An alert raised while the confirmation is open is not part of what was confirmed.
    Sensor hot = sensor("s1", "m1", SensorStatus::connected, {500.0});
    alerts.raiseFromSensor(hot, ReadingStatus::critical);
    settle();
    ASSERT_EQ(alerts.activeCount(), 3);

    QSignalSpy busy(&all, &ResolveAllAlerts::busyChanged);
    // An empty string returned from the task means every confirmed alert was resolved.
    EXPECT_EQ(run(all.resolveAllTask()), QString());
    EXPECT_EQ(busy.count(), 2);   // on, then off
    EXPECT_FALSE(all.busy());
    EXPECT_EQ(all.doneText(), QStringLiteral("2 alertas resolvidos"));
    EXPECT_EQ(alerts.activeCount(), 1);
    QStringList stillOpen;
    for (const MachineAlert &a : storedAlerts())
        if (!a.resolved)
            stillOpen << a.id;
    EXPECT_EQ(stillOpen.size(), 1);
    EXPECT_FALSE(stillOpen.contains("a2") || stillOpen.contains("a3"));
    EXPECT_EQ(all.openCount(), 1);
    EXPECT_FALSE(all.offered());
}

// Three open alerts go through a store that lets only the first resolve succeed. The message, the
// stored flags and the provider must all agree on 1 of 3, and two open alerts leave the action
// still offered so the user can retry.
TEST_F(AlertsScreenTest, ResolveAllStoppedByAFailingStoreSaysHowManyWereResolved)
{
    start({machine("m1")}, {sensor("s1", "m1")},
          {alert("a1", "m1", "s1", AlertSeverity::warning, 100), alert("a2", "m1", "s1", AlertSeverity::critical, 200),
           alert("a3", "m1", "s1", AlertSeverity::info, 300)});
    FailingAfterRepository failing(alertRepo, 1);
    // This provider sits on the failing wrapper and reads the same stored alerts through it. It is
    // loaded before the model and the action use it.
    AlertProvider flaky(failing);
    run(flaky.load());
    AlertListModel model;
    model.setProvider(&flaky);
    ResolveAllAlerts all;
    all.setAlerts(&flaky);
    all.setRows(&model);
    ASSERT_TRUE(all.prepare());
    ASSERT_EQ(all.pendingCount(), 3);

    const QString message = run(all.resolveAllTask());
    EXPECT_EQ(message, QStringLiteral("Não foi possível resolver todos os alertas: 1 de 3 foi resolvido. Tente novamente."));
    EXPECT_FALSE(all.busy());
    int resolved = 0;
    for (const MachineAlert &a : storedAlerts())
        resolved += a.resolved ? 1 : 0;
    EXPECT_EQ(resolved, 1);           // the store holds what the message says
    EXPECT_EQ(flaky.activeCount(), 2);
    EXPECT_EQ(all.openCount(), 2);    // still offered: the user can try again
}
