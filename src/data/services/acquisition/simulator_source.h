#pragma once

#include "data/services/acquisition/reading_source.h"
#include "data/services/reading_simulator.h"

#include <functional>

// The built-in simulator as a source: every drain makes one reading for each connected sensor,
// drifting from that sensor's own newest reading. It reads the sensors as they are at the drain,
// so it is handed the list it is drained into rather than keeping a copy that every tick would
// have to follow.
class SimulatorSource : public ReadingSource
{
public:
    using CurrentList = std::function<const QList<Sensor> &()>;

    explicit SimulatorSource(CurrentList current);

    // Tests and benchmarks fix the draws; otherwise the shared unseeded generator.
    void setRandom(ReadingSimulator::Random random) { m_random = std::move(random); }
    // The simulated connection test's draws; otherwise a fresh unseeded generator each time.
    void setConnectionRandom(ReadingSimulator::Random random) { m_connectionRandom = std::move(random); }

    bool handles(ConnectionProtocol) const override { return true; }
    void follow(const QList<Sensor> &) override {}
    void drain(QList<SourceReading> &readings, QList<LinkEvent> &links) override;
    void closeAll() override {}
    QCoro::Task<ConnectionTestOutcome> testConnection(Sensor candidate, std::chrono::milliseconds timeout) override;
    // The simulated test itself: 700 to 1599 ms, then a check of the entries and a draw.
    QCoro::Task<bool> simulatedTest(QString host, ConnectionProtocol protocol, QString topicOrAddress);

    static QString successMessage();
    static QString failureMessage();

private:
    CurrentList m_current;
    ReadingSimulator::Random m_random;
    ReadingSimulator::Random m_connectionRandom;
};
