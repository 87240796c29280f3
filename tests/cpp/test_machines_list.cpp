// The machines tab: search, status filter, name order, health per machine, and which view shows.
#include "live_state_fixture.h"

#include "providers/machine_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// QHash::key returns the given -1 when no role has that name, so a misspelt role reads empty data
// instead of some other column.
int roleOf(const QAbstractItemModel &model, const QByteArray &name)
{
    return model.roleNames().key(name, -1);
}

// Reads one role down every row, giving the visible order as strings.
QStringList column(const QAbstractItemModel &model, const QByteArray &name)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row, 0), roleOf(model, name)).toString();
    return out;
}

class MachinesListTest : public LiveStateTest
{
public:
    // Builds a machine with the given code and sector on top of the fixture's helper, which sets
    // the id, name and status.
    static Machine named(const QString &id, const QString &name, const QString &code, const QString &sector,
                         MachineStatus status)
    {
        Machine m = machine(id, name, status);
        m.code = code;
        m.sector = sector;
        return m;
    }

    void startPlant()
    {
        // The names mix a lower-case start, an accented capital and plain capitals to exercise the
        // ordering; the codes and sectors are what the search also matches.
        start({named("m1", "bomba d'água", "BMB-02", "Linha 2", MachineStatus::stopped),
               named("m2", "Éxtrusora", "EXT-03", "Linha 1", MachineStatus::maintenance),
               named("m3", "Compressor de Ar", "CMP-01", "Utilidades", MachineStatus::running),
               named("m4", "Motor Esteira", "MTR-04", "Expedição", MachineStatus::running)},
              // m3: one connected sensor far above its range (critical); m1: one not connected.
              {sensor("s1", "m3", SensorStatus::connected, {500.0}), sensor("s2", "m1", SensorStatus::disconnected)});
    }
};

TEST_F(MachinesListTest, SearchFilterAndOrderDecideTheRowsAndTheView)
{
    struct Case
    {
        const char *what;
        QString searchText;
        QVariant status;
        bool noMachines;
        QStringList names;
        ListScreen::State listState;
        QString query;
    };
    using S = ListScreen::State;
    const QVariant every;
    const auto status = [](MachineStatus s) { return QVariant::fromValue(s); };
    // The order is by character code: the capitals C and M come before lower-case b, and É,
    // outside ASCII, comes last.
    const QStringList all{"Compressor de Ar", "Motor Esteira", "bomba d'água", "Éxtrusora"};
    // Unknown statuses, whether an out-of-range number or a status name given as text, filter
    // nothing, and an empty provider yields the empty state whatever the filters.
    const Case cases[] = {
        {"everything, by character code", "", every, false, all, S::list, ""},
        {"lower-case query finds an upper-case code", "cmp", every, false, {"Compressor de Ar"}, S::list, "cmp"},
        {"blanks around the query are ignored", "  CMP  ", every, false, {"Compressor de Ar"}, S::list, "cmp"},
        {"blanks only count as no query", "   ", every, false, all, S::list, ""},
        {"sector matches, kept in name order", "linha", every, false, {"bomba d'água", "Éxtrusora"}, S::list, "linha"},
        {"no accent folding", "extrusora", every, false, {}, S::nothingFound, "extrusora"},
        {"status alone", "", status(MachineStatus::maintenance), false, {"Éxtrusora"}, S::list, ""},
        {"stopped with a query matching running machines only", "mtr", status(MachineStatus::stopped), false, {},
         S::nothingFound, "mtr"},
        {"unknown status means every status", "", QVariant(7), false, all, S::list, ""},
        {"a status name is no status", "", QVariant(QStringLiteral("stopped")), false, all, S::list, ""},
        {"no machines at all, whatever the filters", "cmp", status(MachineStatus::stopped), true, {}, S::empty, "cmp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.noMachines)
            start({}, {});
        else
            startPlant();
        MachineSearchModel model;
        // The tester aborts the test on any breach of model consistency during the filtering that
        // follows.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Both providers are attached before filtering; the sensors feed the health roles.
        model.setMachines(&machines);
        model.setSensors(&sensors);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setSearchText(c.searchText);
        model.setStatusFilter(c.status);
        EXPECT_EQ(column(model, "name"), c.names);
        EXPECT_EQ(model.listState(), c.listState);
        EXPECT_EQ(model.query(), c.query);
        EXPECT_EQ(reset.count(), 0);   // filtering moves rows one by one
    }
}

TEST_F(MachinesListTest, HealthFollowsTheSensorsAndClearingTheSearchBringsRowsBack)
{
    startPlant();
    MachineSearchModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setMachines(&machines);
    model.setSensors(&sensors);
    // In name order the rows are m3, m4, m1 and m2. m3's connected sensor at 500 is critical and
    // scores 70, m1 with a disconnected sensor scores 95, and the others score 100.
    EXPECT_EQ(column(model, "score"), (QStringList{"70", "100", "95", "100"}));
    EXPECT_EQ(column(model, "healthStatus"), (QStringList{"critical", "normal", "normal", "normal"}));
    EXPECT_EQ(column(model, "connectedCount"), (QStringList{"1", "0", "0", "0"}));

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Disconnecting s1 lifts m3 from a critical 70 to 95, like m1, and the rows update in place
    // without any removal.
    run(sensors.setStatus(QStringLiteral("s1"), SensorStatus::disconnected));
    EXPECT_EQ(column(model, "score"), (QStringList{"95", "100", "95", "100"}));
    EXPECT_EQ(removed.count(), 0);

    model.setSearchText(QStringLiteral("motor"));
    EXPECT_EQ(column(model, "name"), (QStringList{"Motor Esteira"}));
    // Clearing the search brings all four rows back by insertion, still without a reset.
    model.clearSearch();
    EXPECT_EQ(model.searchText(), QString());
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(reset.count(), 0);

    // A new machine takes its place by name.
    run(machines.add(named("m5", "Caldeira", "CLD-05", "Utilidades", MachineStatus::running)));
    // Caldeira sorts before Compressor de Ar, so the new machine becomes the first row.
    EXPECT_EQ(column(model, "name").first(), QStringLiteral("Caldeira"));
}

TEST_F(MachinesListTest, LoadingUntilTheMachinesHaveLoaded)
{
    MachineSearchModel model;
    model.setMachines(&machines);
    model.setSensors(&sensors);
    // Until the provider has loaded, the state is loading rather than empty; one load with no
    // machines moves it to empty with a single notification.
    EXPECT_EQ(model.listState(), ListScreen::State::loading);
    QSignalSpy state(&model, &MachineSearchModel::listStateChanged);
    run(machines.load());
    EXPECT_EQ(model.listState(), ListScreen::State::empty);
    EXPECT_EQ(state.count(), 1);
}

} // namespace
