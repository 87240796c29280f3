#pragma once

#include "data/services/acquisition/modbus_endpoint.h"
#include "data/services/acquisition/reading_source.h"
#include <QHash>
#include <QList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

struct ModbusTimings
{
    std::chrono::milliseconds connect{3000};
    std::chrono::milliseconds response{1000};
    std::chrono::milliseconds firstRetry{1000};   // doubled after each failed attempt
    std::chrono::milliseconds longestRetry{60000};
};

// What the links hand to the interface thread, in arrival order.
class ModbusOutbox
{
public:
    void add(SourceReading reading);
    void add(LinkEvent event);
    void take(QList<SourceReading> &readings, QList<LinkEvent> &links);
    void clear();

private:
    std::mutex m_mutex;
    QList<SourceReading> m_readings;
    QList<LinkEvent> m_links;
};

// One sensor's poll: what to read and how often.
struct ModbusPoll
{
    QString sensorId;
    ModbusRegister reg;
    std::chrono::milliseconds interval;
};

class ModbusConnection;

// One device (a TCP host and port, or a serial line) on a thread of its own: libmodbus blocks,
// so each device waits for itself and a dead one never delays another. Every sensor of the
// device shares the one connection; reads follow each sensor's interval. After a lost link every
// sensor shows the reason and the link is tried again after 1 s, doubling to 60 s.
class ModbusLink
{
public:
    ModbusLink(ModbusEndpoint endpoint, ModbusTimings timings, std::shared_ptr<ModbusOutbox> outbox);
    // Stops and waits for the thread: only once finished(), or when the program tears down.
    ~ModbusLink();

    const ModbusEndpoint &endpoint() const { return m_endpoint; }
    void setPolls(const QList<ModbusPoll> &polls);
    // Returns at once; from then on nothing more reaches the outbox and the socket is shut.
    void stop();
    bool finished() const { return m_finished; }

private:
    struct PollState
    {
        ModbusPoll poll;
        std::chrono::steady_clock::time_point due;
        std::uint64_t serial = 0;   // changes when the poll's settings do
        SensorStatus status = SensorStatus::connecting;
        QString reason;
    };
    using Lock = std::unique_lock<std::mutex>;

    void run();
    void report(Lock &, PollState &state, SensorStatus status, const QString &reason);
    void reportAll(const QString &reason);
    void waitFor(std::chrono::milliseconds delay);

    ModbusEndpoint m_endpoint;
    ModbusTimings m_timings;
    std::shared_ptr<ModbusOutbox> m_outbox;
    std::unique_ptr<ModbusConnection> m_connection;

    std::mutex m_mutex;   // guards the polls and the stop flag; taken before the outbox's
    std::condition_variable m_wake;
    QHash<QString, PollState> m_polls;
    std::uint64_t m_nextSerial = 1;
    bool m_stopping = false;
    bool m_changed = false;   // the polls changed: look again for the next one due
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};
