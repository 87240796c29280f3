/*
 * Tests the startup sequence, which restores a session, loads plant data only when signed in,
 * signs out when that load fails, then sleeps on its clock until a minimum time has passed and
 * reports where to go and what notice to show. Scripted steps write what they did into a Log and
 * move a FakeClock by what they take, so each case checks loads, sign-outs and sleep time exactly.
 * The steps hold the Log and clock by reference, so both must outlive the sequence.
 */
#include "features/splash/startup_sequence.h"

#include "auth_test_support.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A clock the test moves: steps advance it by what they "take", sleeping advances it too.
class FakeClock : public StartupClock
{
public:
    void start() override { now = 0; }
    qint64 elapsedMs() const override { return now; }
    // Returns at once but counts the wait, so a test reads how long the sequence slept to fill its
    // minimum.
    QCoro::Task<> sleepFor(qint64 ms) override
    {
        slept += ms;
        now += ms;
        co_return;
    }
    qint64 now = 0;
    qint64 slept = 0;
};

// Per case: whether a session is restored, which step throws, and how many milliseconds restore
// and load take.
struct Script
{
    bool hasSession = false;
    bool restoreThrows = false;
    bool loadThrows = false;
    qint64 restoreMs = 0;
    qint64 loadMs = 0;
};

struct Log
{
    bool signedIn = false;
    int loads = 0;
    int signOuts = 0;
};

// The Script is copied into the steps; the Log and clock are referenced, so the steps see later
// changes to them.
StartupSteps scripted(const Script &s, Log &log, FakeClock &clock)
{
    StartupSteps steps;
    steps.restoreSession = [s, &log, &clock]() -> QCoro::Task<> {
        // The clock moves before any throw, so time spent by a failing restore still counts
        // towards the minimum.
        clock.now += s.restoreMs;
        if (s.restoreThrows)
            throw std::runtime_error("kv_users is not a JSON list");
        log.signedIn = s.hasSession;
        co_return;
    };
    // Reads the Log, so a signOut step that ran earlier makes this report false.
    steps.signedIn = [&log] { return log.signedIn; };
    steps.loadAppData = [s, &log, &clock]() -> QCoro::Task<> {
        ++log.loads;
        clock.now += s.loadMs;
        if (s.loadThrows)
            throw std::runtime_error("kv_machines is not valid JSON");
        co_return;
    };
    steps.signOut = [&log]() -> QCoro::Task<> {
        ++log.signOuts;
        log.signedIn = false;
        co_return;
    };
    return steps;
}

} // namespace

TEST(StartupSequence, PathsAndMinimumTime)
{
    // Each case's steps plus its sleep add up to 900 ms: 120+780, 100+200+600, 50+50+800, 30+870;
    // the slow load's 1500 ms is already past that, so it sleeps 0.
    const struct Case {
        const char *name;
        Script script;
        StartupDestination destination;
        bool notice;
        int loads;
        int signOuts;
        qint64 slept;
    } cases[] = {
        {"no session", {false, false, false, 120, 0}, StartupDestination::signIn, false, 0, 0, 780},
        {"session, fast load", {true, false, false, 100, 200}, StartupDestination::shell, false, 1, 0, 600},
        {"session, slow load", {true, false, false, 100, 1400}, StartupDestination::shell, false, 1, 0, 0},
        {"plant data unreadable", {true, false, true, 50, 50}, StartupDestination::signIn, false, 1, 1, 800},
        {"account list unreadable", {true, true, false, 30, 0}, StartupDestination::signIn, true, 0, 0, 870},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        auto clock = std::make_shared<FakeClock>();
        StartupSequence sequence(scripted(c.script, log, *clock), clock);

        const auto outcome = QCoro::waitFor(sequence.run());

        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->destination, c.destination);
        EXPECT_EQ(outcome->notice, c.notice ? StartupSequence::unreadableSessionMessage() : QString());
        EXPECT_EQ(log.loads, c.loads);
        EXPECT_EQ(log.signOuts, c.signOuts);
        EXPECT_EQ(clock->slept, c.slept);
        EXPECT_TRUE(sequence.ended());
        EXPECT_EQ(sequence.toShell(), c.destination == StartupDestination::shell);
    }
}

TEST(StartupSequence, CancelledWhileLoadingStopsBeforeNavigating)
{
    Log log;
    auto clock = std::make_shared<FakeClock>();
    StartupSequence sequence(scripted({true, false, false, 0, 0}, log, *clock), clock);
    // The cancelling load needs the sequence to exist before it can capture it, so the steps are
    // built afterwards and swapped in with setSteps.
    auto steps = scripted({true, false, false, 0, 0}, log, *clock);
    steps.loadAppData = [&sequence, &log]() -> QCoro::Task<> {
        ++log.loads;
        sequence.cancel();   // the splash screen is closed while the plant loads
        co_return;
    };
    sequence.setSteps(steps);

    const auto outcome = QCoro::waitFor(sequence.run());

    // A cancel during the load leaves no outcome and skips the minimum-time sleep.
    EXPECT_FALSE(outcome.has_value());
    EXPECT_FALSE(sequence.ended());
    EXPECT_EQ(clock->slept, 0);
}

TEST(StartupSequence, NoSessionReachesSignInAfterTheRealMinimum)
{
    Log log;
    // The scripted steps take no time, so the whole minimum is waited on the real clock.
    auto fake = std::make_shared<FakeClock>();   // only feeds the scripted steps
    StartupSequence sequence(scripted({}, log, *fake), std::make_shared<SteadyStartupClock>());
    QElapsedTimer timer;
    timer.start();

    const auto outcome = QCoro::waitFor(sequence.run());

    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->destination, StartupDestination::signIn);
    EXPECT_GE(timer.elapsed(), StartupSequence::minimumMs);
}

TEST(StartupSequence, DestroyedDuringTheWaitEndsQuietly)
{
    Log log;
    auto fake = std::make_shared<FakeClock>();
    // Created with new because the timer deletes it 50 ms into its real-clock wait, while waitFor
    // is still running the event loop.
    auto *sequence = new StartupSequence(scripted({}, log, *fake), std::make_shared<SteadyStartupClock>());
    QTimer::singleShot(50, sequence, [sequence] { delete sequence; });

    const auto outcome = QCoro::waitFor(sequence->run());

    EXPECT_FALSE(outcome.has_value());
}

namespace {

// A restored session whose stored key cannot be removed.
class StuckSessionRepository : public ScriptedAuthRepository
{
public:
    // Always restores a user, so the sequence goes on to load data.
    QCoro::Task<std::optional<AppUser>> restoreSession() override
    {
        AppUser u;
        u.id = QStringLiteral("user_1");
        u.name = QStringLiteral("Ana");
        u.email = knownEmail;
        co_return u;
    }
    QCoro::Task<> logout() override
    {
        // The co_return makes this a coroutine, so the error comes out when the task is awaited,
        // not when logout is called.
        throw std::runtime_error("disk I/O error");
        co_return;
    }
};

} // namespace

TEST(StartupSequence, FailedSignOutAfterAFailedLoadEndsTheSessionInMemoryAndSaysSo)
{
    StuckSessionRepository repository;
    AuthProvider auth(repository);
    const auto failingLoad = []() -> QCoro::Task<> {
        throw std::runtime_error("kv_machines is not valid JSON");
        co_return;
    };
    auto clock = std::make_shared<FakeClock>();
    // The sequence's steps come from the provider itself, so the failed logout reaches
    // AuthProvider as in the program.
    StartupSequence sequence(StartupSteps::forSession(&auth, failingLoad), clock);

    const auto outcome = QCoro::waitFor(sequence.run());

    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->destination, StartupDestination::signIn);
    EXPECT_EQ(outcome->notice, StartupSequence::unsavedSignOutMessage());
    // What the screen shows and what the session says agree.
    EXPECT_FALSE(auth.authenticated());
    EXPECT_EQ(auth.status(), AuthStatus::unauthenticated);
    EXPECT_FALSE(auth.user().has_value());
}
