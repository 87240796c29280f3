// One running copy per data folder: a later copy hands over to the running one, or ends without
// touching anything when nobody answers; a lock left by a killed copy is recovered.
#include "app/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

namespace {

const QString probe = QStringLiteral(KORVANTA_TEST_TOOLS_DIR "/single_instance_probe");

// Waits for the line while the event loop runs, so a server in this process can answer meanwhile.
bool waitForLine(QProcess &process, const QByteArray &line)
{
    QByteArray seen;
    for (int i = 0; i < 100; ++i) {
        seen += process.readAllStandardOutput();
        if (seen.split('\n').contains(line))
            return true;
        QSignalSpy ready(&process, &QProcess::readyReadStandardOutput);
        if (!ready.wait(100) && process.state() == QProcess::NotRunning)
            return (seen + process.readAllStandardOutput()).split('\n').contains(line);
    }
    return false;
}

int runToEnd(QProcess &process)
{
    if (process.state() != QProcess::NotRunning) {
        QSignalSpy finished(&process, &QProcess::finished);
        finished.wait(15000);
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(SingleInstance, ALaterCopyHandsOverAndAKilledCopysLockIsRecovered)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("korvanta"));

    QProcess first;
    first.start(probe, {folder, QStringLiteral("hold")});
    ASSERT_TRUE(waitForLine(first, "primary"));

    SingleInstance second(folder);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::handedOver);
    EXPECT_TRUE(waitForLine(first, "raised"));

    // Killed without a chance to clean up: its lock file and socket stay behind.
    first.kill();
    runToEnd(first);
    ASSERT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("korvanta.lock"))));
    SingleInstance third(folder);
    ASSERT_EQ(third.claim(), SingleInstance::Claim::primary);

    QSignalSpy raised(&third, &SingleInstance::raiseRequested);
    QProcess fourth;
    fourth.start(probe, {folder, QStringLiteral("claim")});
    EXPECT_EQ(runToEnd(fourth), 10);
    EXPECT_TRUE(raised.count() == 1 || raised.wait(5000));
}

TEST(SingleInstance, AFolderReachedThroughASymlinkHandsOverToTheCopyRunningOnTheRealPath)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real/korvanta"));
    ASSERT_TRUE(QDir().mkpath(real));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real")), link));
    const QString throughLink = link + QStringLiteral("/korvanta");

    // Either way round: the running copy on one path, the later one on the other.
    for (const auto &[running, later] : {std::pair{real, throughLink}, std::pair{throughLink, real}}) {
        QProcess first;
        first.start(probe, {running, QStringLiteral("hold")});
        ASSERT_TRUE(waitForLine(first, "primary"));
        SingleInstance second(later);
        EXPECT_EQ(second.claim(), SingleInstance::Claim::handedOver) << later.toStdString();
        EXPECT_TRUE(waitForLine(first, "raised"));
        first.kill();
        runToEnd(first);
    }
}

TEST(SingleInstance, NobodyAnsweringEndsInPortugueseWithoutTouchingTheFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    QLockFile held(QDir(folder).filePath(QStringLiteral("korvanta.lock")));   // a holder that never listens
    ASSERT_TRUE(held.tryLock(0));
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    QProcess copy;
    copy.start(probe, {folder, QStringLiteral("claim")});
    EXPECT_EQ(runToEnd(copy), 11);
    const QString err = QString::fromLocal8Bit(copy.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("não respondeu"))) << err.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
}

} // namespace
