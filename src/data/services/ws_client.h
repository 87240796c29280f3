#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <QTimer>
#include <QWebSocket>

// Client of the live channel over which a plant server could push readings. Nothing in the program
// opens it; it only has to exist and close cleanly.
class WsClient : public QObject
{
    Q_OBJECT

public:
    explicit WsClient(QObject *parent = nullptr);
    ~WsClient() override;

    // Opens the channel (not used by the program).
    void connectTo(const QUrl &url);
    // Safe at any time and more than once.
    void disconnect();

    bool closedByProgram() const { return m_closedByProgram; }
    bool hasChannel() const { return m_channel != nullptr; }

signals:
    void messageReceived(const QString &message);

private:
    void scheduleReconnect();

    QPointer<QWebSocket> m_channel;
    QMetaObject::Connection m_subscription;
    QPointer<QTimer> m_reconnectTimer;
    QUrl m_url;
    bool m_closedByProgram = true;
};
