// The clock every relative age follows, and the dashboard's alert lines following it.
#include "live_state_fixture.h"

#include "auth_test_support.h"

#include "core/utils/formatters.h"
#include "features/dashboard/dashboard_model.h"
#include "providers/age_clock.h"

#include <QSignalSpy>
#include <memory>

namespace {

// A time the test moves by hand.
struct HandClock
{
    std::shared_ptr<DateTime> at = std::make_shared<DateTime>(DateTime::fromMicros(1'700'000'000'000'000));
    AgeClock::Source source() const
    {
        return [at = at] { return *at; };
    }
    void advance(int seconds) { *at = at->addSecs(seconds); }
};

TEST(AgeClockTest, RunsFromTheStartAndAnnouncesOnlyWhenTheTimeMoves)
{
    AgeClock clock;
    EXPECT_TRUE(clock.running());
    EXPECT_EQ(clock.property("now").toDateTime().isValid(), true);

    HandClock hand;
    QSignalSpy ticked(&clock, &AgeClock::ticked);
    clock.setSource(hand.source());
    EXPECT_EQ(ticked.count(), 1);
    EXPECT_EQ(clock.now(), *hand.at);

    clock.update();   // the same time: nothing to redraw
    EXPECT_EQ(ticked.count(), 1);

    hand.advance(1);
    clock.update();
    EXPECT_EQ(ticked.count(), 2);
    EXPECT_EQ(clock.property("now").toDateTime(), hand.at->toLocal());

    clock.stop();
    EXPECT_FALSE(clock.running());
}

TEST(AgeClockTest, ItsTimerReadsTheSource)
{
    AgeClock clock;
    HandClock hand;
    clock.setSource(hand.source());
    QSignalSpy ticked(&clock, &AgeClock::ticked);
    hand.advance(5);
    // Whatever the timer's phase, within two periods it has fired at least once.
    ASSERT_TRUE(ticked.wait(int(2 * AgeClock::interval.count())));
    EXPECT_EQ(clock.now(), *hand.at);
}

class AgeClockDashboardTest : public LiveStateTest
{
protected:
    ScriptedAuthRepository authRepo;   // no session: nobody signed in
    AuthProvider auth{authRepo};
};

// With no sensor ticking at all, the dashboard's alert ages still move with the clock.
TEST_F(AgeClockDashboardTest, DashboardAgesFollowTheClockWithoutATick)
{
    HandClock hand;
    AgeClock clock;
    clock.setSource(hand.source());
    const std::int64_t raised = hand.at->microsSinceEpoch() / 1'000'000 - 27;
    start({machine("m1")}, {}, {alert("a1", "m1", "s1", AlertSeverity::warning, raised)});

    DashboardModel dash{&auth, &machines, &sensors, &alerts};
    dash.setClock(&clock);
    ASSERT_EQ(dash.alertRows()->rows().size(), 1);
    EXPECT_EQ(dash.alertRows()->rows().first().age, QStringLiteral("há 27 s"));

    const struct
    {
        int seconds;
        const char *age;
    } steps[] = {{1, "há 28 s"}, {32, "há 1 min"}, {3600, "há 1 h"}};
    for (const auto &step : steps) {
        hand.advance(step.seconds);
        clock.update();
        EXPECT_EQ(dash.alertRows()->rows().first().age, QString::fromUtf8(step.age));
    }
}

} // namespace
