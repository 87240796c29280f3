#pragma once

#include "data/services/acquisition/modbus_link.h"
#include "data/services/acquisition/reading_source.h"
#include <QHash>
#include <QThreadPool>
#include <map>
#include <memory>
#include <vector>

class ModbusConnection;

// Modbus TCP and RTU sensors, read with libmodbus: one link (thread and connection) per device,
// each sensor polled at its own sampling interval.
class ModbusSource final : public ReadingSource
{
public:
    explicit ModbusSource(ModbusTimings timings = {});
    ~ModbusSource() override;

    bool handles(ConnectionProtocol protocol) const override;
    void follow(const QList<Sensor> &sensors) override;
    void drain(QList<SourceReading> &readings, QList<LinkEvent> &links) override;
    void closeAll() override;
    QCoro::Task<ConnectionTestOutcome> testConnection(Sensor candidate, std::chrono::milliseconds timeout) override;

private:
    // What of a sensor decides how it is read; a change starts it over ("connecting").
    struct Followed
    {
        ConnectionProtocol protocol;
        QString host;
        std::optional<int> port;
        QString topicOrAddress;
        int samplingIntervalSeconds;
        friend bool operator==(const Followed &, const Followed &) = default;
    };

    void retire(std::unique_ptr<ModbusLink> link);
    void reap();

    ModbusTimings m_timings;
    std::shared_ptr<ModbusOutbox> m_outbox;
    std::map<QString, std::unique_ptr<ModbusLink>> m_links;   // by endpoint key
    std::vector<std::unique_ptr<ModbusLink>> m_retired;       // stopped, their threads ending
    QHash<QString, Followed> m_followed;                      // by sensor id

    // Connection tests run on threads of their own; tearing down interrupts them.
    struct Tests
    {
        std::mutex mutex;
        std::vector<ModbusConnection *> running;
        bool closing = false;
    };
    std::shared_ptr<Tests> m_tests;
    QThreadPool m_testPool;
};
