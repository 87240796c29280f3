// The plant overview: what the dashboard shows for a given plant, and how it follows changes.
#include "live_state_fixture.h"

#include "core/utils/formatters.h"
#include "data/repositories/auth_repository.h"
#include "features/dashboard/dashboard_model.h"
#include "providers/auth_provider.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// Signs in whoever it is told to; the dashboard only reads the resulting user.
class ScriptedAuthRepository : public AuthRepository
{
public:
    // The user that `register_` and `login` hand back. Tests set its fields before signing in.
    AppUser next;
    QCoro::Task<AppUser> register_(QString, QString, QString, QString) override { co_return next; }
    QCoro::Task<AppUser> login(QString, QString) override { co_return next; }
    // No stored session, so the dashboard starts signed out.
    QCoro::Task<std::optional<AppUser>> restoreSession() override { co_return std::nullopt; }
    QCoro::Task<> logout() override { co_return; }
    QCoro::Task<AppUser> updateProfile(AppUser user) override { co_return user; }
};

class DashboardModelTest : public LiveStateTest
{
protected:
    ScriptedAuthRepository authRepo;
    AuthProvider auth{authRepo};
    DashboardModel dash{&auth, &machines, &sensors, &alerts};

    // A connected vibration sensor on a 0..10 range whose last value puts it in the given state,
    // and keeps it there through a tick of pure drift toward the baseline 3.2.
    static Sensor reading(const QString &id, const QString &machineId, ReadingStatus state)
    {
        // The three values are chosen so the provider rates the sensor in the requested state
        // against the 0..10 range given below. 12 lies above the maximum.
        const double v = state == ReadingStatus::critical ? 12.0 : state == ReadingStatus::warning ? 0.5 : 5.0;
        return sensor(id, machineId, SensorStatus::connected, {v}, 0.0, 10.0);
    }

    void signIn(const QString &name, const QString &company)
    {
        authRepo.next.id = QStringLiteral("user_1");
        authRepo.next.name = name;
        authRepo.next.email = QStringLiteral("ana@planta.com");
        authRepo.next.company = company;
        // ASSERT here only leaves this helper. A caller must not rely on it to stop the test.
        ASSERT_TRUE(run(auth.login(QStringLiteral("ana@planta.com"), QStringLiteral("segredo"))));
    }

    QStringList shownMachineIds() const
    {
        QStringList ids;
        // The rows in the order the dashboard shows them.
        for (const auto &row : dash.machineRows()->rows())
            ids << row.id;
        return ids;
    }
};

static QVariant roleValue(const QAbstractItemModel &model, int row, const char *name)
{
    // Looks up a role by its name through `roleNames`. An unknown name gives role -1, which yields
    // an invalid QVariant instead of another role's data.
    return model.data(model.index(row, 0), model.roleNames().key(name, -1));
}

TEST(DashboardGreeting, FirstNameOrPlainHello)
{
    // The greeting uses the text before the first space. A name that starts with a space therefore
    // has an empty first word and gets the plain greeting, as does a missing name or a missing
    // user.
    const struct
    {
        QString name;
        bool hasUser;
        QString expected;
    } cases[] = {
        {QStringLiteral("Ana Paula Souza"), true, QStringLiteral("Olá, Ana")},
        {QStringLiteral("Ana"), true, QStringLiteral("Olá, Ana")},
        {QStringLiteral(" Ana Souza"), true, QStringLiteral("Olá!")},
        {QString(), true, QStringLiteral("Olá!")},
        {QString(), false, QStringLiteral("Olá!")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DashboardModel::greetingFor(c.name, c.hasUser), c.expected) << c.name.toStdString();
}

TEST_F(DashboardModelTest, GreetingAndSubtitleFollowTheSession)
{
    start({}, {});
    EXPECT_EQ(dash.greeting(), QStringLiteral("Olá!"));
    EXPECT_EQ(dash.subtitle(), QStringLiteral("Painel de monitoramento industrial"));

    signIn(QStringLiteral("Marta Lima"), QStringLiteral("Metalúrgica Sul"));
    EXPECT_EQ(dash.greeting(), QStringLiteral("Olá, Marta"));
    EXPECT_EQ(dash.subtitle(), QStringLiteral("Metalúrgica Sul"));

    // An empty company brings back the default subtitle, while the greeting keeps the first name.
    signIn(QStringLiteral("Marta"), QString());
    EXPECT_EQ(dash.greeting(), QStringLiteral("Olá, Marta"));
    EXPECT_EQ(dash.subtitle(), QStringLiteral("Painel de monitoramento industrial"));
}

TEST_F(DashboardModelTest, LoadingUntilAllThreeListsHaveLoaded)
{
    QSignalSpy announced(&dash, &DashboardModel::changed);
    // Loading holds while any of the three lists is still missing, even after two of them have
    // loaded.
    EXPECT_TRUE(dash.loading());
    run(machines.load());
    run(sensors.load());
    EXPECT_TRUE(dash.loading());
    run(alerts.load());
    EXPECT_FALSE(dash.loading());
    EXPECT_GE(announced.count(), 1);
}

TEST_F(DashboardModelTest, EmptyPlantShowsFullHealthAndZeroCounts)
{
    start({}, {});
    // With no machines the average health is 100, not a division by zero.
    EXPECT_DOUBLE_EQ(dash.averageHealth(), 100.0);
    EXPECT_EQ(dash.machinesValue(), QStringLiteral("0/0"));
    EXPECT_EQ(dash.sensorsValue(), QStringLiteral("0/0"));
    EXPECT_EQ(dash.alertsValue(), QStringLiteral("0"));
    EXPECT_FALSE(dash.hasMachines());
    EXPECT_FALSE(dash.hasAlerts());
    EXPECT_FALSE(dash.showAllMachines());
    EXPECT_FALSE(dash.showAllAlerts());
    EXPECT_EQ(dash.machineRows()->rowCount(), 0);
    EXPECT_EQ(dash.alertRows()->rowCount(), 0);
}

TEST_F(DashboardModelTest, FiguresOfAPlant)
{
    // m1: critical + warning (58); m2: one sensor not connected (95); m3 in maintenance without sensors (100).
    start({machine("m1"), machine("m2", "Bomba", MachineStatus::stopped),
           machine("m3", "Motor", MachineStatus::maintenance)},
          {reading("s1", "m1", ReadingStatus::critical), reading("s2", "m1", ReadingStatus::warning),
           sensor("s3", "m2", SensorStatus::disconnected, {50.0})});
    EXPECT_DOUBLE_EQ(dash.averageHealth(), (58 + 95 + 100) / 3.0);
    // Machines in operation over all machines, and connected sensors over all sensors: s3 is
    // disconnected, so 2/3.
    EXPECT_EQ(dash.machinesValue(), QStringLiteral("1/3"));
    EXPECT_EQ(dash.sensorsValue(), QStringLiteral("2/3"));
    EXPECT_EQ(dash.runningText(), QStringLiteral("1 operando"));
    EXPECT_EQ(dash.maintenanceText(), QStringLiteral("1 manutenção"));

    const auto rows = dash.machineRows()->rows();
    ASSERT_EQ(rows.size(), 3);
    // Reads each value through the model's roles, as the view does, and not from the row structs.
    const auto shown = [this](int row, const char *role) { return roleValue(*dash.machineRows(), row, role); };
    // m1 has the lowest score, so it is the first row.
    EXPECT_EQ(shown(0, "score").toInt(), 58);
    EXPECT_EQ(shown(0, "healthStatus").toString(), QStringLiteral("critical"));
    EXPECT_EQ(shown(0, "connectedCount").toInt(), 2);
    EXPECT_EQ(shown(0, "statusLabel").toString(), QStringLiteral("Em operação"));
    EXPECT_EQ(shown(1, "id").toString(), QStringLiteral("m2"));
    EXPECT_EQ(shown(1, "sensorCount").toInt(), 1);
    EXPECT_EQ(shown(1, "connectedCount").toInt(), 0);
}

TEST_F(DashboardModelTest, ShowsTheFourLowestAndOffersAllOnlyAboveFour)
{
    QList<Machine> four{machine("m1"), machine("m2"), machine("m3"), machine("m4")};
    QList<Sensor> sensorsOfFour{reading("s2", "m2", ReadingStatus::warning), reading("s3", "m3", ReadingStatus::critical)};
    start(four, sensorsOfFour);
    EXPECT_FALSE(dash.showAllMachines());
    // Lowest first; m1 and m4 tie at 100 and keep their list order.
    EXPECT_EQ(shownMachineIds(), (QStringList{"m3", "m2", "m1", "m4"}));

    // A fifth machine in better health than none of the others pushes the healthiest one out.
    QList<Machine> five = four;
    // m0 goes first in the list. A sensor in error gives it 95, which places it before m1 and m4
    // at 100.
    five.insert(0, machine("m0"));
    QList<Sensor> sensorsOfFive = sensorsOfFour;
    sensorsOfFive << sensor("s0", "m0", SensorStatus::error);   // 95
    start(five, sensorsOfFive);
    EXPECT_TRUE(dash.showAllMachines());
    // Only four rows are shown. m4, the later of the two healthiest machines, drops out, and
    // having more than four machines offers the full list.
    EXPECT_EQ(shownMachineIds(), (QStringList{"m3", "m2", "m0", "m1"}));
}

TEST_F(DashboardModelTest, AlertLineAndActiveCardFollowTheOpenAlerts)
{
    start({machine("m1")}, {},
          {alert("a1", "m1", "s1", AlertSeverity::critical, 1'700'000'000, true)});
    // Only a resolved alert: nothing open, yet the section still offers the alert list.
    EXPECT_EQ(dash.alertsValue(), QStringLiteral("0"));
    // The color of the alerts card when nothing is open. It must differ from the one below, where
    // criticals are open.
    EXPECT_EQ(dash.alertsColor(), QColor::fromRgba(0xFF22B873));
    EXPECT_EQ(dash.alertLine(), QStringLiteral("Nenhum alerta em aberto no momento"));
    EXPECT_TRUE(dash.showAllAlerts());

    start({machine("m1")}, {},
          {alert("a1", "m1", "s1", AlertSeverity::warning, 1'700'000'000),
           alert("a2", "m1", "s2", AlertSeverity::warning, 1'700'000'010)});
    EXPECT_EQ(dash.alertLine(), QStringLiteral("2 alerta(s) em aberto"));

    start({machine("m1")}, {},
          {alert("a1", "m1", "s1", AlertSeverity::warning, 1'700'000'000),
           alert("a2", "m1", "s2", AlertSeverity::critical, 1'700'000'010),
           alert("a3", "m1", "s3", AlertSeverity::critical, 1'700'000'020, true)});
    // Only open alerts count. The resolved critical a3 is left out of both the figure and the
    // critical line.
    EXPECT_EQ(dash.alertsValue(), QStringLiteral("2"));
    EXPECT_EQ(dash.alertsColor(), QColor::fromRgba(0xFFEB5757));
    EXPECT_EQ(dash.alertLine(), QStringLiteral("1 alerta(s) crítico(s) exigem atenção"));
    EXPECT_EQ(dash.summary().activeAlerts, 2);
    EXPECT_EQ(dash.summary().criticalAlerts, 1);
}

TEST_F(DashboardModelTest, NewestFourAlertsWithTheirMachineOrRemovedMachine)
{
    start({machine("m1", "Compressor de Ar 01")}, {},
          {alert("a1", "m1", "s1", AlertSeverity::info, 1'700'000'000),
           alert("a2", "gone", "s2", AlertSeverity::warning, 1'700'000'050, true),
           alert("a3", "m1", "s1", AlertSeverity::critical, 1'700'000'040),
           alert("a4", "m1", "s1", AlertSeverity::warning, 1'700'000'030),
           alert("a5", "m1", "s1", AlertSeverity::warning, 1'700'000'020)});
    // The four newest by creation time, resolved or not: a2 (…050), a3 (…040), a4 (…030), a5
    // (…020). The oldest, a1, is dropped.
    const auto rows = dash.alertRows()->rows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].id, QStringLiteral("a2"));   // resolved ones are included
    // An alert whose machine is not loaded shows a fixed name instead of an empty one.
    EXPECT_EQ(rows[0].machineName, QStringLiteral("Máquina removida"));
    EXPECT_TRUE(roleValue(*dash.alertRows(), 0, "resolved").toBool());
    EXPECT_EQ(rows[1].id, QStringLiteral("a3"));
    EXPECT_EQ(rows[1].machineName, QStringLiteral("Compressor de Ar 01"));
    EXPECT_EQ(rows[3].id, QStringLiteral("a5"));
    // Long ago: the age falls back to the date.
    EXPECT_EQ(rows[1].age, Formatters::date(DateTime::fromMicros(1'700'000'040'000'000)));
}

TEST_F(DashboardModelTest, ATickUpdatesRowsInPlaceWithoutReset)
{
    start({machine("m1"), machine("m2"), machine("m3"), machine("m4"), machine("m5")},
          {reading("s1", "m1", ReadingStatus::warning), reading("s5", "m5", ReadingStatus::normal)},
          {alert("a1", "m1", "s1", AlertSeverity::warning, 1'700'000'000)});
    // The tester aborts the test on any breach of the item-model rules while rows change. The
    // spies count each kind of change signal separately.
    QAbstractItemModelTester tester(dash.machineRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(dash.machineRows(), &QAbstractItemModel::modelReset);
    QSignalSpy moves(dash.machineRows(), &QAbstractItemModel::rowsMoved);
    QSignalSpy inserts(dash.machineRows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removes(dash.machineRows(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changes(dash.machineRows(), &QAbstractItemModel::dataChanged);
    // m1, with a warning, leads; m5 is healthy and last in list order, so it is not shown.
    EXPECT_EQ(shownMachineIds(), (QStringList{"m1", "m2", "m3", "m4"}));

    // m5 goes critical: it enters at the top, m4 (healthy, last among equals) leaves.
    run(sensors.updateSensor(reading("s5", "m5", ReadingStatus::critical)));
    EXPECT_EQ(shownMachineIds(), (QStringList{"m5", "m1", "m2", "m3"}));
    EXPECT_EQ(resets.count(), 0);
    // A row is swapped by one removal and one insertion, never by a reset or a move.
    EXPECT_EQ(removes.count(), 1);
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(moves.count(), 0);

    // m1 recovers: among the healthy machines it keeps its place by list order; only its health changes.
    run(sensors.updateSensor(reading("s1", "m1", ReadingStatus::normal)));
    EXPECT_EQ(shownMachineIds(), (QStringList{"m5", "m1", "m2", "m3"}));
    EXPECT_EQ(changes.count(), 1);
    // `takeFirst` empties the spy, so later counts start from zero.
    const QList<QVariant> changed = changes.takeFirst();
    // Argument 0 is the top-left index and argument 2 the list of changed roles. Only m1's row,
    // row 1, changed.
    EXPECT_EQ(changed.at(0).toModelIndex().row(), 1);
    QStringList changedNames;
    for (int role : changed.at(2).value<QList<int>>())
        changedNames << QString::fromUtf8(dash.machineRows()->roleNames().value(role));
    // Sorted so the comparison does not depend on the order the model lists the roles.
    changedNames.sort();
    EXPECT_EQ(changedNames, (QStringList{"healthColor", "healthStatus", "score"}));
    EXPECT_EQ(resets.count(), 0);

    // A tick that leaves every health as it was (pure drift, no state change) touches no row.
    const auto activity = [&] { return changes.count() + moves.count() + inserts.count() + removes.count(); };
    const auto before = activity();
    QSignalSpy ticked(&sensors, &SensorProvider::changed);
    sensors._tick();
    // The tick did announce a change; it only reached no row.
    EXPECT_EQ(ticked.count(), 1);
    EXPECT_EQ(activity(), before);
    EXPECT_EQ(shownMachineIds(), (QStringList{"m5", "m1", "m2", "m3"}));
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(DashboardModelTest, RefreshReloadsTheThreeListsAndRestartsTheTick)
{
    start({machine("m1")}, {reading("s1", "m1", ReadingStatus::normal)});
    // Written behind the state objects' backs: only a reload can show them.
    run(machineRepo.saveAll({machine("m1"), machine("m2", "Bomba")}));
    run(alertRepo.saveAll({alert("a1", "m2", "s1", AlertSeverity::critical, 1'700'000'000)}));
    // The running tick has an hour to go; a restarted one fires at the new pace.
    sensors.setTickInterval(std::chrono::milliseconds(20));

    QSignalSpy announced(&dash, &DashboardModel::changed);
    // The flag is already set when `refresh` returns its task, before the task is awaited.
    auto refreshing = dash.refresh();
    EXPECT_TRUE(dash.refreshing());
    run(std::move(refreshing));
    EXPECT_FALSE(dash.refreshing());
    EXPECT_EQ(dash.machinesValue(), QStringLiteral("2/2"));
    EXPECT_EQ(dash.alertLine(), QStringLiteral("1 alerta(s) crítico(s) exigem atenção"));
    ASSERT_EQ(dash.alertRows()->rowCount(), 1);
    EXPECT_EQ(dash.alertRows()->rows().first().machineName, QStringLiteral("Bomba"));
    // At least two announcements across the refresh.
    EXPECT_GE(announced.count(), 2);
    QSignalSpy ticked(&sensors, &SensorProvider::changed);
    // A tick at the new 20 ms pace arriving shows that the refresh restarted the timer. The old
    // timer still had an hour to go.
    EXPECT_TRUE(ticked.wait(5000));
}

} // namespace
