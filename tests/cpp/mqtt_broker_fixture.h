#pragma once

// Debian's mosquitto broker on a free loopback port, with a config file of its own in a temporary
// folder; started and stopped by the test (or benchmark), and the command-line clients to talk to it.
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

class MqttBroker
{
public:
    explicit MqttBroker(const QString &extraConfig = QString())
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        const QString config = m_dir.filePath(QStringLiteral("mosquitto.conf"));
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        file.write(QStringLiteral("listener %1 127.0.0.1\nallow_anonymous true\npersistence false\nsys_interval 1\n"
                                  "max_packet_size 2000000\nlog_dest none\n%2")
                       .arg(m_port)
                       .arg(extraConfig)
                       .toUtf8());
        file.close();
        m_config = config;
    }
    ~MqttBroker() { stop(); }

    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("mosquitto"), {"/usr/sbin", "/usr/bin"}).isEmpty(); }

    int port() const { return m_port; }

    // Starts the broker and waits until it accepts connections.
    bool start()
    {
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString program = QStandardPaths::findExecutable(QStringLiteral("mosquitto"), {"/usr/sbin", "/usr/bin"});
        m_process->start(program, {QStringLiteral("-c"), m_config});
        if (!m_process->waitForStarted(5000))
            return false;
        return QTest::qWaitFor([this] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
            return socket.waitForConnected(200);
        }, 5000);
    }

    void stop()
    {
        if (!m_process)
            return;
        m_process->terminate();
        if (!m_process->waitForFinished(5000))
            m_process->kill();
        m_process->waitForFinished(2000);
        m_process.reset();
    }

    // mosquitto_pub with the message as an argument, or from a file for large ones.
    bool publish(const QString &topic, const QByteArray &payload, bool retain = false) const
    {
        QStringList args{QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(m_port),
                         QStringLiteral("-t"), topic, QStringLiteral("-q"), QStringLiteral("1")};
        if (retain)
            args << QStringLiteral("-r");
        QTemporaryDir scratch;
        if (payload.size() > 4096) {
            QFile big(scratch.filePath(QStringLiteral("payload")));
            big.open(QIODevice::WriteOnly);
            big.write(payload);
            big.close();
            args << QStringLiteral("-f") << big.fileName();
        } else {
            args << QStringLiteral("-m") << QString::fromUtf8(payload);
        }
        return QProcess::execute(QStringLiteral("mosquitto_pub"), args) == 0;
    }

    // The broker's own count of connected clients, the asking one included. The first value is
    // the retained one, possibly a second old; the broker publishes the count again within its
    // one-second interval once the asking client has raised it, so the last value heard is current.
    std::optional<int> connectedClients() const
    {
        QProcess sub;
        sub.start(QStringLiteral("mosquitto_sub"),
                  {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(m_port),
                   QStringLiteral("-t"), QStringLiteral("$SYS/broker/clients/connected"), QStringLiteral("-W"),
                   QStringLiteral("3")});
        if (!sub.waitForFinished(6000))
            return std::nullopt;
        const QList<QByteArray> lines = sub.readAllStandardOutput().trimmed().split('\n');
        bool ok = false;
        const int count = lines.last().trimmed().toInt(&ok);
        return ok ? std::optional(count) : std::nullopt;
    }

private:
    QTemporaryDir m_dir;
    QString m_config;
    int m_port = 0;
    std::unique_ptr<QProcess> m_process;
};
