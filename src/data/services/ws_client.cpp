/*
 * Keeps at most one WebSocket and forwards its text messages as messageReceived. A drop that
 * disconnect() did not cause arms one 5-second single-shot timer, which reconnects to the last
 * URL. disconnect() sets m_closedByProgram, so from then on neither the drop handler nor a pending
 * timer reconnects.
 */
#include "data/services/ws_client.h"

#include <QTimer>
#include <QWebSocket>

WsClient::WsClient(QObject *parent)
    : QObject(parent)
{
}

WsClient::~WsClient()
{
    // Closes the channel and stops any timer while this object is still whole.
    disconnect();
}

void WsClient::connectTo(const QUrl &url)
{
    // Tears down any earlier channel; that sets m_closedByProgram, which is cleared just below.
    disconnect();
    m_url = url;
    m_closedByProgram = false;
    m_channel = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_subscription = QObject::connect(m_channel, &QWebSocket::textMessageReceived, this, &WsClient::messageReceived);
    QObject::connect(m_channel, &QWebSocket::disconnected, this, [this] {
        if (!m_closedByProgram)
            scheduleReconnect();
    });
    m_channel->open(url);
}

void WsClient::scheduleReconnect()
{
    // A timer is already pending, so a second drop starts no other.
    if (m_reconnectTimer)
        return;
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    QObject::connect(m_reconnectTimer, &QTimer::timeout, this, [this] {
        // deleteLater, not delete, because the timer is still inside its own timeout emission.
        m_reconnectTimer->deleteLater();
        m_reconnectTimer = nullptr;
        if (!m_closedByProgram)
            connectTo(m_url);
    });
    m_reconnectTimer->start(5000);
}

void WsClient::disconnect()
{
    m_closedByProgram = true;
    if (m_reconnectTimer) {
        m_reconnectTimer->stop();
        delete m_reconnectTimer;
        m_reconnectTimer = nullptr;
    }
    if (m_subscription) {
        QObject::disconnect(m_subscription);
        m_subscription = {};
    }
    if (m_channel) {
        QWebSocket *channel = m_channel;
        m_channel = nullptr;
        // Cuts the channel's links to this object first, so close() cannot reach the disconnected
        // lambda.
        channel->disconnect(this);
        channel->close();
        channel->deleteLater();
    }
}
