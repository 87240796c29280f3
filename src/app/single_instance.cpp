#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

constexpr int claimLimitMs = 4000;
constexpr int answerLimitMs = 1500;
const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kShown = QByteArrayLiteral("ok\n");

QString serverNameFor(const QString &folder)
{
    // One name per data folder, short enough for a socket path. The folder is named by its canonical
    // path: reached through a symlink it is the same folder, with the same lock, and must be the
    // same socket, or a later copy would find the lock held and nobody listening.
    QDir().mkpath(folder);
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString path = canonical.isEmpty() ? QDir(folder).absolutePath() : canonical;
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("korvanta-") + QString::fromLatin1(digest.toHex().left(24));
}

} // namespace

SingleInstance::SingleInstance(QString dataFolder, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(dataFolder))
    , m_serverName(serverNameFor(m_folder))
    , m_lock((QDir().mkpath(m_folder), QDir(m_folder).filePath(QStringLiteral("korvanta.lock"))))
{
    // Only a lock whose process is gone is stale; a long-running copy keeps its lock however old.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::noAnswerMessage(const QString &dataFolder)
{
    return QStringLiteral("O Korvanta já parece estar aberto com os dados de %1, mas a outra cópia não respondeu. "
                          "Feche-a e tente de novo; nada foi alterado.")
        .arg(QDir::toNativeSeparators(dataFolder));
}

SingleInstance::Claim SingleInstance::claim()
{
    const QDeadlineTimer deadline(claimLimitMs);
    for (;;) {
        // tryLock removes a lock whose process has died, then takes it.
        if (m_lock.tryLock(0))
            return listen() ? Claim::primary : Claim::noAnswer;
        if (askRunningCopy())
            return Claim::handedOver;
        if (deadline.hasExpired())
            return Claim::noAnswer;
        // The holder may be starting and not listening yet: try again shortly.
        QThread::msleep(100);
    }
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file left by a killed copy is nobody's.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName)) {
        // Without a listener a later copy could not hand over; refuse rather than run unreachable.
        m_lock.unlock();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                if (socket->readLine(64) == kRaise) {
                    socket->write(kShown);
                    socket->flush();
                    emit raiseRequested();
                }
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleInstance::askRunningCopy() const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(answerLimitMs))
        return false;
    socket.write(kRaise);
    if (!socket.waitForBytesWritten(answerLimitMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(answerLimitMs))
            return false;
    }
    return socket.readLine(64) == kShown;
}
