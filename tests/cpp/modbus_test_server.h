#pragma once

// Real Modbus servers for the tests and the hand-run tool: libmodbus answers, on a thread of its
// own, from a register map the test sets.
#include <modbus/modbus.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The register map both servers answer from: 100 holding and 100 input registers (a read beyond
// them gets the "illegal data address" exception).
class ModbusTestRegisters
{
public:
    static constexpr int size = 100;

    ModbusTestRegisters() : m_map(modbus_mapping_new(0, 0, size, size)) {}
    ~ModbusTestRegisters() { modbus_mapping_free(m_map); }

    void setHolding(int address, std::initializer_list<std::uint16_t> words) { set(m_map->tab_registers, address, words); }
    void setInput(int address, std::initializer_list<std::uint16_t> words) { set(m_map->tab_input_registers, address, words); }
    int requests() const { return m_requests; }

    // Answers one request under the lock (the test thread writes the map meanwhile).
    void reply(modbus_t *ctx, const std::uint8_t *request, int length)
    {
        std::lock_guard lock(m_mutex);
        ++m_requests;
        modbus_reply(ctx, request, length, m_map);
    }

private:
    void set(std::uint16_t *table, int address, std::initializer_list<std::uint16_t> words)
    {
        std::lock_guard lock(m_mutex);
        std::copy(words.begin(), words.end(), table + address);
    }

    std::mutex m_mutex;
    modbus_mapping_t *m_map;
    std::atomic<int> m_requests{0};
};

// Modbus TCP on 127.0.0.1, on a free port chosen at the first start and kept across restarts.
class ModbusTcpTestServer : public ModbusTestRegisters
{
public:
    // 0: a free port.
    explicit ModbusTcpTestServer(int port = 0) : m_port(port) { start(); }
    ~ModbusTcpTestServer() { stop(); }

    int port() const { return m_port; }
    int clients() const
    {
        std::lock_guard lock(m_mutex);
        return m_clients;
    }

    // Waits until the number of connected clients is n; false after the deadline.
    bool waitForClients(int n, std::chrono::milliseconds deadline = std::chrono::seconds(5))
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, deadline, [&] { return m_clients == n; });
    }

    void start()
    {
        if (m_thread.joinable())
            return;
        m_ctx = modbus_new_tcp("127.0.0.1", m_port);
        m_listen = modbus_tcp_listen(m_ctx, 8);
        if (m_listen < 0)
            throw std::runtime_error("modbus_tcp_listen failed");
        sockaddr_in bound{};
        socklen_t size = sizeof bound;
        getsockname(m_listen, reinterpret_cast<sockaddr *>(&bound), &size);
        m_port = ntohs(bound.sin_port);
        m_wake = eventfd(0, EFD_CLOEXEC);
        m_thread = std::thread([this] { serve(); });
    }

    // Closes the listening socket and every client connection, as a device that goes away.
    void stop()
    {
        if (!m_thread.joinable())
            return;
        const std::uint64_t one = 1;
        [[maybe_unused]] auto written = write(m_wake, &one, sizeof one);
        m_thread.join();
        ::close(m_wake);
        ::close(m_listen);
        modbus_free(m_ctx);
        m_ctx = nullptr;
    }

private:
    void serve()
    {
        std::vector<int> sockets;
        std::uint8_t request[MODBUS_TCP_MAX_ADU_LENGTH];
        for (;;) {
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(m_wake, &ready);
            FD_SET(m_listen, &ready);
            int top = std::max(m_wake, m_listen);
            for (int s : sockets) {
                FD_SET(s, &ready);
                top = std::max(top, s);
            }
            if (select(top + 1, &ready, nullptr, nullptr, nullptr) < 0 || FD_ISSET(m_wake, &ready))
                break;
            if (FD_ISSET(m_listen, &ready)) {
                const int s = accept(m_listen, nullptr, nullptr);
                if (s >= 0) {
                    sockets.push_back(s);
                    setClients(int(sockets.size()));
                }
            }
            for (auto it = sockets.begin(); it != sockets.end();) {
                if (!FD_ISSET(*it, &ready)) {
                    ++it;
                    continue;
                }
                modbus_set_socket(m_ctx, *it);
                const int length = modbus_receive(m_ctx, request);
                if (length > 0)
                    reply(m_ctx, request, length);
                if (length < 0) {   // the client went away
                    ::close(*it);
                    it = sockets.erase(it);
                    setClients(int(sockets.size()));
                } else {
                    ++it;
                }
            }
        }
        for (int s : sockets)
            ::close(s);
        setClients(0);
    }

    void setClients(int n)
    {
        {
            std::lock_guard lock(m_mutex);
            m_clients = n;
        }
        m_changed.notify_all();
    }

    modbus_t *m_ctx = nullptr;
    int m_listen = -1;
    int m_wake = -1;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_clients = 0;
    std::thread m_thread;
};

// A pair of pseudo-terminals joined by socat, as the two ends of a serial cable.
class SerialPair
{
public:
    SerialPair()
    {
        m_near = m_dir.filePath(QStringLiteral("near"));
        m_far = m_dir.filePath(QStringLiteral("far"));
        m_socat.setProcessChannelMode(QProcess::MergedChannels);
        m_socat.start(QStringLiteral("socat"),
                      {QStringLiteral("-d"), QStringLiteral("-d"),
                       QStringLiteral("pty,raw,echo=0,link=") + m_near, QStringLiteral("pty,raw,echo=0,link=") + m_far});
        // socat says when both ends are open and linked.
        QByteArray said;
        while (!said.contains("starting data transfer loop") && m_socat.waitForReadyRead(5000))
            said += m_socat.readAll();
        if (!said.contains("starting data transfer loop"))
            throw std::runtime_error("socat did not open the pseudo-terminal pair");
    }
    ~SerialPair()
    {
        m_socat.terminate();
        m_socat.waitForFinished(5000);
    }

    QString nearEnd() const { return m_near; }
    QString farEnd() const { return m_far; }

private:
    QTemporaryDir m_dir;
    QString m_near, m_far;
    QProcess m_socat;
};

// Modbus RTU on one end of a serial line: answers as unit `unit` only.
class ModbusRtuTestServer : public ModbusTestRegisters
{
public:
    ModbusRtuTestServer(const QString &device, int unit, int baud = 19200, char parity = 'E', int dataBits = 8,
                        int stopBits = 1)
    {
        const QByteArray path = device.toLocal8Bit();
        m_ctx = modbus_new_rtu(path.constData(), baud, parity, dataBits, stopBits);
        modbus_set_slave(m_ctx, unit);
        if (modbus_connect(m_ctx) != 0)
            throw std::runtime_error("the RTU server could not open its end of the line");
        // Wakes now and then to see whether it should stop.
        modbus_set_indication_timeout(m_ctx, 0, 100000);
        m_thread = std::thread([this] { serve(); });
    }
    ~ModbusRtuTestServer()
    {
        m_stopping = true;
        m_thread.join();
        modbus_close(m_ctx);
        modbus_free(m_ctx);
    }

private:
    void serve()
    {
        std::uint8_t request[MODBUS_RTU_MAX_ADU_LENGTH];
        while (!m_stopping) {
            const int length = modbus_receive(m_ctx, request);
            if (length > 0)
                reply(m_ctx, request, length);
        }
    }

    modbus_t *m_ctx = nullptr;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
