// SIGTERM and SIGINT end the real program the orderly way: exit status 0, and the store it was
// writing to on every tick is whole and holds its last readings.
#include "app/korvanta_app.h"
#include "data/repositories/sensor_repository.h"
#include "data/services/local_storage_service.h"
#include "providers/auth_provider.h"

#include "await_task.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

namespace {

// Readings stored across all sensors: grows by one per connected sensor on every stored tick.
qsizetype storedReadings(const QString &path)
{
    LocalStorageService store(path);
    LocalSensorRepository repo(store);
    qsizetype total = 0;
    for (const Sensor &s : awaitTask(repo.loadAll()))
        total += s.history.size();
    return total;
}

class ShutdownSignalTest : public ::testing::TestWithParam<int>
{
};

TEST_P(ShutdownSignalTest, EndsTheProgramWithItsWritesFinished)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("korvanta")));
    const QString path = home.filePath(QStringLiteral("korvanta/store.sqlite3"));

    // A signed-in operator with the demo plant: the program opens on the shell and ticks.
    {
        LocalStorageService store(path);
        KorvantaApp app(store);
        ASSERT_TRUE(awaitTask(app.auth()->register_(QStringLiteral("Iris"), QStringLiteral("iris@planta.com"),
                                                    QStringLiteral("segredo1"), {})));
        awaitTask(app.loadAppData());
        app.dispose();
    }
    const qsizetype seeded = storedReadings(path);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(KORVANTA_APP_PATH), {});
    ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();

    // Wait until a tick of the running program has reached the store.
    QDeadlineTimer deadline(60000);
    qsizetype seen = seeded;
    while (seen == seeded && !deadline.hasExpired() && program.state() == QProcess::Running) {
        program.waitForFinished(250);
        seen = storedReadings(path);
    }
    ASSERT_EQ(program.state(), QProcess::Running) << "the program ended by itself";
    ASSERT_GT(seen, seeded) << "no tick was stored";

    ASSERT_EQ(::kill(pid_t(program.processId()), GetParam()), 0);
    ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    // Whole and at least as new as what was seen while it ran.
    EXPECT_GE(storedReadings(path), seen);
}

INSTANTIATE_TEST_SUITE_P(Signals, ShutdownSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto &info) { return info.param == SIGTERM ? "SIGTERM" : "SIGINT"; });

} // namespace
