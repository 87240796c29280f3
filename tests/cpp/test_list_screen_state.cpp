// What the body of each list tab shows (loading, the list, nothing found, empty), from one decision.
#include "live_state_fixture.h"

#include "features/sensors/sensors_screen_model.h"
#include "providers/alert_list_model.h"
#include "providers/list_screen_state.h"
#include "providers/machine_list_model.h"

#include <functional>
#include <memory>

namespace {

using S = ListScreen::State;

// The table covers every branch of decide: loading wins whatever the counts are. Otherwise rows
// shown give list, no rows shown with records give nothingFound, and no records give empty.
TEST(ListScreenState, DecidedFromLoadingShownRowsAndRecords)
{
    const struct { const char *what; bool loading; qsizetype shown, total; S expected; } cases[] = {
        {"not loaded yet, whatever it holds", true, 3, 5, S::loading},
        {"not loaded yet, empty", true, 0, 0, S::loading},
        {"rows shown", false, 2, 5, S::list},
        {"every record shown", false, 5, 5, S::list},
        {"records, all hidden", false, 0, 5, S::nothingFound},
        {"no records", false, 0, 0, S::empty},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ListScreen::decide(c.loading, c.shown, c.total), c.expected) << c.what;
}

// One tab: its model over the test's state objects, a filter that hides everything, and the way
// back to no filter.
struct Tab
{
    // Also used as the suffix of the instantiated test name.
    const char *name;
    // Builds the tab's model over the fixture's machines, sensors and alerts.
    std::function<std::unique_ptr<QObject>(LiveStateTest &)> make;
    // When hide is true, sets a filter no row in this test passes; when false, clears it.
    std::function<void(QObject *, bool hide)> filter;
};

const Tab tabs[] = {
    {"machines",
     [](LiveStateTest &t) -> std::unique_ptr<QObject> {
         auto m = std::make_unique<MachineSearchModel>();
         m->setMachines(&t.machines);
         m->setSensors(&t.sensors);
         return m;
     },
     [](QObject *m, bool hide) { static_cast<MachineSearchModel *>(m)->setSearchText(hide ? "zzz" : ""); }},
    {"sensors",
     [](LiveStateTest &t) -> std::unique_ptr<QObject> {
         auto m = std::make_unique<SensorsScreenModel>();
         m->setSensors(&t.sensors);
         m->setMachines(&t.machines);
         return m;
     },
     [](QObject *m, bool hide) {
         static_cast<SensorsScreenModel *>(m)->setStatusFilter(
             hide ? QVariant::fromValue(SensorStatus::error) : QVariant());
     }},
    {"alerts",
     [](LiveStateTest &t) -> std::unique_ptr<QObject> {
         auto m = std::make_unique<AlertListModel>();
         // Only active alerts are listed, so the alert raised below is the one row.
         m->setStatusFilter(AlertListModel::StatusFilter::active);
         m->setProvider(&t.alerts);
         m->setMachines(&t.machines);
         return m;
     },
     [](QObject *m, bool hide) {
         // The only alert raised below is critical, so an info filter hides it; an empty QVariant
         // removes the filter.
         static_cast<AlertListModel *>(m)->setSeverityFilter(
             hide ? QVariant::fromValue(AlertSeverity::info) : QVariant());
     }},
};

class ListTabsTest : public LiveStateTest, public ::testing::WithParamInterface<const Tab *>
{
public:
    // Reads the state through the QObject property system, so one helper serves all three model
    // types.
    static S stateOf(QObject *model) { return model->property("listState").value<S>(); }
};

TEST_P(ListTabsTest, GoesThroughLoadingEmptyListAndNothingFound)
{
    const Tab &tab = *GetParam();
    {
        const std::unique_ptr<QObject> model = tab.make(*this);
        // Before start the providers hold nothing loaded, so every tab reports loading.
        EXPECT_EQ(stateOf(model.get()), S::loading);

        // Loaded with no records at all, which gives empty rather than nothingFound.
        start({}, {}, {});
        EXPECT_EQ(stateOf(model.get()), S::empty);

        run(machines.add(machine("m1", "Prensa")));
        run(sensors.addSensor(sensor("s1", "m1")));
        // The alert raised from s1's critical reading gives the alerts tab a row, just as m1 and
        // s1 give the other two tabs theirs.
        alerts.raiseFromSensor(sensor("s1", "m1", SensorStatus::connected, {130.0}), ReadingStatus::critical);
        EXPECT_EQ(stateOf(model.get()), S::list);

        tab.filter(model.get(), true);
        EXPECT_EQ(stateOf(model.get()), S::nothingFound);
        tab.filter(model.get(), false);
        EXPECT_EQ(stateOf(model.get()), S::list);

        // Everything removed, the machine's sensors and alerts with it: empty again, filter or not.
        tab.filter(model.get(), true);
        run(sensors.removeByMachine("m1"));
        run(alerts.removeByMachine("m1"));
        run(machines.remove("m1"));
        // The filter is still on, but with no records left decide returns empty, not nothingFound.
        EXPECT_EQ(stateOf(model.get()), S::empty);
        settle();
    }
}

// Each instance is named after its tab, so a failure shows whether it came from machines, sensors
// or alerts.
INSTANTIATE_TEST_SUITE_P(Tabs, ListTabsTest, ::testing::Values(&tabs[0], &tabs[1], &tabs[2]),
                         [](const ::testing::TestParamInfo<const Tab *> &info) { return std::string(info.param->name); });

} // namespace
