#pragma once

#include "data/services/acquisition/modbus_endpoint.h"
#include <QString>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

struct _modbus;

// What one read of a register gave: a usable value, or why not, and whether the link is gone.
struct ModbusReadOutcome
{
    std::optional<double> value;   // decoded and scaled; set only when it makes a reading
    QString reason;                // Portuguese, when value is empty
    bool linkLost = false;         // the connection has to be made again
};

// One libmodbus context on one thread, blocking, with every wait bounded. interrupt() may be
// called from any thread: it ends a wait at once (the TCP socket is shut down) and refuses
// further use, so stopping never waits for a dead device.
class ModbusConnection
{
public:
    ModbusConnection(ModbusEndpoint endpoint, std::chrono::milliseconds connectTimeout,
                     std::chrono::milliseconds responseTimeout);
    ~ModbusConnection();
    ModbusConnection(const ModbusConnection &) = delete;
    ModbusConnection &operator=(const ModbusConnection &) = delete;

    // Empty when open, else the Portuguese reason.
    QString open();
    bool isOpen() const { return m_ctx != nullptr; }
    ModbusReadOutcome read(const ModbusRegister &reg);
    void close();
    void interrupt();
    void setResponseTimeout(std::chrono::milliseconds timeout);

private:
    QString openTcp();
    QString openSerial();
    int connectSocket(QString &reason);
    QString failureReason(int error, const ModbusRegister &reg) const;

    ModbusEndpoint m_endpoint;
    std::chrono::milliseconds m_connectTimeout, m_responseTimeout;
    _modbus *m_ctx = nullptr;
    int m_wake = -1;   // eventfd: written by interrupt() to end a connect in progress
    std::mutex m_socketMutex;
    int m_socket = -1;   // the TCP socket, shut down by interrupt()
    std::atomic<bool> m_interrupted{false};
};
