// Broker credentials in the desktop's secret store, on a private D-Bus session of the test's own:
// first with no secret service on it (the program says so and keeps nothing), then with a
// gnome-keyring daemon unlocked on that bus (kept and read back).
#include "await_task.h"

#include "data/services/acquisition/broker_secrets.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PrivateSession
{
public:
    ~PrivateSession()
    {
        for (QProcess *p : {&m_keyring, &m_bus}) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
            p->waitForFinished(2000);
        }
    }

    bool startBus()
    {
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                     QStringLiteral("--address=unix:path=") + m_dir.filePath(QStringLiteral("bus"))});
        if (!m_bus.waitForStarted(5000) || !QTest::qWaitFor([&] { return m_bus.canReadLine(); }, 5000))
            return false;
        m_address = QString::fromUtf8(m_bus.readLine().trimmed());
        return !m_address.isEmpty();
    }

    bool startKeyring()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        m_keyring.setProcessEnvironment(env);
        m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                        {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        if (!m_keyring.waitForStarted(5000))
            return false;
        m_keyring.write("senha-do-teste\n");
        m_keyring.closeWriteChannel();
        // Ready once the secret service owns its name on the bus.
        return QTest::qWaitFor([&] {
            QProcess ask;
            ask.setProcessEnvironment(env);
            ask.start(QStringLiteral("dbus-send"), {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                                    QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                    QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                                                    QStringLiteral("string:org.freedesktop.secrets")});
            ask.waitForFinished(3000);
            return ask.readAllStandardOutput().contains("true");
        }, 10000);
    }

    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_address;
};

bool installed(const char *program)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

// QtKeychain settles on its backend once per process, so each case runs in a child process of this
// very test program, on the private session it is given.
int runChild(const PrivateSession &session, const char *expect, QString *output)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.address());
    env.insert(QStringLiteral("KORVANTA_SECRETS_EXPECT"), QString::fromLatin1(expect));
    // The child runs this one test whatever shard of the suite the parent is.
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=BrokerSecretsTest.KeptOnlyWhereASecretServiceAnswers")});
    child.waitForFinished(60000);
    *output = QString::fromUtf8(child.readAll());
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

// In the child: what the program does with the session it finds.
void childCase(const QString &expect)
{
    BrokerSecrets secrets;
    const QString key = QStringLiteral("mqtt://broker.planta:1883");
    const MqttCredentials credentials{QStringLiteral("operador"), QStringLiteral("s3nh@ forte")};
    const QString written = awaitTask(secrets.write(key, credentials));
    const std::optional<MqttCredentials> kept = awaitTask(secrets.read(key));
    if (expect == QStringLiteral("unavailable")) {
        EXPECT_EQ(written, BrokerSecrets::unavailableMessage());
        EXPECT_FALSE(kept);
        return;
    }
    EXPECT_EQ(written, QString());
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, credentials);
    EXPECT_FALSE(awaitTask(secrets.read(QStringLiteral("mqtt://outro:1883"))));
}

TEST(BrokerSecretsTest, KeptOnlyWhereASecretServiceAnswers)
{
    const QString expect = qEnvironmentVariable("KORVANTA_SECRETS_EXPECT");
    if (!expect.isEmpty()) {
        childCase(expect);
        return;
    }
    if (!installed("dbus-daemon") || !installed("gnome-keyring-daemon") || !installed("dbus-send"))
        GTEST_SKIP() << "dbus-daemon, dbus-send or gnome-keyring-daemon is not installed";
    QString output;
    {
        PrivateSession bare;
        if (!bare.startBus())
            GTEST_SKIP() << "a private D-Bus session could not start";
        EXPECT_EQ(runChild(bare, "unavailable", &output), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    }
    PrivateSession withKeyring;
    if (!withKeyring.startBus() || !withKeyring.startKeyring())
        GTEST_SKIP() << "gnome-keyring-daemon could not start on a private D-Bus session";
    EXPECT_EQ(runChild(withKeyring, "kept", &output), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
