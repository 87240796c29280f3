#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

// One running copy per data folder: two copies would each rewrite whole lists from their own
// memory and undo each other's changes. The first copy holds a lock file in the folder and listens
// on a local socket; a later copy asks it to show its window and ends. A lock left by a killed copy
// is recovered.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Claim {
        primary,      // this copy runs; it owns the store
        handedOver,   // a running copy was asked to show its window; end now
        noAnswer,     // the lock is held and nobody answers; end without touching the store
    };

    explicit SingleInstance(QString dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Blocks for a few seconds at most (a copy that is just starting gets time to listen).
    Claim claim();

    static QString noAnswerMessage(const QString &dataFolder);

signals:
    // Another copy was started: bring the window to the front.
    void raiseRequested();

private:
    bool listen();
    bool askRunningCopy() const;

    QString m_folder;
    QString m_serverName;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
};
